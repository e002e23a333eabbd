#pragma once
// Formulas with the text the result box shows for them, worked out by hand. The command-line
// tests and the window tests both run this table, so the tool and the window cannot drift apart.
namespace orv::calculator_cases {

struct Case {
  const char* type;  // the number type's settings name: "real", "cplx", "rat", "uint"
  const char16_t* formula;
  const char16_t* shown;
};

inline constexpr Case kCases[] = {
    {"real", u"sqrt(2)*pi", u"4.442882938"},
    {"real", u"sqrt(2", u"1.414213562"},
    {"real", u"1/3", u"0.3333333333"},
    {"real", u"10^20", u"1e+20"},
    {"real", u"2+3*4", u"14"},
    {"cplx", u"(1+2i)*(3-i)", u"5+5i"},
    {"cplx", u"sqrtc(-4;1)", u"-2i"},
    {"rat", u"1/3+1/6", u"1/2"},
    {"rat", u"4/2", u"2"},
    {"uint", u"7/2", u"3"},
    {"uint", u"2^64", u"18446744073709551616"},
};

}  // namespace orv::calculator_cases

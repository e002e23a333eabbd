#pragma once
// CSV files of linear systems with the result text worked out by hand, shared by the tests of
// `orvandel linear` and of the window, which must show the same text.
namespace orv::test {

struct LinearTestFile {
  const char* name;
  const char* bytes;
  const char* type;  // as `orvandel linear --type` takes it; precision 10
  const char* result;
};

inline constexpr LinearTestFile kLinearTestFiles[] = {
    // x1 + x2 + x3 = 1, x1 + 2x2 + 3x3 = 0, x1 + 2x3 = 1: x3 = x2 = -1/3, x1 = 5/3.
    {"rational3.csv", "a1;a2;a3;b\r\n1;1;1;1\r\n1;2;3;0\r\n1;0;2;1\r\n", "rational",
     "x1 = 5/3\r\nx2 = -1/3\r\nx3 = -1/3\r\n"},
    {"real3.csv", "a1;a2;a3;b\r\n1;1;1;1\r\n1;2;3;0\r\n1;0;2;1\r\n", "real",
     "x1 = 1.666666667\r\nx2 = -0.3333333333\r\nx3 = -0.3333333333\r\n"},
    // As a spreadsheet program writes it: line feeds only, no final one, an empty field.
    {"sheet.csv", "a1;a2;b\n2;1;3\n1;-1;", "real", "x1 = 1\r\nx2 = 1\r\n"},
    // An old Mac's line ends: carriage returns only.
    {"mac.csv", "a1;a2;b\r2;1;5\r1;-1;1\r", "real", "x1 = 2\r\nx2 = 1\r\n"},
    // Rows swapped, the second and third become zero: x3 is parameter s, x2 parameter r.
    {"free.csv", "a1;a2;a3;b\r\n1;1;1;1\r\n2;2;2;2\r\n0;0;0;0\r\n", "real",
     "x1 = 1-s-r\r\nx2 = r\r\nx3 = s\r\n\r\nThe parameter variables r, s are freely selectable.\r\n"},
    {"none.csv", "a1;a2;b\r\n1;1;1\r\n1;1;2\r\n", "real", "Equation system is unsolvable!\r\n"},
    {"complex.csv", "a1;a2;b\r\ni;0;1\r\n0;1;0\r\n", "complex", "x1 = -i\r\nx2 = 0\r\n"},
};

}  // namespace orv::test

#pragma once
// The Hilbert class polynomials of the imaginary quadratic discriminants D of class number 1 and
// 2, the j-invariants of the curves with complex multiplication by the integers of Q(sqrt(D)).
// Generated once by a computer-algebra system and copied here.
#include <cstdint>

#include "tools/primes/montgomery.h"

namespace orv {

// A signed integer constant of at most 127 bits, read from its decimal digits at compile time.
struct ClassCoefficient {
  bool negative = false;
  Wide magnitude = 0;
  constexpr ClassCoefficient(const char* text) {  // NOLINT: built from the literal
    if (*text == '-') {
      negative = true;
      ++text;
    }
    for (; *text != '\0'; ++text) magnitude = magnitude * 10 + static_cast<unsigned>(*text - '0');
  }
};

// x^degree + c1 x + c0 (c1 absent when the degree is 1, where j = -c0).
struct ClassPolynomial {
  std::uint32_t discriminant;  // |D|
  int degree;
  ClassCoefficient c0;
  ClassCoefficient c1;
};

inline constexpr ClassPolynomial kClassPolynomials[] = {
    {3, 1, "0", "0"},
    {4, 1, "-1728", "0"},
    {7, 1, "3375", "0"},
    {8, 1, "-8000", "0"},
    {11, 1, "32768", "0"},
    {19, 1, "884736", "0"},
    {43, 1, "884736000", "0"},
    {67, 1, "147197952000", "0"},
    {163, 1, "262537412640768000", "0"},
    {15, 2, "-121287375", "191025"},
    {20, 2, "-681472000", "-1264000"},
    {24, 2, "14670139392", "-4834944"},
    {35, 2, "-134217728000", "117964800"},
    {40, 2, "9103145472000", "-425692800"},
    {51, 2, "6262062317568", "5541101568"},
    {52, 2, "-567663552000000", "-6896880000"},
    {88, 2, "15798135578688000000", "-6294842640000"},
    {91, 2, "-3845689020776448", "10359073013760"},
    {115, 2, "130231327260672000", "427864611225600"},
    {123, 2, "148809594175488000000", "1354146840576000"},
    {148, 2, "-7898242515936467904000000", "-39660183801072000"},
    {187, 2, "-3845689020776448000000", "4545336381788160000"},
    {232, 2, "14871070713157137145512000000000", "-604729957849891344000"},
    {235, 2, "11946621170462723407872000", "823177419449425920000"},
    {267, 2, "531429662672621376897024000000", "19683091854079488000000"},
    {403, 2, "-108844203402491055833088000000", "2452811389229331391979520000"},
    {427, 2, "155041756222618916546936832000000", "15611455512523783919812608000"},
};

}  // namespace orv

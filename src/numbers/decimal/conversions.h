#pragma once
// Conversions of DecimalNumbers to and from machine words and BigUnsigned integers.
#include <cstdint>

#include "numbers/decimal/decimal.h"

namespace orv {

// Flags of the word conversions.
inline constexpr std::uint32_t AllowTruncation = 0x200000;  // drop a fraction instead of failing
inline constexpr std::uint32_t AllowNegative = 0x400000;    // a negative value gives its magnitude

// Returns the rounding limb; the caller applies decRound.
Limb decFromWord(Limb* dst, std::uint64_t n);
// The destination is 0 whenever the conversion fails (false).
bool decToWord(std::uint64_t* dst, const Limb* x, std::uint32_t flags);
bool decToInt(std::int64_t* dst, const Limb* x, std::uint32_t flags);

// The first c (1..19) digits of the mantissa of x as an integer (x finite).
std::uint64_t decLeadingDigits(const Limb* x, int c);
// Sets the mantissa of x to the 19 digits of w (10^18 <= w < 10^19), the rest zero; the header
// is left to the caller.
void decSetLeadingDigits(Limb* x, std::uint64_t w);

// From the m limbs of a BigUnsigned (least significant first); returns the rounding limb.
Limb decFromBig(Limb* dst, const Limb* limbs, std::int64_t m);
// The integer part of abs(x) into the W limbs of dst (W need not be the current width).
void decToBig(Limb* dst, std::int64_t width, const Limb* x);
// x laid out at precision P' (a non-negative integer) into dst at width W'; both settings are
// switched for the call and restored.
void decToBigAt(Limb* dst, std::int64_t width, const Limb* x, std::int64_t precision);

// Rationals: a sign word, numerator and denominator BigUnsigned of the integer width.
// x (an integer, at precision P') as a rational of width W'; otherwise 0/1 and 203.
void decToRationalAt(Limb* dst, std::int64_t width, const Limb* x, std::int64_t precision);
// The rational of the current width as a decimal of the current precision (rounded); returns
// its side, as decRoundWithSide, for a later rounding to fewer digits.
int rationalToDec(Limb* dst, const Limb* rational);
// The same at precision P' from a rational of width W'.
void rationalToDecAt(Limb* dst, std::int64_t precision, const Limb* rational, std::int64_t width);
// A complex number (real part first, each at precision P') with a +0 imaginary part.
void rationalToCplxAt(Limb* dst, std::int64_t precision, const Limb* rational,
                      std::int64_t width);

}  // namespace orv

#pragma once
// Rational: an exact fraction of the current integer width, 2N + 1 words: a sign word (0
// non-negative, 1 negative, anything else invalid), the numerator and the denominator, each a
// BigUnsigned of N limbs. Every operation that succeeds leaves the fraction reduced with a
// denominator of at least 1 (0/1 for zero; a zero may carry sign 1 after subtracting equal
// values). Every operation that fails records its code (first error wins) and leaves 0/1 with
// sign 0. Results may be the same array as an operand; temporaries come from the scratch stack.
//
// Where an exact result does not exist (an irrational root, a logarithm that is not an integer)
// the operations fail with 203 rather than approximate.
#include <cstdint>

#include "numbers/decimal/text_flags.h"
#include "numbers/integer/big_unsigned.h"

namespace orv {

inline std::size_t rationalWords() {
  return 2 * bigWidth() + 1;
}
inline Limb* ratNumerator(Limb* a) {
  return a + 1;
}
inline const Limb* ratNumerator(const Limb* a) {
  return a + 1;
}
inline Limb* ratDenominator(Limb* a) {
  return a + 1 + bigWidth();
}
inline const Limb* ratDenominator(const Limb* a) {
  return a + 1 + bigWidth();
}

void setRationalZero(Limb* r);                         // 0/1, sign 0
void setRationalWord(Limb* r, Limb k, bool negative);  // k/1 or -k/1

// p and q divided by their greatest common divisor; p = 0 gives q = 1. A zero q with a non-zero
// p: 202 and both zero.
void reduceFraction(Limb* p, Limb* q);

// -1, 0, +1; with magnitudeOnly the signs are ignored. Zeros of either sign are equal.
int compareRational(const Limb* a, const Limb* b, bool magnitudeOnly);
// a compared with k, or with -k when negative is set.
int compareRationalWord(const Limb* a, Limb k, bool negative);

void addRational(Limb* r, const Limb* a, const Limb* b, bool subtract);  // a + b or a - b
// a * b, or a / b (a zero b: 202, also for a zero a).
void multiplyRational(Limb* r, const Limb* a, const Limb* b, bool divide);
void multiplyRationalWord(Limb* r, const Limb* a, Limb k);
void divideRationalWord(Limb* r, const Limb* a, Limb k);  // k = 0: 202
void reciprocalRational(Limb* r, const Limb* a);          // a = 0: 202
// q = trunc(a / b) as an integer and rem = |a| - q |b|, both with the sign sign(a) xor sign(b),
// each only if given (so -7 mod 3 = -1). A zero b: 202.
void divModRational(Limb* q, Limb* rem, const Limb* a, const Limb* b);
void truncRational(Limb* r, const Limb* a);  // integer part, sign of a
void fracRational(Limb* r, const Limb* a);   // a - trunc(a), sign of a

// a^b when exact: a fractional exponent p/q needs exact q-th roots (of a non-negative a), else
// 203; a negative power of zero: 202.
void powerRational(Limb* r, const Limb* a, const Limb* b);
// x^(1/n) when exact. n = 0, an even integer index of a negative x, a fractional index of a
// negative x, an inexact root: 203.
void rootRational(Limb* r, const Limb* n, const Limb* x);
// The integer k with b^k = x, for an integer base b >= 2 and x an integer or a unit fraction;
// otherwise 203.
void logRational(Limb* r, const Limb* b, const Limb* x);
// The same with a fixed base through floorLog2 (base 2) or log10Floor (base 10).
using IntegerLogarithm = bool (*)(Limb* r, const Limb* x);
void exactLogRational(Limb* r, const Limb* x, IntegerLogarithm logarithm);
// 2^x or 10^x through powerOfTwo or powerOfTen for an integer x (else 203), a unit fraction for a
// negative x.
using FixedBasePower = void (*)(Limb* r, const Limb* k);
using FixedBasePowerWord = void (*)(Limb* r, std::int64_t k);
void fixedBasePowerRational(Limb* r, const Limb* x, FixedBasePower power);
void fixedBasePowerRational(Limb* r, std::int64_t k, FixedBasePowerWord power);
// C(x, k) for any x and an integer k >= 0 (else 203), or the falling factorial x (x - 1) ...
// (x - k + 1) with the permutation switch. Polls the stop request once per factor (207).
void binomialRational(Limb* r, const Limb* x, const Limb* k, bool permutations);

// Conversion flags of rationalToWord.
namespace RationalToWordFlag {
inline constexpr std::uint32_t Magnitude = 0x400000;  // ignore the sign
inline constexpr std::uint32_t Truncate = 0x200000;   // accept a fraction, take its integer part
}  // namespace RationalToWordFlag
// The value as a word; *ok false (and 0) for a negative value without Magnitude, a fraction
// without Truncate, or a value of 2^64 or more. Records no error.
Limb rationalToWord(const Limb* a, std::uint32_t flags, bool* ok);

// Reads [+|-]numerator[/denominator], each part as parseUnsigned reads it with these flags (so
// 1.5e3/7 in base 10). A sign after the slash: 301; a zero denominator: 203. Any failure gives
// 0/1 with 301 unless another code came first; an earlier error of the caller survives.
void parseRational(Limb* r, const char16_t* text, std::int64_t length, TextFlags flags);
// Writes a into chars[0..capacity) and returns the length. With chars null, returns the capacity
// any value of the current width needs. "-" only for a non-zero negative value (or with
// ForceSign, which writes "+" for the others); "/denominator" unless it is 1. A corrupt value
// gives "[?]" (204); a text beyond the capacity "[$]" (or nothing below 3 characters) and 300.
// A terminating zero follows unless NoTerminator is set: chars then holds capacity + 1.
std::int64_t formatRational(char16_t* chars, std::int64_t capacity, const Limb* a, TextFlags flags);

}  // namespace orv

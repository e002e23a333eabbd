#pragma once
// Complex numbers: the real part as a DecimalNumber immediately followed by the imaginary part,
// 2 (N + 1) words at the current precision. A value is real when its imaginary part is zero of
// either sign; results that are real by construction get +0 as imaginary part.
//
// Operations take complex numbers by address; a destination may be a source. Every real step is
// rounded (decRound) at the working precision right after it is computed. Operations without a
// complex meaning (ordering, integer division, real-only functions) accept real values and
// reject the others with error 205. Reading and writing complex text is in number_text.h
// (cplxParse, cplxFormat).
#include <cstddef>
#include <cstdint>

#include "numbers/decimal/decimal.h"

namespace orv {

// --- layout ---------------------------------------------------------------------------------
inline std::size_t cplxWords() { return 2 * decWords(); }
inline Limb* cplxImag(Limb* z) { return z + decWords(); }
inline const Limb* cplxImag(const Limb* z) { return z + decWords(); }
inline bool cplxIsReal(const Limb* z) { return decIsZero(cplxImag(z)); }
Limb* cplxAllocate();  // 2 (N + 1) uncleared words on the scratch stack
void cplxCopy(Limb* dst, const Limb* src);
void cplxNegate(Limb* dst, const Limb* z);  // both signs flipped

// --- special values, precision --------------------------------------------------------------
void cplxSetZero(Limb* dst, int sign);
// Real part NaN, imaginary part +0; code recorded unless an error is recorded already.
void cplxSetNaN(Limb* dst, std::uint32_t code);
// Both parts as decConvertPrecision: src written under srcDigits, dst under dstDigits.
void cplxConvertPrecision(Limb* dst, std::int64_t dstDigits, const Limb* src,
                          std::int64_t srcDigits);

// --- rounding sides -------------------------------------------------------------------------
// A complex value's two rounding sides (decRoundWithSide: where the exact part lies against
// the rounded one) in one number, real + 3 * imaginary: a real value's side is its own code.
inline int cplxSides(int realSide, int imagSide) {
  return realSide + 3 * imagSide;
}
inline int cplxImagSide(int sides) {
  return (sides + 4) / 3 - 1;
}
inline int cplxRealSide(int sides) {
  return sides - 3 * cplxImagSide(sides);
}
// The side of a real quotient q of a / b for its rounding to digits: when q's digits from there
// are 5 then zeros, the sign of |a| - |q b|, worked exactly at twice the precision (the guard
// digits of a quotient leave it open when it is exact or nearly); otherwise, or when twice the
// precision is beyond the range, side.
int decQuotientSide(const Limb* q, const Limb* a, const Limb* b, int side, std::int64_t digits);

// The side of a + b (or a - b) when one term lies wholly beyond the 19 digits of the rounding
// limb after the other's last digit: the limb is then 0 and the sum the other term, while the
// exact sum lies beyond it on the lost term's side. 0 otherwise; to be used when the rounded
// sum's own side is 0. From the terms' header words (read before the sum overwrites a term).
inline int decLostTermSide(Limb aHeader, Limb bHeader, bool subtract) {
  if ((aHeader & ~Limb{1}) == kDecSpecialHeader || (bHeader & ~Limb{1}) == kDecSpecialHeader)
    return 0;
  // The limb holds the 19 digits after the larger term's last digit, which lies P - 1 below its
  // leading one.
  const std::int64_t reach = gDecimal.precisionDigits - 1 + kLimbDigits;
  const std::int64_t apart =
      (static_cast<std::int64_t>(aHeader) >> 1) - (static_cast<std::int64_t>(bHeader) >> 1);
  if (apart <= reach && apart >= -reach) return 0;
  return (aHeader & 1) == ((bHeader & 1) ^ (subtract ? 1 : 0)) ? 1 : -1;
}
// What the roundings of a sum of rounded terms may have moved it by: half units of the last
// digit of each inexact step (add a weight of 0.5 at that step's exponent), summed in units of
// the largest exponent among them.
struct DecRoundingError {
  double units = 0;
  std::int64_t exponent = 0;
  bool any = false;
  void add(double weight, std::int64_t e);
  // Whether x, the value so computed, lies farther than that from a half-way point of digits.
  bool decides(const Limb* x, std::int64_t digits) const;
};
// dst = the sum of the products x[i] y[i] (subtracted where negate[i]) of numbers of the current
// precision, rounded to it so that its rounding to digits (valRoundDigits with side) is that of
// the exact sum: worked with 20 more digits, and exactly where even that leaves the rounding
// open. False, dst untouched, for a factor that is not finite or exponents too far apart for the
// exact work.
bool decSumOfProducts(Limb* dst, int* side, const Limb* const* x, const Limb* const* y,
                      const bool* negate, int count, std::int64_t digits);
// How far x's digits from n on lie from 5 then zeros, the half-way point of n digits nearest x,
// in units of x's last digit (at most 10,000).
std::int64_t decUnitsFromHalfWay(const Limb* x, std::int64_t n);

// --- arithmetic -----------------------------------------------------------------------------
// Each returns the sides of its parts (cplxSides), 0 for a part rounded more than once.
int cplxAdd(Limb* dst, const Limb* a, const Limb* b);
int cplxSubtract(Limb* dst, const Limb* a, const Limb* b);
// roundedTo: the digit count the product is to be rounded to (the last operation of a result
// to be shown), or 0. A part that is a sum of two inexact products and lies near a half-way
// point of it, or lost digits to cancellation, is then worked exactly and rounded once (when
// twice the precision is in range).
int cplxMultiply(Limb* dst, const Limb* a, const Limb* b, std::int64_t roundedTo = 0);
int cplxMultiplyWord(Limb* dst, const Limb* a, std::uint64_t n);
int cplxDivideWord(Limb* dst, const Limb* a, std::uint64_t n);
// Quotients with 3 guard digits. roundedTo: as cplxMultiply; a quotient by a real then has its
// side from decQuotientSide.
int cplxDivide(Limb* dst, const Limb* a, const Limb* b, std::int64_t roundedTo = 0);
void cplxReciprocal(Limb* dst, const Limb* z);
// Integer quotient toward zero and remainder of real operands (either destination may be
// null); a non-real operand gives NaN in both with error 205.
void cplxDivMod(Limb* quotient, Limb* remainder, const Limb* a, const Limb* b);
// Real operands: decCompare. Otherwise magnitudes: error 205 and 1; else 0 when equal, else 1.
int cplxCompare(const Limb* a, const Limb* b, bool magnitudes = false);

// --- absolute value, powers, roots ----------------------------------------------------------
void cplxAbs(Limb* dst, const Limb* z);
void cplxPower(Limb* dst, const Limb* z, const Limb* w);
void cplxPowerInt(Limb* dst, const Limb* z, std::int64_t n);
// The k-th (from 0) of the n complex n-th roots of z; n and k are complex values whose real
// parts hold integers, 1 <= n < 2^61, 0 <= k < n, else NaN with error 203.
void cplxRoot(Limb* dst, const Limb* z, const Limb* n, const Limb* k);

// --- rounding, real functions ---------------------------------------------------------------
// Each part that is not special rounded to n significant digits; n < 1: NaN, error 203.
// side: both parts' sides (cplxSides) for decRoundDigitsFrom.
void cplxRoundDigits(Limb* dst, const Limb* z, std::int64_t n, int side = 0);
// A real function of two real arguments, writing a rounded result into dst.
using DecRealFunction2 = void (*)(Limb* dst, const Limb* a, const Limb* b);
// f on the real parts when a and b are both real (imaginary part +0); else NaN with 205.
void cplxApplyReal2(Limb* dst, const Limb* a, const Limb* b, DecRealFunction2 f);

}  // namespace orv

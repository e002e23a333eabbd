#pragma once
// Typed values: one operation for each of the four number types, chosen by the process-wide
// number type of the running computation (gDecimal.numberType). Callers (solvers, polynomial
// arithmetic, pages, the formula evaluator) never branch on the type themselves. A value is an
// opaque word array of valSize() bytes:
//   Real             a DecimalNumber                                  N + 1 words
//   Complex          real part, imaginary part                        2 (N + 1) words
//   UnsignedInteger  a BigUnsigned of the current integer width W     W words
//   Rational         sign word, numerator, denominator (width W)      2 W + 1 words
// Any other number type: every operation records error 102 and writes nothing (returns 0,
// false, or an empty text for valFormat). Operations a type does not offer record 102 too.
// Destinations may be sources. Real and complex results are rounded.
#include <cstddef>
#include <cstdint>

#include "numbers/decimal/context.h"
#include "numbers/decimal/text_flags.h"
#include "numbers/integer/scratch.h"

namespace orv {

enum class NumberType : std::uint32_t {
  Real = 1,
  Complex = 2,
  UnsignedInteger = 10,
  Rational = 11,
};

// The pages set the type before they compute; the context starts with 0 (no type).
inline NumberType currentNumberType() { return static_cast<NumberType>(gDecimal.numberType); }
inline void setNumberType(NumberType type) {
  gDecimal.numberType = static_cast<std::uint32_t>(type);
}

// --- size and plain values ------------------------------------------------------------------
std::size_t valSize();  // in bytes; 0 (with error 102) for an unknown type
void valCopy(Limb* dst, const Limb* src);
void valSetZero(Limb* dst);
void valSetInt(Limb* dst, std::int64_t n);
void valSetWord(Limb* dst, std::uint64_t n);
void valSetPowerOfTen(Limb* dst, std::int64_t n);
void valSetPi(Limb* dst);  // Real and Complex only

// --- conversions to machine words -----------------------------------------------------------
// The magnitude of an exact integer below 2^64 (negative values allowed); false and 0 otherwise.
bool valToWord(std::uint64_t* dst, const Limb* x);
// The value of an exact integer in the signed 64-bit range; false and 0 otherwise.
bool valToInt(std::int64_t* dst, const Limb* x);

// --- comparison -----------------------------------------------------------------------------
int valCompare(const Limb* a, const Limb* b, bool magnitudes = false);  // -1, 0, 1
int valCompareInt(const Limb* a, std::int64_t n);
bool valIsZero(const Limb* x);

// --- arithmetic and functions ---------------------------------------------------------------
void valAbs(Limb* dst, const Limb* x);
void valNegate(Limb* dst, const Limb* x);
void valDivideWord(Limb* dst, const Limb* x, std::uint64_t n);
void valSqrt(Limb* dst, const Limb* x);
void valPower(Limb* dst, const Limb* x, const Limb* y);
void valPowerInt(Limb* dst, const Limb* x, std::int64_t n);
void valFactorial(Limb* dst, const Limb* x);
void valGcd(Limb* dst, const Limb* a, const Limb* b);
void valLcm(Limb* dst, const Limb* a, const Limb* b);
// Real and Complex only. The one rounding of a result to the user's digit count: side says
// where the exact value lies against x (decRoundDigitsFrom; a complex value's two parts as
// cplxSides), 0 when x is all that is known.
void valRoundDigits(Limb* dst, const Limb* x, std::int64_t n, int side = 0);

// --- text -----------------------------------------------------------------------------------
// With chars null: the capacity any value of the current type and size needs with these
// flags. Otherwise writes x into chars[0..capacity) and returns its length; a text that does
// not fit becomes "[$]" (capacity >= 3) or the empty text, with error 300. A terminating zero
// follows at the returned length unless NoTerminator is set: chars has capacity + 1 places.
std::int64_t valFormat(char16_t* chars, std::int64_t capacity, const Limb* x, TextFlags flags);

}  // namespace orv

#pragma once
// Pieces shared by the elementary functions: rounded arithmetic steps, the series stopping
// rule, exponent shifts with range checks, guarded calls with machine-word arguments, and the
// small stored powers of two. Internal to src/numbers/functions.
#include <algorithm>
#include <cstdint>

#include "numbers/decimal/conversions.h"
#include "numbers/decimal/decimal.h"
#include "numbers/decimal/decimal_internal.h"

namespace orv::fn {

// Every step rounds its result to the working precision.
inline void add(Limb* d, const Limb* a, const Limb* b) { decRound(d, decAdd(d, a, b)); }
inline void sub(Limb* d, const Limb* a, const Limb* b) { decRound(d, decSubtract(d, a, b)); }
inline void mul(Limb* d, const Limb* a, const Limb* b) { decRound(d, decMultiply(d, a, b)); }
inline void div(Limb* d, const Limb* a, const Limb* b) { decRound(d, decDivide(d, a, b)); }
inline void mulWord(Limb* d, const Limb* a, std::uint64_t w) {
  decRound(d, decMultiplyWord(d, a, w));
}
inline void divWord(Limb* d, const Limb* a, std::uint64_t w) {
  decRound(d, decDivideWord(d, a, w));
}
inline void setWord(Limb* d, std::uint64_t w) { decRound(d, decFromWord(d, w)); }
inline void setOne(Limb* d) { setWord(d, 1); }
// Stored constants are truncated to the working precision.
inline void load(Limb* d, const StoredConstant& c) { decLoadConstant(d, c); }
void loadPiHalf(Limb* d);  // pi/4 x 2
void loadPi(Limb* d);      // pi/4 x 4

// NaN with error 203: a domain error.
inline void undefined(Limb* dst) {
  decSetNaN(dst);
  recordArithmeticError(kErrUndefined);
}

// q mod m for a non-negative integer q and m dividing 1000, read from the last three digits
// (q may exceed a machine word). t is a temporary.
std::uint64_t integerMod(const Limb* q, std::uint64_t m, Limb* t);

// The series stopping rule: the term no longer reaches the working precision of the sum, or
// either is a special value.
inline bool seriesDone(const Limb* sum, const Limb* term) {
  if (decIsSpecial(sum) || decIsSpecial(term)) return true;
  return decExponent(sum) - decExponent(term) >= gDecimal.precisionDigits - 1;
}

// Series terms far below their sum only need their leading digits: these run the product or
// the word division on the leading limbs of the operands (a number of the working precision
// read as one of fewer limbs) and clear the limbs behind. `digits` is how many leading digits
// of the result matter; from the working precision on they are plain mul and divWord.
void mulLeading(Limb* d, const Limb* a, const Limb* b, std::int64_t digits);

// Runs op at the precision of the leading limbs that hold `digits` digits (the first limb keeps
// its digits, so numbers of the working precision read as such unchanged), then clears the
// limbs behind in d.
template <class Op>
void onLeadingLimbs(Limb* d, std::int64_t digits, Op op) {
  const std::int64_t k = gDecimal.topLimbDigits;
  const std::int64_t n = gDecimal.limbCount;
  const std::int64_t limbs = digits <= k ? 1 : decLimbsFor(digits - k) + 1;
  if (limbs >= n) {
    op();
    return;
  }
  {
    PrecisionScope scope(k + kLimbDigits * (limbs - 1));
    op();
  }
  std::fill(d + 1 + limbs, d + 1 + n, Limb{0});
}
void divWordLeading(Limb* d, const Limb* a, std::uint64_t w, std::int64_t digits);
// Digits of the next term that still reach the sum: the working precision less the distance of
// their exponents, plus a margin for the term's own rounding.
inline std::int64_t termDigits(const Limb* sum, const Limb* term) {
  if (decIsSpecial(sum) || decIsSpecial(term)) return gDecimal.precisionDigits;
  return gDecimal.precisionDigits - (decExponent(sum) - decExponent(term)) + 3;
}

// Moves the decimal exponent of a finite x by delta (overflow gives infinity with 200,
// underflow zero); specials stay.
void shiftExponent(Limb* x, std::int64_t delta);
// |x| with the given sign (finite or zero values; NaN stays NaN).
inline void setSign(Limb* x, int sign) {
  if (!decIsNaN(x)) x[0] = (x[0] & ~Limb{1}) | static_cast<Limb>(sign & 1);
}

// Runs body(wide) at the working precision plus g guard digits; body writes its result into
// wide (a number of the wider layout); the result is rounded into dst.
template <class Body>
void guarded(Limb* dst, int g, Body body) {
  PrecisionScope scope;
  ScratchMark mark;
  Limb* wide = scratchAllocate(decWordsFor(scope.saved() + g));
  scope.set(scope.saved() + g);
  body(wide);
  scope.restore();
  decRound(dst, decNarrow(dst, wide, g));
}

// A copy of the narrow number x laid out with g more digits (on the scratch stack).
inline Limb* widened(const Limb* x, int g) {
  Limb* w = scratchAllocate(decWordsFor(gDecimal.precisionDigits + g));
  decWiden(w, x, g);
  return w;
}

// dst laid out at precision `to` from src at precision `from`, rounded; the current precision is
// unchanged afterwards. dst has room for the words of `to`.
void relay(Limb* dst, std::int64_t to, const Limb* src, std::int64_t from);

extern const StoredConstant constTwoPow64;
extern const StoredConstant constTwoPow128;
extern const StoredConstant constTwoPowMinus64;
extern const StoredConstant constTwoPowMinus128;

// The odd series z + s z^3/3 + z^5/5 ... with s = -1 when alternating (arc tangent) or +1.
void oddPowerSeries(Limb* sum, const Limb* z, bool alternating);

}  // namespace orv::fn

// The last operation's rounding: a function's value at the working precision is within one
// unit of its last digit of the exact value, so it decides the rounding to the caller's digit
// count unless it lies within that unit of a half-way point. Then the function is worked again
// with more guard digits, twice as many each time, until the rounding is decided or the limit
// is reached; a value still on the half-way point at the limit is taken to be it exactly.
#include <algorithm>

#include "formula/formula_internal.h"
#include "numbers/decimal/context.h"
#include "numbers/decimal/decimal.h"
#include "numbers/decimal/decimal_internal.h"
#include "numbers/decimal/number_value.h"

namespace orv {

namespace {

constexpr std::int64_t kFirstExtraDigits = 10;
// The stored constants hold 529 limbs, and the functions add up to 38 guard digits of their own.
constexpr std::int64_t kMaxRefinedDigits = kStoredConstantLimbs * kLimbDigits - kDecMaxGuardDigits;

// Where the value r of the current precision q lies against the half-way point between two
// numbers of p < q - 1 digits nearest it, in magnitude, allowing an error of one unit in r's
// last digit: -1 below, +1 above, 0 too near to tell.
int sideOfHalfWay(const Limb* r, std::int64_t p) {
  const std::int64_t q = gDecimal.precisionDigits;
  const int d = decDigitAt(r, p);
  if (d < 4) return -1;
  if (d > 5) return 1;
  // The digits R after p: the distance is R units (d = 5) or 10^(q-p-1) - R units (d = 4).
  const int other = d == 5 ? 0 : 9;
  for (std::int64_t i = p + 1; i < q - 1; ++i)
    if (decDigitAt(r, i) != other) return d == 5 ? 1 : -1;
  const int last = decDigitAt(r, q - 1);
  if (d == 5) return last >= 2 ? 1 : 0;
  return last <= 8 ? -1 : 0;
}

// Whether x's digits from p on are exactly 5 then zeros.
bool onHalfWay(const Limb* x, std::int64_t p) {
  return decDigitAt(x, p) == 5 && !decDigitsNonZeroFrom(x, p + 1);
}

// A square root on a half-way point is exact when the point squared is its argument.
bool exactSquareRoot(const Limb* root, const Limb* x) {
  const std::int64_t w = gDecimal.precisionDigits;
  const std::int64_t square = 2 * w + 4 * kLimbDigits;
  PrecisionScope scope;
  ScratchMark mark;
  Limb* h = scratchAllocate(decWordsFor(square));
  Limb* a = scratchAllocate(decWordsFor(square));
  scope.set(square);
  decConvertPrecision(h, square, root, w);
  decConvertPrecision(a, square, x, w);
  decRound(h, decMultiply(h, h, h));
  return decCompare(h, a) == 0;
}

// Whether dst, a real value of the working precision, is too near a half-way point of the
// caller's digit count to decide its rounding.
bool undecided(const FormulaContext& c, const Limb* dst) {
  const std::int64_t p = c.resultDigits;
  return currentNumberType() == NumberType::Real && p >= 1 &&
         p <= gDecimal.precisionDigits - 2 && decIsFinite(dst) && sideOfHalfWay(dst, p) == 0;
}

// The refinement of an undecided dst, computed by work(r, wideArgs) at the current precision.
template <class Work>
int refine(FormulaContext& c, Limb* dst, const Limb* const* args, int count, Work work) {
  const std::int64_t w = gDecimal.precisionDigits;
  const std::int64_t p = c.resultDigits;
  const std::uint32_t savedError = openErrorScope();
  int side = 0;
  {
    PrecisionScope scope;
    const std::int64_t limit = std::max<std::int64_t>(8 * kFirstExtraDigits, 2 * w);
    for (std::int64_t g = kFirstExtraDigits; g <= limit && w + g <= kMaxRefinedDigits; g *= 2) {
      const std::int64_t q = w + g;
      ScratchMark mark;
      Limb* wide[3] = {nullptr, nullptr, nullptr};
      scope.set(q);
      for (int i = 0; i < count; ++i) {
        wide[i] = scratchAllocate(decWordsFor(q));
        decConvertPrecision(wide[i], q, args[i], w);
      }
      Limb* r = scratchAllocate(decWordsFor(q));
      work(r, wide);
      if (arithmeticError() != 0 || !decIsFinite(r)) break;
      side = sideOfHalfWay(r, p);
      scope.restore();
      decConvertPrecision(dst, w, r, q);
      if (side != 0) break;
    }
  }
  const std::uint32_t error = arithmeticError();
  clearArithmeticError();
  closeErrorScope(savedError);
  if (error == kErrCancelled) recordArithmeticError(kErrCancelled);
  return onHalfWay(dst, p) ? side : 0;
}

bool refinable(std::uint32_t id) {
  switch (id) {
    case kFnAbs: case kFnTrunc: case kFnFrac: case kFnRound: case kFnGcd: case kFnLcm:
    case kFnRealp: case kFnImagp: return false;
    default: return id >= kFnSqrt && id <= kFnLcm;
  }
}

}  // namespace

int refineFunctionRounding(FormulaContext& c, const StackEntry& function, Limb* dst,
                           const Limb* const* args, int count) {
  if (!refinable(function.code) || count > 2 || !undecided(c, dst)) return 0;
  if (function.code == kFnSqrt && onHalfWay(dst, c.resultDigits) && exactSquareRoot(dst, args[0]))
    return 0;
  FormulaContext scratch = c;
  return refine(c, dst, args, count, [&](Limb* r, Limb* const* wide) {
    if (count == 1)
      callFunction1(scratch, function, r, wide[0]);
    else
      callFunction2(scratch, function, r, wide[0], wide[1]);
    if (scratch.error != 0) recordArithmeticError(kErrUndefined);
  });
}

int refinePowerRounding(FormulaContext& c, Limb* dst, const Limb* base, const Limb* exponent) {
  if (!undecided(c, dst)) return 0;
  const Limb* args[2] = {base, exponent};
  FormulaContext scratch = c;
  return refine(c, dst, args, 2, [&](Limb* r, Limb* const* wide) {
    decCopy(r, wide[0]);
    applyBinaryOperator(scratch, kFtPower, r, wide[1]);
  });
}

}  // namespace orv

// Exact powers, roots, logarithms and binomial coefficients of fractions. A reduced fraction's
// powers and roots stay reduced, so these work on numerator and denominator separately.
#include <algorithm>

#include "numbers/cancel.h"
#include "numbers/decimal/context.h"
#include "numbers/integer/error_scope.h"
#include "numbers/integer/integer_functions.h"
#include "numbers/integer/rational_internal.h"

namespace orv {

using namespace rational;

namespace {

bool isInteger(const Limb* a) {
  return isOne(ratDenominator(a));
}

// An integer of sign 0, or a zero of either sign.
bool isNonNegativeInteger(const Limb* a) {
  return isInteger(a) && !isNegative(a);
}

// Exact k-th roots of p and q in place; false (with 203) when either is not exact.
bool exactRoots(Limb* p, Limb* q, const Limb* k) {
  const bool exact = rootFloor(p, k, p) && rootFloor(q, k, q);
  if (!exact) recordArithmeticError(kErrUndefined);
  return exact;
}

// Ends an operation: r = sign, p / q, inverted when asked (a zero p then gives 202); 0/1 after
// any failure.
void finish(Limb* r, Limb sign, const Limb* p, const Limb* q, bool invert) {
  if (!failed() && invert && bigIsZero(p)) recordArithmeticError(kErrDivisionByZero);
  if (failed()) {
    setRationalZero(r);
  } else if (invert) {
    store(r, sign, q, p);
  } else {
    store(r, sign, p, q);
  }
}

}  // namespace

void powerRational(Limb* r, const Limb* a, const Limb* b) {
  ErrorScope scope;
  ScratchMark mark;
  Limb* p = bigScratch(2);
  Limb* q = p + bigWidth();
  const Limb* e = ratNumerator(b);
  const Limb sign = (a[0] == 1 && (e[0] & 1) != 0) ? 1 : 0;
  bigCopy(p, ratNumerator(a));
  bigCopy(q, ratDenominator(a));
  if (!isInteger(b)) {
    if (isNegative(a)) {
      recordArithmeticError(kErrUndefined);
    } else {
      exactRoots(p, q, ratDenominator(b));
    }
  }
  if (!failed()) power(p, p, e);
  if (!failed()) power(q, q, e);
  finish(r, sign, p, q, isNegative(b));
}

void rootRational(Limb* r, const Limb* n, const Limb* x) {
  ErrorScope scope;
  ScratchMark mark;
  Limb* p = bigScratch(2);
  Limb* q = p + bigWidth();
  const Limb* index = ratNumerator(n);
  bigCopy(p, ratNumerator(x));
  bigCopy(q, ratDenominator(x));
  if (bigIsZero(index)) {
    recordArithmeticError(kErrUndefined);
  } else if (isInteger(n)) {
    if (isNegative(x) && (index[0] & 1) == 0) {
      recordArithmeticError(kErrUndefined);
    } else {
      exactRoots(p, q, index);
    }
  } else if (isNegative(x)) {
    recordArithmeticError(kErrUndefined);
  } else if (exactRoots(p, q, index)) {
    power(p, p, ratDenominator(n));
    if (!failed()) power(q, q, ratDenominator(n));
  }
  finish(r, x[0], p, q, isNegative(n));
}

namespace {

// r = log x for a positive integer x or unit fraction x by an integer logarithm that tells
// whether it is exact; 203 when x is neither or the logarithm is not exact.
template <class Logarithm>
void exactLogarithm(Limb* r, const Limb* x, bool valid, Logarithm logarithm) {
  ScratchMark mark;
  Limb* k = bigScratch(2);
  Limb* one = k + bigWidth();
  bigSetWord(one, 1);
  Limb sign = 0;
  bool exact = false;
  if (valid && x[0] == 0 && !bigIsZero(ratNumerator(x))) {
    if (isInteger(x)) {
      exact = logarithm(k, ratNumerator(x));
    } else if (isOne(ratNumerator(x))) {
      exact = logarithm(k, ratDenominator(x));
      sign = 1;
    }
  }
  if (!exact) recordArithmeticError(kErrUndefined);
  finish(r, sign, k, one, false);
}

}  // namespace

void logRational(Limb* r, const Limb* b, const Limb* x) {
  ErrorScope scope;
  const Limb* base = ratNumerator(b);
  const bool valid = isInteger(b) && b[0] == 0 && (bigLength(base) > 1 || base[0] >= 2);
  exactLogarithm(r, x, valid, [base](Limb* k, const Limb* v) { return logFloor(k, base, v); });
}

void exactLogRational(Limb* r, const Limb* x, IntegerLogarithm logarithm) {
  ErrorScope scope;
  exactLogarithm(r, x, true, logarithm);
}

void fixedBasePowerRational(Limb* r, const Limb* x, FixedBasePower power) {
  ErrorScope scope;
  ScratchMark mark;
  Limb* p = bigScratch(2);
  Limb* one = p + bigWidth();
  bigSetWord(one, 1);
  if (isInteger(x)) {
    power(p, ratNumerator(x));
  } else {
    recordArithmeticError(kErrUndefined);
  }
  finish(r, 0, p, one, isNegative(x));
}

void fixedBasePowerRational(Limb* r, std::int64_t k, FixedBasePowerWord power) {
  ErrorScope scope;
  ScratchMark mark;
  Limb* p = bigScratch(2);
  Limb* one = p + bigWidth();
  bigSetWord(one, 1);
  // |INT64_MIN| does not fit; no width holds 2^(2^63) or 10^(2^63) anyway.
  power(p, k == INT64_MIN ? INT64_MAX : (k < 0 ? -k : k));
  finish(r, 0, p, one, k < 0);
}

void binomialRational(Limb* r, const Limb* x, const Limb* k, bool permutations) {
  ErrorScope scope;
  ScratchMark mark;
  if (!isNonNegativeInteger(k)) {
    setRationalZero(r);
    recordArithmeticError(kErrUndefined);
    return;
  }
  Limb* result = scratchAllocate(2 * rationalWords());
  Limb* d = result + rationalWords();
  if (isNonNegativeInteger(x)) {
    setRationalWord(result, 0, false);
    binomial(ratNumerator(result), ratNumerator(x), ratNumerator(k), permutations);
  } else {
    bool fits = false;
    const Limb count = rationalToWord(k, RationalToWordFlag::Magnitude, &fits);
    if (!fits) recordArithmeticError(kErrUndefined);
    addRational(d, x, k, true);
    setRationalWord(result, 1, false);
    for (Limb i = 0; i < count && !failed();) {
      ++i;
      if (computationCancel().requested()) {
        recordArithmeticError(kErrCancelled);
        break;
      }
      // The factor (x - k + i) / i, or (x - k + i) for the falling factorial.
      Limb* t = scratchAllocate(rationalWords());
      setRationalWord(t, i, false);
      addRational(t, d, t, false);
      if (!permutations) divideRationalWord(t, t, i);
      multiplyRational(result, result, t, false);
      scratchRestore(t);
    }
  }
  if (failed()) {
    setRationalZero(r);
  } else {
    std::copy(result, result + rationalWords(), r);
  }
}

}  // namespace orv

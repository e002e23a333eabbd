// The literal forms of the prime tests, kept as the oracles of the fast ones: trial division by
// one word division of the whole number per divisor, the small-prime test the same way, and the
// base-2 Euler-Jacobi power by square-and-double at double width. Only tests and benchmarks link
// them.
#include "numbers/decimal/context.h"
#include "numbers/integer/big_unsigned.h"
#include "numbers/integer/integer_functions.h"
#include "numbers/integer/limbs.h"
#include "numbers/modular/small_primes.h"
#include "tools/primes/heap_mark.h"
#include "tools/primes/primality.h"
#include "tools/primes/trial_division.h"
#include "tools/primes/wheel.h"

namespace orv {

TrialOutcome trialDivideLiteral(const Limb x[2], WheelWalk& walk, Limb bound,
                                const CancelToken& cancel) {
  IntegerWidthScope widthScope;
  setIntegerWidthFromLimbs(2);
  for (;;) {
    wheelStep(walk);
    const Limb d = walk.divisor;
    if (walk.wrapped || d > bound) return TrialOutcome::kNoDivisor;
    if (cancel.requested()) return TrialOutcome::kStopped;
    Limb remainder = 1;
    divModWord(nullptr, &remainder, x, d);
    if (remainder == 0) return TrialOutcome::kDivisor;
  }
}

bool hasSmallOddFactorLiteral(const Limb* x) {
  for (std::size_t i = 1; i < kSmallPrimeCount; ++i) {
    Limb remainder = 1;
    divModWord(nullptr, &remainder, x, SmallPrimeTable[i], reciprocalOf(SmallPrimeTable[i]));
    if (remainder == 0) return true;
  }
  return false;
}

PrimeVerdict exactPrimeTestLiteral(const Limb* x, const CancelToken& cancel) {
  return exactTestBy<trialDivideLiteral>(x, cancel);
}

bool eulerJacobiBase2Literal(const Limb* x) {
  const std::int64_t n = gInteger.integerLimbs;
  HeapMark mark;
  Limb* r = heapNumbers(1, static_cast<std::size_t>(n));
  {
    IntegerWidthScope widthScope;
    if (2 * n > kMaxIntegerLimbs || !setIntegerWidthFromLimbs(2 * n)) {
      recordArithmeticError(kErrInvalidArgument);
      return false;
    }
    Limb* wide = heapNumbers(6, static_cast<std::size_t>(2 * n));
    Limb* xw = wide;
    Limb* e = xw + 2 * n;
    Limb* t = e + 2 * n;
    Limb* acc = t + 2 * n;
    resize(xw, 2 * n, x, n);
    shiftRight(e, xw, 1);
    floorLog2(t, e);
    bigSetWord(acc, 2);
    for (std::int64_t bit = static_cast<std::int64_t>(t[0]) - 1; bit >= 0; --bit) {
      multiply(acc, acc, acc);
      divMod(nullptr, acc, acc, xw);
      if ((e[bit / 64] >> (bit % 64)) & 1) {
        shiftLeftSmall(acc, acc, 1, true);
        divMod(nullptr, acc, acc, xw);
      }
    }
    resize(r, n, acc, 2 * n);
  }
  return congruentToSymbol(r, x, jacobiTwoIsMinusOne(x[0]) ? -1 : 1);
}

}  // namespace orv

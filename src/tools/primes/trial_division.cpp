#include "tools/primes/trial_division.h"

#include "app/app_error.h"
#include "numbers/decimal/context.h"
#include "numbers/integer/big_unsigned.h"

namespace orv {

bool primeStopPending() {
  // The page writes the code from its own thread while the worker runs: read it afresh each time.
  if (__atomic_load_n(&appError().code, __ATOMIC_RELAXED) != 0) return true;
  if (!stopRequested()) return false;
  raiseAppError(kAppErrStopped);
  return true;
}

TrialOutcome trialDivide(const Limb x[2], WheelWalk& walk, Limb bound) {
  const Limb lo = x[0];
  const Limb hi = x[1];
  // The first divisors: 2 needs no inverse, and the stop request is read before the first one.
  while (walk.divisor < 3) {
    wheelStep(walk);
    if (walk.wrapped || walk.divisor > bound) return TrialOutcome::kNoDivisor;
    if (primeStopPending()) return TrialOutcome::kStopped;
    if (walk.divisor == 2 ? (lo & 1) == 0 : divisibleByOdd(hi, lo, walk.divisor, oddInverse(walk.divisor)))
      return TrialOutcome::kDivisor;
  }
  // Then in rounds of divisors with one poll of the stop request per round: a stop still ends
  // the walk within microseconds.
  constexpr int kRound = 256;
  for (;;) {
    if (primeStopPending()) return TrialOutcome::kStopped;
    for (int i = 0; i < kRound; ++i) {
      wheelStep(walk);
      const Limb d = walk.divisor;
      if (walk.wrapped || d > bound) return TrialOutcome::kNoDivisor;
      if (divisibleByOdd(hi, lo, d, oddInverse(d))) return TrialOutcome::kDivisor;
    }
  }
}

TrialOutcome trialDivideLiteral(const Limb x[2], WheelWalk& walk, Limb bound) {
  IntegerWidthScope widthScope;
  setIntegerWidthFromLimbs(2);
  for (;;) {
    wheelStep(walk);
    const Limb d = walk.divisor;
    if (walk.wrapped || d > bound) return TrialOutcome::kNoDivisor;
    if (primeStopPending()) return TrialOutcome::kStopped;
    Limb remainder = 1;
    divModWord(nullptr, &remainder, x, d);
    if (remainder == 0) return TrialOutcome::kDivisor;
  }
}

}  // namespace orv

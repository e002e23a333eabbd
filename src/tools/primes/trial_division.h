#pragma once
// Trial division along the wheel, shared by the exact prime test, the exact scan and the
// factorization. The fast kernel tests divisibility by multiplying with the divisor's inverse
// modulo 2^64 instead of dividing; the literal walk with a word division per divisor is kept as
// its test oracle. Both visit the same divisors and stop at the same one.
#include <cstdint>

#include "numbers/cancel.h"
#include "numbers/integer/limb.h"
#include "numbers/primality/proven_prime.h"
#include "tools/primes/wheel.h"

namespace orv {

enum class TrialOutcome : std::uint8_t {
  kNoDivisor,  // the walk passed the bound (or 2^64): no divisor up to the bound
  kDivisor,    // walk.divisor divides x
  kStopped,    // the cancel token ended the walk
};

// Steps the walk and tries each divisor d on x (two limbs, least significant first) until
// d > bound, d wraps past 2^64, cancel is requested (polled before the first divisor and every
// 256 after), or d divides x.
TrialOutcome trialDivide(const Limb x[2], WheelWalk& walk, Limb bound, const CancelToken& cancel);
// The same walk dividing by every divisor with the word division of the integer arithmetic
// (reciprocal computed for each divisor): the oracle of trialDivide.
TrialOutcome trialDivideLiteral(const Limb x[2], WheelWalk& walk, Limb bound,
                                const CancelToken& cancel);

using TrialWalk = TrialOutcome (*)(const Limb*, WheelWalk&, Limb, const CancelToken&);

// Whether x at width 2 is prime by the given walk up to its square root: kPrime, kComposite
// (also for 0 and 1) or kStopped.
template <TrialWalk Walk>
PrimeVerdict exactTestBy(const Limb* x, const CancelToken& cancel);

// floor(sqrt(x)) of a two-limb value (always one limb), the value squareRootFloor gives; a
// one-limb x takes the floating-point root corrected to the exact one.
Limb squareRootOfPair(const Limb x[2]);

template <TrialWalk Walk>
PrimeVerdict exactTestBy(const Limb* x, const CancelToken& cancel) {
  if (x[1] == 0 && x[0] < 2) return PrimeVerdict::kComposite;
  WheelWalk walk = wheelFromOne();
  switch (Walk(x, walk, squareRootOfPair(x), cancel)) {
    case TrialOutcome::kDivisor:
      return PrimeVerdict::kComposite;
    case TrialOutcome::kStopped:
      return PrimeVerdict::kStopped;
    case TrialOutcome::kNoDivisor:
      break;
  }
  return PrimeVerdict::kPrime;
}

// The trial-division bound below which the wheel alone is faster than the proofs and factor
// finders of numbers/: a number whose square root is at most this keeps the wheel.
inline constexpr Limb kWheelOnlyRoot = Limb{1} << 12;

}  // namespace orv

#pragma once
// Trial division along the wheel, shared by the exact prime test, the exact scan and the
// factorization. The fast kernel tests divisibility by multiplying with the divisor's inverse
// modulo 2^64 instead of dividing; the literal walk with a word division per divisor is kept as
// its test oracle. Both visit the same divisors and stop at the same one.
#include <array>
#include <cstdint>

#include "numbers/integer/scratch.h"
#include "tools/primes/wheel.h"

namespace orv {

// A stop request is pending: an application error (9003 from the page's Stop) or the stop byte
// (the command-line tool's Ctrl-C), which is turned into 9003 here on the worker's own thread.
bool primeStopPending();

enum class TrialOutcome : std::uint8_t {
  kNoDivisor,  // the walk passed the bound (or 2^64): no divisor up to the bound
  kDivisor,    // walk.divisor divides x
  kStopped,    // a stop request ended the walk
};

// Steps the walk and tries each divisor d on x (two limbs, least significant first) until
// d > bound, d wraps past 2^64, a stop request is pending, or d divides x.
TrialOutcome trialDivide(const Limb x[2], WheelWalk& walk, Limb bound);
// The same walk dividing by every divisor with the word division of the integer arithmetic
// (reciprocal computed for each divisor): the oracle of trialDivide.
TrialOutcome trialDivideLiteral(const Limb x[2], WheelWalk& walk, Limb bound);

// x at width 2 is prime by the given walk up to its square root (false for 0 and 1).
template <TrialOutcome (*Walk)(const Limb*, WheelWalk&, Limb)>
bool exactTestBy(const Limb* x);

// floor(sqrt(x)) of a two-limb value (always one limb), the value squareRootFloor gives; a
// one-limb x takes the floating-point root corrected to the exact one.
Limb squareRootOfPair(const Limb x[2]);

template <TrialOutcome (*Walk)(const Limb*, WheelWalk&, Limb)>
bool exactTestBy(const Limb* x) {
  if (x[1] == 0 && x[0] < 2) return false;
  WheelWalk walk = wheelFromOne();
  return Walk(x, walk, squareRootOfPair(x)) != TrialOutcome::kDivisor;
}

// The inverse of the odd d modulo 2^64: d * inv = 1 modulo 2^64.
constexpr Limb oddInverse(Limb d) {
  Limb inv = (3 * d) ^ 2;  // correct to 5 bits; each Newton step doubles them
  inv *= 2 - d * inv;
  inv *= 2 - d * inv;
  inv *= 2 - d * inv;
  inv *= 2 - d * inv;
  return inv;
}

// (hi, lo) is a multiple of the odd d (inv = oddInverse(d)). The low limb of the quotient
// would be lo * inv; the value is a multiple exactly when what is left above it is one too.
inline bool divisibleByOdd(Limb hi, Limb lo, Limb d, Limb inv) {
  const Limb q0 = lo * inv;
  const Limb above = static_cast<Limb>((static_cast<DoubleLimb>(q0) * d) >> 64);
  if (above > hi) return false;
  const Limb q1 = (hi - above) * inv;
  return static_cast<Limb>((static_cast<DoubleLimb>(q1) * d) >> 64) == 0;
}

// An odd prime with what the divisibility test by multiplication needs: a one-limb x is a
// multiple of prime exactly when x * inverse (modulo 2^64) is at most limit, and then that
// product is x / prime.
struct OddPrimeDivisor {
  Limb prime;
  Limb inverse;  // oddInverse(prime)
  Limb limit;    // floor((2^64 - 1) / prime)
};

// The odd primes below kOddPrimeBound in increasing order, built at compile time.
inline constexpr Limb kOddPrimeBound = Limb{1} << 12;
inline constexpr std::size_t kOddPrimeDivisorCount = 563;
extern const std::array<OddPrimeDivisor, kOddPrimeDivisorCount> OddPrimeDivisors;

// The odd primes below 2^16 with their inverses modulo 2^64 (for divisibleByOdd), built at the
// first use: the proofs strip them from n - 1 and from the curves' orders.
struct OddPrimesBelow2To16 {
  int count = 0;
  Limb prime[6541];
  Limb inverse[6541];
  int countBelow(Limb bound) const;  // how many of them are below bound
};
const OddPrimesBelow2To16& oddPrimesBelow2To16();

}  // namespace orv

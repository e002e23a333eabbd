#include "tools/primes/trial_division.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

#include "numbers/decimal/context.h"
#include "numbers/integer/big_unsigned.h"
#include "numbers/integer/integer_functions.h"
#include "numbers/modular/small_primes.h"

namespace orv {

Limb squareRootOfPair(const Limb x[2]) {
  if (x[1] != 0) {
    IntegerWidthScope widthScope;
    setIntegerWidthFromLimbs(2);
    Limb root[2];
    squareRootFloor(root, x);
    return root[0];
  }
  const Limb v = x[0];
  Limb s = static_cast<Limb>(std::sqrt(static_cast<double>(v)));
  if (s > 0xFFFFFFFFu) s = 0xFFFFFFFFu;
  while (s * s > v) --s;
  while (s < 0xFFFFFFFFu && (s + 1) * (s + 1) <= v) ++s;
  return s;
}

namespace {

// The inverses modulo 2^64 of the first wheel divisors (entry i for the i-th divisor; the even
// 2 has none): every candidate of a scan and every cofactor walks the same divisors. The table
// grows in chunks as far as a walk has gone, so a command that divides by a few small primes
// does not pay for all of it at start (a quarter million steps, some 3 ms).
constexpr std::size_t kInverseSteps = std::size_t{1} << 18;  // divisors up to about 1.37 million
constexpr std::size_t kInverseChunk = 4096;

Limb gInverses[kInverseSteps];
std::atomic<std::size_t> gInversesReady{0};  // entries built; only ever grows
std::mutex gInversesGrowing;

// The table with at least the entries up to step `last` built.
const Limb* wheelInverses(std::size_t last) {
  if (last < gInversesReady.load(std::memory_order_acquire)) return gInverses;
  const std::lock_guard<std::mutex> lock(gInversesGrowing);
  static WheelWalk walk = wheelFromOne();
  std::size_t ready = gInversesReady.load(std::memory_order_relaxed);
  const std::size_t target = std::min(kInverseSteps, (last / kInverseChunk + 1) * kInverseChunk);
  for (; ready < target; ++ready) {
    if (ready > 0) wheelStep(walk);
    gInverses[ready] = ready > 0 && (walk.divisor & 1) != 0 ? oddInverse(walk.divisor) : 0;
  }
  gInversesReady.store(ready, std::memory_order_release);
  return gInverses;
}

}  // namespace

TrialOutcome trialDivide(const Limb x[2], WheelWalk& walk, Limb bound, const CancelToken& cancel) {
  const Limb lo = x[0];
  const Limb hi = x[1];
  // The first divisors: 2 needs no inverse, and the token is read before the first one.
  while (walk.divisor < 3) {
    wheelStep(walk);
    if (walk.wrapped || walk.divisor > bound) return TrialOutcome::kNoDivisor;
    if (cancel.requested()) return TrialOutcome::kStopped;
    if (walk.divisor == 2 ? (lo & 1) == 0
                          : divisibleByOdd(hi, lo, walk.divisor, oddInverse(walk.divisor)))
      return TrialOutcome::kDivisor;
  }
  // Then in rounds of divisors with one poll of the token per round: a stop still ends
  // the walk within microseconds.
  constexpr int kRound = 256;
  while (walk.step + kRound < kInverseSteps) {
    if (cancel.requested()) return TrialOutcome::kStopped;
    const Limb* inverses = wheelInverses(walk.step + kRound);
    for (int i = 0; i < kRound; ++i) {
      wheelStep(walk);
      const Limb d = walk.divisor;
      if (d > bound) return TrialOutcome::kNoDivisor;
      if (divisibleByOdd(hi, lo, d, inverses[walk.step])) return TrialOutcome::kDivisor;
    }
  }
  for (;;) {
    if (cancel.requested()) return TrialOutcome::kStopped;
    for (int i = 0; i < kRound; ++i) {
      wheelStep(walk);
      const Limb d = walk.divisor;
      if (walk.wrapped || d > bound) return TrialOutcome::kNoDivisor;
      if (divisibleByOdd(hi, lo, d, oddInverse(d))) return TrialOutcome::kDivisor;
    }
  }
}

}  // namespace orv

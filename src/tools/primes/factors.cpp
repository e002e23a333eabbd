/*
 * Splits a two-limb number into its primes and builds the sorted divisors from that result.
 * factorize fills a Factorization, either by moving one wheel walk along a shrinking cofactor or
 * by copying what factorWide found. listDivisors reads that Factorization, so it has to run
 * second, and it takes a count of -1 as a failure to pass on. The divisors grow level by level,
 * one more prime factor at a time, and insertSorted puts each new value in its place.
 */
#include "tools/primes/factors.h"

#include <algorithm>
#include <cstring>

#include "app/app_error.h"
#include "numbers/integer/big_unsigned.h"
#include "numbers/integer/integer_functions.h"
#include "tools/primes/heap_mark.h"
#include "tools/primes/trial_division.h"
#include "tools/primes/wheel.h"

namespace orv {
namespace {

DoubleLimb pairValue(const Limb* x) {
  return (static_cast<DoubleLimb>(x[1]) << 64) | x[0];
}
void setPair(Limb* r, DoubleLimb v) {
  r[0] = static_cast<Limb>(v);
  r[1] = static_cast<Limb>(v >> 64);
}

void record(Factorization& f, DoubleLimb prime, std::uint64_t exponent) {
  // A count of -1 compares as larger than 25: once over, nothing more is recorded.
  if (static_cast<std::uint64_t>(f.count) >= static_cast<std::uint64_t>(kMaxPrimeFactors)) {
    f.count = -1;
    return;
  }
  setPair(f.primes[f.count], prime);
  f.exponents[f.count] = exponent;
  ++f.count;
}

// A divisor with the exponents it has not used yet, one byte per prime: for 360 = 2^3 * 3^2 * 5
// the divisor 6 has 2, 1, 1 remaining. Bytes past the number of primes stay unset.
struct FrontierEntry {
  Limb value[2];
  std::uint8_t remaining[kMaxPrimeFactors];
};

}  // namespace

FactorOutcome factorize(Factorization& result, const Limb* x, const CancelToken& cancel) {
  if (bigWidth() != 2) {
    result.count = -1;
    raiseAppError(kAppErrInternal);
    return FactorOutcome::kComplete;
  }
  result.count = 0;
  DoubleLimb y = pairValue(x);
  if (y < 2) return FactorOutcome::kComplete;
  // The wheel alone where it is fast; past its bound the methods that find and prove large
  // primes take the whole number (the factorization is the same, increasing). As the wheel
  // would, the token is read before the first division.
  constexpr DoubleLimb kWheelOnlyBelow =
      static_cast<DoubleLimb>(kWheelOnlyRoot + 1) * (kWheelOnlyRoot + 1);
  if (y >= kWheelOnlyBelow) {
    if (cancel.requested()) return FactorOutcome::kStopped;
    WideFactors all;
    const FactorOutcome outcome = factorWide(y, all, cancel);
    if (outcome == FactorOutcome::kUndecided) raiseAppError(kAppErrInternal);
    // A stopped or undecided run leaves before the copy, so result stays empty.
    if (outcome != FactorOutcome::kComplete) return outcome;
    for (int i = 0; i < all.count; ++i) record(result, all.primes[i], all.exponents[i]);
    return FactorOutcome::kComplete;
  }
  // The walk outlives each round, since divisors it has passed no longer divide y. 360 gives 2^3
  // and leaves 45, then 3^2 and leaves 5, which has no divisor up to its root and is recorded as
  // prime.
  WheelWalk walk = wheelFromOne();
  for (;;) {
    Limb yLimbs[2];
    setPair(yLimbs, y);
    const TrialOutcome outcome = trialDivide(yLimbs, walk, squareRootOfPair(yLimbs), cancel);
    if (outcome == TrialOutcome::kStopped) return FactorOutcome::kStopped;
    if (outcome == TrialOutcome::kDivisor) {
      const Limb d = walk.divisor;
      std::uint64_t e = 0;
      // Taking out the whole power keeps each prime to one entry and keeps composite divisors such
      // as 4 from dividing y later.
      while (y % d == 0) {
        y /= d;
        ++e;
      }
      record(result, d, e);
    } else {
      record(result, y, 1);
      y = 1;
    }
    if (y == 1) return FactorOutcome::kComplete;
  }
}

void insertSorted(DivisorList& list, const Limb* value) {
  if (list.count < 0) return;
  if (list.count >= kMaxDivisors) {
    list.count = -1;
    return;
  }
  const DoubleLimb v = pairValue(value);
  std::int64_t i = list.count;
  while (i > 0 && pairValue(list.values + 2 * (i - 1)) > v) --i;
  std::memmove(list.values + 2 * (i + 1), list.values + 2 * i,
               static_cast<std::size_t>(list.count - i) * 2 * sizeof(Limb));
  setPair(list.values + 2 * i, v);
  ++list.count;
}

void listDivisors(DivisorList& list, const Factorization& factors) {
  if (factors.count < 0) {
    list.count = -1;
    return;
  }
  list.count = 0;
  const Limb one[2] = {1, 0};
  insertSorted(list, one);
  const std::int64_t k = factors.count;
  if (k == 0) return;
  HeapMark mark;
  auto* frontier = reinterpret_cast<FrontierEntry*>(
      heapAllocate(2 * static_cast<std::size_t>(kMaxFrontier) * sizeof(FrontierEntry)));
  FrontierEntry* next = frontier + kMaxFrontier;
  std::int64_t frontierSize = 0;
  for (std::int64_t i = 0; i < k; ++i) {
    FrontierEntry& entry = frontier[frontierSize++];
    std::memcpy(entry.value, factors.primes[i], sizeof entry.value);
    for (std::int64_t j = 0; j < k; ++j) {
      const std::uint64_t e = factors.exponents[j];
      // The exponent must fit the one-byte counter.
      if (e < 1 || e > 255) {
        list.count = -1;
        return;
      }
      entry.remaining[j] = static_cast<std::uint8_t>(j == i ? e - 1 : e);
    }
    insertSorted(list, factors.primes[i]);
  }
  while (frontierSize > 0 && list.count >= 0) {
    std::int64_t nextSize = 0;
    for (std::int64_t f = 0; f < frontierSize; ++f) {
      const FrontierEntry& entry = frontier[f];
      const DoubleLimb v = pairValue(entry.value);
      for (std::int64_t j = 0; j < k; ++j) {
        if (entry.remaining[j] == 0) continue;
        // Every divisor divides x < 2^128, so the product cannot overflow.
        const DoubleLimb m = v * pairValue(factors.primes[j]);
        bool seen = false;
        // Searching the level being built is enough, since equal divisors have equally many prime
        // factors. 6 arises as 2 * 3 and as 3 * 2 with the same exponents remaining, so the second
        // can be dropped.
        for (std::int64_t n = 0; n < nextSize && !seen; ++n) seen = pairValue(next[n].value) == m;
        if (seen) continue;
        // 14 distinct primes need at most 14 choose 7 = 3432 entries and fit; 15 would need 5005
        // at six factors.
        if (nextSize >= kMaxFrontier) {
          list.count = -1;
          return;
        }
        FrontierEntry& added = next[nextSize++];
        setPair(added.value, m);
        std::memcpy(added.remaining, entry.remaining, sizeof added.remaining);
        --added.remaining[j];
        insertSorted(list, added.value);
        if (list.count < 0) return;
      }
    }
    std::swap(frontier, next);
    frontierSize = nextSize;
  }
}

}  // namespace orv

#pragma once
// Prime factorization by trial division along the wheel where that is fast (numbers up to
// about 2^24) and by the methods of proven_prime.h above, and the sorted list of all divisors
// built from it, for numbers below 2^128 (integer width 2).
#include <cstdint>

#include "numbers/cancel.h"
#include "numbers/factoring/factor_wide.h"
#include "numbers/integer/limb.h"

namespace orv {

// A number below 2^128 has at most 26 distinct prime factors (2 * 3 * ... * 101 < 2^128).
inline constexpr std::int64_t kMaxPrimeFactors = 26;

struct Factorization {
  std::int64_t count = 0;  // distinct primes; 0 below 2; -1 for too many or a width other than 2
  Limb primes[kMaxPrimeFactors][2] = {};  // increasing
  std::uint64_t exponents[kMaxPrimeFactors] = {};
};

// x at width 2. kComplete with the whole factorization (count -1 and the internal error 9001
// for a width other than 2; count -1 for too many primes); kStopped when cancel was requested,
// with what has been recorded so far; kUndecided, with the internal error, where the
// factorization of numbers/ is (no known input).
FactorOutcome factorize(Factorization& result, const Limb* x, const CancelToken& cancel);

inline constexpr std::int64_t kMaxDivisors = 16384;
inline constexpr std::int64_t kMaxFrontier = 4096;  // divisors with the same number of factors
inline constexpr std::size_t kDivisorStorageBytes = kMaxDivisors * 2 * sizeof(Limb);

struct DivisorList {
  std::int64_t count = 0;  // -1: too many divisors
  Limb* values = nullptr;  // storage for kMaxDivisors two-limb values, increasing
};

// Inserts value after every entry not greater than it; a full list gets count -1.
void insertSorted(DivisorList& list, const Limb* value);
// Every divisor of the factored number, increasing, each exactly once; count -1 when the
// factorization failed or the divisors do not fit. Working storage from the NumberHeap.
void listDivisors(DivisorList& list, const Factorization& factors);

}  // namespace orv

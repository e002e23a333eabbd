#pragma once
// The prime factorization of numbers below 2^128: the primes below 2^12 stripped by division,
// the rest split by Pollard's rho, the quadratic sieve and the elliptic curves, every factor it
// records proven prime (primality/proven_prime.h). Internal to src/numbers and the tools.
#include <cstdint>

#include "numbers/cancel.h"
#include "numbers/factoring/finder_result.h"

namespace orv {

inline constexpr int kMaxWideFactors = 26;  // distinct primes of a number below 2^128

// The prime factors of n (n >= 1), increasing, with their multiplicities.
struct WideFactors {
  int count = 0;
  U128 primes[kMaxWideFactors] = {};
  std::uint64_t exponents[kMaxWideFactors] = {};
};

enum class FactorOutcome : std::uint8_t {
  kComplete,   // out holds the whole factorization (count 0 for n = 0 and 1)
  kStopped,    // the cancel token ended it; out is incomplete
  kUndecided,  // a part was neither proven prime nor split within the finders' budgets (no
               // known input does this); out is incomplete
};

FactorOutcome factorWide(U128 n, WideFactors& out, const CancelToken& cancel);

// Rho's steps before the sieve and the curves take over in a factorization, and in the search
// for a factor of n - 1 in a proof, which needs only some factor and hands over sooner.
inline constexpr std::uint64_t kRhoSteps = std::uint64_t{1} << 16;
inline constexpr std::uint64_t kProofRhoSteps = std::uint64_t{1} << 12;

// A factor of the composite n (n odd, no prime factor below 1000, not prime): below 2^64 with
// rhoSteps >= kRhoSteps by rho with a budget far beyond its expected steps (about 2^17 for two
// factors near 2^32); otherwise (or when that budget runs out) an exact power's root, rho for
// rhoSteps steps, the quadratic sieve from 2^64 on, then the curves of kEcmLevels. kExhausted
// only when all of them ran out; kStopped when cancel was requested.
FinderResult splitComposite(U128 n, std::uint64_t rhoSteps, const CancelToken& cancel);

}  // namespace orv

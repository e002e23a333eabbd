#pragma once
// Exact primality and factorization of numbers below 2^128 in milliseconds. Below 2^64 the
// Baillie-PSW test decides exactly; above, a number that passes it is proven prime from a
// factored part F of n - 1 (Pocklington's theorem, with the Brillhart-Lehmer-Selfridge form
// once F^3 is near n) where its small primes or a prime cofactor finish F, otherwise by a chain
// of elliptic curves (elliptic_proof.h); only where no curve serves are the factors of n - 1
// found and proven in turn, as many as F needs.
// Factorization strips the small primes and splits the rest with Pollard's rho, the quadratic
// sieve and the curves, proving every factor it records.
#include <cstdint>

#include "tools/primes/montgomery.h"

namespace orv {

enum class PrimeVerdict : std::uint8_t { kComposite, kPrime, kStopped };

// Any n below 2^128. kStopped when a stop request is pending.
PrimeVerdict provePrime(Wide n);

// The last step of a proof: F divides n - 1 and every prime factor of n is known to be a F + 1
// with a >= low. kPrime or kComposite where that decides, kStopped where F is too small.
PrimeVerdict decideByFactoredPart(Wide n, Wide f, Limb low);

inline constexpr int kMaxWideFactors = 26;  // distinct primes of a number below 2^128

// The prime factors of n (n >= 1), increasing, with their multiplicities.
struct WideFactors {
  int count = 0;
  Wide primes[kMaxWideFactors] = {};
  std::uint64_t exponents[kMaxWideFactors] = {};
};

// false when a stop request ended it (out is then incomplete).
bool factorWide(Wide n, WideFactors& out);

// The trial-division bound below which the wheel alone is faster than the methods above: a
// number whose square root is at most this keeps the literal trial-division path.
inline constexpr Limb kWheelOnlyRoot = Limb{1} << 12;

}  // namespace orv

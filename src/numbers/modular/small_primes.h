#pragma once
// The small primes of the number theory: one sieve, and the tables built from it with what the
// divisibility test by multiplication needs. Internal to src/numbers.
#include <array>
#include <cstddef>
#include <cstdint>

#include "numbers/modular/words.h"

namespace orv {

// The one sieve of Eratosthenes: sets composite[c] for every odd composite c below bound and
// leaves every other entry as it was. Flags is any indexable container of bool of at least
// bound entries (a std::array in constant evaluation).
template <class Flags>
constexpr void markOddComposites(Flags& composite, Limb bound) {
  for (Limb p = 3; p * p < bound; p += 2) {
    if (composite[p]) continue;
    for (Limb q = p * p; q < bound; q += 2 * p) composite[q] = true;
  }
}

inline constexpr std::size_t kSmallPrimeCount = 168;
// The 168 primes below 1000 in increasing order.
extern const std::uint16_t SmallPrimeTable[kSmallPrimeCount];

// (hi, lo) is a multiple of the odd d (inv = oddInverse(d)). The low limb of the quotient
// would be lo * inv; the value is a multiple exactly when what is left above it is one too.
inline bool divisibleByOdd(Limb hi, Limb lo, Limb d, Limb inv) {
  const Limb q0 = lo * inv;
  const Limb above = static_cast<Limb>((static_cast<U128>(q0) * d) >> 64);
  if (above > hi) return false;
  const Limb q1 = (hi - above) * inv;
  return static_cast<Limb>((static_cast<U128>(q1) * d) >> 64) == 0;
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

// The odd primes below 2^16 (3 to 65521) with their inverses modulo 2^64, built at the first
// use (thread-safe): the proofs strip them from n - 1 and the curves' orders, the quadratic
// sieve takes its factor base from them.
struct OddPrimesBelow2To16 {
  int count = 0;  // 6541
  Limb prime[6541];
  Limb inverse[6541];
  int countBelow(Limb bound) const;  // how many of them are below bound
};
const OddPrimesBelow2To16& oddPrimesBelow2To16();

}  // namespace orv

#pragma once
// The quadratic sieve's set-up: the multiplier, the parameters by size and the factor base.
// Internal to the sieve (quadratic_sieve.cpp and its sieve_*.cpp).
#include <cstdint>
#include <vector>

#include "numbers/modular/words.h"

namespace orv {

// Knuth-Schroeppel: the multiplier k (k n below 2^128, from 1 to 47) whose k n has the most
// small primes among its quadratic residues, weighted by how often they divide the sieved
// values. n odd, at least 2^40.
std::uint32_t sieveMultiplier(U128 n);

struct SieveParams {
  int bits;       // of k n, at most
  int baseSize;   // primes in the factor base
  int halfWidth;  // the sieve interval is [-halfWidth, halfWidth)
};

// The parameters for a k n of the given bits (the largest set above 128 bits).
const SieveParams& sieveParamsFor(int bits);

inline constexpr std::uint32_t kSmallestSieved = 30;  // smaller primes are left to the threshold

// The primes p of k n's base: 2, the divisors of k and the odd p below 2^16 with k n a square
// modulo p, in increasing order, with what the sieve needs of each.
struct FactorBase {
  std::vector<std::uint32_t> prime;       // [0] stands for -1
  std::vector<std::uint32_t> root;        // a square root of k n modulo each prime
  std::vector<std::uint8_t> log;          // round(log2 p)
  std::vector<std::uint64_t> reciprocal;  // floor(2^32 / p) + 1: positions modulo p without
                                          // dividing
  std::vector<std::uint8_t> direct;  // 2 and the divisors of k: tried by division, never sieved
  std::size_t size() const { return prime.size(); }
};

enum class BaseOutcome : std::uint8_t {
  kBuilt,         // base holds -1 and baseSize primes
  kSmallFactor,   // *factor is a prime below 2^16 that divides n
  kTooFewPrimes,  // the primes below 2^16 give fewer than baseSize
};

BaseOutcome buildFactorBase(U128 n, std::uint32_t k, int baseSize, FactorBase* base, U128* factor);

}  // namespace orv

#pragma once
// The segmented sieve of Eratosthenes behind the prime listings. A run of consecutive odd
// numbers first, first + 2, first + 4, ... is sieved one segment at a time, each segment a bit
// array that stays in the level-2 cache (bit i of the segment starting at index s stands for
// first + 2(s + i)). The multiples of 3, 5, 7, 11 and 13 are struck by copying a precomputed
// pattern, those of the other primes below 64 a word at a time; every larger sieving prime
// strikes its own multiples from where it left off in the segment before.
//
// Contract: after next(), bit i is set exactly when its number n is above 1 and has no prime
// factor p among the sieving primes with p < n; that is, n is prime or every prime factor of n
// exceeds the largest sieving prime. With sieving primes up to B, a set bit whose number is below
// (B + 1)^2 is a prime, and every prime of the run has its bit set. first may have any number of
// limbs; the run may cross 2^64 and reach the top of any width (the caller keeps it inside).
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "numbers/integer/limb.h"

namespace orv {

// The odd primes from 3 to bound (bound below 2^32), in increasing order.
std::vector<std::uint32_t> oddPrimesUpTo(std::uint32_t bound);

class OddSieve {
 public:
  // 128 KiB of bits per segment, well inside a level-2 cache: 1,048,576 odd numbers, a span of
  // 2,097,152. Fewer, larger segments spare the large primes most of their visits.
  static constexpr std::size_t kSegmentBits = std::size_t{1} << 20;

  // first: odd, n limbs, least significant first. primes: odd primes in increasing order that
  // begin 3, 5, 7, 11, 13 (oddPrimesUpTo with a bound of at least 13); they must outlive the
  // sieve.
  OddSieve(const Limb* first, std::size_t n, std::span<const std::uint32_t> primes);

  // Sieves the next bits odd numbers (1 .. kSegmentBits) after those sieved so far and returns
  // the segment's words; bits past the segment's end are clear. Valid until the next call.
  std::span<const std::uint64_t> next(std::size_t bits);

  // The index of the first number of the segment that next() last returned (0 for the first).
  std::uint64_t segmentStart() const { return segmentStart_; }

 private:
  std::span<const std::uint32_t> primes_;
  std::vector<std::uint64_t> offset_;  // per prime from the sixth on: its next index to strike
  std::vector<std::uint64_t> words_;
  std::uint64_t segmentStart_ = 0;
  std::uint64_t nextStart_ = 0;
  std::uint32_t phase_ = 0;  // (first - 1) / 2 modulo 15015: where the pattern begins
  Limb smallFirst_ = 0;      // first when it is below 2^64 and at most 13; otherwise 0
};

}  // namespace orv

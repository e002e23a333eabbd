// The segmented sieve against division by every sieving prime, on runs of odd numbers at the
// bottom of the number line, around 10^12, across 2^64, at the top of two limbs and beyond.
#include "numbers/modular/segmented_sieve.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "numbers/modular/words.h"

namespace orv {
namespace {

// The prime counts below powers of ten and two (published tables), without the prime 2.
TEST(SegmentedSieve, OddPrimesUpToKnownCounts) {
  EXPECT_EQ(oddPrimesUpTo(13), (std::vector<std::uint32_t>{3, 5, 7, 11, 13}));
  EXPECT_EQ(oddPrimesUpTo(1000).size(), 167u);
  EXPECT_EQ(oddPrimesUpTo(65535).size(), 6541u);
  EXPECT_EQ(oddPrimesUpTo(65536).size(), 6541u);
  EXPECT_EQ(oddPrimesUpTo(1'000'000).size(), 78'497u);
  const std::vector<std::uint32_t> big = oddPrimesUpTo(1u << 22);
  EXPECT_EQ(big.size(), 295'946u);
  EXPECT_EQ(big.back(), 4'194'301u);
}

// x (little-endian limbs) plus 2 * index, then its residue modulo p by long division.
std::uint64_t residueOf(std::vector<Limb> x, std::uint64_t index, std::uint64_t p) {
  U128 carry = static_cast<U128>(2) * index;
  for (Limb& limb : x) {
    const U128 sum = static_cast<U128>(limb) + carry;
    limb = static_cast<Limb>(sum);
    carry = sum >> 64;
  }
  U128 r = 0;
  for (std::size_t i = x.size(); i-- > 0;) r = ((r << 64) | x[i]) % p;
  return static_cast<std::uint64_t>(r);
}

// Whether first + 2 * index is above 1 and free of every sieving prime below itself.
bool expectedBit(const std::vector<Limb>& first, std::uint64_t index,
                 const std::vector<std::uint32_t>& primes) {
  bool small = true;
  for (std::size_t i = 1; i < first.size(); ++i) small = small && first[i] == 0;
  const U128 value = static_cast<U128>(first[0]) + 2 * static_cast<U128>(index);
  if (small && value <= 1) return false;
  for (std::uint32_t p : primes) {
    if (small && value <= p) return true;
    if (residueOf(first, index, p) == 0) return false;
  }
  return true;
}

void checkRun(const std::vector<Limb>& first, const std::vector<std::uint32_t>& primes,
              const std::vector<std::size_t>& segments) {
  OddSieve sieve(first.data(), first.size(), primes);
  std::uint64_t start = 0;
  for (std::size_t bits : segments) {
    const std::span<const std::uint64_t> words = sieve.next(bits);
    ASSERT_EQ(sieve.segmentStart(), start);
    ASSERT_EQ(words.size(), (bits + 63) / 64);
    for (std::size_t i = 0; i < 64 * words.size(); ++i) {
      const bool set = (words[i / 64] >> (i % 64) & 1) != 0;
      const bool expected = i < bits && expectedBit(first, start + i, primes);
      ASSERT_EQ(set, expected) << "limb0 " << first[0] << " limbs " << first.size() << " index "
                               << start + i;
    }
    start += bits;
  }
}

TEST(SegmentedSieve, MatchesDivisionAtTheBottomAndAcrossSegments) {
  const std::vector<std::uint32_t> primes = oddPrimesUpTo(1500);
  for (Limb first : {Limb{1}, Limb{3}, Limb{5}, Limb{13}, Limb{15}, Limb{1'000'001}})
    checkRun({first}, primes, {1, 7, 64, 100, 3000});
  // A whole segment, then one that starts mid-period of the pattern.
  checkRun({1'000'000'000'001}, oddPrimesUpTo(13), {OddSieve::kSegmentBits, 999});
}

TEST(SegmentedSieve, MatchesDivisionOnRandomRunsOfEveryWidth) {
  std::mt19937_64 gen(36);
  const std::vector<std::uint32_t> primes = oddPrimesUpTo(4000);
  for (int trial = 0; trial < 40; ++trial) {
    std::vector<Limb> first;
    switch (trial % 5) {
      case 0:  // around 10^12
        first = {1'000'000'000'000 + gen() % 1'000'000'000};
        break;
      case 1:  // just below 2^64, the run crossing it
        first = {~Limb{0} - gen() % 4000, 0};
        break;
      case 2:  // near the top of two limbs
        first = {~Limb{0} - 20'000 - gen() % 100'000, ~Limb{0}};
        break;
      case 3:  // anywhere in two limbs
        first = {gen(), gen()};
        break;
      default:  // three limbs
        first = {gen(), gen(), gen() | 1};
        break;
    }
    first[0] |= 1;
    std::vector<std::size_t> segments;
    for (int s = 0; s < 3; ++s) segments.push_back(1 + gen() % 2500);
    checkRun(first, primes, segments);
  }
}

}  // namespace
}  // namespace orv

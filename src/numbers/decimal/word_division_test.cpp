// Division of a limb string by a small word against long division in 128-bit integers.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "numbers/decimal/decimal_internal.h"

namespace orv {
namespace {

constexpr Limb kBase = 10000000000000000000ull;

// The schoolbook, one limb at a time, with the compiler's 128-bit division.
Limb literalDivision(std::vector<Limb>& q, const std::vector<Limb>& x, std::uint64_t w, Limb rest) {
  for (std::size_t i = 0; i < q.size(); ++i) {
    const DoubleLimb dividend = static_cast<DoubleLimb>(rest) * kBase + (i < x.size() ? x[i] : 0);
    q[i] = static_cast<Limb>(dividend / w);
    rest = static_cast<Limb>(dividend % w);
  }
  return rest;
}

TEST(WordDivision, MatchesLongDivision) {
  std::mt19937_64 random(20261216);
  // Divisors up to 2^31 - 1, the largest the kernel takes.
  std::vector<std::uint64_t> divisors = {1, 2, 3, 7, 10, 1000000007, (1ull << 31) - 1};
  for (int i = 0; i < 20; ++i) {
    divisors.push_back(1 + random() % ((1ull << 31) - 1));
    divisors.push_back(1 + random() % (1ull << (8 + random() % 23)));
  }
  for (const std::uint64_t w : divisors) {
    for (int round = 0; round < 4; ++round) {
      const std::size_t nx = 1 + random() % 40;
      std::vector<Limb> x(nx);
      for (auto& limb : x) {
        limb = round == 1   ? kBase - 1
               : round == 2 ? (random() % 3 == 0 ? random() % kBase : 0)
                            : random() % kBase;
      }
      const Limb rest = round == 1 ? w - 1 : random() % w;
      std::vector<Limb> fast(nx + random() % 3), literal(fast.size());
      const Limb fastRest =
          decDivideLimbsBySmallWord(fast.data(), static_cast<std::ptrdiff_t>(fast.size()), x.data(),
                                    static_cast<std::ptrdiff_t>(nx), w, rest);
      EXPECT_EQ(fastRest, literalDivision(literal, x, w, rest)) << "w = " << w;
      EXPECT_EQ(fast, literal) << "w = " << w;
    }
  }
}

}  // namespace
}  // namespace orv

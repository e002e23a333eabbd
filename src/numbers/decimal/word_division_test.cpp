// Division of a limb string by a small word against long division in 128-bit integers, and
// decDivideWord against its literal form, word for word with the rounding limb.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "numbers/decimal/decimal.h"
#include "numbers/decimal/decimal_internal.h"
#include "numbers/decimal/test_numbers.h"

namespace orv {
namespace {

// Checks two division routines on fixed-seed inputs, so a failure repeats. The first test hands a
// bare limb string and an incoming remainder to the small-word kernel and to literalDivision, then
// compares quotient and final remainder. The second sets the global precision, builds whole
// numbers of that length behind a header limb, and compares two library routines, then repeats the
// division in place.
constexpr Limb kBase = 10000000000000000000ull;

// The schoolbook, one limb at a time, with the compiler's 128-bit division.
Limb literalDivision(std::vector<Limb>& q, const std::vector<Limb>& x, std::uint64_t w, Limb rest) {
  // Limbs run from most to least significant. A q longer than x carries the division on into zero
  // limbs: x = {1}, w = 7, rest = 0 and two quotient limbs give 0, then 1428571428571428571 with
  // remainder 3.
  for (std::size_t i = 0; i < q.size(); ++i) {
    // With rest below w the dividend stays below w * kBase, so each quotient limb is below kBase
    // and the cast loses nothing.
    const DoubleLimb dividend = static_cast<DoubleLimb>(rest) * kBase + (i < x.size() ? x[i] : 0);
    q[i] = static_cast<Limb>(dividend / w);
    rest = static_cast<Limb>(dividend % w);
  }
  return rest;
}

TEST(WordDivision, MatchesLongDivision) {
  std::mt19937_64 random(20261216);
  // Divisors up to 2^31 - 1, the largest the kernel takes.
  std::vector<std::uint64_t> divisors = {1,    2,       3,          7,          10,
                                         1024, 3 << 20, 1ull << 30, 1000000007, (1ull << 31) - 1};
  for (int i = 0; i < 20; ++i) {
    divisors.push_back(1 + random() % ((1ull << 31) - 1));
    // The modulus runs from 2^8 to 2^30, so short divisors turn up too; a uniform draw below 2^31
    // would rarely give one.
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
      // Round 1 pairs limbs of kBase - 1 with rest w - 1: the dividend is w * kBase - 1, the
      // quotient limb kBase - 1 and the remainder w - 1 again, so the extreme lasts through all of
      // x.
      const Limb rest = round == 1 ? w - 1 : random() % w;
      std::vector<Limb> fast(nx + random() % 3), literal(fast.size());
      const Limb fastRest =
          decDivideLimbsBySmallWord(fast.data(), static_cast<std::ptrdiff_t>(fast.size()), x.data(),
                                    static_cast<std::ptrdiff_t>(nx), w, rest);
      // This call also fills literal, so the quotient comparison has to come after it.
      EXPECT_EQ(fastRest, literalDivision(literal, x, w, rest)) << "w = " << w;
      EXPECT_EQ(fast, literal) << "w = " << w;
    }
  }
}

TEST(WordDivision, WholeNumbersAgreeWithTheLiteralForm) {
  std::mt19937_64 random(2025);
  const Limb* const pow10 = testing::kPowersOfTen;
  std::vector<std::uint64_t> words = {
      1,          2,          3,         7,     9,         10,   11, 99, 1000, (1ull << 31) - 1,
      1ull << 31, 1ull << 40, kBase - 1, kBase, kBase + 1, ~0ull};
  for (int i = 0; i < 12; ++i) {
    words.push_back(1 + random() % ((1ull << 31) - 1));
    words.push_back(1 + random() % (1ull << (1 + random() % 30)));
    words.push_back(random());
  }
  for (const std::int64_t p : {1, 19, 20, 76, 95, 96, 100, 114, 115, 300, 1000}) {
    // Must precede the reads of limbCount and topLimbDigits, which depend on the precision.
    ASSERT_TRUE(decSetPrecision(p));
    const std::size_t n = static_cast<std::size_t>(gDecimal.limbCount);
    const auto k = static_cast<std::size_t>(gDecimal.topLimbDigits);
    for (const std::uint64_t w : words) {
      for (int round = 0; round < 12; ++round) {
        std::vector<Limb> x = {decHeader(static_cast<std::int64_t>(random() % 200) - 100,
                                         static_cast<int>(random() % 2))};
        for (std::size_t i = 0; i < n; ++i) {
          const Limb top = i == 0 ? pow10[k] : kBase;
          // By round modulo 4: all nines, a power of ten, mostly zero limbs, random limbs.
          x.push_back(round % 4 == 0   ? top - 1
                      : round % 4 == 1 ? (i == 0 ? top / 10 : 0)
                      : round % 4 == 2 ? (random() % 3 == 0 ? random() % top : 0)
                                       : random() % top);
        }
        // The first limb: k digits, from its smallest to its largest value.
        if (x[1] < pow10[k - 1]) x[1] += pow10[k - 1];
        if (round >= 8)
          x[1] = pow10[k - 1] + random() % (round == 8 ? 10 : pow10[k] - pow10[k - 1]);
        std::vector<Limb> fast(x.size()), literal(x.size());
        const Limb fastRound = decDivideWord(fast.data(), x.data(), w);
        const Limb literalRound = decDivideWordLiteral(literal.data(), x.data(), w);
        ASSERT_EQ(fast, literal) << "w " << w << " at " << p << " digits";
        ASSERT_EQ(fastRound, literalRound) << "w " << w << " at " << p << " digits";
        std::vector<Limb> same = x;  // the destination is the dividend
        ASSERT_EQ(decDivideWord(same.data(), same.data(), w), literalRound);
        ASSERT_EQ(same, literal);
      }
    }
  }
  // The precision is global and outlives the test, so it is not left at 1000.
  decSetPrecision(16);
}

}  // namespace
}  // namespace orv

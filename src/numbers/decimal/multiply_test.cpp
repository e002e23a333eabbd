// decMultiply's own paths against the literal schoolbook: the product by an operand whose limbs
// past the second are zero (Newton's seed), as a kernel and as a whole multiplication with its
// rounding limb.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "numbers/decimal/decimal.h"
#include "numbers/decimal/decimal_internal.h"
#include "numbers/decimal/test_numbers.h"

namespace orv {
namespace {

constexpr Limb kBase = 10000000000000000000ull;
constexpr const Limb* kPow10 = testing::kPowersOfTen;

struct Restore {
  ~Restore() {
    gShortProductKernel = decShortProduct;
    decSetPrecision(16);
  }
};

// Limbs below `top`: random, all nines or zero.
Limb someLimb(std::mt19937_64& random, int kind, Limb top) {
  if (kind == 0) return top - 1;
  if (kind == 1) return random() % 4 == 0 ? 0 : random() % top;
  return random() % top;
}

TEST(TwoLimbProduct, MatchesTheLiteralSchoolbook) {
  std::mt19937_64 random(1612);
  for (const std::ptrdiff_t n : {2, 3, 4, 5, 19, 64, 527, 528}) {
    for (int round = 0; round < 24; ++round) {
      const int kind = round % 3;
      std::vector<Limb> a(static_cast<std::size_t>(n)), b(static_cast<std::size_t>(n), 0);
      for (auto& x : a) x = someLimb(random, kind, kBase);
      b[0] = 1 + someLimb(random, kind, kBase - 1);
      b[1] = round % 4 == 3 ? 0 : someLimb(random, kind, kBase);
      std::vector<Limb> fast(static_cast<std::size_t>(n) + 2, ~Limb{0}), literal(fast.size());
      decShortProductTwoLimbs(fast.data(), a.data(), b.data(), n);
      decShortProductLiteral(literal.data(), a.data(), b.data(), n);
      ASSERT_EQ(fast, literal) << "n = " << n;
    }
  }
}

// Whole products: with the literal kernel swapped in, decMultiply takes no short cut.
TEST(TwoLimbProduct, WholeProductsAgreeWithTheLiteralKernel) {
  Restore restore;
  std::mt19937_64 random(2026);
  for (const std::int64_t p : {20, 38, 39, 57, 58, 76, 100, 1000, 10005}) {
    ASSERT_TRUE(decSetPrecision(p));
    const auto n = static_cast<std::size_t>(gDecimal.limbCount);
    const auto k = static_cast<std::size_t>(gDecimal.topLimbDigits);
    for (int round = 0; round < 12; ++round) {
      const int kind = round % 3;
      std::vector<Limb> a = {decHeader(static_cast<std::int64_t>(random() % 40) - 20, round % 2)};
      std::vector<Limb> b = {
          decHeader(static_cast<std::int64_t>(random() % 40) - 20, round / 2 % 2)};
      for (std::size_t i = 0; i < n; ++i) {
        const Limb top = i == 0 ? kPow10[k] : kBase;
        a.push_back(someLimb(random, kind, top));
        b.push_back(i >= 2 ? 0 : someLimb(random, kind, top));
      }
      // First limbs of k digits; b's second limb zero or not, the rest zero but now and then one
      // (the last, or any), which rules the short cut out.
      for (auto* x : {&a, &b}) {
        if ((*x)[1] < kPow10[k - 1]) (*x)[1] += kPow10[k - 1];
      }
      if (round % 4 == 1 && n > 2) b[round % 8 == 1 ? n : 3 + random() % (n - 2)] = 1;
      std::vector<Limb> fast(n + 1), literal(n + 1);
      gShortProductKernel = decShortProduct;
      const Limb fastRound = decMultiply(fast.data(), a.data(), b.data());
      gShortProductKernel = decShortProductLiteral;
      const Limb literalRound = decMultiply(literal.data(), a.data(), b.data());
      ASSERT_EQ(fast, literal) << p << " digits";
      ASSERT_EQ(fastRound, literalRound) << p << " digits";
      gShortProductKernel = decShortProduct;
      std::vector<Limb> same = b;  // the destination is the short operand
      ASSERT_EQ(decMultiply(same.data(), a.data(), same.data()), literalRound);
      ASSERT_EQ(same, literal);
    }
  }
}

}  // namespace
}  // namespace orv

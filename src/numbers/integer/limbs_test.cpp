#include "numbers/integer/limbs.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace orv {
namespace {

using V = std::vector<Limb>;

// Operands rich in zero and all-ones limbs, where carries and borrows of the split products
// and of the reductions run furthest.
V randomLimbs(std::mt19937_64& gen, std::size_t n) {
  V v(n);
  for (Limb& l : v) {
    switch (gen() % 6) {
      case 0:
        l = 0;
        break;
      case 1:
        l = ~Limb{0};
        break;
      default:
        l = gen();
    }
  }
  if (v[n - 1] == 0) v[n - 1] = 1;
  return v;
}

TEST(Limbs, SplitProductsAndSquaresMatchTheSchoolbookProduct) {
  std::mt19937_64 gen(42);
  const std::size_t before = scratchLimbsInUse();
  for (int iter = 0; iter < 300; ++iter) {
    const std::size_t na = 1 + gen() % 260;
    const std::size_t nb = iter % 3 == 0 ? 1 + gen() % na : na - gen() % (na / 4 + 1);
    const V a = randomLimbs(gen, na), b = randomLimbs(gen, nb);
    V fast(na + nb), slow(na + nb);
    limbsMultiply(fast.data(), a.data(), na, b.data(), nb);
    limbsMultiplySchoolbook(slow.data(), a.data(), na, b.data(), nb);
    ASSERT_EQ(fast, slow) << na << " x " << nb;
    V square(2 * na), squareSlow(2 * na);
    limbsSquare(square.data(), a.data(), na);
    limbsMultiplySchoolbook(squareSlow.data(), a.data(), na, a.data(), na);
    ASSERT_EQ(square, squareSlow) << na;
    // All-ones operands: every middle term at its largest.
    const V ones(na, ~Limb{0});
    limbsSquare(square.data(), ones.data(), na);
    limbsMultiplySchoolbook(squareSlow.data(), ones.data(), na, ones.data(), na);
    ASSERT_EQ(square, squareSlow) << na;
  }
  EXPECT_EQ(scratchLimbsInUse(), before);
}

TEST(Limbs, MontgomeryReductionDividesByThePowerOfTheBase) {
  // Checks t = r * 2^(64n) mod m through r * 2^(64n) = t + k m: the product r * 2^(64n) - t
  // must leave no remainder modulo m.
  std::mt19937_64 gen(43);
  for (int iter = 0; iter < 200; ++iter) {
    const std::size_t n = 1 + gen() % 70;
    V m = randomLimbs(gen, n);
    m[0] |= 1;
    V t = randomLimbs(gen, 2 * n);
    t[2 * n - 1] = m[n - 1] > 0 ? m[n - 1] - 1 : 0;  // t < m * 2^(64n)
    V r(n), q(n);
    limbsMontgomeryReduce(r.data(), t.data(), m.data(), n, montgomeryInverse(m[0]), q.data());
    ASSERT_LT(limbsCompare(r.data(), m.data(), n), 0);
    // r * 2^(64n) + m * 2^(64n) - t is non-negative, as t < m * 2^(64n).
    V shifted(2 * n + 1, 0);
    for (std::size_t i = 0; i < n; ++i) shifted[n + i] = r[i];
    V mShifted(2 * n + 1, 0);
    for (std::size_t i = 0; i < n; ++i) mShifted[n + i] = m[i];
    limbsAdd(shifted.data(), shifted.data(), mShifted.data(), 2 * n + 1);
    V tt(t);
    tt.push_back(0);
    ASSERT_EQ(limbsSubtract(shifted.data(), shifted.data(), tt.data(), 2 * n + 1), 0u);
    V rem(n);
    if (n == 1) {
      rem[0] = limbsDivideWord(nullptr, shifted.data(), 3, m[0]);
    } else {
      limbsDivide(nullptr, rem.data(), shifted.data(), 2 * n + 1, m.data(), n);
    }
    ASSERT_EQ(rem, V(n, 0)) << n;
  }
  EXPECT_EQ(montgomeryInverse(3) * 3, ~Limb{0});  // -1/3 * 3 = -1
}

}  // namespace
}  // namespace orv

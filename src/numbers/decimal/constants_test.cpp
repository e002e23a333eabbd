// The stored constants against published digits, the C library's doubles, and one relation
// computed here with a plain big-integer product: ln 10 * log10(e) = 1.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "numbers/decimal/decimal.h"
#include "numbers/decimal/test_numbers.h"

namespace orv {
namespace {

constexpr Limb kBase = 10000000000000000000ull;

std::string digitsOf(const StoredConstant& c, std::size_t count) {
  std::string s;
  for (int i = 0; s.size() < count && i < kStoredConstantLimbs; ++i) {
    const std::string limb = std::to_string(c.limbs[i]);
    s += std::string(19 - limb.size(), '0') + limb;
  }
  return s.substr(0, count);
}

TEST(StoredConstants, LeadingDigitsAndExponents) {
  struct Case {
    const StoredConstant* c;
    int exponent;
    double value;           // from the C library
    const char* published;  // published digits, where known by heart
  };
  const Case cases[] = {
      {&constPiQuarter, -1, std::atan(1.0), "7853981633974483096156608458198757210492"},
      {&constLn1p2, -1, std::log(1.2), ""},
      {&constLn1p01, -3, std::log(1.01), ""},
      {&constLn2, -1, std::log(2.0), "6931471805599453094172321214581765680755"},
      {&constAtanInv351, -3, std::atan(1.0 / 351), ""},
      {&constLn10, 0, std::log(10.0), "2302585092994045684017991454684364207601"},
      {&constLog10E, -1, 1 / std::log(10.0), "4342944819032518276511289189166050822943"},
      {&constAtanInv21, -2, std::atan(1.0 / 21), ""},
  };
  for (const Case& k : cases) {
    const StoredConstant& c = *k.c;
    EXPECT_EQ(c.limbCount, 529);
    EXPECT_EQ(c.sign, 0);
    EXPECT_EQ(c.exponent, k.exponent);
    EXPECT_GE(c.limbs[0], kBase / 10);  // a full first limb
    for (Limb l : c.limbs) ASSERT_LT(l, kBase);
    const double leading = static_cast<double>(c.limbs[0]) * 1e-18 * std::pow(10.0, k.exponent);
    EXPECT_NEAR(leading / k.value, 1.0, 1e-15) << k.exponent;
    const std::string published = k.published;
    EXPECT_EQ(digitsOf(c, published.size()), published);
  }
}

// Full product of two limb strings (most significant first), as a string of la + lb limbs.
std::vector<Limb> fullProduct(const Limb* a, int la, const Limb* b, int lb) {
  std::vector<Limb> r(static_cast<std::size_t>(la + lb), 0);
  for (int i = la - 1; i >= 0; --i) {
    for (int j = lb - 1; j >= 0; --j) {
      const DoubleLimb p = static_cast<DoubleLimb>(a[i]) * b[j];
      DoubleLimb carry = p;
      for (int pos = i + j + 1; carry != 0; --pos) {
        const DoubleLimb s = r[static_cast<std::size_t>(pos)] + carry;
        r[static_cast<std::size_t>(pos)] = static_cast<Limb>(s % kBase);
        carry = s / kBase;
      }
    }
  }
  return r;
}

TEST(StoredConstants, Ln10TimesLog10EIsOneToTheLastDigit) {
  // L = ln 10 * 10^10050 and G = log10(e) * 10^10051 are the truncated digit strings, so
  // L * G <= 10^20101 < (L + 1)(G + 1) = L * G + L + G + 1 when every digit is right.
  const int n = kStoredConstantLimbs;
  std::vector<Limb> product = fullProduct(constLn10.limbs, n, constLog10E.limbs, n);
  // 10^20101 = 10^18 * (10^19)^1057: 2n limbs, the first 10^18.
  std::vector<Limb> gap(product.size(), 0);
  gap[0] = kBase / 10;
  Limb borrow = 0;
  for (int i = 2 * n - 1; i >= 0; --i) {
    const Limb y = product[static_cast<std::size_t>(i)] + borrow;
    const Limb x = gap[static_cast<std::size_t>(i)];
    borrow = x < y ? 1 : 0;
    gap[static_cast<std::size_t>(i)] = borrow != 0 ? x + kBase - y : x - y;
  }
  ASSERT_EQ(borrow, 0u) << "ln 10 * log10(e) exceeds 1";
  // L + G + 1 has n + 1 limbs.
  std::vector<Limb> bound(static_cast<std::size_t>(n) + 1, 0);
  Limb carry = 1;
  for (int i = n - 1; i >= 0; --i) {
    const DoubleLimb s = static_cast<DoubleLimb>(constLn10.limbs[i]) + constLog10E.limbs[i] + carry;
    bound[static_cast<std::size_t>(i) + 1] = static_cast<Limb>(s % kBase);
    carry = static_cast<Limb>(s / kBase);
  }
  bound[0] = carry;
  for (int i = 0; i < n - 1; ++i) ASSERT_EQ(gap[static_cast<std::size_t>(i)], 0u) << i;
  const std::vector<Limb> tail(gap.begin() + (n - 1), gap.end());
  EXPECT_TRUE(tail < bound) << "ln 10 * log10(e) falls short of 1";
}

TEST(StoredConstants, LoadAtThePrecisionInForce) {
  resetArithmeticContext();
  std::vector<Limb> x(decWords());
  // ln 2 = 0.69314718055994530|941...: the 17th digit 0 keeps the 16th.
  Limb r = decLoadConstant(x.data(), constLn2);
  decRound(x.data(), r);
  EXPECT_EQ(testing::show(x), "6.931471805599453e-1");
  // k = 19: the rounding limb is the next stored limb.
  decSetPrecision(19);
  x.assign(decWords(), 0);
  EXPECT_EQ(decLoadConstant(x.data(), constLn2), constLn2.limbs[1]);
  EXPECT_EQ(x[1], constLn2.limbs[0]);
  // k = 1: only the digits shifted out of the last copied limb.
  decSetPrecision(20);
  x.assign(decWords(), 0);
  r = decLoadConstant(x.data(), constLn2);
  EXPECT_EQ(x[1], 6u);
  EXPECT_EQ(r, constLn2.limbs[1] % (kBase / 10) * 10);
  // The widest guarded precision still lies inside the stored digits.
  decSetPrecision(10005);
  x.assign(decWords(), 0);
  decLoadConstant(x.data(), constLn10);
  EXPECT_EQ(testing::show(x).substr(0, 12), "2.3025850929");
  EXPECT_EQ(x[527], constLn10.limbs[525] % 100000000 * 100000000000 + constLn10.limbs[526] / 100000000);
  resetArithmeticContext();
}

}  // namespace
}  // namespace orv

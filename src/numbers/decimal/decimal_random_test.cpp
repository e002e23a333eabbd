// Random tests of the decimal operations against exact arithmetic on whole numbers: every operand
// is its mantissa M (P digits) times a power of ten, and the oracle below is a small big integer
// of its own (base 10^9), so the expected values share no code with the arithmetic under test.
// The result and its rounding limb are read together as X = M * 10^19 + rounding limb, the
// first P + 19 digits of the result.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "numbers/decimal/decimal.h"

namespace orv {
namespace {

// --- the oracle: non-negative integers in base 10^9, least significant first, no leading zero --
using Big = std::vector<std::uint32_t>;
constexpr std::uint64_t kBigBase = 1'000'000'000;

void trim(Big& a) {
  while (!a.empty() && a.back() == 0) a.pop_back();
}

Big bigOf(std::uint64_t v) {
  Big a;
  for (; v != 0; v /= kBigBase) a.push_back(static_cast<std::uint32_t>(v % kBigBase));
  return a;
}

int compareBig(const Big& a, const Big& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (std::size_t i = a.size(); i-- > 0;)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return 0;
}

Big addBig(const Big& a, const Big& b) {
  Big r(std::max(a.size(), b.size()) + 1, 0);
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < r.size(); ++i) {
    const std::uint64_t s = carry + (i < a.size() ? a[i] : 0) + (i < b.size() ? b[i] : 0);
    r[i] = static_cast<std::uint32_t>(s % kBigBase);
    carry = s / kBigBase;
  }
  trim(r);
  return r;
}

// a - b for a >= b.
Big subtractBig(const Big& a, const Big& b) {
  Big r(a.size(), 0);
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    std::int64_t d = static_cast<std::int64_t>(a[i]) - borrow - (i < b.size() ? b[i] : 0);
    borrow = d < 0 ? 1 : 0;
    if (d < 0) d += static_cast<std::int64_t>(kBigBase);
    r[i] = static_cast<std::uint32_t>(d);
  }
  trim(r);
  return r;
}

Big multiplyBig(const Big& a, const Big& b) {
  if (a.empty() || b.empty()) return {};
  std::vector<std::uint64_t> acc(a.size() + b.size() + 1, 0);
  for (std::size_t i = 0; i < a.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < b.size(); ++j) {
      const std::uint64_t t = acc[i + j] + static_cast<std::uint64_t>(a[i]) * b[j] + carry;
      acc[i + j] = t % kBigBase;
      carry = t / kBigBase;
    }
    for (std::size_t k = i + b.size(); carry != 0; ++k) {
      const std::uint64_t t = acc[k] + carry;
      acc[k] = t % kBigBase;
      carry = t / kBigBase;
    }
  }
  Big r(acc.begin(), acc.end());
  trim(r);
  return r;
}

std::uint32_t tenTo(std::int64_t k) {
  std::uint32_t p = 1;
  while (k-- > 0) p *= 10;
  return p;
}

// a * 10^k for k >= 0.
Big shiftUp(const Big& a, std::int64_t k) {
  if (a.empty()) return {};
  Big r(static_cast<std::size_t>(k / 9), 0);
  r.insert(r.end(), a.begin(), a.end());
  return multiplyBig(r, bigOf(tenTo(k % 9)));
}

// floor(a / 10^k) for k >= 0.
Big shiftDown(const Big& a, std::int64_t k) {
  const std::size_t whole = static_cast<std::size_t>(k / 9);
  if (whole >= a.size()) return {};
  Big r(a.begin() + static_cast<std::ptrdiff_t>(whole), a.end());
  const std::uint64_t d = tenTo(k % 9);
  std::uint64_t rest = 0;
  for (std::size_t i = r.size(); i-- > 0;) {
    const std::uint64_t cur = rest * kBigBase + r[i];
    r[i] = static_cast<std::uint32_t>(cur / d);
    rest = cur % d;
  }
  trim(r);
  return r;
}

std::int64_t digitCount(const Big& a) {
  if (a.empty()) return 0;
  std::int64_t n = 9 * static_cast<std::int64_t>(a.size() - 1);
  for (std::uint32_t top = a.back(); top != 0; top /= 10) ++n;
  return n;
}

// The first `digits` digits of a nonzero a (zeros appended when it has fewer).
Big leadingDigits(const Big& a, std::int64_t digits) {
  const std::int64_t have = digitCount(a);
  return have >= digits ? shiftDown(a, have - digits) : shiftUp(a, digits - have);
}

// --- decimal numbers as sign, scientific exponent and mantissa ----------------------------------
struct Finite {
  int sign;
  std::int64_t exponent;
  Big mantissa;  // P digits
};

Big mantissaOf(const Limb* x) {
  Big m;
  for (std::int64_t i = 0; i < gDecimal.limbCount; ++i)
    m = addBig(shiftUp(m, 19), bigOf(x[1 + i]));
  return m;
}

Finite finiteOf(const Limb* x) { return {decSign(x), decExponent(x), mantissaOf(x)}; }

// The result and its rounding limb as one number of P + 19 digits.
Big withRoundingLimb(const Limb* x, Limb roundingLimb) {
  return addBig(shiftUp(mantissaOf(x), 19), bigOf(roundingLimb));
}

std::string text(const Big& a) {
  if (a.empty()) return "0";
  std::string s = std::to_string(a.back());
  for (std::size_t i = a.size() - 1; i-- > 0;) {
    const std::string part = std::to_string(a[i]);
    s += std::string(9 - part.size(), '0') + part;
  }
  return s;
}

class DecimalRandom : public ::testing::Test {
 protected:
  void SetUp() override { resetArithmeticContext(); }
  void TearDown() override { resetArithmeticContext(); }

  std::int64_t P() const { return gDecimal.precisionDigits; }

  // Precisions from 1 to 10,005, most of them small so that many cases run quickly; the layout
  // boundaries (19, 20, 38, 39) and the largest precision come up on their own with this seed.
  std::int64_t randomPrecision() {
    switch (random_() % 8) {
      case 0: return 1 + static_cast<std::int64_t>(random_() % 40);
      case 1: return 19 * static_cast<std::int64_t>(1 + random_() % 4) + static_cast<std::int64_t>(random_() % 3) - 1;
      case 2: return kDecMaxDigits - static_cast<std::int64_t>(random_() % 3);
      case 3: return 1 + static_cast<std::int64_t>(random_() % kDecMaxDigits);
      default: return 1 + static_cast<std::int64_t>(random_() % 400);
    }
  }

  std::int64_t randomExponent(std::int64_t limit) {
    return static_cast<std::int64_t>(random_() % static_cast<std::uint64_t>(2 * limit + 1)) - limit;
  }

  // A finite number with the given exponent: uniform digits, runs of nines (carries) or a one
  // followed by zeros, in varying mixes.
  std::vector<Limb> randomNumber(std::int64_t exponent) {
    std::vector<Limb> x(decWords(), 0);
    const std::int64_t k = gDecimal.topLimbDigits;
    const Limb top = powerOfTen(k);
    const int style = static_cast<int>(random_() % 4);
    for (std::int64_t i = 0; i < gDecimal.limbCount; ++i) {
      const Limb limit = i == 0 ? top : powerOfTen(19);
      Limb v = random_() % limit;
      if (style == 1 || (style == 3 && random_() % 2 == 0)) v = limit - 1;
      if (style == 2 && i > 0) v = 0;
      x[static_cast<std::size_t>(1 + i)] = v;
    }
    if (x[1] < top / 10) x[1] = top / 10 + x[1] % (top - top / 10);
    x[0] = decHeader(exponent, static_cast<int>(random_() % 2));
    return x;
  }

  static Limb powerOfTen(std::int64_t k) {
    Limb p = 1;
    while (k-- > 0) p *= 10;
    return p;
  }

  std::mt19937_64 random_{20261216};
};

// Sums and differences are exact up to the rounding limb: the operand with the smaller exponent
// is cut to the grid of 19 digits below the other's last digit, and nothing else is lost.
TEST_F(DecimalRandom, AddAndSubtractMatchExactSums) {
  for (int n = 0; n < 160; ++n) {
    decSetPrecision(randomPrecision());
    const std::int64_t p = P();
    const std::vector<Limb> a = randomNumber(randomExponent(kDecMaxExponent / 2));
    std::int64_t gap = 0;
    switch (random_() % 4) {
      case 0: gap = 0; break;
      case 1: gap = randomExponent(p + 25); break;
      case 2: gap = randomExponent(kDecMaxExponent / 4); break;
      default: gap = randomExponent(22); break;
    }
    const std::vector<Limb> b = randomNumber(decExponent(a.data()) - gap);
    const bool subtracting = random_() % 2 == 0;
    std::vector<Limb> r(decWords());
    clearArithmeticError();
    const Limb rounding = subtracting ? decSubtract(r.data(), a.data(), b.data())
                                      : decAdd(r.data(), a.data(), b.data());
    ASSERT_EQ(arithmeticError(), 0u);

    Finite x = finiteOf(a.data()), y = finiteOf(b.data());
    if (subtracting) y.sign ^= 1;
    const bool bFirst = y.exponent > x.exponent ||
                        (y.exponent == x.exponent && compareBig(y.mantissa, x.mantissa) > 0);
    const Finite& big = bFirst ? y : x;
    const Finite& small = bFirst ? x : y;
    // Both on the grid 10^(e(big) - P + 1 - 19).
    const std::int64_t d = big.exponent - small.exponent;
    const Big bigUnits = shiftUp(big.mantissa, 19);
    const Big smallUnits = d <= 19 ? shiftUp(small.mantissa, 19 - d)
                           : d - 19 > p ? Big{} : shiftDown(small.mantissa, d - 19);
    const Big sum = x.sign == y.sign ? addBig(bigUnits, smallUnits) : subtractBig(bigUnits, smallUnits);
    const std::string where = "P=" + std::to_string(p) + " case " + std::to_string(n);
    if (sum.empty()) {
      EXPECT_TRUE(decIsZero(r.data())) << where;
      EXPECT_EQ(decSign(r.data()), decSign(a.data())) << where;
      continue;
    }
    ASSERT_TRUE(decIsFinite(r.data())) << where;
    const std::int64_t length = digitCount(sum);
    EXPECT_EQ(decExponent(r.data()), big.exponent + length - (p + 19)) << where;
    EXPECT_EQ(decSign(r.data()), x.sign == y.sign ? x.sign : big.sign) << where;
    EXPECT_EQ(text(withRoundingLimb(r.data(), rounding)), text(leadingDigits(sum, p + 19))) << where;
  }
}

// The short product leaves out the pairs of limbs below the rounding limb's neighbour, so the
// result may fall short of the exact product by a few units of the rounding limb, never above.
TEST_F(DecimalRandom, MultiplyTruncatesTheExactProduct) {
  for (int n = 0; n < 120; ++n) {
    decSetPrecision(randomPrecision());
    const std::int64_t p = P();
    // Sums of the exponents stay inside the range.
    const std::vector<Limb> a = randomNumber(randomExponent(kDecMaxExponent / 4));
    const std::vector<Limb> b = randomNumber(randomExponent(kDecMaxExponent / 4));
    std::vector<Limb> r(decWords());
    clearArithmeticError();
    const Limb rounding = decMultiply(r.data(), a.data(), b.data());
    ASSERT_EQ(arithmeticError(), 0u);
    const Finite x = finiteOf(a.data()), y = finiteOf(b.data());
    const Big product = multiplyBig(x.mantissa, y.mantissa);
    const std::int64_t length = digitCount(product);
    const std::string where = "P=" + std::to_string(p) + " case " + std::to_string(n);
    ASSERT_TRUE(decIsFinite(r.data())) << where;
    EXPECT_EQ(decExponent(r.data()), x.exponent + y.exponent + (length - (2 * p - 1))) << where;
    EXPECT_EQ(decSign(r.data()), x.sign ^ y.sign) << where;
    const Big exact = leadingDigits(product, p + 19);
    const Big got = withRoundingLimb(r.data(), rounding);
    ASSERT_LE(compareBig(got, exact), 0) << where;
    const std::uint64_t slack = 10 * static_cast<std::uint64_t>(gDecimal.limbCount + 2);
    EXPECT_LE(compareBig(subtractBig(exact, got), bigOf(slack)), 0)
        << where << ": short by " << text(subtractBig(exact, got));
  }
}

// |X * 10^xScale - num / den * 10^qScale| <= tolerance / 1000 * 10^tScale, in whole numbers.
bool within(const Big& x, std::int64_t xScale, const Big& num, const Big& den, std::int64_t qScale,
            std::uint64_t toleranceThousandths, std::int64_t tScale) {
  const std::int64_t m = std::min({xScale, qScale, tScale});
  const Big lhs = shiftUp(multiplyBig(multiplyBig(x, den), bigOf(1000)), xScale - m);
  const Big rhs = shiftUp(multiplyBig(num, bigOf(1000)), qScale - m);
  const Big error = compareBig(lhs, rhs) >= 0 ? subtractBig(lhs, rhs) : subtractBig(rhs, lhs);
  const Big bound = shiftUp(multiplyBig(den, bigOf(toleranceThousandths)), tScale - m);
  return compareBig(error, bound) <= 0;
}

// Plain division is the product with a truncated reciprocal: close to the quotient. With three
// guard digits and rounding, as the formula evaluator calls it, it is right to the last digit
// (within half a unit, allowing a hair for the guard digits).
TEST_F(DecimalRandom, DivideIsCloseAndRightToTheLastDigitWithGuardDigits) {
  for (int n = 0; n < 80; ++n) {
    decSetPrecision(randomPrecision());
    const std::int64_t p = P();
    // Sums of the exponents stay inside the range.
    const std::vector<Limb> a = randomNumber(randomExponent(kDecMaxExponent / 4));
    const std::vector<Limb> b = randomNumber(randomExponent(kDecMaxExponent / 4));
    const Finite x = finiteOf(a.data()), y = finiteOf(b.data());
    const std::string where = "P=" + std::to_string(p) + " case " + std::to_string(n);
    // a / b = (Ma / Mb) * 10^(e(a) - e(b)).
    const std::int64_t qScale = x.exponent - y.exponent;

    std::vector<Limb> r(decWords());
    clearArithmeticError();
    const Limb rounding = decDivide(r.data(), a.data(), b.data());
    ASSERT_EQ(arithmeticError(), 0u);
    ASSERT_TRUE(decIsFinite(r.data())) << where;
    EXPECT_EQ(decSign(r.data()), x.sign ^ y.sign) << where;
    const std::int64_t unit = decExponent(r.data()) - p + 1;  // one unit of the last digit
    EXPECT_TRUE(within(withRoundingLimb(r.data(), rounding), unit - 19, x.mantissa, y.mantissa,
                       qScale, 10'000, unit))
        << where;

    std::vector<Limb> g(decWords());
    const Limb guarded = decCallWithGuard2(g.data(), a.data(), b.data(), 3, decDivide);
    decRound(g.data(), guarded);
    ASSERT_EQ(arithmeticError(), 0u);
    const std::int64_t gUnit = decExponent(g.data()) - p + 1;
    EXPECT_TRUE(within(mantissaOf(g.data()), gUnit, x.mantissa, y.mantissa, qScale, 510, gUnit))
        << where;
  }
}

// The integer quotient and the exact remainder: |a| = |q| * |b| + |r| with |r| < |b|, on the grid
// of b's last digit. The exponents stay close enough for the quotient to fit the precision.
TEST_F(DecimalRandom, DivModSplitsExactly) {
  for (int n = 0; n < 80; ++n) {
    decSetPrecision(randomPrecision());
    const std::int64_t p = P();
    const std::vector<Limb> b = randomNumber(randomExponent(kDecMaxExponent / 4));
    const std::int64_t gap = static_cast<std::int64_t>(random_() % static_cast<std::uint64_t>(p)) -
                             (random_() % 5 == 0 ? 3 : 0);
    const std::vector<Limb> a = randomNumber(decExponent(b.data()) + gap);
    std::vector<Limb> q(decWords()), r(decWords());
    clearArithmeticError();
    decDivMod(q.data(), r.data(), a.data(), b.data());
    ASSERT_EQ(arithmeticError(), 0u);
    const Finite x = finiteOf(a.data()), y = finiteOf(b.data());
    const std::string where = "P=" + std::to_string(p) + " case " + std::to_string(n);
    const bool below = gap < 0 || (gap == 0 && compareBig(x.mantissa, y.mantissa) < 0);
    EXPECT_EQ(decSign(q.data()), x.sign ^ y.sign) << where;
    if (below) {
      EXPECT_TRUE(decIsZero(q.data())) << where;
      EXPECT_EQ(r, a) << where;
      continue;
    }
    // On b's grid: A = Ma * 10^gap, B = Mb.
    const Big whole = shiftUp(x.mantissa, gap);
    ASSERT_TRUE(decIsFinite(q.data())) << where;
    const std::int64_t qDigits = decExponent(q.data()) + 1;  // an integer of this many digits
    ASSERT_LE(qDigits, p) << where;
    const Big quotient = shiftDown(mantissaOf(q.data()), p - qDigits);
    ASSERT_EQ(text(shiftUp(quotient, p - qDigits)), text(mantissaOf(q.data()))) << where;
    Big remainder;
    if (!decIsZero(r.data())) {
      EXPECT_EQ(decSign(r.data()), x.sign ^ y.sign) << where;
      const std::int64_t shift = y.exponent - decExponent(r.data());
      ASSERT_GE(shift, 0) << where;
      ASSERT_LT(shift, p) << where;
      remainder = shiftDown(mantissaOf(r.data()), shift);
      ASSERT_EQ(text(shiftUp(remainder, shift)), text(mantissaOf(r.data()))) << where;
    }
    EXPECT_LT(compareBig(remainder, y.mantissa), 0) << where;
    EXPECT_EQ(text(addBig(multiplyBig(quotient, y.mantissa), remainder)), text(whole)) << where;
  }
}

// decRound adds one unit when the rounding limb is at least 5 * 10^18; decRoundDigits keeps n
// digits and rounds at digit n + 1; both carry into a new leading digit.
TEST_F(DecimalRandom, RoundingAddsAUnitFromHalfUp) {
  for (int n = 0; n < 200; ++n) {
    decSetPrecision(randomPrecision());
    const std::int64_t p = P();
    std::vector<Limb> x = randomNumber(randomExponent(kDecMaxExponent / 2));
    const Finite before = finiteOf(x.data());
    const std::string where = "P=" + std::to_string(p) + " case " + std::to_string(n);

    const Limb limbs[] = {kDecHalf, kDecHalf - 1, kDecHalf + 1, 0, 9'999'999'999'999'999'999ull,
                          random_() % 10'000'000'000'000'000'000ull};
    const Limb rounding = limbs[random_() % std::size(limbs)];
    std::vector<Limb> rounded = x;
    decRound(rounded.data(), rounding);
    Big expected = rounding >= kDecHalf ? addBig(before.mantissa, bigOf(1)) : before.mantissa;
    std::int64_t exponent = before.exponent;
    if (digitCount(expected) > p) {
      expected = shiftDown(expected, 1);
      ++exponent;
    }
    EXPECT_EQ(text(mantissaOf(rounded.data())), text(expected)) << where;
    EXPECT_EQ(decExponent(rounded.data()), exponent) << where;
    EXPECT_EQ(decSign(rounded.data()), before.sign) << where;

    const std::int64_t keep = 1 + static_cast<std::int64_t>(random_() % static_cast<std::uint64_t>(p + 1));
    std::vector<Limb> cut(decWords());
    decRoundDigits(cut.data(), x.data(), keep);
    if (keep >= p) {
      EXPECT_EQ(cut, x) << where;
      continue;
    }
    Big kept = shiftDown(before.mantissa, p - keep);
    const Big next = shiftDown(before.mantissa, p - keep - 1);
    const std::uint32_t nextDigit = next.empty() ? 0 : next[0] % 10;
    exponent = before.exponent;
    if (nextDigit >= 5) kept = addBig(kept, bigOf(1));
    if (digitCount(kept) > keep) {
      kept = shiftDown(kept, 1);
      ++exponent;
    }
    EXPECT_EQ(text(mantissaOf(cut.data())), text(shiftUp(kept, p - keep))) << where;
    EXPECT_EQ(decExponent(cut.data()), exponent) << where;
    EXPECT_EQ(decSign(cut.data()), before.sign) << where;
  }
}

}  // namespace
}  // namespace orv

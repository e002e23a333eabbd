/*
 * Checks the two rules that tie limbs to decimal digits, the refusal of widths out of range, and
 * the scope that restores a width. The width and the arithmetic error are global, so the fixture
 * resets both before and after each test.
 */
#include "numbers/integer/width.h"

#include <gtest/gtest.h>

#include "numbers/decimal/context.h"

namespace orv {
namespace {

class IntegerWidth : public ::testing::Test {
 protected:
  void SetUp() override {
    resetArithmeticContext();
    resetIntegerWidth();
  }
  void TearDown() override {
    resetIntegerWidth();
    resetArithmeticContext();
  }
};

TEST_F(IntegerWidth, StartsAtOneLimbOfNineteenDigits) {
  EXPECT_EQ(gInteger.integerLimbs, 1);
  EXPECT_EQ(gInteger.integerDigits, 19);
}

TEST_F(IntegerWidth, DigitCountsGiveTheWidthsInUse) {
  struct Case {
    std::int64_t digits, limbs;
  };
  for (const Case& c : {Case{0, 1}, Case{19, 1}, Case{38, 2}, Case{500, 26}, Case{1252, 65},
                        Case{10000, 520}, Case{20000, 1039}}) {
    // The quotient is floored and one limb added: 500 digits are 25.95 limbs, giving 25 + 1 = 26.
    ASSERT_TRUE(setIntegerWidthFromDigits(c.digits)) << c.digits;
    EXPECT_EQ(gInteger.integerLimbs, c.limbs) << c.digits;
    // The digit count is kept as asked, not derived from the limbs: 10000 digits stay 10000,
    // though 520 limbs count as 10018.
    EXPECT_EQ(gInteger.integerDigits, c.digits);
  }
  EXPECT_EQ(arithmeticError(), 0u);
}

TEST_F(IntegerWidth, LimbCountsGiveTheNominalDigits) {
  // floor(N * 64 * log10(2)) by the fixed-point rule.
  struct Case {
    std::int64_t limbs, digits;
  };
  for (const Case& c : {Case{1, 19}, Case{2, 38}, Case{26, 500}, Case{65, 1252}, Case{520, 10018},
                        Case{1039, 20017}, Case{2000, 38531}}) {
    ASSERT_TRUE(setIntegerWidthFromLimbs(c.limbs));
    EXPECT_EQ(gInteger.integerLimbs, c.limbs);
    EXPECT_EQ(gInteger.integerDigits, c.digits) << c.limbs;
    EXPECT_EQ(digitsForLimbs(c.limbs), c.digits);
  }
  // The doubled-width rule N * 5171655946 / 2^27 is the same as the rule at 2N.
  for (std::int64_t n : {1, 2, 65, 1039, 2000}) {
    // The constant is twice 2585827973, so both sides shift the same product.
    EXPECT_EQ(digitsForLimbs(2 * n), (n * 5171655946) >> 27);
  }
}

TEST_F(IntegerWidth, WidthsOfTwoThousandLimbsOrMoreAreRefused) {
  // floor(38531 * 891723283 / 2^34) = 1999 is the largest accepted; 38532 gives 2000.
  ASSERT_TRUE(setIntegerWidthFromDigits(38531));
  EXPECT_EQ(gInteger.integerLimbs, 2000);
  // A known width, so the checks below can tell that a refused call changed neither field.
  ASSERT_TRUE(setIntegerWidthFromDigits(500));
  // One past the largest count, a count stopped by the ceiling before it is multiplied, and a
  // negative one.
  for (std::int64_t digits : {std::int64_t{38532}, std::int64_t{1} << 40, std::int64_t{-1}}) {
    // Without this, the error of the previous case would satisfy the check.
    clearArithmeticError();
    EXPECT_FALSE(setIntegerWidthFromDigits(digits));
    EXPECT_EQ(arithmeticError(), static_cast<std::uint32_t>(kErrInvalidArgument));
    EXPECT_EQ(gInteger.integerLimbs, 26);
    EXPECT_EQ(gInteger.integerDigits, 500);
  }
  clearArithmeticError();
  EXPECT_FALSE(setIntegerWidthFromLimbs(0));
  EXPECT_EQ(arithmeticError(), static_cast<std::uint32_t>(kErrInvalidArgument));
  EXPECT_EQ(gInteger.integerLimbs, 26);
}

TEST_F(IntegerWidth, ScopeRestoresBothFields) {
  ASSERT_TRUE(setIntegerWidthFromDigits(1252));
  {
    IntegerWidthScope scope;
    ASSERT_TRUE(setIntegerWidthFromLimbs(130));
    // 130 limbs are 2504.57 digits, rounded down.
    EXPECT_EQ(gInteger.integerDigits, 2504);
  }
  EXPECT_EQ(gInteger.integerLimbs, 65);
  EXPECT_EQ(gInteger.integerDigits, 1252);
}

}  // namespace
}  // namespace orv

// Conversions between decimal numbers, machine words and BigUnsigned integers.
#include "numbers/decimal/conversions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numbers/decimal/test_numbers.h"
#include "numbers/integer/big_unsigned.h"
#include "numbers/integer/width.h"

namespace orv {
namespace {

using testing::num;
using testing::show;

// Checks the conversions between decimals, machine words, big integers and rationals against exact
// expected values. The fixture resets the arithmetic context and the integer width around each
// test and compares scratch use before and after, so a conversion that leaves limbs allocated
// fails its test. Decimals carry no length: a test sets the precision first, then sizes buffers
// with decWords(), builds inputs with num and reads results with show under the precision in
// force. A recorded error stays until cleared, so tests that expect one clear it before checking
// the next.
class ConversionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetArithmeticContext();
    resetIntegerWidth();
    before_ = scratchLimbsInUse();
  }
  void TearDown() override {
    EXPECT_EQ(scratchLimbsInUse(), before_);
    resetArithmeticContext();
    resetIntegerWidth();
  }
  std::size_t before_ = 0;
};

TEST_F(ConversionTest, FromWord) {
  struct Case {
    std::int64_t p;
    std::uint64_t n;
    const char* rounded;
  };
  // At P = 16 the word 18446744073709551615 keeps 1844674407370955 and drops 1615, less than half
  // a unit, so it stays. At P = 19 the one dropped digit is 5, exactly half, and the last digit
  // goes up from 1 to 2; 125500 at P = 3 is the same tie, 125|500 giving 126.
  const Case cases[] = {
      {16, 0, "0"},
      {16, 7, "7e0"},
      {16, 18446744073709551615ull, "1.844674407370955e19"},
      {20, 18446744073709551615ull, "1.8446744073709551615e19"},
      {19, 18446744073709551615ull, "1.844674407370955162e19"},
      {3, 123456, "1.23e5"},
      {3, 125500, "1.26e5"},
      {40, 10000000000000000000ull, "1e19"},
      {45, 12345678901234567890ull, "1.234567890123456789e19"},
  };
  for (const Case& c : cases) {
    decSetPrecision(c.p);
    std::vector<Limb> x(decWords());
    decRound(x.data(), decFromWord(x.data(), c.n));
    EXPECT_EQ(show(x.data()), c.rounded) << c.p << " " << c.n;
  }
}

TEST_F(ConversionTest, ToWordAndInt) {
  constexpr std::uint32_t T = AllowTruncation, N = AllowNegative;
  struct Case {
    std::int64_t p;
    const char* x;
    std::uint32_t flags;
    bool ok;
    std::uint64_t value;
  };
  // AllowTruncation excuses a fraction but no overflow, so 1e20 fails with it. At P = 40 the first
  // limb has 2 digits and the second 19, which puts the final 1 of the long value, its 38th digit,
  // in the third limb: the search for a fraction has to go past the limbs that hold the integer
  // part.
  const Case cases[] = {
      {16, "0", 0, true, 0},
      {16, "-0", 0, true, 0},
      {16, "inf", T | N, false, 0},
      {16, "nan", T | N, false, 0},
      {16, "0.5", 0, false, 0},
      {16, "0.5", T, true, 0},
      {16, "2.5", 0, false, 0},
      {16, "2.5", T, true, 2},
      {16, "-2", 0, false, 0},
      {16, "-2", N, true, 2},
      {16, "123456789e3", 0, true, 123456789000},
      {16, "1e19", 0, true, 10000000000000000000ull},
      {16, "1e20", T, false, 0},
      {20, "18446744073709551615", 0, true, 18446744073709551615ull},
      {25, "18446744073709551615.0", 0, true, 18446744073709551615ull},
      {25, "18446744073709551615.5", 0, false, 0},
      {20, "18446744073709551616", 0, false, 0},
      {40, "12345678901234567890.000000000000000001", 0, false, 0},
      {40, "12345678901234567890.000000000000000001", T, true, 12345678901234567890ull},
  };
  for (const Case& c : cases) {
    decSetPrecision(c.p);
    std::uint64_t v = 99;
    EXPECT_EQ(decToWord(&v, num(c.x).data(), c.flags), c.ok) << c.x;
    EXPECT_EQ(v, c.value) << c.x;
  }
  decSetPrecision(25);
  std::int64_t i = 5;
  // A magnitude of 2^63 fits only with a minus sign, so the same digits pass here and fail without
  // it below.
  EXPECT_TRUE(decToInt(&i, num("-9223372036854775808").data(), 0));
  EXPECT_EQ(i, INT64_MIN);
  EXPECT_FALSE(decToInt(&i, num("9223372036854775808").data(), 0));
  EXPECT_EQ(i, 0);
  EXPECT_TRUE(decToInt(&i, num("9223372036854775807").data(), 0));
  EXPECT_EQ(i, INT64_MAX);
  EXPECT_TRUE(decToInt(&i, num("-7.9").data(), AllowTruncation));
  EXPECT_EQ(i, -7);
  // Failed word conversions report through the return value alone and record no error, in the
  // table above as well.
  EXPECT_EQ(arithmeticError(), 0u);
}

TEST_F(ConversionTest, LeadingDigits) {
  // The precisions place the digits differently: 5 and 16 fill part of one limb, 19 a whole one,
  // and 20, 30 and 50 start with 1, 11 and 12 digits, so that 19 leading digits have to be joined
  // from two limbs.
  for (std::int64_t p : {5, 16, 19, 20, 30, 50}) {
    decSetPrecision(p);
    std::vector<Limb> x = num("1234567890123456789012345678901234567890");
    const std::string all = "1234567890123456789012345678901234567890";
    for (int c = 1; c <= 19; ++c) {
      // With fewer than c digits stored, zeros fill the end: P = 5 and c = 7 give 1234500. The
      // prefix is not rounded, so num must have dropped the digits beyond P, leaving 12345 and not
      // 12346.
      std::string expected = all.substr(0, static_cast<std::size_t>(std::min<std::int64_t>(c, p)));
      expected.resize(static_cast<std::size_t>(c), '0');
      EXPECT_EQ(decLeadingDigits(x.data(), c), std::stoull(expected)) << p << " " << c;
    }
    std::vector<Limb> y(decWords());
    decSetLeadingDigits(y.data(), 9876543210123456789ull);
    y[0] = decHeader(0, 0);
    std::string expected = std::string("9876543210123456789").substr(0, static_cast<std::size_t>(std::min<std::int64_t>(19, p)));
    while (expected.size() > 1 && expected.back() == '0') expected.pop_back();
    EXPECT_EQ(show(y.data()), (expected.size() > 1 ? expected.substr(0, 1) + "." + expected.substr(1) : expected) + "e0") << p;
  }
}

TEST_F(ConversionTest, FromBig) {
  decSetPrecision(50);
  std::vector<Limb> x(decWords());
  const Limb two128[] = {0, 0, 1};
  EXPECT_EQ(decFromBig(x.data(), two128, 3), 0u);
  EXPECT_EQ(show(x.data()), "3.40282366920938463463374607431768211456e38");
  const Limb zeros[] = {0, 0};
  decFromBig(x.data(), zeros, 2);
  EXPECT_EQ(show(x.data()), "0");
  decSetPrecision(5);
  x.assign(decWords(), 0);
  const Limb word[] = {123456789};
  const Limb r = decFromBig(x.data(), word, 1);
  EXPECT_EQ(show(x.data()), "1.2345e8");
  // 123456789 at P = 5 splits into 12345 and 6789. The first dropped digit belongs at 10^18, hence
  // 6789 * 10^15.
  EXPECT_EQ(r, 6789000000000000000ull);
  // 2^(64*100) has 1927 digits
  decSetPrecision(20);
  x.assign(decWords(), 0);
  std::vector<Limb> big(101, 0);
  big[100] = 1;
  decFromBig(x.data(), big.data(), 101);
  EXPECT_EQ(decExponent(x.data()), 1926);
  // With N = 2 and k = 1 the first limb holds the single digit 3 and the second the next 19.
  EXPECT_EQ(x[1], 3u);
  EXPECT_EQ(x[2], 9081592266432387331ull);  // 2^6400 = 3.9081592266432387331...
}

TEST_F(ConversionTest, ToBig) {
  decSetPrecision(40);
  std::vector<Limb> b(2, 7);
  decToBig(b.data(), 1, num("1e30").data());
  EXPECT_EQ(b[0], 0u);
  // 10^30 needs 100 bits, more than one limb: the result is zero with error 200, not the low 64
  // bits.
  EXPECT_EQ(arithmeticError(), 200u);
  clearArithmeticError();
  decToBig(b.data(), 2, num("1e30").data());
  const DoubleLimb e30 = static_cast<DoubleLimb>(1000000000000000ull) * 1000000000000000ull;
  EXPECT_EQ(b[0], static_cast<Limb>(e30));
  EXPECT_EQ(b[1], static_cast<Limb>(e30 >> 64));
  EXPECT_EQ(arithmeticError(), 0u);
  // Sign and fraction are dropped without an error; decToBigAt below rejects both.
  decToBig(b.data(), 2, num("-12345678901234567890123.99").data());
  const DoubleLimb v = static_cast<DoubleLimb>(1234567890123ull) * 10000000000ull + 4567890123ull;
  EXPECT_EQ(b[0], static_cast<Limb>(v));
  EXPECT_EQ(b[1], static_cast<Limb>(v >> 64));
  decToBig(b.data(), 2, num("0.999").data());
  EXPECT_EQ(b[0] | b[1], 0u);
  decSetPrecision(3);
  decToBig(b.data(), 2, num("1.23e25").data());
  // The exponent reaches past the 3 stored digits, so 1.23e25 must become 123 followed by 23
  // zeros.
  const DoubleLimb w = static_cast<DoubleLimb>(123) * 100000000000ull * 1000000000000ull;
  EXPECT_EQ(b[0], static_cast<Limb>(w));
  EXPECT_EQ(b[1], static_cast<Limb>(w >> 64));
  EXPECT_EQ(arithmeticError(), 0u);
  decToBig(b.data(), 2, num("nan").data());
  EXPECT_EQ(arithmeticError(), 203u);
  clearArithmeticError();
  decToBig(b.data(), 2, num("inf").data());
  EXPECT_EQ(arithmeticError(), 200u);
}

TEST_F(ConversionTest, ToBigAtSwitchesAndRestores) {
  decSetPrecision(30);
  std::vector<Limb> x = num("123456789012345678901234567");
  decSetPrecision(12);
  std::vector<Limb> b(2, 9);
  // x keeps its 30-digit layout, 11 digits and then 19, while the current one is a single limb of
  // 12; the call has to read x by the precision passed to it.
  decToBigAt(b.data(), 2, x.data(), 30);
  const DoubleLimb v = static_cast<DoubleLimb>(12345678901234567ull) * 10000000000ull + 8901234567ull;
  EXPECT_EQ(b[0], static_cast<Limb>(v));
  EXPECT_EQ(b[1], static_cast<Limb>(v >> 64));
  EXPECT_EQ(gDecimal.precisionDigits, 12);
  EXPECT_EQ(gInteger.integerLimbs, 1);
  EXPECT_EQ(arithmeticError(), 0u);
  // Not an integer, negative: zero and 203; an error in force before wins.
  decSetPrecision(30);
  for (const char* bad : {"2.5", "-4", "nan", "inf"}) {
    clearArithmeticError();
    decToBigAt(b.data(), 2, num(bad).data(), 30);
    EXPECT_EQ(b[0] | b[1], 0u) << bad;
    EXPECT_EQ(arithmeticError(), 203u) << bad;
  }
  clearArithmeticError();
  decToBigAt(b.data(), 2, num("-0").data(), 30);
  EXPECT_EQ(arithmeticError(), 0u);
  recordArithmeticError(202);
  decToBigAt(b.data(), 2, num("2.5").data(), 30);
  EXPECT_EQ(arithmeticError(), 202u);
  clearArithmeticError();
  decToBigAt(b.data(), 1, num("1e30").data(), 30);
  EXPECT_EQ(arithmeticError(), 200u);
  clearArithmeticError();
  // An impossible precision runs at the current one and reports 100.
  decToBigAt(b.data(), 2, num("77").data(), 20000);
  EXPECT_EQ(b[0], 77u);
  EXPECT_EQ(arithmeticError(), 100u);
  EXPECT_EQ(gDecimal.precisionDigits, 30);
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

using testing::num;
using testing::show;

// A rational of the current width from words: sign, numerator, denominator (low limbs first).
std::vector<Limb> rational(int sign, std::vector<Limb> numerator, std::vector<Limb> denominator) {
  // The layout is r[0] sign, r[1..W] numerator, r[W+1..2W] denominator, with W the width at the
  // time of the call. Short inputs are padded with zero limbs; a numerator longer than W would run
  // into the denominator.
  std::vector<Limb> r(2 * bigWidth() + 1, 0);
  r[0] = static_cast<Limb>(sign);
  for (std::size_t i = 0; i < numerator.size(); ++i) r[1 + i] = numerator[i];
  for (std::size_t i = 0; i < denominator.size(); ++i) r[1 + bigWidth() + i] = denominator[i];
  return r;
}

TEST_F(ConversionTest, RationalToDecimal) {
  // Comes before the table, because rational() lays out each entry by the current width.
  setIntegerWidthFromLimbs(2);
  struct Case {
    std::int64_t p;
    std::vector<Limb> r;
    const char* value;
  };
  const Case cases[] = {
      {16, rational(0, {1}, {3}), "3.333333333333333e-1"},
      {16, rational(0, {2}, {3}), "6.666666666666667e-1"},
      {16, rational(1, {2}, {3}), "-6.666666666666667e-1"},
      {16, rational(0, {0}, {1}), "0"},
      {16, rational(0, {12345}, {1}), "1.2345e4"},
      // 1 / 2^64: a denominator of two limbs.
      {30, rational(0, {1}, {0, 1}), "5.42101086242752217003726400435e-20"},
      // (2^64 + 1) / 3 = 6148914691236517205.666...
      {25, rational(1, {1, 1}, {3}), "-6.148914691236517205666667e18"},
  };
  for (const Case& c : cases) {
    decSetPrecision(c.p);
    std::vector<Limb> x(decWords());
    rationalToDec(x.data(), c.r.data());
    EXPECT_EQ(show(x.data()), show(num(c.value).data())) << c.value;
  }
  EXPECT_EQ(arithmeticError(), 0u);
  // At another precision and width: both come back; the complex form has a +0 imaginary part.
  decSetPrecision(10);
  setIntegerWidthFromLimbs(1);
  const std::vector<Limb> third = rational(0, {1}, {3});
  // Sized by hand for P = 40, 3 limbs and a header for each part, since decWords() still answers
  // for P = 10.
  std::vector<Limb> x(2 * ((40 + 18) / 19 + 1), 7);
  rationalToCplxAt(x.data(), 40, third.data(), 1);
  EXPECT_EQ(gDecimal.precisionDigits, 10);
  EXPECT_EQ(gInteger.integerLimbs, 1);
  decSetPrecision(40);
  EXPECT_EQ(show(x.data()), "3.333333333333333333333333333333333333333e-1");
  EXPECT_EQ(show(x.data() + decWords()), "0");
}

TEST_F(ConversionTest, DecimalToRationalAt) {
  decSetPrecision(30);
  std::vector<Limb> r(2 * 2 + 1, 9);
  decToRationalAt(r.data(), 2, num("-4").data(), 30);
  EXPECT_EQ(r, (std::vector<Limb>{1, 4, 0, 1, 0}));
  EXPECT_EQ(gInteger.integerLimbs, 1);
  decToRationalAt(r.data(), 2, num("1e25").data(), 30);
  const DoubleLimb e25 = static_cast<DoubleLimb>(10000000000000ull) * 1000000000000ull;
  EXPECT_EQ(r, (std::vector<Limb>{0, static_cast<Limb>(e25), static_cast<Limb>(e25 >> 64), 1, 0}));
  EXPECT_EQ(arithmeticError(), 0u);
  decToRationalAt(r.data(), 2, num("-0").data(), 30);  // the sign of x, as rationals allow
  EXPECT_EQ(r, (std::vector<Limb>{1, 0, 0, 1, 0}));
  // A failure still leaves a valid rational, 0/1 with a plus sign even for -inf, so the
  // denominator is nonzero.
  for (const char* bad : {"2.5", "nan", "-inf"}) {
    clearArithmeticError();
    decToRationalAt(r.data(), 2, num(bad).data(), 30);
    EXPECT_EQ(r, (std::vector<Limb>{0, 0, 0, 1, 0})) << bad;
    EXPECT_EQ(arithmeticError(), 203u) << bad;
  }
  clearArithmeticError();
  // At width 1 the rational takes just r[0] to r[2], which moves the denominator to r[2]; 1e25
  // needs two limbs and gives 200.
  decToRationalAt(r.data(), 1, num("1e25").data(), 30);
  EXPECT_EQ(arithmeticError(), 200u);
  EXPECT_EQ(r[0] | r[1], 0u);
  EXPECT_EQ(r[2], 1u);
}

}  // namespace
}  // namespace orv

// Expected values are worked out by hand (digit strings) or come from published constants.
#include "numbers/decimal/decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "numbers/cancel.h"
#include "numbers/decimal/test_numbers.h"

namespace orv {
namespace {

using testing::num;
using testing::show;

// The range of exponents is symmetric: the tests below accept both kMaxE and -kMaxE, while one
// step further gives infinity or zero.
constexpr std::int64_t kMaxE = kDecMaxExponent;

// Every test starts and ends with a reset context, because precision, switches and the recorded
// error are global and would otherwise carry over into the next test.
class Decimal : public ::testing::Test {
 protected:
  void SetUp() override {
    resetArithmeticContext();
    // A count taken here rather than an assumed zero: the test answers only for the scratch memory
    // it took itself.
    scratchBefore_ = scratchLimbsInUse();
  }
  void TearDown() override {
    // Also covers operations called outside balanced(), whose leftovers would show up nowhere
    // else.
    EXPECT_EQ(scratchLimbsInUse(), scratchBefore_);
    resetArithmeticContext();
  }
  // Runs one operation and checks that it gave back all its scratch memory.
  template <class F>
  auto balanced(F f) {
    // Comparing around the single call pins a leak to the operation that caused it; TearDown could
    // only name the whole test.
    const std::size_t before = scratchLimbsInUse();
    // A void result cannot be stored in a variable, so the two kinds of callable need separate
    // branches. The decltype does not evaluate its operand, so f runs once.
    if constexpr (std::is_void_v<decltype(f())>) {
      f();
      EXPECT_EQ(scratchLimbsInUse(), before);
    } else {
      // The result is held back so that the count is read after f has finished but before the
      // value goes to the caller.
      auto r = f();
      EXPECT_EQ(scratchLimbsInUse(), before);
      return r;
    }
  }
  std::size_t scratchBefore_ = 0;
};

// Here count is the length of the result in characters, not a number of copies: repeat("428571",
// 98) is sixteen whole copies and then "42". The string must not be empty, or the loop would never
// reach a count above zero.
std::string repeat(const std::string& s, std::size_t count) {
  std::string out;
  while (out.size() < count) out += s;
  // The loop appends whole copies and may overshoot; the surplus of the last one is cut off here.
  out.resize(count);
  return out;
}

// N is P / 19 rounded up and k is what remains for the first limb, from 1 to 19: 10005 = 526 * 19
// + 11 gives N = 527 and k = 11. The cases sit on both sides of the points where a limb is added.
TEST_F(Decimal, PrecisionSetsLimbLayout) {
  struct Case {
    std::int64_t p, n, k;
  };
  for (const Case& c : {Case{1, 1, 1}, Case{16, 1, 16}, Case{19, 1, 19}, Case{20, 2, 1},
                        Case{38, 2, 19}, Case{39, 3, 1}, Case{10005, 527, 11}}) {
    EXPECT_TRUE(decSetPrecision(c.p));
    EXPECT_EQ(gDecimal.limbCount, c.n) << c.p;
    EXPECT_EQ(gDecimal.topLimbDigits, c.k) << c.p;
  }
  // Checked before the bad values are tried, since the first recorded error stays and could not be
  // told apart afterwards.
  EXPECT_EQ(arithmeticError(), 0u);
  // A refused precision must leave the layout as it was, which is that of 10005, the last case of
  // the loop above.
  for (std::int64_t bad : {std::int64_t{0}, std::int64_t{-3}, std::int64_t{10006}}) {
    EXPECT_FALSE(decSetPrecision(bad));
    EXPECT_EQ(gDecimal.precisionDigits, 10005);
    EXPECT_EQ(gDecimal.limbCount, 527);
  }
  EXPECT_EQ(arithmeticError(), kErrInvalidArgument);
}

// Pins the raw words, header first and then limbs from the most significant, which the other tests
// see only through show().
TEST_F(Decimal, SpecialValuesAndLayoutOfOne) {
  decSetPrecision(20);
  auto one = num("1");
  EXPECT_EQ(one[0], 0u);
  EXPECT_EQ(one[1], 1u);  // k = 1
  EXPECT_EQ(one[2], 0u);
  auto x = num("0.05");
  // The exponent is that of the leading digit: 0.05 is 5 * 10^-2.
  EXPECT_EQ(decExponent(x.data()), -2);
  decSetInfinity(x.data(), 1);
  EXPECT_EQ(x[0], 0x8000000000000001ull);
  EXPECT_EQ(x[1], 1u);
  EXPECT_EQ(show(x), "-inf");
  decSetNaN(x.data());
  EXPECT_EQ(x[0], 0x8000000000000000ull);
  EXPECT_EQ(x[1], 2u);
  decSetZero(x.data(), 1);
  EXPECT_EQ(show(x), "-0");
}

// decRound looks at the rounding limb handed over by an operation: from 5 * 10^18 upwards it adds
// one unit to the last digit, and the carry may run through all limbs into a new leading digit.
TEST_F(Decimal, RoundingStep) {
  struct Case {
    std::int64_t p;
    std::string x;
    Limb r;
    // With this switch on, the digits stay cut whatever the rounding limb holds.
    bool noRounding;
    const char* expected;
    std::uint32_t error;
  };
  // Exponent suffix for a number at the top of the range, where a carry into a new leading digit
  // has no exponent left to go to.
  const std::string max = std::string("e") + std::to_string(kMaxE);
  // At 19 digits the only limb is full, so adding one would reach the base 10^19: the mantissa
  // must restart at 1 and the exponent go from 18 to 19. At 20 digits the carry passes from the
  // second limb into a first limb of one digit. Zero and NaN ignore a rounding limb above half.
  const Case cases[] = {
      {16, "9.999999999999999", 5000000000000000000ull, false, "1e1", 0},
      {16, "9.999999999999999", 4999999999999999999ull, false, "9.999999999999999e0", 0},
      {16, "9.999999999999999", 9999999999999999999ull, true, "9.999999999999999e0", 0},
      {16, "1.25", 5000000000000000000ull, false, "1.250000000000001e0", 0},
      {19, "9999999999999999999", 5000000000000000000ull, false, "1e19", 0},
      {20, "99999999999999999999", 7000000000000000000ull, false, "1e20", 0},
      {38, "1.9999999999999999999999999999999999999", 5000000000000000000ull, false, "2e0", 0},
      {16, std::string("9.999999999999999") + max, 5000000000000000000ull, false, "inf", 200},
      {16, "-0", 9000000000000000000ull, false, "-0", 0},
      {16, "nan", 9000000000000000000ull, false, "nan", 0},
  };
  for (const Case& c : cases) {
    // The first error recorded stays, so without this the 200 of the overflow row would still be
    // there in the rows after it.
    resetArithmeticContext();
    decSetPrecision(c.p);
    gDecimal.noRounding = c.noRounding ? 1 : 0;
    // The number must be built after the precision is set, since its limbs are laid out for the
    // precision in force.
    auto x = num(c.x);
    decRound(x.data(), c.r);
    EXPECT_EQ(show(x), c.expected) << c.x;
    EXPECT_EQ(arithmeticError(), c.error) << c.x;
  }
}

TEST_F(Decimal, ExponentRange) {
  auto x = num("-2");
  EXPECT_TRUE(decSetExponent(x.data(), kMaxE));
  EXPECT_EQ(decExponent(x.data()), kMaxE);
  // Sets the sign as well: the -2 becomes a positive 2 at the lowest exponent still allowed.
  EXPECT_TRUE(decSetExponentAndSign(x.data(), -kMaxE, 0));
  EXPECT_EQ(show(x), std::string("2e-") + std::to_string(kMaxE));

  // The switch governs only the recording of the error; the number becomes infinity and the call
  // returns false either way.
  gDecimal.overflowIsError = 0;
  EXPECT_FALSE(decSetExponent(x.data(), kMaxE + 1));
  EXPECT_EQ(show(x), "inf");
  EXPECT_EQ(arithmeticError(), 0u);
  gDecimal.overflowIsError = 1;
  // Built anew because the failed call left infinity in x. The minus shows that the overflow keeps
  // the sign.
  x = num("-2");
  EXPECT_FALSE(decSetExponent(x.data(), kMaxE + 1));
  EXPECT_EQ(show(x), "-inf");
  EXPECT_EQ(arithmeticError(), kErrOverflow);

  // The overflow recorded above would otherwise stay and hide what the underflow does. An
  // underflow gives a zero with the sign of x and, unless underflowIsError is set, no error.
  clearArithmeticError();
  x = num("-2");
  EXPECT_FALSE(decSetExponent(x.data(), -kMaxE - 1));
  EXPECT_EQ(show(x), "-0");
  EXPECT_EQ(arithmeticError(), 0u);
  gDecimal.underflowIsError = 1;
  x = num("2");
  EXPECT_FALSE(decSetExponent(x.data(), -kMaxE - 1));
  EXPECT_EQ(show(x), "0");
  EXPECT_EQ(arithmeticError(), kErrUnderflow);
  recordArithmeticError(kErrOverflow);  // the first error stays
  EXPECT_EQ(arithmeticError(), kErrUnderflow);
}

// Guard digits from 1 to 38 move the digits by every possible offset within a limb twice, with the
// number of limbs growing by none, one or two.
TEST_F(Decimal, WidenAndNarrowKeepTheDigits) {
  for (std::int64_t p : {1, 2, 16, 18, 19, 20, 37, 38, 39, 57, 100}) {
    for (int g = 1; g <= 38; ++g) {
      decSetPrecision(p);
      // The pattern has period 19, and its changing digits make a shift by a wrong number of
      // places visible. For p = 1 nothing follows the point and the text reads "-1.e-7".
      const std::string digits = repeat("1234567890987654321", static_cast<std::size_t>(p));
      std::string written = "-";
      written += digits[0];
      written += '.';
      written += digits.substr(1);
      written += "e-7";
      auto x = num(written);
      const std::string text = show(x);
      // Sized by hand, as decWords() still answers for p: the limbs of p + g digits rounded up,
      // plus the header. For p = 19 and g = 1 that is 38 / 19 + 1 = 3 words.
      std::vector<Limb> wide(static_cast<std::size_t>((p + g + 18) / 19) + 1);
      balanced([&] { decWiden(wide.data(), x.data(), g); });
      // decWiden runs at the narrow precision, but its result can be read only at the wide one;
      // decNarrow below again needs the narrow one.
      decSetPrecision(p + g);
      EXPECT_EQ(show(wide.data()), text) << p << " " << g;
      decSetPrecision(p);
      std::vector<Limb> back(decWords());
      // The dropped digits are the zeros that widening appended, so the rounding limb must be 0.
      EXPECT_EQ(balanced([&] { return decNarrow(back.data(), wide.data(), g); }), 0u);
      EXPECT_EQ(back, x) << p << " " << g;
    }
  }
  // Narrowing hands back the dropped digits.
  decSetPrecision(19);
  auto wide = num("1.234567890123456789");
  decSetPrecision(16);
  std::vector<Limb> x(decWords());
  // The digits 789 stand at the top of the 19-digit rounding limb, ready for decRound, and x
  // itself is only cut.
  EXPECT_EQ(decNarrow(x.data(), wide.data(), 3), 7890000000000000000ull);
  EXPECT_EQ(show(x), "1.234567890123456e0");
}

TEST_F(Decimal, ConvertPrecision) {
  decSetPrecision(30);
  // Digit 21 is the 5 after ...4321, so going to 20 digits rounds the last digit up to 2.
  auto src = num("-1.98765432109876543215678901234");
  decSetPrecision(20);
  std::vector<Limb> dst(decWords());
  balanced([&] { decConvertPrecision(dst.data(), 20, src.data(), 30); });
  EXPECT_EQ(show(dst), "-1.9876543210987654322e0");
  // Twenty to thirty digits appends zeros; the context comes back unchanged.
  auto twenty = num("1.9876543210987654321");
  // The destination needs room for 30 digits, so it is allocated at that precision before going
  // back to 20 for the call.
  decSetPrecision(30);
  std::vector<Limb> thirty(decWords());
  decSetPrecision(20);
  decConvertPrecision(thirty.data(), 30, twenty.data(), 20);
  EXPECT_EQ(gDecimal.precisionDigits, 20);
  decSetPrecision(30);
  EXPECT_EQ(show(thirty), "1.9876543210987654321e0");
  // At 20 digits the limbs were 1 and 9876543210987654321. With k = 11 the first limb takes ten
  // digits from the second, and the nine left are followed by ten zeros.
  EXPECT_EQ(thirty[1], 19876543210ull);  // k = 11: the digits moved
  EXPECT_EQ(thirty[2], 9876543210000000000ull);
  // Specials: zero and infinity keep their sign.
  for (const char* s : {"-0", "-inf", "nan"}) {
    // The source has to be built at 30 digits, the precision the call is told it has.
    decSetPrecision(30);
    auto special = num(s);
    decSetPrecision(20);
    decConvertPrecision(dst.data(), 20, special.data(), 30);
    EXPECT_EQ(show(dst), s);
  }
  EXPECT_EQ(arithmeticError(), 0u);
  // A bad destination precision is an error; the conversion is done at the current one.
  decConvertPrecision(dst.data(), 0, src.data(), 30);
  EXPECT_EQ(arithmeticError(), kErrInvalidArgument);
  EXPECT_EQ(show(dst), "-1.9876543210987654322e0");
}

// ---- arithmetic tables ----------------------------------------------------------------------

struct BinaryCase {
  std::int64_t p;
  // The letter picks the call in the switch of BinaryOperations; '/' is its default branch.
  char op;  // + - * / (divide with 3 guard digits) d (plain decDivide), t (+ truncated)
  std::string a;
  std::string b;
  // Compared with what show() gives after decRound: one digit before the point, no trailing zeros
  // and an exponent, or a bare 0, inf or nan with its sign.
  std::string expected;
  // In these rows 200 goes with an infinity made by overflow or by division by zero, and 203 with
  // a NaN made from operands that were not NaN. A NaN operand passes through with 0.
  std::uint32_t error;
};

TEST_F(Decimal, BinaryOperations) {
  const std::string maxE = std::to_string(kMaxE);
  const std::string big = std::string("9e") + maxE;
  // The lowest power of ten in the range: 1.1 * tiny - tiny would need one exponent less and
  // becomes 0 without an error.
  const std::string tiny = std::string("1e-") + maxE;
  // An exact cancellation takes the sign of a, so -5 + 5 is -0, while a zero a gives b with its
  // effective sign, so 0 - 0 is -0 too. With one digit, 7 * 8 = 56 keeps 5 and leaves 6 at the
  // head of the rounding limb, which gives 6e1.
  const BinaryCase cases[] = {
      // Addition and subtraction.
      {20, '+', "1", "1e-30", "1e0", 0},
      {16, '+', "9.999999999999999", "5e-16", "1e1", 0},
      {16, '+', "1.5", "-0.25", "1.25e0", 0},
      {16, '-', "5", "5", "0", 0},
      {16, '-', "-5", "-5", "-0", 0},
      {16, '+', "-5", "5", "-0", 0},
      {16, '+', "5", "-5", "0", 0},
      {16, '-', "0", "0", "-0", 0},
      {16, '+', "-0", "0", "0", 0},
      {16, '-', "0", "3", "-3e0", 0},
      {16, '+', "2", "-0", "2e0", 0},
      {16, '-', "inf", "inf", "nan", 203},
      {16, '+', "nan", "1", "nan", 0},
      {16, '+', "1", "-inf", "-inf", 0},
      {16, '+', "-inf", "5", "-inf", 0},
      {16, '+', "inf", "inf", "inf", 0},
      // The special values by the rules: NaN first, then a zero a (b with its effective sign),
      // a zero b, one infinity, two infinities.
      {16, '+', "nan", "nan", "nan", 0},
      {16, '-', "inf", "nan", "nan", 0},
      {16, '-', "0", "nan", "nan", 0},
      {16, '+', "-0", "-0", "-0", 0},
      {16, '-', "-0", "0", "-0", 0},
      {16, '-', "0", "-0", "0", 0},
      {16, '+', "0", "-inf", "-inf", 0},
      {16, '-', "-0", "-inf", "inf", 0},
      {16, '+', "inf", "-0", "inf", 0},
      {16, '-', "-inf", "0", "-inf", 0},
      {16, '-', "5", "inf", "-inf", 0},
      {16, '-', "inf", "-inf", "inf", 0},
      {16, '+', "-inf", "inf", "nan", 203},
      {16, '+', "inf", "-inf", "nan", 203},
      {16, '-', "-inf", "-inf", "nan", 203},
      {19, '+', "9999999999999999999", "1", "1e19", 0},
      {20, '+', "99999999999999999999", "1", "1e20", 0},
      {38, '+', "99999999999999999999999999999999999999", "5", "1e38", 0},
      {5, '-', "1", "0.99999", "1e-5", 0},
      {16, '-', "1", "1e-20", "1e0", 0},
      {16, 't', "1", "-1e-20", "9.999999999999999e-1", 0},
      {16, '+', "1e3000000000", "1", "1e3000000000", 0},
      {16, '+', "-123.456", "23.456", "-1e2", 0},
      {16, '+', big, big, "inf", 200},
      {16, '-', std::string("1.1e-") + maxE, tiny, "0", 0},
      // Multiplication.
      {16, '*', "0", "inf", "nan", 203},
      {16, '*', "inf", "-0", "nan", 203},
      {16, '*', "-2", "0", "-0", 0},
      {16, '*', "-inf", "-3", "inf", 0},
      {16, '*', "nan", "0", "nan", 0},
      {16, '*', "3", "7", "2.1e1", 0},
      {16, '*', "-1.5", "4", "-6e0", 0},
      {16, '*', "1.111111111111111", "9", "9.999999999999999e0", 0},
      {1, '*', "3", "4", "1e1", 0},
      {1, '*', "7", "8", "6e1", 0},
      {19, '*', "9999999999999999999", "9999999999999999999", "9.999999999999999998e37", 0},
      {20, '*', "1.0000000000000000001", "1.0000000000000000001", "1.0000000000000000002e0", 0},
      {16, '*', std::string("1e") + maxE, "10", "inf", 200},
      {16, '*', tiny, "-0.1", "-0", 0},
      // Division (three guard digits, then rounded).
      {16, '/', "2", "3", "6.666666666666667e-1", 0},
      {16, '/', "1", "0", "inf", 200},
      {16, '/', "1", "-0", "-inf", 200},
      {16, '/', "0", "0", "nan", 203},
      {16, '/', "inf", "inf", "nan", 203},
      {16, '/', "inf", "-2", "-inf", 0},
      {16, '/', "5", "inf", "0", 0},
      {16, '/', "-5", "inf", "-0", 0},
      {16, '/', "nan", "0", "nan", 0},
      {16, '/', "-1", "8", "-1.25e-1", 0},
      {30, '/', "1", "7", "1.42857142857142857142857142857e-1", 0},
      {10005, '/', "2", "3", std::string("6.") + repeat("6", 10003) + "7e-1", 0},
      {10005, '*', std::string("1.") + repeat("1", 10004), "9",
       std::string("9.") + repeat("9", 10004) + "e0", 0},
      // (1 + 10^-10004)^2 = 1 + 2 * 10^-10004 + 10^-20008: the last term lies past the rounding
      // limb.
      {10005, '*', std::string("1.") + repeat("0", 10003) + "1",
       std::string("1.") + repeat("0", 10003) + "1", std::string("1.") + repeat("0", 10003) + "2e0",
       0},
      // Without guard digits the truncated reciprocal of 3 starts from the double 1e37/3e18 =
      // 3333333333333332992 and stays 0.3333333333333332, since 2 - 3y = 1.0000000000000004
      // is cut to 1 at 16 digits: 6 * y = 1.9999999999999992.
      {16, 'd', "6", "3", "1.999999999999999e0", 0},
  };
  for (const BinaryCase& c : cases) {
    resetArithmeticContext();
    decSetPrecision(c.p);
    auto a = num(c.a);
    auto b = num(c.b);
    std::vector<Limb> r(decWords());
    const Limb rounding = balanced([&] {
      switch (c.op) {
        case '+':
          return decAdd(r.data(), a.data(), b.data());
        case 't':
          // Multiplying by zero discards the rounding limb, so decRound leaves the digits cut: 1 -
          // 1e-20 stays at sixteen nines instead of going back to 1. The type stays the one all
          // branches of the lambda must share.
          return decAdd(r.data(), a.data(), b.data()) * 0;
        case '-':
          return decSubtract(r.data(), a.data(), b.data());
        case '*':
          return decMultiply(r.data(), a.data(), b.data());
        case 'd':
          return decDivide(r.data(), a.data(), b.data());
        default:
          // The quotient is formed with three more digits than c.p and narrowed, and the digits
          // dropped come back as the rounding limb for decRound below.
          return decCallWithGuard2(r.data(), a.data(), b.data(), 3, decDivide);
      }
    });
    // The operations only cut; this step completes them, which is why each returns its rounding
    // limb.
    decRound(r.data(), rounding);
    EXPECT_EQ(show(r), c.expected) << c.a << " " << c.op << " " << c.b << " at " << c.p;
    EXPECT_EQ(arithmeticError(), c.error) << c.a << " " << c.op << " " << c.b;
    // In place, into either operand.
    resetArithmeticContext();
    decSetPrecision(c.p);
    // The destination may be the same memory as an operand, so limbs must not be overwritten
    // before they have been read. Both positions are tried, as the two operands may be read in a
    // different order.
    if (c.op == '+' || c.op == '*') {
      auto a2 = num(c.a);
      const Limb r2 = c.op == '+' ? decAdd(a2.data(), a2.data(), b.data())
                                  : decMultiply(a2.data(), a2.data(), b.data());
      decRound(a2.data(), r2);
      EXPECT_EQ(show(a2), c.expected) << "in place " << c.a << c.op << c.b;
      // The vector a can serve again here, since the calls before wrote only to r and a2.
      auto b2 = num(c.b);
      const Limb r3 = c.op == '+' ? decAdd(b2.data(), a.data(), b2.data())
                                  : decMultiply(b2.data(), a.data(), b2.data());
      decRound(b2.data(), r3);
      EXPECT_EQ(show(b2), c.expected) << "in place " << c.a << c.op << c.b;
    }
  }
}

// Looks at the rounding limbs themselves, which decRound reduces to a single yes or no in the
// tables above.
TEST_F(Decimal, RoundingLimbsOfAdditionAndProduct) {
  decSetPrecision(20);
  auto one = num("1");
  auto small = num("1.2345e-25");
  std::vector<Limb> r(decWords());
  // The shifted operand lies wholly in the rounding limb: digits 20.. of 0.0000012345.
  EXPECT_EQ(decAdd(r.data(), one.data(), small.data()), 12345000000000ull);
  // The leading digit drops to 9e-1, so the last digit now counts 10^-20 and the rounding limb
  // 10^-39. What is left there is 10^-20 - 1.2345 * 10^-25, or 0.999987655 of the last unit.
  EXPECT_EQ(decSubtract(r.data(), one.data(), small.data()), 9999876550000000000ull);
  EXPECT_EQ(show(r), "9.9999999999999999999e-1");
  decSetPrecision(16);
  auto a = num("1.234567890123456");
  auto b = num("1e-3");
  EXPECT_EQ(decMultiply(r.data(), a.data(), b.data()), 0u);
  auto c = num("1.5");
  // 1.234567890123456 * 1.5 = 1.851851835185184|0
  EXPECT_EQ(decMultiply(r.data(), a.data(), c.data()), 0u);
  EXPECT_EQ(show(r), "1.851851835185184e0");
  auto d = num("1.000000000000003");
  // * 1.000000000000003 = 1.234567890123459|703703670370368
  EXPECT_EQ(decMultiply(r.data(), a.data(), d.data()), 7037036703703680000ull);
  // decRound has not been called, so the digits are still the cut ones; a rounding limb of 7.03 *
  // 10^18 would have made the last digit 0 with a carry, ending in 460.
  EXPECT_EQ(show(r), "1.234567890123459e0");
}

struct WordCase {
  std::int64_t p;
  char op;  // * or /
  const char* x;
  // The whole 64-bit range is allowed, including words of 10^19 and more that do not fit into one
  // limb.
  std::uint64_t w;
  const char* expected;
  std::uint32_t error;
};

TEST_F(Decimal, WordOperations) {
  // Infinity divided by the word 0 stays infinity without an error, a nonzero number gives
  // infinity with 200, and zero gives NaN with 203. With one digit, 9 * 99 = 891 is cut to 8 with
  // 91 behind it and rounds to 9e2.
  const WordCase cases[] = {
      {16, '*', "1.5", 3, "4.5e0", 0},
      {16, '*', "inf", 0, "nan", 203},
      {16, '*', "-inf", 5, "-inf", 0},
      {16, '*', "-0", 7, "-0", 0},
      {16, '*', "-3", 0, "-0", 0},
      {16, '*', "nan", 2, "nan", 0},
      {16, '*', "9.999999999999999", 9, "8.999999999999999e1", 0},
      {16, '*', "1", 9999999999999999999ull, "1e19", 0},
      {19, '*', "9999999999999999999", 9999999999999999999ull, "9.999999999999999998e37", 0},
      {1, '*', "9", 99, "9e2", 0},
      {20, '*', "2", 18446744073709551615ull, "3.689348814741910323e19", 0},
      {16, '/', "1", 3, "3.333333333333333e-1", 0},
      {16, '/', "2", 3, "6.666666666666667e-1", 0},
      {16, '/', "inf", 0, "inf", 0},
      {16, '/', "-inf", 4, "-inf", 0},
      {16, '/', "0", 0, "nan", 203},
      {16, '/', "-0", 0, "nan", 203},
      {16, '/', "nan", 0, "nan", 0},
      {16, '/', "nan", 7, "nan", 0},
      {16, '/', "-inf", 0, "-inf", 0},
      {16, '/', "-0", 5, "-0", 0},
      {16, '/', "1", 0, "inf", 200},
      {16, '/', "-1", 0, "-inf", 200},
      {16, '/', "1", 10000000000000001ull, "9.999999999999999e-17", 0},
      {20, '/', "1", 7, "1.4285714285714285714e-1", 0},
      {19, '/', "1", 3, "3.333333333333333333e-1", 0},
      {1, '/', "1", 8, "1e-1", 0},
      {16, '/', "5", 18446744073709551615ull, "2.710505431213761e-19", 0},
      {38, '/', "1", 10000000000000000000ull, "1e-19", 0},
  };
  for (const WordCase& c : cases) {
    resetArithmeticContext();
    decSetPrecision(c.p);
    auto x = num(c.x);
    std::vector<Limb> r(decWords());
    const Limb rounding = balanced([&] {
      return c.op == '*' ? decMultiplyWord(r.data(), x.data(), c.w)
                         : decDivideWord(r.data(), x.data(), c.w);
    });
    decRound(r.data(), rounding);
    EXPECT_EQ(show(r), c.expected) << c.x << " " << c.op << " " << c.w << " at " << c.p;
    EXPECT_EQ(arithmeticError(), c.error) << c.x << " " << c.op << " " << c.w;
  }
  // The rounding limb of a division by a word carries the next digits.
  decSetPrecision(16);
  auto one = num("1");
  std::vector<Limb> r(decWords());
  // The limb ends in 0 and not in 3: 10^15 / 3 has only fifteen digits before the point, and
  // moving the quotient up one place to fill sixteen brings in a zero at the end.
  EXPECT_EQ(decDivideWord(r.data(), one.data(), 3), 3333333333333333330ull);
  // The same switch covers division by zero, which then records nothing.
  gDecimal.overflowIsError = 0;
  clearArithmeticError();
  decDivideWord(r.data(), one.data(), 0);
  EXPECT_EQ(arithmeticError(), 0u);
}

// Unlike decDivide, decReciprocal hands back no rounding limb here: its result is already rounded,
// as 1/7 ending in 429 shows, where the digits go on 428|57.
TEST_F(Decimal, Reciprocal) {
  struct Case {
    std::int64_t p;
    const char* x;
    std::string expected;
    std::uint32_t error;
  };
  // In the row of 100 digits, 98 digits of the pattern end in 42 and the next two are 8 and 5, so
  // the last digit is rounded to 9. The reciprocal of the smallest power of ten lands exactly on
  // the largest exponent and must not overflow.
  const Case cases[] = {
      {16, "3", "3.333333333333333e-1", 0},
      {16, "-8", "-1.25e-1", 0},
      {16, "7", "1.428571428571429e-1", 0},
      {16, "0", "inf", 200},
      {16, "-0", "-inf", 200},
      {16, "-inf", "-0", 0},
      {16, "nan", "nan", 0},
      {1, "3", "3e-1", 0},
      {40, "3", std::string("3.") + repeat("3", 39) + "e-1", 0},
      {100, "7", std::string("1.") + repeat("428571", 98) + "9e-1", 0},
      // 1/7 to 10005 digits: digit 10005 is the third of 142857 (2), digit 10006 is 8.
      {10005, "7", std::string("1.") + repeat("428571", 10003) + "3e-1", 0},
      {16, "1e-4611686018427387903", "1e4611686018427387903", 0},
      {16, "0.1", "1e1", 0},
  };
  for (const Case& c : cases) {
    resetArithmeticContext();
    decSetPrecision(c.p);
    auto x = num(c.x);
    std::vector<Limb> r(decWords());
    balanced([&] { decReciprocal(r.data(), x.data()); });
    EXPECT_EQ(show(r), c.expected) << c.x << " at " << c.p;
    EXPECT_EQ(arithmeticError(), c.error) << c.x;
    // A precision left changed would alter the limb layout under every number the caller holds.
    EXPECT_EQ(gDecimal.precisionDigits, c.p);
  }
}

// The quotient is cut towards zero, and a remainder formed by the division gets the sign of the
// quotient: 7 by -2 gives -3 and -1, so |a| = |q| * |b| + |r| holds for the magnitudes only. If
// |a| < |b|, the remainder is a with its own sign.
TEST_F(Decimal, DivMod) {
  struct Case {
    std::int64_t p;
    const char* a;
    const char* b;
    const char* q;
    const char* r;
    std::uint32_t error;
  };
  // The quotient of 1e40 by 3 has 40 digits and is cut to sixteen, yet the remainder 1 is exact.
  const Case cases[] = {
      {16, "7", "2", "3e0", "1e0", 0},
      {16, "-7", "2", "-3e0", "-1e0", 0},
      {16, "7", "-2", "-3e0", "-1e0", 0},
      {16, "7", "-20", "-0", "7e0", 0},
      {16, "7.5", "2", "3e0", "1.5e0", 0},
      {16, "1e40", "3", "3.333333333333333e39", "1e0", 0},
      {16, "6", "3", "2e0", "0", 0},
      {16, "-6", "3", "-2e0", "-0", 0},
      {16, "0", "5", "0", "0", 0},
      {16, "-0", "5", "-0", "-0", 0},
      {16, "5", "0", "nan", "nan", 203},
      {16, "inf", "2", "nan", "nan", 203},
      {16, "2", "inf", "nan", "nan", 203},
      {16, "nan", "1", "nan", "nan", 0},
      {16, "12.5", "12.5", "1e0", "0", 0},
      {16, "1", "3", "0", "1e0", 0},
      {19, "9999999999999999999", "3", "3.333333333333333333e18", "0", 0},
      {19, "1e25", "9999999999999999999", "1e6", "1e6", 0},
      {1, "9", "2", "4e0", "1e0", 0},
  };
  for (const Case& c : cases) {
    resetArithmeticContext();
    decSetPrecision(c.p);
    auto a = num(c.a);
    auto b = num(c.b);
    std::vector<Limb> q(decWords()), r(decWords());
    balanced([&] { decDivMod(q.data(), r.data(), a.data(), b.data()); });
    EXPECT_EQ(show(q), c.q) << c.a << " divmod " << c.b;
    EXPECT_EQ(show(r), c.r) << c.a << " divmod " << c.b;
    EXPECT_EQ(arithmeticError(), c.error) << c.a << " divmod " << c.b;
  }
  // Either output may be left out.
  decSetPrecision(16);
  auto a = num("17");
  auto b = num("5");
  std::vector<Limb> r(decWords());
  decDivMod(nullptr, r.data(), a.data(), b.data());
  EXPECT_EQ(show(r), "2e0");
}

TEST_F(Decimal, DivModStopsOnRequest) {
  auto a = num("1e100");
  auto b = num("7");
  std::vector<Limb> q(decWords()), r(decWords());
  // Requested before the call, so that the division finds it already set. Both outputs must then
  // be NaN, not a half-finished quotient and rest.
  computationCancel().request();
  balanced([&] { decDivMod(q.data(), r.data(), a.data(), b.data()); });
  // Withdrawn before the checks, so that the request does not reach later work.
  computationCancel().reset();
  EXPECT_EQ(show(q), "nan");
  EXPECT_EQ(show(r), "nan");
  EXPECT_EQ(arithmeticError(), kErrCancelled);
}

// A NaN on either side, or on both, gives 1, so a result of 1 does not prove that a is greater,
// and swapping the operands need not change the sign. Zeros of different sign are equal.
TEST_F(Decimal, Comparisons) {
  struct Case {
    const char* a;
    const char* b;
    // Compares without the signs: -3 against 2 gives 1.
    bool magnitudes;
    int expected;
  };
  const Case cases[] = {
      {"nan", "nan", false, 1},    {"1", "nan", false, 1},
      {"nan", "1", false, 1},      {"0", "-0", false, 0},
      {"0", "-1", false, 1},       {"0", "1", false, -1},
      {"-1", "0", false, -1},      {"1", "-0", false, 1},
      {"1", "inf", false, -1},     {"1", "-inf", false, 1},
      {"inf", "5", false, 1},      {"-inf", "5", false, -1},
      {"inf", "inf", false, 0},    {"-inf", "inf", false, -1},
      {"inf", "-inf", false, 1},   {"2", "3", false, -1},
      {"-2", "-3", false, 1},      {"-2", "3", true, -1},
      {"-3", "2", true, 1},        {"1e5", "9e4", false, 1},
      {"-1e5", "-9e4", false, -1}, {"1.5", "1.5", false, 0},
      {"-1.5", "1.5", false, -1},  {"-1.5", "1.5", true, 0},
      {"-inf", "inf", true, 0},    {"1.000000000000001", "1", false, 1},
  };
  for (const Case& c : cases) {
    auto a = num(c.a);
    auto b = num(c.b);
    EXPECT_EQ(decCompare(a.data(), b.data(), c.magnitudes), c.expected) << c.a << " vs " << c.b;
  }
}

TEST_F(Decimal, ComparisonsWithMachineNumbers) {
  struct Case {
    std::int64_t p;
    const char* a;
    char kind;  // i: int, w: word, m: word by magnitude
    // Holds words too, which are cast to unsigned for the call; the largest word does not fit and
    // is tested after the loop.
    std::int64_t n;
    int expected;
  };
  // The machine number is not cut to the precision: at 16 digits INT64_MAX would become equal to
  // 9.223372036854775e18, but -1 is expected. INT64_MIN needs its own rows because its magnitude
  // does not fit into an int64_t.
  const Case cases[] = {
      {16, "5", 'i', 5, 0},
      {16, "5.5", 'i', 5, 1},
      {16, "-5", 'i', -5, 0},
      {16, "-5.5", 'i', -5, -1},
      {16, "0.5", 'i', 0, 1},
      {16, "-0", 'i', 0, 0},
      {16, "-0", 'i', -1, 1},
      {16, "1e20", 'i', INT64_MAX, 1},
      {16, "9.223372036854775e18", 'i', INT64_MAX, -1},
      {19, "-9.223372036854775808e18", 'i', INT64_MIN, 0},
      {19, "-9.223372036854775807e18", 'i', INT64_MIN, 1},
      {16, "inf", 'i', INT64_MAX, 1},
      {16, "nan", 'i', 0, 1},
      {16, "-5", 'm', 5, 0},
      {16, "-5", 'w', 5, -1},
      {16, "999", 'w', 1000, -1},
      {16, "1e3", 'w', 999, 1},
  };
  for (const Case& c : cases) {
    decSetPrecision(c.p);
    auto a = num(c.a);
    const int got = c.kind == 'i' ? decCompareInt(a.data(), c.n)
                    : c.kind == 'w'
                        ? decCompareWord(a.data(), static_cast<std::uint64_t>(c.n))
                        : decCompareWord(a.data(), static_cast<std::uint64_t>(c.n), true);
    EXPECT_EQ(got, c.expected) << c.a << " vs " << c.n;
  }
  // This value has 20 digits and therefore spans two limbs, 1 and 8446744073709551615.
  decSetPrecision(20);
  auto max = num("18446744073709551615");
  EXPECT_EQ(decCompareWord(max.data(), UINT64_MAX), 0);

  decSetPrecision(16);
  struct Scaled {
    const char* a;
    std::uint64_t digits;
    // The exponent of the leading digit of the word, not a power to multiply it by: digits 11 with
    // e = 0 stand for 1.1, and 5 with e = 6 for 5e6.
    std::int64_t e;
    bool magnitude;
    int expected;
  };
  for (const Scaled& c : {Scaled{"0.0001", 1, -4, false, 0}, Scaled{"1.1", 11, 0, false, 0},
                          Scaled{"1.2", 11, 0, false, 1}, Scaled{"1.05", 11, 0, false, -1},
                          Scaled{"-1.1", 11, 0, true, 0}, Scaled{"-1.1", 11, 0, false, -1},
                          Scaled{"1.1000000000001", 11, 0, false, 1}, Scaled{"0.5", 0, 0, false, 1},
                          Scaled{"2e5", 5, 6, false, -1}}) {
    auto a = num(c.a);
    EXPECT_EQ(decCompareScaled(a.data(), c.digits, c.e, c.magnitude), c.expected) << c.a;
  }
  EXPECT_EQ(arithmeticError(), 0u);
  auto one = num("1");
  // A digit word of 10^18 is refused. The result is 1, as in a comparison with NaN, so only the
  // recorded error tells the two cases apart.
  EXPECT_EQ(decCompareScaled(one.data(), 1000000000000000000ull, 0), 1);
  EXPECT_EQ(arithmeticError(), kErrUndefined);
}

TEST_F(Decimal, IntegerTestsAndParts) {
  struct Case {
    std::int64_t p;
    const char* x;
    // Evenness goes by the units digit alone and does not imply an integer: 12.75 is even because
    // of its 2, and 0.5 because of its 0. Infinity and NaN are neither.
    bool integer, even;
    const char* truncated;
    const char* fraction;
  };
  // Both parts keep the sign of x even when they are zero, so -7 has the fraction -0. Infinity
  // truncates to itself and leaves a signed zero. At 16 digits 1e16 has its units place behind the
  // last digit held, which counts as a zero and so as even.
  const Case cases[] = {
      {16, "0.5", false, true, "0", "5e-1"},
      {16, "-0.5", false, true, "-0", "-5e-1"},
      {16, "0", true, true, "0", "0"},
      {16, "-0", true, true, "-0", "-0"},
      {16, "inf", false, false, "inf", "0"},
      {16, "-inf", false, false, "-inf", "-0"},
      {16, "nan", false, false, "nan", "nan"},
      {16, "4", true, true, "4e0", "0"},
      {16, "-7", true, false, "-7e0", "-0"},
      {16, "12.75", false, true, "1.2e1", "7.5e-1"},
      {16, "-12.75", false, true, "-1.2e1", "-7.5e-1"},
      {16, "100.01", false, true, "1e2", "1e-2"},
      {16, "1e16", true, true, "1e16", "0"},
      {16, "1.234567890123457e15", true, false, "1.234567890123457e15", "0"},
      {16, "1.234567890123457e14", false, false, "1.23456789012345e14", "7e-1"},
      {20, "12345678901234567.891", false, false, "1.2345678901234567e16", "8.91e-1"},
      {1, "7", true, false, "7e0", "0"},
  };
  for (const Case& c : cases) {
    decSetPrecision(c.p);
    auto x = num(c.x);
    EXPECT_EQ(decIsInteger(x.data()), c.integer) << c.x;
    EXPECT_EQ(decIsEven(x.data()), c.even) << c.x;
    std::vector<Limb> r(decWords());
    balanced([&] { decTruncate(r.data(), x.data()); });
    EXPECT_EQ(show(r), c.truncated) << c.x;
    balanced([&] { decFraction(r.data(), x.data()); });
    EXPECT_EQ(show(r), c.fraction) << c.x;
  }
}

TEST_F(Decimal, RoundToDigits) {
  struct Case {
    std::int64_t p;
    const char* x;
    std::int64_t n;
    bool noRounding;
    const char* expected;
    std::uint32_t error;
  };
  // Halves go away from zero, so -2.5 becomes -3, and n at or above the precision changes nothing.
  // At 40 digits the limbs hold 2, 19 and 19 digits: n = 21 ends exactly with the second limb, so
  // the deciding digit is the first one of the third.
  const Case cases[] = {
      {16, "2.5", 1, false, "3e0", 0},
      {16, "-2.5", 1, false, "-3e0", 0},
      {16, "2.5", 1, true, "2e0", 0},
      {16, "9.96", 2, false, "1e1", 0},
      {16, "1.2345", 4, false, "1.235e0", 0},
      {16, "1.2344", 4, false, "1.234e0", 0},
      {16, "1.234", 16, false, "1.234e0", 0},
      {16, "1.999999999999999", 40, false, "1.999999999999999e0", 0},
      {40, "1.999999999999999999999999", 20, false, "2e0", 0},
      {40, "1.2345678901234567890123456789", 21, false, "1.23456789012345678901e0", 0},
      {16, "inf", 3, false, "inf", 0},
      {16, "9.9e4611686018427387903", 1, false, "inf", 200},
  };
  for (const Case& c : cases) {
    resetArithmeticContext();
    decSetPrecision(c.p);
    // Set after the reset and before the call, as with decRound: the digits behind n are then
    // dropped without a carry.
    gDecimal.noRounding = c.noRounding ? 1 : 0;
    auto x = num(c.x);
    std::vector<Limb> r(decWords());
    balanced([&] { decRoundDigits(r.data(), x.data(), c.n); });
    EXPECT_EQ(show(r), c.expected) << c.x << " to " << c.n;
    EXPECT_EQ(arithmeticError(), c.error) << c.x;
  }
}

TEST_F(Decimal, Pi) {
  // pi = 3.14159265358979323846264338327950288419716939937510...
  struct Case {
    std::int64_t p;
    const char* expected;
  };
  // The results are rounded, not cut: at 30 digits pi goes on ...8327|950, so the last digit
  // becomes 8, while at 50 digits the next one is 0 and nothing changes.
  for (const Case& c : {Case{1, "3e0"}, Case{16, "3.141592653589793e0"},
                        Case{30, "3.14159265358979323846264338328e0"},
                        Case{50, "3.1415926535897932384626433832795028841971693993751e0"}}) {
    decSetPrecision(c.p);
    std::vector<Limb> r(decWords());
    balanced([&] { decPi(r.data()); });
    EXPECT_EQ(show(r), c.expected);
  }
}

}  // namespace
}  // namespace orv

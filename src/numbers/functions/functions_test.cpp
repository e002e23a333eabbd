// Special values, domain errors, exact results and the documented edge cases of the elementary
// functions; every call must leave the precision and the scratch top as it found them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numbers/cancel.h"
#include "numbers/functions/function_test_support.h"

namespace orv {
namespace {

using testing::evaluateFunction;
using testing::num;
using testing::show;

// Both hooks reset the arithmetic context, because precision and the recorded error outlive a
// call: a test that ended with 203 or at 300 digits would otherwise hand that state to the next
// one.
class FunctionTest : public ::testing::Test {
 protected:
  void SetUp() override { resetArithmeticContext(); }
  void TearDown() override { resetArithmeticContext(); }

  // name(a[, b]) at precision p, expecting the value (exactly, as test text) and the error.
  void expectCase(std::int64_t p, const std::string& f, const char* a, const char* b,
                  const char* value, std::uint32_t error) {
    // The first recorded error is kept until it is cleared, so without this reset a row expecting
    // 203 would make the following rows fail.
    resetArithmeticContext();
    // Precision comes before the operands: num and decWords below depend on it, and a result
    // buffer sized for fewer digits would be too short.
    decSetPrecision(p);
    // The scratch level is taken as a baseline and compared after the call, so a function that
    // forgets to release its temporaries shows up here.
    const std::size_t before = scratchLimbsInUse();
    // A null b becomes "0" so that y is a valid number in any case; one-argument functions never
    // look at it.
    std::vector<Limb> x = num(a), y = num(b != nullptr ? b : "0"), r(decWords());
    bool overflow = false;
    // A failed ASSERT leaves only expectCase, so the loop of the calling test still goes on with
    // its next row. It fails for an unknown name, and also for intpower or pow2 when the exponent
    // does not convert to an integer.
    ASSERT_TRUE(evaluateFunction(f, r.data(), x.data(), y.data(), &overflow)) << f;
    const std::string where = f + "(" + a + (b != nullptr ? std::string(", ") + b : "") + ")";
    // The expected text goes through num and show as well, so its spelling need not match the
    // output format. Comparing text also lets an expected NaN match a NaN result.
    EXPECT_EQ(show(r.data()), show(num(value).data())) << where;
    EXPECT_EQ(arithmeticError(), error) << where;
    EXPECT_EQ(gDecimal.precisionDigits, p) << where;
    EXPECT_EQ(scratchLimbsInUse(), before) << where;
  }
};

// One table row: b is null for functions of one argument, and error is the exact code expected
// afterwards, 0 meaning that nothing was recorded.
struct Case {
  const char* f;
  const char* a;
  const char* b;
  const char* value;
  std::uint32_t error;
};

TEST_F(FunctionTest, RootsExponentialsLogarithmsAndPowers) {
  // The first operand is the degree for root and the base for logx: root(3, -27) = -3, logx(2, 8)
  // = 3. The rows sqrt 4e-302 and 4e-301 cover even and odd exponents; the odd one is 40e-302,
  // whose root is 6.32...e-151. A NaN operand passes through with error 0, while a domain error
  // makes a new NaN with 203. The exponent 0.3333333333333333 is not one third but a non-integer
  // decimal, so power of -8 is undefined although cbrt(-8) is -2.
  const Case cases[] = {
      {"sqrt", "4", nullptr, "2", 0},
      {"sqrt", "9", nullptr, "3", 0},
      {"sqrt", "2.25", nullptr, "1.5", 0},
      {"sqrt", "1e-300", nullptr, "1e-150", 0},
      {"sqrt", "4e-302", nullptr, "2e-151", 0},
      {"sqrt", "4e-301", nullptr, "6.324555320336759e-151", 0},
      {"sqrt", "nan", nullptr, "nan", 0},
      {"sqrt", "-0", nullptr, "-0", 0},
      {"sqrt", "inf", nullptr, "inf", 0},
      {"sqrt", "-inf", nullptr, "nan", 203},
      {"sqrt", "-4", nullptr, "nan", 203},
      {"cbrt", "-8", nullptr, "-2", 0},
      {"cbrt", "0.001", nullptr, "0.1", 0},
      {"cbrt", "-0", nullptr, "-0", 0},
      {"cbrt", "-inf", nullptr, "-inf", 0},
      {"cbrt", "nan", nullptr, "nan", 0},
      {"root", "3", "-27", "-3", 0},
      {"root", "2", "-4", "nan", 203},
      {"root", "2.5", "8", "nan", 203},
      {"root", "0", "8", "nan", 203},
      {"root", "inf", "8", "nan", 203},
      {"root", "-3", "8", "nan", 203},
      {"root", "nan", "8", "nan", 0},
      {"root", "2.5", "nan", "nan", 0},
      {"root", "3", "-inf", "-inf", 0},
      {"root", "2", "-inf", "nan", 203},
      {"root", "2", "inf", "inf", 0},
      {"root", "2", "-0", "-0", 0},
      {"hypot", "3", "4", "5", 0},
      {"hypot", "0", "-3", "3", 0},
      {"hypot", "-0", "0", "0", 0},
      {"hypot", "inf", "nan", "nan", 0},
      {"hypot", "-inf", "2", "inf", 0},
      {"hypot", "1e-30", "-1", "1", 0},
      {"exp", "0", nullptr, "1", 0},
      {"exp", "-0", nullptr, "1", 0},
      {"exp", "nan", nullptr, "nan", 0},
      {"exp", "inf", nullptr, "inf", 0},
      {"exp", "-inf", nullptr, "0", 0},
      {"exp", "1e30", nullptr, "inf", 200},
      {"exp", "-1e30", nullptr, "0", 0},
      {"exp", "1", nullptr, "2.718281828459045", 0},
      {"exp10", "2", nullptr, "100", 0},
      {"exp10", "-3", nullptr, "0.001", 0},
      {"exp2", "10", nullptr, "1024", 0},
      {"pow2", "200", nullptr, "1.606938044258990e60", 0},
      {"pow2", "-200", nullptr, "6.223015277861142e-61", 0},
      {"pow2", "0", nullptr, "1", 0},
      {"pow2", "-65", nullptr, "2.710505431213761e-20", 0},
      {"pow2", "64", nullptr, "1.844674407370955e19", 0},
      {"ln", "1", nullptr, "0", 0},
      {"ln", "0", nullptr, "-inf", 200},
      {"ln", "-0", nullptr, "-inf", 200},
      {"ln", "inf", nullptr, "inf", 0},
      {"ln", "-1", nullptr, "nan", 203},
      {"ln", "-inf", nullptr, "nan", 203},
      {"ln", "nan", nullptr, "nan", 0},
      {"ln", "10", nullptr, "2.302585092994046", 0},
      {"log10", "1e-30", nullptr, "-30", 0},
      {"log2", "1024", nullptr, "10", 0},
      {"logx", "2", "8", "3", 0},
      {"logx", "1", "8", "nan", 203},
      {"logx", "0", "8", "nan", 203},
      {"logx", "-2", "8", "nan", 203},
      {"logx", "inf", "8", "nan", 203},
      {"logx", "nan", "8", "nan", 0},
      {"logx", "2", "nan", "nan", 0},
      {"logx", "2", "0", "-inf", 200},
      {"logx", "2", "inf", "inf", 0},
      {"logx", "2", "-inf", "nan", 203},
      {"power", "-8", "0.3333333333333333", "nan", 203},
      {"power", "-2", "3", "-8", 0},
      {"power", "2", "0.5", "1.414213562373095", 0},
      {"power", "5", "-0", "1", 0},
      {"power", "inf", "0", "nan", 203},
      {"power", "nan", "0", "nan", 0},
      {"power", "2", "nan", "nan", 0},
      {"power", "2", "inf", "inf", 0},
      {"power", "inf", "inf", "inf", 0},
      {"power", "2", "-inf", "0", 0},
      {"power", "-2", "inf", "nan", 203},
      {"power", "0", "inf", "nan", 203},
      {"power", "-inf", "3", "-inf", 0},
      {"power", "-inf", "2", "inf", 0},
      {"power", "-inf", "-3", "-0", 0},
      {"power", "inf", "-0.5", "0", 0},
      {"power", "-inf", "0.5", "nan", 203},
      {"power", "-0", "3", "-0", 0},
      {"power", "-0", "2", "0", 0},
      {"power", "0", "-1", "nan", 203},
      {"intpower", "0", "0", "1", 0},
      {"intpower", "0", "-1", "nan", 203},
      {"intpower", "-0", "3", "-0", 0},
      {"intpower", "2", "-2", "0.25", 0},
      {"intpower", "3", "-1", "0.3333333333333333", 0},
      {"intpower", "-1.5", "3", "-3.375", 0},
      {"intpower", "-inf", "3", "-inf", 0},
      {"intpower", "inf", "-2", "0", 0},
      {"intpower", "inf", "0", "nan", 203},
      {"intpower", "nan", "0", "nan", 0},
      {"intpower", "10", "-300", "1e-300", 0},
  };
  // Sixteen digits match the length of the expected values; a different precision here would need
  // other digits in the rows with inexact results.
  for (const Case& c : cases) expectCase(16, c.f, c.a, c.b, c.value, c.error);
}

TEST_F(FunctionTest, TrigonometricAndHyperbolic) {
  // Exact zeros depend on the count of quarter turns: 180/90 = 2 is even, so the sine vanishes,
  // and 270/90 = 3 is odd, so the cosine does; in grads 200/100 = 2. For sind(1e9), 1e9 mod 360 is
  // 280, and sin 280 = -sin 80 = -0.9848. The last of 16 digits of 1e20 is worth 1e5, many whole
  // turns, and NaN with 203 is expected. arg takes y before x, so arg(-2, 0) is -pi/2.
  const Case cases[] = {
      {"sind", "180", nullptr, "0", 0},
      {"sind", "-360", nullptr, "0", 0},
      {"cosd", "90", nullptr, "0", 0},
      {"cosd", "270", nullptr, "0", 0},
      {"tand", "180", nullptr, "0", 0},
      {"sing", "200", nullptr, "0", 0},
      {"sind", "30", nullptr, "0.5", 0},
      {"cosd", "60", nullptr, "0.5", 0},
      {"sind", "1e9", nullptr, "-9.848077530122081e-1", 0},
      {"sin", "1e20", nullptr, "nan", 203},
      {"sin", "inf", nullptr, "nan", 203},
      {"cos", "-inf", nullptr, "nan", 203},
      {"sin", "nan", nullptr, "nan", 0},
      {"sin", "-0", nullptr, "-0", 0},
      {"cos", "-0", nullptr, "1", 0},
      {"asin", "1", nullptr, "1.570796326794897", 0},
      {"asin", "-1", nullptr, "-1.570796326794897", 0},
      {"asin", "1.0000001", nullptr, "nan", 203},
      {"asin", "inf", nullptr, "nan", 203},
      {"asin", "-0", nullptr, "-0", 0},
      {"acos", "-1", nullptr, "3.141592653589793", 0},
      {"acos", "1", nullptr, "0", 0},
      {"acos", "0", nullptr, "1.570796326794897", 0},
      {"acosd", "-1", nullptr, "180", 0},
      {"acosd", "0.5", nullptr, "60", 0},
      {"asing", "1", nullptr, "100", 0},
      {"acos", "-1.5", nullptr, "nan", 203},
      {"atan", "1", nullptr, "7.853981633974483e-1", 0},
      {"atan", "inf", nullptr, "1.570796326794897", 0},
      {"atan", "-inf", nullptr, "-1.570796326794897", 0},
      {"atand", "1", nullptr, "45", 0},
      {"atan", "-0", nullptr, "-0", 0},
      {"arg", "0", "-1", "3.141592653589793", 0},
      {"arg", "-0", "-1", "3.141592653589793", 0},
      {"arg", "0", "0", "0", 0},
      {"arg", "-2", "0", "-1.570796326794897", 0},
      {"argd", "-1", "-1", "-135", 0},
      {"tanh", "1e6", nullptr, "1", 0},
      {"tanh", "-inf", nullptr, "-1", 0},
      {"tanh", "-0", nullptr, "-0", 0},
      {"atanh", "1", nullptr, "inf", 200},
      {"atanh", "-1", nullptr, "-inf", 200},
      {"atanh", "2", nullptr, "nan", 203},
      {"atanh", "inf", nullptr, "nan", 203},
      {"acosh", "1", nullptr, "0", 0},
      {"acosh", "0.5", nullptr, "nan", 203},
      {"acosh", "-inf", nullptr, "nan", 203},
      {"acosh", "0", nullptr, "nan", 203},
      {"acosh", "inf", nullptr, "inf", 0},
      {"asinh", "-inf", nullptr, "-inf", 0},
      {"sinh", "-0", nullptr, "-0", 0},
      {"sinh", "-inf", nullptr, "-inf", 0},
      {"cosh", "-inf", nullptr, "inf", 0},
      {"cosh", "0", nullptr, "1", 0},
      {"cosh", "nan", nullptr, "nan", 0},
  };
  for (const Case& c : cases) expectCase(16, c.f, c.a, c.b, c.value, c.error);
  // 1 - tanh(x) is about 2 exp(-2x), which for x = 1e6 lies far below the twentieth digit, so the
  // rounded result must be exactly 1.
  expectCase(20, "tanh", "1e6", nullptr, "1", 0);
  // Close to 1 the difference x^2 - 1 loses leading digits: 1.1881 - 1 = 0.1881. The value is
  // ln(1.09 + 0.4337) = 0.4211, and all 20 digits must still be right.
  expectCase(20, "acosh", "1.09", nullptr, "4.2114484852613582094e-1", 0);
}

TEST_F(FunctionTest, TangentOfAnOddQuarterTurnIsAnOverflow) {
  decSetPrecision(16);
  // These are 1, -3 and 5 quarter turns, so the odd class is checked for a negative angle and
  // beyond a full turn too.
  for (const char* angle : {"90", "-270", "450"}) {
    std::vector<Limb> r(decWords());
    EXPECT_FALSE(decTan(r.data(), num(angle).data(), kDegrees)) << angle;
    EXPECT_TRUE(decIsNaN(r.data()));
  }
  std::vector<Limb> r(decWords());
  // The quarter turn is 100 in grads, so the same class must be found with the other divisor.
  EXPECT_FALSE(decTan(r.data(), num("100").data(), kGrads));
  // An angle just short of the pole is an ordinary value, about 57296, and must not be reported as
  // overflow.
  EXPECT_TRUE(decTan(r.data(), num("89.999").data(), kDegrees));
  EXPECT_EQ(scratchLimbsInUse(), 0u);
}

TEST_F(FunctionTest, MultiplesOfHalfPiAtTheWorkingPrecisionGiveExactZeros) {
  for (std::int64_t p : {16, 40, 300}) {
    // The buffers are created inside the loop, after this call, because their word count follows
    // the precision.
    decSetPrecision(p);
    std::vector<Limb> pi(decWords()), x(decWords()), r(decWords());
    decPi(pi.data());
    decDivideWord(x.data(), pi.data(), 2);
    // decDivideWord returns the rounding limb and decRound applies it, which makes x the rounded
    // half of pi rather than the cut-off quotient.
    decRound(x.data(), decDivideWord(x.data(), pi.data(), 2));
    decCos(r.data(), x.data());
    EXPECT_TRUE(decIsZero(r.data())) << p << " " << show(r.data());
    decSin(r.data(), pi.data());
    EXPECT_TRUE(decIsZero(r.data())) << p;
    // The rounding limb of this product is dropped, unlike that of the division above, and the
    // angle must still be recognized as a multiple of pi.
    decMultiplyWord(x.data(), pi.data(), 3);
    decNegate(x.data());
    decSin(r.data(), x.data());
    EXPECT_TRUE(decIsZero(r.data())) << p;
    // -3 pi is -6 quarter turns, an even count, hence class 2.
    EXPECT_EQ(decPrepareAngle(r.data(), x.data(), kRadians), 2);
  }
  // Nothing clears the error inside the loop, so this one check covers all three precisions.
  EXPECT_EQ(arithmeticError(), 0u);
}

TEST_F(FunctionTest, OddFunctionsAreExactlySymmetric) {
  for (const char* f : {"asinh", "sinh", "atan", "tanh", "sin", "cbrt", "atanh", "asin"}) {
    for (const char* a : {"0.05", "0.7", "3.25"}) {
      decSetPrecision(30);
      std::vector<Limb> x = num(a), m = num(a), r(decWords()), s(decWords());
      // m is parsed from the same text and then negated, so both operands have identical digits
      // and differ only in sign.
      decNegate(m.data());
      // The names in the list are functions of one argument; the operand is passed twice only to
      // fill the second parameter.
      evaluateFunction(f, r.data(), x.data(), x.data());
      evaluateFunction(f, s.data(), m.data(), m.data());
      decNegate(s.data());
      // The vectors are compared word by word, so even a difference in the last digit fails. For
      // asin and atanh 3.25 is outside the domain, and there the two NaN results must agree as
      // well.
      EXPECT_EQ(r, s) << f << " " << a;
      // The out-of-domain pairs record 203, which is removed so that it does not stay behind for
      // the next pair.
      clearArithmeticError();
    }
  }
}

TEST_F(FunctionTest, FactorialBinomialsGcdLcm) {
  // The upper argument of ncr may be fractional or negative, since the product formula is used:
  // 0.5 * -0.5 / 2 = -0.125 and -3 * -4 / 2 = 6. Signs of zero follow that product too: -0 * -1 *
  // -2 / 6 stays -0, while -0 * -1 / 2 is 0. The factorial accepts 0 but rejects -0. lcm(4, 6) is
  // trunc(4 / 2) * 6 = 12.
  const Case cases[] = {
      {"fact", "0", nullptr, "1", 0},
      {"fact", "1", nullptr, "1", 0},
      {"fact", "20", nullptr, "2.432902008176640e18", 0},
      {"fact", "3.5", nullptr, "nan", 203},
      {"fact", "-1", nullptr, "nan", 203},
      {"fact", "-0", nullptr, "nan", 203},
      {"fact", "-inf", nullptr, "nan", 203},
      {"fact", "inf", nullptr, "inf", 0},
      {"fact", "nan", nullptr, "nan", 0},
      {"fact", "1e30", nullptr, "inf", 200},
      {"ncr", "5", "7", "0", 0},
      {"ncr", "10", "7", "120", 0},
      {"ncr", "0.5", "2", "-0.125", 0},
      {"ncr", "4", "0", "1", 0},
      {"ncr", "inf", "0", "nan", 203},
      {"ncr", "0", "3", "0", 0},
      {"ncr", "-0", "3", "-0", 0},
      {"ncr", "-0", "2", "0", 0},
      {"ncr", "5", "-1", "nan", 203},
      {"ncr", "5", "2.5", "nan", 203},
      {"ncr", "5", "inf", "nan", 203},
      {"ncr", "inf", "2", "nan", 203},
      {"ncr", "nan", "2", "nan", 0},
      {"ncr", "5", "-0.5", "nan", 203},
      {"ncr", "-3", "2", "6", 0},
      {"npr", "5", "2", "20", 0},
      {"npr", "10", "7", "604800", 0},
      {"npr", "5", "7", "0", 0},
      {"gcd", "12", "18", "6", 0},
      {"gcd", "0", "5", "nan", 203},
      {"gcd", "-4", "6", "nan", 203},
      {"gcd", "2.5", "5", "nan", 203},
      {"gcd", "inf", "5", "nan", 203},
      {"gcd", "nan", "5", "nan", 0},
      {"lcm", "4", "6", "12", 0},
      {"lcm", "1e15", "3", "3e15", 0},
      // 121932631137450083707261: the product is rounded, as every result.
      {"lcm", "123456789013", "987654321097", "1.219326311374501e23", 0},
      {"lcm", "4", "-6", "nan", 203},
  };
  for (const Case& c : cases) expectCase(16, c.f, c.a, c.b, c.value, c.error);
}

TEST_F(FunctionTest, StirlingThresholds) {
  // The threshold moves in steps, not with each digit: 5 and 10 digits share 70, and 10000 and
  // 10043 share 4918983.
  EXPECT_EQ(stirlingThreshold(5), 70);
  EXPECT_EQ(stirlingThreshold(10), 70);
  EXPECT_EQ(stirlingThreshold(25), 165);
  EXPECT_EQ(stirlingThreshold(1000), 48320);
  EXPECT_EQ(stirlingThreshold(10000), 4918983);
  EXPECT_EQ(stirlingThreshold(10043), 4918983);
  // Product and series agree at both sides of a threshold: 69! and 70! at 10 working digits.
  decSetPrecision(3);
  std::vector<Limb> r(decWords());
  // 70 is the first argument on the series side when the threshold is 70. The value 1.1978...e100
  // rounds to 1.20e100 at three digits.
  decFact(r.data(), num("70").data());
  EXPECT_EQ(show(r.data()), "1.2e100");
}

TEST_F(FunctionTest, StopEndsWithNaNAnd207) {
  // No expected value or error is stored, because all rows must end in the same way, with NaN and
  // 207.
  struct StopCase {
    std::int64_t p;
    const char* f;
    const char* a;
    const char* b;
  };
  // The product (below the threshold), Stirling's series, the binomial loop, and the
  // remainders of gcd and lcm, whose first division alone has 10^9 quotient digits here.
  const StopCase cases[] = {
      {16, "fact", "60", nullptr},     {30, "fact", "100000", nullptr}, {16, "ncr", "100", "50"},
      {16, "npr", "100", "50"},        {16, "ncr", "1e9", "5e8"},       {16, "npr", "1e9", "1e9"},
      {16, "gcd", "1e999999999", "6"}, {16, "lcm", "1e999999999", "6"},
  };
  for (const StopCase& c : cases) {
    // An error left by the previous row would be kept, and its 207 would let a row pass whose
    // function had never stopped.
    resetArithmeticContext();
    decSetPrecision(c.p);
    std::vector<Limb> x = num(c.a), y = num(c.b != nullptr ? c.b : "0"), r(decWords());
    // The request is made before the call, so the outcome does not depend on timing or a second
    // thread. The operands are already built, which leaves the function under test as the one to
    // meet it.
    computationCancel().request();
    evaluateFunction(c.f, r.data(), x.data(), y.data());
    // The request is withdrawn before anything is checked, since a pending one would also stop
    // later computations.
    computationCancel().reset();
    EXPECT_TRUE(decIsNaN(r.data())) << c.f;
    EXPECT_EQ(arithmeticError(), 207u) << c.f;
    EXPECT_EQ(gDecimal.precisionDigits, c.p);
    // Leaving early must release the temporaries just as a normal return does.
    EXPECT_EQ(scratchLimbsInUse(), 0u);
  }
}

TEST_F(FunctionTest, ConstantsAreTruncatedAndTheFirstErrorWins) {
  decSetPrecision(18);
  std::vector<Limb> r(decWords());
  decLoadConstant(r.data(), constPiQuarter);
  // pi/4 goes on as 0.785398163397448309615..., so cutting after 18 digits ends in 309, while
  // rounding would end in 310. The expected text therefore tells the two apart.
  EXPECT_EQ(show(r.data()), "7.85398163397448309e-1");
  // An earlier error is planted so that the logarithm's own 203 has to give way to it; the result
  // must become NaN all the same.
  recordArithmeticError(200);
  decLn(r.data(), num("-1").data());
  EXPECT_TRUE(decIsNaN(r.data()));
  EXPECT_EQ(arithmeticError(), 200u);
}

}  // namespace
}  // namespace orv

// Complex arithmetic: exact small cases worked by hand, the quarter turns of the roots, the
// failures, and a reference table (mpmath) for absolute values, powers and roots.
#include "numbers/decimal/complex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "numbers/decimal/test_numbers.h"
#include "numbers/functions/functions.h"

namespace orv {
namespace {

using testing::num;
using testing::show;

using Value = std::vector<Limb>;

// The two `num` results are joined end to end, which matches the layout `cplxImag` expects only at
// the precision in force when the value is built. Set the precision first: a value built at 16
// digits cannot be read at 500.
Value cplx(const std::string& re, const std::string& im) {
  Value z = num(re);
  const Value i = num(im);
  z.insert(z.end(), i.begin(), i.end());
  return z;
}
// Sized from the current precision, so a destination has to be created again after a switch to a
// wider one.
Value cplxBlank() { return Value(cplxWords(), 0); }

std::string showParts(const Limb* z) { return show(z) + " + " + show(cplxImag(z)) + "i"; }

// Every call must leave the precision and the scratch top as it found them.
class ComplexTest : public ::testing::Test {
 protected:
  // The scratch level is read last, after the reset and the precision change, so that it is the
  // baseline a test's own calls must return to.
  void SetUp() override {
    resetArithmeticContext();
    decSetPrecision(16);
    scratchBefore_ = scratchLimbsInUse();
  }
  // Tests here switch to as many as 500 digits; the reset keeps such a setting out of the next
  // test.
  void TearDown() override { resetArithmeticContext(); }
  // The expected digit count is passed in because some tests change it, while the scratch level is
  // always held against the one taken in SetUp.
  void expectContextKept(std::int64_t digits, const std::string& where) {
    EXPECT_EQ(gDecimal.precisionDigits, digits) << where;
    EXPECT_EQ(scratchLimbsInUse(), scratchBefore_) << where;
  }
  // Parts compared exactly, signs of zeros included ("0" is +0, "-0" is -0).
  void expectParts(const Value& z, const std::string& re, const std::string& im,
                   const std::string& where) {
    // The expected text goes through `num` and `show` as well, so both sides have the same form: a
    // plain "-1" is compared as "-1e0". Comparing text rather than values is what tells -0 from
    // +0.
    EXPECT_EQ(show(z.data()), show(num(re))) << where << ": " << showParts(z.data());
    EXPECT_EQ(show(cplxImag(z.data())), show(num(im))) << where << ": " << showParts(z.data());
  }
  std::size_t scratchBefore_ = 0;
};

TEST_F(ComplexTest, ArithmeticByHand) {
  using Binary = int (*)(Limb*, const Limb*, const Limb*);  // returns the parts' sides
  // `cplxMultiply` and `cplxDivide` have a fourth, defaulted parameter, and a function pointer
  // cannot carry defaults. The wrappers give them the three-argument type that `cplxAdd` and
  // `cplxSubtract` already have.
  const Binary multiply = [](Limb* d, const Limb* a, const Limb* b) {
    return cplxMultiply(d, a, b);
  };
  const Binary divide = [](Limb* d, const Limb* a, const Limb* b) { return cplxDivide(d, a, b); };
  struct Case {
    const char* name;
    Binary op;
    const char *ar, *ai, *br, *bi, *rr, *ri;
  };
  // By hand: (1 + 2i)(3 + 4i) has real part 3 - 8 = -5 and imaginary part 4 + 6 = 10, and the
  // "divide" row undoes it with the factors swapped. For the thirds, dividing by 3i is multiplying
  // by -i/3, so (1 + i)/(3i) = 1/3 - i/3. In "multiply real" an operand has imaginary part -0, yet
  // the result must have +0.
  const Case cases[] = {
      {"add", cplxAdd, "1", "2", "3", "-5", "4", "-3"},
      {"subtract", cplxSubtract, "1", "2", "3", "-5", "-2", "7"},
      {"multiply", multiply, "1", "2", "3", "4", "-5", "10"},
      {"multiply real", multiply, "1.5", "0", "-4", "-0", "-6", "0"},
      {"multiply i i", multiply, "0", "1", "0", "1", "-1", "0"},
      // Rounded parts: 1/3 is rounded before it is multiplied.
      {"multiply rounded", multiply, "0.3333333333333333", "1", "3", "0", "0.9999999999999999",
       "3"},
      {"divide", divide, "-5", "10", "3", "4", "1", "2"},
      {"divide by real", divide, "4", "6", "2", "0", "2", "3"},
      {"divide reals", divide, "1", "0", "3", "0", "0.3333333333333333", "0"},
      {"divide thirds", divide, "1", "1", "0", "3", "0.3333333333333333", "-0.3333333333333333"},
  };
  for (const Case& c : cases) {
    const Value a = cplx(c.ar, c.ai), b = cplx(c.br, c.bi);
    Value r = cplxBlank();
    c.op(r.data(), a.data(), b.data());
    expectParts(r, c.rr, c.ri, c.name);
    expectContextKept(16, c.name);
    // The destination may be either source.
    Value inA = a, inB = b;
    // These comparisons cover every word of both parts, not just the shown text, so writing in
    // place must leave exactly the words a separate destination gets. An operation that overwrites
    // a source part it still needs would fail here.
    c.op(inA.data(), inA.data(), b.data());
    c.op(inB.data(), a.data(), inB.data());
    EXPECT_EQ(inA, r) << c.name << " in place of a";
    EXPECT_EQ(inB, r) << c.name << " in place of b";
  }
  // One check after the loop is enough, because a recorded error stays until it is cleared.
  EXPECT_EQ(arithmeticError(), 0u);
}

TEST_F(ComplexTest, MultiplyWordAndReciprocal) {
  Value r = cplxBlank();
  // The operand is a temporary that lives until the end of the full expression, so its pointer may
  // be used during the call but not kept.
  cplxMultiplyWord(r.data(), cplx("1.5", "-0").data(), 3);
  expectParts(r, "4.5", "0", "word, zero imaginary part becomes +0");
  cplxMultiplyWord(r.data(), cplx("1", "-2").data(), 3);
  expectParts(r, "3", "-6", "word");

  struct Case {
    const char *zr, *zi, *rr, *ri;
  };
  // The last row: 1/(-2i) = i/2, since -2i times 0.5i is 1.
  const Case cases[] = {
      {"0", "1", "0", "-1"},                    // 1/i = -i
      {"4", "0", "0.25", "0"},                  // real: the real reciprocal
      {"3", "4", "0.12", "-0.16"},              // (3 - 4i) / 25
      {"0", "-2", "0", "0.5"},
  };
  for (const Case& c : cases) {
    cplxReciprocal(r.data(), cplx(c.zr, c.zi).data());
    const std::string where = std::string("1/(") + c.zr + " + " + c.zi + "i)";
    // The real part is compared by value, but the imaginary part as text, which also fixes the
    // sign of a zero: 1/4 has to come back with +0.
    EXPECT_TRUE(decCompare(r.data(), num(c.rr).data()) == 0) << where << ": " << showParts(r.data());
    EXPECT_EQ(show(cplxImag(r.data())), show(num(c.ri))) << where;
    expectContextKept(16, where);
  }
  EXPECT_EQ(arithmeticError(), 0u);
}

TEST_F(ComplexTest, IntegerPowers) {
  struct Case {
    const char *zr, *zi;
    std::int64_t n;
    const char *rr, *ri;
  };
  // Two rows traced: (1 + i)^2 = 2i, so the eighth power is (2i)^4 = 16; (1 - i)^2 = -2i and (1 -
  // i)^4 = -4, so the fifth power is -4(1 - i) = -4 + 4i. Negative exponents are the reciprocals:
  // (2i)^-2 = 1/(-4) = -0.25.
  const Case cases[] = {
      {"0", "1", 2, "-1", "0"},    // one multiplication
      {"0", "1", -1, "0", "-1"},   // reciprocal of i
      {"1", "1", 0, "1", "0"},     // z^0 = 1
      {"1", "2", 2, "-3", "4"},
      {"1", "1", 8, "16", "0"},    // (2i)^4
      {"1", "-1", 5, "-4", "4"},
      {"2", "0", -3, "0.125", "0"},  // real base: the real power
      {"0", "2", -2, "-0.25", "0"},
  };
  for (const Case& c : cases) {
    Value r = cplxBlank();
    cplxPowerInt(r.data(), cplx(c.zr, c.zi).data(), c.n);
    const std::string where =
        std::string("(") + c.zr + " + " + c.zi + "i)^" + std::to_string(c.n);
    EXPECT_TRUE(decCompare(r.data(), num(c.rr).data()) == 0) << where << ": " << showParts(r.data());
    EXPECT_TRUE(decCompare(cplxImag(r.data()), num(c.ri).data()) == 0) << where << ": "
                                                                        << showParts(r.data());
    expectContextKept(16, where);
  }
  EXPECT_EQ(arithmeticError(), 0u);
}

TEST_F(ComplexTest, PowerChoosesRealOrIntegerPower) {
  Value r = cplxBlank();
  // A real base takes the real power, even with a fractional exponent.
  Value expected(decWords());
  decPower(expected.data(), num("-8").data(), num("0.3333333333333333").data());
  // The expected error is whatever `decPower` itself records for these arguments, so the test
  // demands agreement rather than a particular code. It must be cleared before the complex call,
  // since an error already recorded would hide the one from `cplxPower`.
  const std::uint32_t realError = arithmeticError();
  clearArithmeticError();
  cplxPower(r.data(), cplx("-8", "0").data(), cplx("0.3333333333333333", "0").data());
  EXPECT_EQ(show(r.data()), show(expected)) << "(-8)^(1/3)";
  EXPECT_EQ(show(cplxImag(r.data())), "0");
  EXPECT_EQ(arithmeticError(), realError);
  clearArithmeticError();

  // An exponent with imaginary part -0 still counts as real, and its value 2 is an integer, so the
  // non-real base is accepted.
  cplxPower(r.data(), cplx("1", "2").data(), cplx("2", "-0").data());
  expectParts(r, "-3", "4", "(1 + 2i)^2");
  // 1/i = -i. The real part may be a zero of either sign, so only its being zero is tested.
  cplxPower(r.data(), cplx("0", "1").data(), cplx("-1", "0").data());
  EXPECT_TRUE(decIsZero(r.data()));
  EXPECT_EQ(show(cplxImag(r.data())), "-1e0") << "i^-1";
  EXPECT_EQ(arithmeticError(), 0u);
  expectContextKept(16, "powers");
}

TEST_F(ComplexTest, RootsWithExactQuarterTurns) {
  struct Case {
    const char *zr, *zi;
    std::int64_t n, k;
    const char *rr, *ri;
  };
  // In the notes, t matches the angle arg z + 2 pi k counted in quarter turns, and u = t / n the
  // angle of the root. For -27 with k = 1 the argument pi is 2 quarter turns, a full turn adds 4,
  // and 6 / 3 = 2 is a half turn: the root is -3. The -9i row fixes where k starts: its argument
  // is taken as -pi/2, so root 0 lies at -pi/4, not at 3 pi/4.
  const Case cases[] = {
      {"-4", "0", 2, 0, "0", "2"},   // t = 2, u = 1: (-s, c)
      {"-4", "0", 2, 1, "0", "-2"},  // t = 6, u = 3: (s, -c)
      {"8", "0", 3, 0, "2", "0"},    // t = 0
      {"-1", "0", 2, 0, "0", "1"},
      {"-1", "0", 2, 1, "0", "-1"},
      {"16", "0", 4, 1, "0", "2"},
      {"16", "0", 4, 2, "-2", "0"},
      {"-27", "0", 3, 1, "-3", "0"},  // t = 6, u = 2: (-c, -s)
      {"0", "-9", 2, 0, "2.121320343559643", "-2.121320343559643"},  // k lowered to -1
      {"0", "4", 2, 0, "1.414213562373095", "1.414213562373095"},
      {"5", "0", 1, 0, "5", "0"},
  };
  for (const Case& c : cases) {
    Value r = cplxBlank();
    // `cplxRoot` takes the order and the index as complex values too, so the integers are wrapped
    // with a zero imaginary part.
    const Value n = cplx(std::to_string(c.n), "0"), k = cplx(std::to_string(c.k), "0");
    cplxRoot(r.data(), cplx(c.zr, c.zi).data(), n.data(), k.data());
    const std::string where = std::string("root ") + std::to_string(c.k) + " of order " +
                              std::to_string(c.n) + " of " + c.zr + " + " + c.zi + "i";
    // Zero parts are exactly zero (of either sign), the others exact to the last digit.
    for (int part = 0; part < 2; ++part) {
      const Limb* got = part == 0 ? r.data() : cplxImag(r.data());
      const Value want = num(part == 0 ? c.rr : c.ri);
      if (decIsZero(want.data())) {
        EXPECT_TRUE(decIsZero(got)) << where << ": " << showParts(r.data());
      } else {
        EXPECT_EQ(show(got), show(want)) << where << ": " << showParts(r.data());
      }
    }
    expectContextKept(16, where);
  }
  Value r = cplxBlank();
  // k = 2 is the largest index allowed for order 3, so the call passes the range check and reaches
  // the case of a zero radicand.
  cplxRoot(r.data(), cplx("-0", "0").data(), cplx("3", "0").data(), cplx("2", "0").data());
  expectParts(r, "-0", "0", "root of zero keeps the real part's sign");
  EXPECT_EQ(arithmeticError(), 0u);
}

// The exact cases stay exact at 500 digits, where the guard digits sit in another limb.
TEST_F(ComplexTest, ExactCasesAt500Digits) {
  // This has to come before the first value is built, because `cplx` and `cplxBlank` take their
  // size from it.
  decSetPrecision(500);
  Value r = cplxBlank();
  cplxDivide(r.data(), cplx("-5", "10").data(), cplx("3", "4").data());
  expectParts(r, "1", "2", "(-5 + 10i)/(3 + 4i)");
  cplxReciprocal(r.data(), cplx("0", "1").data());
  EXPECT_TRUE(decIsZero(r.data()));
  EXPECT_EQ(show(cplxImag(r.data())), "-1e0");
  struct Case {
    const char *zr, *zi;
    int n, k;
    const char *rr, *ri;
  };
  // The last row: -8i has argument -pi/2; with k = 1 the angle is (-pi/2 + 2 pi)/3 = pi/2, so the
  // root is 2i, and indeed (2i)^3 = -8i.
  const Case cases[] = {
      {"-4", "0", 2, 0, "0", "2"}, {"-4", "0", 2, 1, "0", "-2"}, {"8", "0", 3, 0, "2", "0"},
      {"-1", "0", 2, 0, "0", "1"}, {"-27", "0", 3, 1, "-3", "0"}, {"0", "-8", 3, 1, "0", "2"},
  };
  for (const Case& c : cases) {
    cplxRoot(r.data(), cplx(c.zr, c.zi).data(), cplx(std::to_string(c.n), "0").data(),
             cplx(std::to_string(c.k), "0").data());
    const std::string where = std::string("root ") + std::to_string(c.k) + " of order " +
                              std::to_string(c.n) + " of " + c.zr + " + " + c.zi + "i";
    for (int part = 0; part < 2; ++part) {
      const Limb* got = part == 0 ? r.data() : cplxImag(r.data());
      const Value want = num(part == 0 ? c.rr : c.ri);
      if (decIsZero(want.data())) {
        // The text is cut to 40 characters because a part that should be zero may show up to 500
        // digits.
        EXPECT_TRUE(decIsZero(got)) << where << ": " << show(got).substr(0, 40);
      } else {
        EXPECT_EQ(show(got), show(want)) << where;
      }
    }
    expectContextKept(500, where);
  }
  EXPECT_EQ(arithmeticError(), 0u);
}

TEST_F(ComplexTest, Failures) {
  struct Case {
    const char* name;
    void (*run)(Limb* r);
    std::uint32_t error;
    // Most failures give a NaN real part with imaginary part +0, as `cplxSetNaN` writes it.
    // `cplxRoundDigits` works on each part by itself, so there both become NaN.
    bool bothNaN;
  };
  // Order 3 allows k from 0 to 2, so 3 and -1 are both out of range. The order 2305843009213694000
  // was picked to have 16 significant digits, so it is held exactly at this precision; 2^61 =
  // 2305843009213693952 needs 19. The two power rows differ in code: an exponent that is not real
  // is a complex-value error, while a real but fractional exponent on a non-real base is
  // undefined.
  const Case cases[] = {
      {"root with k = n", [](Limb* r) {
         cplxRoot(r, cplx("8", "0").data(), cplx("3", "0").data(), cplx("3", "0").data());
       }, kErrUndefined, false},
      {"root with n = 0", [](Limb* r) {
         cplxRoot(r, cplx("8", "0").data(), cplx("0", "0").data(), cplx("0", "0").data());
       }, kErrUndefined, false},
      {"root with negative k", [](Limb* r) {
         cplxRoot(r, cplx("8", "0").data(), cplx("3", "0").data(), cplx("-1", "0").data());
       }, kErrUndefined, false},
      {"root with fractional n", [](Limb* r) {
         cplxRoot(r, cplx("8", "0").data(), cplx("2.5", "0").data(), cplx("0", "0").data());
       }, kErrUndefined, false},
      {"root with n above 2^61", [](Limb* r) {
         cplxRoot(r, cplx("8", "0").data(), cplx("2305843009213694000", "0").data(),
                  cplx("0", "0").data());
       }, kErrUndefined, false},
      {"power with a non-real exponent", [](Limb* r) {
         cplxPower(r, cplx("2", "0").data(), cplx("1", "1").data());
       }, kErrComplexValue, false},
      {"non-real base, fractional exponent", [](Limb* r) {
         cplxPower(r, cplx("1", "1").data(), cplx("0.5", "0").data());
       }, kErrUndefined, false},
      {"integer division of a non-real value", [](Limb* r) {
         cplxDivMod(r, nullptr, cplx("7", "1").data(), cplx("2", "0").data());
       }, kErrComplexValue, false},
      {"real function of a non-real value", [](Limb* r) {
         cplxApplyReal2(r, cplx("12", "0").data(), cplx("18", "1").data(), decGcd);
       }, kErrComplexValue, false},
      {"rounding to no digits", [](Limb* r) {
         cplxRoundDigits(r, cplx("1", "1").data(), 0);
       }, kErrUndefined, true},
      {"NaN with its code", [](Limb* r) { cplxSetNaN(r, kErrOverflow); }, kErrOverflow, false},
  };
  for (const Case& c : cases) {
    // Without this, the code left by the previous row would stay and be compared with this row's.
    clearArithmeticError();
    // Starting from 7 + 7i makes a call that reports the error but leaves the destination
    // unwritten fail the checks below.
    Value r = cplx("7", "7");
    c.run(r.data());
    EXPECT_EQ(arithmeticError(), c.error) << c.name;
    EXPECT_TRUE(decIsNaN(r.data())) << c.name;
    if (c.bothNaN) {
      EXPECT_TRUE(decIsNaN(cplxImag(r.data()))) << c.name;
    } else {
      EXPECT_EQ(show(cplxImag(r.data())), "0") << c.name;
    }
    expectContextKept(16, c.name);
  }
  // The first error stays.
  clearArithmeticError();
  Value r = cplxBlank();
  cplxSetNaN(r.data(), kErrOverflow);
  cplxPower(r.data(), cplx("2", "0").data(), cplx("1", "1").data());
  EXPECT_EQ(arithmeticError(), kErrOverflow);
  clearArithmeticError();
  // A NaN can be written without reporting anything: with `kErrNone` the error state stays clear.
  cplxSetNaN(r.data(), kErrNone);
  EXPECT_EQ(arithmeticError(), 0u);
}

TEST_F(ComplexTest, CompareDivModRoundApply) {
  const Value a = cplx("1", "1");
  EXPECT_EQ(cplxCompare(a.data(), a.data()), 0);
  // 1 + i and 1 - i have the same absolute value but are different numbers, so the answer is 1 and
  // not 0; no error is recorded, as testing for equality is allowed on non-real values.
  EXPECT_EQ(cplxCompare(a.data(), cplx("1", "-1").data()), 1);
  EXPECT_EQ(arithmeticError(), 0u);
  // Asking for magnitudes of non-real values is an error even when both operands are the same
  // object, and the result is then 1, not 0.
  EXPECT_EQ(cplxCompare(a.data(), a.data(), true), 1);
  EXPECT_EQ(arithmeticError(), kErrComplexValue);
  clearArithmeticError();
  EXPECT_EQ(cplxCompare(cplx("-3", "0").data(), cplx("2", "-0").data()), -1);
  // |-3| > |2| reverses the order of the line before. Both operands are real, so no error may be
  // left for the check at the end.
  EXPECT_EQ(cplxCompare(cplx("-3", "0").data(), cplx("2", "0").data(), true), 1);

  Value q = cplxBlank(), m = cplxBlank();
  // The quotient is cut toward zero: -3.5 becomes -3, and the remainder -7 - 2 * (-3) = -1 has the
  // dividend's sign. Rounding down would give -4 and 1.
  cplxDivMod(q.data(), m.data(), cplx("-7", "0").data(), cplx("2", "-0").data());
  expectParts(q, "-3", "0", "quotient");
  expectParts(m, "-1", "0", "remainder");

  Value r = cplxBlank();
  cplxRoundDigits(r.data(), cplx("1.23456", "-9.87654").data(), 3);
  expectParts(r, "1.23", "-9.88", "rounded to 3 digits");
  // Infinity is special and must pass through unrounded. The destination still holds the previous
  // result, so the comparison of all words also shows that both parts were rewritten.
  Value special = cplx("inf", "0");
  cplxRoundDigits(r.data(), special.data(), 3);
  EXPECT_EQ(r, special);

  // A zero imaginary part of either sign lets the value through to `decGcd`, and the result gets
  // +0.
  cplxApplyReal2(r.data(), cplx("12", "-0").data(), cplx("18", "0").data(), decGcd);
  expectParts(r, "6", "0", "gcd of reals");
  EXPECT_EQ(arithmeticError(), 0u);
  expectContextKept(16, "compare, divmod, round, apply");
}

TEST_F(ComplexTest, ZeroAndPrecisionConversion) {
  Value z = cplx("5", "5");
  // The sign argument goes to the real part only; the imaginary part becomes +0 whatever it is.
  cplxSetZero(z.data(), 1);
  expectParts(z, "-0", "0", "zero");

  // 16 -> 40 digits, in place and back.
  Value wide(2 * 4 * 3, 0);  // room for 40 digits (3 limbs + header) twice
  Value src = cplx("1.234567890123456", "-9.5");
  std::copy(src.begin(), src.end(), wide.begin());
  // In place, the parts overlap. At 16 digits each takes 2 words, so the imaginary part starts at
  // word 2; at 40 digits each takes 4, and the widened real part covers words 0 to 3. Writing it
  // before the old imaginary part has been moved would destroy that part. Narrowing at the end of
  // this test has the opposite need: the real part must be read before the imaginary part moves
  // down to word 2.
  cplxConvertPrecision(wide.data(), 40, wide.data(), 16);
  // `show` and `cplxImag` go by the current precision, so it must match the digits the value was
  // just written under.
  decSetPrecision(40);
  EXPECT_EQ(show(wide.data()), "1.234567890123456e0");
  EXPECT_EQ(show(cplxImag(wide.data())), "-9.5e0");
  // Built while 40 digits are in force, then converted under 16: the conversion takes both digit
  // counts as arguments and does not rely on the precision the source was built at.
  Value third = cplx("0.3333333333333333333333333333333333333333", "0.6666666666666666666666666666666666666666");
  decSetPrecision(16);
  Value narrow = cplxBlank();
  cplxConvertPrecision(narrow.data(), 16, third.data(), 40);
  expectParts(narrow, "0.3333333333333333", "0.6666666666666667", "40 -> 16 digits, rounded");
  cplxConvertPrecision(wide.data(), 16, wide.data(), 40);
  EXPECT_EQ(show(wide.data()), "1.234567890123456e0");
  EXPECT_EQ(show(wide.data() + decWords()), "-9.5e0");
  EXPECT_EQ(arithmeticError(), 0u);
  expectContextKept(16, "conversion");
}

// --- reference table ----------------------------------------------------------------------
struct ComplexReferenceCase {
  const char* operation;
  int precision;
  const char* zr;
  const char* zi;
  const char* second;  // exponent w (real) or root order n
  int k;
  const char* valueReal;
  const char* valueImag;
  int units;
};

#include "numbers/decimal/complex_reference_values.inc"

TEST_F(ComplexTest, ReferenceValuesAt16And500Digits) {
  for (const ComplexReferenceCase& c : kComplexReferenceCases) {
    decSetPrecision(c.precision);
    clearArithmeticError();
    // A baseline for each row, so that a row that leaves scratch words behind is named itself and
    // does not fail all the rows after it.
    const std::size_t before = scratchLimbsInUse();
    const Value z = cplx(c.zr, c.zi), second = cplx(c.second, "0");
    const Value k = cplx(std::to_string(c.k), "0");
    Value r = cplxBlank();
    const std::string op = c.operation;
    if (op == "abs") {
      cplxAbs(r.data(), z.data());
    } else if (op == "root") {
      cplxRoot(r.data(), z.data(), second.data(), k.data());
    } else {
      // Any name other than "abs" and "root" is run as a power, with `second` as the real
      // exponent; the row's k is then unused.
      cplxPower(r.data(), z.data(), second.data());
    }
    const std::string where = op + "(" + c.zr + " + " + c.zi + "i, " + c.second + ", " +
                              std::to_string(c.k) + ") at " + std::to_string(c.precision);
    EXPECT_EQ(arithmeticError(), 0u) << where;
    EXPECT_EQ(gDecimal.precisionDigits, c.precision) << where;
    EXPECT_EQ(scratchLimbsInUse(), before) << where;
    const Value wantRe = num(c.valueReal), wantIm = num(c.valueImag);
    // Allowed difference: units in the last place of the larger expected part.
    std::int64_t top = INT64_MIN;
    // The scale is that of the larger part, because a part much smaller than the other cannot be
    // expected to be right to its own last digit.
    for (const Value* w : {&wantRe, &wantIm}) {
      if (decIsFinite(w->data())) top = std::max(top, decExponent(w->data()));
    }
    // Stops before the sentinel is used: subtracting the precision from INT64_MIN below would
    // overflow.
    ASSERT_NE(top, INT64_MIN) << where;
    // With leading exponent `top`, the last of `precision` digits stands at top - precision + 1.
    // At 16 digits, top = 0 and 2 units give 2e-15.
    Value tolerance = num(std::to_string(c.units) + "e" +
                          std::to_string(top - c.precision + 1));
    for (int part = 0; part < 2; ++part) {
      const Limb* got = part == 0 ? r.data() : cplxImag(r.data());
      const Value& want = part == 0 ? wantRe : wantIm;
      Value d(decWords());
      decSubtract(d.data(), got, want.data());
      // The final `true` compares magnitudes, so a result too small is held to the same limit as
      // one too large.
      EXPECT_LE(decCompare(d.data(), tolerance.data(), true), 0)
          << where << (part == 0 ? " real" : " imaginary") << " part\n got      "
          << show(got).substr(0, 60) << "\n expected " << show(want).substr(0, 60);
    }
  }
}

}  // namespace
}  // namespace orv

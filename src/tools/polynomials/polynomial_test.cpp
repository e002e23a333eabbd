/*
 * Checks the polynomial operations against results worked by hand, against ring identities on
 * random operands and against the same products at a higher precision. The fixture gives each test
 * a NumberHeap, turns coefficient texts into polynomials and turns results back into texts for
 * comparison. A test first calls setPolynomialArithmetic, because the size of a value, the parser
 * and the rounding all follow the current number type; polynomials made before a change of type
 * must not be used after it. Errors stay pending until cleared, so tests that provoke one clear it
 * before the next check.
 */
#include "tools/polynomials/polynomial.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "app/app_error.h"
#include "app/unicode.h"
#include "numbers/decimal/context.h"
#include "numbers/decimal/number_text.h"
#include "numbers/integer/rational.h"
#include "numbers/integer/width.h"

namespace orv {
namespace {

// Every test runs on a NumberHeap of its own and leaves the process-wide state as it found it.
class PolynomialTest : public ::testing::Test {
 protected:
  // heap_ is a member and so exists before SetUp runs; the recorded top therefore belongs to this
  // test's own heap.
  void SetUp() override {
    top_ = heapTop();
    clearAppError();
  }
  void TearDown() override {
    heapRestore(top_);
    clearAppError();
    resetArithmeticContext();
    resetIntegerWidth();
    resetNumberTextSettings();
  }

  // Coefficients from the highest degree down, as number texts of the current type.
  static Polynomial poly(const std::vector<std::u16string>& coefficients) {
    // All 21 coefficients start as zero, so only the given ones are read. With {1, 1/2, 3} the
    // degree is 2: c[2] takes entry 0, c[1] entry 1 and c[0] entry 2.
    Polynomial p = allocatePolynomial();
    const int degree = static_cast<int>(coefficients.size()) - 1;
    for (int k = degree; k >= 0; --k) read(p.c[k], coefficients[degree - k]);
    return p;
  }
  // Writes through a pointer and returns void because ASSERT_EQ needs a void function. A failed
  // assertion leaves only this function; poly carries on with the next coefficient.
  static void read(Limb* x, const std::u16string& text) {
    const auto length = static_cast<std::int64_t>(text.size());
    switch (currentNumberType()) {
      case NumberType::Rational:
        parseRational(x, text.data(), length, 0);
        break;
      case NumberType::Real:
        decRound(x, decParse(x, text.data(), length, 0));
        break;
      default:
        cplxParse(x, text.data(), length, 0);
        break;
    }
    ASSERT_EQ(arithmeticError(), 0u) << utf16ToUtf8(text);
  }
  static std::string text(const Limb* x) {
    char16_t chars[2000];
    valFormat(chars, 1999, x, 0);
    return utf16ToUtf8(chars);
  }
  // The coefficients from the degree down, "0" for the zero polynomial.
  static std::vector<std::string> texts(const Polynomial& p) {
    std::vector<std::string> out;
    // The zero polynomial has degree -1, which would give an empty list; the lower bound 0 makes
    // it the single text "0".
    for (int k = std::max(polynomialDegree(p), 0); k >= 0; --k) out.push_back(text(p.c[k]));
    return out;
  }
  // Compares values, not texts, and covers all 21 coefficients, so a stray value above the
  // expected degree counts as a difference too.
  static bool equal(const Polynomial& a, const Polynomial& b) {
    for (int i = 0; i < kPolynomialCoefficients; ++i)
      if (valCompare(a.c[i], b.c[i]) != 0) return false;
    return true;
  }

  ThreadHeapScope heap_;
  unsigned char* top_ = nullptr;
};

using Texts = std::vector<std::string>;

TEST_F(PolynomialTest, ContextPerType) {
  ASSERT_TRUE(setPolynomialArithmetic(NumberType::Rational, 10));
  // 500 decimal digits need about 1661 bits, and 26 limbs of 64 bits hold 1664.
  EXPECT_EQ(gInteger.integerLimbs, 26);
  EXPECT_EQ(currentNumberType(), NumberType::Rational);

  // Values other than the expected ones are put in first, so the checks below show that the call
  // itself resets the window.
  gNumberText.fixedLower = -7;
  gNumberText.fixedUpper = 30;
  ASSERT_TRUE(setPolynomialArithmetic(NumberType::Complex, 20));
  EXPECT_EQ(gDecimal.precisionDigits, 23);
  EXPECT_EQ(gNumberText.fixedLower, -4);
  EXPECT_EQ(gNumberText.fixedUpper, 10);

  // The last digit count accepted: 10002 + 3 = 10005. One more gives 10006, where error 100
  // begins.
  ASSERT_TRUE(setPolynomialArithmetic(NumberType::Real, 10002));
  EXPECT_EQ(gDecimal.precisionDigits, 10005);
  EXPECT_FALSE(setPolynomialArithmetic(NumberType::Real, 10003));
  EXPECT_EQ(arithmeticError(), kErrInvalidArgument);
  // Cleared so that the code read after the next call can only come from that call.
  clearArithmeticError();
  EXPECT_FALSE(setPolynomialArithmetic(NumberType::UnsignedInteger, 10));
  EXPECT_EQ(arithmeticError(), kErrUnknownNumberType);
}

TEST_F(PolynomialTest, RationalOperationsByHand) {
  ASSERT_TRUE(setPolynomialArithmetic(NumberType::Rational, 10));
  Polynomial r = allocatePolynomial();
  Polynomial rem = allocatePolynomial();

  // The leading coefficient is 1 + 2 = 3 while the others cancel (1/2 - 1/2 and 3 - 3). The degree
  // stays 2, so both zeros appear in the texts.
  addPolynomials(r, poly({u"1", u"1/2", u"3"}), poly({u"2", u"-1/2", u"-3"}), false);
  EXPECT_EQ(texts(r), (Texts{"3", "0", "0"}));
  addPolynomials(r, poly({u"1", u"1/2", u"3"}), poly({u"1", u"-1/2", u"3"}), true);
  EXPECT_EQ(texts(r), (Texts{"1", "0"}));  // x^2 cancels: degree 1
  Polynomial x1 = poly({u"1", u"1"});
  addPolynomials(x1, x1, x1, false);  // the result may be an operand
  EXPECT_EQ(texts(x1), (Texts{"2", "2"}));

  multiplyPolynomials(r, poly({u"1", u"-1"}), poly({u"1", u"1"}));
  EXPECT_EQ(texts(r), (Texts{"1", "0", "-1"}));
  // r still holds x^2 - 1 from the product before; the expected "0" shows that an operation
  // overwrites old coefficients, the high ones included.
  multiplyPolynomials(r, poly({u"0"}), poly({u"1", u"1"}));
  EXPECT_EQ(texts(r), (Texts{"0"}));

  powerPolynomial(r, poly({u"1", u"1"}), 3);
  EXPECT_EQ(texts(r), (Texts{"1", "3", "3", "1"}));
  // (x^2/2 - 1)^2 = x^4/4 - x^2 + 1, with zeros at the odd powers.
  powerPolynomial(r, poly({u"1/2", u"0", u"-1"}), 2);
  EXPECT_EQ(texts(r), (Texts{"1/4", "0", "-1", "0", "1"}));
  powerPolynomial(r, poly({u"0"}), 0);
  EXPECT_EQ(texts(r), (Texts{"1"}));
  powerPolynomial(r, poly({u"0"}), 5);
  EXPECT_EQ(texts(r), (Texts{"0"}));

  dividePolynomials(r, rem, poly({u"1", u"0", u"-1"}), poly({u"1", u"-1"}));
  EXPECT_EQ(texts(r), (Texts{"1", "1"}));
  EXPECT_EQ(texts(rem), (Texts{"0"}));
  // (x^2 + 1) / (2x): the quotient x/2 needs a fraction and leaves 1, which has a lower degree
  // than the divisor.
  dividePolynomials(r, rem, poly({u"1", u"0", u"1"}), poly({u"2", u"0"}));
  EXPECT_EQ(texts(r), (Texts{"1/2", "0"}));
  EXPECT_EQ(texts(rem), (Texts{"1"}));
  dividePolynomials(r, rem, poly({u"3", u"5"}), poly({u"1", u"0", u"0"}));  // deg a < deg b
  EXPECT_EQ(texts(r), (Texts{"0"}));
  EXPECT_EQ(texts(rem), (Texts{"3", "5"}));
  // 2x^2 + 3x + 1 = (2x + 1)(x + 1), so a, passed as dividend and remainder at once, ends as zero.
  Polynomial a = poly({u"2", u"3", u"1"});
  dividePolynomials(r, a, a, poly({u"1", u"1"}));  // the remainder may be the dividend
  EXPECT_EQ(texts(r), (Texts{"2", "1"}));
  EXPECT_EQ(texts(a), (Texts{"0"}));
  EXPECT_EQ(appErrorCode(), 0u);
}

TEST_F(PolynomialTest, ExponentMustBeConstantIntegerUpTo20) {
  ASSERT_TRUE(setPolynomialArithmetic(NumberType::Rational, 10));
  struct Case {
    std::vector<std::u16string> p;
    int k;
  };
  // The accepted range is tested at both ends. 40/2 counts as the integer 20, while 5/2 is no
  // integer. x^2 is refused for its degree although its constant term is 0, which alone would be a
  // valid exponent.
  const Case cases[] = {
      {{u"0"}, 0},    {{u"20"}, 20}, {{u"7"}, 7},        {{u"40/2"}, 20},          {{u"21"}, -1},
      {{u"5/2"}, -1}, {{u"-1"}, -1}, {{u"1", u"2"}, -1}, {{u"1", u"0", u"0"}, -1},
  };
  for (const Case& c : cases) {
    clearAppError();
    EXPECT_EQ(exponentFromPolynomial(poly(c.p)), c.k) << utf16ToUtf8(c.p[0]);
    if (c.k >= 0) {
      EXPECT_EQ(appErrorCode(), 0u);
    } else {
      EXPECT_EQ(appErrorCode(), kAppErrPolynomialPower);
      EXPECT_EQ(std::u16string(appError().argument[0]), u"P1(x)");
      EXPECT_EQ(std::u16string(appError().argument[1]), u"20");
    }
  }
}

TEST_F(PolynomialTest, ErrorsOfTheOperations) {
  ASSERT_TRUE(setPolynomialArithmetic(NumberType::Rational, 10));
  Polynomial q = allocatePolynomial();
  Polynomial r = allocatePolynomial();
  Polynomial a = poly({u"1", u"2", u"3"});

  // Division by zero leaves quotient 0 and the dividend as remainder, so a = q * b + r still
  // holds.
  dividePolynomials(q, r, a, poly({u"0"}));
  EXPECT_EQ(appErrorCode(), kAppErrDivisionByZero);
  EXPECT_EQ(texts(q), (Texts{"0"}));
  EXPECT_EQ(texts(r), (Texts{"1", "2", "3"}));

  clearAppError();
  // Here the product shares storage with a factor, and further down the quotient shares it with
  // the dividend; both are refused with the internal error instead of being computed.
  multiplyPolynomials(a, a, poly({u"1"}));
  EXPECT_EQ(appErrorCode(), kAppErrInternal);
  clearAppError();
  dividePolynomials(a, r, a, poly({u"1"}));
  EXPECT_EQ(appErrorCode(), kAppErrInternal);

  // A coefficient beyond the 500-digit width of exact rationals.
  clearAppError();
  Polynomial big = allocatePolynomial();
  // The product needs 10^300 * 10^300 = 10^600, a number of 601 digits.
  valSetPowerOfTen(big.c[1], 300);
  multiplyPolynomials(q, big, big);
  EXPECT_EQ(appErrorCode(), kAppErrCalculation);
  // The arithmetic error has been turned into the application error and must not stay behind for
  // later calculations.
  EXPECT_EQ(arithmeticError(), 0u);
}

// A factor of degree 12 times one of degree 9 leaves x^20 behind; 12 and 8 just fit.
TEST_F(PolynomialTest, DegreeLimitOfProductsAndPowers) {
  ASSERT_TRUE(setPolynomialArithmetic(NumberType::Rational, 10));
  // The fixed seed makes a failure repeatable.
  std::mt19937 random(20);
  auto randomPoly = [&](int degree) {
    Polynomial p = allocatePolynomial();
    for (int i = 0; i <= degree; ++i) valSetInt(p.c[i], static_cast<int>(random() % 7) - 3);
    // The leading coefficient is drawn again from 1 to 3, since the loop above can leave 0 there.
    // Without this the degree could fall below the one asked for and the expected limit would be
    // wrong.
    valSetInt(p.c[degree], static_cast<int>(random() % 3) + 1);
    return p;
  };
  Polynomial r = allocatePolynomial();
  // Taken after r is allocated: each restore frees the random operands of the last pass and keeps
  // r.
  unsigned char* const top = heapTop();
  for (int da = 0; da <= 20; ++da) {
    for (int db = 0; db <= 20; ++db) {
      heapRestore(top);
      clearAppError();
      multiplyPolynomials(r, randomPoly(da), randomPoly(db));
      // Leading coefficients are non-zero rationals, so the product has degree da + db exactly: 12
      // + 8 = 20 passes, 12 + 9 = 21 raises the error.
      EXPECT_EQ(appErrorCode(), da + db > 20 ? kAppErrPolynomialDegree : 0u) << da << " " << db;
      if (da + db <= 20) {
        EXPECT_EQ(polynomialDegree(r), da + db);
      }
    }
  }
  // The last pass multiplied degrees 20 and 20, so its error is still pending and can be
  // inspected.
  EXPECT_EQ(std::u16string(appError().argument[0]), u"20");
  for (int d = 1; d <= 20; ++d) {
    for (int k = 1; k <= 20; ++k) {
      heapRestore(top);
      clearAppError();
      powerPolynomial(r, randomPoly(d), k);
      // Only the degree of the final power counts: 10 * 2 = 20 fits and 7 * 3 = 21 does not. With
      // d = 1 every k up to 20 must succeed, whatever intermediate powers are formed.
      EXPECT_EQ(appErrorCode(), d * k > 20 ? kAppErrPolynomialDegree : 0u) << d << "^" << k;
    }
  }
}

// Random exact polynomials against the identities of the ring.
TEST_F(PolynomialTest, RandomRationalIdentities) {
  ASSERT_TRUE(setPolynomialArithmetic(NumberType::Rational, 10));
  std::mt19937 random(8);
  // A fraction with numerator -20 to 20 and denominator 1 to 6; zero is possible.
  auto coefficient = [&](Limb* x) {
    valSetInt(x, static_cast<int>(random() % 41) - 20);
    valDivideWord(x, x, random() % 6 + 1);
  };
  auto randomPoly = [&](int degree) {
    Polynomial p = allocatePolynomial();
    for (int i = 0; i <= degree; ++i) coefficient(p.c[i]);
    while (valIsZero(p.c[degree])) coefficient(p.c[degree]);
    return p;
  };
  unsigned char* const top = heapTop();
  for (int round = 0; round < 60; ++round) {
    heapRestore(top);
    const int da = static_cast<int>(random() % 21);
    // Keeps da + db within 20 so that the product cannot exceed the degree limit; da = 20 leaves
    // only db = 0.
    const int db = static_cast<int>(random() % (21 - da));
    Polynomial a = randomPoly(da);
    Polynomial b = randomPoly(db);
    Polynomial product = allocatePolynomial();
    Polynomial q = allocatePolynomial();
    Polynomial r = allocatePolynomial();
    Polynomial back = allocatePolynomial();

    multiplyPolynomials(product, a, b);
    // With exact rationals and b not zero, dividing a * b by b must return a itself and no
    // remainder.
    dividePolynomials(q, r, product, b);
    EXPECT_TRUE(equal(q, a)) << da << " " << db;
    EXPECT_EQ(polynomialDegree(r), -1);

    // a = q b + r with deg r < deg b, b now of any degree up to 20.
    Polynomial c = randomPoly(static_cast<int>(random() % 21));
    dividePolynomials(q, r, a, c);
    // For a constant c the bound is 1, which would still let a constant remainder pass; the
    // following check then demands the zero polynomial.
    EXPECT_LT(polynomialDegree(r), std::max(polynomialDegree(c), 1));
    if (polynomialDegree(c) == 0) {
      EXPECT_EQ(polynomialDegree(r), -1);
    }
    // q * c has at most the degree of a, so this product stays within the limit. A c of higher
    // degree than a gives q = 0 and r = a.
    multiplyPolynomials(back, q, c);
    addPolynomials(back, back, r, false);
    EXPECT_TRUE(equal(back, a)) << da;

    // a^k against the product of k factors and against (a(x))^k at a point.
    const int d = static_cast<int>(random() % 5) + 1;
    // k runs from 0 to 20 / d: for d = 3 that is 0 to 6, giving degree 18 at most.
    const int k = static_cast<int>(random() % (20 / d + 1));
    Polynomial s = randomPoly(d);
    Polynomial power = allocatePolynomial();
    Polynomial repeated = allocatePolynomial();
    powerPolynomial(power, s, k);
    valSetInt(repeated.c[0], 1);
    for (int i = 0; i < k; ++i) {
      // The product may not share storage with a factor, so the running product is copied to back
      // before each step.
      copyPolynomial(back, repeated);
      multiplyPolynomials(repeated, back, s);
    }
    EXPECT_TRUE(equal(power, repeated)) << d << "^" << k;
    Limb* x = scratchAllocate(valSize() / 8);
    Limb* sx = scratchAllocate(valSize() / 8);
    Limb* px = scratchAllocate(valSize() / 8);
    coefficient(x);
    valSetZero(sx);
    valSetZero(px);
    // Evaluates s and its power at the same x. From 0, each step multiplies by x and adds the next
    // coefficient: 2x + 1 at x = 3 goes 0, 2, 7.
    for (int i = 20; i >= 0; --i) {  // Horner
      multiplyRational(sx, sx, x, false);
      addRational(sx, sx, s.c[i], false);
      multiplyRational(px, px, x, false);
      addRational(px, px, power.c[i], false);
    }
    valPowerInt(sx, sx, k);
    EXPECT_EQ(valCompare(sx, px), 0) << d << "^" << k;
    // x was allocated first, so restoring to it also gives back sx and px.
    scratchRestore(x);
    ASSERT_EQ(appErrorCode(), 0u);
  }
}

TEST_F(PolynomialTest, RealResultsRoundedToTheDigitCount) {
  ASSERT_TRUE(setPolynomialArithmetic(NumberType::Real, 10));
  Polynomial third = allocatePolynomial();
  Polynomial three = poly({u"3"});
  valSetInt(third.c[0], 1);
  // 1/3 at the 13-digit working precision, before any rounding to 10 digits.
  decRound(third.c[0], decDivide(third.c[0], third.c[0], three.c[0]));
  EXPECT_EQ(text(third.c[0]), "0.3333333333333");
  Polynomial r = allocatePolynomial();
  // The sum is 0.6666666666666 at 13 digits and rounds up to a final 7 at ten.
  addPolynomials(r, third, third, false);
  EXPECT_EQ(text(r.c[0]), "0.6666666667");
  // The operation itself works with 13 digits: 3 * (1/3) is 0.9999999999999, which rounds to 1.
  multiplyPolynomials(r, third, three);
  EXPECT_EQ(text(r.c[0]), "1");

  Polynomial q = allocatePolynomial();
  Polynomial rem = allocatePolynomial();
  // x^2 - 2 divided by 3x + 1 gives x/3 - 1/9 and remainder -2 + 1/9 = -17/9, each rounded to ten
  // digits.
  dividePolynomials(q, rem, poly({u"1", u"0", u"-2"}), poly({u"3", u"1"}));
  EXPECT_EQ(texts(q), (Texts{"0.3333333333", "-0.1111111111"}));
  EXPECT_EQ(texts(rem), (Texts{"-1.888888889"}));
}

// Sums and products near half-way points of 5 digits, worked at 8: each coefficient rounded once
// from its exact value (Python decimal), where rounding the 8-digit one again would go up.
TEST_F(PolynomialTest, SumsAndProductsRoundedOnceFromTheirExactValues) {
  ASSERT_TRUE(setPolynomialArithmetic(NumberType::Real, 5));
  Polynomial r = allocatePolynomial();
  // 1.2345499 + 0.00000009 = 1.23454999, at 8 digits 1.2345500
  addPolynomials(r, poly({u"1", u"1.2345499"}), poly({u"0.00000009"}), false);
  // The exact sum lies just below the half-way point 1.23455 and rounds down; going through
  // 1.2345500 would give 1.2346.
  EXPECT_EQ(texts(r), (Texts{"1", "1.2345"}));
  // (x^2 + a x + b)(x^2 + c x + d): x^2 has d + a c + b = 1.2345499998975837,
  // x has a d + b c = 0.47112914808928717, the constant b d = -0.07195477955554837
  multiplyPolynomials(r, poly({u"1", u"0.66061153", u"-0.088215097"}),
                      poly({u"1", u"0.76760829", u"0.81567421"}));
  EXPECT_EQ(texts(r), (Texts{"1", "1.4282", "1.2345", "0.47113", "-0.071955"}));

  ASSERT_TRUE(setPolynomialArithmetic(NumberType::Complex, 5));
  Polynomial z = allocatePolynomial();  // values of the complex size
  // (x + p + q i)(x + r + s i): the constant's real part p r - q s = 0.12345499978245132, its
  // imaginary part p s + q r = 0.08923750734117284
  multiplyPolynomials(z, poly({u"1", u"0.51670662+0.43598074i"}),
                      poly({u"1", u"0.22468547-0.016878108i"}));
  // The real and imaginary parts are rounded to five digits separately: 0.74139209 + 0.419102632i
  // becomes 0.74139+0.4191i.
  EXPECT_EQ(texts(z), (Texts{"1", "0.74139+0.4191i", "0.12345+0.089238i"}));
  EXPECT_EQ(appErrorCode(), 0u);
}

// Products of random real polynomials, some of whose coefficients cancel to a few digits, against
// the same products at more than twice the digits (exact there for these operands) rounded once.
TEST_F(PolynomialTest, RandomProductsAgreeWithExactOnesRoundedOnce) {
  std::mt19937_64 rng(40);
  // Returns a random decimal text with 1 to digits digits and a non-zero first digit. The exponent
  // depends on the length n, which keeps the magnitude from 0.01 to below 10: 47 with n = 2 can
  // become 47E-4 + 0, 47E-2 or 47E-1 by size class.
  const auto number = [&](std::int64_t digits) {
    std::string m(1, static_cast<char>('1' + rng() % 9));
    const std::int64_t n = 1 + static_cast<std::int64_t>(rng() % static_cast<std::uint64_t>(digits));
    for (std::int64_t i = 1; i < n; ++i) m.push_back(static_cast<char>('0' + rng() % 10));
    const std::string e = std::to_string(static_cast<int>(rng() % 3) - 1 - n);
    const std::string x = (rng() % 2 ? "-" : "") + m + "E" + e;
    return std::u16string(x.begin(), x.end());
  };
  int wrong = 0;
  for (int trial = 0; trial < 150; ++trial) {
    const std::int64_t digits = 5 + static_cast<std::int64_t>(rng() % 40);
    std::vector<std::u16string> first, second;
    // The bound is drawn anew on each pass but is at least 1 and at most 5, so a factor has two to
    // six coefficients and the product at most degree 10. Numbers of up to digits + 3 digits fit
    // the working precision unrounded.
    for (int k = 0; k <= 1 + static_cast<int>(rng() % 5); ++k) first.push_back(number(digits + 3));
    for (int k = 0; k <= 1 + static_cast<int>(rng() % 5); ++k) second.push_back(number(digits + 3));
    if (trial % 3 == 0) {
      // (x a + b)(x a - b') with b' like b but for one digit: the coefficient of x cancels
      second = first;
      std::u16string& c = second.back();
      // Flips the sign in the text, then the digit before E moves by one: 47E-2 becomes -48E-2.
      c = c[0] == u'-' ? c.substr(1) : u"-" + c;
      char16_t& digit = c[c.find(u'E') - 1];
      digit = digit == u'9' ? u'8' : static_cast<char16_t>(digit + 1);
    }
    ASSERT_TRUE(setPolynomialArithmetic(NumberType::Real, digits));
    Polynomial r = allocatePolynomial();
    multiplyPolynomials(r, poly(first), poly(second));
    // Kept as text, because the values in r belong to the context that is about to be replaced.
    const Texts got = texts(r);
    // Two factors of up to digits + 3 digits give products of up to twice that length; the 40
    // further digits cover the spread of exponents and the sums.
    ASSERT_TRUE(setPolynomialArithmetic(NumberType::Real, 2 * (digits + 3) + 40));
    Polynomial exact = allocatePolynomial();
    multiplyPolynomials(exact, poly(first), poly(second));
    for (Limb* c : exact.c) decRoundDigits(c, c, digits);
    // Counts every mismatch but prints only the first three.
    if (texts(exact) != got && ++wrong <= 3)
      ADD_FAILURE() << "at " << digits << " digits: " << ::testing::PrintToString(got)
                    << " instead of " << ::testing::PrintToString(texts(exact));
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(PolynomialTest, ComplexProductAndQuotient) {
  ASSERT_TRUE(setPolynomialArithmetic(NumberType::Complex, 16));
  Polynomial r = allocatePolynomial();
  Polynomial rem = allocatePolynomial();
  // (x - i)(x + i): the middle terms cancel and -i * i = 1, so the complex result prints as plain
  // real numbers.
  multiplyPolynomials(r, poly({u"1", u"-i"}), poly({u"1", u"i"}));
  EXPECT_EQ(texts(r), (Texts{"1", "0", "1"}));
  dividePolynomials(r, rem, poly({u"1", u"0", u"1"}), poly({u"1", u"i"}));
  EXPECT_EQ(texts(r), (Texts{"1", "-i"}));
  EXPECT_EQ(texts(rem), (Texts{"0"}));
  EXPECT_EQ(appErrorCode(), 0u);
}

}  // namespace
}  // namespace orv

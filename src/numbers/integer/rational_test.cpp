/*
 * Checks the exact fractions end to end: arithmetic, powers, roots, logarithms, binomials,
 * comparison, conversion to a word, and text in both directions. Expected values are built limb by
 * limb and compared with the results as whole vectors, so an unreduced part or a wrong sign on a
 * zero fails too. Two pieces of shared state govern the order of calls. The limb width set by
 * setLimbs decides how long a value is, so it must be set before a test builds one, and the error
 * code keeps the first error recorded, so it must be cleared before each operation whose code is
 * checked. Fixed tables pin the edge cases, and seeded random fractions then check algebraic
 * identities and round trips.
 */
#include "numbers/integer/rational.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "numbers/cancel.h"
#include "numbers/decimal/number_text.h"
#include "numbers/decimal/text_test_support.h"
#include "numbers/integer/big_test_util.h"
#include "numbers/integer/integer_functions.h"
#include "numbers/integer/integer_text.h"
#include "numbers/integer/text_test_util.h"

namespace orv::test {
namespace {

using R = std::vector<Limb>;
constexpr Limb kMax = ~Limb{0};

// The sign word, numerator and denominator given limb by limb, least significant first.
R ratOf(Limb sign, std::initializer_list<Limb> num, std::initializer_list<Limb> den) {
  // The length comes from the width in force now, so a value built before a later setLimbs has the
  // wrong size. Limbs not listed stay zero; neither list may be longer than the width, as nothing
  // here checks it.
  R r(rationalWords(), 0);
  r[0] = sign;
  std::size_t i = 0;
  for (Limb l : num) ratNumerator(r.data())[i++] = l;
  i = 0;
  for (Limb l : den) ratDenominator(r.data())[i++] = l;
  return r;
}

// p / q with the sign of p, as written (tests give reduced fractions).
R rat(std::int64_t p, Limb q = 1) {
  // Negating after the cast to Limb keeps the arithmetic unsigned, so INT64_MIN gives 2^63 instead
  // of overflowing.
  const Limb magnitude = p < 0 ? 0 - static_cast<Limb>(p) : static_cast<Limb>(p);
  // A p of 0 gives sign 0, so a negative zero has to be built with ratOf.
  return ratOf(p < 0, {magnitude}, {q});
}

// Text of a value for failure messages. It is also called on results that may be malformed, so it
// must neither disturb the error code under test nor hide the sign of a zero.
std::string show(const R& a) {
  // Without an array formatRational returns the size to reserve; one more character holds the
  // terminator.
  std::u16string text(static_cast<std::size_t>(formatRational(nullptr, 0, a.data(), 0)) + 1, u'\0');
  // Leaves the error code as it was, whatever writing a corrupt value records.
  const std::uint32_t saved = arithmeticError();
  // The capacity argument is worked out before resize runs, so it still sees the full buffer; the
  // text is then cut to the length actually written.
  text.resize(static_cast<std::size_t>(
      formatRational(text.data(), static_cast<std::int64_t>(text.size()) - 1, a.data(), 0)));
  // Recording does not replace an error already there, so the code has to be cleared before the
  // saved one can be put back.
  clearArithmeticError();
  recordArithmeticError(saved);
  std::string narrow(text.begin(), text.end());
  // Without ForceSign a negative zero is written as 0. The minus is added here so that a mismatch
  // between 0 and -0 can be read in the message.
  if (a[0] == 1 && bigIsZero(ratNumerator(a.data()))) narrow.insert(0, 1, '-');
  return narrow;
}

class RationalTest : public IntegerTextFixture {};

using Binary = std::function<void(Limb*, const Limb*, const Limb*)>;

// One row of a table: the operands, the exact limbs expected and the error code, 0 for none.
// Operations that fail expect 0/1 beside their code.
struct BinaryCase {
  const char* name;
  Binary op;
  R a;
  R b;
  R expected;
  std::uint32_t error;
};

// Runs each case twice: into a fresh result, and into the first operand itself.
void runBinary(const std::vector<BinaryCase>& cases) {
  for (const BinaryCase& c : cases) {
    // 77/5 is expected by no row, so an operation that leaves its result untouched is caught.
    R r = rat(77, 5);
    clearArithmeticError();
    c.op(r.data(), c.a.data(), c.b.data());
    EXPECT_EQ(arithmeticError(), c.error) << c.name << " " << show(c.a) << " , " << show(c.b);
    // Comparing the text gives a readable message; the vector comparison after it is the strict
    // one and also sees the sign of a zero.
    EXPECT_EQ(show(r), show(c.expected)) << c.name << " " << show(c.a) << " , " << show(c.b);
    EXPECT_EQ(r, c.expected) << c.name;
    // The result now overlaps the first operand. Powers and roots allow this because they work on
    // scratch copies of the parts and write r last; an operation that wrote r earlier could read
    // its own output.
    R alias = c.a;
    clearArithmeticError();
    c.op(alias.data(), alias.data(), c.b.data());
    EXPECT_EQ(alias, c.expected) << c.name << " in place";
  }
  clearArithmeticError();
}

// The last argument of addRational subtracts when true, and that of multiplyRational divides when
// true, so four operations come from two functions.
const Binary opAdd = [](Limb* r, const Limb* a, const Limb* b) { addRational(r, a, b, false); };
const Binary opSub = [](Limb* r, const Limb* a, const Limb* b) { addRational(r, a, b, true); };
const Binary opMul = [](Limb* r, const Limb* a, const Limb* b) {
  multiplyRational(r, a, b, false);
};
const Binary opDiv = [](Limb* r, const Limb* a, const Limb* b) { multiplyRational(r, a, b, true); };
// divModRational takes a null pointer for the part that is not wanted. Asking for one part at a
// time checks that neither depends on the other being stored.
const Binary opQuo = [](Limb* r, const Limb* a, const Limb* b) {
  divModRational(r, nullptr, a, b);
};
const Binary opMod = [](Limb* r, const Limb* a, const Limb* b) {
  divModRational(nullptr, r, a, b);
};
const Binary opPow = [](Limb* r, const Limb* a, const Limb* b) { powerRational(r, a, b); };
// index first, as rootRational takes it
const Binary opRoot = [](Limb* r, const Limb* n, const Limb* x) { rootRational(r, n, x); };
const Binary opLog = [](Limb* r, const Limb* b, const Limb* x) { logRational(r, b, x); };
// With false the product is divided by k!, with true it stays a falling factorial: for 5 and 2
// that is 10 against 20.
const Binary opBinom = [](Limb* r, const Limb* x, const Limb* k) {
  binomialRational(r, x, k, false);
};
const Binary opPerm = [](Limb* r, const Limb* x, const Limb* k) {
  binomialRational(r, x, k, true);
};

TEST_F(RationalTest, ArithmeticReducesAndSigns) {
  setLimbs(2);
  const R negativeZero = ratOf(true, {0}, {1});
  // The rows fix the sign conventions as well as the values. 1/2 - 1/2 is a negative zero while
  // -1/3 + 1/3 is a plain one. Quotients truncate toward zero, and a non-zero remainder is
  // negative when exactly one operand is: 7 mod -3 is -1, but -7 mod -3 is 1. Fractions follow the
  // same scheme: 7/2 by 3/4 gives 4, as 4 * 3/4 = 3 leaves 1/2.
  runBinary({
      {"add", opAdd, rat(1, 2), rat(1, 3), rat(5, 6), 0},
      {"add", opAdd, rat(1, 6), rat(1, 3), rat(1, 2), 0},
      {"add", opAdd, rat(3, 4), rat(3, 4), rat(3, 2), 0},
      {"add", opAdd, rat(-1, 2), rat(1, 3), rat(-1, 6), 0},
      {"add", opAdd, rat(-1, 3), rat(1, 3), rat(0), 0},
      {"add", opAdd, rat(0), rat(-2, 7), rat(-2, 7), 0},
      {"sub", opSub, rat(1, 2), rat(1, 2), negativeZero, 0},
      {"sub", opSub, rat(1, 3), rat(1, 2), rat(-1, 6), 0},
      {"sub", opSub, rat(2), rat(7), rat(-5), 0},
      {"sub", opSub, rat(-2), rat(-7), rat(5), 0},
      {"sub", opSub, rat(5, 6), rat(1, 3), rat(1, 2), 0},
      {"mul", opMul, rat(2, 3), rat(3, 4), rat(1, 2), 0},
      {"mul", opMul, rat(-2, 3), rat(3, 4), rat(-1, 2), 0},
      {"mul", opMul, rat(-2, 3), rat(-9, 4), rat(3, 2), 0},
      {"div", opDiv, rat(2, 3), rat(4, 9), rat(3, 2), 0},
      {"div", opDiv, rat(-2, 3), rat(-4, 9), rat(3, 2), 0},
      {"div", opDiv, rat(0), rat(0), rat(0), 202},
      {"div", opDiv, rat(5), rat(0), rat(0), 202},
      {"div", opDiv, rat(5), negativeZero, rat(0), 202},
      {"quo", opQuo, rat(-7), rat(3), rat(-2), 0},
      {"mod", opMod, rat(-7), rat(3), rat(-1), 0},
      {"mod", opMod, rat(7), rat(-3), rat(-1), 0},
      {"mod", opMod, rat(-7), rat(-3), rat(1), 0},
      {"quo", opQuo, rat(-7), rat(-3), rat(2), 0},
      {"mod", opMod, rat(7, 2), rat(1), rat(1, 2), 0},
      {"quo", opQuo, rat(7, 2), rat(1), rat(3), 0},
      {"mod", opMod, rat(7, 2), rat(3, 4), rat(1, 2), 0},
      {"quo", opQuo, rat(7, 2), rat(3, 4), rat(4), 0},
      {"mod", opMod, rat(3, 4), rat(3, 8), rat(0), 0},
      {"mod", opMod, rat(5), rat(0), rat(0), 202},
      {"quo", opQuo, rat(5, 2), rat(0), rat(0), 202},
  });
}

// Powers and roots treat negative values differently: -8 to the power 1/3 is 203, because
// powerRational refuses a negative base with any fractional exponent, while the root of -8 with
// index 3 is -2. The root is taken before the power, so (8/27)^(2/3) goes through 2/3 to 4/9, and
// a negative exponent then swaps the parts to 9/4. A zero base is caught at that swap, which is
// why it gives 202 and not 203.
TEST_F(RationalTest, ExactPowersRootsAndLogarithms) {
  // Two limbs put the limit at 128 bits: 2^127 still fits as a denominator, with only the top bit
  // of its second limb set, while 2^128 fails with 200.
  setLimbs(2);
  // A binomial with a fractional x runs the factor loop. For 1/2 over 2 it starts from 1/2 - 2 =
  // -3/2; the factors are (-3/2 + 1) / 1 = -1/2 and (-3/2 + 2) / 2 = 1/4, giving -1/8. Without the
  // divisions the falling factorial is -1/4. The last row has k = 2^64, which does not fit the
  // word that counts the loop, hence 203.
  runBinary({
      {"pow", opPow, rat(4, 9), rat(1, 2), rat(2, 3), 0},
      {"pow", opPow, rat(2, 9), rat(1, 2), rat(0), 203},
      {"pow", opPow, rat(-8), rat(1, 3), rat(0), 203},
      {"pow", opPow, rat(-2), rat(3), rat(-8), 0},
      {"pow", opPow, rat(-2), rat(2), rat(4), 0},
      {"pow", opPow, rat(2, 3), rat(-2), rat(9, 4), 0},
      {"pow", opPow, rat(0), rat(-1), rat(0), 202},
      {"pow", opPow, rat(0), rat(-1, 2), rat(0), 202},
      {"pow", opPow, rat(0), rat(0), rat(1), 0},
      {"pow", opPow, rat(8, 27), rat(2, 3), rat(4, 9), 0},
      {"pow", opPow, rat(8, 27), rat(-2, 3), rat(9, 4), 0},
      {"pow", opPow, rat(1, 4), rat(-1, 2), rat(2), 0},
      {"pow", opPow, rat(2), rat(128), rat(0), 200},
      {"pow", opPow, rat(1, 2), rat(127), ratOf(false, {1}, {0, Limb{1} << 63}), 0},
      {"root", opRoot, rat(3), rat(-8), rat(-2), 0},
      {"root", opRoot, rat(2), rat(-4), rat(0), 203},
      {"root", opRoot, rat(0), rat(4), rat(0), 203},
      {"root", opRoot, rat(2), rat(9, 4), rat(3, 2), 0},
      {"root", opRoot, rat(-2), rat(9, 4), rat(2, 3), 0},
      {"root", opRoot, rat(2), rat(2), rat(0), 203},
      {"root", opRoot, rat(3, 2), rat(4), rat(0), 203},
      {"root", opRoot, rat(2, 3), rat(4), rat(8), 0},
      {"root", opRoot, rat(2, 3), rat(-4), rat(0), 203},
      {"root", opRoot, rat(-2), rat(0), rat(0), 202},
      {"log", opLog, rat(2), rat(1, 8), rat(-3), 0},
      {"log", opLog, rat(2), rat(6), rat(0), 203},
      {"log", opLog, rat(1), rat(1), rat(0), 203},
      {"log", opLog, rat(0), rat(1), rat(0), 203},
      {"log", opLog, rat(-2), rat(4), rat(0), 203},
      {"log", opLog, rat(1, 2), rat(8), rat(0), 203},
      {"log", opLog, rat(10), rat(1000), rat(3), 0},
      {"log", opLog, rat(3), rat(1), rat(0), 0},
      {"log", opLog, rat(2), rat(-8), rat(0), 203},
      {"log", opLog, rat(2), rat(0), rat(0), 203},
      {"log", opLog, rat(2), rat(3, 8), rat(0), 203},
      {"binom", opBinom, rat(5), rat(2), rat(10), 0},
      {"perm", opPerm, rat(5), rat(2), rat(20), 0},
      {"binom", opBinom, rat(-1, 2), rat(2), rat(3, 8), 0},
      {"binom", opBinom, rat(1, 2), rat(2), rat(-1, 8), 0},
      {"perm", opPerm, rat(1, 2), rat(2), rat(-1, 4), 0},
      {"binom", opBinom, rat(-1), rat(3), rat(-1), 0},
      {"binom", opBinom, rat(-7, 3), rat(0), rat(1), 0},
      {"binom", opBinom, rat(2), rat(5), rat(0), 0},
      {"binom", opBinom, rat(5), rat(1, 2), rat(0), 203},
      {"binom", opBinom, rat(5), rat(-1), rat(0), 203},
      {"binom", opBinom, rat(1, 2), ratOf(false, {0, 1}, {1}), rat(0), 203},
  });
}

TEST_F(RationalTest, FixedBasesAndWordOperations) {
  setLimbs(1);
  // Same idea as BinaryCase for operations with one operand; rows whose exponent is written into
  // the lambda ignore a.
  struct Case {
    const char* name;
    std::function<void(Limb*, const Limb*)> op;
    R a;
    R expected;
    std::uint32_t error;
  };
  // powerOfTwo and powerOfTen are overloaded, so the declared type of each variable picks the form
  // taking limbs or the form taking a word, and with it the matching fixedBasePowerRational.
  const FixedBasePower two = powerOfTwo;
  const FixedBasePower ten = powerOfTen;
  const FixedBasePowerWord twoWord = powerOfTwo;
  const FixedBasePowerWord tenWord = powerOfTen;
  // One limb makes the limits easy to hit. 10^19 is below 2^64 and fits, 10^20 does not. INT64_MIN
  // has no positive counterpart and is replaced by INT64_MAX, which still ends in 200. INT64_MAX *
  // 2 is 2^64 - 2 and just fits, while times 3 overflows. The logarithm of a unit fraction is
  // taken on its denominator and negated, so 1/8 gives -3, but 3/100 is neither an integer nor a
  // unit fraction and gives 203.
  const Case cases[] = {
      {"2^x", [&](Limb* r, const Limb* a) { fixedBasePowerRational(r, a, two); }, rat(-3),
       rat(1, 8), 0},
      {"10^x", [&](Limb* r, const Limb* a) { fixedBasePowerRational(r, a, ten); }, rat(2), rat(100),
       0},
      {"2^x", [&](Limb* r, const Limb* a) { fixedBasePowerRational(r, a, two); }, rat(1, 2), rat(0),
       203},
      {"2^x", [&](Limb* r, const Limb* a) { fixedBasePowerRational(r, a, two); }, rat(64), rat(0),
       200},
      {"2^-3", [&](Limb* r, const Limb*) { fixedBasePowerRational(r, -3, twoWord); }, rat(0),
       rat(1, 8), 0},
      {"10^-19", [&](Limb* r, const Limb*) { fixedBasePowerRational(r, -19, tenWord); }, rat(0),
       rat(1, 10000000000000000000ull), 0},
      {"10^-20", [&](Limb* r, const Limb*) { fixedBasePowerRational(r, -20, tenWord); }, rat(0),
       rat(0), 200},
      {"2^min", [&](Limb* r, const Limb*) { fixedBasePowerRational(r, INT64_MIN, twoWord); },
       rat(0), rat(0), 200},
      {"log2", [](Limb* r, const Limb* a) { exactLogRational(r, a, floorLog2); }, rat(1, 8),
       rat(-3), 0},
      {"log2", [](Limb* r, const Limb* a) { exactLogRational(r, a, floorLog2); }, rat(6), rat(0),
       203},
      {"log2", [](Limb* r, const Limb* a) { exactLogRational(r, a, floorLog2); }, rat(0), rat(0),
       203},
      {"log10", [](Limb* r, const Limb* a) { exactLogRational(r, a, log10Floor); }, rat(1000),
       rat(3), 0},
      {"log10", [](Limb* r, const Limb* a) { exactLogRational(r, a, log10Floor); }, rat(1, 100),
       rat(-2), 0},
      {"log10", [](Limb* r, const Limb* a) { exactLogRational(r, a, log10Floor); }, rat(3, 100),
       rat(0), 203},
      {"*k", [](Limb* r, const Limb* a) { multiplyRationalWord(r, a, 2); }, rat(3, 4), rat(3, 2),
       0},
      {"*k", [](Limb* r, const Limb* a) { multiplyRationalWord(r, a, 0); }, rat(3, 4), rat(0), 0},
      {"*k", [](Limb* r, const Limb* a) { multiplyRationalWord(r, a, 8); }, rat(-3, 4), rat(-6), 0},
      {"*k", [](Limb* r, const Limb* a) { multiplyRationalWord(r, a, 2); }, rat(INT64_MAX),
       ratOf(0, {kMax - 1}, {1}), 0},
      {"*k", [](Limb* r, const Limb* a) { multiplyRationalWord(r, a, 3); }, rat(INT64_MAX), rat(0),
       200},
      {"/k", [](Limb* r, const Limb* a) { divideRationalWord(r, a, 6); }, rat(3, 4), rat(1, 8), 0},
      {"/k", [](Limb* r, const Limb* a) { divideRationalWord(r, a, 6); }, rat(-9), rat(-3, 2), 0},
      {"/k", [](Limb* r, const Limb* a) { divideRationalWord(r, a, 0); }, rat(3, 4), rat(0), 202},
      {"/k", [](Limb* r, const Limb* a) { divideRationalWord(r, a, 0); }, rat(0), rat(0), 202},
      {"/k", [](Limb* r, const Limb* a) { divideRationalWord(r, a, 3); }, rat(1, kMax / 2), rat(0),
       200},
      {"1/a", [](Limb* r, const Limb* a) { reciprocalRational(r, a); }, rat(-3, 4), rat(-4, 3), 0},
      {"1/a", [](Limb* r, const Limb* a) { reciprocalRational(r, a); }, rat(0), rat(0), 202},
      {"trunc", [](Limb* r, const Limb* a) { truncRational(r, a); }, rat(-7, 2), rat(-3), 0},
      {"frac", [](Limb* r, const Limb* a) { fracRational(r, a); }, rat(-7, 2), rat(-1, 2), 0},
      {"frac", [](Limb* r, const Limb* a) { fracRational(r, a); }, rat(5), rat(0), 0},
  };
  // Unlike runBinary, each row runs once, into a separate result.
  for (const Case& c : cases) {
    const R& expected = c.expected;
    R r = rat(77, 5);
    clearArithmeticError();
    c.op(r.data(), c.a.data());
    EXPECT_EQ(arithmeticError(), c.error) << c.name << " " << show(c.a);
    EXPECT_EQ(show(r), show(expected)) << c.name << " " << show(c.a);
    EXPECT_EQ(r, expected) << c.name;
  }
}

TEST_F(RationalTest, ReducedPartsMustFitTheWidth) {
  setLimbs(1);
  // 2^63 / 3: times 3/2 the raw product is 3 * 2^63 over 6, too long for one limb until it is
  // reduced.
  const R big63 = ratOf(false, {Limb{1} << 63}, {3});
  R r = rat(0);
  // The cross products need two limbs; the reduced product 2^62 fits one.
  multiplyRational(r.data(), big63.data(), rat(3, 2).data(), false);
  EXPECT_EQ(arithmeticError(), 0u);
  EXPECT_EQ(r, ratOf(false, {Limb{1} << 62}, {1}));
  // A numerator that needs a second limb fails and leaves 0/1.
  multiplyRational(r.data(), big63.data(), rat(6).data(), false);
  // 2^63 / 3 times 6 reduces to 2^64, one bit more than the limb holds, so reduction cannot rescue
  // it.
  EXPECT_EQ(arithmeticError(), kErrOverflow);
  EXPECT_EQ(r, rat(0));
  clearArithmeticError();
  // rat takes a signed value, so 2^63 arrives as INT64_MIN and both operands are -2^63. Their sum
  // has magnitude 2^64 and overflows by one bit.
  addRational(r.data(), rat(kMax / 2 + 1).data(), rat(kMax / 2 + 1).data(), false);
  EXPECT_EQ(arithmeticError(), kErrOverflow);
  EXPECT_EQ(r, rat(0));
  clearArithmeticError();
  // Denominators 2^64 - 1 and 2^64 - 2 are coprime: the sum's denominator needs two limbs.
  addRational(r.data(), rat(1, kMax).data(), rat(1, kMax - 1).data(), false);
  EXPECT_EQ(arithmeticError(), kErrOverflow);
  EXPECT_EQ(r, rat(0));
  // An earlier error is kept, and a later operation still computes its value.
  addRational(r.data(), rat(1, 2).data(), rat(1, 3).data(), false);
  EXPECT_EQ(arithmeticError(), kErrOverflow);
  EXPECT_EQ(r, rat(5, 6));
  // Dividing by zero would record 202, but the overflow recorded earlier stays. The result is
  // still 0/1, so an operation judges its own failure separately from the code it found on entry.
  multiplyRational(r.data(), rat(1).data(), rat(0).data(), true);
  EXPECT_EQ(arithmeticError(), kErrOverflow);
  EXPECT_EQ(r, rat(0));
}

// The fractional x matters: a non-negative integer x is handed to the integer binomial, whereas
// this one enters the loop that looks at the cancel flag before each factor. With the request
// already made it stops at the first factor, and r changes from 1 to 0/1.
TEST_F(RationalTest, BinomialStopsOnRequest) {
  setLimbs(4);
  R r = rat(1);
  computationCancel().request();
  binomialRational(r.data(), rat(1, 2).data(), rat(3).data(), false);
  EXPECT_EQ(arithmeticError(), kErrCancelled);
  EXPECT_EQ(r, rat(0));
}

TEST_F(RationalTest, ComparisonsAndWords) {
  setLimbs(2);
  const R negativeZero = ratOf(true, {0}, {1});
  // expected is the signed order, magnitude the order when both signs are ignored.
  struct Case {
    R a;
    R b;
    int expected;
    int magnitude;
  };
  // Zeros of either sign compare equal. In the last row the cross products differ by just 1: their
  // high limbs agree and their low limbs are 3 and 4, so the comparison must go down to the lowest
  // limb.
  const Case cases[] = {
      {rat(1, 2), rat(1, 3), 1, 1},
      {rat(1, 3), rat(1, 2), -1, -1},
      {rat(-1, 2), rat(1, 3), -1, 1},
      {rat(-1, 2), rat(-1, 3), -1, 1},
      {rat(2, 3), rat(2, 3), 0, 0},
      {rat(-2, 3), rat(2, 3), -1, 0},
      {rat(0), negativeZero, 0, 0},
      {negativeZero, rat(1, 9), -1, -1},
      {negativeZero, rat(-1, 9), 1, -1},
      {rat(0), rat(-1, 9), 1, -1},
      {rat(5, 7), rat(3, 7), 1, 1},
      {rat(-5, 7), rat(-3, 7), -1, 1},
      {ratOf(false, {kMax}, {kMax - 1}), ratOf(false, {kMax - 1}, {kMax - 2}), -1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(compareRational(c.a.data(), c.b.data(), false), c.expected)
        << show(c.a) << " " << show(c.b);
    EXPECT_EQ(compareRational(c.a.data(), c.b.data(), true), c.magnitude)
        << show(c.a) << " " << show(c.b);
  }
  // The last argument makes the word negative, so -7/2 is compared with -3 and comes out smaller.
  EXPECT_EQ(compareRationalWord(rat(7, 2).data(), 3, false), 1);
  EXPECT_EQ(compareRationalWord(rat(7, 2).data(), 4, false), -1);
  EXPECT_EQ(compareRationalWord(rat(-7, 2).data(), 3, true), -1);
  EXPECT_EQ(compareRationalWord(rat(-3).data(), 3, true), 0);
  // 2^64 against the largest word: the second limb has to count.
  EXPECT_EQ(compareRationalWord(ratOf(false, {0, 1}, {1}).data(), kMax, false), 1);
  EXPECT_EQ(compareRationalWord(negativeZero.data(), 0, false), 0);

  // value is 0 whenever ok is false.
  struct Word {
    R a;
    std::uint32_t flags;
    Limb value;
    bool ok;
  };
  using namespace RationalToWordFlag;
  // Truncate drops the fraction and Magnitude drops the sign; without them a fraction or a
  // negative value is refused, though a negative zero passes as 0. Only the truncated value has to
  // fit: 3 * 2^64 / 2 is still above 2^64 and fails, while 3 * 2^64 / 4 = 3 * 2^62 fits although
  // its numerator has two limbs.
  const Word words[] = {
      {rat(42), 0, 42, true},
      {rat(-42), 0, 0, false},
      {rat(-42), Magnitude, 42, true},
      {negativeZero, 0, 0, true},
      {rat(7, 2), 0, 0, false},
      {rat(7, 2), Truncate, 3, true},
      {rat(-7, 2), Truncate | Magnitude, 3, true},
      {ratOf(false, {kMax}, {1}), 0, kMax, true},
      {ratOf(false, {0, 1}, {1}), 0, 0, false},
      {ratOf(false, {0, 3}, {2}), Truncate, 0, false},
      {ratOf(false, {0, 3}, {4}), Truncate, Limb{3} << 62, true},
  };
  for (const Word& w : words) {
    // Starting from the opposite of the expected answer proves that the function writes ok in both
    // outcomes.
    bool ok = !w.ok;
    EXPECT_EQ(rationalToWord(w.a.data(), w.flags, &ok), w.value) << show(w.a);
    EXPECT_EQ(ok, w.ok) << show(w.a);
  }
  // A failed conversion is reported through ok alone and records no error.
  EXPECT_EQ(arithmeticError(), 0u);
}

// Random fractions of small parts, reduced, with a random sign.
class RandomRationals {
 public:
  explicit RandomRationals(std::uint64_t seed) : limbs_(seed) {}
  // The caller chooses maxLimbs below the current width when results need room to grow. The width
  // is read on each call, so one generator serves several widths.
  R next(std::size_t maxLimbs) {
    R r(rationalWords(), 0);
    R p = limbs_.value(maxLimbs);
    R q = limbs_.value(maxLimbs);
    // A zero denominator would not be a fraction, so it becomes 1; this must happen before the
    // reduction.
    if (bigIsZero(q.data())) q[0] = 1;
    reduceFraction(p.data(), q.data());
    std::copy(p.begin(), p.end(), ratNumerator(r.data()));
    std::copy(q.begin(), q.end(), ratDenominator(r.data()));
    // The sign is drawn without looking at the numerator, so negative zeros occur and the tests
    // have to allow for them.
    r[0] = limbs_.below(2);
    return r;
  }

 private:
  RandomLimbs limbs_;
};

// Reduced, denominator at least 1, sign 0 or 1.
void expectWellFormed(const R& r, const char* what) {
  // A failed ASSERT leaves only this helper, not the test that called it; it keeps the gcd below
  // from running on a zero denominator.
  ASSERT_LE(r[0], 1u) << what;
  const Limb* den = ratDenominator(r.data());
  ASSERT_FALSE(bigIsZero(den)) << what;
  R g(bigWidth());
  if (bigIsZero(ratNumerator(r.data()))) {
    // Zero has the single form 0/1, with either sign, so it is checked on its own.
    EXPECT_TRUE(den[0] == 1 && bigLength(den) == 1) << what << " zero over " << show(r);
    return;
  }
  gcd(g.data(), ratNumerator(r.data()), den);
  EXPECT_TRUE(g[0] == 1 && bigLength(g.data()) == 1) << what << " not reduced: " << show(r);
}

// Gives 0 for a zero of either sign, which makes it comparable with the result of compareRational.
int sign(const R& a) {
  if (bigIsZero(ratNumerator(a.data()))) return 0;
  return a[0] == 1 ? -1 : 1;
}

TEST_F(RationalTest, RandomResultsSatisfyTheIdentities) {
  RandomRationals random(17);
  for (std::int64_t n : {1, 2, 4, 9}) {
    // The longest chain is (a + b) - b: the sum has parts of about 2n limbs, and combining it with
    // b again needs about 3n, so 4n leaves room.
    setLimbs(n * 4);  // parts of at most n limbs: sums and products fit
    for (int i = 0; i < 150; ++i) {
      const R a = random.next(static_cast<std::size_t>(n));
      const R b = random.next(static_cast<std::size_t>(n));
      // Allocated inside the loop, after setLimbs, so that their length matches the current width.
      R s(rationalWords()), t(rationalWords()), p(rationalWords()), q(rationalWords()),
          m(rationalWords());
      addRational(s.data(), a.data(), b.data(), false);
      expectWellFormed(s, "sum");
      addRational(t.data(), s.data(), b.data(), true);
      expectWellFormed(t, "difference");
      // Compared by value and not limb by limb, since a zero may come back with the other sign.
      EXPECT_EQ(compareRational(t.data(), a.data(), false), 0) << show(a) << " " << show(b);
      multiplyRational(p.data(), a.data(), b.data(), false);
      expectWellFormed(p, "product");
      if (sign(b) != 0) {
        multiplyRational(q.data(), p.data(), b.data(), true);
        expectWellFormed(q, "quotient");
        EXPECT_EQ(compareRational(q.data(), a.data(), false), 0) << show(a) << " " << show(b);
        // a = trunc(a / b) b + rem with |rem| < |b|, the remainder taking a's sign exactly when
        // it is not zero.
        divModRational(q.data(), m.data(), a.data(), b.data());
        expectWellFormed(q, "integer quotient");
        expectWellFormed(m, "remainder");
        EXPECT_TRUE(bigLength(ratDenominator(q.data())) == 1 && ratDenominator(q.data())[0] == 1);
        EXPECT_LT(compareRational(m.data(), b.data(), true), 0);
        // The identity is rebuilt from magnitudes because it does not hold with the signs: -7 by
        // -3 has quotient 2 and remainder 1, and 2 * -3 + 1 is -5, whereas 2 * 3 + 1 is 7.
        R back(rationalWords()), absB = b, absM = m, absQ = q, absA = a;
        absB[0] = absM[0] = absQ[0] = absA[0] = 0;
        multiplyRational(back.data(), absQ.data(), absB.data(), false);
        addRational(back.data(), back.data(), absM.data(), false);
        EXPECT_EQ(compareRational(back.data(), absA.data(), false), 0) << show(a) << " " << show(b);
      }
      // The comparison agrees with the sign of the difference and with cross-multiplication.
      addRational(t.data(), a.data(), b.data(), true);
      EXPECT_EQ(compareRational(a.data(), b.data(), false), sign(t)) << show(a) << " " << show(b);
      // A full product of two N-limb parts takes 2N limbs.
      R l(2 * bigWidth()), r(2 * bigWidth());
      multiplyFull(l.data(), ratNumerator(a.data()), ratDenominator(b.data()));
      multiplyFull(r.data(), ratNumerator(b.data()), ratDenominator(a.data()));
      int cross = 0;
      // Runs from the most significant limb down and stops at the first difference. Signs play no
      // part here, so the result is checked against the comparison of magnitudes.
      for (std::size_t j = l.size(); j-- > 0 && cross == 0;)
        cross = l[j] < r[j] ? -1 : l[j] > r[j] ? 1 : 0;
      EXPECT_EQ(compareRational(a.data(), b.data(), true), cross);
      // The code keeps the first error, so one check here covers every operation of the round.
      ASSERT_EQ(arithmeticError(), 0u) << show(a) << " " << show(b);
    }
  }
}

// --- Text ----------------------------------------------------------------------------------------

struct ReadRational {
  R value;
  std::uint32_t error;
};

ReadRational read(const std::u16string& text, TextFlags flags = 0) {
  const auto storage = orv::testing::exactCopy(text);
  // Starts from a value no row expects, so a failed read must itself store 0/1.
  ReadRational r{rat(77, 5), 0};
  clearArithmeticError();
  parseRational(r.value.data(), storage.get(), static_cast<std::int64_t>(text.size()), flags);
  // Taken before the clear, so the caller gets the code of this read and the next operation starts
  // without one.
  r.error = arithmeticError();
  clearArithmeticError();
  return r;
}

TEST_F(RationalTest, ReadsFractions) {
  setLimbs(1);
  struct Case {
    const char16_t* text;
    TextFlags flags;
    R value;
    std::uint32_t error;
  };
  // Each part must be an integer after its exponent is applied: 1.5e3 is 1500 and passes, 1.5 does
  // not. A sign may stand only before the numerator. A zero denominator in text is 203, not the
  // 202 of a division. Parts must fit before reduction, so 2^64 / 2 fails with 200 although 2^63
  // would fit. The low flags give the base for both parts: in base 16, ff/10 is 255/16, and base 7
  // is refused with 100.
  const Case cases[] = {
      {u"3/4", 0, rat(3, 4), 0},
      {u"-3/4", 0, rat(-3, 4), 0},
      {u"+3/4", 0, rat(3, 4), 0},
      {u"6/8", 0, rat(3, 4), 0},
      {u"1.5e3/7", 0, rat(1500, 7), 0},
      {u" 3 / 4 ", 0, rat(3, 4), 0},
      {u"12", 0, rat(12), 0},
      {u"-12", 0, rat(-12), 0},
      {u"0/5", 0, rat(0), 0},
      {u"ff/10", 16, rat(255, 16), 0},
      {u"1'000/3", TextFlag::GroupDigits, rat(1000, 3), 0},
      {u"3/0", 0, rat(0), 203},
      {u"0/0", 0, rat(0), 203},
      {u"3/-4", 0, rat(0), 301},
      {u"3/+4", 0, rat(0), 301},
      {u"3/ +4", 0, rat(0), 301},
      {u"", 0, rat(0), 301},
      {u"  ", 0, rat(0), 301},
      {u"-", 0, rat(0), 301},
      {u"+-3", 0, rat(0), 301},
      {u"--3", 0, rat(0), 301},
      {u"/4", 0, rat(0), 301},
      {u"3/", 0, rat(0), 301},
      {u"1/2/3", 0, rat(0), 301},
      {u"1.5/2", 0, rat(0), 301},
      {u"3/4x", 0, rat(0), 301},
      {u"18446744073709551616/2", 0, rat(0), 200},
      {u"5/3", 7, rat(0), 100},
  };
  for (const Case& c : cases) {
    const ReadRational r = read(c.text, c.flags);
    EXPECT_EQ(r.error, c.error) << std::string(c.text,
                                               c.text + std::char_traits<char16_t>::length(c.text));
    EXPECT_EQ(r.value, c.value) << std::string(c.text,
                                               c.text + std::char_traits<char16_t>::length(c.text));
  }
  // An earlier error survives; the value is still read.
  R r = rat(0);
  recordArithmeticError(kErrDivisionByZero);
  // The length -1 means that the text ends at its terminator.
  parseRational(r.data(), u"6/4", -1, 0);
  EXPECT_EQ(r, rat(3, 2));
  parseRational(r.data(), u"6/x", -1, 0);
  EXPECT_EQ(r, rat(0));
  // The malformed text would give 301, but the earlier 202 is kept; only the value 0/1 shows that
  // the read failed.
  EXPECT_EQ(arithmeticError(), kErrDivisionByZero);
}

TEST_F(RationalTest, WritesFractions) {
  setLimbs(1);
  using namespace TextFlag;
  struct Case {
    R value;
    TextFlags flags;
    std::int64_t capacity;
    std::u16string text;
    std::uint32_t error;
  };
  // The capacity does not count the terminator: 1234/5 has six characters and fits 6, at 5 it is
  // replaced by the marker [$], and at 2 not even the marker fits, so the text is empty. A zero
  // denominator or a sign word other than 0 and 1 is written as [?] with 204. In an unsupported
  // base each part gets its own marker.
  const Case cases[] = {
      {rat(3, 4), 0, 20, u"3/4", 0},
      {rat(-3, 4), 0, 20, u"-3/4", 0},
      {rat(12), 0, 20, u"12", 0},
      {rat(-12), 0, 20, u"-12", 0},
      {ratOf(true, {0}, {1}), 0, 20, u"0", 0},
      {ratOf(true, {0}, {1}), ForceSign, 20, u"-0", 0},
      {rat(3, 4), ForceSign, 20, u"+3/4", 0},
      {rat(-3, 4), ForceSign, 20, u"-3/4", 0},
      {rat(255, 16), 16, 20, u"FF/10", 0},
      {rat(255, 16), 16 | LowerCaseHex, 20, u"ff/10", 0},
      {rat(1234567, 2), GroupDigits, 20, u"1'234'567/2", 0},
      {rat(12345, 7), ScientificNotation, 20, u"1.2345e+4/7e+0", 0},
      {ratOf(false, {3}, {0}), 0, 20, u"[?]", 204},
      {ratOf(true, {3}, {0}), 0, 20, u"-[?]", 204},
      {ratOf(2, {3}, {4}), ForceSign, 20, u"+[?]", 204},
      {rat(1234, 5), 0, 6, u"1234/5", 0},
      {rat(1234, 5), 0, 5, u"[$]", 300},
      {rat(-1234, 5), 0, 3, u"[$]", 300},
      {rat(1234, 5), 0, 2, u"", 300},
      {rat(3, 4), 9, 20, u"[P]/[P]", 100},
  };
  for (const Case& c : cases) {
    // The array is one longer than the capacity to hold the terminator, and the # filling shows
    // whether the terminator was really written.
    std::u16string storage(static_cast<std::size_t>(c.capacity) + 1, u'#');
    clearArithmeticError();
    const std::int64_t length = formatRational(storage.data(), c.capacity, c.value.data(), c.flags);
    EXPECT_EQ(arithmeticError(), c.error) << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(storage.substr(0, static_cast<std::size_t>(length)), c.text);
    EXPECT_EQ(storage[static_cast<std::size_t>(length)], u'\0');
  }
  clearArithmeticError();
  // No terminator when asked; the size to reserve without an array.
  std::u16string storage(4, u'#');
  EXPECT_EQ(formatRational(storage.data(), 3, rat(3, 4).data(), NoTerminator), 3);
  // The # after the text must survive, which proves that NoTerminator writes nothing past the last
  // digit.
  EXPECT_EQ(storage, u"3/4#");
  EXPECT_EQ(formatRational(nullptr, 0, rat(3, 4).data(), 0), 2 * textLengthEstimate(0) + 2);
}

TEST_F(RationalTest, RandomFractionsRoundTripInEveryBase) {
  using namespace TextFlag;
  RandomRationals random(23);
  for (std::int64_t n : {1, 3, 8}) {
    setLimbs(n);
    for (int i = 0; i < 40; ++i) {
      R a = random.next(static_cast<std::size_t>(n));
      // Without ForceSign the minus of a zero is not written, so the sign would be lost on the way
      // and the exact comparison below would fail.
      if (bigIsZero(ratNumerator(a.data()))) a[0] = 0;  // a negative zero reads back as -0
      for (TextFlags flags : {0u, GroupDigits, 2u, 8u | GroupDigits, 16u,
                              16u | LowerCaseHex | GroupDigits | InvariantSeparators}) {
        // The reported size has to be enough for these flags as well, separators included; a size
        // too small would show up as an error when reading the marker back.
        const std::int64_t capacity = formatRational(nullptr, 0, a.data(), flags);
        std::u16string text(static_cast<std::size_t>(capacity) + 1, u'\0');
        text.resize(
            static_cast<std::size_t>(formatRational(text.data(), capacity, a.data(), flags)));
        // Reading needs the same flags, since the text itself does not tell its base or its
        // separators.
        const ReadRational back = read(text, flags);
        ASSERT_EQ(back.error, 0u) << std::string(text.begin(), text.end());
        // Exact equality of limbs is fair here: a is already reduced, and reading reduces as well.
        ASSERT_EQ(back.value, a) << std::string(text.begin(), text.end());
      }
    }
  }
}

}  // namespace
}  // namespace orv::test

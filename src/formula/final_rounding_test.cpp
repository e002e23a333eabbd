// The one rounding of a result to the digit count: formulas worked at P + 2 digits and rounded
// to P against values rounded once from the exact value (a committed table from Python decimal
// and PARI/GP), and random arguments of every function against our own evaluation at far
// higher precision.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "formula/formula_test_support.h"
#include "numbers/decimal/complex.h"
#include "numbers/decimal/conversions.h"

namespace orv {
namespace {

struct RoundingCase {
  const char16_t* formula;
  int digits;
  const char16_t* expected;
};

const RoundingCase kTableCases[] = {
#include "formula/rounding_cases.inc"
};

struct ComplexRoundingCase {
  const char16_t* formula;
  int digits;
  const char16_t* real;
  const char16_t* imaginary;
};

const ComplexRoundingCase kComplexTableCases[] = {
#include "formula/complex_rounding_cases.inc"
};

using test::narrow;

std::vector<Limb> parsed(const std::u16string& text) {
  std::vector<Limb> x(decWords());
  decRound(x.data(), decParse(x.data(), text.data(), static_cast<std::int64_t>(text.size()), 0));
  return x;
}

// The formula at digits + 2 and the value the calculator shows: rounded once to digits.
std::vector<Limb> shown(const std::u16string& formula, std::int64_t digits) {
  decSetPrecision(digits + 2);
  std::vector<Limb> value(cplxWords());
  std::vector<Limb> out(cplxWords());
  FormulaContext c;
  c.text = formula.c_str();
  c.result = value.data();
  c.resultDigits = digits;
  evaluateFormula(c);
  EXPECT_EQ(c.error, 0u) << narrow(formula);
  valRoundDigits(out.data(), value.data(), digits, c.resultSide);
  return out;
}

std::string text(const Limb* x) { return test::valueText(x, false); }

class FinalRounding : public test::FormulaFixture {
 protected:
  void SetUp() override {
    FormulaFixture::SetUp();
    setNumberType(NumberType::Real);
  }
};

TEST_F(FinalRounding, DoubleRoundingCasesOfTheReport) {
  const RoundingCase cases[] = {
      {u"sqrt(0.57)", 2, u"0.75"},
      {u"sqrt(0.2)", 9, u"0.447213595"},
      {u"exp(1)", 34, u"2.718281828459045235360287471352662"},
      {u"123456789 + 0.499999", 9, u"123456789"},
      {u"1E15 + (-0.501)", 15, u"999999999999999"},
      {u"ln(9.99999999999266e999)", 15, u"2302.58509299404"},
      {u"-(1E15 - 0.501)", 15, u"-999999999999999"},
      {u"((2 - 0.4999))", 1, u"2"},
      {u"0.14999", 1, u"0.1"},    // read as 0.150 at three digits
      {u"0.845/0.338", 1, u"3"},  // exactly 2.5, its guard digits a shade below
      // A term lying wholly beyond the digits a sum keeps and its rounding limb.
      {u"1.5 - 1E-40", 1, u"1"},
      {u"-1E-40 + 1.5", 1, u"1"},
      {u"2.5 + (-1E-25)", 1, u"2"},
      {u"1.5 + 1E-40", 1, u"2"},
  };
  for (const RoundingCase& c : cases) {
    const std::vector<Limb> got = shown(c.formula, c.digits);
    EXPECT_EQ(text(got.data()), text(parsed(c.expected).data())) << narrow(c.formula);
  }
}

TEST_F(FinalRounding, ExactHalfWayValuesRoundAwayFromZero) {
  const RoundingCase cases[] = {
      {u"sqrt(0.5625)", 1, u"0.8"},   {u"sqrt(2.25)", 1, u"2"},       {u"cbrt(3.375)", 1, u"2"},
      {u"1.5^3", 3, u"3.38"},         {u"2.25^0.5", 1, u"2"},        {u"-0.25*0.5", 2, u"-0.13"},
      {u"atand(1)", 1, u"5E1"},       {u"log10(1E45)", 1, u"5E1"},   {u"log2(2^45)", 1, u"5E1"},
      {u"1/8", 2, u"0.13"},           {u"0.0625^0.25", 1, u"0.5"},    {u"ln(1)", 1, u"0"},
      {u"exp(0)", 1, u"1"},           {u"sqrt(4)", 5, u"2"},
  };
  for (const RoundingCase& c : cases) {
    const std::vector<Limb> got = shown(c.formula, c.digits);
    EXPECT_EQ(text(got.data()), text(parsed(c.expected).data())) << narrow(c.formula);
  }
}

TEST_F(FinalRounding, ValuesNearHalfWayPointsAgreeWithTheTable) {
  int wrong = 0;
  for (const RoundingCase& c : kTableCases) {
    const std::vector<Limb> got = shown(c.formula, c.digits);
    const std::vector<Limb> expected = parsed(c.expected);
    if (decCompare(got.data(), expected.data()) != 0 && ++wrong <= 10)
      ADD_FAILURE() << narrow(c.formula).substr(0, 80) << " at " << c.digits << " digits: "
                    << text(got.data()).substr(0, 60) << " instead of "
                    << text(expected.data()).substr(0, 60);
  }
  EXPECT_EQ(wrong, 0) << "of " << std::size(kTableCases);
}

// Each part of a complex result rounded once, from the side its last real operation left.
TEST_F(FinalRounding, ComplexPartsNearHalfWayPointsAgreeWithTheTable) {
  setNumberType(NumberType::Complex);
  const ComplexRoundingCase reportCases[] = {
      {u"(123456789+0i) + (0.499999+0i)", 9, u"123456789", u"0"},
      {u"(1+123456789i) + 0.499999i", 9, u"1", u"123456789"},
      {u"(123456789 + 0.499999)i", 9, u"0", u"123456789"},
      {u"(1E15+2i) - (0.501+1.499i)", 15, u"999999999999999", u"0.501"},
      {u"(1E15+1E15i) - (0.501+0.501i)", 15, u"999999999999999", u"999999999999999"},
      {u"(0.845+0.338i)/0.338", 1, u"3", u"1"},
      {u"(2+3i)*(4+5i)", 1, u"-7", u"2E1"},
      {u"(-90+215i)/(2+7i)", 1, u"3E1", u"2E1"},             // exactly 25 + 20i
      {u"(7.75-6.81i)/(6.22+7.08i)", 1, u"-0.0001", u"-1"},  // the real part's terms cancel
      {u"(1.5+2.5i) - (1E-40+1E-40i)", 1, u"1", u"2"},
      // A typed number read at three digits, alone or as an imaginary part, keeps its side.
      {u"0.14999", 1, u"0.1", u"0"},
      {u"(0.14999)i", 1, u"0", u"0.1"},
      {u"-0.14999i", 1, u"0", u"-0.1"},
  };
  std::vector<ComplexRoundingCase> cases(std::begin(reportCases), std::end(reportCases));
  cases.insert(cases.end(), std::begin(kComplexTableCases), std::end(kComplexTableCases));
  int wrong = 0;
  for (const ComplexRoundingCase& c : cases) {
    const std::vector<Limb> got = shown(c.formula, c.digits);
    if ((decCompare(got.data(), parsed(c.real).data()) != 0 ||
         decCompare(cplxImag(got.data()), parsed(c.imaginary).data()) != 0) &&
        ++wrong <= 10)
      ADD_FAILURE() << narrow(c.formula).substr(0, 80) << " at " << c.digits
                    << " digits: " << text(got.data()).substr(0, 80) << " instead of "
                    << narrow(c.real).substr(0, 30) << " " << narrow(c.imaginary).substr(0, 30);
  }
  EXPECT_EQ(wrong, 0) << "of " << cases.size();
}

// --- random arguments against a wider evaluation ---------------------------------------------

struct RandomFunction {
  const char* name;      // the formula is name(x), or x^y for "^"
  int lowExponent;       // x = m * 10^e, e in [lowExponent, highExponent]
  int highExponent;
  bool positive;
};

const RandomFunction kRandomFunctions[] = {
    {"+", -3, 3, false},    {"-", -3, 3, false},   {"*", -3, 3, false},
    {"/", -3, 3, false},    {"^", -1, 1, true},    {"sqrt", -20, 20, true},
    {"cbrt", -20, 20, true}, {"exp", -4, 1, false}, {"ln", -20, 20, true},
    {"log10", -20, 20, true}, {"log2", -20, 20, true}, {"sin", -4, 0, false},
    {"cos", -4, 0, false},  {"tan", -4, 0, false}, {"asin", -4, -1, false},
    {"acos", -4, -1, false}, {"atan", -4, 1, false}, {"sinh", -4, 1, false},
    {"cosh", -4, 1, false}, {"tanh", -4, 0, false}, {"asinh", -4, 3, false},
    {"acosh", 0, 3, true},   {"atanh", -4, -1, false},
};

std::string randomNumber(std::mt19937_64& rng, std::int64_t digits, const RandomFunction& f) {
  const std::int64_t n = std::uniform_int_distribution<std::int64_t>(1, digits)(rng);
  std::string m(1, static_cast<char>('1' + rng() % 9));
  for (std::int64_t i = 1; i < n; ++i) m.push_back(static_cast<char>('0' + rng() % 10));
  const int e = std::uniform_int_distribution<int>(f.lowExponent, f.highExponent)(rng);
  std::string x = m.substr(0, 1) + (n > 1 ? "." : "") + m.substr(1) + "E" + std::to_string(e);
  const bool negative = !f.positive && (rng() & 1) != 0;
  return negative ? "(-" + x + ")" : x;
}

std::u16string wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

struct RunCount {
  int checked = 0;
  int undecided = 0;  // the wider value itself too near a half-way point
  int snapped = 0;    // sin, cos, tan of a multiple of pi/2 at the working precision: 0
  int wrong = 0;
};

// The shown value of the formula against the wider value rounded once: decided when the wider
// value and its neighbours two units away round alike.
void compareWithWider(const std::u16string& formula, std::int64_t digits, RunCount& count) {
  const std::vector<Limb> got = shown(formula, digits);
  const std::int64_t wider = digits + 2 + 40;
  decSetPrecision(wider);
  std::vector<Limb> value(decWords());
  FormulaContext c;
  c.text = formula.c_str();
  c.result = value.data();
  evaluateFormula(c);
  if (c.error != 0 || !decIsFinite(value.data())) return;
  if (decIsZero(got.data())) {
    ++count.snapped;
    return;
  }
  std::vector<Limb> unit = parsed(u"2E" + wide(std::to_string(decExponent(value.data()) - wider + 1)));
  std::vector<Limb> low(decWords()), high(decWords()), r(decWords()), rLow(decWords()),
      rHigh(decWords()), g(decWords());
  decRound(low.data(), decSubtract(low.data(), value.data(), unit.data()));
  decRound(high.data(), decAdd(high.data(), value.data(), unit.data()));
  decRoundDigits(r.data(), value.data(), digits);
  decRoundDigits(rLow.data(), low.data(), digits);
  decRoundDigits(rHigh.data(), high.data(), digits);
  if (decCompare(rLow.data(), r.data()) != 0 || decCompare(rHigh.data(), r.data()) != 0) {
    ++count.undecided;
    return;
  }
  decConvertPrecision(g.data(), wider, got.data(), digits + 2);
  ++count.checked;
  if (decCompare(g.data(), r.data()) != 0 && ++count.wrong <= 5)
    ADD_FAILURE() << narrow(formula).substr(0, 80) << " at " << digits << ": "
                  << text(g.data()).substr(0, 60) << " instead of " << text(r.data()).substr(0, 60);
}

RunCount randomRun(const RandomFunction& f, int cases, std::int64_t lowDigits,
                   std::int64_t highDigits, std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  RunCount count;
  for (int i = 0; i < cases; ++i) {
    const std::int64_t p = std::uniform_int_distribution<std::int64_t>(lowDigits, highDigits)(rng);
    const std::string name = f.name;
    std::string formula;
    if (name.size() == 1 && name != "^") {
      formula = randomNumber(rng, p + 2, f) + name + randomNumber(rng, p + 2, f);
    } else if (name == "^") {
      RandomFunction exponent{"", -1, 0, false};
      formula = randomNumber(rng, p + 2, f) + "^" + randomNumber(rng, 3, exponent);
    } else {
      formula = name + "(" + randomNumber(rng, p + 2, f) + ")";
    }
    compareWithWider(wide(formula), p, count);
  }
  return count;
}

std::int64_t setting(const char* name, std::int64_t fallback) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != 0 ? std::atoll(v) : fallback;
}

class RandomRounding : public test::FormulaFixture,
                       public ::testing::WithParamInterface<RandomFunction> {
 protected:
  void SetUp() override {
    FormulaFixture::SetUp();
    setNumberType(NumberType::Real);
  }
};

TEST_P(RandomRounding, AgreesWithAWiderEvaluation) {
  const RunCount count = randomRun(GetParam(), 150, 1, 40, 40);
  EXPECT_EQ(count.wrong, 0) << count.checked << " checked";
  EXPECT_GT(count.checked, 100);
}

// The long runs, not part of the quick suite: ORV_ROUNDING_CASES cases per function at 1 to
// ORV_ROUNDING_DIGITS digits (100,000 and 1000 unless set), ORV_ROUNDING_HIGH_CASES at 9960.
TEST_P(RandomRounding, DISABLED_ManyArgumentsAgreeWithAWiderEvaluation) {
  const auto cases = static_cast<int>(setting("ORV_ROUNDING_CASES", 100000));
  const std::int64_t digits = setting("ORV_ROUNDING_DIGITS", 1000);
  const RunCount count = randomRun(GetParam(), cases, 1, digits, setting("ORV_ROUNDING_SEED", 1));
  std::printf("%s: %d checked, %d undecided, %d snapped to 0, %d wrong\n", GetParam().name,
              count.checked, count.undecided, count.snapped, count.wrong);
  EXPECT_EQ(count.wrong, 0);
  const auto high = static_cast<int>(setting("ORV_ROUNDING_HIGH_CASES", 0));
  if (high > 0) {
    // The wider evaluation needs 42 digits more than the shown ones, within the 10,005 there are.
    const RunCount big = randomRun(GetParam(), high, 9960, 9960, 2);
    std::printf("%s at 9960: %d checked, %d undecided, %d wrong\n", GetParam().name,
                big.checked, big.undecided, big.wrong);
    EXPECT_EQ(big.wrong, 0);
  }
}

std::string testName(const ::testing::TestParamInfo<RandomFunction>& param) {
  const std::string n = param.param.name;
  if (n == "+") return "plus";
  if (n == "-") return "minus";
  if (n == "*") return "times";
  if (n == "/") return "divide";
  if (n == "^") return "power";
  return n;
}

INSTANTIATE_TEST_SUITE_P(Functions, RandomRounding, ::testing::ValuesIn(kRandomFunctions), testName);

}  // namespace
}  // namespace orv

namespace orv {
namespace {

// --- complex quotients against a wider evaluation --------------------------------------------

// Each part of the shown quotient against the same quotient worked at twice the digits and
// 60 more, rounded once, where that value and its neighbours a million units away round alike. A
// quarter of the dividends is c + c' i with c' the digits of c with one changed, times a
// divisor of opposite parts, so that a numerator cancels to a few digits.
RunCount complexQuotientRun(int cases, std::int64_t lowDigits, std::int64_t highDigits,
                            std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  const RandomFunction range{"", -3, 3, false};
  RunCount count;
  for (int i = 0; i < cases; ++i) {
    const std::int64_t p = std::uniform_int_distribution<std::int64_t>(lowDigits, highDigits)(rng);
    std::string a = randomNumber(rng, p + 2, range), b = randomNumber(rng, p + 2, range);
    std::string c = randomNumber(rng, p + 2, range), d = randomNumber(rng, p + 2, range);
    if (rng() % 4 == 0) {
      b = a;  // a c + b d = c (a - b) with d = -c
      const std::size_t at = b.find_last_of("0123456789", b.find('E'));
      b[at] = b[at] == '9' ? '8' : static_cast<char>(b[at] + 1);
      d = "(-" + c + ")";
    }
    const std::u16string formula = wide("(" + a + "+" + b + "i)/(" + c + "+" + d + "i)");
    setNumberType(NumberType::Complex);
    const std::vector<Limb> got = shown(formula, p);
    const std::int64_t wider = 2 * (p + 2) + 60;  // a cancelled numerator loses up to p + 2
    decSetPrecision(wider);
    std::vector<Limb> value(cplxWords());
    FormulaContext ctx;
    ctx.text = formula.c_str();
    ctx.result = value.data();
    evaluateFormula(ctx);
    if (ctx.error != 0) continue;
    for (int part = 0; part < 2; ++part) {
      const Limb* v = value.data() + part * decWords();
      if (!decIsFinite(v)) continue;
      std::vector<Limb> unit = parsed(u"1E" + wide(std::to_string(decExponent(v) - wider + 7)));
      std::vector<Limb> low(decWords()), high(decWords()), r(decWords()), rLow(decWords()),
          rHigh(decWords()), g(decWords());
      decRound(low.data(), decSubtract(low.data(), v, unit.data()));
      decRound(high.data(), decAdd(high.data(), v, unit.data()));
      decRoundDigits(r.data(), v, p);
      decRoundDigits(rLow.data(), low.data(), p);
      decRoundDigits(rHigh.data(), high.data(), p);
      if (decCompare(rLow.data(), r.data()) != 0 || decCompare(rHigh.data(), r.data()) != 0) {
        ++count.undecided;
        continue;
      }
      decConvertPrecision(g.data(), wider, got.data() + part * decWordsFor(p + 2), p + 2);
      ++count.checked;
      if (decCompare(g.data(), r.data()) != 0 && ++count.wrong <= 5)
        ADD_FAILURE() << narrow(formula).substr(0, 120) << " at " << p << ", part " << part
                      << ": " << text(g.data()).substr(0, 60) << " instead of "
                      << text(r.data()).substr(0, 60);
    }
  }
  return count;
}

TEST_F(FinalRounding, ComplexQuotientsAgreeWithAWiderEvaluation) {
  const RunCount count = complexQuotientRun(300, 1, 40, 41);
  EXPECT_EQ(count.wrong, 0) << count.checked << " checked";
  EXPECT_GT(count.checked, 400);
}

// The long run, not part of the quick suite: ORV_ROUNDING_CASES quotients at 1 to
// ORV_ROUNDING_DIGITS digits (100,000 and 1000 unless set).
TEST_F(FinalRounding, DISABLED_ManyComplexQuotientsAgreeWithAWiderEvaluation) {
  const auto cases = static_cast<int>(setting("ORV_ROUNDING_CASES", 100000));
  const RunCount count = complexQuotientRun(cases, 1, setting("ORV_ROUNDING_DIGITS", 1000),
                                            setting("ORV_ROUNDING_SEED", 1));
  std::printf("complex quotients: %d checked, %d undecided, %d wrong\n", count.checked,
              count.undecided, count.wrong);
  EXPECT_EQ(count.wrong, 0);
}

}  // namespace
}  // namespace orv

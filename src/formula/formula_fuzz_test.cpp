// Random token strings in every number type: the evaluator must neither crash nor leak heap or
// scratch memory, and every failure is one formula error at a position inside the text.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "formula/formula_test_support.h"

namespace orv {
namespace {

class FormulaFuzz : public test::FormulaFixture {};

TEST_F(FormulaFuzz, RandomTokenStringsFailCleanly) {
  // Valid tokens are mixed with broken ones such as 1.2.3, 2e and #. Function names bring their
  // opening parenthesis, so the pieces drawn next can form an argument.
  static const char16_t* const kPieces[] = {
      u"0", u"1", u"2", u"7", u"10", u"0.5", u"1e3", u"255", u"0x1F", u"0y101", u"1.2.3",
      u"1'000", u"2e", u"+", u"-", u"*", u"/", u"^", u" mod ", u"(", u")", u"(", u")", u";",
      u"i", u"pi", u"\u03C0", u"x", u"y", u"ans", u"zz", u" ", u"\t", u"#", u"\r\n", u"\u00B5",
      u"sqrt(", u"cbrt(", u"ln(", u"log2(", u"exp(", u"abs(", u"sind(", u"tan(", u"atang(",
      u"cosh(", u"fact(", u"root(", u"sqrtc(", u"cbrtc(", u"rootc(", u"arg(", u"realp(",
      u"trunc(", u"frac(", u"ncr(", u"npr(", u"logx(", u"gcd(", u"lcm(", u"powmod(", u"round(",
  };
  constexpr int kPieceCount = sizeof(kPieces) / sizeof(kPieces[0]);
  // x is usable; y names another variable and ans is cut short, so both fail when a formula uses
  // them.
  const FormulaVariable vars[] = {{u"x", u"3", nullptr}, {u"y", u"x", nullptr},
                                  {u"ans", u"2*(1", nullptr}};
  // A fixed seed repeats the same formulas on each run, so a failure can be reproduced.
  std::mt19937 random(20261216);
  const NumberType types[] = {NumberType::Real, NumberType::Complex,
                              NumberType::UnsignedInteger, NumberType::Rational};
  for (NumberType type : types) {
    test::useType(type);
    for (int round = 0; round < 1500; ++round) {
      // Every tenth round draws up to 120 pieces instead of 14, enough to reach the limit of 50
      // stack entries.
      const int pieces = static_cast<int>(random() % (round % 10 == 0 ? 120 : 14)) + 1;
      std::u16string formula;
      for (int k = 0; k < pieces; ++k) formula += kPieces[random() % kPieceCount];
      std::vector<Limb> result(valSize() / sizeof(Limb));
      FormulaContext c;
      c.text = formula.c_str();
      c.result = result.data();
      // Odd rounds run without variables, where the prescan returns at once.
      if (round % 2 == 0) {
        c.variables = vars;
        c.variableCount = 3;
      }
      unsigned char* before = heapTop();
      evaluateFormula(c);
      const std::string shown = test::narrow(formula);
      ASSERT_EQ(heapTop(), before) << shown;
      ASSERT_EQ(scratchLimbsInUse(), 0u) << shown;
      ASSERT_EQ(arithmeticError(), 0u) << shown;
      if (c.error == 0) continue;
      ASSERT_GE(c.error, 10200u) << shown;
      ASSERT_LE(c.error, 10212u) << shown;
      ASSERT_GE(c.errorPosition, 1u) << shown;
      ASSERT_LE(c.errorPosition, formula.size() + 1) << shown;
      // An error at the end of the text has position size + 1, and this check then allows it only
      // length 0.
      ASSERT_LE(c.errorPosition - 1 + c.errorLength, formula.size()) << shown;
    }
  }
}

}  // namespace
}  // namespace orv

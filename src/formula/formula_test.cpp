/*
 * Checks the formula evaluator from the outside: a formula goes in as text, and the outcome comes
 * back as one string that holds either the value or an error code with its position. Two tables
 * carry most of the cases, and separate tests cover variables, the stack limit, an unknown number
 * type, a stop request and the message texts. The number type, the stop request and the message
 * language are shared state that outlives a call, so the tests choose the type before they
 * evaluate and undo a stop or a language change at their end. Many checks also depend on where an
 * error is reported, so changing when the parser reduces can break them even if the values stay
 * right.
 */
#include <gtest/gtest.h>

#include <string>

#include "formula/formula_test_support.h"
#include "numbers/cancel.h"

namespace orv {
namespace {

using test::evaluate;
using test::narrow;
using test::useType;

constexpr NumberType R = NumberType::Real;
constexpr NumberType C = NumberType::Complex;
constexpr NumberType U = NumberType::UnsignedInteger;
constexpr NumberType Q = NumberType::Rational;

// GoogleTest does not allow TEST and TEST_F under one suite name, which is why the message test
// below, which needs no fixture, has a suite of its own.
class Formula : public test::FormulaFixture {};

// Expected values by hand: "#code@position" for a failure, "~" for an inexact integer result.
TEST_F(Formula, EdgeCasesTable) {
  // Positions are 1-based and name the token that triggered the work. In "1/0" the division runs
  // only when the end token at offset 3 arrives, hence "#10203@4"; in "(1/0)+2" the closing
  // parenthesis at offset 4 triggers it, hence "@5".
  struct Case {
    NumberType type;
    std::u16string formula;
    std::string expected;
  };
  // Some rows pin down binding. "7 mod 4*2" is 6 because mod and * share a level and run left to
  // right: 3, then 3*2. "2^3^2" groups from the right, 2^9 = 512. A leading minus is weaker than
  // the power, so "-3^2" is -9. A following i is stronger than division: "1/2i" is 1/(2i) = -0.5i.
  // A sign is accepted at the start and after "(" or ";", but not after an operator, so "2*-3" is
  // a syntax error at 3.
  const Case cases[] = {
      // Grammar and syntax errors.
      {R, u"", "#10202@1"},
      {R, u"  \r\n", "#10202@5"},
      {R, u"1+", "#10202@3"},
      {R, u"  1+", "#10202@5"},
      {R, u"(2", "#10202@3"},
      {R, u"sqrt(2", "#10202@7"},
      {R, u"2)", "#10201@2"},
      {R, u"()", "#10200@2"},
      {R, u"2*-3", "#10200@3"},
      {R, u"2^-1", "#10200@3"},
      {R, u"1--2", "#10200@3"},
      {R, u"2(3)", "#10200@2"},
      {R, u"(1)(2)", "#10200@4"},
      {R, u"sqrt 4", "#10200@6"},
      {R, u"sqrt()", "#10200@6"},
      {R, u"pi()", "#10200@3"},
      {R, u"root(8)", "#10206@1"},
      {R, u"sqrt(4;2)", "#10206@1"},
      {R, u"mod(1;2)", "#10200@1"},
      {R, u"(1;2)", "#10200@3"},
      {R, u"1;2", "#10200@1"},
      {R, u"1+2;3", "#10200@1"},  // the merged span 1+2 starts at position 1
      {R, u"3\t4", "#10200@2"},
      {R, u"0b101", "#10200@2"},
      {R, u"1 000", "#10200@3"},
      {R, u"x+1", "#10211@1"},
      {R, u"1+*a", "#10200@3"},
      // Precedence, associativity and signs.
      {R, u"-(-3)", "3"},
      {R, u"(-3)^2", "9"},
      {R, u"-3^2", "-9"},
      {R, u"-2^2", "-4"},
      {R, u"-2*3", "-6"},
      {R, u"2^3^2", "512"},
      {R, u"8/2/2", "2"},
      {R, u"2*3 mod 4", "2"},
      {R, u"7 mod 4*2", "6"},
      {R, u"2^3 mod 5", "3"},
      {R, u"1-2+3", "2"},
      {R, u"root(3;-8)", "-2"},
      {R, u"root(2;-8)", "#10203@10"},
      {R, u"2e5+1'000", "201000"},
      // Arithmetic failures at the token that completed the operation.
      {R, u"1/0", "#10203@4"},
      {R, u"(1/0)+2", "#10203@5"},
      {R, u"exp(1)*0x10", "#10208@8"},
      {R, u"0x10", "#10208@1"},
      {R, u"1.2.3", "#10208@1"},
      {R, u"2i", "#10207@2"},
      // Powers: exact shortcuts and the exponential.
      {R, u"2^0.5", "1.414213562373095"},
      {R, u"2^(-1)", "0.5"},
      {R, u"10^(-3)", "0.001"},
      {R, u"3^2", "9"},
      {R, u"4*0.25", "1"},
      {R, u"(-3)*0.5", "-1.5"},
      {R, u"1/(-4)", "-0.25"},
      {R, u"1/3", "0.3333333333333333"},
      // Trigonometry at exact angles.
      {R, u"sin(pi)", "0"},
      {R, u"cos(pi/2)", "0"},
      {R, u"tan(pi/2)", "#10203@1"},
      {R, u"sind(180)", "0"},
      {R, u"tand(90)", "#10203@1"},
      {R, u"asind(1)", "90"},
      {R, u"asing(1)", "100"},
      {R, u"logx(2;8)", "3"},
      {R, u"round(0.5)", "1"},
      {R, u"round(-0.45)", "0"},
      {R, u"round(-2.5)", "-3"},
      {R, u"round(0.04)", "0"},
      {R, u"arg(1)", "#10207@1"},
      {R, u"rootc(3;8;1)", "#10207@1"},
      {R, u"powmod(2;3;5)", "#10209@1"},
      // Complex numbers and the imaginary unit.
      {C, u"i*i", "-1"},
      {C, u"(1+i)i", "#10208@6"},
      {C, u"2i", "2i"},
      {C, u"1/2i", "-0.5i"},
      {C, u"(1+2)i", "3i"},
      {C, u"sqrt(4)i", "2i"},
      {C, u"7 mod 3", "1"},
      {C, u"(1+i) mod 2", "#10203@12"},
      {C, u"sqrt(-4)", "#10203@8"},
      {C, u"sqrtc(-4;0)", "2i"},
      {C, u"sqrtc(-4;1)", "-2i"},
      {C, u"sqrtc(0;1)", "0"},
      {C, u"sqrtc(2i;0)", "1+i"},
      {C, u"sqrtc(-2i;0)", "1-i"},
      {C, u"cbrtc(-8;0)", "1+1.732050807568877i"},
      {C, u"cbrtc(8;1)", "-1+1.732050807568877i"},
      {C, u"cbrtc(8;2)", "-1-1.732050807568877i"},
      {C, u"cbrtc(-8;1)", "-2"},
      {C, u"cbrtc(8;3)", "#10203@10"},
      {C, u"sqrtc(4;0.5)", "#10203@12"},
      {C, u"realp(3+4i)", "3"},
      {C, u"imagp(3+4i)", "4"},
      {C, u"argd(i)", "90"},
      {C, u"sin(i)", "#10203@6"},
      {C, u"ln(i)", "#10203@5"},
      {C, u"trunc(2.5-3.5i)", "2-3i"},
      {C, u"0x10", "#10208@1"},
      // Unsigned integers: prefixes, truncation and the inexact flag.
      {U, u"0x10", "16"},
      {U, u"0y101", "5"},
      {U, u"0t17", "15"},
      {U, u"0xff+0XA", "265"},
      {U, u"0y12", "#10208@1"},
      {U, u"7/2", "3~"},
      {U, u"8/2", "4"},
      {U, u"2-3", "#10203@4"},
      {U, u"-1", "#10203@3"},
      {U, u"sqrt(10)", "3~"},
      {U, u"sqrt(9)", "3"},
      {U, u"log2(1024)", "10"},
      {U, u"log2(1000)", "9~"},
      {U, u"exp(1)", "#10203@6"},
      {U, u"ln(4)", "#10203@5"},
      {U, u"frac(7)", "0"},
      {U, u"round(7)", "7"},
      {U, u"trunc(7)", "7"},
      {U, u"powmod(2;10;1000)", "24"},
      {U, u"2^64", "18446744073709551616"},
      {U, u"10^20", "100000000000000000000"},
      {U, u"3*2^62", "13835058055282163712"},
      {U, u"1/0", "#10203@4"},
      // Rationals: exact results or failures.
      {Q, u"1/3+1/6", "1/2"},
      {Q, u"-7 mod 3", "-1"},
      {Q, u"2^(-2)", "1/4"},
      {Q, u"10^(-2)", "1/100"},
      {Q, u"(2/3)^2", "4/9"},
      {Q, u"round(5/2)", "3"},
      {Q, u"round(-5/2)", "-3"},
      {Q, u"round(7/3)", "2"},
      {Q, u"trunc(-7/2)", "-3"},
      {Q, u"frac(-7/2)", "-1/2"},
      {Q, u"log2(1/8)", "-3"},
      {Q, u"log2(3)", "#10203@7"},
      {Q, u"cbrt(8/27)", "2/3"},
      {Q, u"cbrt(-8/27)", "-2/3"},
      {Q, u"cbrt(2)", "#10203@7"},
      {Q, u"sin(1)", "#10203@6"},
      {Q, u"pi", "#10203@1"},
  };
  for (const Case& c : cases) {
    // The type must be set before the evaluation, because it selects the layout of the values the
    // evaluator creates.
    useType(c.type);
    const test::Outcome o = evaluate(c.formula);
    EXPECT_EQ(o.text, c.expected) << narrow(c.formula) << " in type " << static_cast<int>(c.type);
    // This holds for failing rows too: an evaluation that stops halfway must still release what it
    // took from the heap.
    EXPECT_EQ(o.heapAfter, o.heapBefore) << narrow(c.formula);
  }
}

// One call per function and type: the right computation, or the right error at the right place.
TEST_F(Formula, EveryFunctionInEveryType) {
  // One formula has four expected outcomes. Where a type lacks a function, the row fails even if
  // the result would be representable: ln(1) is 0, yet integers and rationals give "#10203@5", the
  // closing parenthesis.
  struct Case {
    std::u16string formula;
    std::string real, complex, integer, fraction;
  };
  // In the integer column an operand may be cut before the function sees it. In "round(5/2)" the
  // division already yields 2, so the result is "2~" and not 3. In "abs(0-3)" the subtraction
  // falls below zero and fails at the closing parenthesis, position 8. "tang(100)" fails at the
  // name, position 1, where the type has the function but the argument is a pole, and at position
  // 9 where the type has no such function.
  const Case cases[] = {
      {u"sqrt(16)", "4", "4", "4", "4"},
      {u"cbrt(27)", "3", "3", "3", "3"},
      {u"ln(1)", "0", "0", "#10203@5", "#10203@5"},
      {u"log2(8)", "3", "3", "3", "3"},
      {u"log10(1000)", "3", "3", "3", "3"},
      {u"exp(0)", "1", "1", "#10203@6", "#10203@6"},
      {u"abs(0-3)", "3", "3", "#10203@8", "3"},
      {u"sin(0)", "0", "0", "#10203@6", "#10203@6"},
      {u"cos(0)", "1", "1", "#10203@6", "#10203@6"},
      {u"tan(0)", "0", "0", "#10203@6", "#10203@6"},
      {u"asin(1)", "1.570796326794897", "1.570796326794897", "#10203@7", "#10203@7"},
      {u"acos(1)", "0", "0", "#10203@7", "#10203@7"},
      {u"atan(1)", "0.7853981633974483", "0.7853981633974483", "#10203@7", "#10203@7"},
      {u"sind(30)", "0.5", "0.5", "#10203@8", "#10203@8"},
      {u"cosd(90)", "0", "0", "#10203@8", "#10203@8"},
      {u"tand(180)", "0", "0", "#10203@9", "#10203@9"},
      {u"asind(1)", "90", "90", "#10203@8", "#10203@8"},
      {u"acosd(0)", "90", "90", "#10203@8", "#10203@8"},
      {u"atand(1)", "45", "45", "#10203@8", "#10203@8"},
      {u"sing(200)", "0", "0", "#10203@9", "#10203@9"},
      {u"cosg(100)", "0", "0", "#10203@9", "#10203@9"},
      {u"tang(100)", "#10203@1", "#10203@1", "#10203@9", "#10203@9"},
      {u"asing(1)", "100", "100", "#10203@8", "#10203@8"},
      {u"acosg(0)", "100", "100", "#10203@8", "#10203@8"},
      {u"atang(1)", "50", "50", "#10203@8", "#10203@8"},
      {u"sinh(0)", "0", "0", "#10203@7", "#10203@7"},
      {u"cosh(0)", "1", "1", "#10203@7", "#10203@7"},
      {u"tanh(0)", "0", "0", "#10203@7", "#10203@7"},
      {u"asinh(0)", "0", "0", "#10203@8", "#10203@8"},
      {u"acosh(1)", "0", "0", "#10203@8", "#10203@8"},
      {u"atanh(0)", "0", "0", "#10203@8", "#10203@8"},
      {u"fact(5)", "120", "120", "120", "120"},
      {u"root(3;8)", "2", "2", "2", "2"},
      {u"sqrtc(4;0)", "#10207@1", "2", "#10207@1", "#10207@1"},
      {u"cbrtc(8;0)", "#10207@1", "2", "#10207@1", "#10207@1"},
      {u"rootc(3;8;0)", "#10207@1", "2", "#10207@1", "#10207@1"},
      {u"arg(1)", "#10207@1", "0", "#10207@1", "#10207@1"},
      {u"argd(1)", "#10207@1", "0", "#10207@1", "#10207@1"},
      {u"argg(1)", "#10207@1", "0", "#10207@1", "#10207@1"},
      {u"realp(3)", "#10207@1", "3", "#10207@1", "#10207@1"},
      {u"imagp(3)", "#10207@1", "0", "#10207@1", "#10207@1"},
      {u"\u03C0", "3.141592653589793", "3.141592653589793", "#10203@1", "#10203@1"},
      {u"pi", "3.141592653589793", "3.141592653589793", "#10203@1", "#10203@1"},
      {u"trunc(7/2)", "3", "3", "3~", "3"},
      {u"frac(7/2)", "0.5", "0.5", "0~", "1/2"},
      {u"ncr(5;2)", "10", "10", "10", "10"},
      {u"npr(5;2)", "20", "20", "20", "20"},
      {u"7 mod 4", "3", "3", "3", "3"},
      {u"logx(2;8)", "3", "3", "3", "3"},
      {u"gcd(12;18)", "6", "6", "6", "6"},
      {u"lcm(4;6)", "12", "12", "12", "12"},
      {u"powmod(2;10;1000)", "#10209@1", "#10209@1", "24", "#10209@1"},
      {u"round(5/2)", "3", "3", "2~", "3"},
  };
  for (const Case& c : cases) {
    // The order here ties the columns to their types and must follow the meaning of the fields in
    // Case. The pointers refer to the current row, so no strings are copied.
    const std::pair<NumberType, const std::string*> columns[] = {
        {R, &c.real}, {C, &c.complex}, {U, &c.integer}, {Q, &c.fraction}};
    for (const auto& [type, expected] : columns) {
      useType(type);
      EXPECT_EQ(evaluate(c.formula).text, *expected)
          << narrow(c.formula) << " in type " << static_cast<int>(type);
    }
  }
}

TEST_F(Formula, VariablesAreScannedFirstAndEvaluatedOnce) {
  useType(R);
  // A null value means that the text is evaluated on first use. The second x is a deliberate
  // duplicate, and y names another variable.
  const FormulaVariable vars[] = {{u"x", u"2", nullptr},
                                  {u"y", u"x+1", nullptr},
                                  {u"bad", u"1+", nullptr},
                                  {u"x", u"99", nullptr}};
  EXPECT_EQ(evaluate(u"x*3", vars, 4).text, "6");
  // 2+2 gives 4; had the last x won, the result would be 198.
  EXPECT_EQ(evaluate(u"x+x", vars, 4).text, "4");  // the first x in list order wins
  // The text of a variable cannot use other variables, so y fails although x is in the list. The
  // error points at y in the outer formula, position 3.
  EXPECT_EQ(evaluate(u"1+y", vars, 4).text, "#10212@3");
  // The text "1+" ends too early, but the caller sees 10212 at the name and not the inner error
  // 10202.
  EXPECT_EQ(evaluate(u"x+bad", vars, 4).text, "#10212@3");
  // With a variable list the names are checked before parsing, so the unknown a at position 4 is
  // reported ahead of the misplaced * at 3. The same formula without variables gives "#10200@3" in
  // the first table.
  EXPECT_EQ(evaluate(u"1+*a", vars, 4).text, "#10211@4");
  EXPECT_EQ(evaluate(u"a+1", vars, 4).text, "#10211@1");
  // A variable given with its value is not evaluated from its text.
  std::vector<Limb> seven(decWords());
  // decParse fills the buffer first, since its return value is an argument of decRound.
  decRound(seven.data(), decParse(seven.data(), u"7", -1, 0));
  // The text would fail if it were evaluated, so a result of 49 proves that the supplied value was
  // used. The entry only points to the buffer, which must outlive the evaluation.
  const FormulaVariable given[] = {{u"s", u"not a formula", seven.data()}};
  EXPECT_EQ(evaluate(u"s*s", given, 1).text, "49");
  // An integer variable that truncated makes the whole result inexact.
  useType(U);
  // 7/2 is cut to 3 and marked inexact. 3*2 is exact in itself, but the mark carries over, giving
  // "6~".
  const FormulaVariable half[] = {{u"h", u"7/2", nullptr}};
  EXPECT_EQ(evaluate(u"h*2", half, 1).text, "6~");
}

// The stack holds 50 entries, whatever the formula; the heap is always released.
TEST_F(Formula, StackLimitIsAnErrorNotAnOverrun) {
  useType(R);
  // 49 parentheses and one number fill the 50 entries exactly. With 50 parentheses the number at
  // position 51 no longer fits.
  const std::u16string open49(49, u'(');
  EXPECT_EQ(evaluate(open49 + u"1" + std::u16string(49, u')')).text, "1");
  EXPECT_EQ(evaluate(std::u16string(50, u'(') + u"1").text, "#10204@51");
  std::u16string chain = u"2";
  // Powers group from the right, so nothing reduces before the end: one operand plus 24 pairs of
  // operator and operand make 49 entries. One more "^" takes the 50th, and its operand at position
  // 51 fails.
  for (int k = 0; k < 24; ++k) chain += u"^1";
  EXPECT_EQ(evaluate(chain).text, "2");  // 49 entries wait
  EXPECT_EQ(evaluate(chain + u"^1").text, "#10204@51");
  // Long formulas that reduce as they go have no limit.
  std::u16string sum = u"1";
  // Addition groups from the left, so a waiting sum is reduced when the next plus arrives and the
  // stack stays shallow.
  for (int k = 0; k < 5000; ++k) sum += u"+1";
  EXPECT_EQ(evaluate(sum).text, "5001");
  EXPECT_EQ(evaluate(std::u16string(5000, u'(')).text, "#10204@51");
  // The first minus, at position 6, is a valid sign; the second, at 7, is a syntax error, so the
  // stack never fills up.
  EXPECT_EQ(evaluate(u"sqrt(" + std::u16string(3000, u'-')).text, "#10200@7");
}

TEST_F(Formula, UnknownNumberTypeFailsWithoutTouchingTheResult) {
  setNumberType(static_cast<NumberType>(7));
  // Recognisable values, so that a write to the result would show.
  Limb result[4] = {11, 22, 33, 44};
  FormulaContext c;
  c.text = u"1+1";
  c.result = result;
  unsigned char* before = heapTop();
  evaluateFormula(c);
  // The caller gets the formula code 10203, while the arithmetic error behind it must be cleared
  // again on return.
  EXPECT_EQ(c.error, static_cast<std::uint32_t>(kFormulaArithmetic));
  EXPECT_EQ(result[0], 11u);
  EXPECT_EQ(arithmeticError(), 0u);
  EXPECT_EQ(heapTop(), before);
}

TEST_F(Formula, StopRequestBecomesTheAbortError) {
  useType(Q);
  // The request is made before the evaluation starts, so the outcome does not depend on timing.
  computationCancel().request();
  // Whatever token was being handled, the stop is reported at position 1.
  EXPECT_EQ(evaluate(u"1+ncr(100;50)*2").text, "#10210@1");
  // A request left standing would also stop later evaluations. The check above is an EXPECT, which
  // continues after a failure, so this line is still reached.
  computationCancel().reset();
}

TEST(FormulaErrors, TemplatesAndTexts) {
  selectLanguage(kLanguageEnglish);
  // One character more than the capacity, for the terminator.
  char16_t text[kFormulaErrorTextCapacity + 1];
  formulaErrorText(10200, 3, text);
  EXPECT_EQ(narrow(text), "Syntax error at character position 3!");
  // The English text for this code has no place for a position, so the 9 does not appear.
  formulaErrorText(10202, 9, text);
  EXPECT_EQ(narrow(text), "Unexpected end of formula!");
  EXPECT_EQ(std::u16string(formulaErrorTemplate(4711)),
            std::u16string(formulaErrorTemplate(10205)));
  // 10199 lies just below the first code and falls back to the internal error; 10212 is the last
  // code with a template of its own. Templates come back unformatted, with %d still in them.
  EXPECT_EQ(std::u16string(formulaErrorTemplate(10199)),
            u"Internal formula error at character position %d occurred!");
  EXPECT_EQ(std::u16string(formulaErrorTemplate(10212)),
            u"The variable at character position %d could not be evaluated!");
  selectLanguage(kLanguageGerman);
  formulaErrorText(10201, 3, text);
  EXPECT_EQ(std::u16string(text),
            u"Die öffnende Klammer für die schließende Klammer bei Zeichenposition 3 fehlt!");
  // The language stays selected after the test, so English is put back for whatever runs next.
  selectLanguage(kLanguageEnglish);
}

}  // namespace
}  // namespace orv

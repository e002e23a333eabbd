/*
 * Runs the calculator's logic without its window: a formula goes into a plain CalculatorPage and
 * the text left in its result box is compared. Most tests take the whole path of the "=" key
 * through press; two split it into preparing a job, running it, applying its result and finishing,
 * to see which step changes the page. The rest check the rules for variables, input and stored
 * settings directly. Separators, language, integer width and the pending error lie outside the
 * page, so the fixture resets them around its tests.
 */
#include "tools/calculator/calculator.h"
#include "tools/calculator/calculator_keys.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/app_error.h"
#include "app/runner_test_support.h"
#include "app/settings.h"
#include "app/ui_text.h"
#include "numbers/decimal/number_text.h"

namespace orv {
namespace {

// Keeps one char per UTF-16 unit, so only ASCII text comes through unchanged.
std::string narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

class Calculator : public ::testing::Test {
 protected:
  void SetUp() override {
    resetArithmeticContext();
    resetNumberTextSettings();
    // The expected message texts are the English ones.
    selectLanguage(kLanguageEnglish);
    heapCreate();
  }
  void TearDown() override {
    clearAppError();
    heapDestroy();
    resetArithmeticContext();
    resetNumberTextSettings();
    resetIntegerWidth();
  }
  // "=" followed by showing the result; the shown text, or "!" and the application error code.
  std::string press(const std::u16string& formula) {
    // The empty list passed below is the variable store, so these formulas know no variable but
    // "ans".
    InputLine line{formula};
    calculate(state, startCalculation(state, line), {});
    if (!finishCalculation(state)) {
      // The code is read before it is cleared; clearing lets the next press in the same test start
      // without a pending error.
      const std::string code = "!" + std::to_string(appErrorCode());
      clearAppError();
      return code;
    }
    return narrow(state.resultBox);
  }
  CalculatorPage state;
};

TEST_F(Calculator, FixedScientificKeyAlternatesWithTheDefaultForm) {
  EXPECT_EQ(press(u"1/3"), "0.3333333333");
  toggleFixedScientific(state);
  EXPECT_EQ(narrow(state.resultBox), "3.333333333e-1");
  toggleFixedScientific(state);
  EXPECT_EQ(narrow(state.resultBox), "0.3333333333");
  // The default form of 10^20 is already scientific, so here the same key has to lead to the fixed
  // form.
  EXPECT_EQ(press(u"10^20"), "1e+20");
  toggleFixedScientific(state);
  EXPECT_EQ(narrow(state.resultBox), "100000000000000000000");
  toggleFixedScientific(state);
  EXPECT_EQ(narrow(state.resultBox), "1e+20");
  EXPECT_EQ(narrow(state.answerText), "1e+20");  // "ans" is the text as shown
}

TEST_F(Calculator, MixedFractionsAndTheRealFallback) {
  state.settings.numberType = NumberType::Rational;
  EXPECT_EQ(press(u"4/2"), "2");
  toggleMixedFraction(state);  // denominator 1: nothing new to show
  EXPECT_EQ(state.displayMode, kDisplayDefault);
  EXPECT_EQ(press(u"-7/3"), "-7/3");
  // -7/3 is -(2 + 1/3); the sign stands before both parts, so the text reads as a sum with the
  // right value.
  toggleMixedFraction(state);
  EXPECT_EQ(narrow(state.resultBox), "-2-1/3");
  toggleFixedScientific(state);
  EXPECT_EQ(narrow(state.resultBox), "-2.333333333");
  toggleMixedFraction(state);
  EXPECT_EQ(narrow(state.resultBox), "-2-1/3");
  toggleMixedFraction(state);
  EXPECT_EQ(narrow(state.resultBox), "-7/3");
  state.settings.groupDigits = true;  // every part grouped, as in the plain fraction
  EXPECT_EQ(press(u"1000000/3"), "1'000'000/3");
  toggleMixedFraction(state);
  // 1000000 = 3 * 333333 + 1.
  EXPECT_EQ(narrow(state.resultBox), "333'333+1/3");
  // The mixed form is still on from the toggle before; a new calculation goes back to the plain
  // fraction.
  EXPECT_EQ(press(u"-1234567/1000"), "-1'234'567/1'000");
  toggleMixedFraction(state);
  EXPECT_EQ(narrow(state.resultBox), "-1'234-567/1'000");
  state.settings.groupDigits = false;
  EXPECT_EQ(press(u"2*(1"), "2");
  EXPECT_FALSE(state.settingsChanged);
  // ln has no rational result here, so the calculation falls back to reals, and the page keeps
  // that type and marks its settings as changed.
  EXPECT_EQ(press(u"ln(1"), "0");
  EXPECT_EQ(state.settings.numberType, NumberType::Real);
  EXPECT_TRUE(state.settingsChanged);
}

TEST_F(Calculator, FailuresKeepThePreviousResult) {
  EXPECT_EQ(press(u"2+3"), "5");
  EXPECT_EQ(press(u"1/0"), "!1007");
  EXPECT_EQ(narrow(state.answerText), "5");
  state.settings.numberType = NumberType::Rational;
  EXPECT_EQ(press(u"1+*"), "!1007");  // fails in both types: the type stays rational
  EXPECT_EQ(state.settings.numberType, NumberType::Rational);
  // Set directly, past the 10000 digits that calculatorSettingsFrom lets through; then even the
  // formula "1" fails.
  state.settings.digitCount = 10004;
  EXPECT_EQ(press(u"1"), "!1001");
}

// The worker computes on its copy of the job; the page changes only when it applies the result.
TEST_F(Calculator, TheResultChangesThePageOnlyWhenApplied) {
  EXPECT_EQ(press(u"2+3"), "5");
  state.settings.numberType = NumberType::Rational;
  const CalculationJob job = prepareCalculation(state, u"ln(ans)", {{u"x", u"1"}});
  EXPECT_EQ(job.variables.size(), 2u);  // "ans", then the store
  EXPECT_EQ(job.variables[0].value, u"5");
  state.answerText = u"1";  // what the page does meanwhile does not reach the worker
  const CalculationResult result = runCalculation(job);
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(result.numberType, NumberType::Real);  // ln needed reals
  EXPECT_EQ(state.settings.numberType, NumberType::Rational);
  EXPECT_EQ(narrow(state.resultBox), "5");
  EXPECT_FALSE(state.settingsChanged);
  // Applying takes over the number type, finishing fills the result box. The result is ln 5
  // although answerText now holds "1": the job kept its own "ans".
  applyCalculation(state, result);
  EXPECT_EQ(state.settings.numberType, NumberType::Real);
  EXPECT_TRUE(state.settingsChanged);
  ASSERT_TRUE(finishCalculation(state));
  EXPECT_EQ(narrow(state.resultBox), "1.609437912");  // ln 5
}

// Stop through the real worker: the page shows nothing new and keeps its answer.
TEST_F(Calculator, StopOnTheWorkerLeavesThePageAsItWas) {
  EXPECT_EQ(press(u"2+3"), "5");
  InputLine line{u"gcd(1e999999999;6)"};  // many seconds without a stop
  const std::shared_ptr<CalculationResult> box = test::stopWhileComputing<CalculationResult>(
      prepareCalculation(state, startCalculation(state, line), {}), runCalculation);
  // A stopped run gives a result that is not ok and a pending stop request; unlike a failed
  // formula it leaves no error to report.
  EXPECT_FALSE(box->ok);
  EXPECT_TRUE(takeStopRequest());
  EXPECT_FALSE(finishCalculation(state));
  EXPECT_EQ(narrow(state.answerText), "5");
  ErrorMessage message;
  EXPECT_FALSE(takePendingError(message));
}

TEST_F(Calculator, IntegerResultsInEveryBase) {
  state.settings.numberType = NumberType::UnsignedInteger;
  state.settings.outputBase = 16;
  state.settings.lowerCaseHex = true;
  EXPECT_EQ(press(u"255"), "0xff");
  // The count leaves out the prefix, and further down the separators: 2 for 0xff, 13 for
  // 1'099'511'627'776.
  EXPECT_EQ(state.digitsShown, 2);
  EXPECT_EQ(press(u"ans+1"), "0x100");
  state.settings.outputBase = 8;
  // Shows the stored 256 again in the new base without calculating: 4 * 64 is 400 in octal.
  showStoredResult(state);
  EXPECT_EQ(narrow(state.resultBox), "0t400");
  state.settings.outputBase = 10;
  state.settings.groupDigits = true;
  EXPECT_EQ(press(u"2^40"), "1'099'511'627'776");
  EXPECT_EQ(state.digitsShown, 13);
}

TEST_F(Calculator, TooLongForTheResultBox) {
  state.settings.digitCount = 20;
  EXPECT_EQ(press(u"10^100000"), "1e+100000");
  // The fixed form would need 100001 digits, so a message takes its place; the message is no
  // number, and "ans" becomes empty instead of repeating it.
  toggleFixedScientific(state);
  EXPECT_EQ(narrow(state.resultBox), "<Number is too long for fixed-point notation>");
  EXPECT_EQ(state.answerText, u"");
}

TEST(CalculatorVariables, NameRulesStorageAndTheCalculationList) {
  struct NameCase {
    std::u16string name;
    bool valid;
  };
  // A name has at most ten characters and no leading digit. Reserved names count only as a whole
  // and in their exact case, so "E" and "ans1" pass.
  const NameCase names[] = {
      {u"x2", true}, {u"\u03B1_1", true}, {u"\u03A9", true}, {u"_", true}, {u"abcdefghij", true},
      {u"abcdefghijk", false}, {u"2x", false}, {u"", false}, {u"a b", false}, {u"a-b", false},
      {u"pi", false}, {u"\u03C0", false}, {u"e", false}, {u"i", false}, {u"ans", false},
      {u"E", true}, {u"ans1", true},
  };
  for (const NameCase& n : names) EXPECT_EQ(isValidVariableName(n.name), n.valid) << narrow(n.name);

  resetNumberTextSettings();
  setDecimalSeparator(u",");
  setGroupSeparator(u"'");
  EXPECT_EQ(storedVariableValue(u"1'000,5*2"), u"1000.5*2");
  const std::vector<CalculatorVariable> store = {{u"var00", u"1.5"}, {u"var02", u"x"}};
  // The lowest free number is taken, here the gap between var00 and var02.
  EXPECT_EQ(newVariableName(store), u"var01");
  // The answer goes in as it is shown; only the store's values change from "." to the current
  // separator.
  const std::vector<CalculatorVariable> list = calculationVariables(u"7,5", store);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].name, u"ans");
  EXPECT_EQ(list[0].value, u"7,5");
  EXPECT_EQ(list[1].value, u"1,5");
  resetNumberTextSettings();
  std::vector<CalculatorVariable> full;
  // Takes all the names var00 to var99 (k = 37 gives var37), after which only the bare "var" is
  // left.
  for (int k = 0; k < 100; ++k)
    full.push_back({u"var" + std::u16string(1, static_cast<char16_t>(u'0' + k / 10)) +
                        std::u16string(1, static_cast<char16_t>(u'0' + k % 10)),
                    u""});
  EXPECT_EQ(newVariableName(full), u"var");
}

TEST(CalculatorInput, ParenthesesAndAngleUnits) {
  std::u16string s = u"sqrt(2*(3";
  EXPECT_EQ(appendMissingParentheses(s), 2);
  EXPECT_EQ(s, u"sqrt(2*(3))");
  // A surplus closing parenthesis counts as nothing missing, not as a negative number.
  s = u"1)";
  EXPECT_EQ(appendMissingParentheses(s), 0);
  // The unit letter goes only to whole names that take or give an angle: sinh, sine and the
  // already marked sind stay.
  EXPECT_EQ(withAngleUnit(u"sin(x)+asin(1)*arg(i)+sinh(1)+sind(1)+sine", kAngleDegrees),
            u"sind(x)+asind(1)*argd(i)+sinh(1)+sind(1)+sine");
  EXPECT_EQ(withAngleUnit(u"cos(tan(1))", kAngleGrads), u"cosg(tang(1))");
  EXPECT_EQ(withAngleUnit(u"cos(1)", kAngleRadians), u"cos(1)");
}

// The stored codes are those of the settings file: type 1 real, 2 complex, 10 unsigned integer,
// 11 rational; unit 1 degrees, 2 radians, 3 grads.
TEST(CalculatorStoredSettings, ReadWithinTheCalculatorsBounds) {
  struct Case {
    std::uint32_t type, unit;
    std::int64_t digits, base;
    NumberType wantType;
    int wantUnit;
    std::int64_t wantDigits;
    int wantBase;
  };
  // An unknown type becomes real, an unknown unit radians, an unknown base 10. Digits below 1
  // become 10, those above 10000 are cut to 10000. The base 4294967298 is 2^32 + 2 and would pass
  // as 2 if it were narrowed to 32 bits before the check.
  const Case cases[] = {
      {1, 1, 25, 16, NumberType::Real, kAngleDegrees, 25, 16},
      {2, 3, 1, 2, NumberType::Complex, kAngleGrads, 1, 2},
      {10, 2, 10000, 8, NumberType::UnsignedInteger, kAngleRadians, 10000, 8},
      {11, 2, 300, 10, NumberType::Rational, kAngleRadians, 300, 10},
      {0, 0, 0, 0, NumberType::Real, kAngleRadians, 10, 10},
      {3, 4, -5, 3, NumberType::Real, kAngleRadians, 10, 10},
      {12, 7, 10001, 4294967298, NumberType::Real, kAngleRadians, 10000, 10},
  };
  for (const Case& c : cases) {
    Settings stored;
    stored.numberType = c.type;
    stored.angleUnit = c.unit;
    stored.decimalPrecision = c.digits;
    stored.outputBase = c.base;
    const CalculatorSettings s = calculatorSettingsFrom(stored);
    EXPECT_EQ(s.numberType, c.wantType) << c.type;
    EXPECT_EQ(s.angleUnit, c.wantUnit) << c.unit;
    EXPECT_EQ(s.digitCount, c.wantDigits) << c.digits;
    EXPECT_EQ(s.outputBase, c.wantBase) << c.base;
  }
  Settings flags;
  flags.lowerCaseHex = true;
  flags.groupCalculator = true;
  const CalculatorSettings s = calculatorSettingsFrom(flags);
  EXPECT_TRUE(s.lowerCaseHex);
  EXPECT_TRUE(s.groupDigits);
  EXPECT_FALSE(calculatorSettingsFrom(Settings{}).lowerCaseHex);
}

TEST_F(Calculator, ResultsAreRoundedOnceToTheDigitCount) {
  state.settings.digitCount = 2;
  EXPECT_EQ(press(u"sqrt(0.57)"), "0.75");  // 0.7549..., not 0.7550 then 0.76
  state.settings.digitCount = 15;
  // The exact sum is 999999999999999.499; rounded first to 17 digits it would end in .50 and then
  // go up to 1E15.
  EXPECT_EQ(press(u"1E15 + (-0.501)"), "999999999999999");
  state.settings.numberType = NumberType::Rational;
  state.settings.digitCount = 1;
  // The fraction stays exact whatever the digit count. As a decimal, 0.1499 gives 0.1 in one step,
  // but 0.2 by way of 0.15.
  EXPECT_EQ(press(u"1499/10000"), "1499/10000");
  toggleFixedScientific(state);
  EXPECT_EQ(narrow(state.resultBox), "0.1");
}

}  // namespace
}  // namespace orv

/*
 * Checks the calculator's keypad, key enabling, line editing and formula history without opening a
 * window. The keypad tests compare calculatorKey with expected cells, one table row per position.
 * The input-line tests keep one CalculatorPage and one InputLine in a fixture and pass them
 * through pressCalculatorKey, startCalculation and finishCalculation, so each step builds on the
 * text and flags left by the step before. The decimal separator and the application error live
 * outside those two objects, so the fixture resets them around each test. No worker runs here: the
 * completion step is tested with an error raised by hand.
 */
#include "tools/calculator/calculator_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "app/app_error.h"
#include "app/ui_text.h"
#include "numbers/decimal/context.h"
#include "numbers/decimal/number_text.h"
#include "numbers/integer/scratch.h"
#include "numbers/integer/width.h"

namespace orv {
namespace {

// Each UTF-16 unit outside ASCII becomes one '#', so "log₁₀" reads "log##" in a failure message.
// Different labels can give the same narrowed text, so a test that needs the exact symbol must
// compare the label itself as well.
std::string narrow(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) out += c < 0x80 ? static_cast<char>(c) : '#';
  return out;
}

// The keypad as the calculator's key table gives it, one row per position; in radians. Each
// type's cell is "label code group", "-" for a blank key. Non-ASCII labels are written in UTF-8.
struct KeypadRow {
  // Positions count along the rows, nine to a row: 14 is row 1, column 5.
  int position;
  const char* real;
  const char* complex;
  const char* integer;
  const char* rational;
};
// The first space in a cell ends its label, so a label here must not contain one. The minus key at
// 39 is written with an en dash, whose first UTF-8 byte differs from the ASCII '-' that marks a
// blank cell.
const KeypadRow kKeypad[] = {
    {0, "CA 1325 3", "CA 1325 3", "CA 1325 3", "CA 1325 3"},
    {1, "← 1324 3", "← 1324 3", "← 1324 3", "← 1324 3"},
    {2, "7 1307 1", "7 1307 1", "7 1307 1", "7 1307 1"},
    {3, "8 1308 1", "8 1308 1", "8 1308 1", "8 1308 1"},
    {4, "9 1309 1", "9 1309 1", "9 1309 1", "9 1309 1"},
    {5, "log₁₀ 1106 4", "log₁₀ 1106 4", "[lg₁₀] 1106 4", "log₁₀ 1106 4"},
    {6, "log₂ 1104 4", "log₂ 1104 4", "[log₂] 1104 4", "log₂ 1104 4"},
    {7, "logx 1107 4", "logx 1107 4", "[logx] 1107 4", "logx 1107 4"},
    {8, "-", "i 1323 6", "-", "R↔M 1403 5"},
    {9, "CF 1332 3", "CF 1332 3", "CF 1332 3", "CF 1332 3"},
    {10, "var 1404 5", "var 1404 5", "var 1404 5", "var 1404 5"},
    {11, "4 1304 1", "4 1304 1", "4 1304 1", "4 1304 1"},
    {12, "5 1305 1", "5 1305 1", "5 1305 1", "5 1305 1"},
    {13, "6 1306 1", "6 1306 1", "6 1306 1", "6 1306 1"},
    {14, "x^y 1004 4", "x^y 1004 4", "x^y 1004 4", "x^y 1004 4"},
    {15, "e^x 1108 4", "e^x 1108 4", "-", "-"},
    {16, "ln 1105 4", "ln 1105 4", "-", "-"},
    {17, "-", "arg 1128 6", "-", "-"},
    {18, "( 1326 5", "( 1326 5", "( 1326 5", "( 1326 5"},
    {19, ") 1327 5", ") 1327 5", ") 1327 5", ") 1327 5"},
    {20, "1 1301 1", "1 1301 1", "1 1301 1", "1 1301 1"},
    {21, "2 1302 1", "2 1302 1", "2 1302 1", "2 1302 1"},
    {22, "3 1303 1", "3 1303 1", "3 1303 1", "3 1303 1"},
    {23, "²√x 1100 4", "²√x 1100 4", "[²√x] 1100 4", "²√x 1100 4"},
    {24, "³√x 1101 4", "³√x 1101 4", "[³√x] 1101 4", "³√x 1101 4"},
    {25, "x√y 1137 4", "x√y 1137 4", "[x√y] 1137 4", "x√y 1137 4"},
    {26, "-", "²√z 1138 6", "-", "-"},
    {27, "(..) 1331 5", "(..) 1331 5", "(..) 1331 5", "(..) 1331 5"},
    {28, "; 1328 5", "; 1328 5", "; 1328 5", "; 1328 5"},
    {29, "0 1300 1", "0 1300 1", "0 1300 1", "0 1300 1"},
    {30, "= 1400 2", "= 1400 2", "= 1400 2", "= 1400 2"},
    {31, "ans 1329 2", "ans 1329 2", "ans 1329 2", "ans 1329 2"},
    {32, "sin 1110 4", "sin 1110 4", "A 1310 2", "-"},
    {33, "cos 1111 4", "cos 1111 4", "B 1311 2", "-"},
    {34, "tan 1112 4", "tan 1112 4", "C 1312 2", "-"},
    {35, "-", "³√z 1139 6", "-", "-"},
    {36, "x! 1122 4", "x! 1122 4", "x! 1122 4", "x! 1122 4"},
    {37, ". 1318 2", ". 1318 2", ". 1318 2", ". 1318 2"},
    {38, "+ 1000 2", "+ 1000 2", "+ 1000 2", "+ 1000 2"},
    {39, "– 1001 2", "– 1001 2", "– 1001 2", "– 1001 2"},
    {40, "* 1002 2", "* 1002 2", "* 1002 2", "* 1002 2"},
    {41, "asin 1113 4", "asin 1113 4", "D 1313 2", "-"},
    {42, "acos 1114 4", "acos 1114 4", "E 1314 2", "-"},
    {43, "atan 1115 4", "atan 1115 4", "F 1315 2", "-"},
    {44, "-", "x√z 1140 6", "-", "-"},
    {45, "ncr 1135 4", "ncr 1135 4", "ncr 1135 4", "ncr 1135 4"},
    {46, "npr 1136 4", "npr 1136 4", "npr 1136 4", "npr 1136 4"},
    {47, "/ 1003 2", "/ 1003 2", "[/] 1003 2", "/ 1003 2"},
    {48, "mod 1008 2", "mod 1008 2", "mod 1008 2", "mod 1008 2"},
    {49, "1/x 1018 2", "1/x 1018 2", "^mod 1144 4", "1/x 1018 2"},
    {50, "sinh 1116 4", "sinh 1116 4", "bin 1333 5", "-"},
    {51, "cosh 1117 4", "cosh 1117 4", "oct 1334 5", "-"},
    {52, "tanh 1118 4", "tanh 1118 4", "hex 1335 5", "-"},
    {53, "-", "realp 1133 6", "-", "-"},
    {54, "gcd 1141 4", "gcd 1141 4", "gcd 1141 4", "gcd 1141 4"},
    {55, "lcm 1142 4", "lcm 1142 4", "lcm 1142 4", "lcm 1142 4"},
    {56, "F↔S 1402 5", "F↔S 1402 5", "F↔S 1402 5", "F↔S 1402 5"},
    {57, "e± 1319 5", "e± 1319 5", "e± 1319 5", "e± 1319 5"},
    {58, "|x| 1127 2", "|x| 1127 2", "-", "|x| 1127 2"},
    {59, "asinh 1119 4", "asinh 1119 4", "-", "-"},
    {60, "acosh 1120 4", "acosh 1120 4", "-", "-"},
    {61, "atanh 1121 4", "atanh 1121 4", "-", "-"},
    {62, "-", "imagp 1134 6", "-", "-"},
    {63, "trunc 1125 4", "trunc 1125 4", "-", "trunc 1125 4"},
    {64, "frac 1126 4", "frac 1126 4", "-", "frac 1126 4"},
    {65, "round 1129 4", "round 1129 4", "-", "round 1129 4"},
    {66, "π 1320 4", "π 1320 4", "-", "-"},
};

// Decodes sequences of one to three bytes, which is enough for the labels above and keeps each
// result within one UTF-16 unit. For "π" the bytes are CF 80: the lead byte keeps 0x0F, the shift
// by six gives 0x3C0, and the second byte adds nothing.
std::u16string fromUtf8(const std::string& s) {
  std::u16string out;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t v = c;
    int extra = c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra) v = c & (extra == 2 ? 0x0F : 0x1F);
    for (int k = 1; k <= extra; ++k) v = (v << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(static_cast<char16_t>(v));
    i += 1 + extra;
  }
  return out;
}

// A blank key must have an empty label and group 0 as well as code 0. Otherwise the text is "bad
// blank", which equals no cell of the table and so fails the comparison. The font is left out and
// has its own checks.
std::string describe(const CalculatorKey& key) {
  if (key.code == 0) return key.label.empty() && key.group == 0 ? "-" : "bad blank";
  return narrow(key.label) + " " + std::to_string(key.code) + " " + std::to_string(key.group);
}

TEST(CalculatorKeypad, EveryPositionForEveryNumberType) {
  // The order must match the cells array built for each row, since one index t picks both the type
  // and the expected cell.
  const NumberType types[] = {NumberType::Real, NumberType::Complex, NumberType::UnsignedInteger,
                              NumberType::Rational};
  // 67 rows and the five keyless positions checked at the end make up all 72 positions.
  ASSERT_EQ(std::size(kKeypad), 67u);
  for (const KeypadRow& row : kKeypad) {
    const char* cells[] = {row.real, row.complex, row.integer, row.rational};
    for (int t = 0; t < 4; ++t) {
      const CalculatorKey key = calculatorKey(row.position, types[t], kAngleRadians, false);
      // This comparison covers label, code and group in readable form, with symbols reduced to
      // '#'. The exact label follows for keys that are not blank.
      EXPECT_EQ(describe(key), narrow(fromUtf8(cells[t]))) << "position " << row.position << " type " << t;
      if (cells[t][0] != '-') {
        const std::string cell = cells[t];
        EXPECT_EQ(key.label, fromUtf8(cell.substr(0, cell.find(' ')))) << row.position;
      }
    }
  }
  for (int position = 67; position < kKeyPositions; ++position)
    EXPECT_EQ(calculatorKey(position, NumberType::Real, kAngleRadians, false).code, 0);
}

TEST(CalculatorKeypad, AngleSuffixesHexCaseFontsAndOldSystems) {
  struct Case {
    int position;
    NumberType type;
    int unit;
    bool lower;
    const char16_t* label;
  };
  // Position 32 is "sin" for reals and the digit A for integers, and 43 is "atan" or F. The same
  // positions therefore show both the angle suffix and the letter case.
  const Case cases[] = {
      {32, NumberType::Real, kAngleDegrees, false, u"sind"},
      {43, NumberType::Real, kAngleGrads, false, u"atang"},
      {17, NumberType::Complex, kAngleDegrees, false, u"argd"},
      {50, NumberType::Real, kAngleDegrees, false, u"sinh"},  // no suffix on hyperbolics
      {32, NumberType::UnsignedInteger, kAngleDegrees, true, u"a"},
      {43, NumberType::UnsignedInteger, kAngleRadians, true, u"f"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(calculatorKey(c.position, c.type, c.unit, c.lower).label, c.label) << c.position;
  EXPECT_EQ(calculatorKey(1, NumberType::Real, 2, false).font, kKeyFontConsolasLarge);
  EXPECT_EQ(calculatorKey(66, NumberType::Real, 2, false).font, kKeyFontConsolas);
  EXPECT_EQ(calculatorKey(65, NumberType::Real, 2, false).font, kKeyFontVerdana);
  // The last argument selects an old system: the subscript digits become plain ones, while the
  // square brackets of the integer labels stay.
  EXPECT_EQ(calculatorKey(5, NumberType::Real, 2, false, true).label, u"log10");
  EXPECT_EQ(calculatorKey(6, NumberType::UnsignedInteger, 2, false, true).label, u"[log2]");
}

TEST(CalculatorKeypad, EnablingFollowsTheAnswerTheShownResultAndTheBase) {
  // A new page has no answer and no shown result, so "ans", "F↔S" and "R↔M" start disabled while a
  // digit is already enabled.
  CalculatorPage s;
  EXPECT_FALSE(isKeyEnabled(kKeyBlank, s));
  EXPECT_TRUE(isKeyEnabled(1300, s));
  EXPECT_FALSE(isKeyEnabled(kKeyAnswer, s));
  EXPECT_FALSE(isKeyEnabled(kKeyFixedScientific, s));
  EXPECT_FALSE(isKeyEnabled(kKeyMixedFraction, s));
  s.answerDefined = true;
  s.resultShown = true;
  EXPECT_TRUE(isKeyEnabled(kKeyAnswer, s));
  EXPECT_TRUE(isKeyEnabled(kKeyFixedScientific, s));
  EXPECT_TRUE(isKeyEnabled(kKeyMixedFraction, s));
  s.settings.numberType = NumberType::UnsignedInteger;
  s.settings.outputBase = 16;
  // An integer result in base 16 has no scientific form to switch to, so the key is off until the
  // base returns to 10.
  EXPECT_FALSE(isKeyEnabled(kKeyFixedScientific, s));
  s.settings.outputBase = 10;
  EXPECT_TRUE(isKeyEnabled(kKeyFixedScientific, s));
  s.settings.numberType = NumberType::Real;
  s.settings.outputBase = 16;  // only integer results have another base
  EXPECT_TRUE(isKeyEnabled(kKeyFixedScientific, s));
}

// The separator and the error are reset after each test as well as before it, so the comma set in
// one test cannot reach a later one, even if the test stops early.
class CalculatorInputLine : public ::testing::Test {
 protected:
  void SetUp() override { resetNumberTextSettings(); }
  void TearDown() override {
    resetNumberTextSettings();
    clearAppError();
  }
  // Returns the line as "text@start-end", so one string checks both text and selection. It expects
  // the outcome Edited; keys with another outcome have to call pressCalculatorKey directly.
  std::string press(int code) {
    const KeyOutcome k = pressCalculatorKey(state, line, code);
    EXPECT_EQ(k, KeyOutcome::Edited) << code;
    return narrow(line.text) + "@" + std::to_string(line.selectionStart) + "-" +
           std::to_string(line.selectionEnd);
  }
  CalculatorPage state;
  InputLine line;
};

TEST_F(CalculatorInputLine, KeysInsertAtTheCaretReplacingTheSelection) {
  state.settings.angleUnit = kAngleDegrees;
  EXPECT_EQ(press(1301), "1@1-1");
  EXPECT_TRUE(state.inputEdited);
  EXPECT_EQ(press(1000), "1+@2-2");
  // The inserted name follows the angle unit, so degrees give "sind(". The caret lands behind the
  // opening parenthesis, ready for the argument.
  EXPECT_EQ(press(1110), "1+sind(@7-7");
  line.selectionStart = line.selectionEnd = 0;
  EXPECT_EQ(press(1100), "sqrt(1+sind(@5-5");
  // The seven selected characters are replaced by the five of " mod ", so the caret ends at 5 and
  // not at the old selection end.
  line.selectionStart = 0;
  line.selectionEnd = 7;  // "sqrt(1+" selected
  EXPECT_EQ(press(1008), " mod sind(@5-5");
  EXPECT_EQ(press(kKeyClearFormula), "@0-0");
  struct Case {
    int code;
    const char* text;
  };
  // The inserted text often differs from the label: the minus key shows an en dash but inserts an
  // ASCII hyphen. Degrees are still set, which is why 1128 gives "argd(".
  const Case inserts[] = {{1001, "-"}, {1018, "1/"}, {1328, "; "}, {1329, "ans"}, {1335, "0x"},
                          {1333, "0y"}, {1319, "e"}, {1323, "i"}, {1144, "powmod("}, {1105, "ln("},
                          {1128, "argd("}, {1312, "C"}, {1318, "."}};
  for (const Case& c : inserts) {
    line = InputLine{};
    EXPECT_EQ(press(c.code), std::string(c.text) + "@" + std::to_string(std::string(c.text).size()) +
                                 "-" + std::to_string(std::string(c.text).size()));
  }
  setDecimalSeparator(u",");
  line = InputLine{};
  EXPECT_EQ(press(kKeyDecimalPoint), ",@1-1");
  state.settings.lowerCaseHex = true;
  // The line is not reset here, so the digit follows the comma from the previous press.
  EXPECT_EQ(press(1315), ",f@2-2");
}

TEST_F(CalculatorInputLine, LineKeysAndTheStartOfANewInputAfterAResult) {
  line.text = u"2*(3+4";
  // The caret sits after the "2" to show that the backspace key ignores it.
  line.selectionStart = line.selectionEnd = 1;
  state.inputEdited = true;
  EXPECT_EQ(press(kKeyBackspace), "2*(3+@5-5");  // the last character, wherever the caret is
  // The whole line is wrapped as it stands. The inner "(" stays open, because missing parentheses
  // are only added when a calculation starts.
  EXPECT_EQ(press(kKeyEnclose), "(2*(3+)@7-7");
  // After a result the input is not edited: the next key starts a new formula.
  state.inputEdited = false;
  state.resultShown = true;
  EXPECT_EQ(press(1305), "5@1-1");
  EXPECT_FALSE(state.resultShown);
  state.inputEdited = false;
  // The unedited line is emptied first, so the backspace meets an empty line and leaves it empty.
  EXPECT_EQ(press(kKeyBackspace), "@0-0");
  state.answerDefined = true;
  state.answerText = u"5";
  EXPECT_EQ(press(kKeyClearAll), "@0-0");
  EXPECT_FALSE(state.inputEdited);
  EXPECT_FALSE(state.answerDefined);
  EXPECT_EQ(state.answerText, u"");
  EXPECT_EQ(pressCalculatorKey(state, line, kKeyEquals), KeyOutcome::Calculate);
  EXPECT_EQ(pressCalculatorKey(state, line, kKeyVariables), KeyOutcome::ShowVariables);
  // 1005, 1316 and 1399 lie within the editing range without having a key; 999 and 1401 lie
  // outside it. The error is cleared on each pass so that the check sees the one raised by this
  // press.
  for (int unknown : {1005, 1399, 999, 1401, 1316}) {
    clearAppError();
    EXPECT_EQ(pressCalculatorKey(state, line, unknown), KeyOutcome::Unknown) << unknown;
    EXPECT_EQ(appErrorCode(), kAppErrInternal) << unknown;
  }
}

TEST_F(CalculatorInputLine, StartAppendsTheMissingParenthesesAndFinishShowsTheResult) {
  // Two parentheses are open. Nine characters plus two closing ones put the caret at 11.
  line.text = u"sqrt(2*(3";
  state.resultShown = true;
  state.displayMode = kDisplayScientific;
  EXPECT_EQ(startCalculation(state, line), u"sqrt(2*(3))");
  EXPECT_EQ(line.text, u"sqrt(2*(3))");
  EXPECT_EQ(line.selectionEnd, 11u);
  EXPECT_FALSE(state.resultShown);
  EXPECT_EQ(state.displayMode, kDisplayDefault);
  // With an error pending, the completion defines no answer and leaves the input edited, so the
  // next key adds to the faulty formula instead of emptying it.
  raiseAppError(kAppErrFormula, u"x");
  state.inputEdited = true;
  EXPECT_FALSE(finishCalculation(state));
  EXPECT_FALSE(state.answerDefined);
  EXPECT_TRUE(state.inputEdited);
}

TEST(CalculatorHistory, NewestFirstAtMostAHundred) {
  FormulaHistory h;
  std::u16string f;
  EXPECT_FALSE(recallFormula(h, true, f));
  rememberFormula(h, u"1");
  rememberFormula(h, u"2");
  rememberFormula(h, u"2");  // the same again is not a new entry
  EXPECT_EQ(h.entries.size(), 2u);
  // Stepping starts before the newest entry, so the first older step gives "2" and the second "1".
  // The failed third step does not move the position: one newer step returns to "2".
  ASSERT_TRUE(recallFormula(h, true, f));
  EXPECT_EQ(f, u"2");
  ASSERT_TRUE(recallFormula(h, true, f));
  EXPECT_EQ(f, u"1");
  EXPECT_FALSE(recallFormula(h, true, f));
  ASSERT_TRUE(recallFormula(h, false, f));
  EXPECT_EQ(f, u"2");
  EXPECT_FALSE(recallFormula(h, false, f));
  // Neighbouring strings always differ, as "zx" is followed by "ax", so each call adds an entry.
  // 152 entries are offered in total and 100 remain.
  for (int k = 0; k < 150; ++k) rememberFormula(h, std::u16string(1, static_cast<char16_t>(u'a' + k % 26)) + u"x");
  EXPECT_EQ(h.entries.size(), kHistoryCapacity);
}

}  // namespace
}  // namespace orv

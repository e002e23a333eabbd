/*
 * Turns a keypad position into a key, and a key's code into a change of the input line or a
 * request to the page. A constant table indexed by position and number type gives each key its
 * label, code and colour group, and from there on the code alone decides whether the key is
 * enabled, what text it inserts and what a press does. Editing presses change the InputLine and
 * the page state together. For "=" the press only returns Calculate; startCalculation then
 * prepares the line and finishCalculation records the outcome. The flags resultShown and
 * inputEdited in CalculatorPage tie these steps together: the first says the result is current,
 * the second whether the next editing key continues the line or starts a new one.
 */
#include "tools/calculator/calculator_keys.h"

#include <algorithm>

#include "app/app_error.h"
#include "numbers/decimal/number_text.h"

namespace orv {

namespace {

struct Variant {
  const char16_t* label = nullptr;  // none: a blank key
  int code = kKeyBlank;
  int group = 0;
};

// One position: the key for Real, Complex, UnsignedInteger and Rational, in that order.
struct KeyRow {
  // The index comes from typeColumn, so the order here and the cases there must change together.
  Variant variant[4];
};

// Its null label makes calculatorKey return a default key, which has code kKeyBlank and group 0.
constexpr Variant kNone{};

constexpr KeyRow same(const char16_t* label, int code, int group) {
  return KeyRow{{{label, code, group}, {label, code, group}, {label, code, group}, {label, code, group}}};
}
// Real and Complex share a key; UnsignedInteger and Rational have their own.
constexpr KeyRow split(Variant decimal, Variant integer, Variant rational) {
  // The first argument fills two columns, Real and Complex, so a key that differs between those
  // two needs a KeyRow written out, as at position 8.
  return KeyRow{{decimal, decimal, integer, rational}};
}
constexpr KeyRow complexOnly(const char16_t* label, int code, int group) {
  return KeyRow{{kNone, {label, code, group}, kNone, kNone}};
}

// The index in this array is the key position, so inserting or moving a row shifts the keys after
// it. One position can carry different codes by type: position 32 is 1110 (sin) for Real and 1310
// (the digit A) for UnsignedInteger.
constexpr KeyRow kKeypadRows[] = {
    same(u"CA", kKeyClearAll, 3),                                                   // 0
    same(u"\u2190", kKeyBackspace, 3),                                              // 1 ←
    same(u"7", 1307, 1), same(u"8", 1308, 1), same(u"9", 1309, 1),                  // 2-4
    split({u"log\u2081\u2080", 1106, 4}, {u"[lg\u2081\u2080]", 1106, 4}, {u"log\u2081\u2080", 1106, 4}),
    split({u"log\u2082", 1104, 4}, {u"[log\u2082]", 1104, 4}, {u"log\u2082", 1104, 4}),
    split({u"logx", 1107, 4}, {u"[logx]", 1107, 4}, {u"logx", 1107, 4}),            // 7
    KeyRow{{kNone, {u"i", kKeyImaginary, 6}, kNone, {u"R\u2194M", kKeyMixedFraction, 5}}},
    same(u"CF", kKeyClearFormula, 3),                                               // 9
    same(u"var", kKeyVariables, 5),                                                 // 10
    same(u"4", 1304, 1), same(u"5", 1305, 1), same(u"6", 1306, 1),                  // 11-13
    same(u"x^y", 1004, 4),                                                          // 14
    split({u"e^x", 1108, 4}, kNone, kNone),                                         // 15
    split({u"ln", 1105, 4}, kNone, kNone),                                          // 16
    complexOnly(u"arg", 1128, 6),                                                   // 17
    same(u"(", 1326, 5), same(u")", 1327, 5),                                       // 18, 19
    same(u"1", 1301, 1), same(u"2", 1302, 1), same(u"3", 1303, 1),                  // 20-22
    split({u"\u00B2\u221Ax", 1100, 4}, {u"[\u00B2\u221Ax]", 1100, 4}, {u"\u00B2\u221Ax", 1100, 4}),
    split({u"\u00B3\u221Ax", 1101, 4}, {u"[\u00B3\u221Ax]", 1101, 4}, {u"\u00B3\u221Ax", 1101, 4}),
    split({u"x\u221Ay", 1137, 4}, {u"[x\u221Ay]", 1137, 4}, {u"x\u221Ay", 1137, 4}),
    complexOnly(u"\u00B2\u221Az", 1138, 6),                                         // 26
    same(u"(..)", kKeyEnclose, 5),                                                  // 27
    same(u";", 1328, 5),                                                            // 28
    same(u"0", 1300, 1),                                                            // 29
    same(u"=", kKeyEquals, 2),                                                      // 30
    same(u"ans", kKeyAnswer, 2),                                                    // 31
    split({u"sin", 1110, 4}, {u"A", 1310, 2}, kNone),                               // 32
    split({u"cos", 1111, 4}, {u"B", 1311, 2}, kNone),                               // 33
    split({u"tan", 1112, 4}, {u"C", 1312, 2}, kNone),                               // 34
    complexOnly(u"\u00B3\u221Az", 1139, 6),                                         // 35
    same(u"x!", 1122, 4),                                                           // 36
    same(u".", kKeyDecimalPoint, 2),                                                // 37
    same(u"+", 1000, 2), same(u"\u2013", 1001, 2), same(u"*", 1002, 2),             // 38-40
    split({u"asin", 1113, 4}, {u"D", 1313, 2}, kNone),                              // 41
    split({u"acos", 1114, 4}, {u"E", 1314, 2}, kNone),                              // 42
    split({u"atan", 1115, 4}, {u"F", 1315, 2}, kNone),                              // 43
    complexOnly(u"x\u221Az", 1140, 6),                                              // 44
    same(u"ncr", 1135, 4), same(u"npr", 1136, 4),                                   // 45, 46
    split({u"/", 1003, 2}, {u"[/]", 1003, 2}, {u"/", 1003, 2}),                     // 47
    same(u"mod", 1008, 2),                                                          // 48
    split({u"1/x", 1018, 2}, {u"^mod", 1144, 4}, {u"1/x", 1018, 2}),                // 49
    split({u"sinh", 1116, 4}, {u"bin", 1333, 5}, kNone),                            // 50
    split({u"cosh", 1117, 4}, {u"oct", 1334, 5}, kNone),                            // 51
    split({u"tanh", 1118, 4}, {u"hex", 1335, 5}, kNone),                            // 52
    complexOnly(u"realp", 1133, 6),                                                 // 53
    same(u"gcd", 1141, 4), same(u"lcm", 1142, 4),                                   // 54, 55
    same(u"F\u2194S", kKeyFixedScientific, 5),                                      // 56
    same(u"e\u00B1", 1319, 5),                                                      // 57
    split({u"|x|", 1127, 2}, kNone, {u"|x|", 1127, 2}),                             // 58
    split({u"asinh", 1119, 4}, kNone, kNone),                                       // 59
    split({u"acosh", 1120, 4}, kNone, kNone),                                       // 60
    split({u"atanh", 1121, 4}, kNone, kNone),                                       // 61
    complexOnly(u"imagp", 1134, 6),                                                 // 62
    split({u"trunc", 1125, 4}, kNone, {u"trunc", 1125, 4}),                         // 63
    split({u"frac", 1126, 4}, kNone, {u"frac", 1126, 4}),                           // 64
    split({u"round", 1129, 4}, kNone, {u"round", 1129, 4}),                         // 65
    split({u"\u03C0", 1320, 4}, kNone, kNone),                                      // 66
};
constexpr int kKeyRowCount = static_cast<int>(sizeof kKeypadRows / sizeof kKeypadRows[0]);
// Catches a missing or extra row at compile time, but not two rows that were swapped.
static_assert(kKeyRowCount == kKeyCount);

// Real has no case of its own and takes column 0 through the default, as would a type added later.
int typeColumn(NumberType type) {
  switch (type) {
    case NumberType::Complex: return 1;
    case NumberType::UnsignedInteger: return 2;
    case NumberType::Rational: return 3;
    default: return 0;
  }
}

// The functions the keys 1100..1299 insert.
struct FunctionKey {
  // Found by a linear search on the code, so the order of the entries does not matter. A code
  // without an entry yields no text and is then rejected by pressCalculatorKey.
  int code;
  const char16_t* name;
};
constexpr FunctionKey kFunctionKeys[] = {
    {1100, u"sqrt"},  {1101, u"cbrt"},  {1104, u"log2"},  {1105, u"ln"},     {1106, u"log10"},
    {1107, u"logx"},  {1108, u"exp"},   {1110, u"sin"},   {1111, u"cos"},    {1112, u"tan"},
    {1113, u"asin"},  {1114, u"acos"},  {1115, u"atan"},  {1116, u"sinh"},   {1117, u"cosh"},
    {1118, u"tanh"},  {1119, u"asinh"}, {1120, u"acosh"}, {1121, u"atanh"},  {1122, u"fact"},
    {1125, u"trunc"}, {1126, u"frac"},  {1127, u"abs"},   {1128, u"arg"},    {1129, u"round"},
    {1133, u"realp"}, {1134, u"imagp"}, {1135, u"ncr"},   {1136, u"npr"},    {1137, u"root"},
    {1138, u"sqrtc"}, {1139, u"cbrtc"}, {1140, u"rootc"}, {1141, u"gcd"},    {1142, u"lcm"},
    {1144, u"powmod"},
};

// Codes whose label and function name take the angle unit's suffix.
bool takesAngleSuffix(int code) { return (code >= 1110 && code <= 1115) || code == 1128; }

// Units other than degrees and grads get no suffix.
std::u16string angleSuffix(int angleUnit) {
  if (angleUnit == kAngleDegrees) return u"d";
  if (angleUnit == kAngleGrads) return u"g";
  return u"";
}

bool isHexDigitKey(int code) { return code >= 1310 && code <= 1315; }

// The code must lie in 1310..1315, which callers check with isHexDigitKey first. For example 1313
// is 3 past 1310 and gives D, or d in lower case.
char16_t hexDigit(int code, bool lowerCase) {
  return static_cast<char16_t>((lowerCase ? u'a' : u'A') + (code - 1310));
}

// Clearing the flag also disables the F↔S and R↔M keys, because isKeyEnabled reads it.
void markGrey(CalculatorPage& state) { state.resultShown = false; }

}  // namespace

CalculatorKey calculatorKey(int position, NumberType type, int angleUnit, bool lowerCaseHex,
                            bool oldSystem) {
  CalculatorKey key;
  // Positions 67 to 71 exist on the keypad but have no row, so they come back as blank keys, as do
  // negative ones.
  if (position < 0 || position >= kKeyRowCount) return key;
  const Variant& v = kKeypadRows[position].variant[typeColumn(type)];
  if (v.label == nullptr) return key;
  key.label = v.label;
  key.code = v.code;
  key.group = v.group;
  // keyInsertText applies the same test and suffix to the function name, so label and inserted
  // text agree: in degrees the key shows "sind" and inserts "sind(".
  if (takesAngleSuffix(v.code)) key.label += angleSuffix(angleUnit);
  if (isHexDigitKey(v.code)) key.label = std::u16string(1, hexDigit(v.code, lowerCaseHex));
  // Each subscript digit is mapped by its distance from U+2080, so U+2081 U+2080 becomes "10" and
  // the label reads "log10". The brackets of the integer labels stay.
  if (oldSystem && (v.code == 1104 || v.code == 1106)) {
    // The subscript digits need a newer system font.
    for (char16_t& c : key.label)
      if (c >= u'\u2080' && c <= u'\u2089') c = static_cast<char16_t>(u'0' + (c - u'\u2080'));
  }
  if (v.code == kKeyBackspace) key.font = kKeyFontConsolasLarge;
  if (v.code == 1320) key.font = kKeyFontConsolas;
  return key;
}

bool isKeyEnabled(int code, const CalculatorPage& state) {
  switch (code) {
    case kKeyBlank: return false;
    case kKeyAnswer: return state.answerDefined;
    case kKeyFixedScientific:
      // For unsigned integers the switch is offered only while the output base is 10; the other
      // types need just a shown result.
      return state.resultShown && (state.settings.numberType != NumberType::UnsignedInteger ||
                                   outputBaseOf(state.settings) == 10);
    case kKeyMixedFraction: return state.resultShown;
    default: return true;
  }
}

// Fixed texts are tried first, then the decimal and hexadecimal digit ranges, then the function
// table. Functions are inserted with their opening parenthesis, so 1100 gives "sqrt(".
std::u16string keyInsertText(int code, const CalculatorSettings& settings) {
  switch (code) {
    case 1000: return u"+";
    case 1001: return u"-";
    case 1002: return u"*";
    case 1003: return u"/";
    case 1004: return u"^";
    case 1008: return u" mod ";
    case 1018: return u"1/";
    case kKeyDecimalPoint: return std::u16string(1, gNumberText.decimalSeparator[0]);
    case 1319: return u"e";
    case 1320: return u"\u03C0";
    case kKeyImaginary: return u"i";
    case 1326: return u"(";
    case 1327: return u")";
    case 1328: return u"; ";
    case kKeyAnswer: return u"ans";
    case 1333: return u"0y";
    case 1334: return u"0t";
    case 1335: return u"0x";
    default: break;
  }
  if (code >= 1300 && code <= 1309) return std::u16string(1, static_cast<char16_t>(u'0' + code - 1300));
  if (isHexDigitKey(code)) return std::u16string(1, hexDigit(code, settings.lowerCaseHex));
  for (const FunctionKey& f : kFunctionKeys) {
    if (f.code != code) continue;
    std::u16string text = f.name;
    if (takesAngleSuffix(code)) text += angleSuffix(settings.angleUnit);
    return text + u"(";
  }
  // Empty text is also the signal by which pressCalculatorKey tells unknown codes from inserting
  // ones.
  return u"";
}

// The selection may run in either direction and is clamped to the text, since replace throws when
// the start lies past the end. With "12+34", a selection from 5 to 3 and "7" inserted, the range
// 3..5 is replaced, giving "12+7" with the caret at 4.
void insertAtCaret(InputLine& line, const std::u16string& text) {
  const std::size_t size = line.text.size();
  std::size_t from = std::min(std::min(line.selectionStart, line.selectionEnd), size);
  std::size_t to = std::min(std::max(line.selectionStart, line.selectionEnd), size);
  line.text.replace(from, to - from, text);
  line.selectionStart = line.selectionEnd = from + text.size();
}

namespace {

void caretToEnd(InputLine& line) { line.selectionStart = line.selectionEnd = line.text.size(); }

}  // namespace

// The keys handled in this first switch return before the result is marked grey, so they leave the
// input line and inputEdited alone. Whether the key is enabled is not checked here; that is up to
// the caller through isKeyEnabled.
KeyOutcome pressCalculatorKey(CalculatorPage& state, InputLine& line, int code) {
  switch (code) {
    case kKeyEquals: return KeyOutcome::Calculate;
    case kKeyFixedScientific:
      toggleFixedScientific(state);
      return KeyOutcome::ShowAgain;
    case kKeyMixedFraction:
      toggleMixedFraction(state);
      return KeyOutcome::ShowAgain;
    case kKeyVariables: return KeyOutcome::ShowVariables;
    default: break;
  }
  const std::u16string text = keyInsertText(code, state.settings);
  const bool lineKey = code == kKeyBackspace || code == kKeyClearAll || code == kKeyEnclose ||
                       code == kKeyClearFormula;
  // The check comes before any change, so a rejected code leaves page and line as they were. The
  // four line keys have no text to insert and must be exempted by name.
  if (code < 1000 || code > 1399 || (text.empty() && !lineKey)) {
    raiseAppError(kAppErrInternal);
    return KeyOutcome::Unknown;
  }
  markGrey(state);
  // After a finished calculation the first editing key starts from an empty line, whichever key it
  // is: "(..)" then yields "()" rather than enclosing the old formula.
  if (!state.inputEdited) line = InputLine{};
  switch (code) {
    case kKeyBackspace:
      // Calling pop_back on an empty string is undefined, and the line may just have been emptied
      // above.
      if (!line.text.empty()) line.text.pop_back();
      caretToEnd(line);
      break;
    case kKeyClearAll:
      clearAll(state);
      line = InputLine{};
      // Returns early so that the assignment after the switch does not mark the cleared input as
      // edited.
      state.inputEdited = false;
      return KeyOutcome::Edited;
    case kKeyEnclose:
      line.text = u"(" + line.text + u")";
      caretToEnd(line);
      break;
    case kKeyClearFormula: line = InputLine{}; break;
    default: insertAtCaret(line, text); break;
  }
  state.inputEdited = true;
  return KeyOutcome::Edited;
}

// The line itself is completed, so the user sees the same formula that is returned for
// calculation. The caret moves only when something was appended.
std::u16string startCalculation(CalculatorPage& state, InputLine& line) {
  if (appendMissingParentheses(line.text) > 0) caretToEnd(line);
  markGrey(state);
  state.displayMode = kDisplayDefault;
  return line.text;
}

bool finishCalculation(CalculatorPage& state) {
  // On failure inputEdited keeps its value, so a formula the user typed stays in the line and the
  // next key continues it instead of emptying it. An error left over from earlier would count as a
  // failure too, so errors must be cleared before the calculation.
  if (appErrorCode() != 0) {
    markGrey(state);
    return false;
  }
  completeCalculation(state);
  state.inputEdited = false;
  return true;
}

void rememberFormula(FormulaHistory& history, const std::u16string& formula) {
  // Reset before the early return, so stepping starts again at the newest entry even when the
  // formula is not stored.
  history.position = -1;
  if (formula.empty() || (!history.entries.empty() && history.entries.front() == formula)) return;
  history.entries.push_front(formula);
  // One entry is added per call, so removing a single one from the old end keeps the limit.
  if (history.entries.size() > kHistoryCapacity) history.entries.pop_back();
}

// Position 0 is the newest entry, so from -1 the first older step recalls it. A newer step from 0
// would reach -1 and returns false, leaving both position and formula unchanged; an empty history
// refuses both directions.
bool recallFormula(FormulaHistory& history, bool older, std::u16string& formula) {
  const int next = history.position + (older ? 1 : -1);
  if (next < 0 || next >= static_cast<int>(history.entries.size())) return false;
  history.position = next;
  formula = history.entries[static_cast<std::size_t>(next)];
  return true;
}

}  // namespace orv

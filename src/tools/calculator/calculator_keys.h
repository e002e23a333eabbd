#pragma once
// The calculator's keypad and input line without a window: what each of the 72 key positions
// shows and does for a number type and angle unit, which keys are enabled, what an editing key
// does to the input line, and the "=" sequence around the calculation. The page and the
// command-line tool both drive these.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "tools/calculator/calculator.h"

namespace orv {

inline constexpr int kKeyRows = 8;
inline constexpr int kKeyColumns = 9;
inline constexpr int kKeyPositions = kKeyRows * kKeyColumns;
inline constexpr int kKeyCount = 67;  // the positions below hold a key; the rest of the last row is free
inline constexpr int kStopKeyPosition = 0;  // "CA", which shows Stop while a calculation runs

// Key codes with a meaning beyond inserting text.
enum CalculatorKeyCode : int {
  kKeyBlank = 0,
  kKeyDecimalPoint = 1318,
  kKeyImaginary = 1323,
  kKeyBackspace = 1324,
  kKeyClearAll = 1325,
  kKeyAnswer = 1329,
  kKeyEnclose = 1331,
  kKeyClearFormula = 1332,
  kKeyEquals = 1400,
  kKeyFixedScientific = 1402,
  kKeyMixedFraction = 1403,
  kKeyVariables = 1404,
};

// Colour groups: 1 and 2 dark green, 3 red, 4 blue, 5 black, 6 dark red; 0 for a blank key.
enum KeyFont : int { kKeyFontVerdana = 0, kKeyFontConsolas = 1, kKeyFontConsolasLarge = 2 };

struct CalculatorKey {
  std::u16string label;  // empty for a blank key
  int code = kKeyBlank;
  int group = 0;
  KeyFont font = kKeyFontVerdana;
};

// The key at a position (0..71) for the type and unit. Hexadecimal digit labels follow the
// case setting; systems older than 6.0 get plain digits in the logarithm labels.
CalculatorKey calculatorKey(int position, NumberType type, int angleUnit, bool lowerCaseHex,
                            bool oldSystem = false);

// Whether a key of this code is enabled in the state (a blank key never is).
bool isKeyEnabled(int code, const CalculatorPage& state);

// The text an editing key (1000..1399) inserts at the caret; empty for the keys that do
// something else ("←", "CA", "(..)", "CF") and for unknown codes.
std::u16string keyInsertText(int code, const CalculatorSettings& settings);

// The input line as the page's edit control holds it: the text and the selection (the caret is
// at selectionEnd; start and end are equal without a selection).
struct InputLine {
  std::u16string text;
  std::size_t selectionStart = 0;
  std::size_t selectionEnd = 0;
};

// Inserts text at the caret, replacing the selection; the caret follows the inserted text.
void insertAtCaret(InputLine& line, const std::u16string& text);

// What a key press asks of the page after the portable part is done.
enum class KeyOutcome { Edited, Calculate, ShowAgain, ShowVariables, Unknown };

// A key press while no calculation runs (the caller re-applies the computation settings and
// clears the errors first). Editing keys act on the line: a shown result turns grey, an input
// not edited since the last result is emptied first, the input counts as edited afterwards.
// "F↔S" and "R↔M" change the display mode and show the stored result again. An unknown code
// raises application error 9000.
KeyOutcome pressCalculatorKey(CalculatorPage& state, InputLine& line, int code);

// "=" up to the start of the worker: the missing ")" appended to the line (caret at its end), a
// shown result grey, the display mode reset. Returns the formula the worker calculates.
std::u16string startCalculation(CalculatorPage& state, InputLine& line);

// Completion on the user-interface thread, after the worker: with no application error pending
// the stored result is shown and becomes "ans", the input counts as not edited; otherwise a
// shown result turns grey. Returns whether the result is shown.
bool finishCalculation(CalculatorPage& state);

// Formulas calculated in this run, newest first (at most 100), stepped through with Ctrl+Up and
// Ctrl+Down in the input line.
struct FormulaHistory {
  std::deque<std::u16string> entries;
  int position = -1;  // the entry last recalled, -1 when none
};
inline constexpr std::size_t kHistoryCapacity = 100;
// Remembers a calculated formula (not again when it equals the newest) and ends stepping.
void rememberFormula(FormulaHistory& history, const std::u16string& formula);
// The next older (older true) or newer entry; false at either end.
bool recallFormula(FormulaHistory& history, bool older, std::u16string& formula);

}  // namespace orv

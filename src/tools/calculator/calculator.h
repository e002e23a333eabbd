#pragma once
// The scientific calculator without its window: computation settings, the calculation of an
// input line (with "ans" and the user's variables), the stored result and how it is shown in
// the four display modes, and the rules of the variable store. The page and the command-line
// tool both drive these functions, so what the tool prints is what the page shows.
#include <cstdint>
#include <string>
#include <vector>

#include "numbers/decimal/number_value.h"
#include "numbers/integer/scratch.h"
#include "numbers/integer/width.h"

namespace orv {

enum CalculatorAngleUnit : int { kAngleDegrees = 1, kAngleRadians = 2, kAngleGrads = 3 };

enum CalculatorDisplayMode : int {
  kDisplayDefault = 0,
  kDisplayFixed = 1,
  kDisplayScientific = 2,
  kDisplayMixed = 3,
};

inline constexpr std::int64_t kCalculatorMaxDigits = 10000;
inline constexpr std::size_t kStoredResultBytes = 8448;  // a complex value at 10005 digits
inline constexpr std::int64_t kAnswerCapacity = 88661;

struct CalculatorSettings {
  NumberType numberType = NumberType::Real;
  int angleUnit = kAngleRadians;
  std::int64_t digitCount = 10;  // 1..10000; precision is two digits more
  int outputBase = 10;           // 2, 8, 10, 16
  bool lowerCaseHex = false;
  bool groupDigits = false;
};

// The page's record, as LinearPage and PolynomialPage are theirs: settings, last result, boxes.
struct CalculatorPage {
  CalculatorSettings settings;
  bool settingsChanged = false;
  // The last successful result and the context it was computed in.
  std::vector<Limb> storedResult = std::vector<Limb>(kStoredResultBytes / sizeof(Limb));
  bool resultInexact = false;
  bool resultRounded = false;  // a real or complex value rounded to the digit count lost digits
  NumberType resultType = NumberType::Real;
  std::int64_t resultPrecision = 0;
  IntegerContext resultWidth;
  // The text last shown: the value of "ans".
  std::u16string answerText;
  bool answerDefined = false;
  bool resultShown = false;  // clear: the result box is grey
  bool inputEdited = false;  // clear: the next editing key starts a new input
  int displayMode = kDisplayDefault;
  std::u16string resultBox;       // what the result box shows
  std::int64_t digitsShown = -1;  // the "Digits" box of integer results, -1 when not shown
};

struct Settings;

// The calculator's choices as the settings file keeps them, within the calculator's bounds: a
// number type other than complex, unsigned integer and rational reads as Real, an angle unit
// outside 1..3 as radians, a digit count below 1 as 10 and one above the maximum as the maximum,
// an output base other than 2, 8 and 16 as 10.
CalculatorSettings calculatorSettingsFrom(const Settings& stored);

// One entry of the variable list handed to a calculation.
struct CalculatorVariable {
  std::u16string name;
  std::u16string value;  // standard notation: "." as decimal separator
};

// Applies number type, precision and integer width to the arithmetic context; false (with
// application error 1001 raised) for a digit count the context cannot take.
bool applyCalculatorSettings(const CalculatorSettings& settings);

// The base integer results are written in: 2, 8 or 16 as chosen, anything else 10.
int outputBaseOf(const CalculatorSettings& settings);

// Appends the ")" that the input lacks, as "=" does; returns how many were appended.
int appendMissingParentheses(std::u16string& input);

// The plain trigonometric names (sin, cos, tan, their inverses and arg) turned into the names
// the keypad inserts for the angle unit ("sind" for degrees, "sing" for grads).
std::u16string withAngleUnit(const std::u16string& input, int angleUnit);

// What "=" hands the worker: a copy of everything the calculation reads.
struct CalculationJob {
  CalculatorSettings settings;
  std::u16string input;
  std::vector<CalculatorVariable> variables;  // "ans" first, then the store
};

// What the worker hands back; the page takes it over with applyCalculation.
struct CalculationResult {
  bool ok = false;
  bool valueWritten = false;  // the formula gave a value (ok may still fail on its rounding)
  std::vector<Limb> storedResult;
  bool inexact = false;
  bool rounded = false;  // a real or complex value rounded to the digit count lost digits
  NumberType type = NumberType::Real;
  std::int64_t precision = 0;
  IntegerContext width;
  // The page's number type after the run: Real when a Rational formula needed reals.
  NumberType numberType = NumberType::Real;
};

// The job of input with the page's settings, "ans" and the user's variables.
CalculationJob prepareCalculation(const CalculatorPage& state, const std::u16string& input,
                                  const std::vector<CalculatorVariable>& store);
// Calculates the job as "=" does, on the calling thread, which must own a NumberHeap. On
// success ok is set; otherwise an application error is pending (1007 with the formula error
// text, 9003 for a stop, 1001 for an arithmetic failure). In Rational a failed formula is tried
// again in Real; when that works the result's number type is Real.
CalculationResult runCalculation(const CalculationJob& job);
// The result taken over by the page: the stored result and, after the fallback to reals, the
// page's number type (marking the settings changed).
void applyCalculation(CalculatorPage& state, const CalculationResult& result);
// The three in a row on the calling thread; returns ok.
bool calculate(CalculatorPage& state, const std::u16string& input,
               const std::vector<CalculatorVariable>& store);

// After a successful calculation: the result is shown, becomes "ans", the display mode is 0.
void completeCalculation(CalculatorPage& state);

// Rebuilds the answer text and the result box from the stored result in the display mode.
void showStoredResult(CalculatorPage& state);

// The "F<->S" and "R<->M" keys: the next display mode, and the result shown again.
void toggleFixedScientific(CalculatorPage& state);
void toggleMixedFraction(CalculatorPage& state);

// Shows a shown result in the notation named, whatever the keys' cycle would reach: fixed or
// scientific notation for real and complex values; for a rational, the decimal at the digit
// count in that notation, or the mixed fraction, except that a whole rational keeps its exact
// form for fixed and mixed; for an unsigned integer, scientific notation in base 10 only (its
// digits are already the fixed form). A notation a type does not have gives the default.
void showInDisplayMode(CalculatorPage& state, int mode);

// "CA": forgets the result and the answer.
void clearAll(CalculatorPage& state);

// --- variable store rules -------------------------------------------------------------------
inline constexpr int kMaxVariables = 100;
inline constexpr int kVariableNameCapacity = 10;

// Latin letters, "_" and Greek letters anywhere, digits from the second character on; the
// reserved names "e", "i", "π", "pi" and "ans" are invalid.
bool isValidVariableName(const std::u16string& name);
// A typed value as stored: thousands separators removed, decimal separators turned into ".".
std::u16string storedVariableValue(const std::u16string& typed);
// The name "Add variable" gives: "var" and the smallest free two-digit number, else "var".
std::u16string newVariableName(const std::vector<CalculatorVariable>& store);
// The list a calculation uses: "ans" with the answer text, then the store in order, each "."
// of a value turned into the current decimal separator.
std::vector<CalculatorVariable> calculationVariables(const std::u16string& answerText,
                                                     const std::vector<CalculatorVariable>& store);

}  // namespace orv

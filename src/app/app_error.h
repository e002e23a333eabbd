#pragma once
// The error the user sees: one process-wide record of a code and up to three text arguments.
// Whoever detects a failure raises it (the first error wins); the user-interface code that ends
// the action reports it once, in the active language. Arithmetic below the pages only sets its
// own code, which takeArithmeticError translates when the computation returns.
#include <cstdint>

namespace orv {

enum AppErrorCode : std::uint32_t {
  kAppErrNone = 0,
  kAppErrInvalidInput = 1000,
  kAppErrCalculation = 1001,
  kAppErrDivisionByZero = 1002,
  kAppErrTextTooLong = 1003,
  kAppErrFileNotFound = 1005,
  kAppErrFileAccess = 1006,
  kAppErrFormula = 1007,
  kAppErrSettingsUnreadable = 1008,  // the settings file read in part; a copy was kept
  kAppErrSettingsNotKept = 1009,     // ... and no copy could be made
  kAppErrSettingsSave = 1010,        // the settings could not be written
  kAppErrSeparators = 1100,
  kAppErrVariableName = 1300,
  kAppErrVariableNesting = 1301,  // a loaded value nests deeper than any formula may
  kAppErrHighestCoefficientZero = 2000,
  kAppErrNotConverged = 2001,
  kAppErrCoefficient = 2002,
  kAppErrCoefficientNotReal = 2003,
  kAppErrExactOverflow = 2004,
  kAppErrNotRational = 2005,
  kAppErrCoefficientTooLong = 2006,
  kAppErrPrimeOverflow = 3000,
  // Start numbers and counts the prime pages refuse, each saying what would be taken.
  kAppErrPrimeInputUnreadable = 3001,
  kAppErrPrimeStartEmpty = 3002,
  kAppErrExactMethodRange = 3003,
  kAppErrProbabilisticMethodRange = 3004,
  kAppErrIntervalSizeRange = 3005,
  kAppErrIntervalSizeEmpty = 3006,
  kAppErrStartZero = 3007,
  kAppErrFactorOverflow = 3100,
  kAppErrTooManyFactors = 3101,
  kAppErrFactorRange = 3102,
  kAppErrPolynomialCoefficient = 3300,
  kAppErrPolynomialCoefficientTooLong = 3301,
  kAppErrPolynomialDegree = 3302,
  kAppErrPolynomialPower = 3303,
  kAppErrLinearCoefficientTooLong = 3400,
  kAppErrLinearCoefficient = 3401,
  kAppErrVariableCount = 3402,
  kAppErrCsvHeader = 3403,          // the first line of a CSV file is not the column names
  kAppErrCsvFieldCount = 3404,      // a line with another number of fields than the header
  kAppErrCsvTooManyEquations = 3405,  // more equation lines than unknowns
  kAppErrLinearExactLimit = 3406,   // an exact solution beyond the width of the exact type
  kAppErrInternal = 9000,
  kAppErrStringBufferOverflow = 9002,
  kAppErrStopped = 9003,  // the user stopped the computation: never shown
};

inline constexpr int kAppErrorArgumentCapacity = 260;  // characters, without the terminating zero

struct AppErrorRecord {
  std::uint32_t code = 0;  // 0: nothing pending
  char16_t argument[3][kAppErrorArgumentCapacity + 1] = {};
};

// The pending error (read only; change it through the functions below).
const AppErrorRecord& appError();
inline std::uint32_t appErrorCode() { return appError().code; }

// Records code with its arguments (each cut to 260 characters; a missing one is "?") unless an
// error is already pending.
void raiseAppError(std::uint32_t code, const char16_t* argument1 = nullptr,
                   const char16_t* argument2 = nullptr, const char16_t* argument3 = nullptr);

// Clears the record together with the arithmetic error code and the cancel token, as a page
// does when it starts a computation.
void clearAppError();

// On the page's thread once its worker has ended: when a stop was requested (the cancel token
// is set) the run counts as stopped, whatever the worker left pending. The record then holds
// 9003 alone, the arithmetic error code and the token are cleared, and true is returned.
bool takeStopRequest();

// After a computation: a non-zero arithmetic code becomes an application error (207 -> 9003,
// 300 -> 9002, 400 -> 9000, anything else -> fallbackCode) unless one is pending, and the
// arithmetic code is reset in every case.
void takeArithmeticError(std::uint32_t fallbackCode);

// The message template of code in the active language. An unknown code is written in decimal
// into argument 1 of the record and gets the "Unknown error %s occurred!" template.
const char16_t* messageFor(std::uint32_t code);

// The text and title of the box that shows the pending error.
inline constexpr int kErrorMessageCapacity = 1023;
struct ErrorMessage {
  char16_t text[kErrorMessageCapacity + 1] = {};
  const char16_t* title = nullptr;
};

// The portable half of reporting: returns false (nothing to show) for no error and for a stop
// request; otherwise builds the message and title into message and returns true. In both cases
// the record, the arithmetic error code and the cancel token are cleared: never call it while a
// worker runs.
bool takePendingError(ErrorMessage& message);

// Shows a built message; returns what the box returns. The Windows layer installs a modal
// MessageBoxW owned by the active window; the default writes "title: text" to standard error.
using ErrorDisplay = int (*)(const char16_t* text, const char16_t* title);
void setErrorDisplay(ErrorDisplay display);  // null restores the default
int showErrorOnStandardError(const char16_t* text, const char16_t* title);

// Shows the pending error once (see takePendingError); returns what the display returns, or 0
// when nothing was shown.
int reportPendingError();

}  // namespace orv

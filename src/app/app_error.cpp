/*
 * Turns a failure into one message in the active language. A code enters the record through
 * raiseAppError, or from the arithmetic through takeArithmeticError, and reportPendingError has
 * takePendingError format it before handing the text to the installed display. A stop travels the
 * same way but ends without a message. The record and the display pointer are plain globals
 * without a lock, so threads must not raise and report at the same time.
 */
#include "app/app_error.h"

#include <cstdio>
#include <string>

#include "app/text_buffer.h"
#include "app/ui_text.h"
#include "app/unicode.h"
#include "numbers/cancel.h"
#include "numbers/decimal/context.h"

namespace orv {

namespace {

AppErrorRecord gRecord;
ErrorDisplay gDisplay = showErrorOnStandardError;

struct MessageSlot {
  std::uint32_t code;
  int slot;
};

// Searched from the top by messageFor, so order carries no meaning. A code without a row, such as
// 1004, gets the unknown-error text; kAppErrStopped needs no row because takePendingError returns
// before looking it up.
constexpr MessageSlot kMessageSlots[] = {
    {kAppErrNone, kSlotAllRight},
    {kAppErrInvalidInput, kSlotInvalidInput},
    {kAppErrCalculation, kSlotCalculationError},
    {kAppErrDivisionByZero, kSlotDivisionByZero},
    {kAppErrTextTooLong, kSlotTextTooLong},
    {kAppErrFileNotFound, kSlotFileNotFound},
    {kAppErrFileAccess, kSlotFileAccess},
    {kAppErrFormula, kSlotFormulaError},
    {kAppErrSettingsUnreadable, kSlotSettingsUnreadable},
    {kAppErrSettingsNotKept, kSlotSettingsNotKept},
    {kAppErrSettingsSave, kSlotSettingsSave},
    {kAppErrSeparators, kSlotSeparatorsClash},
    {kAppErrVariableName, kSlotInvalidVariableName},
    {kAppErrVariableNesting, kSlotVariableNesting},
    {kAppErrHighestCoefficientZero, kSlotHighestCoefficientZero},
    {kAppErrNotConverged, kSlotNotConverged},
    {kAppErrCoefficient, kSlotCoefficientError},
    {kAppErrCoefficientNotReal, kSlotCoefficientNotReal},
    {kAppErrExactOverflow, kSlotExactOverflow},
    {kAppErrNotRational, kSlotNotRational},
    {kAppErrCoefficientTooLong, kSlotCoefficientTooLong},
    {kAppErrPrimeOverflow, kSlotPrimeOverflow},
    {kAppErrPrimeInputUnreadable, kSlotPrimeInputUnreadable},
    {kAppErrPrimeStartEmpty, kSlotPrimeStartEmpty},
    {kAppErrExactMethodRange, kSlotExactMethodRange},
    {kAppErrProbabilisticMethodRange, kSlotProbabilisticMethodRange},
    {kAppErrIntervalSizeRange, kSlotIntervalSizeRange},
    {kAppErrIntervalSizeEmpty, kSlotIntervalSizeEmpty},
    {kAppErrStartZero, kSlotStartZero},
    {kAppErrFactorOverflow, kSlotFactorOverflow},
    {kAppErrTooManyFactors, kSlotTooManyFactors},
    {kAppErrFactorRange, kSlotFactorRange},
    {kAppErrPolynomialCoefficient, kSlotPolynomialCoefficientError},
    {kAppErrPolynomialCoefficientTooLong, kSlotPolynomialCoefficientTooLong},
    {kAppErrPolynomialDegree, kSlotPolynomialDegree},
    {kAppErrPolynomialPower, kSlotPolynomialPower},
    {kAppErrLinearCoefficientTooLong, kSlotLinearCoefficientTooLong},
    {kAppErrLinearCoefficient, kSlotLinearCoefficientError},
    {kAppErrVariableCount, kSlotVariableCount},
    {kAppErrCsvHeader, kSlotCsvHeader},
    {kAppErrCsvFieldCount, kSlotCsvFieldCount},
    {kAppErrCsvTooManyEquations, kSlotCsvTooManyEquations},
    {kAppErrLinearExactLimit, kSlotLinearExactLimit},
    {kAppErrInternal, kSlotInternalError},
    {kAppErrStringBufferOverflow, kSlotStringBufferOverflow},
};

// The size passed counts the terminating zero: a 300-character text keeps its first 260
// characters.
void setArgument(int index, const char16_t* text) {
  const std::u16string_view source = text != nullptr ? std::u16string_view(text) : u"?";
  u16CopyBounded(gRecord.argument[index], kAppErrorArgumentCapacity + 1, source);
}

}  // namespace

const AppErrorRecord& appError() {
  return gRecord;
}

void raiseAppError(std::uint32_t code, const char16_t* argument1, const char16_t* argument2,
                   const char16_t* argument3) {
  // Later failures are often consequences of the first, so neither the code nor the arguments are
  // overwritten.
  if (gRecord.code != 0) return;
  gRecord.code = code;
  setArgument(0, argument1);
  setArgument(1, argument2);
  setArgument(2, argument3);
}

void clearAppError() {
  gRecord = AppErrorRecord{};
  clearArithmeticError();
  computationCancel().reset();
}

bool takeStopRequest() {
  if (!computationCancel().requested()) return false;
  // Assigned directly, since raiseAppError would keep an error the worker had already left
  // pending.
  gRecord = AppErrorRecord{};
  gRecord.code = kAppErrStopped;
  clearArithmeticError();
  computationCancel().reset();
  return true;
}

void takeArithmeticError(std::uint32_t fallbackCode) {
  const std::uint32_t arithmetic = arithmeticError();
  if (arithmetic == kErrNone) return;
  // Codes without a mapping below take the caller's fallback: an overflow with fallback 3100
  // becomes 3100.
  std::uint32_t code = fallbackCode;
  if (arithmetic == kErrCancelled) {
    code = kAppErrStopped;
  } else if (arithmetic == kErrBufferTooSmall) {
    code = kAppErrStringBufferOverflow;
  } else if (arithmetic == kErrRadixBuffer) {
    code = kAppErrInternal;
  }
  raiseAppError(code);
  clearArithmeticError();
}

// The result is a template whose %s is still unfilled. For an unknown code the call also
// overwrites argument 1 of the record, even when another error is pending there.
const char16_t* messageFor(std::uint32_t code) {
  for (const MessageSlot& m : kMessageSlots)
    if (m.code == code) return uiText(m.slot);
  // Written unsigned: a code above 2^31 must not show as a negative number.
  TextBuffer buffer = makeTextBuffer(gRecord.argument[0], kAppErrorArgumentCapacity);
  appendUnsigned(buffer, code);
  finish(buffer);
  return uiText(kSlotUnknownError);
}

bool takePendingError(ErrorMessage& message) {
  const std::uint32_t code = gRecord.code;
  if (code == kAppErrNone || code == kAppErrStopped) {
    // A stop still has to clear the token and the arithmetic code, or the next computation would
    // start out cancelled.
    clearAppError();
    return false;
  }
  // The record is still pending here, so an overflow of the message itself raises nothing new.
  TextBuffer buffer = makeTextBuffer(message.text, kErrorMessageCapacity);
  // Must run before appendFormat, because for an unknown code it writes the number that the
  // template then shows.
  const char16_t* pattern = messageFor(code);
  appendFormat(buffer, pattern, gRecord.argument[0], gRecord.argument[1], gRecord.argument[2]);
  finish(buffer);
  message.title = uiText(kSlotErrorTitle);
  // Comes last, since the formatting above still reads the arguments from the record.
  clearAppError();
  return true;
}

void setErrorDisplay(ErrorDisplay display) {
  gDisplay = display != nullptr ? display : showErrorOnStandardError;
}

int showErrorOnStandardError(const char16_t* text, const char16_t* title) {
  const std::string line = utf16ToUtf8(title) + ": " + utf16ToUtf8(text) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
  return 1;  // as the box's OK button
}

int reportPendingError() {
  ErrorMessage message;
  // The record is already empty when the display runs, so an error raised while the box is open
  // stays pending for the next report.
  if (!takePendingError(message)) return 0;
  return gDisplay(message.text, message.title);
}

}  // namespace orv

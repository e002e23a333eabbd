#pragma once
// The process-wide arithmetic context: precision of every DecimalNumber, the switches of the
// rounding and range rules, the number type of the running computation, the first-error-wins
// error code. Only one computation uses it at a time; its stop request is numbers/cancel.h.
#include <cstdint>

namespace orv {

// Arithmetic error codes (the first error of a computation wins).
enum ArithmeticError : std::uint32_t {
  kErrNone = 0,
  kErrInvalidArgument = 100,
  kErrUnknownNumberType = 102,
  kErrOverflow = 200,
  kErrUnderflow = 201,
  kErrDivisionByZero = 202,
  kErrUndefined = 203,
  kErrMalformedNumber = 204,
  kErrComplexValue = 205,
  kErrCancelled = 207,
  kErrBufferTooSmall = 300,
  kErrInvalidText = 301,
  kErrRadixBuffer = 400,
};

struct DecimalContext {
  std::int64_t precisionDigits = 16;  // P, 1..10005
  std::int64_t limbCount = 1;         // N = floor((P + 18) / 19)
  std::int64_t topLimbDigits = 16;    // k = P - 19 (N - 1)
  std::uint8_t noRounding = 0;
  std::uint8_t underflowIsError = 0;
  std::uint8_t overflowIsError = 1;
  std::uint8_t infinitySymbol = 1;
  std::uint32_t numberType = 0;
};

extern DecimalContext gDecimal;

// The error code: recorded only while it is 0.
std::uint32_t arithmeticError();
void recordArithmeticError(std::uint32_t code);
void clearArithmeticError();
// Error scopes save and clear the code on entry; on exit a non-zero saved code is put back.
std::uint32_t openErrorScope();
void closeErrorScope(std::uint32_t saved);

// Restores every field of the context, the error code and the stop request to the start-up values.
void resetArithmeticContext();

}  // namespace orv

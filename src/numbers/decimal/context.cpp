/*
 * Holds the shared precision settings and the sticky error code. A scope hides the caller's code
 * on entry, and an error recorded inside it outlives the scope only if no earlier one was pending.
 */
#include "numbers/decimal/context.h"
#include "numbers/cancel.h"

namespace orv {

DecimalContext gDecimal;

namespace {
std::uint32_t gErrorCode = 0;
}  // namespace

std::uint32_t arithmeticError() {
  return gErrorCode;
}

void recordArithmeticError(std::uint32_t code) {
  if (gErrorCode == 0) gErrorCode = code;
}

void clearArithmeticError() {
  gErrorCode = 0;
}

std::uint32_t openErrorScope() {
  const std::uint32_t saved = gErrorCode;
  gErrorCode = 0;
  return saved;
}

void closeErrorScope(std::uint32_t saved) {
  if (saved != 0) gErrorCode = saved;
}

void resetArithmeticContext() {
  gDecimal = DecimalContext{};
  gErrorCode = 0;
  computationCancel().reset();
}

}  // namespace orv

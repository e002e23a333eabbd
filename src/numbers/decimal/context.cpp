#include "numbers/decimal/context.h"

namespace orv {

DecimalContext gDecimal;

namespace {
std::uint32_t gErrorCode = 0;
// Relaxed is enough: the byte only asks a loop to end early; no data travels with it.
std::atomic<std::uint8_t> gStopByte{0};
}  // namespace

std::uint32_t arithmeticError() { return gErrorCode; }

void recordArithmeticError(std::uint32_t code) {
  if (gErrorCode == 0) gErrorCode = code;
}

void clearArithmeticError() { gErrorCode = 0; }

std::uint32_t openErrorScope() {
  const std::uint32_t saved = gErrorCode;
  gErrorCode = 0;
  return saved;
}

void closeErrorScope(std::uint32_t saved) {
  if (saved != 0) gErrorCode = saved;
}

void setStopRequested(bool stop) { gStopByte.store(stop ? 1 : 0, std::memory_order_relaxed); }

bool stopRequested() { return gStopByte.load(std::memory_order_relaxed) != 0; }

void resetArithmeticContext() {
  gDecimal = DecimalContext{};
  gErrorCode = 0;
  setStopRequested(false);
}

}  // namespace orv

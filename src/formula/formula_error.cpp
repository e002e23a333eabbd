#include "formula/formula_error.h"

#include "app/text_buffer.h"
#include "app/ui_text.h"
#include "numbers/decimal/number_value.h"

namespace orv {

namespace {
}

const char16_t* formulaErrorTemplate(std::uint32_t code) {
  if (code < kFormulaSyntax || code > kFormulaVariableFailed) code = kFormulaInternal;
  return uiText(kSlotFirstFormulaError + static_cast<int>(code - kFormulaSyntax));
}

void formulaErrorText(std::uint32_t error, std::uint64_t errorPosition, char16_t* storage) {
  const std::int32_t position = errorPosition > 0x7FFFFFFF
                                    ? std::int32_t{0x7FFFFFFF}
                                    : static_cast<std::int32_t>(errorPosition);
  // In the rational type a malformed number is most often a decimal fraction: say how
  // rationals are written.
  const char16_t* pattern = error == kFormulaBadNumber && currentNumberType() == NumberType::Rational
                                ? uiText(kSlotRationalNumberFormat)
                                : formulaErrorTemplate(error);
  formatInto(storage, kFormulaErrorTextCapacity, pattern, position);
}

}  // namespace orv

#pragma once
// Formula errors: one code per failed evaluation, with the 1-based character position that the
// message names. A numbering of its own, apart from arithmetic and application error codes.
#include <cstdint>

namespace orv {

enum FormulaError : std::uint32_t {
  kFormulaOk = 0,
  kFormulaSyntax = 10200,
  kFormulaMissingLeftParen = 10201,
  kFormulaUnexpectedEnd = 10202,
  kFormulaArithmetic = 10203,
  kFormulaTooComplex = 10204,
  kFormulaInternal = 10205,
  kFormulaArgumentCount = 10206,
  kFormulaNeedsComplex = 10207,
  kFormulaBadNumber = 10208,
  kFormulaNotForType = 10209,
  kFormulaStopped = 10210,
  kFormulaUndefined = 10211,
  kFormulaVariableFailed = 10212,
};

inline constexpr int kFormulaErrorTextCapacity = 260;

// The message template of the active language; unknown codes get the internal-error template.
const char16_t* formulaErrorTemplate(std::uint32_t code);
// The message with the position filled in, into storage of 261 characters.
void formulaErrorText(std::uint32_t error, std::uint64_t errorPosition, char16_t* storage);

}  // namespace orv

// Evaluating a formula of x through the formula service, at a DecimalNumber or a double.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "formula/formula.h"
#include "formula/formula_error.h"
#include "numbers/decimal/conversions.h"
#include "numbers/decimal/decimal.h"
#include "numbers/decimal/number_value.h"
#include "tools/graph/graph_internal.h"

namespace orv {

// The initialisers save the current number type and precision before the body overwrites them.
// Nested scopes therefore unwind correctly, each putting back what it found.
GraphRealScope::GraphRealScope(std::int64_t digits)
    : type_(gDecimal.numberType), digits_(gDecimal.precisionDigits) {
  setNumberType(NumberType::Real);
  decSetPrecision(digits);
}

GraphRealScope::~GraphRealScope() {
  gDecimal.numberType = type_;
  decSetPrecision(digits_);
}

std::size_t graphWords() {
  return decWords();
}

// Goes through 17 significant decimal digits, enough to tell any two doubles apart. NaN and the
// infinities become zero, so a caller that must distinguish them has to test x first.
void decFromDouble(Limb* dst, double x) {
  if (x == 0 || !std::isfinite(x)) {
    decSetZero(dst, 0);
    return;
  }
  char text[40];
  std::snprintf(text, sizeof text, "%.16e", std::fabs(x));  // d.dddddddddddddddde±XX
  std::uint64_t mantissa = 0;
  for (const char* p = text; *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
  const long exponent = std::strtol(std::strchr(text, 'e') + 1, nullptr, 10);
  // 17 digits: the exponent 16, or 17 when rounding to the precision carried (0.99999... to 1).
  decRound(dst, decFromWord(dst, mantissa));
  // The mantissa is an integer of 17 digits, so its own exponent 16 is taken off again. For 0.5
  // the text is 5.0000000000000000e-01, giving -1 + 16 - 16 = -1.
  decSetExponentAndSign(dst, exponent + decExponent(dst) - 16, x < 0 ? 1 : 0);
}

bool decToDouble(const Limb* x, double& out) {
  // Tested before the special values, so zero is accepted however decIsSpecial classes it.
  if (decIsZero(x)) {
    out = 0;
    return true;
  }
  if (decIsSpecial(x)) return false;
  const std::int64_t e = decExponent(x);
  // Above 308 no double can hold the value and the call fails; below -320 it counts as zero and
  // succeeds.
  if (e > 308 || e < -320) {
    if (e > 0) return false;
    out = 0;
    return true;
  }
  char text[48];
  // The 17 leading digits are written as an integer, hence e - 16: 2.5 becomes
  // 25000000000000000e-16.
  std::snprintf(text, sizeof text, "%s%llue%lld", decSign(x) ? "-" : "",
                static_cast<unsigned long long>(decLeadingDigits(x, 17)),
                static_cast<long long>(e - 16));
  out = std::strtod(text, nullptr);
  // An exponent of 308 can still overflow, as 9e308 does; strtod then gives infinity, which is
  // refused here.
  return std::isfinite(out);
}

namespace {

// f at x through the formula service: x first, then the named values. Returns the formula
// error and its position.
std::pair<std::uint32_t, std::uint64_t> evaluateWithX(const std::u16string& formula,
                                                      const std::vector<GraphVariable>& variables,
                                                      const Limb* x, Limb* result) {
  std::vector<FormulaVariable> list;
  list.reserve(variables.size() + 1);
  list.push_back(FormulaVariable{u"x", nullptr, const_cast<Limb*>(x)});
  // A variable named x is skipped, so the graph's own x wins. The list holds bare pointers into
  // the caller's strings, which must stay unchanged until evaluateFormula returns.
  for (const GraphVariable& v : variables)
    if (v.name != u"x") list.push_back(FormulaVariable{v.name.c_str(), v.value.c_str(), nullptr});
  FormulaContext context;
  context.text = formula.c_str();
  context.variables = list.data();
  context.variableCount = static_cast<std::int64_t>(list.size());
  context.result = result;
  evaluateFormula(context);
  return {context.error, context.errorPosition};
}

}  // namespace

bool evaluateAtDecimal(const std::u16string& formula, const std::vector<GraphVariable>& variables,
                       const Limb* x, Limb* result) {
  return evaluateWithX(formula, variables, x, result).first == 0 &&
         (!decIsSpecial(result) || decIsZero(result));
}

std::u16string graphFormulaProblem(const std::u16string& formula,
                                   const std::vector<GraphVariable>& variables) {
  GraphRealScope real(kGraphSampleDigits);
  ScratchMark mark;
  Limb* xv = scratchAllocate(graphWords());
  // 0.5 is only a probe: failures that depend on x are accepted below.
  decFromDouble(xv, 0.5);
  const auto [error, position] =
      evaluateWithX(formula, variables, xv, scratchAllocate(graphWords()));
  switch (error) {
    case kFormulaOk:
    case kFormulaArithmetic:  // these depend on x; an unknown name does not
    case kFormulaNeedsComplex:
      return {};
    default: {
      char16_t text[kFormulaErrorTextCapacity + 1] = {};
      formulaErrorText(error, position, text);
      return text;
    }
  }
}

bool graphEvaluate(const std::u16string& formula, const std::vector<GraphVariable>& variables,
                   double x, double& y) {
  // Must precede the allocations, because graphWords() takes its size from the precision in force.
  GraphRealScope real(kGraphSampleDigits);
  ScratchMark mark;
  Limb* xv = scratchAllocate(graphWords());
  Limb* yv = scratchAllocate(graphWords());
  decFromDouble(xv, x);
  // y is meaningful only when this returns true.
  return evaluateAtDecimal(formula, variables, xv, yv) && decToDouble(yv, y);
}

}  // namespace orv

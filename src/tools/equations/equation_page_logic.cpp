/*
 * Turns a degree and a set of coefficient cells into a solver run and turns its roots into result
 * lines, with no window code. A run passes through three calls that share one EquationRun:
 * startEquation evaluates the cells onto the number heap, runEquationWorker solves on a copy, and
 * completeEquation formats the roots and releases the heap. Errors travel through the pending
 * application error rather than through return texts. The remaining functions are plain
 * calculations of prompt, row names, limits, grid steps and layout.
 */
#include "tools/equations/equation_page_logic.h"

#include <algorithm>

#include "app/app_error.h"
#include "app/text_buffer.h"
#include "app/ui_text.h"
#include "formula/formula.h"
#include "formula/formula_error.h"
#include "numbers/decimal/complex.h"
#include "numbers/decimal/decimal.h"
#include "numbers/decimal/number_text.h"
#include "numbers/decimal/number_value.h"
#include "numbers/integer/rational.h"
#include "numbers/integer/width.h"

namespace orv {
namespace {

constexpr std::int64_t kMaxWorkingPrecision = 10000;
constexpr std::int64_t kExactIntegerLimbs = 2;

// The factor grows with k: 0 gives "a0", 1 gives "a1*x", 2 gives "a2*x^2".
void appendTerm(TextBuffer& out, int k) {
  appendChar(out, u'a');
  appendInteger(out, k);
  if (k >= 1) appendText(out, u"*x");
  if (k >= 2) {
    appendChar(out, u'^');
    appendInteger(out, k);
  }
}

}  // namespace

void equationPrompt(int degree, char16_t* storage) {
  char16_t polynomial[kPolynomialTextCapacity + 1];
  TextBuffer p = makeTextBuffer(polynomial, kPolynomialTextCapacity);
  for (int k = degree; k >= 0; --k) {
    // From degree 5 on, the terms from degree - 2 down to 2 collapse into a single "... + ",
    // written when k reaches 2. Degree 5 reads a5*x^5 + a4*x^4 + ... + a1*x + a0, while degree 4
    // is still spelled out in full.
    if (degree >= 5 && k <= degree - 2 && k >= 2) {
      if (k == 2) appendText(p, u"... + ");
      continue;
    }
    appendTerm(p, k);
    if (k > 0) appendText(p, u" + ");
  }
  appendText(p, u" =\u00A00");
  finish(p);
  formatInto(storage, kPromptCapacity, uiText(kSlotEquationPrompt), polynomial);
}

void coefficientName(int k, char16_t* storage) {
  formatInto(storage, kRowHeaderCapacity, u"a%d", static_cast<std::int32_t>(k));
}

std::int64_t precisionUpperLimit(int degree) {
  if (degree <= 4) return 2000;
  if (degree <= 7) return 1000;
  return 750;
}

// At most one of the loops runs. Both work on the top row, so deletions go downward and insertions
// upward: 4 to 1 deletes 4, 3, 2, and 2 to 4 inserts 3, then 4 above it.
std::vector<CoefficientRowStep> coefficientRowSteps(int gridDegree, int degree) {
  std::vector<CoefficientRowStep> steps;
  for (int k = gridDegree; k > degree; --k) steps.push_back({false, k});
  for (int k = gridDegree + 1; k <= degree; ++k) steps.push_back({true, k});
  return steps;
}

EquationLayout equationLayout(int width, int height) {
  constexpr int kGridLeft = 230;  // right of the widened combo boxes' labels
  constexpr int kPromptTop = 10;
  constexpr int kPromptHeight = 38;
  constexpr int kGridTop = 48;
  // Up to 125 units of a taller window go to the grid, the rest to the results.
  const int extra = height < 420 ? 0 : std::min(height - 400, 125);
  EquationLayout l;
  l.prompt = {kGridLeft, kPromptTop, width - kGridLeft - 10, kPromptHeight};
  l.grid = {kGridLeft, kGridTop, width - kGridLeft - 10, extra + 105};
  // The results start 13 units below the grid and end 14 above the buttons, whatever extra is. At
  // height 390 extra is 0, giving top 166 and height 177.
  l.results = {10, extra + 166, width - 20, height - extra - 213};
  l.buttonTop = height - 33;
  l.closeLeft = width - 85;
  return l;
}

bool startEquation(EquationRun& run, const EquationSettings& settings,
                   const std::u16string_view* cells) {
  clearAppError();
  // Taken before anything is allocated, so that one restore gives back both the roots and the
  // coefficients.
  run.heapMark = heapTop();
  gNumberText.fixedLower = -4;
  gNumberText.fixedUpper = 10;
  run.settings = settings;
  run.flags = settings.complexMode ? 0 : RealRootsOnly;
  run.roots.count = -1;
  run.coefficients = nullptr;
  const int n = settings.degree;
  if (n < 1 || n > kMaxEquationDegree || settings.digits < 1) {
    raiseAppError(kAppErrInternal);
    heapRestore(run.heapMark);
    return false;
  }
  const std::int64_t precision = workingPrecision(settings.digits, n);
  if (precision > kMaxWorkingPrecision) {
    raiseAppError(kAppErrInternal);
    heapRestore(run.heapMark);
    return false;
  }
  // Precision and integer width come before the allocations below, because the size of a number
  // depends on them.
  decSetPrecision(precision);
  setIntegerWidthFromLimbs(kExactIntegerLimbs);
  reserveRootList(run.roots, n);

  // The number type must be set before valSize, which measures a value of the current type.
  setNumberType(settings.exact ? NumberType::Rational : NumberType::Complex);
  const std::size_t size = valSize();
  const std::size_t words = size / sizeof(Limb);
  run.coefficients = reinterpret_cast<Limb*>(heapAllocate(size * static_cast<std::size_t>(n + 1)));
  std::u16string text;
  char16_t name[kRowHeaderCapacity + 1];
  for (int row = 0; row <= n && appErrorCode() == 0; ++row) {
    // Rows run from the highest coefficient down, storage from a_0 up: at degree 2, row 0 is a2
    // and lands at offset 2 * words.
    const int k = n - row;
    Limb* value = run.coefficients + static_cast<std::size_t>(k) * words;
    coefficientName(k, name);
    std::u16string_view cell = cells[row];
    // The limit counts the whole cell, leading blanks included.
    if (static_cast<std::int64_t>(cell.size()) > kCoefficientTextLimit) {
      raiseAppError(kAppErrCoefficientTooLong, name);
      break;
    }
    // A blank cell counts as 0; in the top row this leads to the highest-coefficient error below.
    const std::size_t first = cell.find_first_not_of(u" \t");
    if (first == std::u16string_view::npos) {
      valSetZero(value);
      continue;
    }
    // The copy supplies the terminating null that a string_view does not promise.
    text.assign(cell.substr(first));
    FormulaContext context;
    context.text = text.c_str();
    context.result = value;
    evaluateFormula(context);
    // In exact mode a formula failure of whatever kind is reported as "not rational", without its
    // position.
    if (settings.exact) {
      if (context.error != 0) raiseAppError(kAppErrNotRational, name);
      continue;
    }
    if (context.error != 0) {
      char16_t message[kFormulaErrorTextCapacity + 1];
      formulaErrorText(context.error, context.errorPosition, message);
      raiseAppError(kAppErrCoefficient, name, message);
    } else if (!settings.complexMode && !cplxIsReal(value)) {
      raiseAppError(kAppErrCoefficientNotReal, name);
    }
  }
  // The error check comes first because after an early exit from the loop a_n may never have been
  // written.
  if (appErrorCode() == 0 && valIsZero(run.coefficients + static_cast<std::size_t>(n) * words)) {
    coefficientName(n, name);
    raiseAppError(kAppErrHighestCoefficientZero, name);
  }
  // Arithmetic errors left by the evaluation become application errors here, in time for the check
  // that decides whether the worker may start.
  takeArithmeticError(kAppErrCalculation);
  if (appErrorCode() != 0) {
    heapRestore(run.heapMark);
    run.coefficients = nullptr;
    return false;
  }
  return true;
}

RootList runEquationWorker(const EquationRun& run) {
  // Copying the list copies only the value pointers, so the solver writes into the storage
  // reserved by startEquation, which must stay allocated until completion.
  RootList roots = run.roots;
  if (run.settings.exact)
    solvePolynomialExact(run.coefficients, run.settings.degree, run.settings.digits, run.flags,
                         roots);
  else
    solvePolynomialNumeric(run.coefficients, run.settings.degree, run.settings.digits, run.flags,
                           roots);
  return roots;
}

void appendEquationResults(const EquationRun& run, std::u16string& out) {
  if (run.roots.count == 0) {
    out += uiText(kSlotNoRealSolutions);
    return;
  }
  const TextFlags flags = run.settings.groupDigits ? TextFlag::GroupDigits : 0;
  // The call without a buffer only yields the length to reserve for one formatted root.
  const std::int64_t numberCapacity = cplxFormat(nullptr, 0, run.roots.entries[0].value, flags);
  std::u16string number(static_cast<std::size_t>(numberCapacity) + 1, u'\0');
  const std::int64_t lineCapacity = 2 * decFormatSize(flags) + 329;
  std::u16string line(static_cast<std::size_t>(lineCapacity) + 1, u'\0');
  for (std::int64_t k = 1; k <= run.roots.count; ++k) {
    const RootEntry& entry = run.roots.entries[k - 1];
    TextBuffer b = makeTextBuffer(line.data(), lineCapacity);
    appendChar(b, u'x');
    appendInteger(b, static_cast<std::int32_t>(k));
    const std::int64_t length = cplxFormat(number.data(), numberCapacity, entry.value, flags);
    const std::u16string_view value(number.data(), static_cast<std::size_t>(length));
    if (entry.exact[0] != 0) {
      appendText(b, u" = ");
      appendText(b, entry.exact);
      // The decimal is added only where it tells more: an exact 2 stands alone, while an exact 1/3
      // is followed by its approximation.
      if (!decIsInteger(entry.value) || !decIsInteger(cplxImag(entry.value))) {
        appendText(b, u" \u2248 ");
        appendText(b, value);
      }
    } else {
      // In exact mode a root without an exact text is marked as approximate; in approximation mode
      // the plain equals sign is used.
      appendText(b, run.settings.exact ? u" \u2248 " : u" = ");
      appendText(b, value);
    }
    if (run.settings.multiplicity)
      appendFormat(b, u"   [%d]", static_cast<std::int32_t>(entry.multiplicity));
    appendText(b, u"\r\n");
    finish(b);
    out.append(b.text, static_cast<std::size_t>(b.length));
  }
}

void completeEquation(EquationRun& run, std::u16string& out) {
  // The lines must be built before the heap is restored, since the root values lie above the mark.
  // Arithmetic errors are taken after formatting, so those it raises are reported too.
  if (appErrorCode() == 0) appendEquationResults(run, out);
  takeArithmeticError(kAppErrCalculation);
  if (run.heapMark != nullptr) heapRestore(run.heapMark);
  run.coefficients = nullptr;
}

}  // namespace orv

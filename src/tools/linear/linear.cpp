// The Solve flow of the linear-systems page over the grid's cells.
#include "tools/linear/linear.h"

#include "app/app_error.h"
#include "formula/formula.h"
#include "formula/formula_error.h"
#include "numbers/decimal/decimal.h"
#include "numbers/integer/width.h"

namespace orv {

// Names and shapes the grid of a linear system and runs its Solve. solveLinearPage sets the number
// type, precision and integer width, then has readCell evaluate each needed cell straight into a
// matrix slot, and passes the matrix to the solver and the solution to the result text. Failures
// travel as the pending application error, which ends the reading loops and skips the later
// stages.
std::u16string linearColumnName(int k) {
  if (k == kLinearColumnB) return u"b";
  std::u16string name = u"a";
  const int number = k + 1;
  if (number >= 10) name += static_cast<char16_t>(u'0' + number / 10);
  name += static_cast<char16_t>(u'0' + number % 10);
  return name;
}

LinearGridShape linearGridShape(std::int64_t n) {
  if (n < 2) n = 2;
  if (n > kLinearMaxEquations) n = kLinearMaxEquations;
  LinearGridShape shape;
  shape.rows = n;
  // For n = 3 this hides columns 3..24 and 26.
  for (int k = 0; k < kLinearGridColumns; ++k) shape.hidden[k] = k != kLinearColumnB && k >= n;
  return shape;
}

void setLinearRowCount(LinearCells& cells, std::int64_t n) {
  if (n < 2) n = 2;
  if (n > kLinearMaxEquations) n = kLinearMaxEquations;
  // Whole rows are emptied, so they come back blank if the count grows again. Coefficients beyond
  // column n in the kept rows stay.
  for (std::int64_t r = n; r < kLinearMaxEquations; ++r)
    for (std::u16string& c : cells.cell[r]) c.clear();
  cells.rowCount = n;
}

void clearLinearCells(LinearCells& cells) {
  for (auto& row : cells.cell)
    for (std::u16string& c : row) c.clear();
}

namespace {

// An empty text counts as blank too.
bool onlyBlanks(const std::u16string& text) {
  for (char16_t c : text)
    if (c != u' ' && c != u'\t') return false;
  return true;
}

// One cell into a value; false with 3400 or 3401 raised.
bool readCell(const LinearPage& page, std::int64_t r, int column, Limb* value) {
  const std::u16string& text = page.cells.cell[r][column];
  char16_t equation[24];
  integerInto(equation, 23, static_cast<std::int32_t>(r + 1));
  const std::u16string name = linearColumnName(column);
  if (static_cast<std::int64_t>(text.size()) > kLinearCellMaxLength) {
    raiseAppError(kAppErrLinearCoefficientTooLong, equation, name.c_str());
    return false;
  }
  // A blank cell stands for zero, so absent unknowns need not be typed.
  if (onlyBlanks(text)) {
    valSetZero(value);
    return true;
  }
  FormulaContext context;
  context.text = text.c_str();
  context.flags = TextFlag::GroupDigits;
  context.result = value;
  evaluateFormula(context);
  if (context.error == 0) return true;
  char16_t message[kFormulaErrorTextCapacity + 1];
  formulaErrorText(context.error, context.errorPosition, message);
  raiseAppError(kAppErrLinearCoefficient, equation, name.c_str(), message);
  return false;
}

}  // namespace

void solveLinearPage(LinearPage& page) {
  // Must come first: a leftover error would stop the reading loops below before their first cell.
  clearAppError();
  page.result.clear();
  const std::int64_t n = page.equationCount;
  // The row arrays have 25 fixed entries, so a larger n must not get past here.
  if (n > kLinearMaxEquations || n < 2) {
    raiseAppError(kAppErrInternal);
    return;
  }
  setNumberType(page.numberType);
  // Guard digits grow with the system: n = 25 and 10 digits give 6 + 2 + 10 = 18.
  if (!decSetPrecision(n / 4 + 2 + page.digits) || !setIntegerWidthFromDigits(kLinearExactDigits)) {
    takeArithmeticError(kAppErrCalculation);
    return;
  }
  // The heap has to exist before the mark is set on it.
  if (!heapExists()) heapCreate();
  HeapMark mark;
  const std::size_t s = valSize();
  LinearMatrix matrix;
  matrix.n = n;
  matrix.valueSize = s;
  for (std::int64_t r = 0; r < n; ++r)
    matrix.rows[r] = reinterpret_cast<Limb*>(heapAllocate(s * static_cast<std::size_t>(n + 1)));
  for (std::int64_t r = 0; r < n && appErrorCode() == 0; ++r) {
    for (std::int64_t c = 0; c <= n && appErrorCode() == 0; ++c) {
      // The last matrix position takes b from grid column 25: with n = 3, c = 3 skips the unused
      // columns 3..24.
      const int column = c == n ? kLinearColumnB : static_cast<int>(c);
      // The return value is not needed, as the loop conditions see the raised error.
      readCell(page, r, column, linearValue(matrix.rows[r], c, s));
    }
  }
  // The solver clears the application error on entry, so running it after a failed cell would lose
  // that cell's message.
  if (appErrorCode() == 0) {
    LinearSolution solution;
    solution.formatFlags = page.groupDigits ? TextFlag::GroupDigits : 0;
    solution.digits = page.digits;
    for (std::int64_t r = 0; r < n; ++r)
      solution.rows[r] = reinterpret_cast<Limb*>(heapAllocate(s * static_cast<std::size_t>(n + 1)));
    solveLinearSystem(matrix, solution);
    if (appErrorCode() == 0) appendLinearResult(page.result, solution);
  }
  takeArithmeticError(kAppErrCalculation);
}

}  // namespace orv

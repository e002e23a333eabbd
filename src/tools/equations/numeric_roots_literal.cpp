// The solver as first built, kept as the tests' oracle: zero roots split off, degree 1
// directly, otherwise the iteration at the full working precision from the fixed start values
// on the whole monic polynomial.
#include "app/app_error.h"
#include "numbers/decimal/complex.h"
#include "numbers/decimal/conversions.h"
#include "numbers/decimal/decimal.h"
#include "tools/equations/equations.h"
#include "tools/equations/root_iteration.h"

namespace orv {

void solvePolynomialNumericLiteral(const Limb* coefficients, int degree, std::int64_t digits,
                                   std::uint32_t flags, RootList& roots) {
  roots.count = -1;
  const std::int64_t pagePrecision = gDecimal.precisionDigits;
  if (digits > pagePrecision || digits < 1 || degree < 1 || degree > kMaxEquationDegree) {
    raiseAppError(kAppErrInternal);
    return;
  }
  const std::int64_t precision = workingPrecision(digits, degree);
  const std::size_t pageWords = cplxWords();
  const std::size_t cw = cplxWordsAt(precision);
  ScratchMark mark;
  Limb* a = scratchAllocate(static_cast<std::size_t>(degree + 1) * cw);
  Limb* z = scratchAllocate(static_cast<std::size_t>(degree) * cw);
  for (int k = 0; k <= degree; ++k)
    cplxConvertPrecision(a + k * cw, precision, coefficients + k * pageWords, pagePrecision);
  decSetPrecision(precision);
  takeArithmeticError(kAppErrInternal);
  for (int k = 0; k < degree; ++k) roots.entries[k].exact[0] = 0;

  int zeros = 0;
  while (zeros <= degree && cplxIsZero(a + zeros * cw)) ++zeros;
  const auto restore = [&] { decSetPrecision(pagePrecision); };
  if (zeros > degree) {
    restore();
    raiseAppError(kAppErrInternal);
    return;
  }
  const int m = degree - zeros;
  Limb* p = a + zeros * cw;
  if (m == 1) {
    cplxDivide(z, p, p + cw);
    cplxNegate(z, z);
    cplxRoundDigits(z, z, digits);
  } else if (m >= 2) {
    Limb* lead = p + m * cw;
    for (int k = m - 1; k >= 0; --k) cplxDivide(p + k * cw, p + k * cw, lead);
    decRound(lead, decFromWord(lead, 1));
    decSetZero(cplxImag(lead), 0);
    if (cplxIsZero(p)) {
      raiseAppError(kAppErrInternal);
    } else {
      iterationStartValues(z, m);
      settleRoots(p, m, digits, z, false);
    }
  }
  if (appErrorCode() != 0) {
    restore();
    return;
  }
  for (int k = m; k < degree; ++k) cplxSetZero(z + k * cw, 0);
  for (int k = 0; k < degree; ++k) {
    cplxConvertPrecision(roots.entries[k].value, pagePrecision, z + k * cw, precision);
    roots.entries[k].multiplicity = 1;
  }
  restore();
  roots.count = degree;
  sortRoots(roots);
  if ((flags & KeepDuplicates) == 0) mergeEqualRoots(roots);
  if ((flags & RealRootsOnly) != 0) keepRealRoots(roots);
  if (appErrorCode() != 0) roots.count = -1;
}

}  // namespace orv

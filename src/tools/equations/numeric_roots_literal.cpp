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
namespace {

void iterateFromTheStart(Limb* p, int m, std::int64_t digits, Limb* z) {
  iterationStartValues(z, m);
  settleRoots(p, m, digits, z, nullptr);
}

int solveWhole(Limb* p, int m, int, std::int64_t digits, const void*, Limb* z,
               std::int64_t* multiplicity) {
  for (int k = 0; k < m; ++k) multiplicity[k] = 1;
  solveFactor(p, m, digits, z, iterateFromTheStart);
  return m;
}

}  // namespace

void solvePolynomialNumericLiteral(const Limb* coefficients, int degree, std::int64_t digits,
                                   std::uint32_t flags, RootList& roots) {
  solveAroundZeroRoots(coefficients, degree, digits, flags, roots, solveWhole, nullptr);
}

}  // namespace orv

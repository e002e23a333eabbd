// The numeric equation solver on polynomials with random integer coefficients: degree 10 at
// 10, 100 and 750 digits (750 is the highest precision the page offers for degree 8 and up),
// degree 2 at 2000 and degree 5 at 1000 digits (the page's limits for those degrees). Then the
// cases users wait for, on the vector kernels and on the scalar ones, and a few of them by the
// literal solver, which runs every sweep at the working precision on the unsplit polynomial.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "app/app_error.h"
#include "numbers/decimal/complex.h"
#include "numbers/decimal/context.h"
#include "numbers/decimal/decimal.h"
#include "numbers/decimal/decimal_internal.h"
#include "numbers/decimal/number_text.h"
#include "numbers/decimal/vector_columns.h"
#include "numbers/integer/rational.h"
#include "numbers/integer/scratch.h"
#include "numbers/integer/width.h"
#include "tools/equations/equations.h"

namespace {

using orv::Limb;

void solveRandom(benchmark::State& state, int degree) {
  const std::int64_t digits = state.range(0);
  orv::resetArithmeticContext();
  orv::clearAppError();
  const orv::ThreadHeapScope heap;
  // The arithmetic runs at a working precision derived from the digits and the degree, while the
  // solver is still told the requested digits. It is set before the coefficient array is sized,
  // since cplxWords() depends on it.
  orv::decSetPrecision(orv::workingPrecision(digits, degree));
  std::mt19937 random(static_cast<unsigned>(degree * 1000 + digits));
  std::vector<Limb> a(orv::cplxWords() * static_cast<std::size_t>(degree + 1));
  for (int k = 0; k <= degree; ++k) {
    // The remainder 0 to 198 becomes a coefficient from -99 to 99.
    std::int64_t c = static_cast<std::int64_t>(random() % 199) - 99;
    // A zero at either end would change the problem: a zero leading coefficient lowers the degree,
    // and a zero constant term makes zero a root.
    if (c == 0 && (k == 0 || k == degree)) c = 1;
    const std::string text = std::to_string(c);
    const std::u16string wide(text.begin(), text.end());
    orv::cplxParse(a.data() + k * orv::cplxWords(), wide.data(),
                   static_cast<std::int64_t>(wide.size()), 0);
  }
  // The mark is taken before the root list is reserved, so heapRestore returns the heap to its
  // state before the list.
  unsigned char* const top = orv::heapTop();
  orv::RootList roots;
  orv::reserveRootList(roots, degree);
  for (auto _ : state) {
    orv::solvePolynomialNumeric(a.data(), degree, digits, 0, roots);
    benchmark::DoNotOptimize(roots.count);
  }
  // A negative count means failure. It is checked once after the loop, outside the timing.
  if (roots.count < 0) state.SkipWithError("the solver failed");
  orv::heapRestore(top);
  orv::clearAppError();
}

void BM_equationDegree10(benchmark::State& s) {
  solveRandom(s, 10);
}
void BM_equationDegree2(benchmark::State& s) {
  solveRandom(s, 2);
}
void BM_equationDegree5(benchmark::State& s) {
  solveRandom(s, 5);
}

BENCHMARK(BM_equationDegree10)->Arg(10)->Arg(100)->Arg(750)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_equationDegree2)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_equationDegree5)->Arg(1000)->Unit(benchmark::kMillisecond);

// ---- the cases users wait for -----------------------------------------------------------------

struct WaitCase {
  const char* name;
  std::int64_t digits;
  bool exact;
  std::vector<const char*> coefficients;  // highest first
};

const char* const kEightfold[] = {"1", "-8", "28", "-56", "70", "-56", "28", "-8", "1"};

const std::vector<WaitCase>& waitCases() {
  static const std::vector<WaitCase> cases = {
      {"(x-1)^8 at 50", 50, false, {std::begin(kEightfold), std::end(kEightfold)}},
      {"(x-1)^8 at 200", 200, false, {std::begin(kEightfold), std::end(kEightfold)}},
      {"(x-1)^8 at 750", 750, false, {std::begin(kEightfold), std::end(kEightfold)}},
      {"(x-1)^8 exact at 750", 750, true, {std::begin(kEightfold), std::end(kEightfold)}},
      {"x^10-2 at 750", 750, false, {"1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "-2"}},
      // integer coefficients drawn once from -10^6 .. 10^6
      {"random degree 10 at 750",
       750,
       false,
       {"-310666", "-877590", "-956276", "680592", "925865", "907121", "656552", "-403405",
        "835147", "-835176", "-999156"}},
      {"x^2-10^200 at 2000", 2000, false, {"1", "0", "-1e200"}},
  };
  return cases;
}

// range(0): the case; range(1): 1 for the vector kernels (where the processor has them), 0 for
// the scalar ones; literal: the first solver.
void solveWaitCase(benchmark::State& state, bool literal) {
  const WaitCase& c = waitCases()[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(c.name);
  orv::gShortProductVectors = state.range(1) != 0 && orv::vectorColumnsAvailable();
  orv::resetArithmeticContext();
  orv::resetIntegerWidth();
  orv::clearAppError();
  const orv::ThreadHeapScope heap;
  const int degree = static_cast<int>(c.coefficients.size()) - 1;
  orv::decSetPrecision(orv::workingPrecision(c.digits, degree));
  orv::setIntegerWidthFromLimbs(2);
  const std::size_t words = c.exact ? orv::rationalWords() : orv::cplxWords();
  std::vector<Limb> a(words * static_cast<std::size_t>(degree + 1));
  for (int k = 0; k <= degree; ++k) {
    const std::string text = c.coefficients[static_cast<std::size_t>(degree - k)];
    const std::u16string wide(text.begin(), text.end());
    const auto length = static_cast<std::int64_t>(wide.size());
    if (c.exact)
      orv::parseRational(a.data() + k * words, wide.data(), length, 0);
    else
      orv::cplxParse(a.data() + k * words, wide.data(), length, 0);
  }
  unsigned char* const top = orv::heapTop();
  orv::RootList roots;
  orv::reserveRootList(roots, degree);
  for (auto _ : state) {
    if (c.exact)
      orv::solvePolynomialExact(a.data(), degree, c.digits, 0, roots);
    else if (literal)
      orv::solvePolynomialNumericLiteral(a.data(), degree, c.digits, 0, roots);
    else
      orv::solvePolynomialNumeric(a.data(), degree, c.digits, 0, roots);
    benchmark::DoNotOptimize(roots.count);
  }
  if (roots.count < 0) state.SkipWithError("the solver failed");
  orv::heapRestore(top);
  orv::clearAppError();
  orv::resetIntegerWidth();
  orv::gShortProductVectors = orv::vectorColumnsAvailable();
}

void BM_equationWaitCase(benchmark::State& s) {
  solveWaitCase(s, false);
}
void BM_equationWaitCaseLiteral(benchmark::State& s) {
  solveWaitCase(s, true);
}

BENCHMARK(BM_equationWaitCase)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {1, 0}})
    ->Unit(benchmark::kMillisecond);
// (x - 1)^8 at 200 and 750 digits take seconds to minutes this way; x^2 - 10^200 never settles.
BENCHMARK(BM_equationWaitCaseLiteral)->ArgsProduct({{0, 4, 5}, {1}})->Unit(benchmark::kMillisecond);

}  // namespace

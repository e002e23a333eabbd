// The numeric equation solver on polynomials with random integer coefficients: degree 10 at
// 10, 100 and 750 digits (750 is the highest precision the page offers for degree 8 and up),
// degree 2 at 2000 and degree 5 at 1000 digits (the page's limits for those degrees).
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "app/app_error.h"
#include "numbers/decimal/complex.h"
#include "numbers/decimal/context.h"
#include "numbers/decimal/decimal.h"
#include "numbers/decimal/number_text.h"
#include "numbers/integer/scratch.h"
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

}  // namespace

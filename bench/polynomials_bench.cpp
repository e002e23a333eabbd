// The polynomial page's heaviest buttons as the user presses them: every cell a formula, the
// product of two polynomials of degree 10 and the division of one of degree 20 by one of
// degree 10, exact and at 10, 100 and 1000 digits.
#include <benchmark/benchmark.h>

#include <string>

#include "app/app_error.h"
#include "app/ui_text.h"
#include "numbers/decimal/context.h"
#include "numbers/integer/scratch.h"
#include "numbers/integer/width.h"
#include "tools/polynomials/polynomials.h"

namespace {

using orv::PolynomialOperation;
using orv::PolynomialPage;

// Row 0 of degree `first`, row 1 of degree `second`, cells like "3/7" and "-5/11".
void fillPage(PolynomialPage& page, int first, int second) {
  page.maxDegree = first;
  for (int row = 0; row < 2; ++row) {
    const int degree = row == 0 ? first : second;
    for (int k = 0; k <= degree; ++k) {
      const int n = (k * 7 + row * 3) % 13 + 1;
      std::u16string cell = (k % 2 ? u"-" : u"") + std::u16string(1, char16_t(u'0' + n % 10)) +
                            u"/" + std::u16string(1, char16_t(u'1' + (k + row) % 9));
      page.cells[row][orv::kMaxPolynomialDegree - k] = cell;
    }
  }
}

void runOperation(benchmark::State& state, PolynomialOperation operation, int first, int second) {
  const orv::ThreadHeapScope heap;
  orv::selectLanguage(orv::kLanguageEnglish);
  PolynomialPage page;
  page.type = state.range(0) == 0 ? orv::NumberType::Rational : orv::NumberType::Real;
  page.digits = state.range(0) == 0 ? 10 : state.range(0);
  fillPage(page, first, second);
  for (auto _ : state) {
    orv::runPolynomialOperation(page, operation);
    benchmark::DoNotOptimize(page.output.data());
  }
  if (orv::appErrorCode() != 0) state.SkipWithError("the operation failed");
  orv::clearAppError();
  orv::resetArithmeticContext();
  orv::resetIntegerWidth();
}

// range(0): 0 for exact rationals, else the real digit count.
void BM_polynomialProduct10x10(benchmark::State& state) {
  runOperation(state, PolynomialOperation::Product, 10, 10);
}
void BM_polynomialDivision20by10(benchmark::State& state) {
  runOperation(state, PolynomialOperation::Division, 20, 10);
}

BENCHMARK(BM_polynomialProduct10x10)
    ->Arg(0)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_polynomialDivision20by10)
    ->Arg(0)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

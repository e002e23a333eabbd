// Solve of a full 25-equation system through the page's flow (cells evaluated as formulas,
// elimination, result text): real at 10 and 1000 digits, complex at 10, exact rationals.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "app/app_error.h"
#include "app/ui_text.h"
#include "tools/linear/linear.h"

namespace {

// The seed is fixed, so every number type and digit count gets the same system, with entries from
// -99 to 99.
orv::LinearPage randomPage(orv::NumberType type, std::int64_t digits) {
  orv::LinearPage page;
  page.numberType = type;
  page.digits = digits;
  page.equationCount = orv::kLinearMaxEquations;
  orv::setLinearRowCount(page.cells, page.equationCount);
  std::mt19937 random(25);
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 26; ++c) {
      const int v = static_cast<int>(random() % 199) - 99;
      std::string text = std::to_string(v);
      // Each row has 25 coefficients; the 26th value is the right-hand side and goes to the
      // separate column kLinearColumnB.
      page.cells.cell[r][c == 25 ? orv::kLinearColumnB : c] = std::u16string(text.begin(), text.end());
    }
  return page;
}

void BM_linearSolve25(benchmark::State& state) {
  orv::selectLanguage(orv::kLanguageEnglish);
  const auto type = static_cast<orv::NumberType>(state.range(0));
  orv::LinearPage page = randomPage(type, state.range(1));
  for (auto _ : state) {
    orv::solveLinearPage(page);
    benchmark::DoNotOptimize(page.result.data());
  }
  // Checked once after the loop, then cleared so that an error does not carry over into the next
  // run.
  if (orv::appErrorCode() != 0) state.SkipWithError("solve failed");
  orv::clearAppError();
}
// Each pair is the number type's value and the digits: 1 is real, 2 complex and 11 rational.
BENCHMARK(BM_linearSolve25)
    ->Args({1, 10})
    ->Args({1, 1000})
    ->Args({2, 10})
    ->Args({11, 10})
    ->Unit(benchmark::kMillisecond);

}  // namespace

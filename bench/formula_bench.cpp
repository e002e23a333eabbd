// Formula throughput at 16 digits: the cost of one evaluation should be the arithmetic, not the
// tokenizing, the variable lookup or the stack handling. The 30-token formula is arithmetic only
// (no elementary function), so its figure shows the overhead most plainly.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "formula/formula.h"
#include "numbers/decimal/context.h"
#include "numbers/decimal/decimal.h"
#include "numbers/decimal/number_value.h"
#include "numbers/integer/width.h"

namespace {

void evaluateLoop(benchmark::State& state, const char16_t* formula, orv::NumberType type,
                  std::int64_t digits, bool withVariables, std::int64_t resultDigits = 0) {
  orv::resetArithmeticContext();
  orv::setNumberType(type);
  orv::decSetPrecision(digits);
  orv::setIntegerWidthFromDigits(100);
  orv::heapCreate();
  std::vector<orv::Limb> result(orv::valSize() / sizeof(orv::Limb));
  const orv::FormulaVariable variables[] = {
      {u"ans", u"1.5", nullptr}, {u"x", u"2", nullptr}, {u"y", u"0.25", nullptr}};
  for (auto _ : state) {
    orv::FormulaContext c;
    c.text = formula;
    c.result = result.data();
    c.resultDigits = resultDigits;
    if (withVariables) {
      c.variables = variables;
      c.variableCount = 3;
    }
    orv::evaluateFormula(c);
    if (c.error != 0) state.SkipWithError("formula failed");
    benchmark::DoNotOptimize(result.data());
  }
  state.SetItemsProcessed(state.iterations());
  orv::heapDestroy();
}

// 30 tokens: numbers, operators and parentheses.
constexpr const char16_t* kThirtyTokens = u"-(1.5+2.25)*3-4/(5+6)*7^2+(8-9)*10/11";
// 30 tokens with variables.
constexpr const char16_t* kThirtyTokensVariables = u"-(x+y)*3-ans/(x+6)*7^2+(8-y)*x/11";

void BM_formulaSqrtPiSin(benchmark::State& state) {
  evaluateLoop(state, u"sqrt(2)*pi+sin(1)/3", orv::NumberType::Real, 16, false);
}
void BM_formulaThirtyTokens(benchmark::State& state) {
  evaluateLoop(state, kThirtyTokens, orv::NumberType::Real, 16, false);
}
void BM_formulaThirtyTokensVariables(benchmark::State& state) {
  evaluateLoop(state, kThirtyTokensVariables, orv::NumberType::Real, 16, true);
}
void BM_formulaThirtyTokensComplex(benchmark::State& state) {
  evaluateLoop(state, kThirtyTokens, orv::NumberType::Complex, 16, false);
}
void BM_formulaThirtyTokensRational(benchmark::State& state) {
  // Rational literals are whole numbers; fractions come from the divisions.
  evaluateLoop(state, u"-(15+225)*3-4/(5+6)*7^2+(8-9)*10/11", orv::NumberType::Rational, 16,
               false);
}

// A function as the last operation, as the calculator works it at P + 2 digits: plain, and
// with the check whether its value decides the rounding to P (away from half-way points).
void BM_formulaLastFunctionPlain(benchmark::State& state) {
  evaluateLoop(state, u"exp(1.2345)", orv::NumberType::Real, state.range(0) + 2, false);
}
void BM_formulaLastFunctionRounded(benchmark::State& state) {
  evaluateLoop(state, u"exp(1.2345)", orv::NumberType::Real, state.range(0) + 2, false,
               state.range(0));
}

// A quotient and a complex product as the last operation, plain and with the exact work that
// tells their sides (the quotient checked by a product, the complex parts at twice the digits).
constexpr const char16_t* kLastQuotient = u"sqrt(2)/sqrt(3)";
constexpr const char16_t* kLastComplexProduct = u"(sqrt(2)+sqrt(3)i)*(sqrt(5)+sqrt(7)i)";
// A complex quotient whose parts lie away from half-way points at both digit counts: the
// rounded one only bounds their errors.
constexpr const char16_t* kLastComplexQuotient = u"(sqrt(3)+sqrt(2)i)/(sqrt(5)+sqrt(7)i)";
void BM_formulaLastQuotientPlain(benchmark::State& state) {
  evaluateLoop(state, kLastQuotient, orv::NumberType::Real, state.range(0) + 2, false);
}
void BM_formulaLastQuotientRounded(benchmark::State& state) {
  evaluateLoop(state, kLastQuotient, orv::NumberType::Real, state.range(0) + 2, false,
               state.range(0));
}
void BM_formulaLastComplexProductPlain(benchmark::State& state) {
  evaluateLoop(state, kLastComplexProduct, orv::NumberType::Complex, state.range(0) + 2, false);
}
void BM_formulaLastComplexProductRounded(benchmark::State& state) {
  evaluateLoop(state, kLastComplexProduct, orv::NumberType::Complex, state.range(0) + 2, false,
               state.range(0));
}
void BM_formulaLastComplexQuotientPlain(benchmark::State& state) {
  evaluateLoop(state, kLastComplexQuotient, orv::NumberType::Complex, state.range(0) + 2, false);
}
void BM_formulaLastComplexQuotientRounded(benchmark::State& state) {
  evaluateLoop(state, kLastComplexQuotient, orv::NumberType::Complex, state.range(0) + 2, false,
               state.range(0));
}

BENCHMARK(BM_formulaSqrtPiSin);
BENCHMARK(BM_formulaLastQuotientPlain)->Arg(16)->Arg(1000);
BENCHMARK(BM_formulaLastQuotientRounded)->Arg(16)->Arg(1000);
BENCHMARK(BM_formulaLastComplexProductPlain)->Arg(16)->Arg(1000);
BENCHMARK(BM_formulaLastComplexProductRounded)->Arg(16)->Arg(1000);
BENCHMARK(BM_formulaLastComplexQuotientPlain)->Arg(16)->Arg(1000);
BENCHMARK(BM_formulaLastComplexQuotientRounded)->Arg(16)->Arg(1000);
BENCHMARK(BM_formulaLastFunctionPlain)->Arg(16)->Arg(100)->Arg(1000);
BENCHMARK(BM_formulaLastFunctionRounded)->Arg(16)->Arg(100)->Arg(1000);
BENCHMARK(BM_formulaThirtyTokens);
BENCHMARK(BM_formulaThirtyTokensVariables);
BENCHMARK(BM_formulaThirtyTokensComplex);
BENCHMARK(BM_formulaThirtyTokensRational);

}  // namespace

// Elementary functions at 16, 100, 1000 and 10000 digits: exp(1), ln(2), sin(1), atan(0.5),
// sqrt(2), asinh(0.5), asinh(3) and fact(1000) (product below the series threshold, Stirling
// above).
#include <benchmark/benchmark.h>

#include <vector>

#include "numbers/decimal/conversions.h"
#include "numbers/functions/functions.h"

namespace {

using orv::Limb;

// a / b as a decimal number at the precision in force.
std::vector<Limb> ratio(std::uint64_t a, std::uint64_t b) {
  // The quotient is rounded at the current precision, so this must run after decSetPrecision.
  // ratio(1, 2) loads 1 and divides it in place by 2, giving 0.5.
  std::vector<Limb> x(orv::decWords());
  orv::decFromWord(x.data(), a);
  orv::decDivideWord(x.data(), x.data(), b);
  return x;
}

// Times any function of one argument at a / b. The function is a template parameter, so each
// benchmark has its own instance and the call target is known at compile time.
template <void (*F)(Limb*, const Limb*)>
void unary(benchmark::State& state, std::uint64_t a, std::uint64_t b) {
  orv::resetArithmeticContext();
  orv::decSetPrecision(state.range(0));
  const std::vector<Limb> x = ratio(a, b);
  std::vector<Limb> r(orv::decWords());
  for (auto _ : state) {
    F(r.data(), x.data());
    benchmark::DoNotOptimize(r.data());
  }
}

// unary accepts only the exact type void(Limb*, const Limb*), and default arguments are not part
// of a function's type. These two wrappers supply that type for the sine and the arc tangent.
void sinRadians(Limb* r, const Limb* x) { orv::decSin(r, x); }
void atanRadians(Limb* r, const Limb* x) { orv::decAtan(r, x); }

void BM_exp1(benchmark::State& s) { unary<orv::decExp>(s, 1, 1); }
void BM_ln2(benchmark::State& s) { unary<orv::decLn>(s, 2, 1); }
void BM_sin1(benchmark::State& s) { unary<sinRadians>(s, 1, 1); }
void BM_atanHalf(benchmark::State& s) { unary<atanRadians>(s, 1, 2); }
void BM_sqrt2(benchmark::State& s) { unary<orv::decSqrt>(s, 2, 1); }
void BM_asinhHalf(benchmark::State& s) { unary<orv::decAsinh>(s, 1, 2); }
void BM_asinh3(benchmark::State& s) { unary<orv::decAsinh>(s, 3, 1); }
void BM_fact1000(benchmark::State& s) { unary<orv::decFact>(s, 1000, 1); }

// Starts with its own arrow, so it follows BENCHMARK(...) directly.
#define FUNCTION_SIZES \
  ->Arg(16)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)

BENCHMARK(BM_exp1) FUNCTION_SIZES;
BENCHMARK(BM_ln2) FUNCTION_SIZES;
BENCHMARK(BM_sin1) FUNCTION_SIZES;
BENCHMARK(BM_atanHalf) FUNCTION_SIZES;
BENCHMARK(BM_sqrt2) FUNCTION_SIZES;
BENCHMARK(BM_asinhHalf) FUNCTION_SIZES;
BENCHMARK(BM_asinh3) FUNCTION_SIZES;
BENCHMARK(BM_fact1000) FUNCTION_SIZES;

}  // namespace

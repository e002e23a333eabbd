// Big unsigned integer kernels at the widths the pages use: 2 (prime factors), 26 (polynomials,
// linear systems), 65 and 130 (probabilistic prime test and its double width), 520 (rationals)
// and 1039 (the calculator's unsigned integers).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "numbers/decimal/context.h"
#include "numbers/integer/big_unsigned.h"
#include "numbers/integer/integer_functions.h"
#include "numbers/integer/reference.h"

namespace {

using orv::Limb;
using V = std::vector<Limb>;

// A value of exactly `length` limbs, least significant first, padded with zeros to `width`. The
// padding matters because the kernels receive no length and work at the width in force.
V randomValue(std::mt19937_64& gen, std::size_t width, std::size_t length) {
  V v(width, 0);
  for (std::size_t i = 0; i < length; ++i) v[i] = gen();
  // A random top limb of zero would make the value shorter than asked, so it becomes 1.
  if (length > 0 && v[length - 1] == 0) v[length - 1] = 1;
  return v;
}

// Must run before bigWidth() is read, since every buffer here is sized from it.
void setWidth(benchmark::State& state) {
  orv::resetArithmeticContext();
  orv::setIntegerWidthFromLimbs(state.range(0));
}

// Half-width operands, so that the product fits the width.
void BM_Multiply(benchmark::State& state) {
  setWidth(state);
  const std::size_t n = orv::bigWidth();
  std::mt19937_64 gen(1);
  // The lengths add up to the width: 65 limbs split into 33 and 32, and 2 into 1 and 1.
  const V a = randomValue(gen, n, (n + 1) / 2), b = randomValue(gen, n, n / 2 > 0 ? n / 2 : 1);
  V r(n);
  for (auto _ : state) {
    orv::multiply(r.data(), a.data(), b.data());
    benchmark::DoNotOptimize(r.data());
  }
}

void BM_MultiplyFull(benchmark::State& state) {
  setWidth(state);
  const std::size_t n = orv::bigWidth();
  std::mt19937_64 gen(2);
  const V a = randomValue(gen, n, n), b = randomValue(gen, n, n);
  // The full product of two n-limb values needs up to 2n limbs.
  V r(2 * n);
  for (auto _ : state) {
    orv::multiplyFull(r.data(), a.data(), b.data());
    benchmark::DoNotOptimize(r.data());
  }
}

void BM_Square(benchmark::State& state) {
  setWidth(state);
  const std::size_t n = orv::bigWidth();
  std::mt19937_64 gen(3);
  const V a = randomValue(gen, n, n);
  V r(2 * n);
  for (auto _ : state) {
    // Both factors are the same pointer; the figure can be set beside BM_MultiplyFull, which has
    // two different operands of this length.
    orv::multiplyFull(r.data(), a.data(), a.data());
    benchmark::DoNotOptimize(r.data());
  }
}

// A full-width dividend by a half-width divisor.
template <void (*Divide)(Limb*, Limb*, const Limb*, const Limb*)>
void BM_DivMod(benchmark::State& state) {
  setWidth(state);
  const std::size_t n = orv::bigWidth();
  std::mt19937_64 gen(4);
  // Width 26 gives a 13-limb divisor, and width 2 a divisor of one limb. The divisor cannot be
  // zero, because randomValue forces its top limb to be nonzero.
  const V a = randomValue(gen, n, n), b = randomValue(gen, n, n / 2 > 1 ? n / 2 : 1);
  V q(n), r(n);
  for (auto _ : state) {
    Divide(q.data(), r.data(), a.data(), b.data());
    benchmark::DoNotOptimize(r.data());
  }
}

// One modular power with an exponent and a modulus of 4150 bits at 65 limbs.
template <void (*Power)(Limb*, const Limb*, const Limb*, const Limb*)>
void BM_PowMod(benchmark::State& state) {
  setWidth(state);
  const std::size_t n = orv::bigWidth();
  std::mt19937_64 gen(5);
  // The base has one limb less than the modulus, so it is already reduced. Limb 64 is written
  // below, so the width must be at least 65.
  V x = randomValue(gen, n, 64), e = randomValue(gen, n, 65), m = randomValue(gen, n, 65);
  // The 64 lower limbs hold 4096 bits and the mask leaves 54 in the top one, 4150 together.
  // Setting bit 53 makes the length exact.
  e[64] &= (Limb{1} << 54) - 1;  // 4150 bits
  e[64] |= Limb{1} << 53;
  // Flipping bits 0 and 2 makes the modulus differ from the exponent but leaves bit 53 set, so it
  // has 4150 bits as well.
  m[64] = e[64] ^ 5;
  // Makes the modulus odd, as it is when an odd number is tested for primality.
  m[0] |= 1;
  V r(n);
  for (auto _ : state) {
    Power(r.data(), x.data(), e.data(), m.data());
    benchmark::DoNotOptimize(r.data());
  }
}

// Full-width operands with a common factor of a quarter of the width.
void BM_Gcd(benchmark::State& state) {
  setWidth(state);
  const std::size_t n = orv::bigWidth();
  std::mt19937_64 gen(6);
  // f is the shared factor. Its length and that of a cofactor together stay within the width, so
  // the products fit: at 26 limbs they are 6 and 13.
  const V f = randomValue(gen, n, n / 4 > 0 ? n / 4 : 1),
          a0 = randomValue(gen, n, n / 2 > 0 ? n / 2 : 1),
          b0 = randomValue(gen, n, n / 2 > 0 ? n / 2 : 1);
  V a(n), b(n), r(n);
  // Both operands are multiples of f, so the result is at least f and the run cannot end in a
  // trivial divisor of 1.
  orv::multiply(a.data(), a0.data(), f.data());
  orv::multiply(b.data(), b0.data(), f.data());
  for (auto _ : state) {
    orv::gcd(r.data(), a.data(), b.data());
    benchmark::DoNotOptimize(r.data());
  }
}

void BM_SquareRoot(benchmark::State& state) {
  setWidth(state);
  const std::size_t n = orv::bigWidth();
  std::mt19937_64 gen(7);
  const V x = randomValue(gen, n, n);
  V r(n);
  for (auto _ : state) benchmark::DoNotOptimize(orv::squareRootFloor(r.data(), x.data()));
}

void BM_CubeRoot(benchmark::State& state) {
  setWidth(state);
  const std::size_t n = orv::bigWidth();
  std::mt19937_64 gen(8);
  const V x = randomValue(gen, n, n);
  V r(n);
  for (auto _ : state) benchmark::DoNotOptimize(orv::rootFloorWord(r.data(), x.data(), 3));
}

void BM_Log10(benchmark::State& state) {
  setWidth(state);
  const std::size_t n = orv::bigWidth();
  std::mt19937_64 gen(9);
  const V x = randomValue(gen, n, n);
  V r(n);
  for (auto _ : state) benchmark::DoNotOptimize(orv::log10Floor(r.data(), x.data()));
}

// The largest factorial that fits 1039 limbs.
void BM_Factorial(benchmark::State& state) {
  setWidth(state);
  V n(orv::bigWidth(), 0), r(orv::bigWidth());
  // 1039 limbs hold 66,496 bits. 5987! takes about 66,493, and one more factor would add over 12
  // bits and overflow.
  n[0] = 5987;
  for (auto _ : state) {
    orv::factorial(r.data(), n.data());
    benchmark::DoNotOptimize(r.data());
  }
}

// Registers the six common widths through Apply; benchmarks that run at fewer widths list their
// own.
void Widths(benchmark::internal::Benchmark* b) {
  for (int n : {2, 26, 65, 130, 520, 1039}) b->Arg(n);
}

BENCHMARK(BM_Multiply)->Apply(Widths);
BENCHMARK(BM_MultiplyFull)->Apply(Widths);
BENCHMARK(BM_Square)->Apply(Widths);
BENCHMARK(BM_DivMod<orv::divMod>)->Apply(Widths);
BENCHMARK(BM_DivMod<orv::divModRadix16>)->Arg(2)->Arg(26)->Arg(65)->Arg(130);
BENCHMARK(BM_Gcd)->Arg(2)->Arg(26)->Arg(520)->Arg(1039)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SquareRoot)->Arg(2)->Arg(65)->Arg(1039)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CubeRoot)->Arg(2)->Arg(65)->Arg(1039)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Log10)->Arg(1039)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Factorial)->Arg(1039)->Unit(benchmark::kMicrosecond);
// The power benchmarks run at 65 limbs because their operands are built for that width.
BENCHMARK(BM_PowMod<orv::powMod>)->Arg(65)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PowMod<orv::powModLiteral>)->Arg(65)->Unit(benchmark::kMillisecond);

}  // namespace

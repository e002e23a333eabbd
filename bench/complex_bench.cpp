// Complex arithmetic at 16, 100 and 1000 digits: a product costs four real products, a quotient
// six and two guarded divisions, a root an arc tangent, a sine and cosine and a real root.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "numbers/decimal/complex.h"
#include "numbers/decimal/number_value.h"

namespace {

using orv::Limb;

// Random digits in both parts, exponents 0 and -1.
std::vector<Limb> randomComplex(std::mt19937_64& random) {
  // A complex number is one block of cplxWords() words: the real part's decWords() words come
  // first and the imaginary part's follow, so part * n finds the start of each. Both sizes depend
  // on the precision in force.
  std::vector<Limb> z(orv::cplxWords());
  const Limb base = 10000000000000000000ull;
  // After the loop top is the smallest first limb with topLimbDigits digits: 3 digits give 100,
  // and the draw below then covers 100 to 999, so the leading digit is never zero.
  Limb top = 1;
  for (std::int64_t i = 1; i < orv::gDecimal.topLimbDigits; ++i) top *= 10;
  const std::size_t n = orv::decWords();
  for (std::size_t part = 0; part < 2; ++part) {
    Limb* x = z.data() + part * n;
    for (std::size_t i = 1; i < n; ++i) x[i] = random() % base;
    x[1] = top + random() % (9 * top);
    x[0] = orv::decHeader(-static_cast<std::int64_t>(part), static_cast<int>(part));
  }
  return z;
}

struct Operands {
  explicit Operands(std::int64_t digits) {
    orv::resetArithmeticContext();
    // The precision comes first because it decides the size of all five vectors. Seeding with the
    // digit count gives every benchmark of one size the same operands.
    orv::decSetPrecision(digits);
    std::mt19937_64 random(static_cast<std::uint64_t>(digits));
    a = randomComplex(random);
    b = randomComplex(random);
    r.resize(orv::cplxWords());
    n.assign(orv::cplxWords(), 0);
    k.assign(orv::cplxWords(), 0);
    // valSetInt takes no type argument, so the number type is set to Complex before it fills n and
    // k.
    orv::setNumberType(orv::NumberType::Complex);
    orv::valSetInt(n.data(), 5);
    orv::valSetInt(k.data(), 3);
  }
  std::vector<Limb> a, b, r, n, k;
};

void BM_cplxMultiply(benchmark::State& state) {
  Operands o(state.range(0));
  for (auto _ : state) orv::cplxMultiply(o.r.data(), o.a.data(), o.b.data());
}

void BM_cplxDivide(benchmark::State& state) {
  Operands o(state.range(0));
  for (auto _ : state) orv::cplxDivide(o.r.data(), o.a.data(), o.b.data());
}

void BM_cplxAbs(benchmark::State& state) {
  Operands o(state.range(0));
  for (auto _ : state) orv::cplxAbs(o.r.data(), o.a.data());
}

void BM_cplxPowerInt13(benchmark::State& state) {
  Operands o(state.range(0));
  for (auto _ : state) orv::cplxPowerInt(o.r.data(), o.a.data(), 13);
}

void BM_cplxRoot5(benchmark::State& state) {
  Operands o(state.range(0));
  for (auto _ : state) orv::cplxRoot(o.r.data(), o.a.data(), o.n.data(), o.k.data());
}

}  // namespace

// The argument is the digit count that Operands reads from range(0).
BENCHMARK(BM_cplxMultiply)->Arg(16)->Arg(100)->Arg(1000);
BENCHMARK(BM_cplxDivide)->Arg(16)->Arg(100)->Arg(1000);
BENCHMARK(BM_cplxAbs)->Arg(16)->Arg(100)->Arg(1000);
BENCHMARK(BM_cplxPowerInt13)->Arg(16)->Arg(100)->Arg(1000);
BENCHMARK(BM_cplxRoot5)->Arg(16)->Arg(100)->Arg(1000);

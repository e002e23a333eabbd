// Decimal arithmetic at 16, 100, 1000 and 10005 digits. Every elementary function is a series of
// full-precision products, so decMultiply at 10005 digits sets the calculator's pace there.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "numbers/decimal/decimal.h"

namespace {

using orv::Limb;

// A positive number with random digits and the given exponent, at the precision in force.
std::vector<Limb> randomNumber(std::mt19937_64& random, std::int64_t exponent) {
  // Word 0 is the header and the limbs start at word 1, most significant first. The size follows
  // the precision, so decSetPrecision must have run before this call.
  std::vector<Limb> x(orv::decWords());
  // Each limb holds 19 decimal digits, so its values stay below 10^19, which still fits 64 bits.
  const Limb base = 10000000000000000000ull;
  Limb top = 1;
  for (std::int64_t i = 1; i < orv::gDecimal.topLimbDigits; ++i) top *= 10;
  for (std::size_t i = 1; i < x.size(); ++i) x[i] = random() % base;
  // Replaces the first limb, which the loop filled without regard to its digit count. With
  // topLimbDigits 4, top is 1000 and the limb falls in 1000 to 9999; with 1 it falls in 1 to 9. A
  // zero leading digit would leave the number unnormalized.
  x[1] = top + random() % (9 * top);
  x[0] = orv::decHeader(exponent, 0);
  return x;
}

// Inputs and output for one run, built before the timed loop so that generating digits is not
// measured. The operands are the same for every benchmark at the same digit count.
struct Operands {
  explicit Operands(std::int64_t digits) {
    orv::resetArithmeticContext();
    orv::decSetPrecision(digits);
    std::mt19937_64 random(static_cast<std::uint64_t>(digits));
    // The exponents differ by two, so the addition has to line up operands that are two decimal
    // places apart.
    a = randomNumber(random, 3);
    b = randomNumber(random, 1);
    r.resize(orv::decWords());
  }
  std::vector<Limb> a, b, r;
};

void BM_decAdd(benchmark::State& state) {
  Operands o(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(orv::decAdd(o.r.data(), o.a.data(), o.b.data()));
}

void BM_decMultiply(benchmark::State& state) {
  Operands o(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(orv::decMultiply(o.r.data(), o.a.data(), o.b.data()));
  }
}

void BM_decMultiplyWord(benchmark::State& state) {
  Operands o(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(orv::decMultiplyWord(o.r.data(), o.a.data(), 1234567891));
  }
}

void BM_decDivideWord(benchmark::State& state) {
  Operands o(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(orv::decDivideWord(o.r.data(), o.a.data(), 1234567891));
  }
}

void BM_decReciprocal(benchmark::State& state) {
  Operands o(state.range(0));
  for (auto _ : state) {
    // The pointer to the result goes to DoNotOptimize here, where the other arithmetic benchmarks
    // pass the return value.
    orv::decReciprocal(o.r.data(), o.a.data());
    benchmark::DoNotOptimize(o.r.data());
  }
}

void BM_decDivide(benchmark::State& state) {
  Operands o(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(orv::decDivide(o.r.data(), o.a.data(), o.b.data()));
  }
}

// The product kernel alone, the literal schoolbook beside the one decMultiply uses.
void BM_shortProductLiteral(benchmark::State& state) {
  Operands o(state.range(0));
  // limbCount leaves out the header word, which is why the kernel gets data() + 1 for both
  // operands. The result buffer has two words more than the operands have limbs.
  const auto n = static_cast<std::ptrdiff_t>(orv::gDecimal.limbCount);
  std::vector<Limb> r(static_cast<std::size_t>(n) + 2);
  for (auto _ : state) {
    orv::decShortProductLiteral(r.data(), o.a.data() + 1, o.b.data() + 1, n);
    benchmark::DoNotOptimize(r.data());
  }
}

void BM_shortProduct(benchmark::State& state) {
  Operands o(state.range(0));
  const auto n = static_cast<std::ptrdiff_t>(orv::gDecimal.limbCount);
  std::vector<Limb> r(static_cast<std::size_t>(n) + 2);
  for (auto _ : state) {
    orv::decShortProduct(r.data(), o.a.data() + 1, o.b.data() + 1, n);
    benchmark::DoNotOptimize(r.data());
  }
}

// The kernel by limb count (the first limb with one digit): the series of the elementary
// functions run short products of every size up to 527 limbs.
void BM_shortProductLimbs(benchmark::State& state) {
  // Turns a limb count into the smallest digit count that needs it: 6 limbs give 19 * 5 + 1 = 96
  // digits, five full limbs and one digit in the first. The kernel length is then read back from
  // gDecimal.
  Operands o(19 * (state.range(0) - 1) + 1);
  const auto n = static_cast<std::ptrdiff_t>(orv::gDecimal.limbCount);
  std::vector<Limb> r(static_cast<std::size_t>(n) + 2);
  for (auto _ : state) {
    orv::decShortProduct(r.data(), o.a.data() + 1, o.b.data() + 1, n);
    benchmark::DoNotOptimize(r.data());
  }
}

// Expands to the tail of a call chain, so it must follow an arrow, and further calls such as Unit
// can come after it.
#define DIGITS Arg(16)->Arg(100)->Arg(1000)->Arg(10005)
BENCHMARK(BM_decAdd)->DIGITS;
BENCHMARK(BM_decMultiply)->DIGITS;
BENCHMARK(BM_decMultiplyWord)->DIGITS;
BENCHMARK(BM_decDivideWord)->DIGITS;
BENCHMARK(BM_decReciprocal)->DIGITS->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_decDivide)->DIGITS->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_shortProductLiteral)->Arg(1000)->Arg(10005)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_shortProduct)->Arg(1000)->Arg(10005)->Unit(benchmark::kMicrosecond);
// These arguments are limbs, not digits. The last, 527, is the limb count of 10005 digits: 526
// full limbs hold 9994 and the first limb holds the other 11.
BENCHMARK(BM_shortProductLimbs)
    ->Arg(6)
    ->Arg(8)
    ->Arg(12)
    ->Arg(16)
    ->Arg(24)
    ->Arg(32)
    ->Arg(48)
    ->Arg(64)
    ->Arg(100)
    ->Arg(150)
    ->Arg(200)
    ->Arg(264)
    ->Arg(350)
    ->Arg(450)
    ->Arg(527)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

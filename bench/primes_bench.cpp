// The prime tools at the sizes their pages allow: the probabilistic test of a 1,250-digit prime
// and the search for the next prime after 10^1252 (width 65), the exact scan of 100,000 numbers
// from 10^12 (sieving and number by number), the primes of [10^12, 10^12 + 10^7) listed and
// counted, and the factorization of the 1,000 numbers from 10^15 upward (width 2); the fast
// kernels beside their literal oracles.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/app_error.h"
#include "numbers/decimal/context.h"
#include "numbers/integer/big_unsigned.h"
#include "numbers/integer/integer_functions.h"
#include "numbers/integer/scratch.h"
#include "numbers/modular/segmented_sieve.h"
#include "tools/primes/factor_job.h"
#include "tools/primes/primality.h"
#include "tools/primes/prime_search.h"

namespace {

using orv::Limb;

// 10^1249 + 583 is prime (found with Python's integers).
constexpr Limb kPrime1250Offset = 583;

void prepare(std::int64_t limbs) {
  orv::resetArithmeticContext();
  orv::clearAppError();
  orv::setIntegerWidthFromLimbs(limbs);
  if (!orv::heapExists()) orv::heapCreate();
}

std::vector<Limb> tenToThe(std::int64_t k, Limb plus) {
  std::vector<Limb> x(orv::bigWidth());
  orv::powerOfTen(x.data(), k);
  orv::addWord(x.data(), x.data(), plus);
  return x;
}

void BM_ProbablePrimeTest1250Digits(benchmark::State& state) {
  prepare(65);
  const std::vector<Limb> p = tenToThe(1249, kPrime1250Offset);
  for (auto _ : state) {
    const bool prime = orv::probablePrimeTest(p.data());
    if (!prime) state.SkipWithError("not reported prime");
    benchmark::DoNotOptimize(prime);
  }
}
BENCHMARK(BM_ProbablePrimeTest1250Digits)->Unit(benchmark::kMillisecond);

void BM_EulerJacobiBase2At65Limbs(benchmark::State& state) {
  prepare(65);
  const std::vector<Limb> p = tenToThe(1249, kPrime1250Offset);
  for (auto _ : state) {
    const bool pass =
        state.range(0) ? orv::eulerJacobiBase2Literal(p.data()) : orv::eulerJacobiBase2(p.data());
    benchmark::DoNotOptimize(pass);
  }
}
BENCHMARK(BM_EulerJacobiBase2At65Limbs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The jobs run without a page: their texts are built and dropped.
void BM_NextPrimeAfter10To1252(benchmark::State& state) {
  prepare(65);
  const std::vector<Limb> start = tenToThe(1252, 0);
  orv::PrimeJob job;
  job.method = orv::kPrimeMethodProbabilistic;
  job.mode = orv::kPrimeModeNextPrime;
  job.number = start.data();
  for (auto _ : state)
    (state.range(0) ? orv::runProbablePrimeJobLiteral : orv::runProbablePrimeJob)(job);
}
BENCHMARK(BM_NextPrimeAfter10To1252)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ExactIntervalFrom10To12(benchmark::State& state) {
  prepare(2);
  const std::vector<Limb> start = tenToThe(12, 0);
  orv::PrimeJob job;
  job.method = orv::kPrimeMethodExact;
  job.mode = orv::kPrimeModeInterval;
  job.number = start.data();
  job.count = 100'000;
  for (auto _ : state) (state.range(0) ? orv::runExactPrimeJobLiteral : orv::runExactPrimeJob)(job);
}
BENCHMARK(BM_ExactIntervalFrom10To12)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The 361,726 primes in [10^12, 10^12 + 10^7) listed with their count, the text handed to a
// page that keeps its length (exact, then probabilistic method).
void appendLength(void* page, const char16_t* text) {
  *static_cast<std::size_t*>(page) += std::char_traits<char16_t>::length(text);
}
void BM_ListPrimesFrom10To12Span10To7(benchmark::State& state) {
  const bool exact = state.range(0) == 0;
  prepare(exact ? 2 : 65);
  const std::vector<Limb> start = tenToThe(12, 0);
  std::size_t characters = 0;
  orv::PrimeJob job;
  job.method = exact ? orv::kPrimeMethodExact : orv::kPrimeMethodProbabilistic;
  job.mode = orv::kPrimeModeInterval;
  job.number = start.data();
  job.count = 10'000'000;
  job.page = {&characters, appendLength, nullptr};
  for (auto _ : state) (exact ? orv::runExactPrimeJob : orv::runProbablePrimeJob)(job);
  if (characters == 0) state.SkipWithError("nothing listed");
}
BENCHMARK(BM_ListPrimesFrom10To12Span10To7)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Counting alone: the sieve over the same interval with the primes to its square root.
void BM_CountPrimesFrom10To12Span10To7(benchmark::State& state) {
  const Limb first = 1'000'000'000'001;
  const std::uint64_t odd = 5'000'000;
  for (auto _ : state) {
    const std::vector<std::uint32_t> primes = orv::oddPrimesUpTo(1'000'004);
    orv::OddSieve sieve(&first, 1, primes);
    std::uint64_t count = 0;
    for (std::uint64_t done = 0; done < odd; done += orv::OddSieve::kSegmentBits) {
      const auto bits = static_cast<std::size_t>(
          std::min<std::uint64_t>(orv::OddSieve::kSegmentBits, odd - done));
      for (std::uint64_t w : sieve.next(bits))
        count += static_cast<unsigned>(__builtin_popcountll(w));
    }
    if (count != 361'726) state.SkipWithError("wrong count");
    benchmark::DoNotOptimize(count);
  }
}
BENCHMARK(BM_CountPrimesFrom10To12Span10To7)->Unit(benchmark::kMillisecond);

void BM_Factorize1000From10To15(benchmark::State& state) {
  prepare(2);
  const std::vector<Limb> start = tenToThe(15, 0);
  orv::FactorJob job;
  job.number[0] = start[0];
  job.number[1] = start[1];
  job.count = 1000;
  for (auto _ : state) orv::factorIntegers(job);
}
BENCHMARK(BM_Factorize1000From10To15)->Unit(benchmark::kMillisecond)->Iterations(1);

// One exact test of the first prime after 10^12: the multiply-by-inverse walk and the literal
// one with a word division per divisor.
void BM_ExactPrimeTest10To12(benchmark::State& state) {
  prepare(2);
  const std::vector<Limb> p = tenToThe(12, 39);
  for (auto _ : state) {
    const bool prime =
        state.range(0)
            ? orv::exactPrimeTestLiteral(p.data(), orv::computationCancel()) ==
                  orv::PrimeVerdict::kPrime
            : orv::exactPrimeTest(p.data(), orv::computationCancel()) == orv::PrimeVerdict::kPrime;
    benchmark::DoNotOptimize(prime);
  }
}
BENCHMARK(BM_ExactPrimeTest10To12)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

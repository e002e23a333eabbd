// Exact primality and factorization below 2^128 by the proofs, rho and the curves, each beside
// the wheel alone (today's trial division, where it finishes): the exact test of 1,000 random
// 38-digit odd numbers and of 1,000 38-digit primes (in total and one by one), the factorization of
// products of a 19-digit and a 20-digit prime (and the quadratic sieve alone on them), of 1,000
// random numbers below 2^128 (worst case as a counter), of the 1,000 numbers from 10^15, the exact
// next prime after numbers below 10^38, and the strong Lucas test of the probabilistic method.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string_view>
#include <vector>

#include "app/app_error.h"
#include "numbers/decimal/context.h"
#include "numbers/factoring/quadratic_sieve.h"
#include "numbers/integer/big_unsigned.h"
#include "numbers/integer/integer_functions.h"
#include "numbers/integer/scratch.h"
#include "numbers/primality/elliptic_proof.h"
#include "numbers/primality/prime_reference_values.h"
#include "numbers/primality/probable_prime.h"
#include "numbers/primality/proven_prime.h"
#include "tools/primes/factors.h"
#include "tools/primes/lucas.h"
#include "tools/primes/primality.h"
#include "tools/primes/prime_search.h"
#include "tools/primes/trial_division.h"
#include "tools/primes/wheel.h"

namespace {

using orv::Limb;
using orv::U128;

void prepare() {
  orv::resetArithmeticContext();
  orv::clearAppError();
  orv::setIntegerWidthFromLimbs(2);
  if (!orv::heapExists()) orv::heapCreate();
}

U128 parseWide(std::string_view text) {
  U128 v = 0;
  for (char c : text) v = v * 10 + static_cast<unsigned>(c - '0');
  return v;
}

U128 tenTo(int k) {
  U128 v = 1;
  while (k-- > 0) v *= 10;
  return v;
}

struct Pair {
  Limb limbs[2];
  explicit Pair(U128 v) : limbs{static_cast<Limb>(v), static_cast<Limb>(v >> 64)} {}
};

// Today's factorization: the wheel up to the square root of each cofactor.
void factorizeByWheel(orv::Factorization& f, U128 y) {
  f.count = 0;
  orv::WheelWalk walk = orv::wheelFromOne();
  while (y > 1) {
    const Pair x(y);
    if (orv::trialDivide(x.limbs, walk, orv::squareRootOfPair(x.limbs), orv::computationCancel()) ==
        orv::TrialOutcome::kDivisor) {
      while (y % walk.divisor == 0) y /= walk.divisor;
    } else {
      y = 1;
    }
    ++f.count;
  }
}

std::vector<U128> random38DigitOdd() {
  std::mt19937_64 rng(38);
  std::vector<U128> v;
  for (int i = 0; i < 1000; ++i)
    v.push_back((tenTo(37) + ((static_cast<U128>(rng()) << 64) | rng()) % (9 * tenTo(37))) | 1);
  return v;
}

// The next probable prime after each of those numbers.
std::vector<U128> random38DigitPrimes() {
  std::vector<U128> primes;
  for (U128 n : random38DigitOdd()) {
    while (!orv::baillieWagstaff(n)) n += 2;
    primes.push_back(n);
  }
  return primes;
}

void BM_ExactTest1000Random38DigitOdd(benchmark::State& state) {
  prepare();
  const std::vector<U128> numbers = random38DigitOdd();
  for (auto _ : state) {
    int primes = 0;
    for (U128 n : numbers)
      primes +=
          orv::exactPrimeTest(Pair(n).limbs, orv::computationCancel()) == orv::PrimeVerdict::kPrime
              ? 1
              : 0;
    benchmark::DoNotOptimize(primes);
  }
}
BENCHMARK(BM_ExactTest1000Random38DigitOdd)->Unit(benchmark::kMillisecond);

void BM_ExactTest1000Primes38Digits(benchmark::State& state) {
  prepare();
  const std::vector<U128> primes = random38DigitPrimes();
  for (auto _ : state) {
    int proven = 0;
    for (U128 n : primes)
      proven +=
          orv::exactPrimeTest(Pair(n).limbs, orv::computationCancel()) == orv::PrimeVerdict::kPrime
              ? 1
              : 0;
    if (proven != 1000) state.SkipWithError("a prime not proven");
  }
}
BENCHMARK(BM_ExactTest1000Primes38Digits)->Unit(benchmark::kMillisecond);

// The same 1,000 primes one by one: how the proof's time is spread (median, 90th and 99th
// percentile, worst, in microseconds), and how many the curves alone did not prove.
void BM_ProveEach38DigitPrime(benchmark::State& state) {
  prepare();
  const std::vector<U128> primes = random38DigitPrimes();
  std::vector<double> micros;
  for (auto _ : state) {
    micros.clear();
    for (U128 n : primes) {
      const auto start = std::chrono::steady_clock::now();
      if (orv::provePrime(n, orv::computationCancel()) != orv::PrimeVerdict::kPrime)
        state.SkipWithError("a prime not proven");
      micros.push_back(
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
              .count());
    }
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p90_us"] = micros[micros.size() * 9 / 10];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
  state.counters["max_us"] = micros.back();
  int withoutCurve = 0;
  for (U128 n : primes)
    withoutCurve +=
        orv::proveByCurves(n, orv::computationCancel()) == orv::StepSearch::kFound ? 0 : 1;
  state.counters["no_curve"] = withoutCurve;
}
BENCHMARK(BM_ProveEach38DigitPrime)->Unit(benchmark::kMillisecond)->Iterations(1);

// Arg 0: the whole factorization; arg 1: the wheel alone (numbers of 20 digits only).
void BM_ExactTestTwentyDigitPrime(benchmark::State& state) {
  prepare();
  const Pair p(parseWide("18446744073709551557"));
  for (auto _ : state) {
    bool prime;
    if (state.range(0) == 0) {
      prime = orv::exactPrimeTest(p.limbs, orv::computationCancel()) == orv::PrimeVerdict::kPrime;
    } else {
      orv::WheelWalk walk = orv::wheelFromOne();
      prime = orv::trialDivide(p.limbs, walk, orv::squareRootOfPair(p.limbs),
                               orv::computationCancel()) != orv::TrialOutcome::kDivisor;
    }
    if (!prime) state.SkipWithError("not prime");
  }
}
BENCHMARK(BM_ExactTestTwentyDigitPrime)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FactorSemiprime19x20Digits(benchmark::State& state) {
  prepare();
  double total = 0;
  for (auto _ : state) {
    for (const auto& row : orv::test::kBalancedSemiprimes) {
      const auto start = std::chrono::steady_clock::now();
      orv::Factorization f;
      orv::factorize(f, Pair(parseWide(row[0])).limbs, orv::computationCancel());
      const std::chrono::duration<double, std::milli> took =
          std::chrono::steady_clock::now() - start;
      total += took.count();
      if (f.count != 2) state.SkipWithError("not two primes");
    }
  }
  state.counters["average_ms"] = total / std::size(orv::test::kBalancedSemiprimes);
}
BENCHMARK(BM_FactorSemiprime19x20Digits)->Unit(benchmark::kMillisecond)->Iterations(1);

// The quadratic sieve alone on the same products: one factor each.
void BM_QuadraticSieve19x20Digits(benchmark::State& state) {
  prepare();
  double total = 0;
  for (auto _ : state) {
    for (const auto& row : orv::test::kBalancedSemiprimes) {
      const auto start = std::chrono::steady_clock::now();
      const U128 d = orv::quadraticSieveFactor(parseWide(row[0]), orv::computationCancel()).factor;
      const std::chrono::duration<double, std::milli> took =
          std::chrono::steady_clock::now() - start;
      total += took.count();
      if (d != parseWide(row[1]) && d != parseWide(row[2])) state.SkipWithError("no split");
    }
  }
  state.counters["average_ms"] = total / std::size(orv::test::kBalancedSemiprimes);
}
BENCHMARK(BM_QuadraticSieve19x20Digits)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Factor1000RandomBelow2To128(benchmark::State& state) {
  prepare();
  std::mt19937_64 rng(128);
  std::vector<U128> numbers;
  for (int i = 0; i < 1000; ++i) numbers.push_back((static_cast<U128>(rng()) << 64) | rng());
  double worst = 0;
  for (auto _ : state) {
    for (U128 n : numbers) {
      const auto start = std::chrono::steady_clock::now();
      orv::Factorization f;
      orv::factorize(f, Pair(n).limbs, orv::computationCancel());
      const std::chrono::duration<double, std::milli> took =
          std::chrono::steady_clock::now() - start;
      worst = std::max(worst, took.count());
    }
  }
  state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_Factor1000RandomBelow2To128)->Unit(benchmark::kMillisecond)->Iterations(1);

// Arg 0: the page's factorization; arg 1: the wheel alone.
void BM_Factor1000From10To15(benchmark::State& state) {
  prepare();
  for (auto _ : state) {
    for (U128 y = tenTo(15); y < tenTo(15) + 1000; ++y) {
      orv::Factorization f;
      if (state.range(0) == 0)
        orv::factorize(f, Pair(y).limbs, orv::computationCancel());
      else
        factorizeByWheel(f, y);
      benchmark::DoNotOptimize(f.count);
    }
  }
}
BENCHMARK(BM_Factor1000From10To15)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ExactNextPrimeBelow10To38(benchmark::State& state) {
  prepare();
  const auto& row = orv::test::kNextPrimes[state.range(0)];
  const Pair start(parseWide(row[0]));
  orv::PrimeJob job;
  job.method = orv::kPrimeMethodExact;
  job.mode = orv::kPrimeModeNextPrime;
  job.number = start.limbs;
  for (auto _ : state) orv::runExactPrimeJob(job);
}
BENCHMARK(BM_ExactNextPrimeBelow10To38)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The strong Lucas test the probabilistic method adds, on the 1,250-digit prime 10^1249 + 583:
// it runs once per prime found, beside the Euler-Jacobi tests of every surviving candidate.
void BM_StrongLucasAt65Limbs(benchmark::State& state) {
  orv::resetArithmeticContext();
  orv::clearAppError();
  orv::setIntegerWidthFromLimbs(65);
  if (!orv::heapExists()) orv::heapCreate();
  std::vector<Limb> p(orv::bigWidth());
  orv::powerOfTen(p.data(), 1249);
  orv::addWord(p.data(), p.data(), 583);
  for (auto _ : state) {
    if (!orv::strongLucasTest(p.data())) state.SkipWithError("not reported prime");
  }
}
BENCHMARK(BM_StrongLucasAt65Limbs)->Unit(benchmark::kMillisecond);

}  // namespace

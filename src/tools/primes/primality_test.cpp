/*
 * Checks the prime tests, the wheel walk and their tables against independent answers: a sieve,
 * values whose factors are known, and the slower literal forms of the same algorithms. Tests of
 * width-dependent functions call setLimbs first, 2 limbs for the exact method and 65 for the
 * probabilistic one, and build their numbers afterwards. Random inputs come from generators with
 * fixed seeds, so the loop index printed on a mismatch is enough to reproduce the case. Several
 * tests end by checking that no arithmetic error was left recorded.
 */
#include "tools/primes/primality.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>

#include "numbers/cancel.h"
#include "numbers/integer/big_unsigned.h"
#include "numbers/integer/integer_functions.h"
#include "numbers/modular/small_primes.h"
#include "tools/primes/prime_test_util.h"
#include "tools/primes/trial_division.h"
#include "tools/primes/wheel.h"

namespace orv {
namespace {

using test::big;
using test::fromDouble;
using test::isPrime;
using test::neverCancelled;
using test::sieve;

class Primality : public test::PrimeTest {};

// Order and content both matter: hasSmallOddFactor starts at index 1 to skip the prime 2, and
// probablePrimeTest stops its scan at the first entry not below x, which needs an ascending table.
TEST_F(Primality, SmallPrimeTableHoldsThePrimesBelow1000) {
  const std::vector<bool> is = sieve(1000);
  std::vector<std::uint16_t> expected;
  for (std::uint16_t n = 0; n < 1000; ++n)
    if (is[n]) expected.push_back(n);
  EXPECT_EQ(std::vector<std::uint16_t>(SmallPrimeTable, SmallPrimeTable + kSmallPrimeCount),
            expected);
}

TEST_F(Primality, WheelVisitsTheSmallPrimesThenEveryNumberCoprimeTo30030) {
  // Two full periods and a bit, so the wrap from the last gap back to index 7 is covered.
  std::vector<std::uint64_t> expected = {2, 3, 5, 7, 11, 13};
  // 30030 = 2 * 3 * 5 * 7 * 11 * 13, so from 17 on the wheel skips the multiples of the six primes
  // listed above. 21 = 3 * 7 is left out, while the composite 289 = 17 * 17 stays in.
  for (std::uint64_t n = 17; n < 17 + 2 * 30030 + 100; ++n)
    if (std::gcd(n, std::uint64_t{30030}) == 1) expected.push_back(n);
  WheelWalk walk = wheelFromOne();
  for (std::size_t i = 0; i < expected.size(); ++i) {
    wheelStep(walk);
    ASSERT_EQ(walk.divisor, expected[i]) << "step " << i;
  }
  // The gaps of one period must add up to exactly 30030. With another sum the walk would drift to
  // other residues after its first wrap and could step over primes.
  std::uint64_t periodSum = 0;
  unsigned largest = 0;
  for (std::size_t i = kWheelPeriodStart; i < kWheelGapCount; ++i) {
    periodSum += WheelGapTable[i];
    largest = std::max<unsigned>(largest, WheelGapTable[i]);
  }
  EXPECT_EQ(periodSum, 30030u);
  EXPECT_EQ(largest, 22u);
  WheelWalk odd = wheelForOdd();
  wheelStep(odd);
  EXPECT_EQ(odd.divisor, 3u);
}

TEST_F(Primality, WheelWalkNoticesTheWrapPast2To64) {
  // Adding a gap of 2 or more to 2^64 - 2 passes 2^64 and leaves a small divisor. The comparison d
  // > bound would then not end the walk, so the literal loop also checks the wrapped flag.
  WheelWalk walk{~std::uint64_t{0} - 1, 8, false};
  wheelStep(walk);
  EXPECT_TRUE(walk.wrapped);
}

struct Case {
  DoubleLimb x;
  bool prime;
};

TEST_F(Primality, EdgeCasesOfBothTests) {
  const DoubleLimb one = 1;
  // 997 to 1009 straddle the end of the small-prime table: 1000 and 1008 run off it and are
  // composite, and 1009 is the first value to go through the full sequence of tests. 2^64 + 1 has
  // the low limb 1, so it would be mistaken for 1 if the high limb were ignored.
  const Case cases[] = {
      {0, false},
      {1, false},
      {2, true},
      {3, true},
      {4, false},
      {25, false},
      {49, false},
      {341, false},
      {561, false},
      {997, true},
      {1000, false},
      {1008, false},
      {1009, true},
      {1011, false},
      {1105, false},
      {(one << 61) - 1, true},   // Mersenne prime
      {(one << 64) + 1, false},  // 274177 * 67280421310721
      {1000000000039, true},     // the first prime after 10^12
      {999999999991, false},     // 757 * 1321 * 1000003
  };
  for (const Case& c : cases) {
    setLimbs(2);
    EXPECT_EQ(isPrime(exactPrimeTest(fromDouble(c.x).data(), neverCancelled())), c.prime)
        << static_cast<std::uint64_t>(c.x);
    setLimbs(65);
    auto x = big({static_cast<Limb>(c.x), static_cast<Limb>(c.x >> 64)});
    EXPECT_EQ(probablePrimeTest(x.data()), c.prime) << static_cast<std::uint64_t>(c.x);
    EXPECT_EQ(arithmeticError(), 0u);
  }
}

// Large values for the probabilistic method only (width 65).
TEST_F(Primality, ProbabilisticTestOfLargeValues) {
  setLimbs(65);
  auto x = big();
  powerOfTwo(x.data(), 127);
  decrement(x.data(), x.data());
  EXPECT_TRUE(probablePrimeTest(x.data()));  // Mersenne prime 2^127 - 1
  powerOfTwo(x.data(), 128);
  addWord(x.data(), x.data(), 1);
  EXPECT_FALSE(probablePrimeTest(x.data()));  // Fermat number 2^128 + 1 = 59649589127497217 * ...
  powerOfTen(x.data(), 100);
  addWord(x.data(), x.data(), 267);
  EXPECT_TRUE(probablePrimeTest(x.data()));  // the first prime after 10^100
  powerOfTen(x.data(), 100);
  addWord(x.data(), x.data(), 1);
  EXPECT_FALSE(probablePrimeTest(x.data()));
  // 65 limbs hold 4160 bits, so this is the largest power of two that fits. It is even and is
  // rejected before the power tests.
  powerOfTwo(x.data(), 4159);
  EXPECT_FALSE(probablePrimeTest(x.data()));
  EXPECT_EQ(arithmeticError(), 0u);
}

TEST_F(Primality, JacobiSymbolOfThree) {
  setLimbs(2);
  struct Row {
    Limb n;
    int symbol;
  };
  // (3/n) = +1 exactly when n = 1 or 11 mod 12, -1 when n = 5 or 7 mod 12.
  for (const Row r : {Row{1009, 1}, Row{1013, -1}, Row{11, 1}, Row{13, 1}, Row{5, -1}, Row{7, -1},
                      Row{25, 1}, Row{35, 1}}) {
    // For n = 5 the reciprocity step leaves the sign alone, since (2 * 4) & 4 is 0, and reduces to
    // (2/3) = -1. 35 = 5 * 7 gives +1 as the product of two -1 symbols, although 3 is a square
    // modulo neither factor.
    EXPECT_EQ(jacobiSymbol(big({3}).data(), big({r.n}).data()), r.symbol) << r.n;
  }
}

// Composites below 10^7 without a prime factor below 1000 that pass both Euler-Jacobi tests
// (found and factored with Python's integers): the strong Lucas test rejects them.
constexpr std::uint32_t kEulerJacobiPseudoprimes[] = {2284453, 3363121, 5044033, 6787327, 9863461};

TEST_F(Primality, BothMethodsAgreeWithASieveBelowTenMillion) {
  constexpr std::uint32_t kLimit = 10'000'000;
  const std::vector<bool> is = sieve(kLimit);
  // Wrong values are collected instead of reported one by one, so a mismatch shows the whole
  // pattern after the run.
  std::vector<std::uint32_t> exactWrong;
  std::vector<std::uint32_t> probableWrong;
  setLimbs(2);
  auto x2 = big();
  for (std::uint32_t n = 0; n < kLimit; ++n) {
    // Each n fits in limb 0, so one buffer is reused and the limbs above must stay zero throughout
    // the loop.
    x2[0] = n;
    if (isPrime(exactPrimeTest(x2.data(), neverCancelled())) != is[n]) exactWrong.push_back(n);
  }
  setLimbs(65);
  auto x65 = big();
  for (std::uint32_t n = 0; n < kLimit; ++n) {
    x65[0] = n;
    if (probablePrimeTest(x65.data()) != is[n]) probableWrong.push_back(n);
  }
  EXPECT_TRUE(exactWrong.empty());
  EXPECT_TRUE(probableWrong.empty());
  EXPECT_EQ(arithmeticError(), 0u);
}

TEST_F(Primality, ProbabilisticMethodRejectsKnownPseudoprimes) {
  setLimbs(65);
  for (std::uint32_t n : kEulerJacobiPseudoprimes) {
    // This has to hold for the next check to mean anything: if either base rejected n, the Lucas
    // test would never run. 2284453 = 1069 * 2137 also gets past trial division by the primes
    // below 1000.
    EXPECT_TRUE(eulerJacobiBase2(big({n}).data()) && eulerJacobiBase3(big({n}).data())) << n;
    EXPECT_FALSE(probablePrimeTest(big({n}).data())) << n;
  }
  // Strong Lucas pseudoprimes (Selfridge's parameters), Fermat pseudoprimes to base 2, and
  // strong pseudoprimes to many bases; 3825123056546413051 = 149491 * 747451 * 34233211,
  // 318665857834031151167461 = 399165290221 * 798330580441.
  for (Limb n : {5459ull, 5777ull, 10877ull, 16109ull, 18971ull, 341ull, 561ull, 645ull, 1105ull,
                 1387ull, 1729ull, 2047ull, 3825123056546413051ull}) {
    EXPECT_FALSE(probablePrimeTest(big({n}).data())) << n;
  }
  // Limbs are given low first, so this is 0x437a * 2^64 + 0xe92817f9fc85b7e5, the second product
  // named above.
  EXPECT_FALSE(probablePrimeTest(big({0xe92817f9fc85b7e5ull, 0x437a}).data()));
  EXPECT_TRUE(probablePrimeTest(big({0xffffffffffffffc5ull}).data()));  // 2^64 - 59
  EXPECT_EQ(arithmeticError(), 0u);
}

TEST_F(Primality, FastTrialDivisionMatchesTheLiteralWalk) {
  std::mt19937_64 gen(13);
  for (int i = 0; i < 3000; ++i) {
    // Two-limb values, one-limb values and products of a chosen divisor, bounds small enough
    // that prime values end quickly.
    Limb x[2] = {gen(), (i % 3 == 0) ? 0 : gen() >> (gen() % 64)};
    if (i % 4 == 1) {
      // The factors are at most 200000 and below 2^44, so the product stays below 2^62 and the
      // high limb becomes 0. The bound drawn below can fall on either side of the chosen divisor.
      const DoubleLimb v = static_cast<DoubleLimb>(gen() % 200000 + 1) * (gen() >> 20);
      x[0] = static_cast<Limb>(v);
      x[1] = static_cast<Limb>(v >> 64);
    }
    const Limb bound = gen() % 300000;
    WheelWalk fast = (i % 2) ? wheelFromOne() : wheelForOdd();
    WheelWalk literal = fast;
    const TrialOutcome a = trialDivide(x, fast, bound, neverCancelled());
    const TrialOutcome b = trialDivideLiteral(x, literal, bound, neverCancelled());
    ASSERT_EQ(a, b) << i;
    // The outcome alone is not enough: the walk is passed by reference, and both forms must leave
    // it at the same place for a caller to continue from there.
    ASSERT_EQ(fast.divisor, literal.divisor) << i;
    ASSERT_EQ(fast.index, literal.index) << i;
  }
}

TEST_F(Primality, OddPrimeDivisorsAreTheOddPrimesBelowTheirBound) {
  const std::vector<bool> isPrime = sieve(static_cast<std::uint32_t>(kOddPrimeBound));
  std::size_t k = 0;
  for (Limb p = 3; p < kOddPrimeBound; p += 2) {
    if (!isPrime[p]) continue;
    // Guards the read of the next entry when the table is too short; the count after the loop
    // catches one that is too long.
    ASSERT_LT(k, kOddPrimeDivisorCount);
    const OddPrimeDivisor& d = OddPrimeDivisors[k++];
    EXPECT_EQ(d.prime, p);
    // Unsigned products wrap modulo 2^64. For p = 3 the inverse is 0xAAAAAAAAAAAAAAAB, and three
    // times that is 2^65 + 1, which wraps to 1.
    EXPECT_EQ(d.prime * d.inverse, 1u) << p;
    EXPECT_EQ(d.limit, ~Limb{0} / p) << p;
    // The test by multiplication at the ends of the range and next to multiples.
    for (const Limb x :
         {Limb{0}, p, p - 1, p + 1, ~Limb{0} / p * p, ~Limb{0} / p * p - 1, ~Limb{0}})
      EXPECT_EQ(x * d.inverse <= d.limit, x % p == 0) << x << " " << p;
  }
  EXPECT_EQ(k, kOddPrimeDivisorCount);
}

TEST_F(Primality, OddPrimesBelow2To16AreTheOddPrimesBelow2To16) {
  const OddPrimesBelow2To16& table = oddPrimesBelow2To16();
  const std::vector<bool> isPrime = sieve(1u << 16);
  int k = 0;
  for (Limb p = 3; p < (Limb{1} << 16); p += 2) {
    if (!isPrime[p]) continue;
    ASSERT_LT(k, table.count);
    EXPECT_EQ(table.prime[k], p);
    EXPECT_EQ(table.prime[k] * table.inverse[k], 1u) << p;
    ++k;
  }
  EXPECT_EQ(k, table.count);
  // pi(2^12) = 564, pi(2^15) = 3512, pi(2^16) = 6542, each less the prime 2.
  EXPECT_EQ(table.countBelow(Limb{1} << 12), 563);
  EXPECT_EQ(table.countBelow(Limb{1} << 15), 3511);
  EXPECT_EQ(table.count, 6541);
}

TEST_F(Primality, FastTrialDivisionBeyondTheTableOfInverses) {
  // Walks that cross from the divisors with stored inverses to those computed on the way.
  std::mt19937_64 gen(17);
  // Walked once and then copied, since getting near step 2^18 takes over 261000 steps. Each round
  // adds at most 599 steps, so it still begins before that point.
  WheelWalk start = wheelFromOne();
  while (start.step < (std::uint64_t{1} << 18) - 700) wheelStep(start);
  for (int i = 0; i < 300; ++i) {
    WheelWalk fast = start;
    for (int k = static_cast<int>(gen() % 600); k > 0; --k) wheelStep(fast);
    WheelWalk literal = fast;
    // Sometimes a multiple of a divisor just past the table, so the walk ends on it.
    WheelWalk target = fast;
    for (int k = static_cast<int>(gen() % 2000); k > 0; --k) wheelStep(target);
    const DoubleLimb v = static_cast<DoubleLimb>(target.divisor) * (gen() >> 1);
    Limb x[2] = {static_cast<Limb>(v), static_cast<Limb>(v >> 64)};
    // Replacing the low limb usually breaks the multiple built above, so the odd rounds also cover
    // walks that reach the bound.
    if (i % 2) x[0] = gen() | 1;
    const Limb bound = fast.divisor + gen() % 40000;
    ASSERT_EQ(trialDivide(x, fast, bound, neverCancelled()),
              trialDivideLiteral(x, literal, bound, neverCancelled()))
        << i;
    ASSERT_EQ(fast.divisor, literal.divisor) << i;
    ASSERT_EQ(fast.step, literal.step) << i;
  }
}

TEST_F(Primality, SquareRootOfPairIsTheIntegerSquareRoot) {
  setLimbs(2);
  std::mt19937_64 gen(4);
  // Neighbours on both sides of a square: 0xFFFFFFFE00000001 is (2^32 - 1)^2 with root 4294967295,
  // and the value one below it has root 4294967294.
  std::vector<DoubleLimb> values = {0,
                                    1,
                                    2,
                                    3,
                                    4,
                                    8,
                                    9,
                                    15,
                                    16,
                                    ~Limb{0},
                                    0xFFFFFFFE00000001u,
                                    0xFFFFFFFE00000000u,
                                    DoubleLimb{1} << 64,
                                    ~DoubleLimb{0}};
  for (int i = 0; i < 3000; ++i) {
    const Limb r = gen() >> (gen() % 64);
    // The offset runs through -1, 0 and 1. For r = 0 and offset -1 the value wraps to 2^128 - 1,
    // which is still a valid input.
    values.push_back(static_cast<DoubleLimb>(r) * r + (i % 3) - 1);  // around a square
    values.push_back(gen() >> (gen() % 64));
  }
  for (DoubleLimb v : values) {
    const auto x = fromDouble(v);
    auto expected = big();
    squareRootFloor(expected.data(), x.data());
    ASSERT_EQ(squareRootOfPair(x.data()), expected[0]) << static_cast<std::uint64_t>(v);
  }
}

TEST_F(Primality, SmallPrimeDivisionMatchesTheLiteralOne) {
  std::mt19937_64 gen(3);
  for (std::int64_t limbs : {1, 2, 65}) {
    setLimbs(limbs);
    for (int i = 0; i < 2000; ++i) {
      auto x = big();
      for (std::int64_t j = 0; j < limbs; ++j) x[j] = gen() >> (gen() % 64);
      // Indices 1 to 167 pick an odd prime; index 0 holds 2, which neither form tests.
      if (i % 3 == 0) multiplyWord(x.data(), x.data(), SmallPrimeTable[1 + gen() % 167]);
      // Keeps to the precondition that x is not below 1009; 0 becomes 1009 and 1008 becomes 2017.
      if (bigLength(x.data()) <= 1 && x[0] < 1009) x[0] += 1009;
      ASSERT_EQ(smallOddFactorTest(x.data()), hasSmallOddFactorLiteral(x.data())) << i;
    }
    clearArithmeticError();
  }
}

TEST_F(Primality, EulerJacobiBase2MatchesTheLiteralSquareAndDouble) {
  std::mt19937_64 gen(2);
  for (std::int64_t limbs : {1, 2, 5, 65}) {
    setLimbs(limbs);
    // The literal form squares and reduces once per exponent bit at double width, about 4160 times
    // at 65 limbs, so that width gets few rounds.
    for (int i = 0; i < (limbs == 65 ? 4 : 200); ++i) {
      auto x = big();
      for (std::int64_t j = 0; j < limbs; ++j) x[j] = gen();
      if (i % 2) x[limbs - 1] >>= gen() % 64;
      // Both forms need an odd x: the exponent x >> 1 equals (x - 1) / 2 only then, and
      // congruentToSymbol forms x - 1 by flipping the lowest bit.
      x[0] |= 1;
      // x = 1 would give the exponent 0, which has no top bit for the literal loop to start from.
      if (limbs == 1 && x[0] < 3) x[0] = 3;
      ASSERT_EQ(eulerJacobiBase2(x.data()), eulerJacobiBase2Literal(x.data())) << limbs << " " << i;
    }
  }
  // Primes pass both: 1009 and 2^61 - 1.
  setLimbs(1);
  EXPECT_TRUE(eulerJacobiBase2Literal(big({1009}).data()));
  EXPECT_TRUE(eulerJacobiBase2(big({(Limb{1} << 61) - 1}).data()));
  EXPECT_EQ(arithmeticError(), 0u);
}

TEST_F(Primality, AStopRequestEndsTheTrialDivisionAtOnce) {
  setLimbs(2);
  CancelToken cancel;
  cancel.request();
  // A prime with the largest possible bound: without the stop the walk would go on until the
  // divisor reached x itself.
  Limb x[2] = {(Limb{1} << 61) - 1, 0};
  WheelWalk walk = wheelFromOne();
  EXPECT_EQ(trialDivide(x, walk, ~Limb{0}, cancel), TrialOutcome::kStopped);
  // The step comes before the poll, so the walk has moved to 2 when the stop is seen.
  EXPECT_EQ(walk.divisor, 2u);
  walk = wheelFromOne();
  EXPECT_EQ(trialDivideLiteral(x, walk, ~Limb{0}, cancel), TrialOutcome::kStopped);
  // The kernels read their token only, never the application's error record.
  EXPECT_EQ(appErrorCode(), kAppErrNone);
}

}  // namespace
}  // namespace orv

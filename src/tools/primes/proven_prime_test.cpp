#include "numbers/primality/proven_prime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "numbers/factoring/pollard_rho.h"
#include "numbers/primality/prime_reference_values.h"
#include "numbers/primality/probable_prime.h"
#include "numbers/factoring/factor_wide.h"
#include "numbers/modular/gcd.h"
#include "numbers/modular/inverse.h"
#include "numbers/modular/jacobi.h"
#include "numbers/modular/montgomery.h"
#include "numbers/modular/small_primes.h"
#include "tools/primes/factors.h"
#include "tools/primes/primality.h"
#include "tools/primes/prime_test_util.h"
#include "tools/primes/trial_division.h"
#include "tools/primes/wheel.h"

namespace orv {
namespace {

using test::isPrime;
using test::neverCancelled;
using test::sieve;

using test::mulModSlow;
using test::parseWide;
using test::wideText;

// "p^e p^e ..." as in the reference table.
std::string factorText(const WideFactors& f) {
  std::string s;
  for (int i = 0; i < f.count; ++i) {
    if (i > 0) s += ' ';
    s += wideText(f.primes[i]) + "^" + std::to_string(f.exponents[i]);
  }
  return s;
}

U128 randomWide(std::mt19937_64& rng, int bits) {
  U128 v = (static_cast<U128>(rng()) << 64) | rng();
  if (bits < 128) v &= (U128{1} << bits) - 1;
  return v | (U128{1} << (bits - 1));
}

class ProvenPrime : public test::PrimeTest {
 protected:
  void SetUp() override {
    PrimeTest::SetUp();
    setLimbs(2);
  }
  static bool proven(U128 n) { return provePrime(n, neverCancelled()) == PrimeVerdict::kPrime; }
};

TEST_F(ProvenPrime, MontgomeryProductsMatchPlainReduction) {
  std::mt19937_64 rng(7);
  for (int i = 0; i < 20000; ++i) {
    const int bits = 2 + static_cast<int>(rng() % 127);
    const U128 n = randomWide(rng, bits) | 1;
    if (n < 3) continue;
    const U128 a = randomWide(rng, 128) % n, b = randomWide(rng, 128) % n;
    if ((n >> 64) == 0) {
      const Mont64 m(static_cast<Limb>(n));
      const Limb ra = m.to(static_cast<Limb>(a)), rb = m.to(static_cast<Limb>(b));
      ASSERT_EQ(m.from(m.mul(ra, rb)), static_cast<Limb>(a * b % n)) << wideText(n);
      ASSERT_EQ(m.from(m.add(ra, rb)), static_cast<Limb>((a + b) % n));
      ASSERT_EQ(m.from(m.sub(ra, rb)), static_cast<Limb>((a + n - b) % n));
      ASSERT_EQ(m.from(m.mul(m.half(ra), m.to(2))), static_cast<Limb>(a));
    } else {
      const Mont128 m(n);
      const U128 ra = m.to(a), rb = m.to(b);
      ASSERT_EQ(m.from(m.mul(ra, rb)), mulModSlow(a, b, n)) << wideText(n);
      ASSERT_EQ(m.from(m.sub(ra, rb)), a >= b ? a - b : a + (n - b));
      ASSERT_EQ(m.from(m.mul(m.half(ra), m.to(2))), a);
    }
  }
  // One-limb moduli next to 2^64 and 2^63.
  for (Limb n : {~Limb{0}, ~Limb{0} - 58, (Limb{1} << 63) + 1, (Limb{1} << 63) - 1}) {
    const Mont64 m(n);
    EXPECT_EQ(m.from(m.mul(m.to(n - 1), m.to(n - 2))), 2u) << n;
    EXPECT_EQ(m.from(m.mul(m.to(n - 1), m.to(n - 1))), 1u) << n;
    EXPECT_EQ(m.from(m.add(m.to(n - 1), m.to(n - 2))), n - 3) << n;
  }
  // Moduli next to 2^128, where sums and reductions carry out of two limbs.
  for (U128 n : {~U128{0}, ~U128{0} - 2, (U128{1} << 127) + 1}) {
    const Mont128 m(n);
    const U128 a = n - 1, b = n - 2;
    EXPECT_EQ(m.from(m.mul(m.to(a), m.to(b))), 2u);
    EXPECT_EQ(m.from(m.add(m.to(a), m.to(b))), n - 3);
  }
  // Every carry of the product, limb by limb: operands next to 0, n / 2 and n, moduli on both
  // sides of 2^64 and 2^127 and below 2^128.
  std::mt19937_64 edge(127);
  for (const U128 power : {U128{1} << 64, U128{1} << 127, U128{0}}) {
    for (U128 offset = 1; offset < 120; offset += 2) {
      for (const U128 n : {power - offset, power + offset}) {
        if (power == 0 && n == offset) continue;  // past 2^128
        const Mont128 m(n);
        const U128 values[] = {0, 1, 2, n / 2, n / 2 + 1, n - 2, n - 1, randomWide(edge, 128) % n};
        for (const U128 a : values)
          for (const U128 b : values)
            ASSERT_EQ(m.from(m.mul(m.to(a), m.to(b))), mulModSlow(a, b, n)) << wideText(n);
      }
    }
  }
}

TEST_F(ProvenPrime, RhoSplitsProductsOfTwoPrimesOfEverySize) {
  // The smaller prime from 2^12 to 2^26, the product around 2^60 (where the walk changes from
  // residues not fully reduced to reduced ones), next to 2^64 and above.
  std::mt19937_64 rng(60);
  const auto primeFrom = [](U128 v) {
    v |= 1;
    while (!baillieWagstaff(v)) v += 2;
    return v;
  };
  for (int bits : {40, 59, 60, 61, 63, 64, 90}) {
    for (int i = 0; i < 12; ++i) {
      const int small = 12 + static_cast<int>(rng() % 15);
      const U128 p = primeFrom(randomWide(rng, small));
      const U128 q = primeFrom((U128{1} << (bits - 1)) / p + rng() % 1000);
      const U128 n = p * q;
      if ((n >> bits) != 0 && bits == 64) continue;
      const FinderResult r = rhoFactor(n, ~std::uint64_t{0}, neverCancelled());
      EXPECT_EQ(r.outcome, FinderOutcome::kFound) << wideText(n);
      EXPECT_TRUE(r.factor == p || r.factor == q) << wideText(n) << " " << wideText(r.factor);
    }
  }
}

TEST_F(ProvenPrime, JacobiSymbolsFollowEulersCriterion) {
  // (a/p) = a^((p-1)/2) modulo a prime p, and (a/pq) = (a/p)(a/q): one- and two-limb moduli.
  const auto power = [](U128 a, U128 e, U128 n) {
    U128 r = 1;
    for (int bit = 127; bit >= 0; --bit) {
      r = mulModSlow(r, r, n);
      if (((e >> bit) & 1) != 0) r = mulModSlow(r, a, n);
    }
    return r;
  };
  const auto legendre = [&](U128 a, U128 p) {
    const U128 r = power(a % p, (p - 1) / 2, p);
    return r == 0 ? 0 : r == 1 ? 1 : -1;
  };
  const U128 primes[] = {1000000007, (U128{1} << 31) - 1, (U128{1} << 61) - 1, (U128{1} << 89) - 1};
  std::mt19937_64 rng(3);
  for (int i = 0; i < 100; ++i) {
    const U128 a = i < 10 ? static_cast<U128>(i) : randomWide(rng, 1 + i % 120);
    for (const U128 p : primes) EXPECT_EQ(jacobi(a, p), legendre(a, p)) << wideText(a);
    for (const U128 p : {primes[0], primes[1]}) {
      for (const U128 q : {primes[1], primes[2]}) {
        if (p == q) continue;
        EXPECT_EQ(jacobi(a, p * q), legendre(a, p) * legendre(a, q)) << wideText(a);
      }
    }
  }
}

TEST_F(ProvenPrime, InversesMultiplyToOneOrShowTheCommonFactor) {
  std::mt19937_64 rng(7);
  for (int bits : {3, 40, 64, 65, 100, 128}) {
    for (int i = 0; i < 300; ++i) {
      const U128 n = randomWide(rng, bits) | 1;
      const U128 a = randomWide(rng, 128) % n;
      U128 common = 0;
      const U128 inverse = modularInverse(a, n, &common);
      EXPECT_EQ(common, gcd(a, n)) << wideText(a) << " " << wideText(n);
      if ((n >> 64) == 0) {
        EXPECT_EQ(gcd(static_cast<Limb>(a), static_cast<Limb>(n)), common);
      }
      if (common == 1)
        EXPECT_EQ(mulModSlow(a, inverse, n), U128{1} % n) << wideText(a) << " " << wideText(n);
      else
        EXPECT_EQ(inverse, 0);
    }
  }
}

TEST_F(ProvenPrime, AgreesWithASieveBelowTenToTheEight) {
  const std::vector<bool> is = sieve(100'000'000);
  for (std::uint32_t n = 0; n < (1u << 18); ++n) ASSERT_EQ(proven(n), is[n]) << n;
  std::mt19937_64 rng(11);
  for (int i = 0; i < 300'000; ++i) {
    const std::uint32_t n = static_cast<std::uint32_t>(rng() % 100'000'000);
    ASSERT_EQ(proven(n), is[n]) << n;
  }
  // The page's exact test: the wheel below its bound, the proof above.
  for (int i = 0; i < 20'000; ++i) {
    const std::uint32_t n = static_cast<std::uint32_t>(rng() % 100'000'000) | 1;
    const Limb x[2] = {n, 0};
    ASSERT_EQ(isPrime(exactPrimeTest(x, neverCancelled())), is[n]) << n;
  }
}

TEST_F(ProvenPrime, StrongTestsAgreeWithTheirKnownPseudoprimes) {
  // All odd composites below 10^5 that pass the strong test to base 2, and those that pass the
  // strong Lucas test with Selfridge's parameters (both lists from SymPy).
  const std::vector<Limb> base2 = {2047,  3277,  4033,  4681,  8321,  15841, 29341, 42799,
                                   49141, 52633, 65281, 74665, 80581, 85489, 88357, 90751};
  const std::vector<Limb> lucas = {5459,  5777,  10877, 16109, 18971, 22499,
                                   24569, 25199, 40309, 58519, 75077, 97439};
  const std::vector<bool> is = sieve(100'000);
  for (Limb n = 9; n < 100'000; n += 2) {
    if (is[n]) continue;
    const Mont64 m(n);
    const bool strong = std::find(base2.begin(), base2.end(), n) != base2.end();
    const bool strongLucas = std::find(lucas.begin(), lucas.end(), n) != lucas.end();
    ASSERT_EQ(strongProbablePrime(m, 2), strong) << n;
    ASSERT_EQ(strongLucasProbablePrime(m), strongLucas) << n;
  }
  // The smallest strong pseudoprimes to the first 12 and 13 prime bases pass each of them.
  for (U128 n : {parseWide("318665857834031151167461"), parseWide("3317044064679887385961981")}) {
    const Mont128 m(n);
    for (Limb base : {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37})
      EXPECT_TRUE(strongProbablePrime(m, base)) << wideText(n) << " base " << base;
  }
}

TEST_F(ProvenPrime, ClassicHardCases) {
  struct Row {
    const char* n;
    bool prime;
  };
  const Row rows[] = {
      {"561", false},  // Carmichael numbers
      {"1105", false},
      {"41041", false},
      {"825265", false},
      {"321197185", false},
      {"5394826801", false},
      {"232250619601", false},
      {"9746347772161", false},
      {"3825123056546413051", false},  // strong pseudoprime to the bases 2 .. 23
      {"318665857834031151167461", false},
      {"3317044064679887385961981", false},
      {"18446744073709551557", true},                     // the largest prime below 2^64
      {"18446744073709551617", false},                    // 2^64 + 1 = 274177 * 67280421310721
      {"340282366920938463463374607431768211297", true},  // 2^128 - 159, the largest below 2^128
      {"4294967297", false},                              // 2^32 + 1
      {"65537", true},
      {"5316911983139663487003542222693990401", false},    // (2^61 - 1)^2
      {"79228162237563176810023223171", false},            // (2^32 - 5)^3
      {"1000000016000000063", false},                      // 1000000007 * 1000000009, twin primes
      {"340282366920938463463374607431768211455", false},  // 2^128 - 1
  };
  for (const Row& r : rows) EXPECT_EQ(proven(parseWide(r.n)), r.prime) << r.n;
  // Mersenne numbers 2^p - 1 below 2^128: prime exactly for these p.
  const std::vector<int> mersenne = {2, 3, 5, 7, 13, 17, 19, 31, 61, 89, 107, 127};
  for (int p = 2; p <= 127; ++p) {
    const bool expected = std::find(mersenne.begin(), mersenne.end(), p) != mersenne.end();
    EXPECT_EQ(proven((U128{1} << p) - 1), expected) << "2^" << p << " - 1";
  }
  // Fermat numbers: F0 .. F4 are prime, F5 and F6 are not.
  for (int k = 0; k <= 6; ++k) EXPECT_EQ(proven((U128{1} << (1 << k)) + 1), k <= 4) << "F" << k;
}

TEST_F(ProvenPrime, AgreesWithLiteralTrialDivisionOnTwentyDigitNumbers) {
  // The literal walk runs to 10^6: where it finds a divisor, that is the smallest prime factor.
  std::mt19937_64 rng(13);
  int compared = 0;
  for (int i = 0; i < 400; ++i) {
    const U128 n = parseWide("10000000000000000000") +
                   randomWide(rng, 128) % parseWide("90000000000000000000");
    const Limb x[2] = {static_cast<Limb>(n), static_cast<Limb>(n >> 64)};
    WheelWalk walk = wheelFromOne();
    if (trialDivideLiteral(x, walk, 1'000'000, neverCancelled()) != TrialOutcome::kDivisor)
      continue;
    ++compared;
    EXPECT_FALSE(proven(n)) << wideText(n);
    WideFactors f;
    ASSERT_TRUE((factorWide(n, f, neverCancelled()) == FactorOutcome::kComplete));
    EXPECT_EQ(f.primes[0], walk.divisor) << wideText(n);
  }
  EXPECT_GT(compared, 300);
}

TEST_F(ProvenPrime, FactorizationsMatchTheReferenceTable) {
  for (const auto& row : test::kKnownFactorizations) {
    WideFactors f;
    ASSERT_TRUE((factorWide(parseWide(row[0]), f, neverCancelled()) == FactorOutcome::kComplete))
        << row[0];
    EXPECT_EQ(factorText(f), row[1]) << row[0];
  }
  // Three of the balanced products (all of them run in the benchmark).
  for (const auto& row : std::span(test::kBalancedSemiprimes).first(3)) {
    WideFactors f;
    ASSERT_TRUE((factorWide(parseWide(row[0]), f, neverCancelled()) == FactorOutcome::kComplete))
        << row[0];
    EXPECT_EQ(factorText(f), std::string(row[1]) + "^1 " + row[2] + "^1") << row[0];
  }
}

TEST_F(ProvenPrime, RandomFactorizationsMultiplyBackWithProvenPrimes) {
  std::mt19937_64 rng(17);
  for (int i = 0; i < 300; ++i) {
    const U128 n = randomWide(rng, 1 + i % 110);
    WideFactors f;
    ASSERT_TRUE((factorWide(n, f, neverCancelled()) == FactorOutcome::kComplete));
    U128 product = 1;
    for (int k = 0; k < f.count; ++k) {
      if (k > 0) {
        EXPECT_LT(f.primes[k - 1], f.primes[k]);
      }
      EXPECT_TRUE(baillieWagstaff(f.primes[k])) << wideText(f.primes[k]);
      for (std::uint64_t e = 0; e < f.exponents[k]; ++e) product *= f.primes[k];
    }
    EXPECT_EQ(product, n) << wideText(n);
  }
}

TEST_F(ProvenPrime, ThirtyEightDigitPrimesAndNextPrimes) {
  for (const char* p : test::kPrimes38Digits) {
    EXPECT_TRUE(proven(parseWide(p))) << p;
    EXPECT_FALSE(proven(parseWide(p) + 2) && proven(parseWide(p) + 4)) << p;
  }
  for (const auto& row : test::kNextPrimes) {
    U128 n = parseWide(row[0]);
    while (!proven(n)) ++n;
    EXPECT_EQ(wideText(n), row[1]);
  }
}

TEST_F(ProvenPrime, FactoredPartNeverPassesAProductOfTwoLargeFactors) {
  // (aF + 1)(cF + 1) with a, c >= low is composite by construction; F near 2^40 decides it.
  std::mt19937_64 rng(40);
  for (const Limb low : {Limb{1}, Limb{1} << 14}) {
    for (int i = 0; i < 2000; ++i) {
      const U128 f = ((U128{1} << 39) + (rng() & ((Limb{1} << 39) - 1))) & ~U128{1};
      const Limb a = low + rng() % (Limb{1} << 19);
      const Limb c = low + rng() % (Limb{1} << 19);
      const U128 n = (a * f + 1) * (c * f + 1);
      EXPECT_EQ(decideByFactoredPart(n, f, low), PrimeVerdict::kComposite)
          << wideText(n) << " F=" << wideText(f);
    }
  }
  // Too small a part decides nothing.
  EXPECT_EQ(decideByFactoredPart(parseWide("170141183460469231731687303715884105727"), 2, 1),
            PrimeVerdict::kUndecided);
}

TEST_F(ProvenPrime, FactoredPartConditionsWithoutAServingBaseAreUndecided) {
  // n = 2^127 - 1, F = 2: a base serves when it is not a square modulo n, which 3 is not.
  const U128 n = (U128{1} << 127) - 1;
  const Mont128 m(n);
  const U128 two[] = {2};
  const std::uint16_t squares[] = {4, 9, 25, 49, 121};
  EXPECT_EQ(factoredPartConditions(m, two, 1, squares, std::size(squares)),
            PrimeVerdict::kUndecided);
  EXPECT_EQ(factoredPartConditions(m, two, 1, SmallPrimeTable, kSmallPrimeCount),
            PrimeVerdict::kPrime);
  // Carmichael numbers (6k + 1)(12k + 1)(18k + 1) pass every Fermat test. With k even a base
  // below 1000 shows a factor (5 does, by PARI/GP); with k odd, (n - 1) / 2 = 18k (36k^2 + 11k
  // + 1) is a multiple of every p - 1, so b^((n-1)/2) = 1 for every base: undecided, never
  // prime.
  const U128 evenK = parseWide("1296056805229926801774649");
  const U128 oddK = parseWide("1296000003697560003516447601114735321");
  EXPECT_EQ(factoredPartConditions(Mont128(evenK), two, 1, SmallPrimeTable, kSmallPrimeCount),
            PrimeVerdict::kComposite);
  EXPECT_EQ(factoredPartConditions(Mont128(oddK), two, 1, SmallPrimeTable, kSmallPrimeCount),
            PrimeVerdict::kUndecided);
}

TEST_F(ProvenPrime, EveryProbablePrimeAbove2To64IsProven) {
  // A proof that fails on a prime is a fault of the proof: no Baillie-PSW counterexample is known.
  std::mt19937_64 rng(65);
  for (int bits = 65; bits <= 128; bits += 3) {
    for (int i = 0; i < 4; ++i) {
      U128 n = randomWide(rng, bits) | 1;
      while (!baillieWagstaff(n)) n += 2;
      EXPECT_TRUE(proven(n)) << wideText(n);
    }
  }
}

TEST_F(ProvenPrime, FactorizeRecordsMatchTheWheelAlone) {
  // The page's factorization against the trial division it replaces, where that is fast.
  const auto literal = [](DoubleLimb y, Factorization& f) {
    f.count = 0;
    WheelWalk walk = wheelFromOne();
    while (y > 1) {
      const Limb x[2] = {static_cast<Limb>(y), static_cast<Limb>(y >> 64)};
      if (trialDivideLiteral(x, walk, squareRootOfPair(x), neverCancelled()) ==
          TrialOutcome::kDivisor) {
        f.primes[f.count][0] = walk.divisor;
        f.primes[f.count][1] = 0;
        f.exponents[f.count] = 0;
        while (y % walk.divisor == 0) {
          y /= walk.divisor;
          ++f.exponents[f.count];
        }
      } else {
        f.primes[f.count][0] = x[0];
        f.primes[f.count][1] = x[1];
        f.exponents[f.count] = 1;
        y = 1;
      }
      ++f.count;
    }
  };
  // Next to the square of the trial-division bound 2^12, below which a cofactor is prime:
  // 4093^2 and 4093 * 4099 (the wheel alone), 4099^2 (the first prime past the trial division,
  // squared), 16785407 (the largest prime below 4097^2), 4097^2 = 17^2 * 241^2, the largest prime
  // below 2^26.
  const DoubleLimb bounds[] = {4093u * 4093u,
                               4093u * 4099u,
                               4099u * 4099u,
                               4099u * 4111u,
                               2u * 4099u * 4099u,
                               4099ull * 4099 * 4099,
                               4093ull * 4099 * 4111,
                               16785407u,
                               16785409u,
                               16785411u,
                               16785419u,
                               67108859u};
  std::mt19937_64 rng(19);
  for (int i = 0; i < 612; ++i) {
    const DoubleLimb y = i < 300   ? 1'000'000'000'000'000 + static_cast<DoubleLimb>(i)
                         : i < 600 ? randomWide(rng, 2 + i % 40)
                                   : bounds[i - 600];
    const Limb x[2] = {static_cast<Limb>(y), static_cast<Limb>(y >> 64)};
    Factorization fast, slow;
    factorize(fast, x, neverCancelled());
    literal(y, slow);
    ASSERT_EQ(fast.count, slow.count) << wideText(y);
    for (std::int64_t k = 0; k < fast.count; ++k) {
      EXPECT_EQ(fast.primes[k][0], slow.primes[k][0]) << wideText(y);
      EXPECT_EQ(fast.primes[k][1], slow.primes[k][1]) << wideText(y);
      EXPECT_EQ(fast.exponents[k], slow.exponents[k]) << wideText(y);
    }
  }
}

}  // namespace
}  // namespace orv

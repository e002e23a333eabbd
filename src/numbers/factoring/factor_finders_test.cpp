// Each factor finder on its own against the reference table: semiprimes of chosen sizes,
// Carmichael numbers, prime powers and squares of primes near 2^32 and 2^64, with their
// budgets, their stop and what they report for a prime.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "numbers/cancel.h"
#include "numbers/factoring/ecm.h"
#include "numbers/factoring/factor_wide.h"
#include "numbers/factoring/finder_reference_values.h"
#include "numbers/factoring/pollard_rho.h"
#include "numbers/factoring/quadratic_sieve.h"
#include "tools/primes/prime_test_util.h"

namespace orv {
namespace {

using test::neverCancelled;
using test::parseWide;
using test::wideText;

constexpr std::uint64_t kRhoTestBudget = std::uint64_t{1} << 26;

// A found factor strictly between 1 and n that divides it.
::testing::AssertionResult splits(const FinderResult& r, U128 n) {
  if (r.outcome != FinderOutcome::kFound)
    return ::testing::AssertionFailure() << wideText(n) << ": no factor";
  if (r.factor <= 1 || r.factor >= n || n % r.factor != 0)
    return ::testing::AssertionFailure() << wideText(n) << ": " << wideText(r.factor);
  return ::testing::AssertionSuccess();
}

// The bits of the smaller prime of a row.
int bitsOf(U128 p) {
  return bitLength(p);
}

TEST(PollardRho, SplitsSemiprimesWithAFactorUpTo40Bits) {
  for (const auto& row : test::kChosenSemiprimes) {
    const U128 n = parseWide(row[0]), p = parseWide(row[1]), q = parseWide(row[2]);
    ASSERT_EQ(p * q, n);
    if (bitsOf(p) > 40) continue;
    const FinderResult r = rhoFactor(n, kRhoTestBudget, neverCancelled());
    ASSERT_TRUE(splits(r, n));
    EXPECT_TRUE(r.factor == p || r.factor == q) << row[0];
    EXPECT_LE(r.work, kRhoTestBudget);
  }
}

TEST(PollardRho, SplitsCarmichaelNumbersPrimePowersAndSquaresNear2To32) {
  for (const auto& row : test::kCarmichaelNumbers) {
    const U128 n = parseWide(row[0]);
    ASSERT_EQ(parseWide(row[1]) * parseWide(row[2]) * parseWide(row[3]), n);
    EXPECT_TRUE(splits(rhoFactor(n, kRhoTestBudget, neverCancelled()), n));
  }
  for (const auto& row : test::kPrimePowers) {
    const U128 n = parseWide(row[0]), p = parseWide(row[1]);
    const FinderResult r = rhoFactor(n, kRhoTestBudget, neverCancelled());
    ASSERT_TRUE(splits(r, n));
    EXPECT_EQ(r.factor % p, 0u) << row[0];  // a power of p
  }
  for (const auto& row : test::kSquaresNear2To32) {
    const U128 n = parseWide(row[0]), p = parseWide(row[1]);
    ASSERT_EQ(p * p, n);
    const FinderResult r = rhoFactor(n, kRhoTestBudget, neverCancelled());
    ASSERT_TRUE(splits(r, n));
    EXPECT_EQ(r.factor, p);
  }
}

TEST(PollardRho, ReportsAnExhaustedBudgetAndAStop) {
  // A square of a prime near 2^64 needs some 2^32 steps: a budget of 2^18 runs out.
  const U128 square = parseWide(test::kSquaresNear2To64[0][0]);
  const FinderResult r = rhoFactor(square, std::uint64_t{1} << 18, neverCancelled());
  EXPECT_EQ(r.outcome, FinderOutcome::kExhausted);
  EXPECT_LE(r.work, std::uint64_t{1} << 18);
  // No walk splits a prime.
  EXPECT_EQ(rhoFactor(parseWide(test::kSquaresNear2To64[0][1]), 4096, neverCancelled()).outcome,
            FinderOutcome::kExhausted);
  CancelToken cancel;
  cancel.request();
  EXPECT_EQ(rhoFactor(square, kRhoTestBudget, cancel).outcome, FinderOutcome::kStopped);
}

// The curves of the levels up to and including the given one.
std::uint64_t curvesThroughLevel(int level) {
  std::uint64_t total = 0;
  for (int i = 0; i <= level; ++i) total += static_cast<std::uint64_t>(kEcmLevels[i].curves);
  return total;
}

TEST(Ecm, FindsFactorsOfKnownSizesWithinTheirLevels) {
  // Each level aims at factors up to about 10, 15, 20 digits: a factor of up to 32 bits is
  // found within the first two levels, up to 48 bits within the first three.
  for (const auto& row : test::kChosenSemiprimes) {
    const U128 n = parseWide(row[0]), p = parseWide(row[1]), q = parseWide(row[2]);
    if (bitsOf(p) > 48) continue;
    const FinderResult r = ecmFactor(n, neverCancelled());
    ASSERT_TRUE(splits(r, n));
    EXPECT_TRUE(r.factor == p || r.factor == q) << row[0];
    EXPECT_LE(r.work, curvesThroughLevel(bitsOf(p) <= 32 ? 1 : 2)) << row[0];
  }
}

TEST(Ecm, SplitsCarmichaelNumbersAndNeverMisreportsAPrimePower) {
  // The factorization strips the primes below 2^12 before the curves: with every prime of n
  // below the first stage's bound, the first stage finds them all at once (no factor).
  for (const auto& row : test::kCarmichaelNumbers) {
    const U128 n = parseWide(row[0]);
    if (bitsOf(parseWide(row[1])) <= 12) continue;
    EXPECT_TRUE(splits(ecmFactor(n, neverCancelled()), n)) << row[0];
  }
  // A prime power is outside the curves' contract (the factorization takes its root first):
  // the products of the second stage gather p to a high power, so a curve may find n whole.
  // A factor it does report is still a power of p.
  for (const auto& row : test::kPrimePowers) {
    const U128 n = parseWide(row[0]), p = parseWide(row[1]);
    if (bitsOf(p) <= 12) continue;
    const FinderResult r = ecmCurves(n, kEcmLevels[0], 6, neverCancelled());
    if (r.outcome == FinderOutcome::kExhausted) continue;
    ASSERT_TRUE(splits(r, n));
    EXPECT_EQ(r.factor % p, 0u) << row[0];
  }
}

TEST(Ecm, TheSecondStageCoversEveryPrimeAfterTheFirstStageBound) {
  // One curve, whose point modulo p has one prime q above b1 in its order: only the second
  // stage can find p. With b2 = b1 + 1155 only the centre nearest b1 can reach q (later centres
  // would also meet its multiples). The cofactors put n below and above 2^64, for both moduli.
  for (const auto& row : test::kSecondStagePrimes) {
    const U128 p = parseWide(row[0]);
    const Limb sigma = static_cast<Limb>(parseWide(row[1]));
    const Limb b1 = static_cast<Limb>(parseWide(row[2]));
    const U128 q = parseWide(row[3]), order = parseWide(row[4]);
    ASSERT_EQ(order % q, 0u);
    ASSERT_GT(q, b1);
    for (const U128 cofactor : {U128{4294967291u}, (U128{1} << 61) - 1}) {
      const U128 n = p * cofactor;
      const FinderResult r = ecmCurves(n, {b1, b1 + 1155, 1}, sigma, neverCancelled());
      ASSERT_TRUE(splits(r, n)) << row[0] << " sigma " << row[1];
      EXPECT_EQ(r.factor, p);
      EXPECT_EQ(r.work, 1u);
    }
  }
}

TEST(Ecm, ReportsExhaustedCurvesAndAStop) {
  const U128 prime = parseWide(test::kSquaresNear2To64[0][1]);
  const FinderResult r = ecmCurves(prime, kEcmLevels[0], 6, neverCancelled());
  EXPECT_EQ(r.outcome, FinderOutcome::kExhausted);
  EXPECT_EQ(r.work, static_cast<std::uint64_t>(kEcmLevels[0].curves));
  CancelToken cancel;
  cancel.request();
  EXPECT_EQ(ecmFactor(parseWide(test::kChosenSemiprimes[8][0]), cancel).outcome,
            FinderOutcome::kStopped);
}

TEST(QuadraticSieveTable, SplitsChosenSemiprimesCarmichaelNumbersAndSquares) {
  for (const auto& row : test::kChosenSemiprimes) {
    const U128 n = parseWide(row[0]), p = parseWide(row[1]), q = parseWide(row[2]);
    if (bitLength(n) < 64) continue;
    const FinderResult r = quadraticSieveFactor(n, neverCancelled());
    ASSERT_TRUE(splits(r, n));
    EXPECT_TRUE(r.factor == p || r.factor == q) << row[0];
  }
  for (const auto& row : test::kCarmichaelNumbers) {
    const U128 n = parseWide(row[0]);
    if (bitLength(n) < 41) continue;
    EXPECT_TRUE(splits(quadraticSieveFactor(n, neverCancelled()), n));
  }
  for (const auto& row : test::kSquaresNear2To64) {
    const U128 n = parseWide(row[0]), p = parseWide(row[1]);
    ASSERT_EQ(p * p, n);
    const FinderResult r = quadraticSieveFactor(n, neverCancelled());
    ASSERT_TRUE(splits(r, n));
    EXPECT_EQ(r.factor, p);
  }
}

TEST(QuadraticSieveTable, NeverMisreportsAPrimePower) {
  // Outside its contract but for squares (the factorization takes roots first): a factor it
  // reports is a power of p.
  for (const auto& row : test::kPrimePowers) {
    const U128 n = parseWide(row[0]), p = parseWide(row[1]);
    const FinderResult r = quadraticSieveFactor(n, neverCancelled());
    EXPECT_NE(r.outcome, FinderOutcome::kStopped);
    if (r.outcome == FinderOutcome::kExhausted) continue;
    ASSERT_TRUE(splits(r, n));
    EXPECT_EQ(r.factor % p, 0u) << row[0];
  }
}

TEST(QuadraticSieveTable, ReportsWhatItCannotSieve) {
  // Below 2^40, even, or prime: exhausted, never a wrong factor.
  EXPECT_EQ(
      quadraticSieveFactor(parseWide(test::kCarmichaelNumbers[0][0]), neverCancelled()).outcome,
      FinderOutcome::kExhausted);
  EXPECT_EQ(quadraticSieveFactor(U128{1} << 100, neverCancelled()).outcome,
            FinderOutcome::kExhausted);
  EXPECT_EQ(
      quadraticSieveFactor(parseWide(test::kChosenSemiprimes[11][2]), neverCancelled()).outcome,
      FinderOutcome::kExhausted);
}

TEST(SplitComposite, SquaresNear2To64AreTheirRoots) {
  for (const auto& row : test::kSquaresNear2To64) {
    const FinderResult r = splitComposite(parseWide(row[0]), kRhoSteps, neverCancelled());
    ASSERT_EQ(r.outcome, FinderOutcome::kFound) << row[0];
    EXPECT_EQ(r.factor, parseWide(row[1]));
  }
}

}  // namespace
}  // namespace orv

#include "numbers/factoring/quadratic_sieve.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "app/app_error.h"
#include "numbers/cancel.h"
#include "numbers/primality/prime_reference_values.h"
#include "numbers/primality/proven_prime.h"
#include "tools/primes/prime_test_util.h"

namespace orv {
namespace {

using test::isPrime;
using test::neverCancelled;
using test::parseWide;
using test::wideText;

// A proven prime of the given number of decimal digits.
U128 randomPrime(std::mt19937_64& rng, int digits) {
  U128 low = 1;
  for (int i = 1; i < digits; ++i) low *= 10;
  U128 p = (low + ((static_cast<U128>(rng()) << 64 | rng()) % (9 * low))) | 1;
  while (provePrime(p, neverCancelled()) != PrimeVerdict::kPrime) p += 2;
  return p;
}

class QuadraticSieve : public test::PrimeTest {};

// The factor must be one of the two primes the product was made from.
void expectSplit(U128 p, U128 q) {
  const U128 n = p * q;
  const FinderResult r = quadraticSieveFactor(n, neverCancelled());
  EXPECT_EQ(r.outcome, FinderOutcome::kFound) << wideText(n);
  EXPECT_TRUE(r.factor == p || r.factor == q) << wideText(n) << " gave " << wideText(r.factor);
}

TEST_F(QuadraticSieve, SplitsTheCommittedBalancedProducts) {
  for (const auto& row : test::kBalancedSemiprimes) {
    EXPECT_EQ(parseWide(row[1]) * parseWide(row[2]), parseWide(row[0]));
    expectSplit(parseWide(row[1]), parseWide(row[2]));
  }
}

TEST_F(QuadraticSieve, SplitsProductsOfTwoPrimesOf15To20Digits) {
  std::mt19937_64 rng(22);
  // At most 38 digits together, so the product stays below 2^128.
  for (const auto& [d1, d2] :
       {std::pair{15, 15}, {15, 20}, {16, 18}, {17, 19}, {18, 20}, {19, 19}, {20, 17}}) {
    for (int i = 0; i < 2; ++i) expectSplit(randomPrime(rng, d1), randomPrime(rng, d2));
  }
}

TEST_F(QuadraticSieve, SplitsUnbalancedProductsAndSquares) {
  std::mt19937_64 rng(7);
  expectSplit(randomPrime(rng, 9), randomPrime(rng, 25));
  expectSplit(randomPrime(rng, 12), randomPrime(rng, 26));
  expectSplit(randomPrime(rng, 14), randomPrime(rng, 16));
  const U128 p = randomPrime(rng, 19);
  EXPECT_EQ(quadraticSieveFactor(p * p, neverCancelled()).factor, p);
  // Three primes: any nontrivial divisor will do.
  const U128 a = randomPrime(rng, 11), b = randomPrime(rng, 12), c = randomPrime(rng, 13);
  const U128 n = a * b * c;
  const U128 d = quadraticSieveFactor(n, neverCancelled()).factor;
  EXPECT_TRUE(d == a || d == b || d == c || d == a * b || d == a * c || d == b * c) << wideText(d);
}

TEST_F(QuadraticSieve, AStopRequestEndsIt) {
  const U128 n = parseWide(test::kBalancedSemiprimes[0][0]);
  CancelToken cancel;
  cancel.request();
  EXPECT_EQ(quadraticSieveFactor(n, cancel).outcome, FinderOutcome::kStopped);
  EXPECT_EQ(appErrorCode(), kAppErrNone);

  // Requested from another thread while it sieves: the call then running ends stopped.
  CancelToken later;
  std::thread stopper([&later] {
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    later.request();
  });
  bool stopped = false;
  for (int round = 0; round < 50 && !stopped; ++round) {
    for (const auto& row : test::kBalancedSemiprimes) {
      stopped = quadraticSieveFactor(parseWide(row[0]), later).outcome == FinderOutcome::kStopped;
      if (stopped) break;
    }
  }
  stopper.join();
  EXPECT_TRUE(stopped);
}

}  // namespace
}  // namespace orv

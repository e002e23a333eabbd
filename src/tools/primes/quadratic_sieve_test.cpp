#include "tools/primes/quadratic_sieve.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "app/app_error.h"
#include "numbers/cancel.h"
#include "numbers/decimal/context.h"
#include "tools/primes/prime_reference_values.h"
#include "tools/primes/prime_test_util.h"
#include "tools/primes/proven_prime.h"

namespace orv {
namespace {

using test::parseWide;
using test::wideText;

// A proven prime of the given number of decimal digits.
Wide randomPrime(std::mt19937_64& rng, int digits) {
  Wide low = 1;
  for (int i = 1; i < digits; ++i) low *= 10;
  Wide p = (low + ((static_cast<Wide>(rng()) << 64 | rng()) % (9 * low))) | 1;
  while (provePrime(p) != PrimeVerdict::kPrime) p += 2;
  return p;
}

class QuadraticSieve : public test::PrimeTest {};

// The factor must be one of the two primes the product was made from.
void expectSplit(Wide p, Wide q) {
  const Wide n = p * q;
  const Wide d = quadraticSieveFactor(n);
  EXPECT_TRUE(d == p || d == q) << wideText(n) << " gave " << wideText(d);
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
  const Wide p = randomPrime(rng, 19);
  EXPECT_EQ(quadraticSieveFactor(p * p), p);
  // Three primes: any nontrivial divisor will do.
  const Wide a = randomPrime(rng, 11), b = randomPrime(rng, 12), c = randomPrime(rng, 13);
  const Wide n = a * b * c;
  const Wide d = quadraticSieveFactor(n);
  EXPECT_TRUE(d == a || d == b || d == c || d == a * b || d == a * c || d == b * c) << wideText(d);
}

TEST_F(QuadraticSieve, AStopRequestEndsIt) {
  const Wide n = parseWide(test::kBalancedSemiprimes[0][0]);
  computationCancel().request();
  EXPECT_EQ(quadraticSieveFactor(n), 0);
  EXPECT_EQ(appErrorCode(), kAppErrStopped);
  clearAppError();
  computationCancel().reset();

  // Raised from another thread while it sieves: the call then running returns 0.
  std::thread stopper([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    computationCancel().request();
  });
  bool stopped = false;
  for (int round = 0; round < 50 && !stopped; ++round) {
    for (const auto& row : test::kBalancedSemiprimes) {
      stopped = quadraticSieveFactor(parseWide(row[0])) == 0;
      if (stopped) break;
    }
  }
  stopper.join();
  EXPECT_TRUE(stopped);
  EXPECT_EQ(appErrorCode(), kAppErrStopped);
  computationCancel().reset();
}

}  // namespace
}  // namespace orv

/*
 * Checks factorize, listDivisors and insertSorted against known results, random products and their
 * limits. The fixture sets the integer width to two limbs before each test, and its helpers turn
 * 128-bit values into limbs and the results into vectors that compare directly. The random test
 * builds each number from chosen primes, so the expected factors and the number of divisors are
 * known without calling the code under test. The remaining tests drive the failure paths: full
 * lists, a wrong width and a stop request.
 */
#include "tools/primes/factors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "app/app_error.h"
#include "numbers/cancel.h"
#include "tools/primes/prime_test_util.h"

namespace orv {
namespace {

using test::isPrime;
using test::neverCancelled;
using test::sieve;

struct PrimePower {
  DoubleLimb prime;
  std::uint64_t exponent;
  bool operator==(const PrimePower&) const = default;
};

DoubleLimb value(const Limb* x) {
  return (static_cast<DoubleLimb>(x[1]) << 64) | x[0];
}

class Factors : public test::PrimeTest {
 protected:
  // The base class is set up first, then the width that factorize insists on; a test may change it
  // afterwards.
  void SetUp() override {
    PrimeTest::SetUp();
    setLimbs(2);
  }
  std::vector<PrimePower> factorsOf(DoubleLimb x) {
    const Limb limbs[2] = {static_cast<Limb>(x), static_cast<Limb>(x >> 64)};
    Factorization f;
    factorize(f, limbs, neverCancelled());
    std::vector<PrimePower> out;
    for (std::int64_t i = 0; i < f.count; ++i) out.push_back({value(f.primes[i]), f.exponents[i]});
    // A failed factorization becomes the impossible entry 0^0, so it cannot be mistaken for the
    // empty result of 0 or 1.
    if (f.count < 0) out.push_back({0, 0});
    return out;
  }
  std::vector<DoubleLimb> divisorsOf(DoubleLimb x, std::int64_t* count = nullptr) {
    std::vector<Limb> storage(2 * kMaxDivisors);
    const Limb limbs[2] = {static_cast<Limb>(x), static_cast<Limb>(x >> 64)};
    Factorization f;
    factorize(f, limbs, neverCancelled());
    DivisorList list{0, storage.data()};
    listDivisors(list, f);
    // The vector is empty when the list failed, so a test that expects a failure has to look at
    // count.
    if (count != nullptr) *count = list.count;
    std::vector<DoubleLimb> out;
    for (std::int64_t i = 0; i < list.count; ++i) out.push_back(value(list.values + 2 * i));
    return out;
  }
};

DoubleLimb productOfFirstPrimes(int n) {
  const std::vector<bool> is = sieve(200);
  DoubleLimb p = 1;
  for (unsigned q = 2; n > 0; ++q)
    if (is[q]) {
      p *= q;
      --n;
    }
  return p;
}

TEST_F(Factors, FactorizationsOfKnownNumbers) {
  const DoubleLimb one = 1;
  const DoubleLimb all = ~DoubleLimb{0};  // 2^128 - 1
  struct Row {
    DoubleLimb x;
    std::vector<PrimePower> factors;
  };
  const Row rows[] = {
      {0, {}},
      {1, {}},
      {2, {{2, 1}}},
      {1024, {{2, 10}}},
      {360, {{2, 3}, {3, 2}, {5, 1}}},
      {65536, {{2, 16}}},
      {(one << 64) + 1, {{274177, 1}, {67280421310721, 1}}},
      {all,
       {{3, 1},
        {5, 1},
        {17, 1},
        {257, 1},
        {641, 1},
        {65537, 1},
        {274177, 1},
        {6700417, 1},
        {67280421310721, 1}}},
      {one << 127, {{2, 127}}},
      {999999999991, {{757, 1}, {1321, 1}, {1000003, 1}}},
  };
  // The message shows only the low 64 bits of x: 2^127 prints as 0.
  for (const Row& r : rows) EXPECT_EQ(factorsOf(r.x), r.factors) << static_cast<std::uint64_t>(r.x);
  // 26 distinct primes fit, as the product of the first 26 primes shows.
  const std::vector<PrimePower> f26 = factorsOf(productOfFirstPrimes(26));
  // A fatal check, because back() on an empty vector is undefined.
  ASSERT_EQ(f26.size(), 26u);
  EXPECT_EQ(f26.back().prime, 101u);
  EXPECT_EQ(appErrorCode(), 0u);
}

TEST_F(Factors, RandomProductsOfKnownPrimesFactorBack) {
  const std::vector<bool> is = sieve(2'000'000);
  std::vector<std::uint32_t> primes;
  for (std::uint32_t n = 0; n < is.size(); ++n)
    if (is[n]) primes.push_back(n);
  // The fixed seed gives the same 400 numbers in every run.
  std::mt19937_64 gen(9);
  for (int i = 0; i < 400; ++i) {
    // A few primes with exponents, one of them possibly large, the product below 2^128.
    std::vector<PrimePower> expected;
    DoubleLimb x = 1;
    const int k = 1 + static_cast<int>(gen() % 6);
    for (int j = 0; j < k; ++j) {
      // Only the first prime is drawn from the whole sieve; the others come from the 60 smallest,
      // up to 281, which leaves room for several of them below 2^128.
      const DoubleLimb p = primes[gen() % (j == 0 ? primes.size() : 60)];
      const std::uint64_t e = 1 + gen() % 3;
      DoubleLimb pe = 1;
      for (std::uint64_t t = 0; t < e; ++t) pe *= p;
      // A repeated prime would need its exponents merged, and a product past 2^128 would wrap, so
      // both are skipped. The first draw passes both checks, so expected is never empty.
      if (std::any_of(expected.begin(), expected.end(),
                      [&](const PrimePower& q) { return q.prime == p; }) ||
          x > ~DoubleLimb{0} / pe)
        continue;
      x *= pe;
      expected.push_back({p, e});
    }
    std::sort(expected.begin(), expected.end(),
              [](const PrimePower& a, const PrimePower& b) { return a.prime < b.prime; });
    ASSERT_EQ(factorsOf(x), expected) << i;
    // The divisors: the count the exponents predict, increasing, each dividing x.
    std::int64_t predicted = 1;
    // At most six primes with exponents up to 3 give at most 4^6 = 4096 divisors, well within the
    // list.
    for (const PrimePower& q : expected) predicted *= static_cast<std::int64_t>(q.exponent + 1);
    std::int64_t count = 0;
    const std::vector<DoubleLimb> d = divisorsOf(x, &count);
    ASSERT_EQ(count, predicted) << i;
    // Together with the right count, strictly increasing values that each divide x can only be the
    // complete set of divisors.
    for (std::size_t j = 0; j < d.size(); ++j) {
      ASSERT_EQ(x % d[j], 0u);
      if (j > 0) {
        ASSERT_LT(d[j - 1], d[j]);
      }
    }
    ASSERT_EQ(d.front(), 1u);
    ASSERT_EQ(d.back(), x);
  }
}

TEST_F(Factors, DivisorLists) {
  EXPECT_EQ(divisorsOf(30), (std::vector<DoubleLimb>{1, 2, 3, 5, 6, 10, 15, 30}));
  EXPECT_EQ(divisorsOf(12), (std::vector<DoubleLimb>{1, 2, 3, 4, 6, 12}));
  EXPECT_EQ(divisorsOf(1000003), (std::vector<DoubleLimb>{1, 1000003}));
  EXPECT_EQ(divisorsOf(1), (std::vector<DoubleLimb>{1}));
  // 2^14 * 3 has (14 + 1) * (1 + 1) = 30 divisors.
  EXPECT_EQ(divisorsOf((1 << 14) * 3).size(), 30u);
  std::int64_t count = 0;
  const std::vector<DoubleLimb> d14 = divisorsOf(productOfFirstPrimes(14), &count);
  // 2^14 = 16384 divisors fill the list to its last entry.
  EXPECT_EQ(count, 16384);
  EXPECT_TRUE(std::is_sorted(d14.begin(), d14.end()));
  // The frontier limit ends this one first: the level of six factors would need 5005 entries, more
  // than 4096, while the list still has room.
  divisorsOf(productOfFirstPrimes(15), &count);  // 32768 divisors
  EXPECT_EQ(count, -1);
  // 2^255 is beyond the width; an exponent above 255 is refused as too many divisors.
  Factorization f;
  // Built by hand, since factorize cannot produce 2^256 from two limbs.
  f.count = 1;
  f.primes[0][0] = 2;
  f.exponents[0] = 256;
  std::vector<Limb> storage(2 * kMaxDivisors);
  DivisorList list{0, storage.data()};
  listDivisors(list, f);
  EXPECT_EQ(list.count, -1);
  f.count = -1;
  // Reset so that the -1 checked below must come from this call.
  list.count = 0;
  listDivisors(list, f);
  EXPECT_EQ(list.count, -1);
}

TEST_F(Factors, InsertSortedKeepsOrderAndRefusesTheEntryPastTheEnd) {
  std::vector<Limb> storage(2 * kMaxDivisors);
  DivisorList list{0, storage.data()};
  // The repeated 5 shows that insertSorted keeps duplicates.
  for (Limb v : {5, 1, 9, 5, 3}) {
    const Limb x[2] = {v, 0};
    insertSorted(list, x);
  }
  // 2^64 has a low limb of 0, so it lands last only if the high limb takes part in the comparison.
  const Limb wide[2] = {0, 1};
  insertSorted(list, wide);
  ASSERT_EQ(list.count, 6);
  const Limb expected[] = {1, 3, 5, 5, 9};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(storage[2 * i], expected[i]);
  // Index 11 is the high limb of the sixth entry.
  EXPECT_EQ(storage[11], 1u);
  // Claiming a full list is enough, as the insertion gives up before it touches the storage.
  list.count = kMaxDivisors;
  insertSorted(list, wide);
  EXPECT_EQ(list.count, -1);
}

TEST_F(Factors, WidthOtherThanTwoIsAnInternalError) {
  setLimbs(3);
  const Limb x[3] = {12, 0, 0};
  Factorization f;
  factorize(f, x, neverCancelled());
  EXPECT_EQ(f.count, -1);
  EXPECT_EQ(appErrorCode(), kAppErrInternal);
}

TEST_F(Factors, AStopRequestEndsTheFactorizationWithWhatWasFound) {
  // 2^3 * (2^61 - 1): the factor 2 is found before the stop is seen in the long walk.
  CancelToken cancel;
  cancel.request();
  const DoubleLimb x = ((DoubleLimb{1} << 61) - 1) * 8;
  const Limb limbs[2] = {static_cast<Limb>(x), static_cast<Limb>(x >> 64)};
  Factorization f;
  // With the token already set, the result may be empty or hold the complete power 2^3, but not a
  // part of it such as 2^1. Stopping is not an application error, so no code may be raised.
  EXPECT_EQ(factorize(f, limbs, cancel), FactorOutcome::kStopped);
  EXPECT_TRUE(f.count == 0 || (f.count == 1 && f.primes[0][0] == 2 && f.exponents[0] == 3));
  EXPECT_EQ(appErrorCode(), kAppErrNone);
}

}  // namespace
}  // namespace orv

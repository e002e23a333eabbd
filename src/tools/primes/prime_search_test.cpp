// The sieving scans against the number by number scans they replace, on random intervals and
// next prime searches of both methods: at the bottom of the number line, around 10^12, across
// 2^64, at the top of two limbs and at the top of the probabilistic width, where the searches
// overflow. Texts, pieces joined, and errors must be the same.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "app/app_error.h"
#include "app/ui_text.h"
#include "numbers/integer/scratch.h"
#include "tools/primes/prime_inputs.h"
#include "tools/primes/prime_search.h"
#include "tools/primes/prime_test_util.h"

namespace orv {
namespace {

struct Result {
  std::u16string text;
  std::uint32_t error = 0;
  bool operator==(const Result&) const = default;
};

void collect(void* self, const char16_t* text) {
  static_cast<Result*>(self)->text += text;
}

class SievingScans : public test::PrimeTest {
 protected:
  void SetUp() override {
    PrimeTest::SetUp();
    selectLanguage(kLanguageEnglish);
  }

  static Result run(bool literal, std::uint32_t method, std::uint32_t mode,
                    const std::string& start, const std::string& count, unsigned base = 10) {
    Result out;
    unsigned char* top = heapTop();
    PrimeJob job;
    const std::u16string s(start.begin(), start.end()), c(count.begin(), count.end());
    if (preparePrimeJob({method, mode, base, false, s, c}, job)) {
      job.page = {&out, collect, nullptr};
      if (method == kPrimeMethodExact)
        (literal ? runExactPrimeJobLiteral : runExactPrimeJob)(job);
      else
        (literal ? runProbablePrimeJobLiteral : runProbablePrimeJob)(job);
    }
    heapRestore(top);
    takeArithmeticError(kAppErrPrimeOverflow);
    out.error = appErrorCode();
    clearAppError();
    return out;
  }

  static void compare(std::uint32_t method, std::uint32_t mode, const std::string& start,
                      const std::string& count, unsigned base = 10) {
    const Result expected = run(true, method, mode, start, count, base);
    EXPECT_EQ(run(false, method, mode, start, count, base), expected)
        << "method " << method << " mode " << mode << " from " << start << " count " << count;
  }
};

constexpr U128 kTop = ~U128{0};
constexpr U128 k2To64 = static_cast<U128>(1) << 64;

TEST_F(SievingScans, RandomIntervalsOfBothMethods) {
  std::mt19937_64 gen(36);
  for (int trial = 0; trial < 60; ++trial) {
    U128 start = 0;
    switch (trial % 6) {
      case 0:
        start = 1 + gen() % 2000;
        break;
      case 1:
        start = 1'000'000 + gen() % 1'000'000'000'000;
        break;
      case 2:  // across 2^64
        start = k2To64 - gen() % 3000;
        break;
      case 3:
        start = (static_cast<U128>(gen()) << 64 | gen()) >> (gen() % 64);
        break;
      case 4:  // ending at or just below 2^128 - 1
        start = kTop - 2999 + gen() % 40;
        break;
      default:
        start = static_cast<U128>(gen() % 100'000) * 1'000'000'007;
        break;
    }
    if (start == 0) start = 1;
    const std::uint64_t count =
        trial % 6 == 4 ? static_cast<std::uint64_t>(kTop - start + 1) : 1 + gen() % 3000;
    const std::string from = test::wideText(start), n = std::to_string(count);
    compare(kPrimeMethodExact, kPrimeModeInterval, from, n);
    if (trial % 6 != 3 && trial % 6 != 4)
      compare(kPrimeMethodProbabilistic, kPrimeModeInterval, from, n);
    compare(kPrimeMethodExact, kPrimeModeNextPrime, from, "");
    compare(kPrimeMethodProbabilistic, kPrimeModeNextPrime, from, "");
  }
}

TEST_F(SievingScans, ListingsLongerThanOnePieceAndThroughTheSieveAlone) {
  for (const char* start : {"1", "1000000000000", "18446744073709000000"}) {
    compare(kPrimeMethodExact, kPrimeModeInterval, start, "120000");
    compare(kPrimeMethodProbabilistic, kPrimeModeInterval, start, "30000");
  }
}

// A next prime search runs through growing segments: after 1693182318746371 comes the maximal
// prime gap of 1132 (the published table of maximal gaps), which takes several of them.
TEST_F(SievingScans, NextPrimeAcrossALongGap) {
  for (std::uint32_t method : {kPrimeMethodExact, kPrimeMethodProbabilistic}) {
    for (const char* start : {"1693182318746372", "1693182318747000", "1693182318747503"}) {
      EXPECT_EQ(run(false, method, kPrimeModeNextPrime, start, "").text,
                u"Next prime number:\r\n1693182318747503");
      compare(method, kPrimeModeNextPrime, start, "");
    }
  }
}

// The largest prime below 2^128 is 2^128 - 159: past it a next prime search overflows in both
// methods. At the top of the probabilistic width (2^4160 - 1 in hexadecimal) as well.
TEST_F(SievingScans, NextPrimeSearchesAtTheTopOverflowAsBefore) {
  for (U128 below : {U128{1}, U128{2}, U128{100}, U128{158}, U128{159}, U128{160}, U128{300}}) {
    const std::string from = test::wideText(kTop - below + 1);
    compare(kPrimeMethodExact, kPrimeModeNextPrime, from, "");
    compare(kPrimeMethodExact, kPrimeModeInterval, from, test::wideText(below));
  }
  EXPECT_EQ(
      run(false, kPrimeMethodExact, kPrimeModeNextPrime, test::wideText(kTop - 100), "").error,
      kAppErrPrimeOverflow);
  const std::string top65(1040, 'F');
  for (const char* last : {"F", "0", "C1"}) {
    const std::string from = top65.substr(0, 1040 - std::string(last).size()) + last;
    compare(kPrimeMethodProbabilistic, kPrimeModeNextPrime, from, "", 16);
    compare(kPrimeMethodProbabilistic, kPrimeModeInterval, from, "1", 16);
  }
}

}  // namespace
}  // namespace orv

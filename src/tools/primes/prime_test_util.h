#pragma once
// Shared by the prime tests: the integer fixture with a NumberHeap on the test thread, values
// from 128-bit integers, and a sieve of Eratosthenes as the independent judge of primality.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_error.h"
#include "numbers/integer/big_test_util.h"
#include "numbers/integer/scratch.h"
#include "numbers/cancel.h"
#include "numbers/modular/words.h"
#include "numbers/primality/proven_prime.h"

namespace orv::test {

class PrimeTest : public IntegerTest {
 protected:
  void SetUp() override {
    IntegerTest::SetUp();
    clearAppError();
    heapBefore_ = heapTop();
  }
  void TearDown() override {
    EXPECT_EQ(heapTop(), heapBefore_) << "heap top moved";
    clearAppError();
    IntegerTest::TearDown();
  }

 private:
  ThreadHeapScope heap_;
  unsigned char* heapBefore_ = nullptr;
};

// A token no one requests: the computations of a test run to their end.
inline const CancelToken& neverCancelled() {
  static const CancelToken token;
  return token;
}

inline bool isPrime(PrimeVerdict v) {
  return v == PrimeVerdict::kPrime;
}

// is[n] for n below limit.
inline std::vector<bool> sieve(std::uint32_t limit) {
  std::vector<bool> is(limit, true);
  for (std::uint32_t i = 0; i < 2 && i < limit; ++i) is[i] = false;
  for (std::uint64_t p = 2; p * p < limit; ++p) {
    if (!is[p]) continue;
    for (std::uint64_t m = p * p; m < limit; m += p) is[m] = false;
  }
  return is;
}

// 128-bit values from and to their decimal digits.
inline U128 parseWide(std::string_view text) {
  U128 v = 0;
  for (char c : text) v = v * 10 + static_cast<unsigned>(c - '0');
  return v;
}

inline std::string wideText(U128 v) {
  if (v == 0) return "0";
  std::string s;
  for (; v != 0; v /= 10) s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
  return s;
}

// a * b mod n by doubling and adding: slow, and sharing nothing with the Montgomery kernel.
inline U128 mulModSlow(U128 a, U128 b, U128 n) {
  a %= n;
  b %= n;
  U128 r = 0;
  for (int bit = 127; bit >= 0; --bit) {
    r = r >= n - r ? r - (n - r) : r + r;
    if (((b >> bit) & 1) != 0) r = r >= n - a ? r - (n - a) : r + a;
  }
  return r;
}

}  // namespace orv::test

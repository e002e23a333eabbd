#pragma once
// Shared by the prime tests: the integer fixture with a NumberHeap on the test thread, values
// from 128-bit integers, and a sieve of Eratosthenes as the independent judge of primality.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/app_error.h"
#include "numbers/integer/big_test_util.h"
#include "numbers/integer/scratch.h"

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

}  // namespace orv::test

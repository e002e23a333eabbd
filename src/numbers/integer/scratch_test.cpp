#include "numbers/integer/scratch.h"

#include <gtest/gtest.h>

#include <thread>

namespace orv {
namespace {

TEST(Reciprocals, KnownEntriesAndPowerOfTwoMarkers) {
  EXPECT_EQ(reciprocalOf(3), 0xAAAAAAAAAAAAAAAAull);
  EXPECT_EQ(reciprocalOf(7), 0x9249249249249249ull);
  EXPECT_EQ(reciprocalOf(10), 0xCCCCCCCCCCCCCCCCull);
  EXPECT_EQ(reciprocalOf(1000), 0x83126E978D4FDF3Bull);
  for (int d = 1; d <= 1024; d *= 2) EXPECT_EQ(reciprocalOf(d), Limb{1} << 63) << d;
  // Every other entry satisfies its definition: r*d <= 2^(64+s) < (r+1)*d.
  for (int d = 3; d <= kReciprocalMax; ++d) {
    if ((d & (d - 1)) == 0) continue;
    int s = 0;
    while ((2 << s) <= d) ++s;
    const DoubleLimb two = DoubleLimb{1} << (64 + s);
    const DoubleLimb r = reciprocalOf(d);
    ASSERT_LE(r * d, two) << d;
    ASSERT_GT((r + 1) * d, two) << d;
  }
}

TEST(ScratchStack, BlocksAreLastInFirstOut) {
  const std::size_t before = scratchLimbsInUse();
  Limb* top = scratchTop();
  Limb* a = scratchAllocate(10);
  Limb* b = scratchAllocate(5);
  EXPECT_EQ(a, top);
  EXPECT_EQ(b, a + 10);
  {
    ScratchMark mark;
    scratchAllocate(1000);
    EXPECT_EQ(scratchLimbsInUse(), before + 1015);
  }
  EXPECT_EQ(scratchLimbsInUse(), before + 15);
  scratchRestore(top);
  EXPECT_EQ(scratchLimbsInUse(), before);
}

TEST(NumberHeap, EachThreadHasItsOwn) {
  heapCreate();
  unsigned char* top = heapTop();
  unsigned char* block = heapAllocate(64);
  EXPECT_EQ(block, top);
  EXPECT_EQ(heapTop(), top + 64);
  bool workerSawNone = false;
  std::thread worker([&] {
    workerSawNone = !heapExists();
    heapCreate();
    heapAllocate(8);
    heapDestroy();
  });
  worker.join();
  EXPECT_TRUE(workerSawNone);
  EXPECT_EQ(heapTop(), top + 64);  // untouched by the worker's heap
  heapRestore(top);
  EXPECT_EQ(heapTop(), top);
  heapDestroy();
  EXPECT_FALSE(heapExists());
}

}  // namespace
}  // namespace orv

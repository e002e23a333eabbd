/*
 * Checks the reciprocal table against its definition, and the scratch stack and number heap by
 * comparing tops and usage before and after allocations. The growth tests write to the first and
 * last element of their large blocks. Scratch tests measure from the usage they find at the start,
 * while heap tests create and destroy the heap of their own thread.
 */
#include "numbers/integer/scratch.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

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
    // Computed in 128 bits because r * d exceeds 64 bits. The two bounds together allow only the
    // floor: for d = 3, s is 1 and r is floor(2^65 / 3).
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
    // 10 + 5 + 1000 limbs; the mark then gives back just the 1000.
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
    // Recorded here and checked after the join, when the worker can no longer write it.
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

namespace orv {
namespace {

TEST(ScratchStack, GrowsPastItsFirstRegionAndComesBack) {
  const std::size_t before = scratchLimbsInUse();
  Limb* top = scratchTop();
  std::vector<Limb*> blocks;
  // Five blocks of three quarters of the first region each: every one after the first needs a
  // further region; all are written end to end.
  for (int i = 0; i < 5; ++i) {
    Limb* b = scratchAllocate(kScratchLimbs / 4 * 3);
    b[0] = static_cast<Limb>(i);
    b[kScratchLimbs / 4 * 3 - 1] = static_cast<Limb>(i);
    blocks.push_back(b);
  }
  for (int i = 0; i < 5; ++i) EXPECT_EQ(blocks[static_cast<std::size_t>(i)][0], static_cast<Limb>(i));
  // From an empty stack, block 0 takes the first region, blocks 1 and 2 share the second, and 3
  // and 4 share the third. The skipped tails are not part of the sum.
  EXPECT_EQ(scratchLimbsInUse(), before + 5 * (kScratchLimbs / 4 * 3));
  Limb* middle = blocks[2] + kScratchLimbs / 4 * 3;  // the top after the third block
  // Steps back from the third region to the second, where the top stands at 1.5 times
  // kScratchLimbs.
  scratchRestore(middle);
  EXPECT_EQ(scratchLimbsInUse(), before + 3 * (kScratchLimbs / 4 * 3));
  // One block larger than any region so far.
  Limb* huge = scratchAllocate(kScratchLimbs * 9);
  huge[kScratchLimbs * 9 - 1] = 7;
  scratchRestore(top);
  EXPECT_EQ(scratchLimbsInUse(), before);
  // The next block starts at the old top again, which shows that the first region is current.
  EXPECT_EQ(scratchAllocate(1), top);
  scratchRestore(top);
}

TEST(NumberHeap, ChainsBlocksAndReleasesThemOnRestore) {
  heapCreate();
  unsigned char* start = heapTop();
  std::vector<unsigned char*> pieces;
  for (int i = 0; i < 10; ++i) {
    // Three pieces fill 1,200,000 bytes exactly, so the ten pieces take four blocks: 0 to 2, 3 to
    // 5, 6 to 8, and 9 alone.
    unsigned char* p = heapAllocate(400'000);  // three fit in a block
    p[0] = static_cast<unsigned char>(i);
    p[399'999] = static_cast<unsigned char>(i);
    pieces.push_back(p);
  }
  unsigned char* big = heapAllocate(5'000'000);  // larger than a block
  big[4'999'999] = 1;
  for (int i = 0; i < 10; ++i) EXPECT_EQ(pieces[static_cast<std::size_t>(i)][399'999], i);
  // Piece 4 lies in the second block, so the three blocks after it are freed, the big one
  // included.
  heapRestore(pieces[4]);
  EXPECT_EQ(heapTop(), pieces[4]);
  EXPECT_EQ(heapAllocate(8), pieces[4]);
  heapRestore(start);
  EXPECT_EQ(heapTop(), start);
  heapDestroy();
  EXPECT_FALSE(heapExists());
}

TEST(NumberHeap, MarkRestoresTheTopOnEveryExit) {
  heapCreate();
  unsigned char* const start = heapTop();
  const auto allocateAndLeave = [](bool early) {
    HeapMark mark;
    heapAllocate(2'000'000);  // a block of its own, freed again
    if (early) return;
    // The large block is exactly full, so these 64 bytes open another one and the mark has two
    // blocks to free.
    heapAllocate(64);
  };
  allocateAndLeave(true);
  EXPECT_EQ(heapTop(), start);
  allocateAndLeave(false);
  EXPECT_EQ(heapTop(), start);
  heapDestroy();
}

}  // namespace
}  // namespace orv

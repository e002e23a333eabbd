#pragma once
// Shared working memory of the arithmetic: the process-wide scratch stack for temporaries of
// single operations, the per-thread number heap for longer-lived values, and the table of
// reciprocals for dividing by small words. All are bump regions released by restoring a top.
#include <cstddef>
#include <cstdint>

#include "numbers/integer/limb.h"

namespace orv {

// --- ScratchStack -----------------------------------------------------------------------------
// A chain of regions: when the current one cannot hold a block, the next one (at least twice as
// large, allocated on first use and kept) takes it, so no width or precision can run past the
// end. Restoring a top returns to the region that holds it. Blocks never span two regions.
inline constexpr std::size_t kScratchLimbs = std::size_t{1} << 20;  // the first region

Limb* scratchTop();
Limb* scratchAllocate(std::size_t limbs);
void scratchRestore(Limb* top);
std::size_t scratchLimbsInUse();  // for tests: zero between outermost operations

// Records the top on construction and restores it on every exit path of the enclosing scope.
class ScratchMark {
 public:
  ScratchMark() : top_(scratchTop()) {}
  ~ScratchMark() { scratchRestore(top_); }
  ScratchMark(const ScratchMark&) = delete;
  ScratchMark& operator=(const ScratchMark&) = delete;

 private:
  Limb* top_;
};

// --- Reciprocal table ---------------------------------------------------------------------------
// Entry d (1..2000) = floor(2^(64+s) / d), s = floor(log2 d); powers of two hold 2^63 as a
// marker; entry 0 is 0.
inline constexpr int kReciprocalMax = 2000;
Limb reciprocalOf(int d);

// --- NumberHeap ---------------------------------------------------------------------------------
// Blocks of 1,200,000 bytes (or one larger block for a larger request) chained per thread: an
// allocation that does not fit starts a new block, restoring a top frees the blocks after it.
inline constexpr std::size_t kNumberHeapBytes = 1'200'000;

void heapCreate();   // gives the calling thread its heap
void heapDestroy();  // frees it; both pointers become null
unsigned char* heapTop();
unsigned char* heapAllocate(std::size_t bytes);  // callers keep sizes multiples of 8
void heapRestore(unsigned char* top);
bool heapExists();

// Records the heap top on construction and restores it on every exit path of the scope.
class HeapMark {
 public:
  HeapMark() : top_(heapTop()) {}
  ~HeapMark() { heapRestore(top_); }
  HeapMark(const HeapMark&) = delete;
  HeapMark& operator=(const HeapMark&) = delete;

 private:
  unsigned char* top_;
};

// Gives this thread a NumberHeap for the life of the scope unless it has one already.
class ThreadHeapScope {
 public:
  ThreadHeapScope() : owns_(!heapExists()) {
    if (owns_) heapCreate();
  }
  ~ThreadHeapScope() {
    if (owns_) heapDestroy();
  }
  ThreadHeapScope(const ThreadHeapScope&) = delete;
  ThreadHeapScope& operator=(const ThreadHeapScope&) = delete;

 private:
  bool owns_;
};

}  // namespace orv

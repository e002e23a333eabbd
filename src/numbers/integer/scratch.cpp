/*
 * Hands out memory by moving a top pointer forward and takes it back by moving the pointer to an
 * earlier value. The scratch stack keeps its regions once allocated and steps between them, while
 * the number heap frees the blocks it leaves. Both find the region or block that owns a restored
 * top by an address range test. The reciprocal table is computed at compile time and is only read
 * afterwards. Running out of memory ends the process, so callers get no null to check.
 */
#include "numbers/integer/scratch.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace orv {
namespace {

[[noreturn]] void outOfMemory() {
  std::fputs("Orvandel: out of memory\n", stderr);
  std::abort();
}

// The end counts as inside because the top of a completely full region equals its end. Integers
// are compared since the pointers may belong to different allocations.
bool within(const void* p, const void* begin, const void* end) {
  const auto x = reinterpret_cast<std::uintptr_t>(p);
  return x >= reinterpret_cast<std::uintptr_t>(begin) && x <= reinterpret_cast<std::uintptr_t>(end);
}

// --- ScratchStack -------------------------------------------------------------------------------

struct ScratchRegion {
  Limb* base = nullptr;
  std::size_t size = 0;
  std::size_t usedBefore = 0;  // limbs in use in the earlier regions when this one was entered
};

struct ScratchChain {
  // Sizes double, so a few dozen regions outgrow any memory.
  std::array<ScratchRegion, 48> regions{};
  std::size_t current = 0;
  Limb* top = nullptr;

  ScratchChain() {
    regions[0].base = static_cast<Limb*>(std::malloc(kScratchLimbs * sizeof(Limb)));
    if (regions[0].base == nullptr) outOfMemory();
    regions[0].size = kScratchLimbs;
    top = regions[0].base;
  }
  ScratchRegion& here() { return regions[current]; }
  std::size_t inUse() { return here().usedBefore + static_cast<std::size_t>(top - here().base); }
};

// Built on first use, so the first region exists before a top is handed out.
ScratchChain& scratch() {
  static ScratchChain chain;
  return chain;
}

Limb* scratchGrow(ScratchChain& c, std::size_t limbs) {
  // Taken before moving on. The unused tail of the current region is not counted.
  const std::size_t used = c.inUse();
  if (c.current + 1 >= c.regions.size()) outOfMemory();
  ScratchRegion& next = c.regions[c.current + 1];
  if (next.size < limbs) {
    // Not yet allocated, or too small for this block: (re)allocate; it holds nothing now.
    std::size_t size = 2 * c.here().size;
    while (size < limbs) size *= 2;
    // Doubling starts from twice the current region: with 2^21 limbs there, a request for 9 * 2^20
    // tries 4, 8 and then 16 times 2^20.
    std::free(next.base);
    next.base = static_cast<Limb*>(std::malloc(size * sizeof(Limb)));
    if (next.base == nullptr) outOfMemory();
    next.size = size;
  }
  ++c.current;
  next.usedBefore = used;
  c.top = next.base + limbs;
  return next.base;
}

constexpr std::array<Limb, kReciprocalMax + 1> makeReciprocals() {
  std::array<Limb, kReciprocalMax + 1> table{};
  for (int d = 1; d <= kReciprocalMax; ++d) {
    int s = 0;
    while ((2 << s) <= d) ++s;
    if ((d & (d - 1)) == 0) {
      // The true quotient would be 2^64, which does not fit a limb. Other entries lie strictly
      // between 2^63 and 2^64, so the marker cannot be mistaken for one.
      table[d] = Limb{1} << 63;
    } else {
      // floor(2^(64+s) / d); 2^(64+s) < 2^75 fits in 128 bits.
      DoubleLimb numerator = DoubleLimb{1} << (64 + s);
      table[d] = static_cast<Limb>(numerator / static_cast<unsigned>(d));
    }
  }
  return table;
}

constexpr auto kReciprocals = makeReciprocals();
static_assert(kReciprocals[3] == 0xAAAAAAAAAAAAAAAAull);
static_assert(kReciprocals[10] == 0xCCCCCCCCCCCCCCCCull);
static_assert(kReciprocals[1000] == 0x83126E978D4FDF3Bull);

// --- NumberHeap ---------------------------------------------------------------------------------

struct alignas(16) HeapBlock {
  HeapBlock* previous;
  unsigned char* end;
  unsigned char* data() { return reinterpret_cast<unsigned char*>(this + 1); }
};

// Either both pointers are null or the top lies within the newest block, its end included.
thread_local HeapBlock* tHeapBlock = nullptr;
thread_local unsigned char* tHeapTop = nullptr;

HeapBlock* newHeapBlock(std::size_t bytes, HeapBlock* previous) {
  auto* b = static_cast<HeapBlock*>(std::malloc(sizeof(HeapBlock) + bytes));
  if (b == nullptr) outOfMemory();
  b->previous = previous;
  b->end = b->data() + bytes;
  return b;
}

}  // namespace

Limb* scratchTop() { return scratch().top; }

Limb* scratchAllocate(std::size_t limbs) {
  ScratchChain& c = scratch();
  ScratchRegion& r = c.here();
  // Compares with the room left, so a huge request cannot wrap the sum. The block is not cleared.
  if (limbs <= r.size - static_cast<std::size_t>(c.top - r.base)) {
    Limb* block = c.top;
    c.top += limbs;
    return block;
  }
  return scratchGrow(c, limbs);
}

// The top must come from this chain. Later regions stay allocated for the next growth.
void scratchRestore(Limb* top) {
  ScratchChain& c = scratch();
  while (c.current > 0 && !within(top, c.here().base, c.here().base + c.here().size)) --c.current;
  c.top = top;
}

std::size_t scratchLimbsInUse() { return scratch().inUse(); }

Limb reciprocalOf(int d) { return kReciprocals[static_cast<std::size_t>(d)]; }

// Expects a thread without a heap, since the old pointer is overwritten. The null link marks the
// chain's last block.
void heapCreate() {
  tHeapBlock = newHeapBlock(kNumberHeapBytes, nullptr);
  tHeapTop = tHeapBlock->data();
}

void heapDestroy() {
  while (tHeapBlock != nullptr) {
    HeapBlock* previous = tHeapBlock->previous;
    std::free(tHeapBlock);
    tHeapBlock = previous;
  }
  tHeapTop = nullptr;
}

unsigned char* heapTop() { return tHeapTop; }

unsigned char* heapAllocate(std::size_t bytes) {
  if (tHeapBlock == nullptr) heapCreate();
  if (bytes > static_cast<std::size_t>(tHeapBlock->end - tHeapTop)) {
    // The rest of the old block stays unused until a restore returns to it; addresses already
    // given out remain valid.
    tHeapBlock = newHeapBlock(bytes > kNumberHeapBytes ? bytes : kNumberHeapBytes, tHeapBlock);
    tHeapTop = tHeapBlock->data();
  }
  unsigned char* block = tHeapTop;
  tHeapTop += bytes;
  return block;
}

void heapRestore(unsigned char* top) {
  // Frees the newest blocks first and stops at the one holding top. The first block is kept for
  // heapDestroy.
  while (tHeapBlock != nullptr && tHeapBlock->previous != nullptr &&
         !within(top, tHeapBlock->data(), tHeapBlock->end)) {
    HeapBlock* previous = tHeapBlock->previous;
    std::free(tHeapBlock);
    tHeapBlock = previous;
  }
  tHeapTop = top;
}

bool heapExists() { return tHeapBlock != nullptr; }

}  // namespace orv

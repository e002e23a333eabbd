#include "numbers/integer/scratch.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace orv {
namespace {

struct ScratchRegion {
  std::unique_ptr<Limb[]> base{new Limb[kScratchLimbs]};
  Limb* top = base.get();
};

ScratchRegion& scratch() {
  static ScratchRegion region;
  return region;
}

constexpr std::array<Limb, kReciprocalMax + 1> makeReciprocals() {
  std::array<Limb, kReciprocalMax + 1> table{};
  for (int d = 1; d <= kReciprocalMax; ++d) {
    int s = 0;
    while ((2 << s) <= d) ++s;
    if ((d & (d - 1)) == 0) {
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

thread_local unsigned char* tHeapBase = nullptr;
thread_local unsigned char* tHeapTop = nullptr;

}  // namespace

Limb* scratchTop() { return scratch().top; }

Limb* scratchAllocate(std::size_t limbs) {
  ScratchRegion& r = scratch();
  if (limbs > kScratchLimbs - static_cast<std::size_t>(r.top - r.base.get())) {
    std::fputs("Orvandel: scratch memory exhausted\n", stderr);
    std::abort();
  }
  Limb* block = r.top;
  r.top += limbs;
  return block;
}

void scratchRestore(Limb* top) { scratch().top = top; }

std::size_t scratchLimbsInUse() {
  ScratchRegion& r = scratch();
  return static_cast<std::size_t>(r.top - r.base.get());
}

Limb reciprocalOf(int d) { return kReciprocals[static_cast<std::size_t>(d)]; }

void heapCreate() {
  tHeapBase = static_cast<unsigned char*>(std::malloc(kNumberHeapBytes));
  if (tHeapBase == nullptr) std::abort();
  tHeapTop = tHeapBase;
}

void heapDestroy() {
  std::free(tHeapBase);
  tHeapBase = tHeapTop = nullptr;
}

unsigned char* heapTop() { return tHeapTop; }

unsigned char* heapAllocate(std::size_t bytes) {
  unsigned char* block = tHeapTop;
  tHeapTop += bytes;
  return block;
}

void heapRestore(unsigned char* top) { tHeapTop = top; }

bool heapExists() { return tHeapBase != nullptr; }

}  // namespace orv

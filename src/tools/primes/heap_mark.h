#pragma once
// Working numbers of the prime tools live on the thread's NumberHeap; a mark releases them on
// every exit path of its scope.
#include <cstddef>

#include "numbers/integer/scratch.h"

namespace orv {

class HeapMark {
 public:
  HeapMark() : top_(heapTop()) {}
  ~HeapMark() { heapRestore(top_); }
  HeapMark(const HeapMark&) = delete;
  HeapMark& operator=(const HeapMark&) = delete;

 private:
  unsigned char* top_;
};

// count numbers of limbs limbs each, uncleared.
inline Limb* heapNumbers(std::size_t count, std::size_t limbs) {
  return reinterpret_cast<Limb*>(heapAllocate(count * limbs * sizeof(Limb)));
}

}  // namespace orv

#pragma once
// Working numbers and texts of the prime tools live on the thread's NumberHeap; a HeapMark
// (scratch.h) releases them on every exit path of its scope.
#include <cstddef>

#include "app/text_buffer.h"
#include "numbers/integer/scratch.h"

namespace orv {

// count numbers of limbs limbs each, uncleared.
inline Limb* heapNumbers(std::size_t count, std::size_t limbs) {
  return reinterpret_cast<Limb*>(heapAllocate(count * limbs * sizeof(Limb)));
}

// An empty text buffer of capacity characters (and the terminating zero) on the heap.
inline TextBuffer heapTextBuffer(std::int64_t capacity) {
  const std::size_t characters = static_cast<std::size_t>((capacity + 1 + 3) / 4 * 4);
  return makeTextBuffer(reinterpret_cast<char16_t*>(heapAllocate(characters * sizeof(char16_t))),
                        capacity);
}

}  // namespace orv

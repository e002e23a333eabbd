#pragma once
// The column sums of a full limb product on the processor's 52-bit vector multiply-add
// (AVX-512 IFMA), eight columns a vector: where the processor has it, the short product forms
// its squares of a few dozen limbs and more with it. Internal to src/numbers.
#include <cstddef>

#include "numbers/integer/scratch.h"

namespace orv {

// The largest operand vectorColumns takes.
inline constexpr std::ptrdiff_t kVectorColumnsMaxLimbs = 255;

// Whether vectorColumns can run: built in (x86-64) and the processor and system support it.
bool vectorColumnsAvailable();

// out[3k .. 3k + 2] = sum of a[i] b[c - i] (three words, least significant first) for the
// columns c = first + k, k = 0 .. count - 1, of the convolution of a and b, n limbs each below
// 10^19; 1 <= n <= kVectorColumnsMaxLimbs, count >= 1, first + count <= 2n - 1. Writes nothing
// past the last column.
void vectorColumns(Limb* out, const Limb* a, const Limb* b, std::ptrdiff_t n,
                   std::ptrdiff_t first, std::ptrdiff_t count);

}  // namespace orv

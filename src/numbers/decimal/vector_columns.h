#pragma once
// The column sums of a full limb product on the processor's 52-bit vector multiply-add
// (AVX-512 IFMA), eight columns a vector: where the processor has it, the short product forms
// its squares of a few dozen limbs and more with it. Internal to src/numbers.
#include <cstddef>

#include "numbers/integer/scratch.h"

namespace orv {

// The largest operand vectorColumns takes.
inline constexpr std::ptrdiff_t kVectorColumnsMaxLimbs = 127;

// Whether vectorColumns can run: built in (x86-64 outside Windows, whose compiler does not
// align the stack for vector spills) and the processor and system support it.
bool vectorColumnsAvailable();

// out[3c .. 3c + 2] = sum of a[i] b[c - i] (three words, least significant first) for the 2n - 1
// columns c of the product of a and b, n limbs each below 10^19, least significant first;
// 1 <= n <= kVectorColumnsMaxLimbs. Writes nothing past the last column.
void vectorColumns(Limb* out, const Limb* a, const Limb* b, std::ptrdiff_t n);

}  // namespace orv

// The short product as its definition states it, one limb product at a time with the carry
// propagated at once: the oracle of the fast kernel in short_product.cpp.
#include <cstring>

#include "numbers/decimal/decimal.h"
#include "numbers/decimal/digits.h"

namespace orv {

using digits::kBase;

void decShortProductLiteral(Limb* r, const Limb* a, const Limb* b, std::ptrdiff_t n) {
  std::memset(r, 0, static_cast<std::size_t>(n + 2) * sizeof(Limb));
  auto addAt = [r](std::ptrdiff_t pos, Limb v) {
    while (v != 0) {
      // r[pos] + v >= 10^19, written so that it cannot wrap around 2^64.
      if (v >= kBase - r[pos]) {
        r[pos] = v - (kBase - r[pos]);
        v = 1;
        --pos;
      } else {
        r[pos] += v;
        v = 0;
      }
    }
  };
  for (std::ptrdiff_t j = n - 1; j >= 0; --j) {
    const std::ptrdiff_t top = n - 1 < n - j ? n - 1 : n - j;
    for (std::ptrdiff_t i = top; i >= 0; --i) {
      const DoubleLimb p = static_cast<DoubleLimb>(a[i]) * b[j];
      addAt(i + j + 1, static_cast<Limb>(p % kBase));
      addAt(i + j, static_cast<Limb>(p / kBase));
    }
  }
}

}  // namespace orv

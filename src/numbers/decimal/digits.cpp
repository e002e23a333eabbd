#include "numbers/decimal/digits.h"

namespace orv::digits {

void shiftDigits(Limb* dst, std::ptrdiff_t m, const Limb* src, std::ptrdiff_t n, std::int64_t z) {
  // dst[j] takes the last 19 - t digits of src[j + o] and the first t digits of src[j + o + 1].
  std::int64_t o = z >= 0 ? z / 19 : -((-z + 18) / 19);
  const int t = static_cast<int>(z - 19 * o);
  auto at = [&](std::int64_t i) -> Limb { return i >= 0 && i < n ? src[i] : 0; };
  auto limb = [&](std::ptrdiff_t j) -> Limb {
    const std::int64_t i = j + o;
    if (t == 0) return at(i);
    Limb high = 0;
    if (i >= 0 && i < n) divPow10(src[i], 19 - t, &high);
    return high * kPow10[static_cast<std::size_t>(t)] + divPow10(at(i + 1), 19 - t);
  };
  if (o >= 0) {
    for (std::ptrdiff_t j = 0; j < m; ++j) dst[j] = limb(j);
  } else {
    for (std::ptrdiff_t j = m - 1; j >= 0; --j) dst[j] = limb(j);
  }
}

std::int64_t leadingZeroDigits(const Limb* limbs, std::ptrdiff_t n, int k) {
  if (n > 0 && limbs[0] != 0) return k - digitCount(limbs[0]);
  for (std::ptrdiff_t i = 1; i < n; ++i) {
    if (limbs[i] != 0) return k + 19 * (i - 1) + (19 - digitCount(limbs[i]));
  }
  return kAllZero;
}

}  // namespace orv::digits

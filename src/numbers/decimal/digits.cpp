#include "numbers/decimal/digits.h"

#include <algorithm>

namespace orv::digits {

void shiftDigits(Limb* dst, std::ptrdiff_t m, const Limb* src, std::ptrdiff_t n, std::int64_t z) {
  // dst[j] takes the last 19 - t digits of src[j + o] and the first t digits of src[j + o + 1].
  const std::int64_t o = z >= 0 ? z / kLimbDigits : -decLimbsFor(-z);
  const int t = static_cast<int>(z - kLimbDigits * o);
  auto at = [&](std::int64_t i) -> Limb { return i >= 0 && i < n ? src[i] : 0; };
  if (t == 0) {
    if (o >= 0) {
      for (std::ptrdiff_t j = 0; j < m; ++j) dst[j] = at(j + o);
    } else {
      for (std::ptrdiff_t j = m - 1; j >= 0; --j) dst[j] = at(j + o);
    }
    return;
  }
  // Each source limb is split once into its first t and last d = 19 - t digits; the loops over
  // the limbs inside src read them without bounds checks.
  const Limb scale = kPow10[static_cast<std::size_t>(t)];
  const Pow10Divisor split(kLimbDigits - t);
  const Limb p = split.power;
  auto front = [&split](Limb x) { return split.quotient(x); };
  if (o >= 0) {
    const Limb first = at(o);  // the source limb of dst[0]
    Limb back = first - front(first) * p;
    std::ptrdiff_t j = 0;
    const std::int64_t inside = std::min<std::int64_t>(m, std::max<std::int64_t>(n - o - 1, 0));
    for (; j < inside; ++j) {  // src[j + o + 1] exists
      const Limb x = src[j + o + 1];
      const Limb f = front(x);
      dst[j] = back * scale + f;
      back = x - f * p;
    }
    for (; j < m; ++j) {
      const Limb x = at(j + o + 1);
      const Limb f = front(x);
      dst[j] = back * scale + f;
      back = x - f * p;
    }
  } else {
    Limb nextFront = front(at(m + o));  // the source limb after that of dst[m - 1]
    std::ptrdiff_t j = m - 1;
    // src[j + o] exists for -o <= j < n - o.
    const std::int64_t top = std::min<std::int64_t>(m - 1, n - o - 1);
    for (; j > top; --j) {
      const Limb x = at(j + o);
      const Limb f = front(x);
      dst[j] = (x - f * p) * scale + nextFront;
      nextFront = f;
    }
    for (; j >= -o; --j) {
      const Limb x = src[j + o];
      const Limb f = front(x);
      dst[j] = (x - f * p) * scale + nextFront;
      nextFront = f;
    }
    for (; j >= 0; --j) {
      dst[j] = nextFront;
      nextFront = 0;
    }
  }
}

std::int64_t leadingZeroDigits(const Limb* limbs, std::ptrdiff_t n, int k) {
  if (n > 0 && limbs[0] != 0) return k - digitCount(limbs[0]);
  for (std::ptrdiff_t i = 1; i < n; ++i) {
    if (limbs[i] != 0) return k + kLimbDigits * (i - 1) + (kLimbDigits - digitCount(limbs[i]));
  }
  return kAllZero;
}

}  // namespace orv::digits

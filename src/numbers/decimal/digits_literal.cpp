// The digit-level helpers in their plain form, the compiler's divisions and one digit shift at a
// time, kept as the oracles of the fast ones in digits.h and digits.cpp.
#include "numbers/decimal/digits.h"

namespace orv::digits {

Limb divPow10Literal(Limb x, int d, Limb* remainder) {
  const Limb p = kPow10[static_cast<std::size_t>(d)];
  *remainder = x % p;
  return x / p;
}

void shiftDigitsLiteral(Limb* dst, std::ptrdiff_t m, const Limb* src, std::ptrdiff_t n,
                        std::int64_t z) {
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
  // Each source limb is split once into its first t and last 19 - t digits.
  const Limb scale = kPow10[static_cast<std::size_t>(t)];
  const int d = kLimbDigits - t;
  Limb back;
  if (o >= 0) {
    divPow10Literal(at(o), d, &back);  // the source limb of dst[0]
    for (std::ptrdiff_t j = 0; j < m; ++j) {
      Limb nextBack;
      const Limb nextFront = divPow10Literal(at(j + o + 1), d, &nextBack);
      dst[j] = back * scale + nextFront;
      back = nextBack;
    }
  } else {
    Limb front = divPow10Literal(at(m + o), d, &back);  // the source limb after that of dst[m - 1]
    for (std::ptrdiff_t j = m - 1; j >= 0; --j) {
      const Limb nextFront = front;
      front = divPow10Literal(at(j + o), d, &back);
      dst[j] = back * scale + nextFront;
    }
  }
}

}  // namespace orv::digits

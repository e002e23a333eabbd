// Multiplication of two numbers and by a machine word.
#include <cstring>

#include "numbers/decimal/decimal.h"
#include "numbers/decimal/decimal_internal.h"
#include "numbers/decimal/digits.h"

namespace orv {

using digits::kPow10;

ShortProductKernel gShortProductKernel = decShortProduct;

Limb decMultiply(Limb* dst, const Limb* a, const Limb* b) {
  const int sign = decSign(a) ^ decSign(b);
  if (decIsNaN(a) || decIsNaN(b)) {
    decSetNaN(dst);
    return 0;
  }
  const bool za = decIsZero(a), zb = decIsZero(b);
  const bool ia = decIsInfinity(a), ib = decIsInfinity(b);
  if ((za && ib) || (ia && zb)) {
    decSetNaN(dst);
    recordArithmeticError(kErrUndefined);
    return 0;
  }
  if (za || zb) {
    decSetZero(dst, sign);
    return 0;
  }
  if (ia || ib) {
    decSetInfinity(dst, sign);
    return 0;
  }
  const std::ptrdiff_t n = gDecimal.limbCount;
  ScratchMark mark;
  Limb* full = scratchAllocate(static_cast<std::size_t>(n));
  decRelayToFullLimb(full, a);
  return decMultiplyRelaid(dst, full, decExponent(a), decSign(a), b);
}

void decRelayToFullLimb(Limb* full, const Limb* a) {
  const std::ptrdiff_t n = gDecimal.limbCount;
  digits::shiftDigits(full, n, a + 1, n, kLimbDigits - gDecimal.topLimbDigits);
}

Limb decMultiplyRelaid(Limb* dst, const Limb* full, std::int64_t ea, int sa, const Limb* b) {
  const int sign = sa ^ decSign(b);
  const std::ptrdiff_t n = gDecimal.limbCount;
  const auto k = static_cast<int>(gDecimal.topLimbDigits);
  std::int64_t e = ea + decExponent(b);
  ScratchMark mark;
  Limb* r = scratchAllocate(static_cast<std::size_t>(n) + 2);
  gShortProductKernel(r, full, b + 1, n);
  Limb round = r[n];
  if (r[0] >= kPow10[static_cast<std::size_t>(k - 1)]) {
    ++e;
    std::memcpy(dst + 1, r, static_cast<std::size_t>(n) * sizeof(Limb));
  } else {
    // One digit to the front, straight into dst; the rounding limb keeps its own digits only:
    // nothing comes up from r[n + 1].
    digits::shiftDigits(dst + 1, n, r, n + 1, 1);
    round = round % kPow10[kLimbDigits - 1] * 10;
  }
  return decSetExponentAndSign(dst, e, sign) ? round : 0;
}

Limb decMultiplyWord(Limb* dst, const Limb* x, std::uint64_t w) {
  const int sign = decSign(x);
  if (decIsNaN(x)) {
    decSetNaN(dst);
    return 0;
  }
  if (decIsInfinity(x)) {
    if (w == 0) {
      decSetNaN(dst);
      recordArithmeticError(kErrUndefined);
    } else {
      decSetInfinity(dst, sign);
    }
    return 0;
  }
  if (decIsZero(x) || w == 0) {
    decSetZero(dst, sign);
    return 0;
  }
  const std::ptrdiff_t n = gDecimal.limbCount;
  ScratchMark mark;
  // t[0] is the carry out of the first limb, t[1..n-1] the products of limbs 1..n-1, t[n] the
  // low limb of the last product (the rounding limb): x * w / 10^19 in the layout of x.
  Limb* t = scratchAllocate(static_cast<std::size_t>(n) + 1);
  Limb carry = 0;
  for (std::ptrdiff_t i = n - 1; i >= 0; --i) {
    const DoubleLimb p = static_cast<DoubleLimb>(x[1 + i]) * w + carry;
    Limb low;
    carry = digits::splitProduct(p, &low);
    t[i + 1] = low;
  }
  t[0] = carry;
  return decStoreNormalized(dst, t, decExponent(x) + kLimbDigits, sign);
}

}  // namespace orv

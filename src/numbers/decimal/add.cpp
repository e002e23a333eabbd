// Addition and subtraction.
#include <cstring>

#include "numbers/decimal/decimal.h"
#include "numbers/decimal/decimal_internal.h"
#include "numbers/decimal/digits.h"

namespace orv {

using digits::kBase;
using digits::kPow10;

Limb decStoreNormalized(Limb* dst, Limb* t, std::int64_t e, int sign) {
  const std::ptrdiff_t n = gDecimal.limbCount;
  const std::int64_t z =
      digits::leadingZeroDigits(t, n + 1, static_cast<int>(gDecimal.topLimbDigits));
  if (z == digits::kAllZero) {
    decSetZero(dst, sign);
    return 0;
  }
  if (z != 0) digits::shiftDigits(t, n + 1, t, n + 1, z);
  std::memcpy(dst + 1, t, static_cast<std::size_t>(n) * sizeof(Limb));
  return decSetExponentAndSign(dst, e - z, sign) ? t[n] : 0;
}

namespace {

// a + (-1)^sb |b|.
Limb addSigned(Limb* dst, const Limb* a, const Limb* b, int sb) {
  const int sa = decSign(a);
  if (decIsNaN(a) || decIsNaN(b)) {
    decSetNaN(dst);
    return 0;
  }
  if (decIsZero(a)) {
    decCopy(dst, b);
    dst[0] = (dst[0] & ~Limb{1}) | static_cast<Limb>(sb);
    return 0;
  }
  if (decIsZero(b)) {
    decCopy(dst, a);
    return 0;
  }
  const bool ia = decIsInfinity(a);
  const bool ib = decIsInfinity(b);
  if (!ia && ib) {
    decSetInfinity(dst, sb);
    return 0;
  }
  if (ia && (!ib || sb == sa)) {
    decSetInfinity(dst, sa);
    return 0;
  }
  if (ia) {
    decSetNaN(dst);
    recordArithmeticError(kErrUndefined);
    return 0;
  }

  const std::ptrdiff_t n = gDecimal.limbCount;
  const auto k = static_cast<std::size_t>(gDecimal.topLimbDigits);
  const std::int64_t ea = decExponent(a);
  const std::int64_t eb = decExponent(b);
  // The operand with the larger exponent stays; the other is shifted right by d digits as it is
  // read, the 19 digits after its last kept limb forming the rounding limb. The result goes
  // straight into dst: each source limb is read before its place in dst is written.
  const bool aStays = ea >= eb;
  const Limb* big = aStays ? a : b;
  const Limb* small = aStays ? b : a;
  const int bigSign = aStays ? sa : sb;
  const int smallSign = aStays ? sb : sa;
  const std::int64_t eBig = aStays ? ea : eb;
  // Both exponents lie within +-(2^62 - 1), so the difference fits.
  const std::int64_t d = aStays ? ea - eb : eb - ea;

  // Limb j of the shifted operand is the last 19 - t digits of its limb j - q and the first t
  // digits of its limb j - q + 1 (t = 0 takes limb j - q whole: a division by 10^19).
  const std::int64_t q = d >= (std::int64_t{1} << 31) ? n + 2 : decLimbsFor(d);
  const int t = static_cast<int>(d >= (std::int64_t{1} << 31) ? 0 : kLimbDigits * q - d);
  const Limb scale = kPow10[static_cast<std::size_t>(t)];
  const digits::Pow10Divisor cut(kLimbDigits - t);
  auto at = [&](std::int64_t i) -> Limb { return i >= 0 && i < n ? small[1 + i] : 0; };
  Limb front = cut.quotient(at(n - q + 1));
  // Called with the source limbs j - q for j = n, n - 1, ... in turn: limb j of the shifted
  // operand. Limbs j >= q read inside the source; limb q - 1 has only the front of source limb 0
  // (shiftedFrom(0)), and the limbs before it are zero, where the sum or difference is big
  // itself once the carry or borrow has stopped.
  auto shiftedFrom = [&](Limb x) {
    const Limb f = cut.quotient(x);
    const Limb limb = (x - f * cut.power) * scale + front;
    front = f;
    return limb;
  };
  Limb round = shiftedFrom(at(n - q));
  auto copyRest = [&](std::ptrdiff_t j) {  // dst[1..j + 1] = big[1..j + 1]
    if (j >= 0 && dst != big)
      std::memmove(dst + 1, big + 1, static_cast<std::size_t>(j + 1) * sizeof(Limb));
  };

  if (sa == sb) {
    Limb carry = 0;
    std::ptrdiff_t j = n - 1;
    for (; j >= q; --j)
      dst[1 + j] = digits::addLimbsFlat(big[1 + j], shiftedFrom(small[1 + j - q]), carry, &carry);
    if (j >= 0) {
      dst[1 + j] = digits::addLimbsFlat(big[1 + j], shiftedFrom(0), carry, &carry);
      --j;
    }
    for (; j >= 0 && carry != 0; --j)
      dst[1 + j] = digits::addLimbsFlat(big[1 + j], 0, carry, &carry);
    copyRest(j);
    std::int64_t e = eBig;
    if (carry != 0 || (k < kLimbDigits && dst[1] >= kPow10[k])) {
      // One digit more: the digit string moves one place to the back.
      round = dst[n] % 10 * kPow10[kLimbDigits - 1] + round / 10;
      for (std::ptrdiff_t i = n - 1; i >= 1; --i)
        dst[1 + i] = dst[i] % 10 * kPow10[kLimbDigits - 1] + dst[1 + i] / 10;
      dst[1] = dst[1] / 10 + (carry != 0 ? kPow10[kLimbDigits - 1] : 0);
      ++e;
    }
    return decSetExponentAndSign(dst, e, bigSign) ? round : 0;
  }

  int sign = bigSign;
  if (d == 0) {
    // Equal exponents: the larger mantissa loses the smaller; equal ones give zero with s(a).
    std::ptrdiff_t i = 0;
    while (i < n && big[1 + i] == small[1 + i]) ++i;
    if (i == n) {
      decSetZero(dst, sa);
      return 0;
    }
    const bool bigLarger = big[1 + i] > small[1 + i];
    const Limb* x = bigLarger ? big : small;
    const Limb* y = bigLarger ? small : big;
    if (!bigLarger) sign = smallSign;
    Limb borrow = 0;
    for (std::ptrdiff_t j = n - 1; j >= 0; --j)
      dst[1 + j] = digits::subtractLimbsFlat(x[1 + j], y[1 + j], borrow, &borrow);
    round = 0;
  } else {
    // The shifted operand is the smaller one; its rounding limb is taken off too.
    Limb borrow = 0;
    if (round != 0) {
      round = kBase - round;
      borrow = 1;
    }
    auto subtract = [&](std::ptrdiff_t j, Limb limb) {
      dst[1 + j] = digits::subtractLimbsFlat(big[1 + j], limb, borrow, &borrow);
    };
    std::ptrdiff_t j = n - 1;
    for (; j >= q; --j) subtract(j, shiftedFrom(small[1 + j - q]));
    if (j >= 0) subtract(j--, shiftedFrom(0));
    for (; j >= 0 && borrow != 0; --j) subtract(j, 0);
    copyRest(j);
  }
  if (dst[1] >= kPow10[k - 1]) return decSetExponentAndSign(dst, eBig, sign) ? round : 0;
  // Leading zeros after the cancellation: normalized in scratch.
  ScratchMark mark;
  Limb* w = scratchAllocate(static_cast<std::size_t>(n) + 1);
  std::memcpy(w, dst + 1, static_cast<std::size_t>(n) * sizeof(Limb));
  w[n] = round;
  return decStoreNormalized(dst, w, eBig, sign);
}

}  // namespace

Limb decAdd(Limb* dst, const Limb* a, const Limb* b) {
  return addSigned(dst, a, b, decSign(b));
}

Limb decSubtract(Limb* dst, const Limb* a, const Limb* b) {
  return addSigned(dst, a, b, decSign(b) ^ 1);
}

}  // namespace orv

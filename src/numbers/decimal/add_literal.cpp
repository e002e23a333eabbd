// Addition and subtraction of finite nonzero numbers in separate passes (shift of the smaller
// operand into scratch, the sum or difference, the normalizing shift, the copy): the oracle of
// the fused passes of add.cpp. The special values are not its business: decimal_test.cpp has a
// table of them.
#include <cstring>
#include <utility>

#include "numbers/decimal/decimal.h"
#include "numbers/decimal/decimal_internal.h"
#include "numbers/decimal/digits.h"

namespace orv {

using digits::kBase;
using digits::kPow10;

namespace {

// a + (-1)^sb |b| for finite nonzero a and b.
Limb addSignedLiteral(Limb* dst, const Limb* a, const Limb* b, int sb) {
  const int sa = decSign(a);
  const std::ptrdiff_t n = gDecimal.limbCount;
  const auto k = static_cast<std::size_t>(gDecimal.topLimbDigits);
  // The operand with the larger exponent (a on a tie) stays; the other is shifted right into t,
  // with the 19 digits after its last kept limb in t[n].
  const Limb* big = a;
  const Limb* small = b;
  int bigSign = sa, smallSign = sb;
  if (decExponent(b) > decExponent(a)) {
    std::swap(big, small);
    std::swap(bigSign, smallSign);
  }
  const std::int64_t eBig = decExponent(big);
  // Both exponents lie within +-(2^62 - 1), so the difference fits.
  const std::int64_t d = eBig - decExponent(small);

  ScratchMark mark;
  Limb* t = scratchAllocate(static_cast<std::size_t>(n) + 1);
  if (d >= (std::int64_t{1} << 31)) {
    std::memset(t, 0, (static_cast<std::size_t>(n) + 1) * sizeof(Limb));
  } else {
    digits::shiftDigits(t, n + 1, small + 1, n, -d);
  }

  if (sa == sb) {
    Limb carry = 0;
    for (std::ptrdiff_t i = n - 1; i >= 0; --i)
      t[i] = digits::addLimbs(big[1 + i], t[i], carry, &carry);
    std::int64_t e = eBig;
    if (carry != 0 || (k < kLimbDigits && t[0] >= kPow10[k])) {
      digits::shiftDigits(t, n + 1, t, n + 1, -1);
      if (carry != 0) t[0] += kPow10[kLimbDigits - 1];
      ++e;
    }
    std::memcpy(dst + 1, t, static_cast<std::size_t>(n) * sizeof(Limb));
    return decSetExponentAndSign(dst, e, bigSign) ? t[n] : 0;
  }

  int sign = bigSign;
  if (d == 0) {
    // Equal exponents: the larger mantissa loses the smaller; equal ones give zero with s(a).
    std::ptrdiff_t i = 0;
    while (i < n && big[1 + i] == t[i]) ++i;
    if (i == n) {
      decSetZero(dst, sa);
      return 0;
    }
    const bool bigLarger = big[1 + i] > t[i];
    if (!bigLarger) sign = smallSign;
    Limb borrow = 0;
    for (std::ptrdiff_t j = n - 1; j >= 0; --j) {
      const Limb x = bigLarger ? big[1 + j] : t[j];
      const Limb y = (bigLarger ? t[j] : big[1 + j]) + borrow;
      borrow = x < y ? 1 : 0;
      t[j] = borrow != 0 ? x + kBase - y : x - y;
    }
  } else {
    // The shifted operand is the smaller one; its rounding limb is taken off too.
    Limb borrow = 0;
    if (t[n] != 0) {
      t[n] = kBase - t[n];
      borrow = 1;
    }
    for (std::ptrdiff_t j = n - 1; j >= 0; --j) {
      const Limb x = big[1 + j];
      const Limb y = t[j] + borrow;
      borrow = x < y ? 1 : 0;
      t[j] = borrow != 0 ? x + kBase - y : x - y;
    }
  }
  return decStoreNormalized(dst, t, eBig, sign);
}

}  // namespace

Limb decAddLiteral(Limb* dst, const Limb* a, const Limb* b) {
  return addSignedLiteral(dst, a, b, decSign(b));
}

Limb decSubtractLiteral(Limb* dst, const Limb* a, const Limb* b) {
  return addSignedLiteral(dst, a, b, decSign(b) ^ 1);
}

}  // namespace orv

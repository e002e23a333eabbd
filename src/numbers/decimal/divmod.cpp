// Integer division with remainder, one quotient digit at a time.
#include <cstring>

#include "numbers/cancel.h"
#include "numbers/decimal/decimal.h"
#include "numbers/decimal/decimal_internal.h"
#include "numbers/decimal/digits.h"

namespace orv {

using digits::kBase;
using digits::kPow10;

namespace {

void setBoth(Limb* q, Limb* r, DecSpecial kind, int sign) {
  for (Limb* x : {q, r}) {
    if (x == nullptr) continue;
    if (kind == kDecNaN) {
      decSetNaN(x);
    } else {
      decSetZero(x, sign);
    }
  }
}

// Compares two integers of n limbs, most significant first.
int compareLimbs(const Limb* a, const Limb* b, std::ptrdiff_t n) {
  for (std::ptrdiff_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

}  // namespace

void decDivMod(Limb* quotient, Limb* remainder, const Limb* a, const Limb* b) {
  const int sign = decSign(a) ^ decSign(b);
  if (decIsNaN(a) || decIsNaN(b)) {
    setBoth(quotient, remainder, kDecNaN, 0);
    return;
  }
  if (decIsZero(a) && decIsFinite(b)) {
    setBoth(quotient, remainder, kDecZero, sign);
    return;
  }
  if (decIsSpecial(a) || decIsSpecial(b)) {
    setBoth(quotient, remainder, kDecNaN, 0);
    recordArithmeticError(kErrUndefined);
    return;
  }
  const std::ptrdiff_t n = gDecimal.limbCount;
  const std::int64_t eb = decExponent(b);
  const std::int64_t d = decExponent(a) - eb;
  const int mantissaOrder = compareLimbs(a + 1, b + 1, n);
  if (d < 0 || (d == 0 && mantissaOrder < 0)) {
    if (remainder != nullptr) decCopy(remainder, a);
    if (quotient != nullptr) decSetZero(quotient, sign);
    return;
  }
  const bool smallerMantissa = mantissaOrder < 0;
  const std::int64_t digitsOfQuotient = smallerMantissa ? d : d + 1;

  ScratchMark mark;
  // Running remainder and the multiples 1..9 of the divisor's mantissa, each with one limb in
  // front for the carry (a mantissa with k = 19 needs it).
  const auto w = static_cast<std::size_t>(n) + 1;
  Limb* running = scratchAllocate(w);
  Limb* multiples = scratchAllocate(10 * w);
  Limb* q = decAllocate();
  running[0] = 0;
  std::memcpy(running + 1, a + 1, static_cast<std::size_t>(n) * sizeof(Limb));
  std::memset(multiples, 0, w * sizeof(Limb));
  for (int t = 1; t <= 9; ++t) {
    const Limb* prev = multiples + static_cast<std::size_t>(t - 1) * w;
    Limb* cur = multiples + static_cast<std::size_t>(t) * w;
    Limb carry = 0;
    for (std::ptrdiff_t i = n; i >= 0; --i)
      cur[i] = digits::addLimbs(prev[i], i == 0 ? 0 : b[i], carry, &carry);
  }
  std::memset(q + 1, 0, static_cast<std::size_t>(n) * sizeof(Limb));

  for (std::int64_t i = 0; i < digitsOfQuotient; ++i) {
    if (computationCancel().requested()) {
      recordArithmeticError(kErrCancelled);
      setBoth(quotient, remainder, kDecNaN, 0);
      return;
    }
    if (i > 0 || smallerMantissa) digits::shiftDigits(running, n + 1, running, n + 1, 1);
    // The largest t with t * B <= R, by halving the range 0..9.
    int lo = 0, hi = 9;
    while (lo < hi) {
      const int mid = (lo + hi + 1) / 2;
      if (compareLimbs(multiples + static_cast<std::size_t>(mid) * w, running, n + 1) <= 0) {
        lo = mid;
      } else {
        hi = mid - 1;
      }
    }
    if (lo != 0) {
      const Limb* m = multiples + static_cast<std::size_t>(lo) * w;
      Limb borrow = 0;
      for (std::ptrdiff_t j = n; j >= 0; --j) {
        const Limb y = m[j] + borrow;
        borrow = running[j] < y ? 1 : 0;
        running[j] = borrow != 0 ? running[j] + kBase - y : running[j] - y;
      }
      if (i < gDecimal.precisionDigits) {
        const std::int64_t g = i + kLimbDigits - gDecimal.topLimbDigits;
        q[1 + g / kLimbDigits] +=
            static_cast<Limb>(lo) *
            kPow10[static_cast<std::size_t>(kLimbDigits - 1 - g % kLimbDigits)];
      }
    }
  }

  if (digitsOfQuotient - 1 > kDecMaxExponent) {
    setBoth(quotient, remainder, kDecNaN, 0);
    recordArithmeticError(kErrUndefined);
    return;
  }
  q[0] = decHeader(digitsOfQuotient - 1, sign);
  if (quotient != nullptr) decCopy(quotient, q);
  if (remainder != nullptr) {
    // The remainder is below the divisor, so its front limb is empty; the limb after it is free
    // to serve as an empty rounding limb.
    Limb* tail = scratchAllocate(static_cast<std::size_t>(n) + 1);
    std::memcpy(tail, running + 1, static_cast<std::size_t>(n) * sizeof(Limb));
    tail[n] = 0;
    decStoreNormalized(remainder, tail, eb, sign);
  }
}

}  // namespace orv

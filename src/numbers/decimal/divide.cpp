// Division by a machine word, reciprocal and division.
#include <algorithm>
#include <cstring>

#include "numbers/decimal/decimal.h"
#include "numbers/decimal/decimal_internal.h"
#include "numbers/decimal/digits.h"
#include "numbers/modular/words.h"
#include "numbers/tuning.h"

namespace orv {

using digits::kBase;
using digits::kPow10;

namespace {

// Exact two-limb-by-limb division by a fixed word d through its normalized reciprocal; the
// dividend's high limb is below d.
struct WordDivisor {
  explicit WordDivisor(std::uint64_t d)
      : shift(__builtin_clzll(d)),
        normalized(d << shift),
        inverse(digits::normalizedInverse(normalized)) {}

  Limb divide(Limb high, Limb low, Limb* remainder) const {
    Limb u1 = high, u0 = low;
    if (shift != 0) {
      u1 = (high << shift) | (low >> (64 - shift));
      u0 = low << shift;
    }
    const Limb q = digits::divideNormalized(u1, u0, normalized, inverse, remainder);
    *remainder >>= shift;
    return q;
  }

  int shift;
  Limb normalized;
  Limb inverse;
};

// Division by a word below 2^31 with one multiplication on the chain from limb to limb:
// with 10^19 = Q w + R, (rest 10^19 + limb) / w = rest Q + (rest R + limb) / w, where
// rest R + limb < 2^62 + 10^19 < 2^64, divided through the reciprocal floor((2^64 - 1) / w),
// whose estimate is at most one short.
struct SmallWordDivisor {
  explicit SmallWordDivisor(Limb w)
      : divisor(w),
        baseQuotient(kBase / w),
        baseRest(kBase % w),
        baseRestSquared(baseRest * baseRest % w),
        inverse(~Limb{0} / w),
        twos(__builtin_ctzll(w)),
        oddInverse(orv::oddInverse(w >> twos)) {}

  // (rest 10^19 + limb) / w with rest < w.
  Limb divideLimb(Limb rest, Limb limb, Limb* remainder) const {
    const Limb t = rest * baseRest + limb;
    Limb q = static_cast<Limb>((static_cast<DoubleLimb>(t) * inverse) >> 64);
    Limb r = t - q * divisor;
    // Without a branch: the estimate is short about as often as not.
    const Limb more = r >= divisor ? 1 : 0;
    *remainder = r - (divisor & (Limb{0} - more));
    return rest * baseQuotient + q + more;
  }

  // (rest 10^19 + limb) / w with rest < w when its remainder is known: an exact division.
  Limb divideLimbKnowing(Limb rest, Limb limb, Limb remainder) const {
    const Limb t = rest * baseRest + limb - remainder;
    return rest * baseQuotient + (t >> twos) * oddInverse;
  }

  // t mod w for any 64-bit t.
  Limb reduce(Limb t) const {
    const Limb q = static_cast<Limb>((static_cast<DoubleLimb>(t) * inverse) >> 64);
    const Limb r = t - q * divisor;
    // A select, not a branch: short about as often as not.
    return __builtin_expect_with_probability(r >= divisor, 1, 0.5) ? r - divisor : r;
  }

  // The remainder two limbs on, (rest 10^38 + x0 10^19 + x1) mod w with rest < w: one product
  // and one reduction on the chain from rest, the limbs' share reduced beside it.
  Limb restAfterTwo(Limb rest, Limb x0, Limb x1) const {
    const Limb share = reduce(reduce(x0) * baseRest + x1);
    return reduce(rest * baseRestSquared + share);
  }

  Limb divisor;
  Limb baseQuotient;
  Limb baseRest;
  Limb baseRestSquared;
  Limb inverse;
  int twos;  // w = 2^twos odd
  Limb oddInverse;
};

// Passes the nq quotient limbs of the limbs rest, x[0..nx), zeros... divided by w (rest < w) to
// put in order and returns the remainder. The limbs go two at a time: the remainder after the
// pair comes straight from the one before it, so the divisions of the two limbs are off the
// chain and overlap with the next pair's (a division per limb on the chain is its whole cost).
template <class Put>
Limb divideBySmallWord(const SmallWordDivisor& d, const Limb* x, std::ptrdiff_t nx,
                       std::ptrdiff_t nq, Limb rest, Put put) {
  auto pair = [&](Limb x0, Limb x1) {
    const Limb after = d.restAfterTwo(rest, x0, x1);
    Limb r;
    put(d.divideLimb(rest, x0, &r));
    put(d.divideLimbKnowing(r, x1, after));
    rest = after;
  };
  std::ptrdiff_t i = 0;
  for (const std::ptrdiff_t both = std::min(nx, nq) - 1; i < both; i += 2) pair(x[i], x[i + 1]);
  for (; i + 1 < nq; i += 2) pair(i < nx ? x[i] : 0, 0);
  if (i < nq) put(d.divideLimb(rest, i < nx ? x[i] : 0, &rest));
  return rest;
}

}  // namespace

Limb decDivideLimbsBySmallWord(Limb* q, std::ptrdiff_t nq, const Limb* x, std::ptrdiff_t nx,
                               std::uint64_t w, Limb rest) {
  return divideBySmallWord(SmallWordDivisor(w), x, nx, nq, rest, [&q](Limb limb) { *q++ = limb; });
}

Limb decDivideWord(Limb* dst, const Limb* x, std::uint64_t w) {
  const int sign = decSign(x);
  if (decIsNaN(x)) {
    decSetNaN(dst);
    return 0;
  }
  if (decIsInfinity(x)) {
    decSetInfinity(dst, sign);
    return 0;
  }
  if (decIsZero(x)) {
    if (w == 0) {
      decSetNaN(dst);
      recordArithmeticError(kErrUndefined);
    } else {
      decSetZero(dst, sign);
    }
    return 0;
  }
  if (w == 0) {
    decSetInfinity(dst, sign);
    if (gDecimal.overflowIsError != 0) recordArithmeticError(kErrOverflow);
    return 0;
  }
  const std::ptrdiff_t n = gDecimal.limbCount;
  const int k = static_cast<int>(gDecimal.topLimbDigits);
  std::int64_t e = decExponent(x);
  ScratchMark mark;
  Limb* q = scratchAllocate(static_cast<std::size_t>(n) + 1);
  // The dividend is the limbs of x followed by zeros; when its first limb is below w the first
  // two limbs are divided together so that the first quotient limb is not zero.
  std::ptrdiff_t next = 0;
  Limb rest = 0;
  if (x[1] < w) {
    rest = x[1];
    next = 1;
    e -= kLimbDigits;
  }
  if (w < kSmallWordBelow && n + 1 >= kSmallWordFromLimbs) {
    const SmallWordDivisor d(w);
    const Limb* from = x + 1 + next;
    const std::ptrdiff_t nx = n - next;
    // The first quotient limb is not zero (w < 10^19): it tells the shift that gives the first
    // limb k digits, and each later quotient limb completes one limb of the result, written
    // straight into dst behind the reads of x.
    const Limb q0 = d.divideLimb(rest, from[0], &rest);
    const int z = k - digits::digitCount(q0);  // -18..18
    const int o = z < 0 ? -1 : 0;
    const int t = z - kLimbDigits * o;
    const Limb scale = kPow10[static_cast<std::size_t>(t)];
    const digits::Pow10Divisor split(kLimbDigits - t);
    Limb f = split.quotient(q0);
    Limb back = q0 - f * split.power;
    if (o < 0) dst[1] = f;
    Limb* out = dst + 1 - o;  // the place of quotient limb 1's front
    rest = divideBySmallWord(d, from + 1, nx - 1, n - 1, rest, [&](Limb qi) {
      const Limb front = split.quotient(qi);
      *out++ = back * scale + front;
      back = qi - front * split.power;
    });
    const Limb qn = d.divideLimb(rest, 0, &rest);
    f = split.quotient(qn);
    Limb round = back * scale + f;
    if (o == 0) {
      dst[n] = round;
      round = (qn - f * split.power) * scale;
    }
    return decSetExponentAndSign(dst, e - z, sign) ? round : 0;
  }
  {
    const WordDivisor d(w);
    for (std::ptrdiff_t i = 0; i <= n; ++i, ++next) {
      const Limb limb = next < n ? x[1 + next] : 0;
      const DoubleLimb dividend = static_cast<DoubleLimb>(rest) * kBase + limb;
      q[i] = d.divide(static_cast<Limb>(dividend >> 64), static_cast<Limb>(dividend), &rest);
    }
  }
  // A word above 10^19 can leave the first limb empty.
  const std::int64_t z = digits::leadingZeroDigits(q, n + 1, k);
  if (z != 0) digits::shiftDigits(q, n + 1, q, n + 1, z);
  std::memcpy(dst + 1, q, static_cast<std::size_t>(n) * sizeof(Limb));
  return decSetExponentAndSign(dst, e - z, sign) ? q[n] : 0;
}

namespace {

// The reciprocal at the precision in force, truncated (Newton's iteration from a double
// estimate).
Limb reciprocalTruncated(Limb* dst, const Limb* x) {
  const int sign = decSign(x);
  if (decIsNaN(x)) {
    decSetNaN(dst);
    return 0;
  }
  if (decIsZero(x)) {
    decSetInfinity(dst, sign);
    if (gDecimal.overflowIsError != 0) recordArithmeticError(kErrOverflow);
    return 0;
  }
  if (decIsInfinity(x)) {
    decSetZero(dst, sign);
    return 0;
  }
  const std::ptrdiff_t n = gDecimal.limbCount;
  const int k = static_cast<int>(gDecimal.topLimbDigits);
  const std::int64_t ex = decExponent(x);
  ScratchMark mark;
  Limb* m = decAllocate();
  Limb* y = decAllocate();
  Limb* t = decAllocate();
  Limb* two = decAllocate();
  decCopy(m, x);
  m[0] = decHeader(0, 0);

  Limb lead;  // the first 19 digits of m
  digits::shiftDigits(&lead, 1, m + 1, n, kLimbDigits - k);
  const double estimate = 1e37 / static_cast<double>(lead);
  const auto qd = static_cast<std::uint64_t>(estimate);
  Limb start = kPow10[kLimbDigits - 1];
  std::int64_t ey = -1;
  if (qd >= kBase) {
    ey = 0;
  } else if (qd >= kPow10[kLimbDigits - 1]) {
    start = qd;
  }
  decRelayout(y + 1, n, k, &start, 1, kLimbDigits);
  y[0] = decHeader(ey, 0);
  std::memset(two + 1, 0, static_cast<std::size_t>(n) * sizeof(Limb));
  two[1] = 2 * kPow10[static_cast<std::size_t>(k - 1)];
  two[0] = decHeader(0, 0);

  // m is the first operand of every step's first product: laid out for it once.
  Limb* mFull = scratchAllocate(static_cast<std::size_t>(n));
  decRelayToFullLimb(mFull, m);
  std::int64_t c = 15;
  do {
    decMultiplyRelaid(t, mFull, 0, 0, y);
    decSubtract(t, two, t);
    decMultiply(y, y, t);
    c *= 2;
  } while (c < gDecimal.precisionDigits);
  if (decIsFinite(y)) decSetExponentAndSign(y, decExponent(y) - ex, sign);
  decCopy(dst, y);
  return 0;
}

}  // namespace

void decReciprocal(Limb* dst, const Limb* x) {
  const Limb r = decCallWithGuard(dst, x, 2, reciprocalTruncated);
  decRound(dst, r);
}

Limb decDivide(Limb* dst, const Limb* a, const Limb* b) {
  const int sign = decSign(a) ^ decSign(b);
  if (decIsNaN(a) || decIsNaN(b)) {
    decSetNaN(dst);
    return 0;
  }
  if (decIsInfinity(a)) {
    if (decIsInfinity(b)) {
      decSetNaN(dst);
      recordArithmeticError(kErrUndefined);
    } else {
      decSetInfinity(dst, sign);
    }
    return 0;
  }
  if (decIsZero(a)) {
    if (decIsZero(b)) {
      decSetNaN(dst);
      recordArithmeticError(kErrUndefined);
    } else {
      decSetZero(dst, sign);
    }
    return 0;
  }
  if (decIsZero(b)) {
    decSetInfinity(dst, sign);
    if (gDecimal.overflowIsError != 0) recordArithmeticError(kErrOverflow);
    return 0;
  }
  if (decIsInfinity(b)) {
    decSetZero(dst, sign);
    return 0;
  }
  ScratchMark mark;
  Limb* y = decAllocate();
  reciprocalTruncated(y, b);
  return decMultiply(dst, a, y);
}

}  // namespace orv

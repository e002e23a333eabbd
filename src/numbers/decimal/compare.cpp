// Comparisons, integer tests, integer and fractional part, rounding to n digits, and pi.
#include <algorithm>
#include <cstring>

#include "numbers/decimal/decimal.h"
#include "numbers/decimal/decimal_internal.h"
#include "numbers/decimal/digits.h"

namespace orv {

using digits::kBase;
using digits::kPow10;

namespace {

// A place holds only for the precision at which placeOf computed it, since the split depends on
// topLimbDigits.
struct DigitPlace {
  std::ptrdiff_t limb;  // mantissa limb index, 0 = first
  int index;            // digit inside the limb, 0 = its most significant place of 19
};

DigitPlace placeOf(std::int64_t pos) {
  const std::int64_t g = pos + kLimbDigits - gDecimal.topLimbDigits;
  return {static_cast<std::ptrdiff_t>(g / kLimbDigits), static_cast<int>(g % kLimbDigits)};
}

}  // namespace

int decDigitAt(const Limb* x, std::int64_t pos) {
  const DigitPlace p = placeOf(pos);
  if (pos < 0 || p.limb >= gDecimal.limbCount) return 0;
  return static_cast<int>(digits::divPow10(x[1 + p.limb], kLimbDigits - 1 - p.index) % 10);
}

bool decDigitsNonZeroFrom(const Limb* x, std::int64_t pos) {
  if (pos <= 0) pos = 0;
  const DigitPlace p = placeOf(pos);
  const std::ptrdiff_t n = gDecimal.limbCount;
  if (p.limb >= n) return false;
  Limb rest;
  digits::divPow10(x[1 + p.limb], kLimbDigits - p.index, &rest);
  if (rest != 0) return true;
  for (std::ptrdiff_t i = p.limb + 1; i < n; ++i) {
    if (x[1 + i] != 0) return true;
  }
  return false;
}

void decClearDigitsFrom(Limb* x, std::int64_t pos) {
  if (pos <= 0) pos = 0;
  const DigitPlace p = placeOf(pos);
  const std::ptrdiff_t n = gDecimal.limbCount;
  if (p.limb >= n) return;
  Limb rest;
  digits::divPow10(x[1 + p.limb], kLimbDigits - p.index, &rest);
  x[1 + p.limb] -= rest;
  std::fill(x + 2 + p.limb, x + 1 + n, Limb{0});
}

namespace {

// Needs finite, nonzero, normalized operands: only with a nonzero first digit does the larger
// exponent settle the order before any limb is looked at.
int orderOfMagnitudes(const Limb* a, const Limb* b) {
  const std::int64_t ea = decExponent(a), eb = decExponent(b);
  if (ea != eb) return ea < eb ? -1 : 1;
  for (std::ptrdiff_t i = 1; i <= gDecimal.limbCount; ++i) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

// The special cases shared by every comparison; b is described by its kind and sign. Returns
// false when both are finite and nonzero.
bool compareSpecials(const Limb* a, int sa, bool bZero, bool bInfinite, bool bNaN, int sb,
                     int* result) {
  // A NaN on either side gives 1 in both operand orders, even against itself, so a result of 1
  // alone does not prove a > b.
  if (decIsNaN(a) || bNaN) {
    *result = 1;
    return true;
  }
  const bool aZero = decIsZero(a), aInfinite = decIsInfinity(a);
  if (aZero && bZero) {
    *result = 0;
  } else if (aZero) {
    *result = sb != 0 ? 1 : -1;
  } else if (bZero) {
    *result = sa != 0 ? -1 : 1;
  } else if (aInfinite && bInfinite) {
    *result = sa == sb ? 0 : (sa != 0 ? -1 : 1);
  } else if (bInfinite) {
    *result = sb != 0 ? 1 : -1;
  } else if (aInfinite) {
    *result = sa != 0 ? -1 : 1;
  } else if (sa != sb) {
    *result = sa != 0 ? -1 : 1;
  } else {
    return false;
  }
  return true;
}

// |a| (finite, nonzero) against the number with the leading digits `lead` (nonzero, at most 20
// digits) and scientific exponent e.
int compareMagnitudeWithDigits(const Limb* a, DoubleLimb lead, int leadDigits, std::int64_t e) {
  const std::int64_t ea = decExponent(a);
  if (ea != e) return ea < e ? -1 : 1;
  // The first leadDigits digits of a (zeros past its precision), as one integer.
  DoubleLimb head = 0;
  // Up to 20 digits are gathered, which can exceed 64 bits, hence the double-width sum.
  for (int i = 0; i < leadDigits; ++i) head = head * 10 + static_cast<unsigned>(decDigitAt(a, i));
  if (head != lead) return head < lead ? -1 : 1;
  // Equal heads leave the tail to decide: 12.5 against lead 12 with exponent 1 has head 12 and a
  // nonzero digit at position 2, so it is larger.
  return decDigitsNonZeroFrom(a, leadDigits) ? 1 : 0;
}

// Zero counts as 0 digits; compareWithMachine has settled m == 0 before it calls this.
int digitCount128(DoubleLimb v) {
  int d = 0;
  while (v != 0) {
    v /= 10;
    ++d;
  }
  return d;
}

// a against (-1)^negative * m.
int compareWithMachine(const Limb* a, bool magnitude, bool negative, std::uint64_t m) {
  const int sa = magnitude ? 0 : decSign(a);
  const int sb = negative ? 1 : 0;
  int result;
  if (compareSpecials(a, sa, m == 0, false, false, sb, &result)) return result;
  const int d = digitCount128(m);
  // An integer of d digits has scientific exponent d - 1: 250 is passed as lead 250 with exponent
  // 2.
  const int c = compareMagnitudeWithDigits(a, m, d, d - 1);
  return sa != 0 ? -c : c;
}

}  // namespace

int decCompare(const Limb* a, const Limb* b, bool magnitudes) {
  const int sa = magnitudes ? 0 : decSign(a);
  const int sb = magnitudes ? 0 : decSign(b);
  int result;
  if (compareSpecials(a, sa, decIsZero(b), decIsInfinity(b), decIsNaN(b), sb, &result)) {
    return result;
  }
  const int c = orderOfMagnitudes(a, b);
  // The signs agree by now, and of two negatives the one with the larger magnitude is smaller: -3
  // against -2 has c = 1 and returns -1.
  return sa != 0 ? -c : c;
}

int decCompareInt(const Limb* a, std::int64_t n) {
  // Negating in unsigned arithmetic gives 2^63 for the most negative n, where signed negation
  // would overflow.
  const std::uint64_t m = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  return compareWithMachine(a, false, n < 0, m);
}

int decCompareWord(const Limb* a, std::uint64_t n, bool magnitude) {
  return compareWithMachine(a, magnitude, false, n);
}

int decCompareScaled(const Limb* a, std::uint64_t leadingDigits, std::int64_t exponent,
                     bool magnitude) {
  if (leadingDigits >= kPow10[kLimbDigits - 1]) {
    recordArithmeticError(kErrUndefined);
    return 1;
  }
  const int sa = magnitude ? 0 : decSign(a);
  int result;
  if (compareSpecials(a, sa, leadingDigits == 0, false, false, 0, &result)) return result;
  const int c =
      compareMagnitudeWithDigits(a, leadingDigits, digits::digitCount(leadingDigits), exponent);
  return sa != 0 ? -c : c;
}

bool decIsInteger(const Limb* x) {
  if (decIsZero(x)) return true;
  if (decIsSpecial(x)) return false;
  const std::int64_t e = decExponent(x);
  if (e < 0) return false;
  // Digits 0..e form the integer part, so from this exponent on no stored digit is left for a
  // fraction.
  if (e >= gDecimal.precisionDigits - 1) return true;
  return !decDigitsNonZeroFrom(x, e + 1);
}

// Only the units digit counts: 12.5 is even through its 2, and 0.5 through the zero before the
// point. A units place beyond the stored digits counts as zero.
bool decIsEven(const Limb* x) {
  if (decIsZero(x)) return true;
  if (decIsSpecial(x)) return false;
  const std::int64_t e = decExponent(x);
  if (e < 0 || e >= gDecimal.precisionDigits) return true;
  return decDigitAt(x, e) % 2 == 0;
}

void decTruncate(Limb* dst, const Limb* x) {
  decCopy(dst, x);
  if (decIsSpecial(x)) return;
  const std::int64_t e = decExponent(x);
  if (e < 0) {
    // The sign survives, so -0.5 becomes -0.
    decSetZero(dst, decSign(x));
  } else if (e < gDecimal.precisionDigits - 1) {
    decClearDigitsFrom(dst, e + 1);
  }
}

void decFraction(Limb* dst, const Limb* x) {
  const int sign = decSign(x);
  if (decIsNaN(x)) {
    decSetNaN(dst);
    return;
  }
  if (decIsSpecial(x)) {
    decSetZero(dst, sign);
    return;
  }
  const std::int64_t e = decExponent(x);
  if (e < 0) {
    decCopy(dst, x);
    return;
  }
  if (e >= gDecimal.precisionDigits - 1) {
    decSetZero(dst, sign);
    return;
  }
  const std::ptrdiff_t n = gDecimal.limbCount;
  ScratchMark mark;
  Limb* t = scratchAllocate(static_cast<std::size_t>(n) + 1);
  // Clear the integer digits 0..e: keep everything from digit e + 1 on.
  const std::int64_t g = e + 1 + kLimbDigits - gDecimal.topLimbDigits;
  const std::ptrdiff_t limb = static_cast<std::ptrdiff_t>(g / kLimbDigits);
  std::memcpy(t, x + 1, static_cast<std::size_t>(n) * sizeof(Limb));
  std::fill(t, t + limb, Limb{0});
  Limb rest;
  digits::divPow10(t[limb], kLimbDigits - static_cast<int>(g % kLimbDigits), &rest);
  t[limb] = rest;
  t[n] = 0;
  decStoreNormalized(dst, t, e, sign);
}

void decRoundDigits(Limb* dst, const Limb* x, std::int64_t n) {
  if (n < 1) {
    recordArithmeticError(kErrInvalidArgument);
    n = 1;
  }
  decCopy(dst, x);
  if (decIsSpecial(x) || n >= gDecimal.precisionDigits) return;
  const bool up = decDigitAt(x, n) >= 5 && gDecimal.noRounding == 0;
  decClearDigitsFrom(dst, n);
  if (!up) return;
  const std::int64_t g = n - 1 + kLimbDigits - gDecimal.topLimbDigits;
  std::ptrdiff_t i = static_cast<std::ptrdiff_t>(g / kLimbDigits) + 1;
  Limb unit = kPow10[static_cast<std::size_t>(kLimbDigits - 1 - g % kLimbDigits)];
  for (; i >= 1; --i) {
    dst[i] += unit;
    if (dst[i] < kBase || i == 1) break;
    dst[i] -= kBase;
    unit = 1;
  }
  const auto k = static_cast<std::size_t>(gDecimal.topLimbDigits);
  if (dst[1] >= kPow10[k]) {
    dst[1] = kPow10[k - 1];
    decSetExponent(dst, decExponent(dst) + 1);
  }
}

void decRoundDigitsFrom(Limb* dst, const Limb* x, std::int64_t n, int side) {
  // Only a tail of exactly one half needs the side: every other tail is on the same side of
  // the half-way point as the exact value, which lies within half a unit of x's last digit.
  const bool belowHalf = side < 0 && decIsFinite(x) && n >= 1 && n < gDecimal.precisionDigits &&
                         decDigitAt(x, n) == 5 && !decDigitsNonZeroFrom(x, n + 1);
  if (!belowHalf) return decRoundDigits(dst, x, n);
  decCopy(dst, x);
  decClearDigitsFrom(dst, n);
}

namespace {
Limb piWide(Limb* dst, const Limb* /*unused*/) {
  decLoadConstant(dst, constPiQuarter);
  return decMultiplyWord(dst, dst, 4);
}
}  // namespace

void decPi(Limb* dst) {
  // decCallWithGuard takes an operand that piWide ignores; the zero gives it a valid number to
  // work on.
  decSetZero(dst, 0);
  const Limb r = decCallWithGuard(dst, dst, 2, piWide);
  decRound(dst, r);
}

}  // namespace orv

// Decimal numbers to and from machine words and BigUnsigned integers.
#include "numbers/decimal/conversions.h"

#include <cstring>

#include "numbers/decimal/decimal_internal.h"
#include "numbers/decimal/digits.h"
#include "numbers/integer/big_unsigned.h"
#include "numbers/integer/rational.h"
#include "numbers/integer/width.h"

namespace orv {

using digits::kBase;
using digits::kPow10;

namespace {

// No range check: d indexes the table directly, and the callers below keep it within 0..18.
Limb pow10(std::int64_t d) {
  return kPow10[static_cast<std::size_t>(d)];
}

}  // namespace

Limb decFromWord(Limb* dst, std::uint64_t n) {
  if (n == 0) {
    decSetZero(dst, 0);
    return 0;
  }
  // From 10^19 up a word has 20 digits, one more than a limb holds, so that case is set by hand.
  const std::int64_t d = n >= digits::kBase ? 20 : digits::digitCount(n);
  const std::int64_t k = gDecimal.topLimbDigits;
  const std::size_t words = decWords();
  std::fill(dst + 1, dst + words, Limb{0});
  dst[0] = decHeader(d - 1, 0);
  if (d <= k) {
    dst[1] = n * pow10(k - d);
    return 0;
  }
  Limb rest;
  // Digits that do not fit the first limb go left-aligned into the next. With P = 16 and n =
  // 12345678901234567, dst[1] becomes 1234567890123456 and second is 7 * 10^18; as there is only
  // one limb, second is returned as the rounding limb.
  dst[1] = digits::divPow10(n, static_cast<int>(d - k), &rest);
  const Limb second = rest * pow10(kLimbDigits - (d - k));
  if (gDecimal.limbCount == 1) return second;
  dst[2] = second;
  return 0;
}

// Takes the digits from the first limb, and from the second when k < c; a one-limb number is
// padded with zeros instead. With k = 2, c = 5, x[1] = 12 and x[2] starting with 345, the result
// is 12 * 1000 + 345 = 12345.
std::uint64_t decLeadingDigits(const Limb* x, int c) {
  const int k = static_cast<int>(gDecimal.topLimbDigits);
  if (k >= c) return digits::divPow10(x[1], k - c);
  const Limb next = gDecimal.limbCount > 1 ? digits::divPow10(x[2], kLimbDigits - (c - k)) : 0;
  return x[1] * pow10(c - k) + next;
}

// Splits w after its first k digits. With k = 16 the last three digits move to the front of x[2],
// or are dropped when the number has a single limb.
void decSetLeadingDigits(Limb* x, std::uint64_t w) {
  const int k = static_cast<int>(gDecimal.topLimbDigits);
  std::fill(x + 1, x + decWords(), Limb{0});
  if (k == kLimbDigits) {
    x[1] = w;
    return;
  }
  Limb rest;
  x[1] = digits::divPow10(w, kLimbDigits - k, &rest);
  if (gDecimal.limbCount > 1) x[2] = rest * pow10(k);
}

bool decToWord(std::uint64_t* dst, const Limb* x, std::uint32_t flags) {
  *dst = 0;
  if (decIsZero(x)) return true;
  if (decIsSpecial(x)) return false;
  if (decSign(x) != 0 && (flags & AllowNegative) == 0) return false;
  const std::int64_t e = decExponent(x);
  const bool truncate = (flags & AllowTruncation) != 0;
  // Below 1 the integer part is 0, which *dst already holds, so only the flag decides.
  if (e < 0) return truncate;
  if (e >= 20) return false;
  const std::int64_t p = gDecimal.precisionDigits;
  std::uint64_t value;
  if (e <= 18) {
    value = decLeadingDigits(x, static_cast<int>(e + 1));
  } else {
    const std::uint64_t high = decLeadingDigits(x, kLimbDigits);
    const std::uint64_t last =
        p > kLimbDigits ? static_cast<std::uint64_t>(decDigitAt(x, kLimbDigits)) : 0;
    // A 20-digit value may not fit, and the test has to come before the multiplication, which
    // would wrap. For last = 5 the largest high accepted is 1844674407370955161, giving exactly
    // 2^64 - 1.
    if (high > (~std::uint64_t{0} - last) / 10) return false;
    value = high * 10 + last;
  }
  // Digit positions count from 0, so e + 1 is the first fractional digit.
  if (!truncate && e + 1 < p && decDigitsNonZeroFrom(x, e + 1)) return false;
  *dst = value;
  return true;
}

bool decToInt(std::int64_t* dst, const Limb* x, std::uint32_t flags) {
  *dst = 0;
  std::uint64_t magnitude;
  if (!decToWord(&magnitude, x, flags | AllowNegative)) return false;
  const bool negative = !decIsSpecial(x) && decSign(x) != 0;
  // The negative range reaches one further: a magnitude of 2^63 passes only with a minus sign, and
  // ~magnitude + 1 then gives the smallest int64.
  const std::uint64_t limit = (std::uint64_t{1} << 63) - (negative ? 0 : 1);
  if (magnitude > limit) return false;
  *dst =
      negative ? static_cast<std::int64_t>(~magnitude + 1) : static_cast<std::int64_t>(magnitude);
  return true;
}

// Divides a scratch copy by 10^19 until nothing is left, collecting the remainders as decimal
// limbs, then lays them out at the current precision. The input limbs stay untouched, and zero
// returns early because the steps below need a nonzero first limb.
Limb decFromBig(Limb* dst, const Limb* limbs, std::int64_t m) {
  while (m > 0 && limbs[m - 1] == 0) --m;
  if (m <= 0) {
    decSetZero(dst, 0);
    return 0;
  }
  ScratchMark mark;
  const std::size_t um = static_cast<std::size_t>(m);
  Limb* work = scratchAllocate(um);
  std::memcpy(work, limbs, um * sizeof(Limb));
  // A binary limb needs 64 / log2(10^19), about 1.0140, decimal limbs; 1039 / 1024 is slightly
  // more, and adding 1023 rounds up. For m = 1 this gives 2, enough for the 20 digits of 2^64 - 1.
  const std::int64_t expected = (1039 * m + 1023) / 1024;
  // Base-10^19 limbs, least significant first while collecting.
  Limb* dec = scratchAllocate(static_cast<std::size_t>(expected) + 1);
  std::int64_t count = 0;
  std::int64_t used = m;
  while (used > 0) {
    Limb rest = 0;
    for (std::int64_t i = used - 1; i >= 0; --i) {
      // rest is below 10^19, so the quotient of this two-word value fits one limb.
      const DoubleLimb v = (static_cast<DoubleLimb>(rest) << 64) | work[i];
      work[i] = static_cast<Limb>(v / kBase);
      rest = static_cast<Limb>(v % kBase);
    }
    if (count < expected) {
      dec[count++] = rest;
    } else {
      recordArithmeticError(kErrRadixBuffer);
    }
    while (used > 0 && work[used - 1] == 0) --used;
  }
  // Most significant first for the re-layout.
  for (std::int64_t i = 0, j = count - 1; i < j; ++i, --j) std::swap(dec[i], dec[j]);
  const int top = digits::digitCount(dec[0]);
  const Limb r = decRelayout(dst + 1, gDecimal.limbCount, static_cast<int>(gDecimal.topLimbDigits),
                             dec, count, top);
  // The first limb has top digits and each later one 19. For 2^64 - 1 the limbs are 1 and
  // 8446744073709551615, so count = 2, top = 1 and e = 19.
  const std::int64_t e = kLimbDigits * (count - 1) + top - 1;
  decSetExponentAndSign(dst, e, 0);
  return r;
}

void decToBig(Limb* dst, std::int64_t width, const Limb* x) {
  const std::size_t w = static_cast<std::size_t>(width);
  std::fill(dst, dst + w, Limb{0});
  if (decIsNaN(x)) {
    recordArithmeticError(kErrUndefined);
    return;
  }
  if (decIsInfinity(x)) {
    recordArithmeticError(kErrOverflow);
    return;
  }
  if (decIsZero(x) || decExponent(x) < 0) return;
  const std::int64_t e = decExponent(x);
  const std::int64_t p = gDecimal.precisionDigits;
  const std::ptrdiff_t n = gDecimal.limbCount;
  if (e > 2147483647) {
    recordArithmeticError(kErrOverflow);
    return;
  }
  ScratchMark mark;
  Limb* integral = scratchAllocate(static_cast<std::size_t>(n));
  std::int64_t scale = 0;  // further factor 10^scale
  // P - e - 1 mantissa digits are fractional and get shifted out. At P = 16 and e = 3 that is
  // twelve digits; at e = 20 there are none, and the integer is the mantissa times 10^5.
  if (e <= p - 2) {
    digits::shiftDigits(integral, n, x + 1, n, -(p - e - 1));
  } else {
    std::memcpy(integral, x + 1, static_cast<std::size_t>(n) * sizeof(Limb));
    scale = e - p + 1;
  }
  // value = value * multiplier + addend over the W limbs; false on a carry out.
  auto step = [&](Limb multiplier, Limb addend) {
    Limb carry = addend;
    for (std::size_t i = 0; i < w; ++i) {
      // Even the largest product plus carry fits 128 bits, so nothing is lost between limbs.
      const DoubleLimb v = static_cast<DoubleLimb>(dst[i]) * multiplier + carry;
      dst[i] = static_cast<Limb>(v);
      carry = static_cast<Limb>(v >> 64);
    }
    return carry == 0;
  };
  std::ptrdiff_t i = 0;
  while (i < n && integral[i] == 0) ++i;
  bool ok = true;
  // Each step multiplies the value so far by 10^19 and adds the next limb, stopping at the first
  // carry out of the W limbs.
  for (; ok && i < n; ++i) ok = step(kBase, integral[i]);
  // The zeros beyond the mantissa follow: a scale of 40 takes one step by 10^2 and two by 10^19.
  // The value is nonzero here, so a large scale overflows the width and ends the loop early.
  if (ok && scale % kLimbDigits != 0) ok = step(pow10(scale % kLimbDigits), 0);
  for (std::int64_t j = scale / kLimbDigits; ok && j > 0; --j) ok = step(kBase, 0);
  if (!ok) {
    std::fill(dst, dst + w, Limb{0});
    recordArithmeticError(kErrOverflow);
  }
}

namespace {

// Switches precision and width for a conversion at another setting and restores both, together
// with the error code in force before (a nonzero one wins over the conversion's own).
class ConversionScope {
 public:
  // The error scope opens before either setting is switched, so a refused setting is recorded
  // inside it.
  ConversionScope(std::int64_t precision, std::int64_t width) : savedError_(openErrorScope()) {
    // A precision already in force skips decSetPrecision, whose range check would refuse one
    // raised past 10005 for guard digits.
    if (precision != gDecimal.precisionDigits) decSetPrecision(precision);
    if (width >= 1 && width <= kMaxIntegerLimbs) {
      setIntegerWidthFromLimbs(width);
    } else {
      recordArithmeticError(kErrInvalidArgument);
    }
  }
  // Only the error code is handled here; the settings go back afterwards, as the members are
  // destroyed.
  ~ConversionScope() { closeErrorScope(savedError_); }
  ConversionScope(const ConversionScope&) = delete;
  ConversionScope& operator=(const ConversionScope&) = delete;

 private:
  IntegerWidthScope width_;
  PrecisionScope precision_;
  std::uint32_t savedError_;
};

}  // namespace

void decToBigAt(Limb* dst, std::int64_t width, const Limb* x, std::int64_t precision) {
  ConversionScope scope(precision, width);
  // Read back from gInteger because a refused width leaves the previous one in force.
  const std::int64_t w = gInteger.integerLimbs;
  const bool nonNegativeInteger =
      decIsZero(x) || (decIsFinite(x) && decSign(x) == 0 && decIsInteger(x));
  if (nonNegativeInteger) {
    // The nested scope separates the outcome of decToBig from an error already recorded while
    // switching the settings.
    const std::uint32_t outer = openErrorScope();
    decToBig(dst, w, x);
    const bool failed = arithmeticError() != 0;
    closeErrorScope(outer);
    if (!failed) return;
  }
  std::fill(dst, dst + w, Limb{0});
  recordArithmeticError(kErrUndefined);
}

void decToRationalAt(Limb* dst, std::int64_t width, const Limb* x, std::int64_t precision) {
  ConversionScope scope(precision, width);
  const std::int64_t w = gInteger.integerLimbs;
  const bool integer = decIsZero(x) || (decIsFinite(x) && decIsInteger(x));
  if (integer) {
    const std::uint32_t outer = openErrorScope();
    decToBig(ratNumerator(dst), w, x);
    const bool failed = arithmeticError() != 0;
    closeErrorScope(outer);
    if (!failed) {
      bigSetWord(ratDenominator(dst), 1);
      // decToBig drops the sign, so it is stored here.
      dst[0] = static_cast<Limb>(decSign(x));
      return;
    }
  }
  setRationalZero(dst);
  recordArithmeticError(kErrUndefined);
}

namespace {

// Works at the precision in force, which rationalToDec has raised by two digits. The rounding
// limbs are ignored, so the steps truncate and the rounding is left to the caller.
void rationalToDecWide(Limb* dst, const Limb* rational) {
  const std::int64_t w = gInteger.integerLimbs;
  const Limb* numerator = ratNumerator(rational);
  const Limb* denominator = ratDenominator(rational);
  decFromBig(dst, numerator, w);
  bool wide = false;
  // Only a denominator longer than one limb has to become a decimal itself; a shorter one is
  // divided by directly, and 1 needs no division.
  for (std::int64_t i = 1; i < w; ++i) wide = wide || denominator[i] != 0;
  if (wide) {
    ScratchMark mark;
    Limb* d = decAllocate();
    decFromBig(d, denominator, w);
    decDivide(dst, dst, d);
  } else if (denominator[0] != 1) {
    decDivideWord(dst, dst, denominator[0]);
  }
  if (rational[0] == 1 && !decIsNaN(dst)) decNegate(dst);
}

}  // namespace

int rationalToDec(Limb* dst, const Limb* rational) {
  // Two guard digits; the quotient is rounded once, to the working precision.
  PrecisionScope scope;
  ScratchMark mark;
  // The guard digits can add a limb: 18 digits take 2 words with the header, 20 digits take 3.
  Limb* wide = scratchAllocate(decWordsFor(scope.saved() + 2));
  scope.set(scope.saved() + 2);
  rationalToDecWide(wide, rational);
  // decNarrow takes the current precision as its target, so the switch back must come first.
  scope.restore();
  return decRoundWithSide(dst, decNarrow(dst, wide, 2));
}

void rationalToDecAt(Limb* dst, std::int64_t precision, const Limb* rational, std::int64_t width) {
  ConversionScope scope(precision, width);
  rationalToDec(dst, rational);
}

void rationalToCplxAt(Limb* dst, std::int64_t precision, const Limb* rational, std::int64_t width) {
  ConversionScope scope(precision, width);
  rationalToDec(dst, rational);
  // The imaginary part starts decWords() words after the real one, counted at the switched
  // precision, so this has to run while scope is alive.
  decSetZero(dst + decWords(), 0);
}

}  // namespace orv

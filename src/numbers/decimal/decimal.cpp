// Layout, precision context, special values, the rounding step, exponent range, guard digits,
// precision conversion and the stored constants.
#include "numbers/decimal/decimal.h"

#include <algorithm>
#include <cstring>

#include "numbers/decimal/decimal_internal.h"
#include "numbers/decimal/digits.h"

namespace orv {

using digits::kBase;
using digits::kPow10;

// N is P / 19 rounded up and the first limb takes the remainder, which keeps k in 1..19: P = 40
// gives N = 3 and k = 2, P = 38 gives N = 2 and k = 19. Numbers already stored are not converted
// and would be misread under the new setting.
void decSetDigitsUnchecked(std::int64_t p) {
  gDecimal.precisionDigits = p;
  gDecimal.limbCount = decLimbsFor(p);
  gDecimal.topLimbDigits = p - kLimbDigits * (gDecimal.limbCount - 1);
}

PrecisionScope::PrecisionScope() : saved_(gDecimal.precisionDigits) {}
// Delegating saves the old precision before the body switches it.
PrecisionScope::PrecisionScope(std::int64_t digits) : PrecisionScope() {
  decSetDigitsUnchecked(digits);
}
PrecisionScope::~PrecisionScope() { decSetDigitsUnchecked(saved_); }
void PrecisionScope::set(std::int64_t digits) const { decSetDigitsUnchecked(digits); }
void PrecisionScope::restore() const { decSetDigitsUnchecked(saved_); }

// Shifts the digits so that the first limb holds kd of them, with one extra limb catching what
// falls off the end. For nd = 1, ks = 4, kd = 2 and a source of 1234, t is 12 and 34 * 10^17; the
// latter is the rounding limb. The scratch array lets dst overlap src.
Limb decRelayout(Limb* dst, std::ptrdiff_t nd, int kd, const Limb* src, std::ptrdiff_t ns, int ks) {
  ScratchMark mark;
  Limb* t = scratchAllocate(static_cast<std::size_t>(nd) + 1);
  digits::shiftDigits(t, nd + 1, src, ns, kd - ks);
  std::memcpy(dst, t, static_cast<std::size_t>(nd) * sizeof(Limb));
  return t[nd];
}

void decCopy(Limb* dst, const Limb* src) {
  if (dst != src) std::memmove(dst, src, decWords() * sizeof(Limb));
}

Limb* decAllocate() {
  return scratchAllocate(decWords());
}

void decNegate(Limb* x) {
  if (!decIsNaN(x)) x[0] ^= 1;
}

bool decSetPrecision(std::int64_t digits) {
  if (digits < 1 || digits > kDecMaxDigits) {
    recordArithmeticError(kErrInvalidArgument);
    return false;
  }
  decSetDigitsUnchecked(digits);
  return true;
}

namespace {
// This header reads as exponent -2^62, one below the lowest that decSetExponentAndSign accepts, so
// a finite number set there cannot be taken for a special.
void setSpecial(Limb* dst, Limb kind, int sign) {
  dst[0] = kDecSpecialHeader | static_cast<Limb>(sign & 1);
  dst[1] = kind;
  std::fill(dst + 2, dst + decWords(), Limb{0});
}
}  // namespace

void decSetZero(Limb* dst, int sign) {
  setSpecial(dst, kDecZero, sign);
}
void decSetInfinity(Limb* dst, int sign) {
  setSpecial(dst, kDecInfinity, sign);
}
void decSetNaN(Limb* dst) {
  setSpecial(dst, kDecNaN, 0);
}

void decRound(Limb* x, Limb roundingLimb) {
  if (decIsSpecial(x) || gDecimal.noRounding != 0 || roundingLimb < kDecHalf) return;
  const std::ptrdiff_t n = gDecimal.limbCount;
  // The carry runs from the last limb upwards. The first limb is left unreduced, since its limit
  // is 10^k and is checked below; even 10^19 fits the word.
  for (std::ptrdiff_t i = n; i >= 1; --i) {
    if (++x[i] < kBase || i == 1) break;
    x[i] = 0;
  }
  const auto k = static_cast<std::size_t>(gDecimal.topLimbDigits);
  // All digits were nines. At P = 16, 9999999999999999 becomes 10^16, is stored as 10^15, and the
  // exponent rises by one, which may turn x into infinity.
  if (x[1] == kPow10[k]) {
    x[1] = kPow10[k - 1];
    decSetExponent(x, decExponent(x) + 1);
  }
}

bool decSetExponent(Limb* x, std::int64_t e) {
  return decSetExponentAndSign(x, e, decSign(x));
}

// Out of range, the value becomes infinity or zero whatever the switches say; they only decide
// whether an error is recorded. False tells the caller that the mantissa has been replaced.
bool decSetExponentAndSign(Limb* x, std::int64_t e, int sign) {
  if (e > kDecMaxExponent) {
    decSetInfinity(x, sign);
    if (gDecimal.overflowIsError != 0) recordArithmeticError(kErrOverflow);
    return false;
  }
  if (e < -kDecMaxExponent) {
    decSetZero(x, sign);
    if (gDecimal.underflowIsError != 0) recordArithmeticError(kErrUnderflow);
    return false;
  }
  x[0] = decHeader(e, sign);
  return true;
}

// --- guard digits ---------------------------------------------------------------------------

namespace {

struct Layout {
  std::int64_t digits;
  std::ptrdiff_t limbs;
  int k;
};

// Same arithmetic as decSetDigitsUnchecked without touching gDecimal, so two layouts can be used
// side by side.
Layout layoutOf(std::int64_t p) {
  const std::int64_t n = decLimbsFor(p);
  return {p, static_cast<std::ptrdiff_t>(n), static_cast<int>(p - kLimbDigits * (n - 1))};
}

Layout currentLayout() {
  return {gDecimal.precisionDigits, static_cast<std::ptrdiff_t>(gDecimal.limbCount),
          static_cast<int>(gDecimal.topLimbDigits)};
}

// Re-lays src (layout from) as dst (layout to); specials keep header and kind.
Limb relayNumber(Limb* dst, const Layout& to, const Limb* src, const Layout& from) {
  // Header and kind are read before anything is written, because dst may be src.
  const Limb header = src[0];
  if (decIsSpecial(src)) {
    const Limb kind = src[1];
    dst[0] = header;
    dst[1] = kind;
    std::fill(dst + 2, dst + to.limbs + 1, Limb{0});
    return 0;
  }
  const Limb r = decRelayout(dst + 1, to.limbs, to.k, src + 1, from.limbs, from.k);
  dst[0] = header;
  return r;
}

int clampGuard(int g) {
  return std::clamp(g, 0, static_cast<int>(kDecMaxGuardDigits));
}

}  // namespace

// Must run while the narrow precision is current, and dst needs room for P + g digits. No digits
// are lost, so the rounding limb is ignored.
void decWiden(Limb* dst, const Limb* src, int g) {
  const Layout narrow = currentLayout();
  relayNumber(dst, layoutOf(narrow.digits + clampGuard(g)), src, narrow);
}

Limb decNarrow(Limb* dst, const Limb* wide, int g) {
  const Layout narrow = currentLayout();
  return relayNumber(dst, narrow, wide, layoutOf(narrow.digits + clampGuard(g)));
}

// Runs f on a widened copy and narrows its result. The limb f returns is dropped, so its result is
// cut at P + g digits and the caller rounds once, from the limb returned here. dst is written last
// and may be x.
Limb decCallWithGuard(Limb* dst, const Limb* x, int g, DecUnaryFunction f) {
  g = clampGuard(g);
  if (g == 0) return f(dst, x);
  PrecisionScope scope;
  ScratchMark mark;
  const std::int64_t wide = scope.saved() + g;
  Limb* wx = scratchAllocate(decWordsFor(wide));
  Limb* wr = scratchAllocate(decWordsFor(wide));
  // Widening before the switch and narrowing after the restore both matter, since each takes the
  // current precision as the narrow one.
  decWiden(wx, x, g);
  scope.set(wide);
  f(wr, wx);
  scope.restore();
  return decNarrow(dst, wr, g);
}

Limb decCallWithGuard2(Limb* dst, const Limb* a, const Limb* b, int g, DecBinaryFunction f) {
  g = clampGuard(g);
  if (g == 0) return f(dst, a, b);
  PrecisionScope scope;
  ScratchMark mark;
  const std::int64_t wide = scope.saved() + g;
  Limb* wa = scratchAllocate(decWordsFor(wide));
  Limb* wb = scratchAllocate(decWordsFor(wide));
  Limb* wr = scratchAllocate(decWordsFor(wide));
  decWiden(wa, a, g);
  decWiden(wb, b, g);
  scope.set(wide);
  f(wr, wa, wb);
  scope.restore();
  return decNarrow(dst, wr, g);
}

void decConvertPrecision(Limb* dst, std::int64_t dstDigits, const Limb* src,
                         std::int64_t srcDigits) {
  // The precision in force is accepted even above 10005, as happens with guard digits; any other
  // value out of range falls back to it.
  if (dstDigits != gDecimal.precisionDigits && (dstDigits < 1 || dstDigits > kDecMaxDigits)) {
    recordArithmeticError(kErrInvalidArgument);
    dstDigits = gDecimal.precisionDigits;
  }
  PrecisionScope scope(dstDigits);
  if (srcDigits < 1 || srcDigits > kDecMaxDigits + kDecMaxGuardDigits) {
    recordArithmeticError(kErrInvalidArgument);
    decSetNaN(dst);
    return;
  }
  // Kind and sign are saved first, since dst may be src; the special is then rebuilt at the target
  // length.
  if (decIsSpecial(src)) {
    const Limb kind = src[1];
    const int sign = decSign(src);
    if (kind == kDecZero) {
      decSetZero(dst, sign);
    } else if (kind == kDecInfinity) {
      decSetInfinity(dst, sign);
    } else {
      decSetNaN(dst);
    }
    return;
  }
  // The scope has made the target precision current, so currentLayout() describes dst.
  const Limb r = relayNumber(dst, currentLayout(), src, layoutOf(srcDigits));
  decRound(dst, r);
}

Limb decLoadConstant(Limb* dst, const StoredConstant& c) {
  if (c.limbCount == 0) {
    decSetZero(dst, c.sign);
    return 0;
  }
  const Layout to = currentLayout();
  // With k < 19 the rounding limb is made of the digits shifted out of the last copied limb
  // alone; with k = 19 it is the next stored limb.
  const std::ptrdiff_t stored = c.limbCount;
  const std::ptrdiff_t used = to.k < kLimbDigits ? std::min(to.limbs, stored) : stored;
  // The 529 stored limbs hold 10051 digits, which covers the largest precision with guard digits,
  // 10005 + 38 = 10043.
  const Limb r = decRelayout(dst + 1, to.limbs, to.k, c.limbs, used, kLimbDigits);
  dst[0] = decHeader(c.exponent, c.sign);
  return r;
}

}  // namespace orv

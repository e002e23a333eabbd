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

// Keeps decimals in step with the precision context: P digits fix N limbs and k digits in the
// first one (P = 20 gives N = 2 and k = 1), so another precision means laying the digits out
// afresh. decRelayout does that for guard digits, precision conversion and stored constants, and
// returns the dropped digits as a rounding limb. decRound applies such a limb and may carry into
// the exponent, whose setters turn a value out of range into infinity or zero. The guarded calls
// and decConvertPrecision switch the global precision for their duration and restore it on exit.
void decSetDigitsUnchecked(std::int64_t p) {
  gDecimal.precisionDigits = p;
  gDecimal.limbCount = (p + 18) / 19;
  gDecimal.topLimbDigits = p - 19 * (gDecimal.limbCount - 1);
}

Limb decRelayout(Limb* dst, std::ptrdiff_t nd, int kd, const Limb* src, std::ptrdiff_t ns,
                 int ks) {
  ScratchMark mark;
  // One limb more than the result collects the dropped digits for the caller. Building it in
  // scratch lets dst and src overlap.
  Limb* t = scratchAllocate(static_cast<std::size_t>(nd) + 1);
  digits::shiftDigits(t, nd + 1, src, ns, kd - ks);
  std::memcpy(dst, t, static_cast<std::size_t>(nd) * sizeof(Limb));
  return t[nd];
}

void decCopy(Limb* dst, const Limb* src) {
  if (dst != src) std::memmove(dst, src, decWords() * sizeof(Limb));
}

Limb* decAllocate() { return scratchAllocate(decWords()); }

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
void setSpecial(Limb* dst, Limb kind, int sign) {
  dst[0] = kDecSpecialHeader | static_cast<Limb>(sign & 1);
  dst[1] = kind;
  std::fill(dst + 2, dst + decWords(), Limb{0});
}
}  // namespace

void decSetZero(Limb* dst, int sign) { setSpecial(dst, kDecZero, sign); }
void decSetInfinity(Limb* dst, int sign) { setSpecial(dst, kDecInfinity, sign); }
void decSetNaN(Limb* dst) { setSpecial(dst, kDecNaN, 0); }

void decRound(Limb* x, Limb roundingLimb) {
  // Half is rounded up in magnitude whatever the sign, so ties go away from zero.
  if (decIsSpecial(x) || gDecimal.noRounding != 0 || roundingLimb < kDecHalf) return;
  const std::ptrdiff_t n = gDecimal.limbCount;
  for (std::ptrdiff_t i = n; i >= 1; --i) {
    // A full limb becomes zero and passes 1 to the one above. The first limb is left as it is,
    // since its own limit is 10^k, tested after the loop.
    if (++x[i] < kBase || i == 1) break;
    x[i] = 0;
  }
  const auto k = static_cast<std::size_t>(gDecimal.topLimbDigits);
  // All digits were 9: at P = 20, 9 | 9999999999999999999 becomes 10 | 0, which is rewritten as 1
  // | 0 with the exponent one higher. At the largest exponent that step gives infinity.
  if (x[1] == kPow10[k]) {
    x[1] = kPow10[k - 1];
    decSetExponent(x, decExponent(x) + 1);
  }
}

bool decSetExponent(Limb* x, std::int64_t e) { return decSetExponentAndSign(x, e, decSign(x)); }

bool decSetExponentAndSign(Limb* x, std::int64_t e, int sign) {
  if (e > kDecMaxExponent) {
    decSetInfinity(x, sign);
    if (gDecimal.overflowIsError != 0) recordArithmeticError(kErrOverflow);
    return false;
  }
  // The limit keeps exponent -2^62 out of use, since its header would be 0x8000000000000000, the
  // mark of a special value.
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

Layout layoutOf(std::int64_t p) {
  const std::int64_t n = (p + 18) / 19;
  return {p, static_cast<std::ptrdiff_t>(n), static_cast<int>(p - 19 * (n - 1))};
}

Layout currentLayout() {
  return {gDecimal.precisionDigits, static_cast<std::ptrdiff_t>(gDecimal.limbCount),
          static_cast<int>(gDecimal.topLimbDigits)};
}

// Re-lays src (layout from) as dst (layout to); specials keep header and kind.
Limb relayNumber(Limb* dst, const Layout& to, const Limb* src, const Layout& from) {
  const Limb header = src[0];
  if (decIsSpecial(src)) {
    const Limb kind = src[1];
    dst[0] = header;
    dst[1] = kind;
    std::fill(dst + 2, dst + to.limbs + 1, Limb{0});
    return 0;
  }
  const Limb r = decRelayout(dst + 1, to.limbs, to.k, src + 1, from.limbs, from.k);
  // The exponent belongs to the leading digit, so it holds for any number of digits after it.
  dst[0] = header;
  return r;
}

int clampGuard(int g) { return std::clamp(g, 0, static_cast<int>(kDecMaxGuardDigits)); }

// Saves P, N, k and the scratch top; restores both on every exit.
class PrecisionScope {
 public:
  PrecisionScope() : saved_(gDecimal.precisionDigits) {}
  ~PrecisionScope() { decSetDigitsUnchecked(saved_); }
  PrecisionScope(const PrecisionScope&) = delete;
  PrecisionScope& operator=(const PrecisionScope&) = delete;

 private:
  std::int64_t saved_;
  ScratchMark mark_;
};

}  // namespace

void decWiden(Limb* dst, const Limb* src, int g) {
  const Layout narrow = currentLayout();
  relayNumber(dst, layoutOf(narrow.digits + clampGuard(g)), src, narrow);
}

Limb decNarrow(Limb* dst, const Limb* wide, int g) {
  const Layout narrow = currentLayout();
  return relayNumber(dst, narrow, wide, layoutOf(narrow.digits + clampGuard(g)));
}

Limb decCallWithGuard(Limb* dst, const Limb* x, int g, DecUnaryFunction f) {
  g = clampGuard(g);
  if (g == 0) return f(dst, x);
  Limb r;
  {
    PrecisionScope scope;
    const Layout wide = layoutOf(gDecimal.precisionDigits + g);
    Limb* wx = scratchAllocate(static_cast<std::size_t>(wide.limbs) + 1);
    Limb* wr = scratchAllocate(static_cast<std::size_t>(wide.limbs) + 1);
    decWiden(wx, x, g);
    // decWiden and decNarrow take the current precision as the narrow one, so the wide setting is
    // in force just for f. The rounding limb of f is discarded: the one returned comes from the g
    // guard digits. dst is written last and may therefore be x.
    decSetDigitsUnchecked(wide.digits);
    f(wr, wx);
    decSetDigitsUnchecked(wide.digits - g);
    r = decNarrow(dst, wr, g);
  }
  return r;
}

Limb decCallWithGuard2(Limb* dst, const Limb* a, const Limb* b, int g, DecBinaryFunction f) {
  g = clampGuard(g);
  if (g == 0) return f(dst, a, b);
  Limb r;
  {
    PrecisionScope scope;
    const Layout wide = layoutOf(gDecimal.precisionDigits + g);
    Limb* wa = scratchAllocate(static_cast<std::size_t>(wide.limbs) + 1);
    Limb* wb = scratchAllocate(static_cast<std::size_t>(wide.limbs) + 1);
    Limb* wr = scratchAllocate(static_cast<std::size_t>(wide.limbs) + 1);
    decWiden(wa, a, g);
    decWiden(wb, b, g);
    decSetDigitsUnchecked(wide.digits);
    f(wr, wa, wb);
    decSetDigitsUnchecked(wide.digits - g);
    r = decNarrow(dst, wr, g);
  }
  return r;
}

void decConvertPrecision(Limb* dst, std::int64_t dstDigits, const Limb* src,
                         std::int64_t srcDigits) {
  // The current precision passes without the range check, as inside a guarded call it can exceed
  // kDecMaxDigits, up to 10005 + 38.
  if (dstDigits != gDecimal.precisionDigits && (dstDigits < 1 || dstDigits > kDecMaxDigits)) {
    recordArithmeticError(kErrInvalidArgument);
    dstDigits = gDecimal.precisionDigits;
  }
  PrecisionScope scope;
  // decSetNaN, decSetZero and decRound below work at the current precision, so that of dst must be
  // set first.
  decSetDigitsUnchecked(dstDigits);
  if (srcDigits < 1 || srcDigits > kDecMaxDigits + kDecMaxGuardDigits) {
    recordArithmeticError(kErrInvalidArgument);
    decSetNaN(dst);
    return;
  }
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
  const std::ptrdiff_t used = to.k < 19 ? std::min(to.limbs, stored) : stored;
  // The stored first limb has 19 digits. At P = 20 two stored limbs give 38 digits: 20 are kept
  // and the other 18 fill the rounding limb from 10^18 down. At P = 19 the second stored limb is
  // returned whole.
  const Limb r = decRelayout(dst + 1, to.limbs, to.k, c.limbs, used, 19);
  dst[0] = decHeader(c.exponent, c.sign);
  return r;
}

}  // namespace orv

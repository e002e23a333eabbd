// Complex arithmetic built from the rounded real operations, and absolute value, powers and
// roots built from the elementary functions.
#include "numbers/decimal/complex.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "numbers/decimal/conversions.h"
#include "numbers/decimal/decimal_internal.h"
#include "numbers/decimal/digits.h"
#include "numbers/functions/functions.h"

namespace orv {

namespace {

// Every real step is rounded at the working precision; each returns its side
// (decRoundWithSide).
int add(Limb* d, const Limb* a, const Limb* b) {
  const Limb ha = a[0], hb = b[0];
  const int side = decRoundWithSide(d, decAdd(d, a, b));
  return side != 0 ? side : decLostTermSide(ha, hb, false);
}
int sub(Limb* d, const Limb* a, const Limb* b) {
  const Limb ha = a[0], hb = b[0];
  const int side = decRoundWithSide(d, decSubtract(d, a, b));
  return side != 0 ? side : decLostTermSide(ha, hb, true);
}
int mul(Limb* d, const Limb* a, const Limb* b) {
  return decRoundWithSide(d, decMultiply(d, a, b));
}
// Quotients carry 3 guard digits.
int divGuarded(Limb* d, const Limb* a, const Limb* b) {
  return decRoundWithSide(d, decCallWithGuard2(d, a, b, 3, decDivide));
}

// The side of a sum or difference of two rounded terms a and b: the operation's own side when
// both were exact, a term's side when the other is zero (nothing else was rounded), else not
// known.
int sideOfSum(const Limb* a, int aSide, const Limb* b, int bSide, int side) {
  if (aSide == 0 && bSide == 0) return side;
  if (decIsZero(b)) return aSide;
  if (decIsZero(a)) return bSide;
  return 0;
}

// cplxImag finds the imaginary part through the current precision, so this must run at the
// precision z is laid out for.
void setImagZero(Limb* z) { decSetZero(cplxImag(z), 0); }

// The lowest bit of the header word is the sign; a NaN is left untouched.
void setSignOf(Limb* x, int sign) {
  if (!decIsNaN(x)) x[0] = (x[0] & ~Limb{1}) | static_cast<Limb>(sign & 1);
}

}  // namespace

// The size follows the precision in force at the call, and the space lasts until the caller's
// ScratchMark ends.
Limb* cplxAllocate() { return scratchAllocate(cplxWords()); }

void cplxCopy(Limb* dst, const Limb* src) {
  // std::copy does not allow a destination that starts inside its source range, so copying onto
  // itself has to stop here.
  if (dst == src) return;
  std::copy(src, src + cplxWords(), dst);
}

void cplxNegate(Limb* dst, const Limb* z) {
  cplxCopy(dst, z);
  decNegate(dst);
  decNegate(cplxImag(dst));
}

void cplxSetZero(Limb* dst, int sign) {
  decSetZero(dst, sign);
  setImagZero(dst);
}

// Pass kErrNone to hand on a NaN operand without recording a new error, as cplxRoot does.
void cplxSetNaN(Limb* dst, std::uint32_t code) {
  decSetNaN(dst);
  setImagZero(dst);
  if (code != kErrNone) recordArithmeticError(code);
}

void cplxConvertPrecision(Limb* dst, std::int64_t dstDigits, const Limb* src,
                          std::int64_t srcDigits) {
  // decConvertPrecision falls back to the current precision for an invalid target; the
  // imaginary part must then sit where that layout puts it.
  if (dstDigits != gDecimal.precisionDigits && (dstDigits < 1 || dstDigits > kDecMaxDigits)) {
    recordArithmeticError(kErrInvalidArgument);
    dstDigits = gDecimal.precisionDigits;
  }
  if (srcDigits < 1 || srcDigits > kDecMaxDigits + kDecMaxGuardDigits) {
    decConvertPrecision(dst, dstDigits, src, srcDigits);  // records 100, real part NaN
    PrecisionScope scope(dstDigits);
    setImagZero(dst);
    return;
  }
  // The two layouts may overlap in place: convert from a copy.
  ScratchMark mark;
  const std::size_t srcWords = decWordsFor(srcDigits);
  Limb* copy = scratchAllocate(2 * srcWords);
  std::copy(src, src + 2 * srcWords, copy);
  decConvertPrecision(dst, dstDigits, copy, srcDigits);
  decConvertPrecision(dst + decWordsFor(dstDigits), dstDigits, copy + srcWords, srcDigits);
}

int cplxAdd(Limb* dst, const Limb* a, const Limb* b) {
  const int re = add(dst, a, b);
  return cplxSides(re, add(cplxImag(dst), cplxImag(a), cplxImag(b)));
}

int cplxSubtract(Limb* dst, const Limb* a, const Limb* b) {
  const int re = sub(dst, a, b);
  return cplxSides(re, sub(cplxImag(dst), cplxImag(a), cplxImag(b)));
}

namespace {

// --- exact work past the precisions a context serves ---------------------------------------
// The exact products and sums below need up to about three times the working precision, more
// than decConvertPrecision lays numbers out for; the operations themselves work at any width.
// Widest of them: three factors of the largest precision with their spread and carries.
constexpr std::int64_t kExactDigitsLimit = 4 * (kDecMaxDigits + kDecMaxGuardDigits) + 200;

// src, a number of srcDigits digits, laid out as one of dstDigits: zeros appended, or digits
// dropped and returned as the rounding limb.
Limb relayDigits(Limb* dst, std::int64_t dstDigits, const Limb* src, std::int64_t srcDigits) {
  const std::int64_t nd = decLimbsFor(dstDigits);
  dst[0] = src[0];
  if (decIsSpecial(src)) {
    dst[1] = src[1];
    std::fill(dst + 2, dst + 1 + nd, Limb{0});
    return 0;
  }
  const std::int64_t ns = decLimbsFor(srcDigits);
  return decRelayout(dst + 1, static_cast<std::ptrdiff_t>(nd),
                     static_cast<int>(dstDigits - kLimbDigits * (nd - 1)), src + 1,
                     static_cast<std::ptrdiff_t>(ns),
                     static_cast<int>(srcDigits - kLimbDigits * (ns - 1)));
}

// A copy of x (the current precision) on the scratch stack, laid out for wide digits.
Limb* wideCopy(const Limb* x, std::int64_t wide) {
  Limb* c = scratchAllocate(decWordsFor(wide));
  relayDigits(c, wide, x, gDecimal.precisionDigits);
  return c;
}

// dst (precision to) = x (precision from) rounded; returns the side (decRoundWithSide).
int narrowRounded(Limb* dst, std::int64_t to, const Limb* x, std::int64_t from) {
  PrecisionScope scope(to);
  return decRoundWithSide(dst, relayDigits(dst, to, x, from));
}

// The digits that hold exactly a sum of products of finite numbers (up to a hundred terms): from
// the highest place a term's leading digit may take, with room for the carries, down to the
// lowest place of a last digit. A factor's last digit lies at its exponent less digits - 1 (a number
// of the working precision: the precision).
struct ExactSpread {
  SignedDoubleLimb high = 0;
  SignedDoubleLimb low = 0;
  bool any = false;
  // The term x[0] x[1] ... with digits[i] significant digits each; zero factors drop the term.
  void add(const Limb* const* x, const std::int64_t* digits, int count) {
    SignedDoubleLimb lead = count - 1, last = 0;
    for (int i = 0; i < count; ++i) {
      if (decIsZero(x[i])) return;
      lead += decExponent(x[i]);
      last += decExponent(x[i]) - (digits[i] - 1);
    }
    high = any ? std::max(high, lead) : lead;
    low = any ? std::min(low, last) : last;
    any = true;
  }
  // The precision for the exact work (with a limb of margin), or 0 when it would go past the
  // limit or a term past the exponent range.
  std::int64_t digits(std::int64_t atLeast) const {
    constexpr SignedDoubleLimb range = SignedDoubleLimb{1} << 61;
    if (!any || high > range || low < -range) return 0;
    const SignedDoubleLimb d = std::max<SignedDoubleLimb>(high - low + 4, atLeast) + kLimbDigits;
    return d > kExactDigitsLimit ? 0 : static_cast<std::int64_t>(d);
  }
};

}  // namespace

int decQuotientSide(const Limb* q, const Limb* a, const Limb* b, int side, std::int64_t digits) {
  const std::int64_t w = gDecimal.precisionDigits;
  const std::int64_t wide = 2 * w + kLimbDigits;
  // Only a tail of exactly one half consults the side (decRoundDigitsFrom).
  if (!decIsFinite(q) || !decIsFinite(b) || digits < 1 || digits >= w ||
      decDigitAt(q, digits) != 5 || decDigitsNonZeroFrom(q, digits + 1))
    return side;
  PrecisionScope scope;
  ScratchMark mark;
  Limb* wq = wideCopy(q, wide);
  Limb* wb = wideCopy(b, wide);
  Limb* wa = wideCopy(a, wide);
  scope.set(wide);
  decRound(wq, decMultiply(wq, wq, wb));  // exact: no digit dropped
  if (!decIsFinite(wq)) return side;
  return decCompare(wa, wq, true);  // |a| against |q b|, that is |a / b| against |q|
}

std::int64_t decUnitsFromHalfWay(const Limb* x, std::int64_t n) {
  constexpr std::int64_t kFar = 10000;
  const std::int64_t w = gDecimal.precisionDigits;
  const std::int64_t length = w - n;
  const std::int64_t low = std::min<std::int64_t>(length, 4);  // the last digits, as a number
  std::int64_t tail = 0;
  std::int64_t scale = 1;
  for (std::int64_t i = w - low; i < w; ++i) {
    tail = 10 * tail + decDigitAt(x, i);
    scale *= 10;
  }
  if (length == low) return std::abs(tail - scale / 2);
  // A longer tail is near only as 5 0...0 then the last digits, or 4 9...9 then them.
  const int d = decDigitAt(x, n);
  if (d != 4 && d != 5) return kFar;
  const int other = d == 5 ? 0 : 9;
  for (std::int64_t i = n + 1; i < w - low; ++i)
    if (decDigitAt(x, i) != other) return kFar;
  return d == 5 ? tail : scale - tail;
}

namespace {

// 10^k as a double: 0 far below 1, infinite far above.
double tenTo(std::int64_t k) {
  static const auto table = [] {
    std::array<double, 41> t{};
    t[0] = 1;
    for (std::size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * 10;
    return t;
  }();
  if (k < -40) return 0;
  if (k > 40) return HUGE_VAL;
  return k >= 0 ? table[static_cast<std::size_t>(k)] : 1 / table[static_cast<std::size_t>(-k)];
}

// sum = the sum of the products at precision p (their factors, of the current precision, laid
// out for it), each step rounded; error, when given, tallies the inexact steps. Returns whether
// every step was exact.
bool sumOfProductsAt(Limb* sum, std::int64_t p, const Limb* const* x, const Limb* const* y,
                     const bool* negate, int count, DecRoundingError* error) {
  const std::int64_t w = gDecimal.precisionDigits;
  PrecisionScope scope;
  ScratchMark mark;
  Limb* a = scratchAllocate(decWordsFor(p));
  Limb* b = scratchAllocate(decWordsFor(p));
  Limb* t = scratchAllocate(decWordsFor(p));
  scope.set(p);
  decSetZero(sum, 0);
  bool exact = true;
  for (int i = 0; i < count; ++i) {
    relayDigits(a, p, x[i], w);
    relayDigits(b, p, y[i], w);
    const int productSide = decRoundWithSide(t, decMultiply(t, a, b));
    const Limb before = sum[0];
    int sumSide = decRoundWithSide(sum, negate[i] ? decSubtract(sum, sum, t) : decAdd(sum, sum, t));
    if (sumSide == 0) sumSide = decLostTermSide(before, t[0], negate[i]);
    exact = exact && productSide == 0 && sumSide == 0;
    if (error == nullptr) continue;
    if (productSide != 0) error->add(0.5, decExponent(t));
    if (sumSide != 0 && decIsFinite(sum)) error->add(0.5, decExponent(sum));
  }
  return exact;
}

}  // namespace

void DecRoundingError::add(double weight, std::int64_t e) {
  if (!any || e > exponent) {
    units = (any ? units * tenTo(exponent - e) : 0) + weight;
    exponent = e;
    any = true;
  } else {
    units += weight * tenTo(e - exponent);
  }
}

bool DecRoundingError::decides(const Limb* x, std::int64_t digits) const {
  if (!any) return true;
  if (!decIsFinite(x)) return !decIsZero(x);  // a zero from inexact steps may be none
  const double bound = 1.1 * units * tenTo(exponent - decExponent(x)) + 1;
  return static_cast<double>(decUnitsFromHalfWay(x, digits)) > bound;
}

bool decSumOfProducts(Limb* dst, int* side, const Limb* const* x, const Limb* const* y,
                      const bool* negate, int count, std::int64_t digits) {
  for (int i = 0; i < count; ++i)
    if ((decIsSpecial(x[i]) && !decIsZero(x[i])) || (decIsSpecial(y[i]) && !decIsZero(y[i])))
      return false;
  const std::int64_t w = gDecimal.precisionDigits;
  ScratchMark mark;
  // First with 20 more digits and the errors of its roundings.
  const std::int64_t g = w + 20;
  Limb* sum = scratchAllocate(decWordsFor(g));
  DecRoundingError error;
  sumOfProductsAt(sum, g, x, y, negate, count, &error);
  bool decided = false;
  {
    PrecisionScope scope(g);
    decided = error.decides(sum, digits);
  }
  if (decided) {
    *side = narrowRounded(dst, w, sum, g);
    return true;
  }
  // Then exactly, at the digits that hold every term and the sum.
  const std::int64_t lengths[2] = {w, w};
  ExactSpread spread;
  for (int i = 0; i < count; ++i) {
    const Limb* term[2] = {x[i], y[i]};
    spread.add(term, lengths, 2);
  }
  const std::int64_t wide = spread.any ? spread.digits(2 * w) : g;
  if (wide == 0) return false;
  Limb* exact = scratchAllocate(decWordsFor(wide));
  if (!sumOfProductsAt(exact, wide, x, y, negate, count, nullptr)) return false;
  PrecisionScope scope(wide);
  Limb* rounded = scratchAllocate(decWordsFor(wide));
  decRoundDigits(rounded, exact, w);
  *side = decIsFinite(exact) ? decCompare(exact, rounded, true) : 0;
  narrowRounded(dst, w, rounded, wide);  // rounded has w digits: nothing is dropped
  return true;
}

namespace {

// Whether x's digits from n on lie within two units of its last digit of 5 then zeros: a part
// of several roundings, off by up to that, may belong on a half-way point of n digits.
bool nearHalfWay(const Limb* x, std::int64_t n) {
  const std::int64_t w = gDecimal.precisionDigits;
  if (!decIsFinite(x) || n < 1 || n >= w) return false;
  const int d = decDigitAt(x, n);
  if (n == w - 1) return d >= 3 && d <= 7;
  if (d != 4 && d != 5) return false;
  const int other = d == 5 ? 0 : 9;
  for (std::int64_t i = n + 1; i < w - 1; ++i)
    if (decDigitAt(x, i) != other) return false;
  const int last = decDigitAt(x, w - 1);
  return d == 5 ? last <= 2 : last >= 8;
}

// Whether the sum part of the terms a and b needs its exact value for its rounding to n digits:
// both terms inexact, and the part near a half-way point or shorter than a term (digits
// cancelled, its error unbounded in its own units).
bool needsExactPart(const Limb* part, const Limb* a, int aSide, const Limb* b, int bSide,
                    std::int64_t n) {
  if (n < 1 || (aSide == 0 && bSide == 0) || decIsZero(a) || decIsZero(b)) return false;
  return nearHalfWay(part, n) ||
         (decIsFinite(part) && decExponent(part) < std::max(decExponent(a), decExponent(b)));
}

// part = p r - q s (or + q s) rounded once from its exact value, returning its side: the
// products are exact at twice the precision and their sum is rounded there, then to the
// precision.
void exactPart(Limb* part, int* side, const Limb* p, const Limb* r, const Limb* q, const Limb* s,
               bool subtract) {
  const std::int64_t w = gDecimal.precisionDigits;
  const std::int64_t wide = 2 * w + kLimbDigits;
  PrecisionScope scope;
  ScratchMark mark;
  Limb* x[4];
  const Limb* from[4] = {p, r, q, s};
  for (int k = 0; k < 4; ++k) x[k] = wideCopy(from[k], wide);
  Limb* t = scratchAllocate(decWordsFor(wide));
  Limb* u = scratchAllocate(decWordsFor(wide));
  scope.set(wide);
  decRound(x[0], decMultiply(x[0], x[0], x[1]));  // exact: no digit dropped
  decRound(x[2], decMultiply(x[2], x[2], x[3]));
  const int sumSide =
      decRoundWithSide(t, subtract ? decSubtract(t, x[0], x[2]) : decAdd(t, x[0], x[2]));
  decRoundDigits(u, t, w);
  const int c = decIsFinite(t) ? decCompare(t, u, true) : 0;
  *side = c != 0 ? c : sumSide;
  narrowRounded(part, w, u, wide);  // u has w digits: nothing is dropped
}

}  // namespace

int cplxMultiply(Limb* dst, const Limb* a, const Limb* b, std::int64_t roundedTo) {
  if (cplxIsReal(a) && cplxIsReal(b)) {
    const int re = mul(dst, a, b);
    setImagZero(dst);
    return re;
  }
  ScratchMark mark;
  const Limb *p = a, *q = cplxImag(a), *r = b, *s = cplxImag(b);
  Limb* pr = decAllocate();
  Limb* ps = decAllocate();
  Limb* qs = decAllocate();
  Limb* qr = decAllocate();
  const int prSide = mul(pr, p, r);
  const int psSide = mul(ps, p, s);
  const int qsSide = mul(qs, q, s);
  const int qrSide = mul(qr, q, r);
  // A part of two inexact products has no side from its roundings: worked exactly where its
  // rounding needs it, before dst (which may be a) is written.
  Limb* re = decAllocate();
  Limb* im = decAllocate();
  int reSide = sideOfSum(pr, prSide, qs, qsSide, sub(re, pr, qs));
  int imSide = sideOfSum(ps, psSide, qr, qrSide, add(im, ps, qr));
  if (needsExactPart(re, pr, prSide, qs, qsSide, roundedTo))
    exactPart(re, &reSide, p, r, q, s, true);
  if (needsExactPart(im, ps, psSide, qr, qrSide, roundedTo))
    exactPart(im, &imSide, p, s, q, r, false);
  decCopy(dst, re);
  decCopy(cplxImag(dst), im);
  return cplxSides(reSide, imSide);
}

int cplxMultiplyWord(Limb* dst, const Limb* a, std::uint64_t n) {
  const int re = decRoundWithSide(dst, decMultiplyWord(dst, a, n));
  Limb* im = cplxImag(dst);
  if (decIsZero(cplxImag(a))) {
    decSetZero(im, 0);
    return re;
  }
  return cplxSides(re, decRoundWithSide(im, decMultiplyWord(im, cplxImag(a), n)));
}

int cplxDivideWord(Limb* dst, const Limb* a, std::uint64_t n) {
  Limb* im = cplxImag(dst);
  const bool realOnly = decIsZero(cplxImag(a));
  const int re = decRoundWithSide(dst, decDivideWord(dst, a, n));
  if (realOnly) {
    decSetZero(im, 0);
    return re;
  }
  return cplxSides(re, decRoundWithSide(im, decDivideWord(im, cplxImag(a), n)));
}

namespace {

// The mantissa of a finite x, in [1, 10).
double leadingDigits(const Limb* x) {
  double m = static_cast<double>(x[1]);
  if (gDecimal.limbCount > 1) m += static_cast<double>(x[2]) * 1e-19;
  return m /
         static_cast<double>(digits::kPow10[static_cast<std::size_t>(gDecimal.topLimbDigits - 1)]);
}

// The error of a rounded sum of two rounded terms, in units of its last digit, with its leading
// digits: half a unit of each inexact term's last digit and of the sum's own rounding. Infinite
// for a sum that cancelled to zero from inexact terms.
struct PartError {
  double units = 0;
  double lead = 1;
};
PartError sumError(const Limb* sum, int sumSide, const Limb* t1, int side1, const Limb* t2,
                   int side2) {
  const auto term = [&](const Limb* t, int side) {
    if (side == 0 || !decIsFinite(t)) return 0.0;
    const std::int64_t shift = decExponent(t) - decExponent(sum);
    if (shift <= 0)
      return shift < -kLimbDigits
                 ? 0.0
                 : 0.5 / static_cast<double>(digits::kPow10[static_cast<std::size_t>(-shift)]);
    return shift > kLimbDigits
               ? HUGE_VAL
               : 0.5 * static_cast<double>(digits::kPow10[static_cast<std::size_t>(shift)]);
  };
  if (!decIsFinite(sum)) {
    const bool exact = side1 == 0 && side2 == 0;
    return {decIsZero(sum) && !exact ? HUGE_VAL : 0.0, 1};
  }
  return {term(t1, side1) + term(t2, side2) + (sumSide != 0 ? 0.5 : 0.0), leadingDigits(sum)};
}

// Whether a part q = num / den of a quotient decides its rounding to n digits alone: it lies
// farther from the half-way point than its error, the relative errors of num and den carried
// into q's units, with the guarded quotient's half unit and a margin.
bool quotientDecided(const Limb* q, const PartError& num, const PartError& den, std::int64_t n) {
  if (n < 1 || n >= gDecimal.precisionDigits) return true;
  if (num.units == HUGE_VAL) return false;
  if (!decIsFinite(q)) return !decIsZero(q) || num.units == 0;
  const double lead = leadingDigits(q);
  const double bound = 1.1 * (num.units * lead / num.lead + den.units * lead / den.lead) + 1;
  return static_cast<double>(decUnitsFromHalfWay(q, n)) > bound;
}

// Where (x1 r + y1 s) / (r^2 + s^2), or (x1 r - y1 s) / (r^2 + s^2), lies against h, the
// half-way point of n digits, in magnitude: the sign of the numerator less h times the
// denominator, worked exactly. False when the exponents lie too far apart for that.
bool halfWaySide(int* side, const Limb* h, const Limb* x1, const Limb* y1, bool subtract,
                 const Limb* r, const Limb* s, std::int64_t n) {
  const std::int64_t w = gDecimal.precisionDigits;
  const std::int64_t lengths[3] = {n + 1, w, w};
  ExactSpread spread;
  const Limb* terms[4][3] = {{x1, r}, {y1, s}, {h, r, r}, {h, s, s}};
  spread.add(terms[0], lengths + 1, 2);
  spread.add(terms[1], lengths + 1, 2);
  spread.add(terms[2], lengths, 3);
  spread.add(terms[3], lengths, 3);
  const std::int64_t wide = spread.digits(3 * w);
  if (wide == 0) return false;
  PrecisionScope scope;
  ScratchMark mark;
  Limb* wx = wideCopy(x1, wide);
  Limb* wy = wideCopy(y1, wide);
  Limb* wr = wideCopy(r, wide);
  Limb* ws = wideCopy(s, wide);
  Limb* wh = wideCopy(h, wide);
  Limb* t = scratchAllocate(decWordsFor(wide));
  Limb* u = scratchAllocate(decWordsFor(wide));
  scope.set(wide);
  // Every step exact: nothing may be dropped.
  Limb dropped = decMultiply(t, wx, wr) | decMultiply(u, wy, ws);
  dropped |= subtract ? decSubtract(t, t, u) : decAdd(t, t, u);
  dropped |= decMultiply(u, wr, wr) | decMultiply(u, wh, u) | decSubtract(t, t, u);
  dropped |= decMultiply(u, ws, ws) | decMultiply(u, wh, u) | decSubtract(t, t, u);
  if (dropped != 0 || (decIsSpecial(t) && !decIsZero(t))) return false;
  *side = decIsZero(t) ? 0 : decSign(t) == decSign(h) ? 1 : -1;
  return true;
}

// A part of the quotient, as halfWaySide describes it, worked again for its rounding to n
// digits: the quotient of its exact numerator and denominator with 22 guard digits, and where
// even that leaves the rounding open, its exact comparison with the half-way point. part keeps
// its value when the exponents lie too far apart for the exact work.
void refineQuotientPart(Limb* part, int* side, const Limb* x1, const Limb* y1, bool subtract,
                        const Limb* r, const Limb* s, std::int64_t n) {
  const std::int64_t w = gDecimal.precisionDigits;
  const std::int64_t lengths[2] = {w, w};
  ExactSpread num, den;
  const Limb* terms[4][2] = {{x1, r}, {y1, s}, {r, r}, {s, s}};
  num.add(terms[0], lengths, 2);
  num.add(terms[1], lengths, 2);
  den.add(terms[2], lengths, 2);
  den.add(terms[3], lengths, 2);
  const std::int64_t wideNum = num.digits(2 * w);
  const std::int64_t wide = std::max(wideNum, den.digits(2 * w));
  if (wideNum == 0 || den.digits(2 * w) == 0) return;
  const std::int64_t g = w + 22;
  PrecisionScope scope;
  ScratchMark mark;
  Limb* wx = wideCopy(x1, wide);
  Limb* wy = wideCopy(y1, wide);
  Limb* wr = wideCopy(r, wide);
  Limb* ws = wideCopy(s, wide);
  Limb* t = scratchAllocate(decWordsFor(wide));
  Limb* u = scratchAllocate(decWordsFor(wide));
  Limb* nq = scratchAllocate(decWordsFor(g));
  Limb* dq = scratchAllocate(decWordsFor(g));
  Limb* qq = scratchAllocate(decWordsFor(g));
  scope.set(wide);
  Limb dropped = decMultiply(t, wx, wr) | decMultiply(u, wy, ws);
  dropped |= subtract ? decSubtract(t, t, u) : decAdd(t, t, u);
  dropped |= decMultiply(u, wr, wr) | decMultiply(wr, ws, ws) | decAdd(u, u, wr);
  if (dropped != 0) return;
  scope.set(g);
  decRound(nq, relayDigits(nq, g, t, wide));
  decRound(dq, relayDigits(dq, g, u, wide));
  decRound(qq, decCallWithGuard2(qq, nq, dq, 3, decDivide));
  // qq is off by the roundings of nq and dq (up to five units each in its own) and its own.
  if (!decIsFinite(qq) || decUnitsFromHalfWay(qq, n) > 12) {
    *side = narrowRounded(part, w, qq, g);
    return;
  }
  decClearDigitsFrom(qq, n);
  const std::int64_t place = n + kLimbDigits - gDecimal.topLimbDigits;
  qq[1 + place / kLimbDigits] +=
      5 * digits::kPow10[static_cast<std::size_t>(kLimbDigits - 1 - place % kLimbDigits)];
  scope.restore();
  narrowRounded(part, w, qq, g);  // the half-way point has n + 1 digits: nothing is dropped
  if (!halfWaySide(side, part, x1, y1, subtract, r, s, n)) *side = 0;
}

}  // namespace

int cplxDivide(Limb* dst, const Limb* a, const Limb* b, std::int64_t roundedTo) {
  const Limb *p = a, *q = cplxImag(a), *r = b, *s = cplxImag(b);
  if (decIsZero(s)) {
    // Both quotients before dst (which may be a or b) is written.
    ScratchMark mark;
    Limb* re = decAllocate();
    Limb* im = decAllocate();
    int reSide = divGuarded(re, p, r);
    int imSide = decIsZero(q) ? 0 : divGuarded(im, q, r);
    reSide = decQuotientSide(re, p, r, reSide, roundedTo);
    if (!decIsZero(q)) imSide = decQuotientSide(im, q, r, imSide, roundedTo);
    decCopy(dst, re);
    if (decIsZero(q)) {
      setImagZero(dst);
    } else {
      decCopy(cplxImag(dst), im);
    }
    return cplxSides(reSide, imSide);
  }
  ScratchMark mark;
  Limb* d = decAllocate();
  Limb* t = decAllocate();
  Limb* u = decAllocate();
  Limb* re = decAllocate();
  Limb* im = decAllocate();
  // The errors of the numerators and the denominator only for a result to be rounded.
  const bool rounded = roundedTo > 0;
  PartError den, reNum, imNum;
  int side = mul(t, r, r);
  int otherSide = mul(u, s, s);
  const int dSide = add(d, t, u);
  if (rounded) den = sumError(d, dSide, t, side, u, otherSide);
  side = mul(t, p, r);
  otherSide = mul(u, q, s);
  int sumSide = add(re, t, u);
  if (rounded) reNum = sumError(re, sumSide, t, side, u, otherSide);
  divGuarded(re, re, d);
  side = mul(t, q, r);
  otherSide = mul(u, p, s);
  sumSide = sub(im, t, u);
  if (rounded) imNum = sumError(im, sumSide, t, side, u, otherSide);
  divGuarded(im, im, d);
  // Each part went through several roundings: its side is known only where it was worked again.
  int reSide = 0;
  int imSide = 0;
  if (rounded) {
    if (!quotientDecided(re, reNum, den, roundedTo))
      refineQuotientPart(re, &reSide, p, q, false, r, s, roundedTo);
    if (!quotientDecided(im, imNum, den, roundedTo))
      refineQuotientPart(im, &imSide, q, p, true, r, s, roundedTo);
  }
  decCopy(dst, re);
  decCopy(cplxImag(dst), im);
  return cplxSides(reSide, imSide);
}

void cplxReciprocal(Limb* dst, const Limb* z) {
  if (cplxIsReal(z)) {
    decReciprocal(dst, z);
    setImagZero(dst);
    return;
  }
  // 1/z = (p - qi) / (p^2 + q^2); for 3 + 4i the divisor is 25 and the result 0.12 - 0.16i.
  ScratchMark mark;
  const Limb *p = z, *q = cplxImag(z);
  Limb* d = decAllocate();
  Limb* t = decAllocate();
  Limb* im = decAllocate();
  mul(d, p, p);
  mul(t, q, q);
  add(d, d, t);
  divGuarded(im, q, d);
  decNegate(im);
  divGuarded(dst, p, d);
  decCopy(cplxImag(dst), im);
}

void cplxDivMod(Limb* quotient, Limb* remainder, const Limb* a, const Limb* b) {
  if (!cplxIsReal(a) || !cplxIsReal(b)) {
    if (quotient != nullptr) cplxSetNaN(quotient, kErrComplexValue);
    if (remainder != nullptr) cplxSetNaN(remainder, kErrComplexValue);
    return;
  }
  decDivMod(quotient, remainder, a, b);
  if (quotient != nullptr) setImagZero(quotient);
  if (remainder != nullptr) setImagZero(remainder);
}

int cplxCompare(const Limb* a, const Limb* b, bool magnitudes) {
  if (cplxIsReal(a) && cplxIsReal(b)) return decCompare(a, b, magnitudes);
  if (magnitudes) {
    recordArithmeticError(kErrComplexValue);
    return 1;
  }
  // Here 1 means only unequal, not greater. Zeros of opposite sign count as equal, and a NaN in
  // either part makes the numbers unequal.
  return decCompare(a, b) == 0 && decCompare(cplxImag(a), cplxImag(b)) == 0 ? 0 : 1;
}

void cplxAbs(Limb* dst, const Limb* z) {
  // The hypotenuse of the parts with 3 guard digits.
  const DecBinaryFunction hypot = [](Limb* d, const Limb* a, const Limb* b) -> Limb {
    decHypotWorker(d, a, b);
    return 0;
  };
  decRound(dst, decCallWithGuard2(dst, z, cplxImag(z), 3, hypot));
  setImagZero(dst);
}

void cplxPower(Limb* dst, const Limb* z, const Limb* w) {
  if (!cplxIsReal(w)) {
    cplxSetNaN(dst, kErrComplexValue);
    return;
  }
  if (cplxIsReal(z)) {
    decPower(dst, z, w);  // guard digits from the exponent's size
    setImagZero(dst);
    return;
  }
  std::int64_t n = 0;
  // A base that is not real is raised only to integer exponents that fit in 64 bits; any other
  // exponent gives NaN with an error.
  if (!decToInt(&n, w, 0)) {
    cplxSetNaN(dst, kErrUndefined);
    return;
  }
  cplxPowerInt(dst, z, n);
}

void cplxPowerInt(Limb* dst, const Limb* z, std::int64_t n) {
  // For n == 0 only the real part of z reaches decIntPower, even when z is not real.
  if (cplxIsReal(z) || n == 0) {
    decIntPower(dst, z, n);
    setImagZero(dst);
    return;
  }
  ScratchMark mark;
  Limb* base = cplxAllocate();
  Limb* result = cplxAllocate();
  cplxCopy(base, z);
  // The complement plus one is the magnitude in unsigned arithmetic, which also holds for the most
  // negative n.
  std::uint64_t m = n < 0 ? ~static_cast<std::uint64_t>(n) + 1 : static_cast<std::uint64_t>(n);
  bool first = true;
  // Square and multiply from the lowest bit: for n = 13, binary 1101, result goes z, z^5, z^13
  // while base runs through z, z^2, z^4, z^8. The first factor is copied, which saves a
  // multiplication by one.
  while (m != 0) {
    if ((m & 1) != 0) {
      if (first) {
        cplxCopy(result, base);
        first = false;
      } else {
        cplxMultiply(result, result, base);
      }
    }
    m >>= 1;
    // No squaring after the last bit: its result would go unused and could overflow for nothing.
    if (m != 0) cplxMultiply(base, base, base);
  }
  if (n < 0) {
    // Inverting once at the end means a single reciprocal, whatever the size of n.
    cplxReciprocal(dst, result);
  } else {
    cplxCopy(dst, result);
  }
}

void cplxRoot(Limb* dst, const Limb* z, const Limb* n, const Limb* k) {
  std::int64_t nn = 0, kk = 0;
  if (!decToInt(&nn, n, 0) || !decToInt(&kk, k, 0) || nn < 1 ||
      nn >= (std::int64_t{1} << 61) || kk < 0 || kk >= nn) {
    cplxSetNaN(dst, kErrUndefined);
    return;
  }
  const Limb *p = z, *q = cplxImag(z);
  if (decIsNaN(p) || decIsNaN(q)) {
    cplxSetNaN(dst, kErrNone);
    return;
  }
  if (decIsInfinity(p) || decIsInfinity(q)) {
    cplxSetNaN(dst, kErrUndefined);
    return;
  }
  if (decIsZero(p) && decIsZero(q)) {
    cplxSetZero(dst, decSign(p));
    return;
  }
  constexpr int g = 4;
  PrecisionScope scope(gDecimal.precisionDigits + g);
  ScratchMark mark;
  Limb* wp = decAllocate();
  Limb* wq = decAllocate();
  Limb* theta = decAllocate();
  Limb* phi = decAllocate();
  Limb* c = decAllocate();
  Limb* s = decAllocate();
  Limb* r = decAllocate();
  Limb* re = decAllocate();
  Limb* im = decAllocate();
  scope.restore();
  decWiden(wp, p, g);
  decWiden(wq, q, g);
  scope.set(scope.saved() + g);

  // The argument as quarter * pi/2 + theta with |theta| <= pi/4, from the arc tangent of a
  // quotient of magnitude at most 1.
  int quarter = 0;
  const bool qNegative = !decIsZero(wq) && decSign(wq) != 0;
  const bool pNegative = !decIsZero(wp) && decSign(wp) != 0;
  if (decCompare(wq, wp, true) <= 0) {
    decCopy(c, wp);
    setSignOf(c, 0);
    decRound(theta, decDivide(theta, wq, c));
    decAtanWorker(theta, theta);
    if (pNegative) {
      decNegate(theta);
      quarter = 2;
      if (qNegative) --kk;
    }
  } else {
    decCopy(c, wq);
    setSignOf(c, 0);
    decRound(theta, decDivide(theta, wp, c));
    decAtanWorker(theta, theta);
    if (!qNegative) {
      decNegate(theta);
      quarter = 1;
    } else {
      quarter = 3;
      --kk;
    }
  }

  const std::int64_t t = 4 * kk + quarter;
  if (t % nn != 0) {
    // phi = (t pi/2 + theta) / n
    const std::uint64_t magnitude =
        t < 0 ? ~static_cast<std::uint64_t>(t) + 1 : static_cast<std::uint64_t>(t);
    decLoadConstant(phi, constPiQuarter);
    decRound(phi, decMultiplyWord(phi, phi, 2 * magnitude));
    if (t < 0) decNegate(phi);
    add(phi, phi, theta);
    decRound(phi, decDivideWord(phi, phi, static_cast<std::uint64_t>(nn)));
    decSinCosKernel(s, c, phi);
  } else {
    // A whole number u of quarter turns plus theta / n: the quarter turn is applied exactly.
    const std::int64_t u = (((t / nn) % 4) + 4) % 4;
    decRound(phi, decDivideWord(phi, theta, static_cast<std::uint64_t>(nn)));
    Limb* cs = re;  // cos psi, sin psi before the turn
    Limb* sn = im;
    decSinCosKernel(sn, cs, phi);
    switch (u) {
      case 0:
        decCopy(c, cs);
        decCopy(s, sn);
        break;
      case 1:
        decCopy(c, sn);
        decNegate(c);
        decCopy(s, cs);
        break;
      case 2:
        decCopy(c, cs);
        decNegate(c);
        decCopy(s, sn);
        decNegate(s);
        break;
      default:
        decCopy(c, sn);
        decCopy(s, cs);
        decNegate(s);
        break;
    }
  }

  // r = |z|^(1/n); the first root is |z| itself.
  decHypotWorker(r, wp, wq);
  if (nn == 2) {
    decSqrtWorker(r, r);
  } else if (nn == 3) {
    decCbrtWorker(r, r);
  } else if (nn > 3) {
    decRootIntWorker(r, r, nn);
  }
  decMultiply(re, r, c);  // truncated at the wide precision
  decMultiply(im, r, s);
  scope.restore();
  decRound(dst, decNarrow(dst, re, g));
  Limb* dstIm = cplxImag(dst);
  decRound(dstIm, decNarrow(dstIm, im, g));
}

void cplxRoundDigits(Limb* dst, const Limb* z, std::int64_t n, int side) {
  if (n < 1) {
    decSetNaN(dst);
    decSetNaN(cplxImag(dst));
    recordArithmeticError(kErrUndefined);
    return;
  }
  // decRoundDigits copies special values unchanged.
  decRoundDigitsFrom(dst, z, n, cplxRealSide(side));
  decRoundDigitsFrom(cplxImag(dst), cplxImag(z), n, cplxImagSide(side));
}

void cplxApplyReal2(Limb* dst, const Limb* a, const Limb* b, DecRealFunction2 f) {
  if (!cplxIsReal(a) || !cplxIsReal(b)) {
    cplxSetNaN(dst, kErrComplexValue);
    return;
  }
  // f sees only the real parts and must round its own result. The imaginary part is cleared
  // afterwards, once the operands are no longer needed, since dst may be one of them.
  f(dst, a, b);
  setImagZero(dst);
}

}  // namespace orv

// Complex arithmetic built from the rounded real operations, and absolute value, powers and
// roots built from the elementary functions.
#include "numbers/decimal/complex.h"

#include <algorithm>

#include "numbers/decimal/conversions.h"
#include "numbers/decimal/decimal_internal.h"
#include "numbers/functions/functions.h"

namespace orv {

namespace {

// Every real step is rounded at the working precision; each returns its side
// (decRoundWithSide).
int add(Limb* d, const Limb* a, const Limb* b) {
  return decRoundWithSide(d, decAdd(d, a, b));
}
int sub(Limb* d, const Limb* a, const Limb* b) {
  return decRoundWithSide(d, decSubtract(d, a, b));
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

void setImagZero(Limb* z) { decSetZero(cplxImag(z), 0); }

void setSignOf(Limb* x, int sign) {
  if (!decIsNaN(x)) x[0] = (x[0] & ~Limb{1}) | static_cast<Limb>(sign & 1);
}

}  // namespace

Limb* cplxAllocate() { return scratchAllocate(cplxWords()); }

void cplxCopy(Limb* dst, const Limb* src) {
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

int decQuotientSide(const Limb* q, const Limb* a, const Limb* b, int side, std::int64_t digits) {
  const std::int64_t w = gDecimal.precisionDigits;
  const std::int64_t wide = 2 * w;
  // Only a tail of exactly one half consults the side (decRoundDigitsFrom).
  if (!decIsFinite(q) || !decIsFinite(b) || wide > kDecMaxDigits || digits < 1 || digits >= w ||
      decDigitAt(q, digits) != 5 || decDigitsNonZeroFrom(q, digits + 1))
    return side;
  PrecisionScope scope;
  ScratchMark mark;
  const std::size_t n = decWordsFor(wide);
  Limb* wq = scratchAllocate(n);
  Limb* wb = scratchAllocate(n);
  Limb* wa = scratchAllocate(n);
  decConvertPrecision(wq, wide, q, w);
  decConvertPrecision(wb, wide, b, w);
  decConvertPrecision(wa, wide, a, w);
  scope.set(wide);
  decRound(wq, decMultiply(wq, wq, wb));  // exact: no digit dropped
  if (!decIsFinite(wq)) return side;
  return decCompare(wa, wq, true);  // |a| against |q b|, that is |a / b| against |q|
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
// precision. False when twice the precision is beyond the range.
bool exactPart(Limb* part, int* side, const Limb* p, const Limb* r, const Limb* q, const Limb* s,
               bool subtract) {
  const std::int64_t w = gDecimal.precisionDigits;
  const std::int64_t wide = 2 * w;
  if (wide > kDecMaxDigits) return false;
  PrecisionScope scope;
  ScratchMark mark;
  const std::size_t n = decWordsFor(wide);
  Limb* x[4];
  const Limb* from[4] = {p, r, q, s};
  for (int k = 0; k < 4; ++k) {
    x[k] = scratchAllocate(n);
    decConvertPrecision(x[k], wide, from[k], w);
  }
  Limb* t = scratchAllocate(n);
  Limb* u = scratchAllocate(n);
  scope.set(wide);
  decRound(x[0], decMultiply(x[0], x[0], x[1]));  // exact: no digit dropped
  decRound(x[2], decMultiply(x[2], x[2], x[3]));
  const int sumSide =
      decRoundWithSide(t, subtract ? decSubtract(t, x[0], x[2]) : decAdd(t, x[0], x[2]));
  decRoundDigits(u, t, w);
  const int c = decIsFinite(t) ? decCompare(t, u, true) : 0;
  *side = c != 0 ? c : sumSide;
  decConvertPrecision(part, w, u, wide);
  return true;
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
  mul(t, r, r);
  mul(u, s, s);
  add(d, t, u);
  mul(t, p, r);
  mul(u, q, s);
  add(re, t, u);
  divGuarded(re, re, d);
  mul(t, q, r);
  mul(u, p, s);
  sub(im, t, u);
  divGuarded(im, im, d);
  decCopy(dst, re);
  decCopy(cplxImag(dst), im);
  return 0;  // each part went through several roundings: its side is not known
}

void cplxReciprocal(Limb* dst, const Limb* z) {
  if (cplxIsReal(z)) {
    decReciprocal(dst, z);
    setImagZero(dst);
    return;
  }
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
  if (!decToInt(&n, w, 0)) {
    cplxSetNaN(dst, kErrUndefined);
    return;
  }
  cplxPowerInt(dst, z, n);
}

void cplxPowerInt(Limb* dst, const Limb* z, std::int64_t n) {
  if (cplxIsReal(z) || n == 0) {
    decIntPower(dst, z, n);
    setImagZero(dst);
    return;
  }
  ScratchMark mark;
  Limb* base = cplxAllocate();
  Limb* result = cplxAllocate();
  cplxCopy(base, z);
  std::uint64_t m = n < 0 ? ~static_cast<std::uint64_t>(n) + 1 : static_cast<std::uint64_t>(n);
  bool first = true;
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
    if (m != 0) cplxMultiply(base, base, base);
  }
  if (n < 0) {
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
  f(dst, a, b);
  setImagZero(dst);
}

}  // namespace orv

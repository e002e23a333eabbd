// Complex arithmetic built from the rounded real operations, and absolute value, powers and
// roots built from the elementary functions.
#include "numbers/decimal/complex.h"

#include <algorithm>

#include "numbers/decimal/conversions.h"
#include "numbers/decimal/decimal_internal.h"
#include "numbers/functions/functions.h"

namespace orv {

namespace {

// Every real step is rounded at the working precision.
void add(Limb* d, const Limb* a, const Limb* b) { decRound(d, decAdd(d, a, b)); }
void sub(Limb* d, const Limb* a, const Limb* b) { decRound(d, decSubtract(d, a, b)); }
void mul(Limb* d, const Limb* a, const Limb* b) { decRound(d, decMultiply(d, a, b)); }
// Quotients carry 3 guard digits.
void divGuarded(Limb* d, const Limb* a, const Limb* b) {
  decRound(d, decCallWithGuard2(d, a, b, 3, decDivide));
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

void cplxAdd(Limb* dst, const Limb* a, const Limb* b) {
  add(dst, a, b);
  add(cplxImag(dst), cplxImag(a), cplxImag(b));
}

void cplxSubtract(Limb* dst, const Limb* a, const Limb* b) {
  sub(dst, a, b);
  sub(cplxImag(dst), cplxImag(a), cplxImag(b));
}

void cplxMultiply(Limb* dst, const Limb* a, const Limb* b) {
  if (cplxIsReal(a) && cplxIsReal(b)) {
    mul(dst, a, b);
    setImagZero(dst);
    return;
  }
  ScratchMark mark;
  const Limb *p = a, *q = cplxImag(a), *r = b, *s = cplxImag(b);
  Limb* pr = decAllocate();
  Limb* ps = decAllocate();
  Limb* qs = decAllocate();
  Limb* qr = decAllocate();
  mul(pr, p, r);
  mul(ps, p, s);
  mul(qs, q, s);
  mul(qr, q, r);
  sub(dst, pr, qs);
  add(cplxImag(dst), ps, qr);
}

void cplxMultiplyWord(Limb* dst, const Limb* a, std::uint64_t n) {
  decRound(dst, decMultiplyWord(dst, a, n));
  Limb* im = cplxImag(dst);
  if (decIsZero(cplxImag(a))) {
    decSetZero(im, 0);
  } else {
    decRound(im, decMultiplyWord(im, cplxImag(a), n));
  }
}

void cplxDivide(Limb* dst, const Limb* a, const Limb* b) {
  const Limb *p = a, *q = cplxImag(a), *r = b, *s = cplxImag(b);
  if (decIsZero(s)) {
    if (decIsZero(q)) {
      divGuarded(dst, p, r);
      setImagZero(dst);
    } else {
      ScratchMark mark;
      Limb* im = decAllocate();
      divGuarded(im, q, r);  // before the real part overwrites a shared r
      divGuarded(dst, p, r);
      decCopy(cplxImag(dst), im);
    }
    return;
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
  // decRoundDigits copies special values unchanged; the side is the real value's.
  decRoundDigitsFrom(dst, z, n, decIsZero(cplxImag(z)) ? side : 0);
  decRoundDigits(cplxImag(dst), cplxImag(z), n);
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

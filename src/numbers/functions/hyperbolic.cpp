// Hyperbolic functions and their inverses.
#include "numbers/functions/function_support.h"
#include "numbers/functions/functions.h"

namespace orv {

using namespace fn;

namespace {


// |x| < 0.5: exponent below -1, or -1 with a first digit below 5.
bool belowHalf(const Limb* x) {
  const std::int64_t e = decExponent(x);
  return e < -1 || (e == -1 && decLeadingDigits(x, 1) < 5);
}

}  // namespace

// Below 0.5 the result comes from the Taylor series, since e^x and e^-x are then so close that
// their difference loses leading digits. From 0.5 on it is (e^x - 1/e^x) / 2; at 0.5 that is
// (1.6487 - 0.6065) / 2 = 0.5211.
Limb decSinhWorker(Limb* dst, const Limb* x) {
  if (decIsSpecial(x)) {
    decCopy(dst, x);
    return 0;
  }
  ScratchMark mark;
  Limb* s = decAllocate();
  Limb* t = decAllocate();
  if (belowHalf(x)) {
    Limb* x2 = decAllocate();
    mul(x2, x, x);
    decCopy(t, x);
    decCopy(s, x);
    // Each pass turns the term x^(k-1)/(k-1)! into x^(k+1)/(k+1)!: k = 2 gives x^3/6, k = 4 gives
    // x^5/120.
    for (std::uint64_t k = 2;; k += 2) {
      const std::int64_t digits = termDigits(s, t);
      mulLeading(t, t, x2, digits);
      divWordLeading(t, t, (k + 1) * k, digits);
      add(s, s, t);
      if (seriesDone(s, t)) break;
    }
  } else {
    decExpKernel(s, x, ExpBase::kE);
    decReciprocal(t, s);
    sub(s, s, t);
    divWord(s, s, 2);
  }
  decCopy(dst, s);
  return 0;
}

Limb decCoshWorker(Limb* dst, const Limb* x) {
  if (decIsInfinity(x)) {
    decSetInfinity(dst, 0);
    return 0;
  }
  if (decIsNaN(x)) {
    decSetNaN(dst);
    return 0;
  }
  ScratchMark mark;
  Limb* s = decAllocate();
  Limb* t = decAllocate();
  // Both summands are positive, so nothing cancels and small arguments need no series.
  decExpKernel(s, x, ExpBase::kE);
  decReciprocal(t, s);
  add(s, s, t);
  divWord(dst, s, 2);
  return 0;
}

Limb decTanhWorker(Limb* dst, const Limb* x) {
  if (decIsNaN(x) || decIsZero(x)) {
    decCopy(dst, x);
    return 0;
  }
  // The sign is read before any write to dst, which may be the same number as x.
  const int sign = decSign(x);
  if (decIsInfinity(x)) {
    setOne(dst);
    setSign(dst, sign);
    return 0;
  }
  ScratchMark mark;
  Limb* c = decAllocate();
  Limb* s = decAllocate();
  Limb* t = decAllocate();
  // For |x| < 0.1 one running term feeds two series: after the division by k it belongs to
  // cosh(x), after the one by k + 1 to sinh(x)/x. With k = 2 these are x^2/2 and x^2/6; the result
  // is x * s / c.
  if (decExponent(x) < -1) {
    Limb* x2 = decAllocate();
    mul(x2, x, x);
    setOne(c);
    setOne(s);
    decCopy(t, x2);
    for (std::uint64_t k = 2;; k += 2) {
      divWord(t, t, k);
      add(c, c, t);
      divWord(t, t, k + 1);
      add(s, s, t);
      if (seriesDone(s, t)) break;
      mul(t, t, x2);
    }
    mul(s, s, x);
    div(dst, s, c);
    return 0;
  }
  // tanh(x) differs from 1 by about 2e^(-2x), which drops below the last digit near x = p *
  // ln(10)/2 = 1.1513p; 295/256 is just above that factor. At 16 digits the limit is 19, where the
  // difference is about 6e-17. This also avoids the exponential of a huge argument.
  const std::uint64_t limit = static_cast<std::uint64_t>(295 * gDecimal.precisionDigits / 256 + 1);
  if (decCompareWord(x, limit, true) >= 0) {
    setOne(dst);
    setSign(dst, sign);
    return 0;
  }
  // tanh(x) = (e^2x - 1) / (e^2x + 1) needs a single exponential. The numerator is formed first
  // because the next line overwrites s.
  mulWord(t, x, 2);
  decExpKernel(s, t, ExpBase::kE);
  setOne(t);
  sub(c, s, t);
  add(s, s, t);
  div(dst, c, s);
  return 0;
}

Limb decAsinhWorker(Limb* dst, const Limb* x) {
  if (decIsSpecial(x)) {
    decCopy(dst, x);
    return 0;
  }
  ScratchMark mark;
  const int sign = decSign(x);
  const std::int64_t e = decExponent(x);
  Limb* s = decAllocate();
  Limb* t = decAllocate();
  if (e < -1) {
    Limb* x2 = decAllocate();
    mul(x2, x, x);
    decNegate(x2);
    decCopy(t, x);
    decCopy(s, x);
    // The factor from term to term is -x^2 * k^2 / ((k+1)(k+2)), giving x - x^3/6 + 3x^5/40 and so
    // on.
    for (std::uint64_t k = 1;; k += 2) {
      const std::int64_t digits = termDigits(s, t);
      mulLeading(t, t, x2, digits);
      mulWord(t, t, k * k);
      divWordLeading(t, t, (k + 1) * (k + 2), digits);
      add(s, s, t);
      if (seriesDone(s, t)) break;
    }
    decCopy(dst, s);
    return 0;
  }
  // The logarithm is taken for |x| and the sign put back at the end; for negative x the sum x +
  // sqrt(x^2 + 1) would cancel.
  Limb* a = decAllocate();
  decCopy(a, x);
  setSign(a, 0);
  // Here x^2 is at least 10^p, so adding 1 changes nothing at p digits and ln(2|x|) is enough. At
  // 16 digits this starts at 1e8.
  if (2 * e >= gDecimal.precisionDigits) {
    decLnWorker(s, a);
    load(t, constLn2);
    add(s, s, t);
  } else {
    mul(t, a, a);
    Limb* one = decAllocate();
    setOne(one);
    add(t, t, one);
    decSqrtWorker(t, t);
    add(t, t, a);
    decLnWorker(s, t);
  }
  decCopy(dst, s);
  setSign(dst, sign);
  return 0;
}

Limb decAcoshWorker(Limb* dst, const Limb* x) {
  if (decIsNaN(x)) {
    decSetNaN(dst);
    return 0;
  }
  if (decIsInfinity(x) && decSign(x) == 0) {
    decSetInfinity(dst, 0);
    return 0;
  }
  if (decIsSpecial(x) || decSign(x) != 0 || decCompareWord(x, 1) < 0) {
    undefined(dst);
    return 0;
  }
  ScratchMark mark;
  Limb* s = decAllocate();
  Limb* t = decAllocate();
  Limb* one = decAllocate();
  setOne(one);
  if (2 * decExponent(x) >= gDecimal.precisionDigits) {
    decLnWorker(s, x);
    load(t, constLn2);
    add(dst, s, t);
    return 0;
  }
  mul(t, x, x);
  sub(t, t, one);
  decSqrtWorker(t, t);
  // The constant is 11 shifted by one place, so it holds 1.1. Below it the logarithm's argument
  // can be close to 1, so x - 1 + sqrt(x^2 - 1) goes to decLn1pWorker without the 1 being added.
  // For 1.09 that is 0.09 + 0.4337 = 0.5237.
  Limb* oneTenth = decAllocate();
  setWord(oneTenth, 11);
  shiftExponent(oneTenth, -1);
  if (decCompare(x, oneTenth) < 0) {
    sub(s, x, one);
    add(t, s, t);
    decLn1pWorker(dst, t);
  } else {
    add(t, x, t);
    decLnWorker(dst, t);
  }
  return 0;
}

Limb decAtanhWorker(Limb* dst, const Limb* x) {
  if (decIsNaN(x) || decIsZero(x)) {
    decCopy(dst, x);
    return 0;
  }
  if (decIsInfinity(x)) {
    undefined(dst);
    return 0;
  }
  const std::int64_t e = decExponent(x);
  // For |x| < 0.01 the quotient (1 + x) / (1 - x) is so near 1 that its logarithm would lose too
  // many digits.
  if (e < -2) {
    oddPowerSeries(dst, x, false);
    return 0;
  }
  // An exponent of 0 or more means |x| >= 1: exactly 1 or -1 is the pole and gives a signed
  // infinity with an overflow, anything larger is undefined.
  if (e >= 0) {
    if (decCompareWord(x, 1, true) == 0) {
      decSetInfinity(dst, decSign(x));
      recordArithmeticError(kErrOverflow);
    } else {
      undefined(dst);
    }
    return 0;
  }
  ScratchMark mark;
  Limb* one = decAllocate();
  Limb* u = decAllocate();
  Limb* v = decAllocate();
  setOne(one);
  // atanh(x) = ln((1 + x) / (1 - x)) / 2; for 0.5 that is ln(3) / 2 = 0.5493.
  add(u, one, x);
  sub(v, one, x);
  div(u, u, v);
  decLnWorker(u, u);
  divWord(dst, u, 2);
  return 0;
}

void decSinh(Limb* dst, const Limb* x) {
  // The worker's return value is the rounding limb, which decRound uses to bring the guarded
  // result back to the caller's precision.
  decRound(dst, decCallWithGuard(dst, x, guardForExponential(x), decSinhWorker));
}
void decCosh(Limb* dst, const Limb* x) {
  decRound(dst, decCallWithGuard(dst, x, guardForExponential(x), decCoshWorker));
}
void decTanh(Limb* dst, const Limb* x) { decRound(dst, decCallWithGuard(dst, x, 3, decTanhWorker)); }
void decAsinh(Limb* dst, const Limb* x) {
  decRound(dst, decCallWithGuard(dst, x, 3, decAsinhWorker));
}
void decAcosh(Limb* dst, const Limb* x) {
  decRound(dst, decCallWithGuard(dst, x, 3, decAcoshWorker));
}
void decAtanh(Limb* dst, const Limb* x) {
  decRound(dst, decCallWithGuard(dst, x, 3, decAtanhWorker));
}

}  // namespace orv

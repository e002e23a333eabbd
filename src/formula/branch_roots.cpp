// Branch k of the complex square and cube roots. The argument of z is split into whole quarter
// turns and a small angle, so that branches on the axes (sqrtc(-4; 0) = 2i) come out exact
// instead of carrying the rounding of pi.
#include "formula/formula_internal.h"
#include "numbers/decimal/complex.h"
#include "numbers/decimal/decimal_internal.h"
#include "numbers/decimal/number_value.h"
#include "numbers/functions/functions.h"

namespace orv {

namespace {

// Computes one chosen square or cube root of a complex number from its modulus and argument.
// cplxBranchRoot checks the branch index, settles zero and non-finite input itself, widens both
// parts by the guard digits and narrows the results back. In between, branchRootWide writes the
// argument as m quarter turns plus a small angle t, divides by n, and scales the cosine and sine
// by the root of the modulus.
constexpr int kBranchGuard = 4;

void roundedMultiply(Limb* d, const Limb* a, const Limb* b) { decRound(d, decMultiply(d, a, b)); }

// Everything at the widened precision; wa and wb are A and B widened. Writes re and im.
void branchRootWide(Limb* re, Limb* im, const Limb* wa, const Limb* wb, std::int64_t k, int n) {
  Limb* absA = decAllocate();
  Limb* absB = decAllocate();
  Limb* t = decAllocate();
  decCopy(absA, wa);
  if (decSign(absA) != 0) decNegate(absA);
  decCopy(absB, wb);
  if (decSign(absB) != 0) decNegate(absB);
  // Dividing the smaller part by the larger keeps t within an eighth of a turn; equal magnitudes
  // count as bNotAbove.
  const bool bNotAbove = decCompare(wb, wa, true) <= 0;
  const bool aPositive = decSign(wa) == 0 && !decIsZero(wa);
  const bool bNegative = decSign(wb) != 0 && !decIsZero(wb);
  std::int64_t q = 0;
  if (bNotAbove && aPositive) {
    q = 0;
    decAtan2Worker(t, wb, absA);
  } else if (bNotAbove) {
    q = 2;
    decAtan2Worker(t, wb, absA);
    decNegate(t);
    // Below the negative real axis the argument starts from -pi, not pi, so a whole turn comes
    // off: for k = 0, m = 2 - 4 = -2.
    if (bNegative) k -= 1;
  } else if (bNegative) {
    q = 3;
    decAtan2Worker(t, wa, absB);
    k -= 1;
  } else {
    q = 1;
    decAtan2Worker(t, wa, absB);
    decNegate(t);
  }
  const std::int64_t m = q + 4 * k;
  Limb* c = decAllocate();
  Limb* s = decAllocate();
  Limb* angle = decAllocate();
  if (m % n != 0) {
    decLoadConstant(angle, constPiQuarter);
    decRound(angle, decMultiplyWord(angle, angle, 2));
    decRound(angle, decMultiplyWord(angle, angle, static_cast<std::uint64_t>(m < 0 ? -m : m)));
    if (m < 0) decNegate(angle);
    decRound(angle, decAdd(angle, angle, t));
    decRound(angle, decDivideWord(angle, angle, static_cast<std::uint64_t>(n)));
    decSinCosKernel(s, c, angle);
  } else {
    // The turns divide evenly, so pi is not needed. For sqrt(-4) with k = 0: m = 2, r = 1, t = 0,
    // so c = 0 and s = 1, hence 2i. The double remainder brings a negative m / n into 0..3, as -1
    // to 3.
    const std::int64_t r = ((m / n) % 4 + 4) % 4;
    Limb* c0 = decAllocate();
    Limb* s0 = decAllocate();
    decRound(angle, decDivideWord(angle, t, static_cast<std::uint64_t>(n)));
    decSinCosKernel(s0, c0, angle);
    // Rotation by r quarter turns.
    const Limb* cs[4][2] = {{c0, s0}, {s0, c0}, {c0, s0}, {s0, c0}};
    decCopy(c, cs[r][0]);
    decCopy(s, cs[r][1]);
    if (r == 1 || r == 2) decNegate(c);
    if (r == 2 || r == 3) decNegate(s);
  }
  Limb* modulus = decAllocate();
  decHypotWorker(modulus, absA, absB);
  decRound(modulus, n == 2 ? decSqrtWorker(modulus, modulus) : decCbrtWorker(modulus, modulus));
  roundedMultiply(re, c, modulus);
  roundedMultiply(im, s, modulus);
}

}  // namespace

void cplxBranchRoot(Limb* dst, const Limb* z, const Limb* kArgument, int n) {
  std::int64_t k = 0;
  if (!valToInt(&k, kArgument) || k < 0 || k > n - 1) return cplxSetNaN(dst, kErrUndefined);
  const Limb* a = z;
  const Limb* b = cplxImag(z);
  if (decIsNaN(a) || decIsNaN(b) || decIsInfinity(a) || decIsInfinity(b))
    return cplxSetNaN(dst, kErrUndefined);
  if (decIsZero(a) && decIsZero(b)) {
    decSetZero(dst, decSign(a));
    decSetZero(cplxImag(dst), 0);
    return;
  }
  PrecisionScope scope;
  ScratchMark mark;
  const std::int64_t wide = scope.saved() + kBranchGuard;
  Limb* wa = scratchAllocate(decWordsFor(wide));
  Limb* wb = scratchAllocate(decWordsFor(wide));
  Limb* re = scratchAllocate(decWordsFor(wide));
  Limb* im = scratchAllocate(decWordsFor(wide));
  decWiden(wa, a, kBranchGuard);
  decWiden(wb, b, kBranchGuard);
  scope.set(wide);
  branchRootWide(re, im, wa, wb, k, n);
  // The imaginary part of dst starts after a real part of the caller's precision, so that
  // precision must be back before either part is written.
  scope.restore();
  decRound(dst, decNarrow(dst, re, kBranchGuard));
  decRound(cplxImag(dst), decNarrow(cplxImag(dst), im, kBranchGuard));
}

}  // namespace orv

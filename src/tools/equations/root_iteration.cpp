// Convergence needs no error estimate: each part is rounded to the requested digits and a root
// has settled when one of its parts kept the same rounded value over the last six sweeps.
#include "tools/equations/root_iteration.h"

#include <algorithm>

#include "app/app_error.h"
#include "numbers/cancel.h"
#include "numbers/decimal/complex.h"
#include "numbers/decimal/conversions.h"
#include "numbers/decimal/decimal.h"
#include "numbers/decimal/number_text.h"

namespace orv {
namespace {

constexpr int kHistory = 6;

Limb* part(Limb* z, int which) {
  return which == 0 ? z : cplxImag(z);
}

// 1 * 10^e at the current precision.
void setPowerOfTen(Limb* x, std::int64_t e) {
  decRound(x, decFromWord(x, 1));
  decSetExponent(x, e);
}

// The exponent of the larger part; kNoStep for zero.
std::int64_t magnitudeExponent(const Limb* z) {
  std::int64_t e = kNoStep;
  if (!decIsZero(z)) e = decExponent(z);
  if (!decIsZero(cplxImag(z))) e = std::max(e, decExponent(cplxImag(z)));
  return e;
}

// The step t against a root of the given magnitude exponent, as a power of ten.
std::int64_t relativeStep(const Limb* t, std::int64_t size) {
  const std::int64_t step = magnitudeExponent(t);
  if (step == kNoStep) return kNoStep;
  return size == kNoStep ? step : step - size;
}

// d = the product of z_i - z_j over j != i (t a temporary).
void productOfDifferences(Limb* d, Limb* t, const Limb* z, int m, int i) {
  const std::size_t cw = cplxWords();
  const Limb* zi = z + static_cast<std::size_t>(i) * cw;
  bool first = true;
  for (int j = 0; j < m; ++j) {
    if (j == i) continue;
    if (first) {
      cplxSubtract(d, zi, z + static_cast<std::size_t>(j) * cw);
      first = false;
    } else {
      cplxSubtract(t, zi, z + static_cast<std::size_t>(j) * cw);
      cplxMultiply(d, d, t);
    }
  }
}

// z_i met another iterate (x^2 - 2 sends z_0 = 1 onto z_1 = 1 + i in the first sweep): v / 0
// would end the iteration in NaN, so z_i moves off by 1 + i and the iteration goes on.
void moveOffTwin(Limb* zi, Limb* t, std::int64_t& largest) {
  cplxParse(t, u"1+i", 3, 0);
  cplxAdd(zi, zi, t);
  largest = std::max<std::int64_t>(largest, 1);
}

struct History {
  Limb* slots;  // root i, part p, slot s at ((i * 2 + p) * 6 + s) * decWords()
  Limb* at(int root, int which, int slot) const {
    return slots + ((static_cast<std::size_t>(root) * 2 + which) * kHistory + slot) * decWords();
  }
};

bool partIsConstant(const History& h, int root, int which) {
  for (int s = 1; s < kHistory; ++s)
    if (decCompare(h.at(root, which, 0), h.at(root, which, s)) != 0) return false;
  return true;
}

// Two consecutive rounded values agree when both are zero, or share the sign and differ by
// less than one part in 10^4.
bool pairAgrees(const Limb* newer, const Limb* older, const Limb* one, const Limb* limit) {
  const bool newerZero = decIsZero(newer);
  const bool olderZero = decIsZero(older);
  if (newerZero && olderZero) return true;
  if (newerZero || olderZero || decSign(newer) != decSign(older)) return false;
  ScratchMark mark;
  Limb* q = decAllocate();
  decRound(q, decCallWithGuard2(q, newer, older, 3, decDivide));
  decRound(q, decSubtract(q, q, one));
  return decCompare(q, limit, true) < 0;
}

struct PartLimits {
  Limb* one;
  Limb* limit;  // 10^-4
  Limb* tenth;
};

// True when all five pairs of consecutive values, newest first, agree.
bool partDrifts(const History& h, int root, int which, int slot, const PartLimits& l) {
  int s = slot;
  for (int pair = 0; pair < kHistory - 1; ++pair) {
    const int older = (s + kHistory - 1) % kHistory;
    if (!pairAgrees(h.at(root, which, s), h.at(root, which, older), l.one, l.limit)) return false;
    s = older;
  }
  return true;
}

bool partStaysSmall(const History& h, int root, int which, const PartLimits& l) {
  for (int s = 0; s < kHistory; ++s)
    if (decCompare(h.at(root, which, s), l.tenth, true) >= 0) return false;
  return true;
}

// A root has settled when one part is constant and the other is constant, drifts smoothly or
// hovers below 0.1. A part that jumps about at full size means the iteration is stuck on a line
// of symmetry (a real quadratic with root mean 1 keeps both start values 1 and 1 + i on Re z = 1
// for ever), not that the root was found.
bool rootSettled(const History& h, int root, int slot, const PartLimits& l, bool* stuck) {
  *stuck = false;
  for (int which = 0; which < 2; ++which) {
    if (!partIsConstant(h, root, which)) continue;
    const int other = 1 - which;
    if (partIsConstant(h, root, other) || partDrifts(h, root, other, slot, l) ||
        partStaysSmall(h, root, other, l))
      return true;
    *stuck = true;
  }
  return false;
}

// A part that hovered without settling: kept when its last six values drifted smoothly,
// else taken as exactly zero when it is small (a real root's imaginary part, say).
void finishPart(Limb* dst, const History& h, int root, int which, int slot, const PartLimits& l) {
  const Limb* newest = h.at(root, which, slot);
  decCopy(dst, newest);
  if (partIsConstant(h, root, which)) return;
  if (!partDrifts(h, root, which, slot, l) && decCompare(newest, l.tenth, true) < 0)
    decSetZero(dst, 0);
}

// An iterate at a root of multiplicity k stops moving once p(z) rounds to zero, up to
// 10^(-P/k) away from the root: a real root can keep a constant imaginary part of 10^-41 that
// way. A part below 10^(-P/m) of the other part is below what P digits can tell for any
// multiplicity, so it becomes exactly zero.
void dropNegligiblePart(Limb* z, int m) {
  ScratchMark mark;
  Limb* bound = decAllocate();
  Limb* factor = decAllocate();
  setPowerOfTen(factor, -gDecimal.precisionDigits / m);
  for (int which = 0; which < 2; ++which) {
    Limb* small = part(z, which);
    decRound(bound, decMultiply(bound, part(z, 1 - which), factor));
    if (!decIsZero(small) && decCompare(small, bound, true) < 0) decSetZero(small, 0);
  }
}

}  // namespace

std::size_t cplxWordsAt(std::int64_t digits) {
  return 2 * decWordsFor(digits);
}

bool cplxIsZero(const Limb* z) {
  return decIsZero(z) && decIsZero(cplxImag(z));
}

void iterationStartValues(Limb* z, int m) {
  const std::size_t cw = cplxWords();
  ScratchMark mark;
  Limb* c = cplxAllocate();
  cplxParse(c, u"1+i", 3, 0);
  decRound(z, decFromWord(z, 1));
  decSetZero(cplxImag(z), 0);
  for (int k = 1; k < m; ++k) cplxMultiply(z + k * cw, z + (k - 1) * cw, c);
}

std::int64_t iterationSweep(const Limb* p, int m, Limb* z) {
  const std::size_t cw = cplxWords();
  const auto coef = [&](int k) { return p + static_cast<std::size_t>(k) * cw; };
  const auto root = [&](int k) { return z + static_cast<std::size_t>(k) * cw; };
  ScratchMark mark;
  Limb* v = cplxAllocate();
  Limb* power = cplxAllocate();
  Limb* d = cplxAllocate();
  Limb* t = cplxAllocate();
  std::int64_t largest = kNoStep;
  for (int i = 0; i < m; ++i) {
    Limb* zi = root(i);
    cplxCopy(v, coef(0));
    cplxCopy(power, zi);
    for (int k = 1; k < m; ++k) {
      cplxMultiply(t, coef(k), power);
      cplxAdd(v, v, t);
      cplxMultiply(power, power, zi);
    }
    cplxAdd(v, v, power);  // the leading coefficient is exactly 1
    productOfDifferences(d, t, z, m, i);
    if (cplxIsZero(v)) continue;  // z_i is a root: no correction (and no 0/0 beside a twin)
    if (cplxIsZero(d)) {
      moveOffTwin(zi, t, largest);
      continue;
    }
    cplxDivide(t, v, d);
    const std::int64_t size = magnitudeExponent(zi);
    cplxSubtract(zi, zi, t);
    largest = std::max(largest, relativeStep(t, size));
  }
  return largest;
}

// v = p(z) for real coefficients and a non-real z, in real arithmetic: the remainder b_1 x + r_0
// of p by x^2 - s x - t, the real quadratic with root z (s = 2 Re z, t = -|z|^2), taken at z.
// Two real products a step where Horner's rule takes four.
void evaluateReal(Limb* v, const Limb* p, int m, const Limb* z) {
  const std::size_t cw = cplxWords();
  const auto coef = [&](int k) { return p + static_cast<std::size_t>(k) * cw; };
  ScratchMark mark;
  Limb* s = decAllocate();
  Limb* t = decAllocate();
  Limb* u = decAllocate();
  Limb* older = decAllocate();  // b_(k+2)
  Limb* newer = decAllocate();  // b_(k+1)
  Limb* next = decAllocate();
  decRound(s, decMultiplyWord(s, z, 2));
  decRound(t, decMultiply(t, z, z));
  decRound(u, decMultiply(u, cplxImag(z), cplxImag(z)));
  decRound(t, decAdd(t, t, u));
  decNegate(t);
  decRound(older, decFromWord(older, 1));  // b_m = a_m = 1
  decRound(newer, decAdd(newer, coef(m - 1), s));
  for (int k = m - 2; k >= 1; --k) {
    decRound(next, decMultiply(next, s, newer));
    decRound(u, decMultiply(u, t, older));
    decRound(next, decAdd(next, next, u));
    decRound(next, decAdd(next, next, coef(k)));
    std::swap(older, newer);
    std::swap(newer, next);
  }
  decRound(u, decMultiply(u, t, older));
  decRound(u, decAdd(u, u, coef(0)));
  decRound(v, decMultiply(v, newer, z));
  decRound(v, decAdd(v, v, u));
  decRound(cplxImag(v), decMultiply(cplxImag(v), newer, cplxImag(z)));
}

// Digits a quotient v / d must carry beyond the relative size of its step, so that its error
// stays below the last digit of the root it corrects.
constexpr std::int64_t kQuotientGuard = 25;
constexpr std::int64_t kShortDigits = 38;

std::int64_t StepForecast::next() const {
  if (last == kNoStep || last >= 0) return last;
  return squares ? 2 * last : last;
}

void StepForecast::record(std::int64_t step) {
  // Quadratic: the new step at least 1.8 times as many digits down as the last one.
  squares = step != kNoStep && step < 0 &&
            (raised || (last != kNoStep && last < 0 && step * 10 <= last * 18));
  raised = false;
  last = step;
}

std::int64_t iterationSweepMixed(const Limb* p, int m, Limb* z, std::int64_t expectedStep) {
  const std::int64_t full = gDecimal.precisionDigits;
  const std::size_t cw = cplxWords();
  const auto coef = [&](int k) { return p + static_cast<std::size_t>(k) * cw; };
  const auto root = [&](int k) { return z + static_cast<std::size_t>(k) * cw; };
  // Once the steps are small, the quotient needs only the digits of the step: the residual v is
  // computed in full, the product d and the division at this shorter precision.
  std::int64_t shortDigits = full;
  if (expectedStep != kNoStep)
    shortDigits = std::max(kShortDigits, full + expectedStep + kQuotientGuard);
  const bool useShort = shortDigits + kShortDigits <= full;
  const PrecisionScope scope;
  ScratchMark mark;
  Limb* v = cplxAllocate();
  Limb* d = cplxAllocate();
  Limb* t = cplxAllocate();
  Limb* difference = cplxAllocate();
  Limb* shortV = cplxAllocate();
  Limb* shortD = cplxAllocate();
  Limb* shortT = cplxAllocate();
  bool realCoefficients = true;
  for (int k = 0; k < m; ++k) realCoefficients = realCoefficients && cplxIsReal(coef(k));
  std::int64_t largest = kNoStep;
  for (int i = 0; i < m; ++i) {
    Limb* zi = root(i);
    if (realCoefficients && !cplxIsReal(zi)) {
      evaluateReal(v, p, m, zi);
    } else {
      cplxAdd(v, zi, coef(m - 1));  // Horner's rule; the leading coefficient is exactly 1
      for (int k = m - 2; k >= 0; --k) {
        cplxMultiply(v, v, zi);
        cplxAdd(v, v, coef(k));
      }
    }
    if (cplxIsZero(v)) continue;  // z_i is a root: no correction (and no 0/0 beside a twin)
    const std::int64_t size = magnitudeExponent(zi);
    bool done = false;
    if (useShort) {
      // The differences in full (close roots cancel), then shortened and multiplied.
      bool first = true;
      for (int j = 0; j < m; ++j) {
        if (j == i) continue;
        cplxSubtract(difference, zi, root(j));
        scope.set(shortDigits);
        cplxConvertPrecision(first ? shortD : shortT, shortDigits, difference, full);
        if (!first) cplxMultiply(shortD, shortD, shortT);
        first = false;
        scope.restore();
      }
      scope.set(shortDigits);
      if (!cplxIsZero(shortD)) {
        cplxConvertPrecision(shortV, shortDigits, v, full);
        cplxDivide(shortT, shortV, shortD);
        if (full + relativeStep(shortT, size) + kQuotientGuard <= shortDigits) {
          scope.restore();
          cplxConvertPrecision(t, full, shortT, shortDigits);
          done = true;
        }
      }
      scope.restore();
    }
    if (!done) {
      productOfDifferences(d, t, z, m, i);
      if (cplxIsZero(d)) {
        moveOffTwin(zi, t, largest);
        continue;
      }
      cplxDivide(t, v, d);
    }
    cplxSubtract(zi, zi, t);
    largest = std::max(largest, relativeStep(t, size));
  }
  return largest;
}

void settleRoots(const Limb* p, int m, std::int64_t digits, Limb* z, StepForecast* forecast) {
  const std::size_t cw = cplxWords();
  const auto root = [&](int k) { return z + static_cast<std::size_t>(k) * cw; };
  ScratchMark mark;
  History h{scratchAllocate(static_cast<std::size_t>(m) * 2 * kHistory * decWords())};
  PartLimits limits{decAllocate(), decAllocate(), decAllocate()};
  setPowerOfTen(limits.one, 0);
  setPowerOfTen(limits.limit, -4);
  setPowerOfTen(limits.tenth, -1);
  // A small step with unequal parts, so that it leaves any line of symmetry.
  Limb* nudge = cplxAllocate();
  // Written in standard notation, whatever separators the user has chosen.
  cplxParse(nudge, u"0.001+0.002i", 12, TextFlag::InvariantSeparators);
  const std::int64_t limit = 3 * m * digits;
  int slot = kHistory - 1;  // the first sweep writes slot 0
  for (std::int64_t sweep = 1;; ++sweep) {
    if (forecast != nullptr)
      forecast->record(iterationSweepMixed(p, m, z, forecast->next()));
    else
      iterationSweep(p, m, z);
    slot = (slot + 1) % kHistory;
    for (int i = 0; i < m; ++i)
      for (int which = 0; which < 2; ++which)
        decRoundDigits(h.at(i, which, slot), part(root(i), which), digits);

    if (sweep >= kHistory) {
      bool settled = true;
      for (int i = 0; i < m; ++i) {
        bool stuck = false;
        if (rootSettled(h, i, slot, limits, &stuck)) continue;
        settled = false;
        if (stuck) cplxAdd(root(i), root(i), nudge);  // off the line of symmetry
      }
      if (settled) break;
    }
    if (sweep >= limit) {
      raiseAppError(kAppErrNotConverged);
      return;
    }
    if (computationCancel().requested()) {
      raiseAppError(kAppErrStopped);
      return;
    }
  }
  for (int i = 0; i < m; ++i) {
    for (int which = 0; which < 2; ++which)
      finishPart(part(root(i), which), h, i, which, slot, limits);
    dropNegligiblePart(root(i), m);
  }
}

void solveFactor(Limb* p, int d, std::int64_t digits, Limb* z, MonicSolver solveMonic) {
  const std::size_t cw = cplxWords();
  if (d == 1) {
    cplxDivide(z, p, p + cw);
    cplxNegate(z, z);
    cplxRoundDigits(z, z, digits);
    return;
  }
  Limb* lead = p + d * cw;
  for (int k = d - 1; k >= 0; --k) cplxDivide(p + k * cw, p + k * cw, lead);
  decRound(lead, decFromWord(lead, 1));
  decSetZero(cplxImag(lead), 0);
  if (cplxIsZero(p)) {
    raiseAppError(kAppErrInternal);
    return;
  }
  solveMonic(p, d, digits, z);
}

}  // namespace orv

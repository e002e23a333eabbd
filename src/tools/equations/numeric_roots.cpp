// The numeric solver: zero roots split off, degree 1 directly, otherwise Durand-Kerner on the
// monic polynomial with every update visible to the later roots of the same sweep. Convergence
// needs no error estimate: each part is rounded to the requested digits and a root has settled
// when one of its parts kept the same rounded value over the last six sweeps.
#include <utility>

#include "app/app_error.h"
#include "numbers/decimal/complex.h"
#include "numbers/decimal/conversions.h"
#include "numbers/decimal/decimal.h"
#include "numbers/decimal/number_text.h"
#include "tools/equations/equations.h"

namespace orv {
namespace {

constexpr std::int64_t kPerMille[kMaxEquationDegree + 1] = {1000, 950, 482, 320, 230, 184,
                                                            130,  110, 95,  84,  76};
// The table alone determines a double or triple root to only about 1.04 R digits: its iterates
// then scatter by about one unit of the R-th digit and seldom round alike six sweeps running
// ((x - 8)^2 at R = 10). Three more digits per degree keep the scatter well below that unit.
constexpr std::int64_t kGuardPerDegree = 3;
constexpr int kHistory = 6;

std::size_t cplxWordsAt(std::int64_t digits) {
  return 2 * (static_cast<std::size_t>((digits + 18) / 19) + 1);
}

bool cplxIsZero(const Limb* z) {
  return decIsZero(z) && decIsZero(cplxImag(z));
}

Limb* part(Limb* z, int which) {
  return which == 0 ? z : cplxImag(z);
}

// 1 * 10^e at the current precision.
void setPowerOfTen(Limb* x, std::int64_t e) {
  decRound(x, decFromWord(x, 1));
  decSetExponent(x, e);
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

// p: the monic polynomial of degree m (a_0 .. a_m, a_m exactly 1) at the working precision;
// z receives m roots.
void durandKerner(const Limb* p, int m, std::int64_t digits, Limb* z) {
  const std::size_t cw = cplxWords();
  if (m < 2 || m > kMaxEquationDegree || cplxIsZero(p)) {
    raiseAppError(kAppErrInternal);
    return;
  }
  ScratchMark mark;
  const auto coef = [&](int k) { return p + static_cast<std::size_t>(k) * cw; };
  const auto root = [&](int k) { return z + static_cast<std::size_t>(k) * cw; };

  Limb* c = cplxAllocate();
  cplxParse(c, u"1+i", 3, 0);
  decRound(root(0), decFromWord(root(0), 1));
  decSetZero(cplxImag(root(0)), 0);
  for (int k = 1; k < m; ++k) cplxMultiply(root(k), root(k - 1), c);

  History h{scratchAllocate(static_cast<std::size_t>(m) * 2 * kHistory * decWords())};
  PartLimits limits{decAllocate(), decAllocate(), decAllocate()};
  setPowerOfTen(limits.one, 0);
  setPowerOfTen(limits.limit, -4);
  setPowerOfTen(limits.tenth, -1);
  // A small step with unequal parts, so that it leaves any line of symmetry.
  Limb* nudge = cplxAllocate();
  cplxParse(nudge, u"0.001+0.002i", 12, 0);
  Limb* v = cplxAllocate();
  Limb* power = cplxAllocate();
  Limb* d = cplxAllocate();
  Limb* t = cplxAllocate();
  const std::int64_t limit = 3 * m * digits;
  int slot = kHistory - 1;  // the first sweep writes slot 0
  for (std::int64_t sweep = 1;; ++sweep) {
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
      bool first = true;
      for (int j = 0; j < m; ++j) {
        if (j == i) continue;
        if (first) {
          cplxSubtract(d, zi, root(j));
          first = false;
        } else {
          cplxSubtract(t, zi, root(j));
          cplxMultiply(d, d, t);
        }
      }
      if (cplxIsZero(v)) continue;  // z_i is a root: no correction (and no 0/0 beside a twin)
      if (cplxIsZero(d)) {
        // z_i met another iterate (x^2 - 2 sends z_0 = 1 onto z_1 = 1 + i in the first
        // sweep): v / 0 would end the iteration in NaN, so move z_i off by c and go on.
        cplxAdd(zi, zi, c);
        continue;
      }
      cplxDivide(t, v, d);
      cplxSubtract(zi, zi, t);
    }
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
    if (appErrorCode() != 0) return;
  }
  for (int i = 0; i < m; ++i) {
    for (int which = 0; which < 2; ++which)
      finishPart(part(root(i), which), h, i, which, slot, limits);
    dropNegligiblePart(root(i), m);
  }
}

// True when entry a belongs after entry b.
bool comesAfter(const Limb* a, const Limb* b) {
  const bool realA = cplxIsReal(a);
  const bool realB = cplxIsReal(b);
  if (realA != realB) return realB;
  int c = decCompare(a, b);
  if (c != 0) return c > 0;
  if (realA) return false;
  c = decCompare(cplxImag(a), cplxImag(b), true);
  if (c != 0) return c > 0;
  return decSign(cplxImag(a)) == 0 && decSign(cplxImag(b)) == 1;
}

bool sameRoot(const Limb* a, const Limb* b) {
  const bool realA = cplxIsReal(a);
  if (realA != cplxIsReal(b)) return false;
  if (decCompare(a, b) != 0) return false;
  return realA || decCompare(cplxImag(a), cplxImag(b)) == 0;
}

}  // namespace

std::int64_t workingPrecision(std::int64_t digits, int degree) {
  const int n = degree < kMaxEquationDegree ? degree : kMaxEquationDegree;
  const std::int64_t f = kPerMille[n];
  return (1000 * digits + f - 1) / f + kGuardPerDegree * n;
}

void reserveRootList(RootList& roots, int n) {
  roots.count = -1;
  for (int k = 0; k < n && k < kMaxEquationDegree; ++k) {
    RootEntry& e = roots.entries[k];
    e.value = reinterpret_cast<Limb*>(heapAllocate(cplxWords() * sizeof(Limb)));
    cplxSetZero(e.value, 0);
    e.exact[0] = 0;
    e.multiplicity = 0;
  }
}

void solvePolynomialNumeric(const Limb* coefficients, int degree, std::int64_t digits,
                            std::uint32_t flags, RootList& roots) {
  roots.count = -1;
  const std::int64_t pagePrecision = gDecimal.precisionDigits;
  if (digits > pagePrecision || digits < 1 || degree < 1 || degree > kMaxEquationDegree) {
    raiseAppError(kAppErrInternal);
    return;
  }
  const std::int64_t precision = workingPrecision(digits, degree);
  const std::size_t pageWords = cplxWords();
  const std::size_t cw = cplxWordsAt(precision);
  ScratchMark mark;
  Limb* a = scratchAllocate(static_cast<std::size_t>(degree + 1) * cw);
  Limb* z = scratchAllocate(static_cast<std::size_t>(degree) * cw);
  for (int k = 0; k <= degree; ++k)
    cplxConvertPrecision(a + k * cw, precision, coefficients + k * pageWords, pagePrecision);
  decSetPrecision(precision);
  takeArithmeticError(kAppErrInternal);
  for (int k = 0; k < degree; ++k) roots.entries[k].exact[0] = 0;

  int zeros = 0;
  while (zeros <= degree && cplxIsZero(a + zeros * cw)) ++zeros;
  const auto restore = [&] { decSetPrecision(pagePrecision); };
  if (zeros > degree) {
    restore();
    raiseAppError(kAppErrInternal);
    return;
  }
  const int m = degree - zeros;
  Limb* p = a + zeros * cw;  // the coefficients shifted down past the zero roots
  if (m == 1) {
    cplxDivide(z, p, p + cw);
    cplxNegate(z, z);
    cplxRoundDigits(z, z, digits);
  } else if (m >= 2) {
    Limb* lead = p + m * cw;
    for (int k = m - 1; k >= 0; --k) cplxDivide(p + k * cw, p + k * cw, lead);
    decRound(lead, decFromWord(lead, 1));
    decSetZero(cplxImag(lead), 0);
    durandKerner(p, m, digits, z);
  }
  if (appErrorCode() != 0) {
    restore();
    return;
  }
  for (int k = m; k < degree; ++k) cplxSetZero(z + k * cw, 0);
  for (int k = 0; k < degree; ++k) {
    cplxConvertPrecision(roots.entries[k].value, pagePrecision, z + k * cw, precision);
    roots.entries[k].multiplicity = 1;
  }
  restore();
  roots.count = degree;
  sortRoots(roots);
  if ((flags & KeepDuplicates) == 0) mergeEqualRoots(roots);
  if ((flags & RealRootsOnly) != 0) keepRealRoots(roots);
  if (appErrorCode() != 0) roots.count = -1;
}

void sortRoots(RootList& roots) {
  const std::int64_t n = roots.count;
  for (std::int64_t pass = 0; pass + 1 < n; ++pass)
    for (std::int64_t j = 0; j + 1 < n; ++j)
      if (comesAfter(roots.entries[j].value, roots.entries[j + 1].value))
        std::swap(roots.entries[j], roots.entries[j + 1]);
}

void mergeEqualRoots(RootList& roots) {
  std::int64_t kept = 0;
  for (std::int64_t i = 0; i < roots.count; ++i) {
    if (kept > 0 && sameRoot(roots.entries[kept - 1].value, roots.entries[i].value)) {
      roots.entries[kept - 1].multiplicity += roots.entries[i].multiplicity;
    } else {
      if (kept != i) std::swap(roots.entries[kept], roots.entries[i]);
      ++kept;
    }
  }
  if (roots.count > 0) roots.count = kept;
}

void keepRealRoots(RootList& roots) {
  while (roots.count > 0 && !cplxIsReal(roots.entries[roots.count - 1].value)) --roots.count;
}

}  // namespace orv

// The numeric solver: zero roots split off; coefficients with rational parts split into
// square-free factors, each root taking its factor's multiplicity; degree 1 directly; otherwise
// Durand-Kerner on the monic factor, its roots brought near 1 by a power of ten, started at low
// precision and doubled as the roots settle, so that only the last sweeps, those the convergence
// test looks at, run at the full working precision.
#include <algorithm>
#include <cmath>
#include <utility>

#include "app/app_error.h"
#include "numbers/cancel.h"
#include "numbers/decimal/complex.h"
#include "numbers/decimal/conversions.h"
#include "numbers/decimal/decimal.h"
#include "numbers/integer/big_unsigned.h"
#include "numbers/integer/integer_functions.h"
#include "numbers/integer/rational.h"
#include "numbers/integer/width.h"
#include "tools/equations/equations.h"
#include "tools/equations/root_iteration.h"
#include "tools/equations/square_free.h"

namespace orv {
namespace {

constexpr std::int64_t kPerMille[kMaxEquationDegree + 1] = {1000, 950, 482, 320, 230, 184,
                                                            130,  110, 95,  84,  76};
// The table alone determines a double or triple root to only about 1.04 R digits: its iterates
// then scatter by about one unit of the R-th digit and seldom round alike six sweeps running
// ((x - 8)^2 at R = 10). Three more digits per degree keep the scatter well below that unit.
constexpr std::int64_t kGuardPerDegree = 3;
// The first precision of the iteration; each later one doubles it.
constexpr std::int64_t kFirstDigits = 38;
// Roots are scaled by a power of ten when the root bound lies beyond 10^3 or below 10^-3.
constexpr double kScaleRange = 3;
constexpr double kMaxScale = 1e15;
// Decimal coefficients longer than this many digits are not tried as exact rationals.
constexpr std::int64_t kMaxRationalDigits = 400;

// ---- roots far from 1 ------------------------------------------------------------------------

// log10 of the larger part of z, about; -infinity for zero.
double log10Magnitude(const Limb* z) {
  double best = -HUGE_VAL;
  for (const Limb* x : {z, cplxImag(z)}) {
    if (decIsSpecial(x)) continue;
    const double lead = static_cast<double>(decLeadingDigits(x, 19)) * 1e-18;
    best = std::max(best, static_cast<double>(decExponent(x)) + std::log10(lead));
  }
  return best;
}

// k for the substitution x = 10^k y, from Fujiwara's bound 2 max |a_(m-j)|^(1/j) (|a_0 / 2|^(1/m)
// for j = m) of the monic p: 0 while the bound lies inside the fixed range around 1.
std::int64_t scaleExponent(const Limb* p, int m) {
  const std::size_t cw = cplxWords();
  double bound = -HUGE_VAL;
  for (int j = 1; j <= m; ++j) {
    double size = log10Magnitude(p + static_cast<std::size_t>(m - j) * cw);
    if (j == m) size -= std::log10(2.0);
    bound = std::max(bound, size / j);
  }
  bound += std::log10(2.0);
  // Beyond kMaxScale the exponents k (j - m) could leave the exponent range; such polynomials
  // keep the unscaled iteration.
  if (std::fabs(bound) <= kScaleRange || std::fabs(bound) > kMaxScale) return 0;
  return static_cast<std::int64_t>(std::floor(bound));
}

// z times 10^shift, exactly.
void shiftExponent(Limb* z, std::int64_t shift) {
  for (Limb* x : {z, cplxImag(z)})
    if (!decIsSpecial(x)) decSetExponent(x, decExponent(x) + shift);
}

// ---- the iteration ---------------------------------------------------------------------------

// Sweeps at the current precision q until the steps fall below 10^(-q/2), or stop shrinking
// once below 10^-4 (a cluster of roots, determined only so far at this precision); false when
// the limit came first.
bool settleAtLowPrecision(const Limb* p, int m, Limb* z, std::int64_t q, std::int64_t limit,
                          StepForecast& forecast) {
  std::int64_t best = 0;
  int sinceBest = 0;
  for (std::int64_t sweep = 0; sweep < limit; ++sweep) {
    const std::int64_t step = iterationSweepMixed(p, m, z, forecast.next());
    forecast.record(step);
    if (computationCancel().requested()) {
      raiseAppError(kAppErrStopped);
      return false;
    }
    if (step < -q / 2) return true;
    if (step < best) {
      best = step;
      sinceBest = 0;
    } else if (best < -4 && ++sinceBest >= 4) {
      return true;
    }
  }
  return false;
}

// Start values refined at precisions 38, 76, ... up to half the working precision P; z
// receives them at P, and forecast what the sweeps at P can expect.
void warmStart(const Limb* p, int m, std::int64_t digits, Limb* z, StepForecast& forecast) {
  const std::int64_t full = gDecimal.precisionDigits;
  const std::size_t fullWords = cplxWords();
  iterationStartValues(z, m);
  if (2 * kFirstDigits > full) return;
  ScratchMark mark;
  Limb* low = scratchAllocate(static_cast<std::size_t>(m + 1) * fullWords);
  Limb* lowRoots = scratchAllocate(static_cast<std::size_t>(m) * fullWords);
  const PrecisionScope scope;
  for (std::int64_t q = kFirstDigits; 2 * q <= full; q *= 2) {
    scope.set(q);
    const std::size_t w = cplxWords();
    for (int k = 0; k <= m; ++k) cplxConvertPrecision(low + k * w, q, p + k * fullWords, full);
    for (int k = 0; k < m; ++k) cplxConvertPrecision(lowRoots + k * w, q, z + k * fullWords, full);
    const bool settled = settleAtLowPrecision(low, m, lowRoots, q, 3 * m * digits, forecast);
    scope.restore();
    for (int k = 0; k < m; ++k) cplxConvertPrecision(z + k * fullWords, full, lowRoots + k * w, q);
    if (!settled) {
      forecast = StepForecast{};
      return;
    }
    forecast.precisionRaised();
  }
}

// The m roots of the monic p (a_0 non-zero) into z, rounded to digits.
void solveMonic(Limb* p, int m, std::int64_t digits, Limb* z) {
  const std::size_t cw = cplxWords();
  const std::int64_t k = scaleExponent(p, m);
  if (k != 0)  // p(10^k y) / 10^(k m)
    for (int j = 0; j < m; ++j) shiftExponent(p + j * cw, k * (j - m));
  StepForecast forecast;
  warmStart(p, m, digits, z, forecast);
  if (appErrorCode() != 0) return;
  settleRoots(p, m, digits, z, &forecast);
  if (k != 0)
    for (int j = 0; j < m; ++j) shiftExponent(z + j * cw, k);
}

// ---- the exact view of decimal coefficients --------------------------------------------------

// The significant digits of a finite x.
std::int64_t significantDigits(const Limb* x) {
  std::int64_t last = gDecimal.limbCount;
  while (last > 1 && x[last] == 0) --last;
  std::int64_t digits = gDecimal.topLimbDigits + 19 * (last - 1);
  for (Limb w = x[last]; w % 10 == 0; w /= 10) --digits;
  return digits;
}

// x as an exact Rational into r at the current width; false when it is too long.
bool decimalAsRational(Limb* r, const Limb* x) {
  if (decIsZero(x)) {
    setRationalZero(r);
    return true;
  }
  if (decIsSpecial(x)) return false;
  const std::int64_t c = significantDigits(x);
  const std::int64_t shift = decExponent(x) - (c - 1);  // x = (c-digit integer) 10^shift
  if (c + std::abs(shift) > kMaxRationalDigits) return false;
  ScratchMark mark;
  Limb* y = decAllocate();
  Limb* power = bigScratch();
  decCopy(y, x);
  decSetExponent(y, c - 1);
  decToBig(ratNumerator(r), static_cast<std::int64_t>(bigWidth()), y);
  bigSetWord(ratDenominator(r), 1);
  powerOfTen(power, std::abs(shift));
  if (shift > 0)
    multiply(ratNumerator(r), ratNumerator(r), power);
  else
    bigCopy(ratDenominator(r), power);
  reduceFraction(ratNumerator(r), ratDenominator(r));
  r[0] = static_cast<Limb>(decSign(x));
  return true;
}

// The m + 1 complex decimals of p as pairs of exact Rationals into q at the current width.
bool decimalsAsRationals(Limb* q, const Limb* p, int m) {
  const std::size_t cw = cplxWords();
  const std::size_t rw = rationalWords();
  for (int k = 0; k <= m; ++k) {
    const Limb* x = p + k * cw;
    Limb* r = q + 2 * k * rw;
    if (!decimalAsRational(r, x) || !decimalAsRational(r + rw, cplxImag(x))) return false;
  }
  return true;
}

// ---- the solver ------------------------------------------------------------------------------

struct ExactView {
  const Limb* rationals;  // null, or the coefficients as Rationals of the given width
  std::int64_t width;
};

// The square-free factors when the coefficients allow them, else the whole polynomial.
int solveNonZeroRoots(Limb* p, int m, int zeros, std::int64_t digits, const void* context, Limb* z,
                      std::int64_t* multiplicity) {
  const ExactView& view = *static_cast<const ExactView*>(context);
  for (int k = 0; k < m; ++k) multiplicity[k] = 1;
  SquareFreeFactors factors;
  bool split = false;
  ScratchMark mark;
  if (m >= 2) {
    const IntegerWidthScope widthScope;
    if (view.rationals != nullptr) {
      setIntegerWidthFromLimbs(view.width);
      const std::size_t rw = rationalWords();
      Limb* pairs = scratchAllocate(static_cast<std::size_t>(m + 1) * 2 * rw);
      for (int k = 0; k <= m; ++k) {
        std::copy(view.rationals + (zeros + k) * rw, view.rationals + (zeros + k + 1) * rw,
                  pairs + 2 * k * rw);
        setRationalZero(pairs + (2 * k + 1) * rw);
      }
      split = splitIntoSquareFreeFactors(pairs, view.width, m, factors);
    } else {
      const std::uint32_t saved = openErrorScope();
      const std::int64_t limbs = limbsForDigits(2 * kMaxRationalDigits);
      setIntegerWidthFromLimbs(limbs);
      Limb* exact = scratchAllocate(static_cast<std::size_t>(m + 1) * 2 * rationalWords());
      if (decimalsAsRationals(exact, p, m) && arithmeticError() == kErrNone)
        split = splitIntoSquareFreeFactors(exact, limbs, m, factors);
      clearArithmeticError();
      closeErrorScope(saved);
    }
  }
  if (!split) {
    solveFactor(p, m, digits, z, solveMonic);
    return m;
  }
  const std::size_t cw = cplxWords();
  const std::int64_t precision = gDecimal.precisionDigits;
  const std::size_t rw = static_cast<std::size_t>(2 * factors.width + 1);
  Limb* factor = scratchAllocate(static_cast<std::size_t>(m + 1) * cw);
  int found = 0;
  for (int f = 0; f < factors.count && appErrorCode() == 0; ++f) {
    const int d = factors.degree[f];
    for (int k = 0; k <= d; ++k) {
      const Limb* c = factors.coefficients[f] + 2 * k * rw;
      rationalToDecAt(factor + k * cw, precision, c, factors.width);
      rationalToDecAt(cplxImag(factor + k * cw), precision, c + rw, factors.width);
    }
    solveFactor(factor, d, digits, z + found * cw, solveMonic);
    for (int k = 0; k < d; ++k) multiplicity[found + k] = factors.multiplicity[f];
    found += d;
  }
  return found;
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

void solveAroundZeroRoots(const Limb* coefficients, int degree, std::int64_t digits,
                          std::uint32_t flags, RootList& roots, NonZeroRoots solve,
                          const void* context) {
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
  std::int64_t multiplicity[kMaxEquationDegree] = {};
  for (int k = 0; k <= degree; ++k)
    cplxConvertPrecision(a + k * cw, precision, coefficients + k * pageWords, pagePrecision);
  const PrecisionScope scope(precision);
  takeArithmeticError(kAppErrInternal);
  for (int k = 0; k < degree; ++k) roots.entries[k].exact[0] = 0;

  int zeros = 0;
  while (zeros <= degree && cplxIsZero(a + zeros * cw)) ++zeros;
  if (zeros > degree) {
    raiseAppError(kAppErrInternal);
    return;
  }
  const int m = degree - zeros;
  // the coefficients shifted down past the zero roots
  const int found = m > 0 ? solve(a + zeros * cw, m, zeros, digits, context, z, multiplicity) : 0;
  if (appErrorCode() != 0) return;
  for (int k = 0; k < zeros; ++k) {
    cplxSetZero(z + (found + k) * cw, 0);
    multiplicity[found + k] = 1;
  }
  std::int64_t count = 0;
  for (int k = 0; k < found + zeros; ++k) {
    // The exact stage confirms each of a k-fold root's k entries by a division of its own.
    const std::int64_t copies = (flags & KeepDuplicates) != 0 ? multiplicity[k] : 1;
    for (std::int64_t c = 0; c < copies; ++c, ++count) {
      cplxConvertPrecision(roots.entries[count].value, pagePrecision, z + k * cw, precision);
      roots.entries[count].multiplicity = copies == 1 ? multiplicity[k] : 1;
    }
  }
  scope.restore();
  roots.count = count;
  sortRoots(roots);
  if ((flags & KeepDuplicates) == 0) mergeEqualRoots(roots);
  if ((flags & RealRootsOnly) != 0) keepRealRoots(roots);
  if (appErrorCode() != 0) roots.count = -1;
}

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
  const ExactView view{nullptr, 0};
  solveAroundZeroRoots(coefficients, degree, digits, flags, roots, solveNonZeroRoots, &view);
}

void solvePolynomialNumericWithRationals(const Limb* coefficients, const Limb* rationals,
                                         int degree, std::int64_t digits, std::uint32_t flags,
                                         RootList& roots) {
  const ExactView view{rationals, static_cast<std::int64_t>(bigWidth())};
  solveAroundZeroRoots(coefficients, degree, digits, flags, roots, solveNonZeroRoots, &view);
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

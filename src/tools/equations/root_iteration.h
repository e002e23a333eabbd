#pragma once
// The simultaneous Durand-Kerner iteration on a monic polynomial p (a_0 .. a_m, a_m exactly 1)
// at the current precision, shared by the solver and by its literal form: the fixed start
// values, one sweep, and the sweeps until the history of values rounded to the requested digits
// settles.
#include <cstddef>
#include <cstdint>

#include "numbers/integer/scratch.h"

namespace orv {

// 2 (N + 1) words of a complex number at a precision of the given digits.
std::size_t cplxWordsAt(std::int64_t digits);
bool cplxIsZero(const Limb* z);

// z_k = (1 + i)^k for k = 0 .. m - 1.
void iterationStartValues(Limb* z, int m);

// The largest step of a sweep relative to its root, as a power of ten: at most 10^result.
// kNoStep when no root moved.
inline constexpr std::int64_t kNoStep = INT64_MIN / 4;

// One sweep, each update visible to the later roots of the same sweep.
std::int64_t iterationSweep(const Limb* p, int m, Limb* z);
// The same sweep with p(z) by Horner's rule and, when the step expected of it is small (kNoStep:
// not known), the product of differences and the quotient at the few digits the step needs; a
// step larger than expected is computed again in full.
std::int64_t iterationSweepMixed(const Limb* p, int m, Limb* z, std::int64_t expectedStep);

// The step the next sweep will take, from those before: about the last one, or twice it (as a
// power of ten) while the convergence is quadratic, and after a raise of the precision, whose
// first sweep corrects what the lower precision left and whose second squares that.
struct StepForecast {
  std::int64_t last = kNoStep;
  bool squares = false;
  bool raised = false;
  std::int64_t next() const;
  void record(std::int64_t step);
  void precisionRaised() {
    raised = true;
    squares = false;
  }
};

// Sweeps from the values in z until every root has one part whose value rounded to digits kept
// the same over the last six sweeps, at most 3 m digits sweeps (then 2001); ends early on a
// pending application error. Leaves the settled values, rounded to digits, in z. The solver
// sweeps with iterationSweepMixed and a forecast of the steps; its literal form passes none and
// sweeps with iterationSweep.
void settleRoots(const Limb* p, int m, std::int64_t digits, Limb* z, StepForecast* forecast);

// The d roots of a_0 + ... + a_d x^d (a_0 non-zero, at the working precision; overwritten) into
// z: degree 1 directly, otherwise made monic (a_d exactly 1) and passed to solveMonic.
using MonicSolver = void (*)(Limb* p, int m, std::int64_t digits, Limb* z);
void solveFactor(Limb* p, int d, std::int64_t digits, Limb* z, MonicSolver solveMonic);

// The frame of both forms of the solver: the checks, the working precision, the zero roots split
// off, the roots converted back to the page's precision with their multiplicities (each copied
// that many times under KeepDuplicates), sorting, merging and dropping the non-real ones. solve
// finds the other roots: p holds a_0 .. a_m at the working precision (a_0 non-zero; it may
// overwrite them), zeros is how many were split off; it writes its distinct roots into z, their
// multiplicities into multiplicity, and returns their count.
using NonZeroRoots = int (*)(Limb* p, int m, int zeros, std::int64_t digits, const void* context,
                             Limb* z, std::int64_t* multiplicity);
struct RootList;
void solveAroundZeroRoots(const Limb* coefficients, int degree, std::int64_t digits,
                          std::uint32_t flags, RootList& roots, NonZeroRoots solve,
                          const void* context);

}  // namespace orv

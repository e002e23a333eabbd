#pragma once
// Roots of a polynomial a_n x^n + ... + a_1 x + a_0 of degree 1 to 10: the numeric solver
// (square-free factors of rational coefficients, then the simultaneous Durand-Kerner iteration
// at a raised working precision), the exact stage for
// rational coefficients (rational roots by synthetic division, closed forms of degree 1 and 2)
// and the post-processing both share (sorting, merging equal roots, dropping non-real ones).
//
// Coefficients and roots are complex numbers (complex.h) at the current precision; exact
// coefficients are Rationals of the current integer width (2 limbs on the page). Failures are
// application errors (app_error.h); the root count is -1 after any of them.
#include <cstdint>

#include "numbers/integer/scratch.h"

namespace orv {

inline constexpr int kMaxEquationDegree = 10;
inline constexpr int kExactTextCapacity = 228;  // characters of an exact-value text
inline constexpr int kExactTextStorage = 232;   // storage per entry, terminator included

// Solver flags.
inline constexpr std::uint32_t KeepDuplicates = 1;  // do not merge equal roots
inline constexpr std::uint32_t RealRootsOnly = 2;   // keep only the real roots

struct RootEntry {
  Limb* value = nullptr;  // complex, at the page's precision
  char16_t exact[kExactTextStorage] = {};
  std::int64_t multiplicity = 0;
};

struct RootList {
  std::int64_t count = -1;
  RootEntry entries[kMaxEquationDegree];
};

// Per mille of the requested digits that survive a root of the worst multiplicity, by degree.
std::int64_t workingPrecision(std::int64_t digits, int degree);

// Gives the first n entries a complex value each on the calling thread's NumberHeap (at the
// current precision) and clears them; count -1.
void reserveRootList(RootList& roots, int n);

// coefficients: degree + 1 complex numbers a_0 .. a_degree back to back at the current
// precision, which must be the working precision for (digits, degree). Fills roots.
void solvePolynomialNumeric(const Limb* coefficients, int degree, std::int64_t digits,
                            std::uint32_t flags, RootList& roots);

// The same with the coefficients also as exact Rationals (a_0 .. a_degree at the current integer
// width), which the square-free split reads instead of the decimals.
void solvePolynomialNumericWithRationals(const Limb* coefficients, const Limb* rationals,
                                         int degree, std::int64_t digits, std::uint32_t flags,
                                         RootList& roots);

// The solver as first built (no square-free split, no scaling, every sweep at the working
// precision), linked only into the tests and benchmarks, which compare the two.
void solvePolynomialNumericLiteral(const Limb* coefficients, int degree, std::int64_t digits,
                                   std::uint32_t flags, RootList& roots);

// The three steps after solving, on the first count entries.
void sortRoots(RootList& roots);
void mergeEqualRoots(RootList& roots);
void keepRealRoots(RootList& roots);

// coefficients: degree + 1 Rationals a_0 .. a_degree back to back at the current integer width.
void solvePolynomialExact(const Limb* coefficients, int degree, std::int64_t digits,
                          std::uint32_t flags, RootList& roots);

// W0 = s^2 t with t square-free (all at the current integer width). Ends early, leaving the
// unsplit rest in t, when a stop is requested.
void squareFreeSplit(Limb* s, Limb* t, const Limb* w0);

}  // namespace orv

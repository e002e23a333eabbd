#pragma once
// The square-free factors of a polynomial whose coefficients are rationals or complex numbers
// with rational parts, by Yun's algorithm: f =
// g_1 g_2^2 g_3^3 ..., each g_k without repeated roots and prime to the others. The iteration
// then meets only simple roots, whose convergence is quadratic, where a k-fold root converges
// linearly and is determined to only P/k digits.
#include <cstdint>

#include "numbers/integer/scratch.h"
#include "tools/equations/equations.h"

namespace orv {

struct SquareFreeFactors {
  int count = 0;
  int degree[kMaxEquationDegree] = {};
  int multiplicity[kMaxEquationDegree] = {};
  const Limb* coefficients[kMaxEquationDegree] = {};  // g_k: a_0 .. a_d, monic
  std::int64_t width = 0;                             // the Rationals' integer width in limbs
};

// coefficients: a_0 .. a_degree, each a pair of Rationals (real part, imaginary part) of the
// given width, a_0 and a_degree non-zero; the factors have the same layout. False,
// with nothing split, when the polynomial is square-free already or when the exact arithmetic
// would outgrow the widest integers; the factors lie on the scratch stack under the caller's
// mark. Leaves the integer width and the arithmetic error as they were.
bool splitIntoSquareFreeFactors(const Limb* coefficients, std::int64_t width, int degree,
                                SquareFreeFactors& out);

// True when f, of full degree modulo a prime near 2^61 (i taken as a square root of -1 there),
// is prime to f' there: then f is square-free. False proves nothing. The split asks it first, to
// skip the exact work on the usual square-free input.
bool squareFreeModular(const Limb* coefficients, std::int64_t width, int degree);

}  // namespace orv

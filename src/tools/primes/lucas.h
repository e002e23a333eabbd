#pragma once
// The strong Lucas probable-prime test with Selfridge's parameters for numbers of the
// probabilistic method's width, run after its Euler-Jacobi tests: together they are at least as
// strong as Baillie-PSW, which has no known counterexample.
#include "numbers/integer/limb.h"

namespace orv {

// x odd, at the current width, with no prime factor below 1000 (so above 10^6). False for a
// perfect square, and for x sharing a factor with the D found.
bool strongLucasTest(const Limb* x);

}  // namespace orv

#pragma once
// The Jacobi symbol of values below 2^128. Internal to src/numbers.
#include "numbers/modular/words.h"

namespace orv {

// (a/n) for odd n >= 1 and any a: +1 or -1, or 0 when gcd(a, n) > 1; (a/1) = 1.
int jacobi(U128 a, U128 n);

}  // namespace orv

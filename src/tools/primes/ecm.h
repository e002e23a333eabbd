#pragma once
// Lenstra's elliptic-curve method on Montgomery curves (Suyama's parametrisation), with a
// baby-step giant-step second stage: the factor of a number below 2^128 whose two factors are
// both too large for Pollard's rho.
#include "tools/primes/montgomery.h"

namespace orv {

// A factor of the odd composite n (not a prime power) strictly between 1 and n; 0 when a stop
// request ended the search (polled within each curve's stages).
Wide ecmFactor(Wide n);

}  // namespace orv

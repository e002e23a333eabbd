#pragma once
// The self-initialising quadratic sieve: a factor of a composite below 2^128 whose two smallest
// prime factors are both large (30 to 39 digits with balanced factors), in tens of milliseconds
// where rho and the curves need hundreds.
#include "tools/primes/montgomery.h"

namespace orv {

// A factor of the odd composite n strictly between 1 and n, or 0 when a stop request ended the
// search (polled once per polynomial, well under 10 ms apart) or when the sieve failed (n too
// small for its parameters, a prime power, too many relations without a split): the caller then
// falls back to another method.
Wide quadraticSieveFactor(Wide n);

}  // namespace orv

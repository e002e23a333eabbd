#pragma once
// Pollard's rho in Brent's form with Montgomery multiplication: a factor of a composite number
// below 2^128 in about sqrt(p) steps for its smallest prime factor p.
#include <cstdint>

#include "tools/primes/montgomery.h"

namespace orv {

// A factor of the odd composite n strictly between 1 and n; 0 when a stop request ended the
// search (polled every few hundred steps) or, with a step limit, when the limit was reached.
Wide rhoFactor(Wide n, std::uint64_t stepLimit = ~std::uint64_t{0});

}  // namespace orv

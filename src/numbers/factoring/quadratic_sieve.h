#pragma once
// The self-initialising quadratic sieve: a factor of a composite below 2^128 whose two smallest
// prime factors are both large (30 to 39 digits with balanced factors), in tens of milliseconds
// where rho and the curves need hundreds. Internal to src/numbers.
#include "numbers/cancel.h"
#include "numbers/factoring/finder_result.h"

namespace orv {

// For an odd composite n from 2^40 up that is not a prime power other than a square: kFound
// with a factor strictly between 1 and n (the square root of a square n); kExhausted when n is
// below 2^40 or even, or the sieve fails (a prime n, too few primes or polynomials for its
// parameters, too many relations without a split); kStopped when cancel was requested (polled
// once per polynomial, well under 10 ms apart). work counts the polynomials sieved.
FinderResult quadraticSieveFactor(U128 n, const CancelToken& cancel);

}  // namespace orv

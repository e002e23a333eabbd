#pragma once
// The literal algorithms that the fast kernels replace, kept as test oracles: the radix-16 long
// division with a table of the divisor's multiples, the bit-by-bit root search, Euclid's gcd and
// the modular power that squares and divides at double width.
#include <cstdint>

#include "numbers/integer/scratch.h"

namespace orv {

// As divMod, by four quotient bits per step.
void divModRadix16(Limb* q, Limb* rem, const Limb* a, const Limb* b);
// floor(x^(1/k)) for k >= 1, built bit by bit from the top; true when exact.
bool rootFloorBitwise(Limb* r, const Limb* x, std::int64_t k);
// gcd(a, b) for non-zero a and b by Euclid's algorithm, one division per step.
void gcdEuclid(Limb* r, const Limb* a, const Limb* b);
// x^e mod m for m != 0 by multiply and divMod at width 2N, one exponent bit at a time.
void powModLiteral(Limb* r, const Limb* x, const Limb* e, const Limb* m);

}  // namespace orv

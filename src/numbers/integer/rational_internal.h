#pragma once
// Helpers shared by the rational arithmetic, functions and text.
#include "numbers/integer/rational.h"

namespace orv::rational {

// The error code is set (inside an operation's error scope: by this operation).
bool failed();
bool isOne(const Limb* a);
// A negative sign on a non-zero value.
bool isNegative(const Limb* a);
// r = sign, p / q, copied (p and q may be temporaries of the same scratch block).
void store(Limb* r, Limb sign, const Limb* p, const Limb* q);
// r = sign, t0 / t1 for 2N-limb t0 and t1 (both consumed): reduced at the width of the longer,
// then narrowed to N limbs (200 when a part does not fit; r untouched then).
void storeReduced(Limb* r, Limb sign, Limb* t0, Limb* t1);
// count zeroed blocks of 2N limbs from the scratch stack.
Limb* wideScratch(std::size_t count);

}  // namespace orv::rational

#pragma once
// Pieces shared by the decimal operations' source files; not for use outside src/numbers.
#include <cstddef>
#include <cstdint>

#include "numbers/decimal/decimal.h"

namespace orv {

// Sets P, N and k without the range check (guard digits go past 10005).
void decSetDigitsUnchecked(std::int64_t p);

// dst[0..nd) = the digit string of src[0..ns) (first limb ks digits) re-laid with kd digits in the
// first limb, truncated or padded with zeros; returns the 19 digits after the kept ones.
Limb decRelayout(Limb* dst, std::ptrdiff_t nd, int kd, const Limb* src, std::ptrdiff_t ns, int ks);

// Writes the finite number whose N mantissa limbs and rounding limb stand in t[0..N] (first limb
// k digits or fewer, leading zeros allowed), normalizing it: e is the exponent before the shift.
// All zero gives zero with the sign. Returns the rounding limb (0 for a special result).
Limb decStoreNormalized(Limb* dst, Limb* t, std::int64_t e, int sign);

// decAdd and decSubtract of finite nonzero numbers, plainly written (add_literal.cpp, linked by
// tests only): the oracles of the fused passes.
Limb decAddLiteral(Limb* dst, const Limb* a, const Limb* b);
Limb decSubtractLiteral(Limb* dst, const Limb* a, const Limb* b);

// decDivideWord of a finite nonzero number by a word w != 0 in 128-bit divisions
// (divide_literal.cpp, linked by tests only): its oracle.
Limb decDivideWordLiteral(Limb* dst, const Limb* x, std::uint64_t w);

// q[0..nq) = the limbs of rest, x[0..nx), zeros..., divided by w < 2^31 (rest < w, base
// 10^19); returns the remainder.
Limb decDivideLimbsBySmallWord(Limb* q, std::ptrdiff_t nq, const Limb* x, std::ptrdiff_t nx,
                               std::uint64_t w, Limb rest);

// The short product of a[0..n) and b[0..n), n >= 2, when b[2..n) are zero: the whole product
// of a and the two limbs b[0] b[1], r[0..n+1].
void decShortProductTwoLimbs(Limb* r, const Limb* a, const Limb* b, std::ptrdiff_t n);

// Whether decShortProduct forms its larger squares with the vector kernel (vector_columns.h):
// set at start-up where the processor has it; tests clear it to run the scalar kernels too.
extern bool gShortProductVectors;

// decMultiply in two steps, for a first operand used in several products: its limbs re-laid
// with 19 digits in the first (full: N limbs), then the product of two finite nonzero numbers:
// the one of exponent ea and sign sa so laid out, and b.
void decRelayToFullLimb(Limb* full, const Limb* a);
Limb decMultiplyRelaid(Limb* dst, const Limb* full, std::int64_t ea, int sa, const Limb* b);

// Digit positions count from the leading digit of the mantissa (0) to the last (P - 1).
int decDigitAt(const Limb* x, std::int64_t pos);
bool decDigitsNonZeroFrom(const Limb* x, std::int64_t pos);
void decClearDigitsFrom(Limb* x, std::int64_t pos);

}  // namespace orv

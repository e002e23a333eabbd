#pragma once
// Kernels on limb vectors of explicit length, least significant limb first. They know nothing of
// the integer width or the error code; the BigUnsigned operations and the integer functions are
// built on them. Unless stated otherwise the result must not overlap an operand.
#include <cstddef>

#include "numbers/integer/scratch.h"

namespace orv {

// Index of the highest non-zero limb plus one (0 for zero).
std::size_t limbsLength(const Limb* a, std::size_t n);
// -1, 0 or +1, deciding on the highest unequal limb.
int limbsCompare(const Limb* a, const Limb* b, std::size_t n);
// Number of significant bits of a non-zero top limb.
inline int limbBits(Limb top) {
  return 64 - __builtin_clzll(top);
}

// r = a + b and r = a - b over n limbs (r may equal a or b); return the carry or borrow.
Limb limbsAdd(Limb* r, const Limb* a, const Limb* b, std::size_t n);
Limb limbsSubtract(Limb* r, const Limb* a, const Limb* b, std::size_t n);

// r = a * k over n limbs, returning the high limb (r may equal a).
Limb limbsMultiplyWord(Limb* r, const Limb* a, std::size_t n, Limb k);
// r -= a * k over n limbs, returning the borrow limb.
Limb limbsSubtractMultiple(Limb* r, const Limb* a, std::size_t n, Limb k);

// r (na + nb limbs) = a * b, na and nb at least 1: column by column (product scanning) for short
// operands, split in halves (Karatsuba) for long ones. Takes the squaring path when a == b.
void limbsMultiply(Limb* r, const Limb* a, std::size_t na, const Limb* b, std::size_t nb);
// r (2n limbs) = a * a: the products above the diagonal once, doubled, plus the squares; split
// in halves for long operands.
void limbsSquare(Limb* r, const Limb* a, std::size_t n);
// The plain schoolbook product, the oracle of the faster paths (limbs_literal.cpp, linked by
// tests only).
void limbsMultiplySchoolbook(Limb* r, const Limb* a, std::size_t na, const Limb* b, std::size_t nb);

// r = a >> c and r = a << c for c in 0 .. 63 over n limbs (r may equal a); the left shift
// returns the bits pushed out of the top limb.
void limbsShiftRight(Limb* r, const Limb* a, std::size_t n, int c);
Limb limbsShiftLeft(Limb* r, const Limb* a, std::size_t n, int c);

// floor((hi, lo) / d) with the remainder in *rem, for hi < d.
inline Limb divideTwoByOne(Limb hi, Limb lo, Limb d, Limb* rem) {
#if defined(__x86_64__)
  Limb q;
  Limb r;
  __asm__("divq %4" : "=a"(q), "=d"(r) : "a"(lo), "d"(hi), "rm"(d));
  *rem = r;
  return q;
#else
  const DoubleLimb n = (static_cast<DoubleLimb>(hi) << 64) | lo;
  *rem = static_cast<Limb>(n % d);
  return static_cast<Limb>(n / d);
#endif
}

// q (n limbs, or null; may equal a) = floor(a / d) for d != 0; returns a mod d.
Limb limbsDivideWord(Limb* q, const Limb* a, std::size_t n, Limb d);

// Word-based long division (normalised divisor, two-limb quotient estimate): for na >= nb >= 2
// and b[nb-1] != 0, q (na - nb + 1 limbs, or null) = floor(a / b) and rem (nb limbs, or null) =
// a mod b. Outputs may overlap the operands (they are copied first), but not each other.
void limbsDivide(Limb* q, Limb* rem, const Limb* a, std::size_t na, const Limb* b, std::size_t nb);

// Montgomery reduction for an odd modulus m of n limbs with minv = -1/m mod 2^64: r (n limbs) =
// t * 2^(-64n) mod m for t (2n limbs) below m * 2^(64n). q holds n limbs of working space.
void limbsMontgomeryReduce(Limb* r, const Limb* t, const Limb* m, std::size_t n, Limb minv,
                           Limb* q);
// -1 / m0 mod 2^64 for odd m0.
Limb montgomeryInverse(Limb m0);

}  // namespace orv

#pragma once
// BigUnsigned: a non-negative integer of N limbs (the current integer width, gInteger), least
// significant limb first, stored in a plain caller-owned array. Every operation works at the
// current width, reads its operands and writes a caller-supplied result; unless a comment says
// otherwise the result may be the same array as an operand. A result never wraps: an operation
// that fails records its code (first error wins) and leaves its result zero.
#include <cstdint>

#include "numbers/integer/scratch.h"
#include "numbers/integer/width.h"

namespace orv {

// --- Small helpers at the current width --------------------------------------------------------
inline std::size_t bigWidth() {
  return static_cast<std::size_t>(gInteger.integerLimbs);
}
void bigSetZero(Limb* r);
void bigSetWord(Limb* r, Limb value);
void bigCopy(Limb* r, const Limb* a);
bool bigIsZero(const Limb* a);
std::size_t bigLength(const Limb* a);       // significant length in limbs
std::uint64_t bigBitLength(const Limb* a);  // 0 for zero
// count blocks of N limbs from the scratch stack, uncleared.
Limb* bigScratch(std::size_t count = 1);

// --- Operations ----------------------------------------------------------------------------------
// dst (n limbs) = src (m limbs). n or m below 1: error 100, nothing written. A non-zero source
// limb at index n or above: dst zeroed, error 200. Overlapping arrays are handled.
void resize(Limb* dst, std::int64_t n, const Limb* src, std::int64_t m);

void add(Limb* r, const Limb* a, const Limb* b);       // carry out: 200
void addWord(Limb* r, const Limb* a, Limb k);          // carry out: 200
void subtract(Limb* r, const Limb* a, const Limb* b);  // a < b: 200
void decrement(Limb* r, const Limb* a);                // a = 0: 200

void multiply(Limb* r, const Limb* a, const Limb* b);      // does not fit N limbs: 200
void multiplyFull(Limb* r, const Limb* a, const Limb* b);  // r has 2N limbs; never fails
void multiplyWord(Limb* r, const Limb* a, Limb k);         // carry out: 200

// q = floor(a / b), rem = a mod b, each only if given. b = 0: 202, both zero.
void divMod(Limb* q, Limb* rem, const Limb* a, const Limb* b);
// q = floor(a / d), *rem = a mod d, each only if given. reciprocal 0: taken from the table for
// d up to 2000, else computed. d = 0: 202, quotient zero, remainder 0.
void divModWord(Limb* q, Limb* rem, const Limb* a, Limb d, Limb reciprocal = 0);
// q = floor(a / b); true when the remainder is 0. b = 0: 202, q zero, false.
bool divideTest(Limb* q, const Limb* a, const Limb* b);

int compare(const Limb* a, const Limb* b);

// r = a >> c. c < 0: 203 and 0; c of 2^31 or more: 0 without error.
void shiftRight(Limb* r, const Limb* a, std::int64_t c);
// r = a >> c for c in 0 .. 64; *shiftedOut (if given) receives the low c bits of limb 0.
// c outside 0 .. 64: 203, result 0, cell 0.
void shiftRightSmall(Limb* r, const Limb* a, int c, Limb* shiftedOut = nullptr);
// r = a << c for c in 1 .. 63 (else 203). With the check, a set bit among the top c bits: 200.
void shiftLeftSmall(Limb* r, const Limb* a, int c, bool checkOverflow);

// r = floor(log2 a); true when a is a power of two. a = 0: 200, r zero, false.
bool floorLog2(Limb* r, const Limb* a);
// r = 2^k. k < 0: 203; k of 64N or more, or a BigUnsigned k above 2^63 - 1: 200.
void powerOfTwo(Limb* r, std::int64_t k);
void powerOfTwo(Limb* r, const Limb* k);

}  // namespace orv

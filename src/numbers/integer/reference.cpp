/*
 * Works out division, integer roots, gcd and modular power by plain textbook steps on limb arrays
 * whose length is the global width in gInteger. The radix-16 division and the modular power change
 * that width for their inner loops, so operands are copied to the inner width first and results
 * are copied out at the caller's width. Temporaries come from the scratch stack, and a ScratchMark
 * in each routine releases them on return.
 */
#include "numbers/integer/reference.h"

#include <cstring>
#include <utility>

#include "numbers/decimal/context.h"
#include "numbers/integer/big_unsigned.h"
#include "numbers/integer/integer_functions.h"

namespace orv {

void divModRadix16(Limb* q, Limb* rem, const Limb* a, const Limb* b) {
  const std::int64_t n = gInteger.integerLimbs;
  const std::uint64_t bitsB = bigBitLength(b);
  if (bitsB <= 64) {
    divMod(q, rem, a, b);  // the word path (and division by zero)
    return;
  }
  // Lengths in hex digits. p is the position of the highest quotient digit that can be non-zero; a
  // negative p means a < b.
  const std::int64_t la = static_cast<std::int64_t>((bigBitLength(a) + 3) / 4);
  const std::int64_t lb = static_cast<std::int64_t>((bitsB + 3) / 4);
  const std::int64_t p = la - lb;
  if (p < 0) {
    // The remainder goes first: zeroing q would destroy a when both are the same array.
    if (rem != nullptr) bigCopy(rem, a);
    if (q != nullptr) bigSetZero(q);
    return;
  }
  ScratchMark mark;
  // Limbs for bitsB + 4 bits, enough for 15 * b and for a remainder moved up one digit: 124 bits
  // give 2 limbs, 125 give 3. The result can be n + 1, hence the shorter copy lengths below.
  const std::int64_t w = static_cast<std::int64_t>((bitsB + 67) / 64);
  Limb* shifted = bigScratch();
  // The top lb digits of a are less than 16 * b, so the first quotient digit is at most 15.
  shiftRight(shifted, a, 4 * p);
  Limb* r = scratchAllocate(static_cast<std::size_t>(w));
  std::memset(r, 0, static_cast<std::size_t>(w) * sizeof(Limb));
  std::memcpy(r, shifted, static_cast<std::size_t>(w < n ? w : n) * sizeof(Limb));
  Limb* table[16];
  table[1] = scratchAllocate(static_cast<std::size_t>(w));
  std::memset(table[1], 0, static_cast<std::size_t>(w) * sizeof(Limb));
  std::memcpy(table[1], b, static_cast<std::size_t>(w < n ? w : n) * sizeof(Limb));
  // Read the dividend's digits before the quotient (which may be the same array) is written.
  Limb* digitsOfA = scratchAllocate(static_cast<std::size_t>(n));
  std::memcpy(digitsOfA, a, static_cast<std::size_t>(n) * sizeof(Limb));

  IntegerWidthScope widthScope;
  setIntegerWidthFromLimbs(w);
  for (int k = 2; k <= 15; ++k) {
    table[k] = bigScratch();
    add(table[k], table[k - 1], table[1]);
  }
  // Place of the first quotient digit: p = 18 gives limb 1, offset 8, so that limb receives three
  // digits.
  std::int64_t limbIndex = p / 16;
  int offset = static_cast<int>(4 * (p % 16));
  if (q != nullptr) {
    for (std::int64_t i = limbIndex + 1; i < n; ++i) q[i] = 0;
  }
  Limb quotientLimb = 0;
  for (;;) {
    // Binary search that leaves k in 1..15, so table[0] is never read. For r = 10 * b, k goes 8,
    // 12, 10, 11 and the last compare gives 10.
    int k = 8;
    for (int step = 4; step >= 1; step /= 2) k += compare(r, table[k]) < 0 ? -step : step;
    const int digit = compare(r, table[k]) < 0 ? k - 1 : k;
    if (digit != 0) subtract(r, r, table[digit]);
    quotientLimb = quotientLimb * 16 + static_cast<Limb>(digit);
    offset -= 4;
    if (offset < 0) {
      if (q != nullptr) q[limbIndex] = quotientLimb;
      quotientLimb = 0;
      if (limbIndex == 0) break;
      --limbIndex;
      offset = 60;
    }
    shiftLeftSmall(r, r, 4, false);
    r[0] |= (digitsOfA[limbIndex] >> offset) & 15;
  }
  if (rem != nullptr) {
    std::memset(rem, 0, static_cast<std::size_t>(n) * sizeof(Limb));
    std::memcpy(rem, r, static_cast<std::size_t>(w < n ? w : n) * sizeof(Limb));
  }
}

bool rootFloorBitwise(Limb* r, const Limb* x, std::int64_t k) {
  if (k == 1) {
    bigCopy(r, x);
    return true;
  }
  if (bigIsZero(x)) {
    bigSetZero(r);
    return true;
  }
  ScratchMark mark;
  const std::uint32_t saved = openErrorScope();
  const std::int64_t bits = static_cast<std::int64_t>(bigBitLength(x));
  // ceil(bits / k), a bound on the root's length in bits. For x = 30, k = 2 it is 3, so steps 4,
  // 2, 1 are tried: 16 fits, 36 does not, 25 fits, and the root is 5.
  const std::int64_t j = k >= (std::int64_t{1} << 31) ? 1 : (bits - 1) / k + 1;
  Limb* step = bigScratch();
  Limb* lo = bigScratch();
  Limb* mid = bigScratch();
  Limb* pw = bigScratch();
  powerOfTwo(step, j);
  bigSetZero(lo);
  bool exact = false;
  while (!exact && bigBitLength(step) >= 2) {
    shiftRightSmall(step, step, 1);
    add(mid, lo, step);
    powerWord(pw, mid, k);
    if (arithmeticError() == kErrOverflow) {
      // An overflowing power is too large, so lo stays. The error is cleared so that the next
      // trial is judged on its own.
      clearArithmeticError();
      continue;
    }
    const int c = compare(pw, x);
    if (c == 0) {
      bigCopy(lo, mid);
      exact = true;
    } else if (c < 0) {
      bigCopy(lo, mid);
    }
  }
  bigCopy(r, lo);
  closeErrorScope(saved);
  return exact;
}

void gcdEuclid(Limb* r, const Limb* a, const Limb* b) {
  ScratchMark mark;
  Limb* g = bigScratch();
  Limb* rem = bigScratch();
  bigCopy(g, b);
  divMod(nullptr, rem, a, b);
  while (!bigIsZero(rem)) {
    divMod(nullptr, g, g, rem);  // g mod rem, then swap the roles
    // Only the pointers change places. For 48 and 18 the pair (g, rem) goes (18, 12), (12, 6), (6,
    // 0).
    std::swap(g, rem);
  }
  bigCopy(r, g);
}

void powModLiteral(Limb* r, const Limb* x, const Limb* e, const Limb* m) {
  const std::int64_t n = gInteger.integerLimbs;
  ScratchMark mark;
  Limb* xx = scratchAllocate(static_cast<std::size_t>(2 * n));
  Limb* mm = scratchAllocate(static_cast<std::size_t>(2 * n));
  Limb* acc = scratchAllocate(static_cast<std::size_t>(2 * n));
  const std::uint64_t bits = bigBitLength(e);
  if (bits == 0) {
    // x^0 is 1, which is 0 modulo 1.
    bigSetWord(r, bigLength(m) == 1 && m[0] == 1 ? 0 : 1);
    return;
  }
  resize(xx, 2 * n, x, n);
  resize(mm, 2 * n, m, n);
  {
    IntegerWidthScope widthScope;
    setIntegerWidthFromLimbs(2 * n);
    bigSetWord(acc, 1);
    for (std::uint64_t i = bits; i-- > 0;) {
      // acc is below m and x has n limbs, so both products fit in 2n limbs even though x is not
      // reduced first.
      multiply(acc, acc, acc);
      divMod(nullptr, acc, acc, mm);
      if ((e[i / 64] >> (i % 64)) & 1) {
        multiply(acc, acc, xx);
        divMod(nullptr, acc, acc, mm);
      }
    }
  }
  resize(r, n, acc, 2 * n);
}

}  // namespace orv

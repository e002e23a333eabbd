/*
 * Integer arithmetic on fixed-width arrays of 64-bit limbs, built on the limbs kernels. Operations
 * take the width N from gInteger when called, so their arrays must hold at least that many limbs.
 * Full products and long division follow one path: find the significant lengths, run the kernel
 * into scratch, copy the limbs out and clear the result up to its full length, which lets a result
 * share an array with an operand. divideTest goes through divMod, which hands one-limb divisors to
 * divModWord. Failures clear the result and record a code, so a caller can run several operations
 * and look at the error once.
 */
#include "numbers/integer/big_unsigned.h"

#include <cstring>

#include "numbers/decimal/context.h"
#include "numbers/integer/limbs.h"

namespace orv {

namespace {

void zero(Limb* r, std::size_t n) {
  std::memset(r, 0, n * sizeof(Limb));
}

// A kernel stores its output before the carry or borrow is known, so r may already hold a wrapped
// value; clearing it keeps that value from being used.
void fail(Limb* r, std::uint32_t code) {
  if (r != nullptr) bigSetZero(r);
  recordArithmeticError(code);
}

}  // namespace

// --- Helpers
// --------------------------------------------------------------------------------------

void bigSetZero(Limb* r) {
  zero(r, bigWidth());
}

void bigSetWord(Limb* r, Limb value) {
  bigSetZero(r);
  r[0] = value;
}

void bigCopy(Limb* r, const Limb* a) {
  if (r != a) std::memmove(r, a, bigWidth() * sizeof(Limb));
}

bool bigIsZero(const Limb* a) {
  return limbsLength(a, bigWidth()) == 0;
}

std::size_t bigLength(const Limb* a) {
  return limbsLength(a, bigWidth());
}

std::uint64_t bigBitLength(const Limb* a) {
  const std::size_t n = bigLength(a);
  // The zero case must come first, since n - 1 would wrap. For limbs {0, 1}, n is 2 and the result
  // is 64 + 1 = 65.
  return n == 0 ? 0 : 64 * (n - 1) + static_cast<std::uint64_t>(limbBits(a[n - 1]));
}

Limb* bigScratch(std::size_t count) {
  return scratchAllocate(count * bigWidth());
}

// --- Width change
// -----------------------------------------------------------------------------------

void resize(Limb* dst, std::int64_t n, const Limb* src, std::int64_t m) {
  // Tested while still signed: a negative length cast to std::size_t would become huge.
  if (n < 1 || m < 1) {
    recordArithmeticError(kErrInvalidArgument);
    return;
  }
  const std::size_t un = static_cast<std::size_t>(n);
  const std::size_t um = static_cast<std::size_t>(m);
  // um > un is tested first so that um - un cannot wrap. Resizing {1, 2, 3, 0} to two limbs fails
  // on the 3; {1, 2, 0, 0} passes.
  if (um > un && limbsLength(src + un, um - un) != 0) {
    zero(dst, un);
    recordArithmeticError(kErrOverflow);
    return;
  }
  const std::size_t copied = um < un ? um : un;
  // The copy comes before the clearing, because with overlapping arrays the cleared tail may cover
  // source limbs.
  std::memmove(dst, src, copied * sizeof(Limb));
  if (un > copied) zero(dst + copied, un - copied);
}

// --- Addition and subtraction ------------------------------------------------------------------

void add(Limb* r, const Limb* a, const Limb* b) {
  if (limbsAdd(r, a, b, bigWidth()) != 0) fail(r, kErrOverflow);
}

void addWord(Limb* r, const Limb* a, Limb k) {
  const std::size_t n = bigWidth();
  std::size_t i = 0;
  Limb carry = k;
  for (; i < n && carry != 0; ++i) {
    r[i] = a[i] + carry;
    // The sum wrapped exactly when it is smaller than what was added, so carry is k in the first
    // round and 0 or 1 afterwards.
    carry = r[i] < carry;
  }
  if (carry != 0) {
    fail(r, kErrOverflow);
    return;
  }
  // With the carry gone the higher limbs are unchanged, and in place they are already there.
  if (r != a) std::memcpy(r + i, a + i, (n - i) * sizeof(Limb));
}

void subtract(Limb* r, const Limb* a, const Limb* b) {
  if (limbsSubtract(r, a, b, bigWidth()) != 0) fail(r, kErrOverflow);
}

void decrement(Limb* r, const Limb* a) {
  const std::size_t n = bigWidth();
  std::size_t i = 0;
  while (i < n && a[i] == 0) ++i;
  if (i == n) {
    fail(r, kErrOverflow);
    return;
  }
  // The borrow turns each low zero limb into all ones and stops at the first non-zero limb: {0, 0,
  // 5} becomes {max, max, 4}.
  for (std::size_t j = 0; j < i; ++j) r[j] = ~Limb{0};
  r[i] = a[i] - 1;
  if (r != a) std::memcpy(r + i + 1, a + i + 1, (n - i - 1) * sizeof(Limb));
}

// --- Multiplication
// --------------------------------------------------------------------------------

void multiply(Limb* r, const Limb* a, const Limb* b) {
  const std::size_t n = bigWidth();
  const std::size_t na = limbsLength(a, n);
  const std::size_t nb = limbsLength(b, n);
  if (na == 0 || nb == 0) {
    zero(r, n);
    return;
  }
  // A product of na and nb significant limbs has na + nb - 1 or na + nb limbs. Above n + 1 it
  // cannot fit; at exactly n + 1 only limb n of the finished product can tell.
  if (na + nb > n + 1) {
    fail(r, kErrOverflow);
    return;
  }
  ScratchMark mark;
  Limb* t = scratchAllocate(na + nb);
  limbsMultiply(t, a, na, b, nb);
  if (na + nb == n + 1) {
    if (t[n] != 0) {
      fail(r, kErrOverflow);
      return;
    }
    std::memcpy(r, t, n * sizeof(Limb));
  } else {
    std::memcpy(r, t, (na + nb) * sizeof(Limb));
    zero(r + na + nb, n - na - nb);
  }
}

void multiplyFull(Limb* r, const Limb* a, const Limb* b) {
  const std::size_t n = bigWidth();
  const std::size_t na = limbsLength(a, n);
  const std::size_t nb = limbsLength(b, n);
  if (na == 0 || nb == 0) {
    zero(r, 2 * n);
    return;
  }
  ScratchMark mark;
  Limb* t = scratchAllocate(na + nb);
  limbsMultiply(t, a, na, b, nb);
  std::memcpy(r, t, (na + nb) * sizeof(Limb));
  zero(r + na + nb, 2 * n - na - nb);
}

void multiplyWord(Limb* r, const Limb* a, Limb k) {
  const std::size_t n = bigWidth();
  std::size_t na = limbsLength(a, n);
  const Limb carry = limbsMultiplyWord(r, a, na, k);
  if (carry != 0) {
    if (na == n) {
      fail(r, kErrOverflow);
      return;
    }
    // Below full width the carry simply becomes the next limb: at N = 2, {2^64 - 1} times 2 gives
    // {2^64 - 2, 1}.
    r[na++] = carry;
  }
  zero(r + na, n - na);
}

// --- Division
// -------------------------------------------------------------------------------------

void divModWord(Limb* q, Limb* rem, const Limb* a, Limb d, Limb reciprocal) {
  const std::size_t n = bigWidth();
  if (d == 0) {
    if (q != nullptr) zero(q, n);
    if (rem != nullptr) *rem = 0;
    recordArithmeticError(kErrDivisionByZero);
    return;
  }
  const int s = limbBits(d) - 1;
  // Powers of two shift. The reciprocal's marker value 2^63 alone cannot tell them apart:
  // floor(2^127 / (2^64 - 1)) is 2^63 too, so the divisor itself decides.
  const bool powerOfTwo = (d & (d - 1)) == 0;
  Limb m = reciprocal;
  if (m == 0 && !powerOfTwo) {
    // With 2^s < d < 2^(s+1), floor(2^(64+s) / d) lies between 2^63 and 2^64 and so fits one limb.
    // A reciprocal passed in must have this same scale.
    m = d <= static_cast<Limb>(kReciprocalMax) ? reciprocalOf(static_cast<int>(d))
                                               : static_cast<Limb>((DoubleLimb{1} << (64 + s)) / d);
  }
  // Limbs above the significant length give zero quotient limbs and leave the remainder 0.
  const std::size_t na = limbsLength(a, n);
  Limb r = 0;
  // Runs from the top limb down, carrying the remainder r < d into the next one. Each a[i] is read
  // before q[i] is written, so q may be a.
  for (std::size_t i = na; i-- > 0;) {
    const Limb limb = a[i];
    Limb qi;
    if (powerOfTwo) {
      qi = static_cast<Limb>(((static_cast<DoubleLimb>(r) << 64) | limb) >> s);
      r = s == 0 ? 0 : limb & ((Limb{1} << s) - 1);
    } else {
      // m is rounded down, so the estimate is never above the true quotient digit and diff below
      // cannot go negative.
      const DoubleLimb estimate =
          static_cast<DoubleLimb>(m) * r + ((static_cast<DoubleLimb>(m) * limb) >> 64);
      qi = static_cast<Limb>(estimate >> s);
      DoubleLimb diff =
          ((static_cast<DoubleLimb>(r) << 64) | limb) - static_cast<DoubleLimb>(qi) * d;
      // Makes up what rounding lost. For d = 10, s is 3; with r = 0 and limb = 10 the estimate is
      // 7, qi starts at 7 >> 3 = 0 and diff at 10, and one pass gives qi = 1, r = 0.
      while (diff >= d) {
        diff -= d;
        ++qi;
      }
      r = static_cast<Limb>(diff);
    }
    if (q != nullptr) q[i] = qi;
  }
  if (q != nullptr) zero(q + na, n - na);
  if (rem != nullptr) *rem = r;
}

void divMod(Limb* q, Limb* rem, const Limb* a, const Limb* b) {
  const std::size_t n = bigWidth();
  const std::size_t nb = limbsLength(b, n);
  if (nb == 0) {
    if (q != nullptr) zero(q, n);
    if (rem != nullptr) zero(rem, n);
    recordArithmeticError(kErrDivisionByZero);
    return;
  }
  if (nb == 1) {
    Limb r = 0;
    divModWord(q, &r, a, b[0]);
    // Written after the quotient, so rem may be a, and if q and rem are one array it ends up
    // holding the remainder, as on the other paths.
    if (rem != nullptr) bigSetWord(rem, r);
    return;
  }
  const std::size_t na = limbsLength(a, n);
  if (na < nb) {
    // The remainder is saved before q is cleared, because q may be the dividend's array.
    if (rem != nullptr) bigCopy(rem, a);
    if (q != nullptr && q != rem) zero(q, n);
    return;
  }
  ScratchMark mark;
  Limb* qt = scratchAllocate(na - nb + 1);
  Limb* rt = scratchAllocate(nb);
  limbsDivide(qt, rt, a, na, b, nb);
  if (q != nullptr) {
    std::memcpy(q, qt, (na - nb + 1) * sizeof(Limb));
    zero(q + na - nb + 1, n - (na - nb + 1));
  }
  if (rem != nullptr) {
    std::memcpy(rem, rt, nb * sizeof(Limb));
    zero(rem + nb, n - nb);
  }
}

bool divideTest(Limb* q, const Limb* a, const Limb* b) {
  const std::size_t n = bigWidth();
  // Handled apart because divMod also zeroes the remainder on division by zero, which would read
  // as an exact division.
  if (limbsLength(b, n) == 0) {
    divMod(q, nullptr, a, b);
    return false;
  }
  ScratchMark mark;
  Limb* r = scratchAllocate(n);
  divMod(q, r, a, b);
  return limbsLength(r, n) == 0;
}

int compare(const Limb* a, const Limb* b) {
  return limbsCompare(a, b, bigWidth());
}

// --- Shifts
// ---------------------------------------------------------------------------------------

void shiftRight(Limb* r, const Limb* a, std::int64_t c) {
  if (c < 0) {
    fail(r, kErrUndefined);
    return;
  }
  const std::size_t n = bigWidth();
  if (c >= (std::int64_t{1} << 31) || static_cast<std::uint64_t>(c) >= 64 * n) {
    zero(r, n);
    return;
  }
  const std::size_t whole = static_cast<std::size_t>(c / 64);
  const int bits = static_cast<int>(c % 64);
  // Ascending order is safe in place: limb i reads limbs i + whole and above only.
  for (std::size_t i = 0; i + whole < n; ++i) {
    const Limb lo = a[i + whole];
    const Limb hi = i + whole + 1 < n ? a[i + whole + 1] : 0;
    // A shift by 64 is undefined in C++, so whole-limb moves take the limb as it is.
    r[i] = bits == 0 ? lo : (lo >> bits) | (hi << (64 - bits));
  }
  zero(r + (n - whole), whole);
}

void shiftRightSmall(Limb* r, const Limb* a, int c, Limb* shiftedOut) {
  if (c < 0 || c > 64) {
    fail(r, kErrUndefined);
    if (shiftedOut != nullptr) *shiftedOut = 0;
    return;
  }
  const std::size_t n = bigWidth();
  Limb out = 0;
  if (c == 64) {
    // The bits shifted out are taken before anything is stored, since r may be a. The same holds
    // for the mask below.
    out = a[0];
    std::memmove(r, a + 1, (n - 1) * sizeof(Limb));
    r[n - 1] = 0;
  } else {
    if (c > 0) out = a[0] & ((Limb{1} << c) - 1);
    limbsShiftRight(r, a, n, c);
  }
  if (shiftedOut != nullptr) *shiftedOut = out;
}

void shiftLeftSmall(Limb* r, const Limb* a, int c, bool checkOverflow) {
  if (c < 1 || c > 63) {
    fail(r, kErrUndefined);
    return;
  }
  // Without checkOverflow the lost top bits are accepted and the result is a * 2^c modulo 2^(64N).
  if (limbsShiftLeft(r, a, bigWidth(), c) != 0 && checkOverflow) fail(r, kErrOverflow);
}

// --- Binary logarithm and powers of two
// ------------------------------------------------------------

bool floorLog2(Limb* r, const Limb* a) {
  const std::size_t n = bigWidth();
  const std::size_t na = limbsLength(a, n);
  if (na == 0) {
    fail(r, kErrOverflow);
    return false;
  }
  const Limb top = a[na - 1];
  // One bit in the top limb is not enough: {1, 1} has top limb 1 but is 2^64 + 1, so the lower
  // limbs must be zero. Computed before r is written, as r may be a.
  const bool exact = (top & (top - 1)) == 0 && limbsLength(a, na - 1) == 0;
  bigSetWord(r, 64 * (na - 1) + static_cast<Limb>(limbBits(top)) - 1);
  return exact;
}

void powerOfTwo(Limb* r, std::int64_t k) {
  if (k < 0) {
    fail(r, kErrUndefined);
    return;
  }
  const std::size_t n = bigWidth();
  if (static_cast<std::uint64_t>(k) >= 64 * n) {
    fail(r, kErrOverflow);
    return;
  }
  zero(r, n);
  // For k = 70 this sets limb 1 to 2^6.
  r[k / 64] = Limb{1} << (k % 64);
}

void powerOfTwo(Limb* r, const Limb* k) {
  const std::size_t n = bigWidth();
  // A k of 2^63 or more would turn negative in the cast and be reported as kErrUndefined rather
  // than as an overflow.
  if (limbsLength(k, n) > 1 || k[0] > static_cast<Limb>(INT64_MAX)) {
    fail(r, kErrOverflow);
    return;
  }
  powerOfTwo(r, static_cast<std::int64_t>(k[0]));
}

}  // namespace orv

// Arithmetic and comparison of exact fractions. Products of two N-limb parts are formed at full
// 2N width, so nothing overflows before the fraction is reduced; the reduction runs at the
// shortest width that holds them, and only the reduced parts must fit N limbs again.
#include "numbers/integer/rational.h"

#include <algorithm>
#include <cstring>

#include "numbers/decimal/context.h"
#include "numbers/integer/error_scope.h"
#include "numbers/integer/integer_functions.h"
#include "numbers/integer/limbs.h"
#include "numbers/integer/rational_internal.h"
#include "numbers/integer/width.h"

namespace orv {

namespace rational {

bool failed() {
  return arithmeticError() != kErrNone;
}

bool isOne(const Limb* a) {
  return a[0] == 1 && bigLength(a) == 1;
}

// A zero can carry sign 1, for example after 1/3 - 1/3, so the sign word alone does not decide;
// such a zero counts as non-negative.
bool isNegative(const Limb* a) {
  return a[0] == 1 && !bigIsZero(ratNumerator(a));
}

// The numerator of r is written before q is read, so q must not lie in it. Callers pass scratch
// copies, which is what lets r be one of their operands.
void store(Limb* r, Limb sign, const Limb* p, const Limb* q) {
  bigCopy(ratNumerator(r), p);
  bigCopy(ratDenominator(r), q);
  r[0] = sign;
}

// t0 and t1 hold 2N limbs each and are reduced in place. On failure r is left untouched, and the
// caller turns it into 0/1.
void storeReduced(Limb* r, Limb sign, Limb* t0, Limb* t1) {
  const std::size_t n = bigWidth();
  const std::size_t w =
      std::max<std::size_t>({limbsLength(t0, 2 * n), limbsLength(t1, 2 * n), std::size_t{1}});
  {
    // Reducing at w limbs spares the gcd the leading zeros: with N = 4 and products of 5 and 3
    // limbs, w is 5 instead of 8. The limbs above w are zero already, so both parts can still be
    // read at 2N limbs afterwards.
    IntegerWidthScope width;
    setIntegerWidthFromLimbs(static_cast<std::int64_t>(w));
    reduceFraction(t0, t1);
  }
  if (failed()) return;
  ScratchMark mark;
  // The width scope has closed, so this again allocates two numbers of N limbs, and q = p + n
  // matches.
  Limb* p = bigScratch(2);
  Limb* q = p + n;
  const auto wide = static_cast<std::int64_t>(2 * n);
  resize(p, static_cast<std::int64_t>(n), t0, wide);
  resize(q, static_cast<std::int64_t>(n), t1, wide);
  if (!failed()) store(r, sign, p, q);
}

// The zero fill matters: divModRational sets or copies just the low limbs of its denominator and
// then reads all 2N of them.
Limb* wideScratch(std::size_t count) {
  Limb* t = scratchAllocate(2 * bigWidth() * count);
  std::memset(t, 0, 2 * bigWidth() * count * sizeof(Limb));
  return t;
}

}  // namespace rational

using namespace rational;

void setRationalZero(Limb* r) {
  setRationalWord(r, 0, false);
}

void setRationalWord(Limb* r, Limb k, bool negative) {
  r[0] = negative ? 1 : 0;
  bigSetWord(ratNumerator(r), k);
  bigSetWord(ratDenominator(r), 1);
}

// Works at the current width, which storeReduced and divModRational change around the call. The
// zero test on p comes before the one on q, so 0/0 becomes 0/1 without an error. Example: 12/18
// has g = 6 and becomes 2/3.
void reduceFraction(Limb* p, Limb* q) {
  if (isOne(q)) return;
  if (bigIsZero(p)) {
    bigSetWord(q, 1);
    return;
  }
  if (bigIsZero(q)) {
    bigSetZero(p);
    recordArithmeticError(kErrDivisionByZero);
    return;
  }
  ScratchMark mark;
  Limb* g = bigScratch();
  gcd(g, p, q);
  if (isOne(g)) return;
  divideTest(p, p, g);
  divideTest(q, q, g);
}

// --- Comparison ------------------------------------------------------------------------------

int compareRational(const Limb* a, const Limb* b, bool magnitudeOnly) {
  // Zeros are settled before the signs are looked at, because a zero with sign 1 must equal a zero
  // with sign 0.
  const bool aZero = bigIsZero(ratNumerator(a));
  const bool bZero = bigIsZero(ratNumerator(b));
  if (aZero && bZero) return 0;
  const Limb sa = magnitudeOnly ? 0 : a[0];
  const Limb sb = magnitudeOnly ? 0 : b[0];
  // Different signs: a non-zero a decides by its sign; so does a zero a, being below a
  // positive b and above a negative one.
  if (sa != sb) return sa == 1 ? -1 : 1;
  int c;
  if (compare(ratDenominator(a), ratDenominator(b)) == 0) {
    c = compare(ratNumerator(a), ratNumerator(b));
  } else {
    ScratchMark mark;
    Limb* t = wideScratch(2);
    Limb* u = t + 2 * bigWidth();
    // Cross products put both values over the same denominator: 1/2 against 2/3 compares 1 * 3
    // with 2 * 2 and gives -1.
    multiplyFull(t, ratNumerator(a), ratDenominator(b));
    multiplyFull(u, ratNumerator(b), ratDenominator(a));
    c = limbsCompare(t, u, 2 * bigWidth());
  }
  // Between two negative values the larger magnitude is the smaller value: for -1/2 and -2/3, c is
  // -1 and the result +1.
  return sa == 1 ? -c : c;
}

int compareRationalWord(const Limb* a, Limb k, bool negative) {
  ScratchMark mark;
  Limb* b = scratchAllocate(rationalWords());
  setRationalWord(b, k, negative);
  return compareRational(a, b, false);
}

// --- Addition and multiplication ------------------------------------------------------------

void addRational(Limb* r, const Limb* a, const Limb* b, bool subtracting) {
  ErrorScope scope;
  ScratchMark mark;
  const std::size_t n = bigWidth();
  const Limb sa = a[0];
  // Subtraction is addition with the sign of b flipped; from here on only sa and sb count, not the
  // flag.
  const Limb sb = subtracting ? b[0] ^ 1 : b[0];
  if (compare(ratDenominator(a), ratDenominator(b)) == 0) {
    Limb* p = bigScratch(2);
    Limb* q = p + n;
    Limb sign = sa;
    if (sa == sb) {
      add(p, ratNumerator(a), ratNumerator(b));
    } else {
      const int c = compare(ratNumerator(a), ratNumerator(b));
      if (c > 0) {
        subtract(p, ratNumerator(a), ratNumerator(b));
      } else {
        // Equal magnitudes also come here: for 1/3 - 1/3, sa is 0 and sb is 1, so the result is a
        // zero with sign 1.
        subtract(p, ratNumerator(b), ratNumerator(a));
        sign = sb;
      }
    }
    bigCopy(q, ratDenominator(a));
    reduceFraction(p, q);
    if (!failed()) store(r, sign, p, q);
  } else {
    Limb* t0 = wideScratch(3);
    Limb* t1 = t0 + 2 * n;
    Limb* t2 = t1 + 2 * n;
    // Example: 1/6 + 1/4 gives t0 = 4, t1 = 24 and t2 = 6, so 10/24, which storeReduced turns into
    // 5/12.
    multiplyFull(t0, ratNumerator(a), ratDenominator(b));
    multiplyFull(t1, ratDenominator(a), ratDenominator(b));
    multiplyFull(t2, ratNumerator(b), ratDenominator(a));
    Limb sign = sa;
    if (sa == sb) {
      limbsAdd(t0, t0, t2, 2 * n);  // two products of N limbs each: the sum fits 2N
    } else if (limbsCompare(t0, t2, 2 * n) > 0) {
      limbsSubtract(t0, t0, t2, 2 * n);
    } else {
      limbsSubtract(t0, t2, t0, 2 * n);
      sign = sb;
    }
    storeReduced(r, sign, t0, t1);
  }
  if (failed()) setRationalZero(r);
}

void multiplyRational(Limb* r, const Limb* a, const Limb* b, bool divide) {
  ErrorScope scope;
  ScratchMark mark;
  const std::size_t n = bigWidth();
  // This must be tested up front: with a zero a as well, the products would be 0/0, which
  // reduceFraction accepts as 0/1 without an error.
  if (divide && bigIsZero(ratNumerator(b))) {
    setRationalZero(r);
    recordArithmeticError(kErrDivisionByZero);
    return;
  }
  Limb* t0 = wideScratch(2);
  Limb* t1 = t0 + 2 * n;
  // Division multiplies by the swapped parts of b: (2/3) / (4/5) gives 10/12, reduced to 5/6.
  multiplyFull(t0, ratNumerator(a), divide ? ratDenominator(b) : ratNumerator(b));
  multiplyFull(t1, ratDenominator(a), divide ? ratNumerator(b) : ratDenominator(b));
  storeReduced(r, (a[0] ^ b[0]) & 1, t0, t1);
  if (failed()) setRationalZero(r);
}

void multiplyRationalWord(Limb* r, const Limb* a, Limb k) {
  ErrorScope scope;
  ScratchMark mark;
  Limb* p = bigScratch(2);
  Limb* q = p + bigWidth();
  if (isOne(ratDenominator(a))) {
    bigSetWord(q, 1);
    multiplyWord(p, ratNumerator(a), k);
  } else {
    // The parts of a share no factor, so only k and the denominator can cancel. Doing that first
    // keeps the product small and already reduced: 5/6 * 4 turns 4/6 into 2/3 and gives 10/3.
    // Reduction never enlarges p, so it still fits the single limb p[0]. For k = 0 it sets q to 1.
    bigSetWord(p, k);
    bigCopy(q, ratDenominator(a));
    reduceFraction(p, q);
    multiplyWord(p, ratNumerator(a), p[0]);
  }
  if (failed()) {
    setRationalZero(r);
  } else {
    store(r, a[0], p, q);
  }
}

void divideRationalWord(Limb* r, const Limb* a, Limb k) {
  ErrorScope scope;
  ScratchMark mark;
  if (k == 0) {
    setRationalZero(r);
    recordArithmeticError(kErrDivisionByZero);
    return;
  }
  Limb* p = bigScratch(2);
  Limb* q = p + bigWidth();
  // The mirror of multiplyRationalWord: only the numerator and k can cancel. For 4/5 divided by 6,
  // 4/6 becomes 2/3 and the denominator 5 * 3, giving 2/15. The reduced q is at most k, so q[0]
  // holds all of it.
  bigCopy(p, ratNumerator(a));
  bigSetWord(q, k);
  reduceFraction(p, q);
  multiplyWord(q, ratDenominator(a), q[0]);
  if (failed()) {
    setRationalZero(r);
  } else {
    store(r, a[0], p, q);
  }
}

void reciprocalRational(Limb* r, const Limb* a) {
  if (bigIsZero(ratNumerator(a))) {
    setRationalZero(r);
    recordArithmeticError(kErrDivisionByZero);
    return;
  }
  ScratchMark mark;
  Limb* p = bigScratch();
  // r may be a, so the numerator is saved before the denominator overwrites it. Swapping the parts
  // of a reduced fraction keeps it reduced.
  bigCopy(p, ratNumerator(a));
  const Limb sign = a[0];
  bigCopy(ratNumerator(r), ratDenominator(a));
  bigCopy(ratDenominator(r), p);
  r[0] = sign;
}

// --- Integer division -------------------------------------------------------------------------

void divModRational(Limb* q, Limb* rem, const Limb* a, const Limb* b) {
  ErrorScope scope;
  ScratchMark mark;
  const std::size_t n = bigWidth();
  auto failBoth = [&]() {
    if (q != nullptr) setRationalZero(q);
    if (rem != nullptr) setRationalZero(rem);
  };
  if (bigIsZero(ratNumerator(b))) {
    failBoth();
    recordArithmeticError(kErrDivisionByZero);
    return;
  }
  const Limb sign = (a[0] ^ b[0]) & 1;
  // Quotient, remainder and the remainder's denominator, each of 2N limbs.
  Limb* t = wideScratch(6);
  Limb* quotient = t + 3 * 2 * n;
  Limb* remainder = quotient + 2 * n;
  Limb* denominator = remainder + 2 * n;
  if (isOne(ratDenominator(a)) && isOne(ratDenominator(b))) {
    divMod(quotient, remainder, ratNumerator(a), ratNumerator(b));
    denominator[0] = 1;
  } else {
    Limb* t0 = t;
    Limb* t1 = t0 + 2 * n;
    Limb* t2 = t1 + 2 * n;
    // a / b equals t0 / t1, and the remainder of that division counts in units of 1 / t2. For 7/2
    // and 2/3: t0 = 21, t1 = 4, t2 = 6, so the quotient is 5 and the remainder 1/6.
    multiplyFull(t0, ratNumerator(a), ratDenominator(b));
    multiplyFull(t1, ratDenominator(a), ratNumerator(b));
    multiplyFull(t2, ratDenominator(a), ratDenominator(b));
    const std::size_t w =
        std::max({limbsLength(t0, 2 * n), limbsLength(t1, 2 * n), limbsLength(t2, 2 * n)});
    // This scope lasts to the end of the branch, so the division and the reduction run at the
    // shorter width. w is at least 1, as b is not zero and neither are the denominators.
    IntegerWidthScope width;
    setIntegerWidthFromLimbs(static_cast<std::int64_t>(w));
    divMod(quotient, remainder, t0, t1);
    std::memcpy(denominator, t2, w * sizeof(Limb));
    reduceFraction(remainder, denominator);
  }
  Limb* parts = bigScratch(3);
  const auto narrow = static_cast<std::int64_t>(n);
  const auto wide = static_cast<std::int64_t>(2 * n);
  resize(parts, narrow, quotient, wide);
  resize(parts + n, narrow, remainder, wide);
  resize(parts + 2 * n, narrow, denominator, wide);
  if (failed()) {
    failBoth();
    return;
  }
  if (q != nullptr) {
    bigCopy(ratNumerator(q), parts);
    bigSetWord(ratDenominator(q), 1);
    // A zero quotient keeps the sign too: -1 by 3 leaves 0 with sign 1, which isNegative and
    // compareRational treat as plain zero.
    q[0] = sign;
  }
  if (rem != nullptr) store(rem, sign, parts + n, parts + 2 * n);
}

void truncRational(Limb* r, const Limb* a) {
  ScratchMark mark;
  Limb* p = bigScratch();
  divMod(p, nullptr, ratNumerator(a), ratDenominator(a));
  r[0] = a[0];
  bigCopy(ratNumerator(r), p);
  bigSetWord(ratDenominator(r), 1);
}

void fracRational(Limb* r, const Limb* a) {
  ScratchMark mark;
  Limb* p = bigScratch();
  divMod(nullptr, p, ratNumerator(a), ratDenominator(a));
  r[0] = a[0];
  // A non-zero remainder needs no reduction, since n mod d shares with d just the factors n does,
  // and a is reduced. Only a zero needs its denominator set to 1. Example: -7/3 leaves 1 over 3
  // with sign 1.
  if (bigIsZero(p)) {
    bigSetWord(ratDenominator(r), 1);
  } else {
    bigCopy(ratDenominator(r), ratDenominator(a));
  }
  bigCopy(ratNumerator(r), p);
}

// --- Conversion -------------------------------------------------------------------------------

Limb rationalToWord(const Limb* a, std::uint32_t flags, bool* ok) {
  *ok = false;
  if ((flags & RationalToWordFlag::Magnitude) == 0 && isNegative(a)) return 0;
  const Limb* value = ratNumerator(a);
  ScratchMark mark;
  if (!isOne(ratDenominator(a))) {
    if ((flags & RationalToWordFlag::Truncate) == 0) return 0;
    Limb* p = bigScratch();
    ErrorScope scope;  // a corrupt zero denominator must not leave a code behind
    divMod(p, nullptr, value, ratDenominator(a));
    if (failed()) return 0;
    value = p;
  }
  // Zero has length 0 and passes, returning its zero low limb with *ok true.
  if (bigLength(value) > 1) return 0;
  *ok = true;
  return value[0];
}

}  // namespace orv

#include "numbers/integer/integer_functions.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "numbers/cancel.h"
#include "numbers/decimal/context.h"
#include "numbers/decimal/digits.h"
#include "numbers/integer/big_unsigned.h"
#include "numbers/integer/error_scope.h"
#include "numbers/integer/limb.h"
#include "numbers/integer/limbs.h"

namespace orv {

namespace {

bool failed() {
  return arithmeticError() != kErrNone;
}

void fail(Limb* r, std::uint32_t code) {
  bigSetZero(r);
  recordArithmeticError(code);
}

bool isOne(const Limb* a) {
  return a[0] == 1 && bigLength(a) == 1;
}

// The value when it is below 2^63, else -1.
std::int64_t smallValue(const Limb* a) {
  if (bigLength(a) > 1 || a[0] > static_cast<Limb>(INT64_MAX)) return -1;
  return static_cast<std::int64_t>(a[0]);
}

// r = y padded with zeros to the width.
void storePadded(Limb* r, const Limb* y, std::size_t ny) {
  std::memmove(r, y, ny * sizeof(Limb));
  std::memset(r + ny, 0, (bigWidth() - ny) * sizeof(Limb));
}

// r = a^e * factor by a right-to-left binary power for e >= 1: the base is squared only while
// higher exponent bits remain, so an overflow always means the true value does not fit. The
// factor joins the result with the first power of the base taken into it.
void powerBits(Limb* r, const Limb* a, std::uint64_t e, Limb factor = 1) {
  ScratchMark mark;
  Limb* base = bigScratch();
  Limb* result = bigScratch();
  bigCopy(base, a);
  bool first = true;
  for (;;) {
    if (e & 1) {
      if (first) {
        multiplyWord(result, base, factor);
        first = false;
      } else {
        multiply(result, result, base);
      }
      if (failed()) break;
    }
    e >>= 1;
    if (e == 0) break;
    multiply(base, base, base);
    if (failed()) break;
  }
  if (failed()) {
    bigSetZero(r);
  } else {
    bigCopy(r, result);
  }
}

// y^e (e >= 1) of an ny-limb value, left to right so that no intermediate exceeds the result;
// buffers a and b hold the result's length plus ny limbs. Returns the buffer holding it.
Limb* vectorPower(Limb* a, Limb* b, const Limb* y, std::size_t ny, std::uint64_t e,
                  std::size_t* length) {
  std::memcpy(a, y, ny * sizeof(Limb));
  std::size_t n = ny;
  for (int bit = 62 - __builtin_clzll(e); bit >= 0; --bit) {
    limbsSquare(b, a, n);
    n = limbsLength(b, 2 * n);
    Limb* t = a;
    a = b;
    b = t;
    if ((e >> bit) & 1) {
      limbsMultiply(b, a, n, y, ny);
      n = limbsLength(b, n + ny);
      t = a;
      a = b;
      b = t;
    }
  }
  *length = n;
  return a;
}

bool greater(const Limb* a, std::size_t na, const Limb* b, std::size_t nb) {
  if (na != nb) return na > nb;
  return limbsCompare(a, b, na) > 0;
}

// Sets y (capacity enough) to 2^bit; returns its length.
std::size_t setPowerOfTwo(Limb* y, std::uint64_t bit) {
  const std::size_t whole = static_cast<std::size_t>(bit / 64);
  std::memset(y, 0, whole * sizeof(Limb));
  y[whole] = Limb{1} << (bit % 64);
  return whole + 1;
}

// floor(x^(1/k)) for x != 0 and k >= 2 by Newton's iteration from above, started just above the
// root from a floating-point estimate: y <- ((k-1) y + floor(x / y^(k-1))) / k falls strictly
// while y exceeds the root's floor and stops there. Gives exactly the bitwise search's result.
bool rootOfNonZero(Limb* r, const Limb* x, std::uint64_t k) {
  const std::size_t nx = bigLength(x);
  const std::uint64_t bits = bigBitLength(x);
  if (k >= bits) {  // 1 <= x < 2^k
    const bool exact = isOne(x);
    bigSetWord(r, 1);
    return exact;
  }
  ScratchMark mark;
  // Every power formed below stays under 2^(3 * bits), so each buffer holds 3nx + 2 limbs.
  const std::size_t cap = 3 * nx + 2;
  Limb* bufA = scratchAllocate(cap + nx + 2);
  Limb* bufB = scratchAllocate(cap + nx + 2);
  Limb* y = scratchAllocate(cap);
  Limb* t = scratchAllocate(cap);
  Limb* quotient = scratchAllocate(cap);

  // Estimate from the top 64 bits, raised by a margin far above the estimate's error.
  const int topBits = limbBits(x[nx - 1]);
  Limb top = x[nx - 1];
  if (nx >= 2 && topBits < 64) top = (top << (64 - topBits)) | (x[nx - 2] >> topBits);
  const double log2x =
      std::log2(static_cast<double>(top)) + static_cast<double>(nx >= 2 ? bits - 64 : 0);
  const double e = log2x / static_cast<double>(k);
  std::size_t ny;
  if (e < 60) {
    y[0] = static_cast<Limb>(std::exp2(e) * (1 + 0x1p-30)) + 2;
    ny = 1;
  } else {
    const std::uint64_t shift = static_cast<std::uint64_t>(std::floor(e)) - 52;
    const Limb mantissa =
        static_cast<Limb>(std::exp2(e - static_cast<double>(shift)) * (1 + 0x1p-30)) + 2;
    const std::size_t whole = static_cast<std::size_t>(shift / 64);
    const int part = static_cast<int>(shift % 64);
    std::memset(y, 0, whole * sizeof(Limb));
    y[whole] = mantissa << part;
    y[whole + 1] = part == 0 ? 0 : mantissa >> (64 - part);
    ny = limbsLength(y, whole + 2);
  }
  std::size_t np;
  const Limb* p = vectorPower(bufA, bufB, y, ny, k, &np);
  if (!greater(p, np, x, nx)) ny = setPowerOfTwo(y, (bits - 1) / k + 1);

  for (;;) {
    if (k == 2) {
      p = y;
      np = ny;
    } else {
      p = vectorPower(bufA, bufB, y, ny, k - 1, &np);
    }
    std::size_t nq = 0;
    if (!greater(p, np, x, nx)) {
      if (np == 1) {
        limbsDivideWord(quotient, x, nx, p[0]);
        nq = limbsLength(quotient, nx);
      } else {
        limbsDivide(quotient, nullptr, x, nx, p, np);
        nq = limbsLength(quotient, nx - np + 1);
      }
    }
    t[ny] = limbsMultiplyWord(t, y, ny, k - 1);
    std::size_t nt = (ny + 1 > nq ? ny + 1 : nq) + 1;
    std::memset(t + ny + 1, 0, (nt - ny - 1) * sizeof(Limb));
    std::memset(quotient + nq, 0, (nt - nq) * sizeof(Limb));
    limbsAdd(t, t, quotient, nt);
    limbsDivideWord(t, t, nt, k);
    nt = limbsLength(t, nt);
    if (!greater(y, ny, t, nt)) break;
    std::memcpy(y, t, nt * sizeof(Limb));
    ny = nt;
  }
  p = vectorPower(bufA, bufB, y, ny, k, &np);
  const bool exact = np == nx && limbsCompare(p, x, nx) == 0;
  storePadded(r, y, ny);
  return exact;
}

// a mod b into c for na >= 1 and nb >= 1 (b[nb-1] != 0); returns the remainder's length.
std::size_t remainderInto(Limb* c, const Limb* a, std::size_t na, const Limb* b, std::size_t nb) {
  if (nb == 1) {
    c[0] = limbsDivideWord(nullptr, a, na, b[0]);
    return c[0] != 0 ? 1 : 0;
  }
  if (na < nb) {
    std::memcpy(c, a, na * sizeof(Limb));
    return na;
  }
  limbsDivide(nullptr, c, a, na, b, nb);
  return limbsLength(c, nb);
}

// out (n limbs) = A x + B y for signed single-word factors below 2^62 in magnitude; y has ny <= n
// limbs. False when the combination is negative or needs more than n limbs.
bool combine(Limb* out, std::int64_t fa, const Limb* x, std::int64_t fb, const Limb* y,
             std::size_t ny, std::size_t n) {
  SignedDoubleLimb carry = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Limb yi = i < ny ? y[i] : 0;
    const SignedDoubleLimb v =
        static_cast<SignedDoubleLimb>(fa) * x[i] + static_cast<SignedDoubleLimb>(fb) * yi + carry;
    out[i] = static_cast<Limb>(v);
    carry = v >> 64;
  }
  return carry == 0;
}

// The 62 bits of x starting at bit p (x below 2^(p + 62)).
std::int64_t bitsFrom(const Limb* x, std::size_t n, std::uint64_t p) {
  const std::size_t i = static_cast<std::size_t>(p / 64);
  const int shift = static_cast<int>(p % 64);
  Limb v = i < n ? x[i] >> shift : 0;
  if (shift != 0 && i + 1 < n) v |= x[i + 1] << (64 - shift);
  return static_cast<std::int64_t>(v & ((Limb{1} << 62) - 1));
}

// Lehmer's gcd: the quotients of many Euclid steps come from the leading 62 bits alone, as
// long as both bounds of each quotient agree; their product matrix then advances the full
// values in two passes. A step whose quotient the leading bits cannot decide is a plain
// division. a and b are non-zero.
void gcdOfNonZero(Limb* r, const Limb* a, const Limb* b) {
  ScratchMark mark;
  Limb* x = bigScratch();
  Limb* y = bigScratch();
  Limb* t = bigScratch();
  Limb* u = bigScratch();
  std::size_t nx = bigLength(a);
  std::size_t ny = bigLength(b);
  std::memcpy(x, a, nx * sizeof(Limb));
  std::memcpy(y, b, ny * sizeof(Limb));
  if (greater(y, ny, x, nx)) {
    std::swap(x, y);
    std::swap(nx, ny);
  }
  while (ny > 1) {
    const std::uint64_t p = 64 * (nx - 1) + static_cast<std::uint64_t>(limbBits(x[nx - 1])) - 62;
    std::int64_t xh = bitsFrom(x, nx, p);
    std::int64_t yh = bitsFrom(y, ny, p);
    std::int64_t fa = 1, fb = 0, fc = 0, fd = 1;
    while (yh + fc > 0 && yh + fd > 0) {
      const std::int64_t q = (xh + fa) / (yh + fc);
      if (q == 0 || q != (xh + fb) / (yh + fd)) break;
      // Factors stay below 2^62 so that the combination of the full values cannot overflow.
      const SignedDoubleLimb nc = fa - static_cast<SignedDoubleLimb>(q) * fc;
      const SignedDoubleLimb nd = fb - static_cast<SignedDoubleLimb>(q) * fd;
      constexpr SignedDoubleLimb kLimit = SignedDoubleLimb{1} << 62;
      if (nc <= -kLimit || nc >= kLimit || nd <= -kLimit || nd >= kLimit) break;
      const std::int64_t nextY = xh - q * yh;
      fa = fc;
      fb = fd;
      fc = static_cast<std::int64_t>(nc);
      fd = static_cast<std::int64_t>(nd);
      xh = yh;
      yh = nextY;
    }
    if (fb != 0 && combine(t, fa, x, fb, y, ny, nx) && combine(u, fc, x, fd, y, ny, nx)) {
      std::swap(x, t);
      std::swap(y, u);
      nx = limbsLength(x, nx);
      ny = limbsLength(y, nx);
    } else {
      const std::size_t nr = remainderInto(t, x, nx, y, ny);
      std::swap(x, y);
      std::swap(y, t);
      nx = ny;
      ny = nr;
    }
  }
  if (ny == 1) {
    Limb g = y[0];
    Limb rest = limbsDivideWord(nullptr, x, nx, g);
    while (rest != 0) {
      const Limb next = g % rest;
      g = rest;
      rest = next;
    }
    bigSetWord(r, g);
    return;
  }
  storePadded(r, x, nx);
}

}  // namespace

// --- Roots
// ------------------------------------------------------------------------------------------

bool squareRootFloor(Limb* r, const Limb* x) {
  ErrorScope scope;
  if (bigIsZero(x)) {
    bigSetZero(r);
    return true;
  }
  return rootOfNonZero(r, x, 2);
}

bool rootFloorWord(Limb* r, const Limb* x, std::int64_t k) {
  ErrorScope scope;
  if (k == 1) {
    bigCopy(r, x);
    return true;
  }
  if (k <= 0) {
    fail(r, kErrUndefined);
    return false;
  }
  if (bigIsZero(x)) {
    bigSetZero(r);
    return true;
  }
  return rootOfNonZero(r, x, static_cast<std::uint64_t>(k));
}

bool rootFloor(Limb* r, const Limb* k, const Limb* x) {
  ErrorScope scope;
  if (isOne(k)) {
    bigCopy(r, x);
    return true;
  }
  if (bigIsZero(k)) {
    fail(r, kErrUndefined);
    return false;
  }
  if (bigIsZero(x)) {
    bigSetZero(r);
    return true;
  }
  const std::int64_t index = smallValue(k);
  if (index < 0) {  // an index of 2^63 or more: every non-zero x has root 1
    const bool exact = isOne(x);
    bigSetWord(r, 1);
    return exact;
  }
  return rootOfNonZero(r, x, static_cast<std::uint64_t>(index));
}

// --- Powers
// -----------------------------------------------------------------------------------------

void powerWord(Limb* r, const Limb* a, std::int64_t e) {
  ErrorScope scope;
  if (e == 0) {
    bigSetWord(r, 1);
    return;
  }
  if (e < 0) {
    fail(r, kErrUndefined);
    return;
  }
  if (bigIsZero(a)) {
    bigSetZero(r);
    return;
  }
  powerBits(r, a, static_cast<std::uint64_t>(e));
}

void power(Limb* r, const Limb* a, const Limb* e) {
  ErrorScope scope;
  if (bigIsZero(e)) {
    bigSetWord(r, 1);
    return;
  }
  if (bigIsZero(a)) {
    bigSetZero(r);
    return;
  }
  const std::int64_t small = smallValue(e);
  if (small < 0) {
    if (isOne(a)) {
      bigSetWord(r, 1);
    } else {
      fail(r, kErrOverflow);
    }
    return;
  }
  powerBits(r, a, static_cast<std::uint64_t>(small));
}

void powerOfTen(Limb* r, std::int64_t k) {
  ErrorScope scope;
  if (k < 0) {
    fail(r, kErrUndefined);
    return;
  }
  if (k < 20) {
    bigSetWord(r, digits::kPow10[static_cast<std::size_t>(k)]);
    return;
  }
  // (10^16)^(k / 16), the remaining factor 10^(k mod 16) brought in with the first set bit.
  ScratchMark mark;
  Limb* base = bigScratch();
  bigSetWord(base, digits::kPow10[16]);
  powerBits(r, base, static_cast<std::uint64_t>(k) / 16,
            digits::kPow10[static_cast<std::size_t>(k % 16)]);
}

void powerOfTen(Limb* r, const Limb* k) {
  ErrorScope scope;
  const std::int64_t small = smallValue(k);
  if (small < 0) {
    fail(r, kErrOverflow);
    return;
  }
  powerOfTen(r, small);
}

// --- Logarithms
// -------------------------------------------------------------------------------------

bool logFloor(Limb* r, const Limb* b, const Limb* x) {
  ErrorScope scope;
  if (bigIsZero(x) || bigIsZero(b) || isOne(b)) {
    fail(r, kErrOverflow);
    return false;
  }
  if (bigLength(b) == 1 && b[0] == 2) return floorLog2(r, x);
  ScratchMark mark;
  Limb* t = bigScratch();
  bigCopy(t, x);
  Limb count = 0;
  bool exact = true;
  if (bigLength(b) == 1) {
    // Divide on the significant limbs only, first by the largest power of the base that fits a
    // word: floor(floor(t / b^j) / b) = floor(t / b^(j+1)), and every division is exact exactly
    // when x is a power of b, so count and flag are those of dividing by b alone.
    const Limb d = b[0];
    Limb chunk = d;
    Limb perChunk = 1;
    while (chunk <= ~Limb{0} / d) {
      chunk *= d;
      ++perChunk;
    }
    std::size_t nt = bigLength(t);
    for (const auto& [divisor, steps] : {std::pair{chunk, perChunk}, std::pair{d, Limb{1}}}) {
      while (nt > 1 || (nt == 1 && t[0] >= divisor)) {
        if (limbsDivideWord(t, t, nt, divisor) != 0) exact = false;
        nt = limbsLength(t, nt);
        count += steps;
      }
    }
  } else {
    Limb* rem = bigScratch();
    while (compare(t, b) >= 0) {
      divMod(t, rem, t, b);
      if (!bigIsZero(rem)) exact = false;
      ++count;
    }
  }
  exact = exact && isOne(t);
  bigSetWord(r, count);
  return exact;
}

bool log10Floor(Limb* r, const Limb* x) {
  ScratchMark mark;
  Limb* ten = bigScratch();
  bigSetWord(ten, 10);
  return logFloor(r, ten, x);
}

// --- Factorial and binomial coefficients
// -------------------------------------------------------------

void factorial(Limb* r, const Limb* n) {
  ErrorScope scope;
  if (bigLength(n) > 1) {
    fail(r, kErrOverflow);
    return;
  }
  ScratchMark mark;
  Limb* result = bigScratch();
  bigSetWord(result, 1);
  const Limb last = n[0];
  for (Limb i = 2; i <= last && i != 0; ++i) {
    multiplyWord(result, result, i);
    if (failed()) break;
  }
  if (failed()) {
    bigSetZero(r);
  } else {
    bigCopy(r, result);
  }
}

void binomial(Limb* r, const Limb* n, const Limb* k, bool permutations) {
  ErrorScope scope;
  if (compare(n, k) < 0) {
    bigSetZero(r);
    return;
  }
  ScratchMark mark;
  Limb* s = bigScratch();
  Limb* count = bigScratch();
  Limb* result = bigScratch();
  subtract(s, n, k);  // t = n - k
  if (!permutations && compare(s, k) < 0) {
    bigCopy(count, s);
    bigCopy(s, k);
  } else {
    bigCopy(count, k);
  }
  if (bigLength(count) > 1) {
    fail(r, kErrUndefined);
    return;
  }
  const Limb m = count[0];
  bigSetWord(result, 1);
  // Every intermediate value is itself a binomial coefficient, so the divisions are exact.
  for (Limb i = 1; i <= m && i != 0; ++i) {
    if (failed()) break;
    if (computationCancel().requested()) {
      recordArithmeticError(kErrCancelled);
      break;
    }
    addWord(s, s, 1);
    multiply(result, result, s);
    if (failed()) break;
    if (!permutations) {
      Limb rem = 0;
      divModWord(result, &rem, result, i);
      if (rem != 0) recordArithmeticError(kErrRadixBuffer);
    }
  }
  if (failed()) {
    bigSetZero(r);
  } else {
    bigCopy(r, result);
  }
}

// --- Greatest common divisor and least common multiple
// -----------------------------------------------

void gcd(Limb* r, const Limb* a, const Limb* b) {
  ErrorScope scope;
  if (bigIsZero(a) || bigIsZero(b)) {
    fail(r, kErrUndefined);
    return;
  }
  gcdOfNonZero(r, a, b);
}

void lcm(Limb* r, const Limb* a, const Limb* b) {
  ErrorScope scope;
  if (bigIsZero(a) || bigIsZero(b)) {
    fail(r, kErrUndefined);
    return;
  }
  ScratchMark mark;
  Limb* g = bigScratch();
  gcdOfNonZero(g, a, b);
  divMod(g, nullptr, a, g);
  multiply(r, g, b);
}

// --- Modular power
// ------------------------------------------------------------------------------------

namespace {

// Exponent windows: fewer multiplications the longer the exponent.
int windowBits(std::uint64_t bits) {
  if (bits > 600) return 5;
  if (bits > 160) return 4;
  if (bits > 24) return 3;
  return 1;
}

// base^e mod m (base < m) in Montgomery form for an odd m of nm >= 2 limbs, with exponent
// windows of up to five bits. Polls the stop request once per exponent bit; false when stopped.
bool montgomeryPower(Limb* out, const Limb* base, const Limb* e, std::uint64_t bits, const Limb* m,
                     std::size_t nm) {
  ScratchMark mark;
  const Limb minv = montgomeryInverse(m[0]);
  Limb* wide = scratchAllocate(2 * nm);
  Limb* q = scratchAllocate(nm);
  Limb* acc = scratchAllocate(nm);
  const int w = windowBits(bits);
  const std::size_t entries = std::size_t{1} << (w - 1);
  Limb* table = scratchAllocate(entries * nm);  // base^1, base^3, ..., base^(2^w - 1)
  auto multiplyReduce = [&](Limb* r, const Limb* a, const Limb* b) {
    limbsMultiply(wide, a, nm, b, nm);
    limbsMontgomeryReduce(r, wide, m, nm, minv, q);
  };
  // base * 2^(64nm) mod m, and 2^(64nm) mod m for the value 1.
  std::memset(wide, 0, nm * sizeof(Limb));
  std::memcpy(wide + nm, base, nm * sizeof(Limb));
  limbsDivide(nullptr, table, wide, 2 * nm, m, nm);
  std::memset(wide, 0, nm * sizeof(Limb));
  wide[nm] = 1;
  limbsDivide(nullptr, acc, wide, nm + 1, m, nm);
  if (entries > 1) {
    Limb* baseSquared = scratchAllocate(nm);
    multiplyReduce(baseSquared, table, table);
    for (std::size_t j = 1; j < entries; ++j) {
      multiplyReduce(table + j * nm, table + (j - 1) * nm, baseSquared);
    }
  }
  auto bit = [&](std::uint64_t i) { return (e[i / 64] >> (i % 64)) & 1; };
  std::int64_t i = static_cast<std::int64_t>(bits) - 1;
  while (i >= 0) {
    std::int64_t low = i;
    Limb window = 0;
    if (bit(static_cast<std::uint64_t>(i))) {
      low = i - w + 1 > 0 ? i - w + 1 : 0;
      while (!bit(static_cast<std::uint64_t>(low))) ++low;
      for (std::int64_t j = i; j >= low; --j)
        window = window * 2 + bit(static_cast<std::uint64_t>(j));
    }
    for (std::int64_t j = i; j >= low; --j) {
      if (computationCancel().requested()) return false;
      multiplyReduce(acc, acc, acc);
    }
    if (window != 0) multiplyReduce(acc, acc, table + (window / 2) * nm);
    i = low - 1;
  }
  // Back from Montgomery form.
  std::memcpy(wide, acc, nm * sizeof(Limb));
  std::memset(wide + nm, 0, nm * sizeof(Limb));
  limbsMontgomeryReduce(out, wide, m, nm, minv, q);
  return true;
}

}  // namespace

void powMod(Limb* r, const Limb* x, const Limb* e, const Limb* m) {
  ErrorScope scope;
  const std::size_t nm = bigLength(m);
  if (nm == 0) {
    fail(r, kErrDivisionByZero);
    return;
  }
  const std::uint64_t bits = bigBitLength(e);
  if (bits == 0) {
    bigSetWord(r, isOne(m) ? 0 : 1);
    return;
  }
  // x^e mod m is the same value whichever way it is reached: x is reduced first and products
  // are reduced at once (by Montgomery's method for odd moduli of two limbs or more).
  ScratchMark mark;
  Limb* base = scratchAllocate(nm);
  Limb* acc = scratchAllocate(nm);
  Limb* product = scratchAllocate(2 * nm);
  std::memset(base, 0, nm * sizeof(Limb));
  const std::size_t nx = bigLength(x);
  const std::size_t nbase = nx == 0 ? 0 : remainderInto(base, x, nx, m, nm);
  if (nm >= 2 && (m[0] & 1) != 0) {
    if (!montgomeryPower(acc, base, e, bits, m, nm)) recordArithmeticError(kErrCancelled);
    if (failed()) {
      bigSetZero(r);
    } else {
      storePadded(r, acc, limbsLength(acc, nm));
    }
    return;
  }
  acc[0] = 1;
  std::size_t nacc = isOne(m) ? 0 : 1;
  for (std::uint64_t i = bits; i-- > 0;) {
    if (computationCancel().requested()) {
      recordArithmeticError(kErrCancelled);
      break;
    }
    if (nacc != 0) {
      limbsSquare(product, acc, nacc);
      nacc = remainderInto(acc, product, limbsLength(product, 2 * nacc), m, nm);
    }
    if (((e[i / 64] >> (i % 64)) & 1) && nacc != 0) {
      if (nbase == 0) {
        nacc = 0;
      } else {
        limbsMultiply(product, acc, nacc, base, nbase);
        nacc = remainderInto(acc, product, limbsLength(product, nacc + nbase), m, nm);
      }
    }
  }
  if (failed()) {
    bigSetZero(r);
  } else {
    storePadded(r, acc, nacc);
  }
}

}  // namespace orv

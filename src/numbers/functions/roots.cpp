// Square, cube and n-th roots and the hypotenuse.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "numbers/functions/function_support.h"
#include "numbers/functions/functions.h"

namespace orv {

using namespace fn;

namespace {

// One step of a seed table: key is the smallest seven-digit mantissa the entry serves, value the
// root to start from there, scaled by 10^6.
struct SeedEntry {
  std::uint64_t key;
  std::uint64_t value;
};

// Entry 0 = (10^6, 10^6); entry i = (round((0.98 + 0.04 i)^power 10^6), (1 + 0.04 i) 10^6).
template <int Power>
constexpr std::array<SeedEntry, 26> seedTable() {
  std::array<SeedEntry, 26> t{};
  t[0] = {1000000, 1000000};
  for (std::uint64_t i = 1; i < 26; ++i) {
    // (98 + 4i)^Power / 100^Power x 10^6, rounded, in integers.
    std::uint64_t num = 1, den = 1;
    for (int j = 0; j < Power; ++j) {
      num *= 98 + 4 * i;
      den *= 100;
    }
    num *= 1000000;
    // The keys are powers of the midpoints between neighbouring values, which puts the seed within
    // 0.02 of the root. For squares, i = 1 gives key 1040400 and value 1040000: a mantissa from
    // 1.0404 on starts at 1.04, a smaller one at 1.00.
    t[i] = {(num + den / 2) / den, 1000000 + 40000 * i};
  }
  return t;
}
constexpr std::array<SeedEntry, 26> kSquares = seedTable<2>();
constexpr std::array<SeedEntry, 26> kCubes = seedTable<3>();
static_assert(kSquares[1].key == 1040400 && kSquares[25].key == 3920400);
static_assert(kCubes[1].key == 1061208 && kCubes[25].key == 7762392);

long double seedValue(const std::array<SeedEntry, 26>& table, std::uint64_t d7) {
  std::size_t lo = 0, hi = table.size() - 1;
  while (lo < hi) {  // the last entry whose key is <= d7
    // The midpoint rounds up so that the search ends: with hi = lo + 1 a midpoint rounded down
    // would be lo, and lo = mid would make no progress.
    const std::size_t mid = (lo + hi + 1) / 2;
    if (table[mid].key <= d7) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  return static_cast<long double>(table[lo].value) * 1e12L;
}

// A seed of 19 digits (extended precision where the machine has it) as the mantissa of y with
// exponent 0.
void setSeed(Limb* y, long double s) {
  std::uint64_t w = s >= 9223372036854775808.0L
                        ? (static_cast<std::uint64_t>(s - 9223372036854775808.0L) | (1ull << 63))
                        : static_cast<std::uint64_t>(s);
  // Rounding can leave the seed just outside the 19-digit range; the clamp brings it back, so that
  // exponent 0 fits the mantissa.
  w = std::max<std::uint64_t>(w, 1000000000000000000ull);
  w = std::min<std::uint64_t>(w, 9999999999999999999ull);
  decSetLeadingDigits(y, w);
  y[0] = decHeader(0, 0);
}

}  // namespace

// Splits x into m 10^(2h), brings m into [1, 4) with a square divisor f^2, takes the root there
// and multiplies f and 10^h back. For 50, h = 0 and m = 50 / 25 = 2; the root 1.41421 times 5 is
// 7.07107. dst is written last, so it may be x.
Limb decSqrtWorker(Limb* dst, const Limb* x) {
  if (decIsNaN(x) || decIsZero(x)) {
    decCopy(dst, x);
    return 0;
  }
  if (decSign(x) != 0) {
    decSetNaN(dst);
    recordArithmeticError(kErrUndefined);
    return 0;
  }
  if (decIsInfinity(x)) {
    decSetInfinity(dst, 0);
    return 0;
  }
  ScratchMark mark;
  const std::int64_t e = decExponent(x);
  const bool odd = (e & 1) != 0;
  // e & 1 is 1 for negative odd exponents too, so h rounds down: e = -3 gives h = -2 and m takes
  // exponent 1.
  const std::int64_t h = (e - (e & 1)) / 2;
  Limb* m = decAllocate();
  decCopy(m, x);
  m[0] = decHeader(odd ? 1 : 0, 0);
  const std::uint64_t d3 = decLeadingDigits(x, 3);
  std::uint64_t divisor = 1, f = 1;
  if (!odd) {
    if (d3 >= 400) divisor = 4, f = 2;
  } else if (d3 < 160) {
    divisor = 4, f = 2;
  } else if (d3 < 250) {
    divisor = 9, f = 3;
  } else {
    divisor = 25, f = 5;
  }
  if (divisor != 1) divWord(m, m, divisor);
  const std::uint64_t d19 = decLeadingDigits(m, kLimbDigits);
  // m at the scale 10^36, whose square root has the 10^18 scale of the seed.
  const long double big = static_cast<long double>(d19) * 1e18L;
  long double s = seedValue(kSquares, d19 / 1000000000000ull);
  // Steps until the extended-precision value settles (three or four from the table seed).
  for (int i = 0; i < 8; ++i) {
    const long double next = (big / s + s) * 0.5L;
    if (next == s) break;
    s = next;
  }
  Limb* y = decAllocate();
  setSeed(y, s);
  Limb* t = decAllocate();
  // Each step doubles the correct digits, so it runs on the digits it can make correct.
  for (std::int64_t c = 16; c < gDecimal.precisionDigits; c *= 2) {
    onLeadingLimbs(y, 2 * c + 8, [&] {
      div(t, m, y);
      add(t, t, y);
      divWord(y, t, 2);
    });
  }
  shiftExponent(y, h);
  mulWord(dst, y, f);
  return 0;
}

// Takes the root of |x| = m 10^(3q) with m divided by a cube into [1, 8), and puts the sign back
// last. For 0.5, q = -1 and r = 2 give m = 500; 500 / 64 = 7.8125 has the root 1.98425, and times
// 4 and 10^-1 that is 0.79370.
Limb decCbrtWorker(Limb* dst, const Limb* x) {
  if (decIsSpecial(x)) {
    decCopy(dst, x);
    return 0;
  }
  ScratchMark mark;
  const int sign = decSign(x);
  const std::int64_t e = decExponent(x);
  // Rounds down for negative exponents too, which keeps r in 0 .. 2: e = -4 gives q = -2 and r =
  // 2.
  const std::int64_t q = e >= 0 ? e / 3 : -((-e + 2) / 3);
  const std::int64_t r = e - 3 * q;
  Limb* m = decAllocate();
  decCopy(m, x);
  m[0] = decHeader(r, 0);
  const std::uint64_t d3 = decLeadingDigits(x, 3);
  std::uint64_t divisor, f;
  if (r == 0) {
    divisor = d3 < 800 ? 1 : 8;
  } else if (r == 1) {
    divisor = d3 < 640 ? 8 : 64;
  } else {
    divisor = d3 < 512 ? 64 : 512;
  }
  f = divisor == 1 ? 1 : divisor == 8 ? 2 : divisor == 64 ? 4 : 8;
  if (divisor != 1) divWord(m, m, divisor);
  const std::uint64_t d19 = decLeadingDigits(m, kLimbDigits);
  const long double big = static_cast<long double>(d19) * 1e36L;
  long double s = seedValue(kCubes, d19 / 1000000000000ull);
  // The table seed is within 4%; five or six steps reach the extended precision.
  for (int i = 0; i < 10; ++i) {
    const long double next = (big / (s * s) + 2 * s) / 3;
    if (next == s) break;
    s = next;
  }
  Limb* y = decAllocate();
  setSeed(y, s);
  Limb* t = decAllocate();
  Limb* u = decAllocate();
  for (std::int64_t c = 16; c < gDecimal.precisionDigits; c *= 2) {
    onLeadingLimbs(y, 2 * c + 8, [&] {
      mul(t, y, y);
      div(t, m, t);
      mulWord(u, y, 2);
      add(t, t, u);
      divWord(y, t, 3);
    });
  }
  shiftExponent(y, q);
  mulWord(dst, y, f);
  setSign(dst, sign);
  return 0;
}

namespace {

// exp(ln |x| / n), negated for negative x; n > 0, x finite and nonzero.
void rootByLogarithm(Limb* dst, const Limb* x, const Limb* n, std::uint64_t word) {
  ScratchMark mark;
  const int sign = decSign(x);
  Limb* a = decAllocate();
  decCopy(a, x);
  setSign(a, 0);
  decLnWorker(a, a);
  if (n != nullptr) {
    div(a, a, n);
  } else {
    divWord(a, a, word);
  }
  decExpKernel(dst, a, ExpBase::kE);
  setSign(dst, sign);
}

// The special radicands shared by both roots; true when dst is settled.
bool specialRadicand(Limb* dst, const Limb* x, bool oddDegree) {
  if (decIsNaN(x) || decIsZero(x)) {
    decCopy(dst, x);
    return true;
  }
  if (decIsInfinity(x)) {
    if (decSign(x) == 0 || oddDegree) {
      decCopy(dst, x);
    } else {
      decSetNaN(dst);
      recordArithmeticError(kErrUndefined);
    }
    return true;
  }
  if (decSign(x) != 0 && !oddDegree) {
    decSetNaN(dst);
    recordArithmeticError(kErrUndefined);
    return true;
  }
  return false;
}

}  // namespace

Limb decRootWorker(Limb* dst, const Limb* n, const Limb* x) {
  if (decIsNaN(n)) {
    decSetNaN(dst);
    return 0;
  }
  if (decIsSpecial(n) || decSign(n) != 0 || !decIsInteger(n)) {
    decSetNaN(dst);
    // A NaN radicand gives NaN without an error, even when the degree is not allowed.
    if (!decIsNaN(x)) recordArithmeticError(kErrUndefined);
    return 0;
  }
  if (specialRadicand(dst, x, !decIsEven(n))) return 0;
  rootByLogarithm(dst, x, n, 0);
  return 0;
}

void decRootIntWorker(Limb* dst, const Limb* x, std::int64_t n) {
  if (n <= 0) {
    decSetNaN(dst);
    recordArithmeticError(kErrUndefined);
    return;
  }
  if (specialRadicand(dst, x, (n & 1) != 0)) return;
  rootByLogarithm(dst, x, nullptr, static_cast<std::uint64_t>(n));
}

void decHypotWorker(Limb* dst, const Limb* a, const Limb* b) {
  if (decIsNaN(a) || decIsNaN(b)) {
    decSetNaN(dst);
    return;
  }
  if (decIsInfinity(a) || decIsInfinity(b)) {
    decSetInfinity(dst, 0);
    return;
  }
  if (decIsZero(a) || decIsZero(b)) {
    decCopy(dst, decIsZero(a) ? b : a);
    setSign(dst, 0);
    return;
  }
  const std::int64_t ea = decExponent(a), eb = decExponent(b);
  // The smaller operand is then below 10^-p of the larger for p working digits, so its square
  // changes the result by less than 10^-2p of its size.
  if (std::abs(ea - eb) > gDecimal.precisionDigits) {
    decCopy(dst, ea >= eb ? a : b);
    setSign(dst, 0);
    return;
  }
  ScratchMark mark;
  Limb* a2 = decAllocate();
  Limb* b2 = decAllocate();
  decCopy(a2, a);
  a2[0] = decHeader(0, 0);
  decCopy(b2, b);
  // Both operands are divided by 10^ea before squaring, so that large exponents are not doubled.
  // For 3e200 and 4e201 the squares are 9 and 1600, the root is 40.11 and the shift by 200 gives
  // 4.011e201.
  b2[0] = decHeader(eb - ea, 0);
  mul(a2, a2, a2);
  mul(b2, b2, b2);
  add(a2, a2, b2);
  decSqrtWorker(dst, a2);
  shiftExponent(dst, ea);
}

void decSqrt(Limb* dst, const Limb* x) {
  decRound(dst, decCallWithGuard(dst, x, 2, decSqrtWorker));
}
void decCbrt(Limb* dst, const Limb* x) {
  decRound(dst, decCallWithGuard(dst, x, 3, decCbrtWorker));
}
void decRoot(Limb* dst, const Limb* n, const Limb* x) {
  decRound(dst, decCallWithGuard2(dst, n, x, 5, decRootWorker));
}

}  // namespace orv

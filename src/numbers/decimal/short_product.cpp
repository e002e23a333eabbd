// The short product behind decMultiply: the columns 0..n of the limb convolution of two n-limb
// strings, carried into n + 2 limbs. Only the set of products counts, not their order, so any
// exact way of forming the column sums gives the limbs of the literal schoolbook.
//
// Small n: each column is summed in 128 bits plus an overflow word and reduced by 10^19 once.
// Large n: the triangle of products {i + j <= n} is split into a square [0,h)x[0,h), whose full
// product comes from Karatsuba's method on base-10^19 integers down to unrolled leaf kernels,
// and two triangles of half the size, split in turn down to unrolled kernels of their own; all
// pieces are exact, so their sum is the same integer. The square stays inside the triangle:
// Karatsuba's differences are taken with borrows, so only the sum of a square's columns is
// exact, not each column, and columns past the triangle cannot simply be dropped.
//
// Where the processor has the 52-bit vector multiply-add (vector_columns.h), it forms the
// column sums eight at a time, about twice as fast a product as the scalar leaves: the whole
// short product up to 255 limbs, and above, the squares up to 127 limbs (Karatsuba above) and
// the parts of the triangle below 128 limbs. The size thresholds are in tuning.h.
#include <array>
#include <cstring>
#include <utility>

#include "numbers/decimal/decimal.h"
#include "numbers/decimal/decimal_internal.h"
#include "numbers/decimal/digits.h"
#include "numbers/decimal/vector_columns.h"
#include "numbers/tuning.h"

namespace orv {
namespace {

using digits::kBase;

// A column sum: up to a few thousand products below 10^38 each.
struct Wide {
  DoubleLimb low = 0;
  Limb high = 0;
  void add(DoubleLimb v) { high += __builtin_add_overflow(low, v, &low) ? 1 : 0; }
};

// sum of a[i] * b[-i] for i in [0, count): b runs backwards.
inline Wide columnSum(const Limb* a, const Limb* b, std::ptrdiff_t count) {
  auto product = [&](std::ptrdiff_t i) { return static_cast<DoubleLimb>(a[i]) * b[-i]; };
  Wide s;
  std::ptrdiff_t i = 0;
  // Three products below 10^38 each sum below 3 * 10^38 < 2^128.
  for (; i + 3 <= count; i += 3) s.add(product(i) + product(i + 1) + product(i + 2));
  if (i + 2 == count) {
    s.add(product(i) + product(i + 1));
  } else if (i + 1 == count) {
    s.add(product(i));
  }
  return s;
}

// (high, low) / 10^19 with high < 10^19, as digits::divBase, but with the 128-bit sum
// kBaseInverse high + (high, low) in two words: as one 128-bit value the compiler builds
// (high, low) through the stack, and it passes the product's halves through it, which the
// x86-64 form below avoids. With kFlat the first correction is taken without a branch: in the
// settling of the columns, where nothing else is left to run while the divisions wait, the
// branch is mispredicted often enough to cost about a tenth of the time of whole functions at
// 10,000 digits; the column sums of small n, where the next column's products run meanwhile,
// are faster with the branch.
template <bool kFlat>
inline Limb divideByBase(Limb high, Limb low, Limb* remainder) {
#if defined(__x86_64__) && !defined(ORV_PORTABLE_COLUMNS)
  Limb p0, p1;
  asm("mulq %3" : "=a"(p0), "=d"(p1) : "a"(digits::kBaseInverse), "rm"(high) : "cc");
#else
  const DoubleLimb p = static_cast<DoubleLimb>(digits::kBaseInverse) * high;
  const Limb p0 = static_cast<Limb>(p), p1 = static_cast<Limb>(p >> 64);
#endif
  const Limb q0 = p0 + low;
  Limb q1 = p1 + high + (q0 < low ? 1 : 0) + 1;
  Limb r = low - q1 * kBase;
  if constexpr (kFlat) {
    const Limb mask = Limb{0} - (r > q0 ? Limb{1} : Limb{0});
    q1 += mask;
    r += kBase & mask;
  } else if (r > q0) {
    --q1;
    r += kBase;
  }
  if (r >= kBase) [[unlikely]] {
    ++q1;
    r -= kBase;
  }
  *remainder = r;
  return q1;
}

// (high, low) / 10^19 with the quotient in 128 bits.
inline DoubleLimb reduce(const Wide& s, Limb* remainder) {
  Limb rest;
  const Limb q1 = divideByBase<false>(s.high, static_cast<Limb>(s.low >> 64), &rest);
  const Limb q0 = divideByBase<false>(rest, static_cast<Limb>(s.low), remainder);
  return (static_cast<DoubleLimb>(q1) << 64) | q0;
}

// Column by column from the last, each column reduced once and its quotient carried up.
void shortProductByColumns(Limb* r, const Limb* a, const Limb* b, std::ptrdiff_t n) {
  DoubleLimb carry = 0;
  for (std::ptrdiff_t m = n; m >= 0; --m) {
    const std::ptrdiff_t lo = m - (n - 1) > 0 ? m - (n - 1) : 0;
    const std::ptrdiff_t hi = m < n - 1 ? m : n - 1;
    // Here the next column's products hide the wait for the carry.
    Wide s = columnSum(a + lo, b + (m - lo), hi - lo + 1);
    s.add(carry);
    carry = reduce(s, &r[m + 1]);
  }
  r[0] = static_cast<Limb>(carry);
}

// --- column sums as signed 192-bit values --------------------------------------------------
// A column array holds three words per column (two's complement, least significant word first):
// exact sums of limb products that may go negative inside Karatsuba's combination step. The
// integer they stand for is sum col[c] * 10^(19 c); carries are settled once, at the end.

struct Column {
  DoubleLimb low;
  Limb high;
  static Column of(const Wide& w) { return {w.low, w.high}; }
  static Column at(const Limb* x) {
    DoubleLimb v;
    std::memcpy(&v, x, sizeof v);
    return {v, x[2]};
  }
  void storeTo(Limb* x) const {
    std::memcpy(x, &low, sizeof low);
    x[2] = high;
  }
#if defined(__x86_64__) && !defined(ORV_PORTABLE_COLUMNS)
  // Added in memory: three instructions in place of nine loads, adds and stores.
  void addTo(Limb* x) const {
    asm("addq %3, %0\n\tadcq %4, %1\n\tadcq %5, %2"
        : "+m"(x[0]), "+m"(x[1]), "+m"(x[2])
        : "r"(static_cast<Limb>(low)), "r"(static_cast<Limb>(low >> 64)), "r"(high)
        : "cc");
  }
#else
  void addTo(Limb* x) const {
    (at(x) + *this).storeTo(x);
  }
#endif
  // One chain of add (subtract) with carry (borrow) over the three words: the compiler passes
  // the carry out of the 128-bit part through a flag byte and two more instructions.
  // Other processors (or ORV_PORTABLE_COLUMNS, to test it) take the plain form.
#if defined(__x86_64__) && !defined(ORV_PORTABLE_COLUMNS)
  Column operator+(const Column& y) const {
    Limb w0 = static_cast<Limb>(low), w1 = static_cast<Limb>(low >> 64), w2 = high;
    asm("addq %3, %0\n\tadcq %4, %1\n\tadcq %5, %2"
        : "+&r"(w0), "+&r"(w1), "+r"(w2)
        : "rm"(static_cast<Limb>(y.low)), "rm"(static_cast<Limb>(y.low >> 64)), "rm"(y.high)
        : "cc");
    return {(static_cast<DoubleLimb>(w1) << 64) | w0, w2};
  }
  Column operator-(const Column& y) const {
    Limb w0 = static_cast<Limb>(low), w1 = static_cast<Limb>(low >> 64), w2 = high;
    asm("subq %3, %0\n\tsbbq %4, %1\n\tsbbq %5, %2"
        : "+&r"(w0), "+&r"(w1), "+r"(w2)
        : "rm"(static_cast<Limb>(y.low)), "rm"(static_cast<Limb>(y.low >> 64)), "rm"(y.high)
        : "cc");
    return {(static_cast<DoubleLimb>(w1) << 64) | w0, w2};
  }
#else
  Column operator+(const Column& y) const {
    const DoubleLimb s = low + y.low;
    return {s, high + y.high + (s < low ? 1 : 0)};
  }
  Column operator-(const Column& y) const {
    return {low - y.low, high - y.high - (low < y.low ? 1 : 0)};
  }
#endif
};

template <int K>
void fixedColumns(Limb* out, const Limb* a, const Limb* b) {
// All 2K - 1 columns of the largest leaf, 49.
#pragma GCC unroll 50
  for (int c = 0; c <= 2 * K - 2; ++c) {
    const int lo = c - (K - 1) > 0 ? c - (K - 1) : 0;
    const int hi = c < K - 1 ? c : K - 1;
    Wide s;
    int i = lo;
    // Three products below 10^38 each sum below 3 * 10^38 < 2^128.
#pragma GCC unroll 10
    for (; i + 2 <= hi; i += 3) {
      s.add(static_cast<DoubleLimb>(a[i]) * b[c - i] +
            static_cast<DoubleLimb>(a[i + 1]) * b[c - i - 1] +
            static_cast<DoubleLimb>(a[i + 2]) * b[c - i - 2]);
    }
    if (i + 1 == hi) {
      s.add(static_cast<DoubleLimb>(a[i]) * b[c - i] +
            static_cast<DoubleLimb>(a[i + 1]) * b[c - i - 1]);
    } else if (i == hi) {
      s.add(static_cast<DoubleLimb>(a[i]) * b[c - i]);
    }
    Column::of(s).storeTo(out + 3 * c);
  }
}

// The halves x0 (l limbs) and x1 (h = l or l + 1 limbs) of x, larger one first.
struct Halves {
  const Limb* big;
  const Limb* small;
  bool swapped;  // x0 < x1
};
Halves order(const Limb* x, std::ptrdiff_t l, std::ptrdiff_t h) {
  const Limb* x1 = x + l;
  bool swapped = h > l && x1[l] != 0;
  if (!swapped) {
    std::ptrdiff_t i = l - 1;
    while (i >= 0 && x[i] == x1[i]) --i;
    swapped = i >= 0 && x[i] < x1[i];
  }
  return swapped ? Halves{x1, x, true} : Halves{x, x1, false};
}

// dst = big - small over count >= 1 limbs below 10^19 each (least significant first); returns
// the borrow out, 0 or 1. Both limbs and small + borrow stay below 2^64, so the binary borrow of
// a subtract-with-borrow is the decimal one: on x86-64 one flag chain runs through the whole
// string (a limb a cycle) and a wrapped difference gets its 10^19 back by a move on that flag.
// Other processors (or ORV_PORTABLE_COLUMNS, to test it) take the plain loop.
Limb subtractRun(Limb* dst, const Limb* big, const Limb* small, std::ptrdiff_t count) {
#if defined(__x86_64__) && !defined(ORV_PORTABLE_COLUMNS)
  std::ptrdiff_t j = -count;
  Limb d, t;
  asm volatile(
      "clc\n"
      "1:\n\t"
      "movq (%[big],%[j],8), %[d]\n\t"
      "sbbq (%[small],%[j],8), %[d]\n\t"
      "leaq (%[d],%[base]), %[t]\n\t"
      "cmovcq %[t], %[d]\n\t"
      "movq %[d], (%[dst],%[j],8)\n\t"
      "incq %[j]\n\t"  // leaves the carry flag alone
      "jnz 1b\n\t"
      "sbbq %[d], %[d]"
      : [j] "+r"(j), [d] "=&r"(d), [t] "=&r"(t)
      :
      [big] "r"(big + count), [small] "r"(small + count), [dst] "r"(dst + count), [base] "r"(kBase)
      : "cc", "memory");
  return d & 1;
#else
  Limb borrow = 0;
  for (std::ptrdiff_t j = 0; j < count; ++j) {
    // small + borrow <= 10^19 does not wrap: one comparison tells the borrow out.
    const Limb s = small[j] + borrow;
    borrow = big[j] < s ? 1 : 0;
    dst[j] = big[j] - s + (kBase & (Limb{0} - borrow));
  }
  return borrow;
#endif
}

// da = |a0 - a1| and db = |b0 - b1| (h limbs each, a zero limb on top when h > l); returns
// whether the signs of a0 - a1 and b0 - b1 differ.
bool absoluteDifferences(Limb* da, Limb* db, const Limb* a, const Limb* b, std::ptrdiff_t l,
                         std::ptrdiff_t h) {
  const Halves x = order(a, l, h), y = order(b, l, h);
  const Limb borrowA = subtractRun(da, x.big, x.small, l);
  const Limb borrowB = subtractRun(db, y.big, y.small, l);
  // Past the lower half only the upper one has a limb, zero unless it is the larger.
  if (h > l) {
    da[l] = a[2 * l] - borrowA;
    db[l] = b[2 * l] - borrowB;
  }
  return x.swapped != y.swapped;
}

// The leaves have kernels with fixed loop bounds, unrolled by the compiler.
constexpr int kLeafMin = kKaratsubaFrom / 2, kLeafMax = kKaratsubaFrom - 1;
using LeafKernel = void (*)(Limb*, const Limb*, const Limb*);
template <std::size_t... I>
constexpr std::array<LeafKernel, sizeof...(I)> leafTable(std::index_sequence<I...>) {
  return {fixedColumns<kLeafMin + static_cast<int>(I)>...};
}
constexpr auto kLeaves = leafTable(std::make_index_sequence<kLeafMax - kLeafMin + 1>());

static_assert(kVectorKaratsubaFrom - 1 <= kVectorColumnsMaxLimbs);
static_assert(kVectorShortBelow - 1 <= kVectorColumnsMaxLimbs);
static_assert(kVectorTriangleBelow - 1 <= kVectorColumnsMaxLimbs);

bool splits(std::ptrdiff_t n) {
  return n >= (gShortProductVectors ? kVectorKaratsubaFrom : kKaratsubaFrom);
}

// Karatsuba's middle term z0 + z2 - (a0 - a1)(b0 - b1) added at column l of out, which holds z0
// in columns 0..2l-1 (the last zero) and z2 from column 2l on; zm = |a0 - a1| |b0 - b1| has 2h
// columns, the last zero. With t = z0[l + c] + z2[c], shared by both sums:
//   out[l + c]  = z0[l + c] + z0[c] + z2[c] -/+ zm[c]      = t + z0[c] -/+ zm[c]
//   out[2l + c] = z2[c] + z0[l + c] + z2[l + c] -/+ zm[l + c] = t + z2[l + c] -/+ zm[l + c]
// for c < l; every column read is either read before it is written or never written.
template <bool kSubtract>
void combine(Limb* out, const Limb* zm, std::ptrdiff_t l, std::ptrdiff_t h) {
  auto col = [](const Limb* base, std::ptrdiff_t c) { return Column::at(base + 3 * c); };
  auto withZm = [](const Column& v, const Column& z) { return kSubtract ? v - z : v + z; };
  // z2 has 2h - 1 columns: for even n its column 2l - 1 is zero and past the end of out, so the
  // last step of the loop is taken apart.
  const std::ptrdiff_t whole = h > l ? l : l - 1;
  for (std::ptrdiff_t c = 0; c < whole; ++c) {
    const Column t = col(out, l + c) + col(out, 2 * l + c);
    withZm(t + col(out, c), col(zm, c)).storeTo(out + 3 * (l + c));
    withZm(t + col(out, 3 * l + c), col(zm, l + c)).storeTo(out + 3 * (2 * l + c));
  }
  if (whole < l) {
    const std::ptrdiff_t c = l - 1;
    const Column t = col(out, l + c) + col(out, 2 * l + c);
    withZm(t + col(out, c), col(zm, c)).storeTo(out + 3 * (l + c));
    withZm(t, col(zm, l + c)).storeTo(out + 3 * (2 * l + c));
  }
  // For odd n the middle term has one more column, 2l, at out[3l].
  if (h > l) withZm(col(out, 3 * l) + col(out, 4 * l), col(zm, 2 * l)).storeTo(out + 3 * (3 * l));
}

// Scratch limbs karatsubaColumns needs for n.
std::ptrdiff_t karatsubaScratch(std::ptrdiff_t n) {
  if (!splits(n)) return 0;
  const std::ptrdiff_t h = n - n / 2;
  return 2 * h + 3 * (2 * h) + karatsubaScratch(h);
}

// The 2n - 1 column sums of a * b (n limbs each, least significant first) into out (three words
// a column, column c = sum of a[i] b[c - i]); tmp holds karatsubaScratch(n) limbs.
void karatsubaColumns(Limb* out, const Limb* a, const Limb* b, std::ptrdiff_t n, Limb* tmp) {
  if (gShortProductVectors && n < kVectorKaratsubaFrom) {
    vectorColumns(out, a, b, n, 0, 2 * n - 1);
    return;
  }
  if (n >= kLeafMin && n <= kLeafMax) {
    kLeaves[static_cast<std::size_t>(n - kLeafMin)](out, a, b);
    return;
  }
  if (!splits(n)) {
    for (std::ptrdiff_t c = 0; c <= 2 * n - 2; ++c) {
      const std::ptrdiff_t lo = c - (n - 1) > 0 ? c - (n - 1) : 0;
      const std::ptrdiff_t hi = c < n - 1 ? c : n - 1;
      Column::of(columnSum(a + lo, b + (c - lo), hi - lo + 1)).storeTo(out + 3 * c);
    }
    return;
  }
  const std::ptrdiff_t l = n / 2, h = n - l;  // a = a0 + a1 X^l, a1 with h >= l limbs
  Limb* da = tmp;
  Limb* db = da + h;
  Limb* zm = db + h;  // 2h columns, the last one zero
  Limb* rest = zm + 3 * (2 * h);
  const bool signsDiffer = absoluteDifferences(da, db, a, b, l, h);
  karatsubaColumns(zm, da, db, h, rest);
  std::memset(zm + 3 * (2 * h - 1), 0, 3 * sizeof(Limb));
  karatsubaColumns(out, a, b, l, rest);                        // z0: columns 0 .. 2l-2
  std::memset(out + 3 * (2 * l - 1), 0, 3 * sizeof(Limb));     // column 2l-1
  karatsubaColumns(out + 3 * (2 * l), a + l, b + l, h, rest);  // z2: columns 2l .. 2n-2
  if (!signsDiffer) {
    combine<true>(out, zm, l, h);
  } else {
    combine<false>(out, zm, l, h);
  }
}

// --- the triangle split -------------------------------------------------------------------

// The top T columns (T - 1 .. 2T - 2) of the product of x and y (T limbs each, least significant
// first), added to out[0 .. T): the part of a triangle below kTriangleSplitFrom, with fixed
// loop bounds for the compiler to unroll, as the leaf squares.
template <int T>
void fixedTriangle(Limb* out, const Limb* x, const Limb* y) {
#pragma GCC unroll 50
  for (int c = 0; c < T; ++c) {
    Wide s;
    int p = c;
    // Three products below 10^38 each sum below 3 * 10^38 < 2^128.
#pragma GCC unroll 10
    for (; p + 2 <= T - 1; p += 3) {
      s.add(static_cast<DoubleLimb>(x[p]) * y[T - 1 + c - p] +
            static_cast<DoubleLimb>(x[p + 1]) * y[T - 2 + c - p] +
            static_cast<DoubleLimb>(x[p + 2]) * y[T - 3 + c - p]);
    }
    if (p + 1 == T - 1) {
      s.add(static_cast<DoubleLimb>(x[p]) * y[T - 1 + c - p] +
            static_cast<DoubleLimb>(x[p + 1]) * y[T - 2 + c - p]);
    } else if (p == T - 1) {
      s.add(static_cast<DoubleLimb>(x[p]) * y[c]);
    }
    Column::of(s).addTo(out + 3 * c);
  }
}

// Parts reach the kernels only through a split, at half a size from kTriangleSplitFrom on.
constexpr int kTriangleMin = kTriangleSplitFrom / 2, kTriangleMax = kTriangleSplitFrom - 1;
template <std::size_t... I>
constexpr std::array<LeafKernel, sizeof...(I)> triangleTable(std::index_sequence<I...>) {
  return {fixedTriangle<kTriangleMin + static_cast<int>(I)>...};
}
constexpr auto kTriangles =
    triangleTable(std::make_index_sequence<kTriangleMax - kTriangleMin + 1>());

// The operands are laid out least significant limb first, so that every square of the split
// is a pair of plain substrings and its columns a plain run of the column array: no copies.
struct TriangleWork {
  const Limb* a;  // the top n + 1 limbs reversed: a[k] = a_(n - k), a[0] = 0
  const Limb* b;
  Limb* cols;  // three words per result limb: cols[3k..3k+2] belongs to r[n + 1 - k]
  Limb* tmp;
  std::ptrdiff_t size;  // n + 1
};

// dst[c] += src[c] for count columns.
void addColumns(Limb* dst, const Limb* src, std::ptrdiff_t count) {
#pragma GCC unroll 4
  for (std::ptrdiff_t c = 0; c < count; ++c) Column::at(src + 3 * c).addTo(dst + 3 * c);
}

// Adds the products a_(oa + i) * b_(ob + j), i, j < size, i + j < size, to the columns (in the
// order most significant first: a_i = w.a[n - i]); with fresh, the first call, the square's
// columns are stored, not added (those not yet cleared).
void triangle(TriangleWork& w, std::ptrdiff_t size, std::ptrdiff_t oa, std::ptrdiff_t ob,
              bool fresh = false) {
  const std::ptrdiff_t top = w.size - 1;
  if (gShortProductVectors && size < kVectorTriangleBelow) {
    const std::ptrdiff_t u = w.size - oa - size, v = w.size - ob - size;
    vectorColumns(w.tmp, w.a + u, w.b + v, size, size - 1, size);
    addColumns(w.cols + 3 * (u + v + size - 1 - top), w.tmp, size);
    return;
  }
  if (size < kTriangleSplitFrom) {
    // Its operands, least significant first, start at u and v; its columns are those from
    // size - 1 on of their product.
    const std::ptrdiff_t u = w.size - oa - size, v = w.size - ob - size;
    const LeafKernel kernel = kTriangles[static_cast<std::size_t>(size - kTriangleMin)];
    kernel(w.cols + 3 * (u + v + size - 1 - top), w.a + u, w.b + v);
    return;
  }
  // The square [0,h) x [0,h): every pair in it has i + j <= 2h - 2 <= size - 1. Its operands,
  // least significant first, start at u and v, and its column c belongs to cols[u + v - top + c].
  const std::ptrdiff_t h = (size + 1) / 2;
  const std::ptrdiff_t u = w.size - oa - h, v = w.size - ob - h;
  Limb* dst = w.cols + 3 * (u + v - top);
  if (fresh) {
    karatsubaColumns(dst, w.a + u, w.b + v, h, w.tmp);
  } else {
    Limb* p = w.tmp;
    karatsubaColumns(p, w.a + u, w.b + v, h, p + 3 * (2 * h - 1));
    addColumns(dst, p, 2 * h - 1);
  }
  triangle(w, size - h, oa, ob + h);
  triangle(w, size - h, oa + h, ob);
}

// A signed column value plus a signed carry, split into a limb 0..10^19-1 and the carry on: the
// general case of settleColumns, for a negative column or carry.
SignedDoubleLimb settleSigned(const Column& value, SignedDoubleLimb carry, Limb* limb) {
  const Column c{static_cast<DoubleLimb>(carry), carry < 0 ? ~Limb{0} : Limb{0}};
  Column v = value + c;
  const bool negative = static_cast<std::int64_t>(v.high) < 0;
  if (negative) v = Column{0, 0} - v;
  Wide s;
  s.low = v.low;
  s.high = v.high;
  Limb rest;
  const auto q = static_cast<SignedDoubleLimb>(reduce(s, &rest));
  if (!negative) {
    *limb = rest;
    return q;
  }
  if (rest == 0) {
    *limb = 0;
    return -q;
  }
  *limb = kBase - rest;
  return -q - 1;
}

// r[i] for i = n + 1 down to 0 from the columns cols[3k..3k+2] of r[n + 1 - k], with the carries
// (the one out of r[0] is zero, as the product fits). A column and a carry below 2^190 and
// 2^126, both not negative, the usual case, take two divisions, of which only the second
// waits for the carry: the upper 128 bits of the column are divided first, (high, mid) =
// Q 10^19 + R, and the carry joins R 2^64 + low, whose upper limb stays below 10^19 + 2^62,
// one 10^19 at most too large. The carry is kept in two words for the compiler's sake.
// The column of r[i - 1] follows at cols + step.
void settleColumns(Limb* r, const Limb* cols, std::ptrdiff_t n, std::ptrdiff_t step = 3) {
  Limb carry0 = 0, carry1 = 0;
  for (std::ptrdiff_t i = n + 1; i >= 0; --i, cols += step) {
    const Limb w0 = cols[0], w1 = cols[1], w2 = cols[2];
    if (((w2 | carry1) >> 62) == 0) [[likely]] {
      Limb rest;
      Limb upper = divideByBase<true>(w2, w1, &rest);
      Limb low;
      const Limb k = __builtin_add_overflow(w0, carry0, &low) ? 1 : 0;
      Limb high = rest + carry1 + k;
      if (high >= kBase) [[unlikely]] {
        high -= kBase;
        ++upper;
      }
      carry0 = divideByBase<true>(high, low, &r[i]);
      carry1 = upper;
    } else {
      const auto carry =
          static_cast<SignedDoubleLimb>((static_cast<DoubleLimb>(carry1) << 64) | carry0);
      const SignedDoubleLimb next = settleSigned(Column::at(cols), carry, &r[i]);
      carry0 = static_cast<Limb>(next);
      carry1 = static_cast<Limb>(static_cast<DoubleLimb>(next) >> 64);
    }
  }
}

// The columns 0..n of the short product are the first n + 1 columns of the convolution of the
// strings as they stand, most significant limb first.
void shortProductByVectors(Limb* r, const Limb* a, const Limb* b, std::ptrdiff_t n) {
  ScratchMark mark;
  Limb* cols = scratchAllocate(static_cast<std::size_t>(3 * (n + 2)));
  std::memset(cols, 0, 3 * sizeof(Limb));  // for r[0]
  vectorColumns(cols + 3, a, b, n, 0, n + 1);
  settleColumns(r, cols + 3 * (n + 1), n, -3);
}

// r[pos..] += x[0..count) (both base 10^19, x aligned with its first limb at r[pos]), the carry
// running on towards r[0]; the sum fits.
void addInto(Limb* r, std::ptrdiff_t pos, const Limb* x, std::ptrdiff_t count) {
  Limb carry = 0;
  std::ptrdiff_t i = pos + count - 1;
  for (std::ptrdiff_t k = count - 1; k >= 0; --k, --i)
    r[i] = digits::addLimbs(r[i], x[k], carry, &carry);
  for (; carry != 0 && i >= 0; --i) r[i] = digits::addLimbs(r[i], 0, carry, &carry);
}

// The short product when b[1..z) are zero limbs (z >= 2): the pairs of b[0] are the word product
// a * b[0]; the pairs with j >= z are the short product of a and b[z..n) of size n - z, whose
// limbs land z places further on, but for its one pair i = n - z, j = z.
void shortProductOverZeros(Limb* r, const Limb* a, const Limb* b, std::ptrdiff_t n,
                           std::ptrdiff_t z) {
  // Each product is split on its own and only the carry, 0 or 1 past the high limb, runs on
  // from limb to limb: a division per limb would wait for the one before.
  Limb carry = 0;
  r[n + 1] = 0;
  for (std::ptrdiff_t i = n - 1; i >= 0; --i) {
    Limb low;
    const Limb high = digits::splitProduct(static_cast<DoubleLimb>(a[i]) * b[0], &low);
    r[i + 1] = digits::addLimbs(low, carry, 0, &carry);
    carry += high;
  }
  r[0] = carry;
  const std::ptrdiff_t m = n - z;
  if (m == 0) return;
  ScratchMark mark;
  Limb* rest = scratchAllocate(static_cast<std::size_t>(m) + 2);
  decShortProduct(rest, a, b + z, m);
  addInto(r, z, rest, m + 2);
  Limb pair[2];
  pair[0] = digits::splitProduct(static_cast<DoubleLimb>(a[m]) * b[z], &pair[1]);
  addInto(r, n, pair, 2);
}

// b[2..n) all zero: Newton's first step multiplies by a seed of 19 digits, which lies in two
// limbs.
bool onlyTwoLeadingLimbs(const Limb* b, std::ptrdiff_t n) {
  for (std::ptrdiff_t i = 2; i < n; ++i)
    if (b[i] != 0) return false;
  return true;
}

// The length of the run of zero limbs from x[1] on: 1 when x[1] is not zero.
std::ptrdiff_t zeroRunEnd(const Limb* x, std::ptrdiff_t n) {
  std::ptrdiff_t z = 1;
  while (z < n && x[z] == 0) ++z;
  return z;
}

}  // namespace

bool gShortProductVectors = vectorColumnsAvailable();

void decShortProductTwoLimbs(Limb* r, const Limb* a, const Limb* b, std::ptrdiff_t n) {
  // Every pair with j <= 1 has i + j <= n: r is the whole product of a and b[0] b[1], a word
  // product by b[1] one place further on, then the one by b[0] added in.
  Limb carry = 0;
  for (std::ptrdiff_t i = n - 1; i >= 0; --i) {
    Limb low;
    carry = digits::splitProduct(static_cast<DoubleLimb>(a[i]) * b[1] + carry, &low);
    r[i + 2] = low;
  }
  r[1] = carry;
  carry = 0;
  for (std::ptrdiff_t i = n - 1; i >= 0; --i) {
    Limb low;
    carry = digits::splitProduct(static_cast<DoubleLimb>(a[i]) * b[0] + r[i + 1] + carry, &low);
    r[i + 1] = low;
  }
  r[0] = carry;
}

void decShortProduct(Limb* r, const Limb* a, const Limb* b, std::ptrdiff_t n) {
  if (n >= kTwoLimbsFrom && b[2] == 0 && onlyTwoLeadingLimbs(b, n)) {
    decShortProductTwoLimbs(r, a, b, n);
    return;
  }
  // Newton's correction factors 1.000...0ddd and operands of one or a few digits have a run of
  // zero limbs behind their first; the short product is symmetric in a and b.
  if (n > kZeroRunWorth) {
    const std::ptrdiff_t zb = zeroRunEnd(b, n);
    if (zb >= kZeroRunWorth) {
      shortProductOverZeros(r, a, b, n, zb);
      return;
    }
    const std::ptrdiff_t za = zeroRunEnd(a, n);
    if (za >= kZeroRunWorth) {
      shortProductOverZeros(r, b, a, n, za);
      return;
    }
  }
  if (gShortProductVectors && n >= kVectorShortFrom && n < kVectorShortBelow) {
    shortProductByVectors(r, a, b, n);
    return;
  }
  if (n + 1 < kTriangleByColumnsBelow) {
    shortProductByColumns(r, a, b, n);
    return;
  }
  ScratchMark mark;
  const auto limbs = [](std::ptrdiff_t count) {
    return scratchAllocate(static_cast<std::size_t>(count));
  };
  // The pairs i + j <= n of n-limb strings are the triangle of size n + 1 over the strings
  // with a zero limb appended.
  Limb* pa = limbs(n + 1);
  Limb* pb = limbs(n + 1);
  pa[0] = pb[0] = 0;
  for (std::ptrdiff_t k = 1; k <= n; ++k) {
    pa[k] = a[n - k];
    pb[k] = b[n - k];
  }
  Limb* cols = limbs(3 * (n + 2));
  // The first square stores the columns of r[1 .. 2h - 1]; those of r[0] and any past r[2h - 1]
  // are cleared.
  const std::ptrdiff_t h = (n + 2) / 2;
  std::memset(cols + 3 * (n + 1), 0, 3 * sizeof(Limb));
  std::memset(cols, 0, static_cast<std::size_t>(3 * (n + 2 - 2 * h)) * sizeof(Limb));
  TriangleWork w{pa, pb, cols, limbs(3 * (2 * h - 1) + karatsubaScratch(h)), n + 1};
  triangle(w, n + 1, 0, 0, true);
  settleColumns(r, cols, n);
}

}  // namespace orv

// Column sums of a limb product, eight columns a vector, on the 52-bit multiply-add.
//
// vpmadd52luq / vpmadd52huq add the low / high 52 bits of the 104-bit product of two 52-bit
// lanes to a 64-bit lane. A limb (below 10^19 < 2^64) of a is split at bit 32 and one of b at
// bit 52: a = a0 + a1 2^32 (both below 2^32), b = b0 + b1 2^52 (b1 below 2^12). Of the four
// partial products a0 b0 and a1 b0 (below 2^84) need both halves and a0 b1, a1 b1 (below 2^44)
// the low one only: six multiply-adds a limb product, into four sums of weight 2^0, 2^32, 2^52
// and 2^84, each term below 2^52, so that the 64-bit lanes hold the sums of a column of up to
// 2^11 products. Lane l of vector v is column c + l, c = first + 8v: the products of a[i] go
// into the vectors its row reaches, with b read from c - i on (zeros padded both sides).
#include "numbers/decimal/vector_columns.h"

#if defined(__x86_64__) && !defined(ORV_PORTABLE_COLUMNS) && \
    (defined(__GNUC__) || defined(__clang__))
#define ORV_VECTOR_COLUMNS 1
#include <immintrin.h>

#include <array>
#if !defined(__clang__)
// g++ 12 takes the undefined vector the shift intrinsics start from for an uninitialized use.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#endif

namespace orv {

#ifdef ORV_VECTOR_COLUMNS

namespace {

#define ORV_IFMA __attribute__((target("avx512f,avx512ifma")))

// x + y, and in *carry the lanes where it wrapped.
ORV_IFMA inline __m512i addWithCarry(__m512i x, __m512i y, __mmask8* carry) {
  const __m512i s = _mm512_add_epi64(x, y);
  *carry = _mm512_cmplt_epu64_mask(s, x);
  return s;
}

// The sums of one set of rows for eight columns, by weight: 2^0, 2^32, 2^52 (two), 2^84 (two).
struct Sums {
  __m512i s0, s32, s52, t52, s84, t84;
};

// The products of the row with pieces x0, x1 and the b pieces from y0, y1 added to the sums.
ORV_IFMA inline void addRow(Sums* sums, Limb x0, Limb x1, const Limb* y0, const Limb* y1) {
  const __m512i a0 = _mm512_set1_epi64(static_cast<long long>(x0));
  const __m512i a1 = _mm512_set1_epi64(static_cast<long long>(x1));
  __m512i low = _mm512_loadu_si512(y0), high = _mm512_loadu_si512(y1);
  // Kept in registers: folded into the multiply-adds, each load would run twice.
  asm("" : "+v"(low), "+v"(high));
  sums->s0 = _mm512_madd52lo_epu64(sums->s0, a0, low);
  sums->s52 = _mm512_madd52hi_epu64(sums->s52, a0, low);
  sums->s32 = _mm512_madd52lo_epu64(sums->s32, a1, low);
  sums->s84 = _mm512_madd52hi_epu64(sums->s84, a1, low);
  sums->t52 = _mm512_madd52lo_epu64(sums->t52, a0, high);
  sums->t84 = _mm512_madd52lo_epu64(sums->t84, a1, high);
}

// Eight three-word columns are stored as three vectors: word 8m + l of them is word (8m + l) % 3
// of column (8m + l) / 3. Vector m takes its first and second words from w0 and w1, then its
// third ones from w2.
struct Interleave {
  alignas(64) long long pick01[8];
  alignas(64) long long pick2[8];
  unsigned third;
};
constexpr std::array<Interleave, 3> kInterleave = [] {
  std::array<Interleave, 3> t{};
  for (int m = 0; m < 3; ++m) {
    for (int l = 0; l < 8; ++l) {
      const int word = 8 * m + l, column = word / 3, part = word % 3;
      t[m].pick01[l] = part == 0 ? column : 8 + column;
      t[m].pick2[l] = column;
      if (part == 2) t[m].third |= 1u << l;
    }
  }
  return t;
}();

ORV_IFMA void columnSums(Limb* out, const Limb* a, const Limb* b, std::ptrdiff_t n,
                         std::ptrdiff_t first, std::ptrdiff_t count) {
  // The pieces are stored in whole vectors: room for the largest n rounded up to eight, and
  // for b's eight zeros before and eight after.
  constexpr std::ptrdiff_t kMax = (kVectorColumnsMaxLimbs + 7) & ~std::ptrdiff_t{7};
  constexpr Limb kLow32 = 0xffffffffull, kLow52 = (Limb{1} << 52) - 1;
  alignas(64) Limb a0[kMax], a1[kMax], b0[kMax + 16], b1[kMax + 16];
  const __m512i zero = _mm512_setzero_si512();
  _mm512_storeu_si512(b0, zero);
  _mm512_storeu_si512(b1, zero);
  for (std::ptrdiff_t t = 0; t < n; t += 8) {
    const std::ptrdiff_t left = n - t;
    const auto mask = static_cast<__mmask8>(left >= 8 ? 0xff : (1u << left) - 1);
    const __m512i x = _mm512_maskz_loadu_epi64(mask, a + t);
    const __m512i y = _mm512_maskz_loadu_epi64(mask, b + t);
    _mm512_storeu_si512(a0 + t, _mm512_and_si512(x, _mm512_set1_epi64(kLow32)));
    _mm512_storeu_si512(a1 + t, _mm512_srli_epi64(x, 32));
    // Full vectors: the lanes past n are zeros, and so is the vector after.
    _mm512_storeu_si512(b0 + 8 + t, _mm512_and_si512(y, _mm512_set1_epi64(kLow52)));
    _mm512_storeu_si512(b1 + 8 + t, _mm512_srli_epi64(y, 52));
  }
  const std::ptrdiff_t padEnd = 8 + ((n + 7) & ~std::ptrdiff_t{7});
  _mm512_storeu_si512(b0 + padEnd, zero);
  _mm512_storeu_si512(b1 + padEnd, zero);

  __m512i pick01[3], pick2[3];
  for (int m = 0; m < 3; ++m) {
    pick01[m] = _mm512_load_si512(kInterleave[m].pick01);
    pick2[m] = _mm512_load_si512(kInterleave[m].pick2);
  }
  const __m512i one = _mm512_set1_epi64(1);
  const std::ptrdiff_t words = 3 * count, vectors = (count + 7) / 8;
  for (std::ptrdiff_t v = 0; v < vectors; ++v) {
    // The rows i whose columns i .. i + n - 1 meet c .. c + 7.
    const std::ptrdiff_t c = first + 8 * v;
    const std::ptrdiff_t top = c - n + 1 > 0 ? c - n + 1 : 0;
    const std::ptrdiff_t bottom = c + 7 < n - 1 ? c + 7 : n - 1;
    const Limb* y0 = b0 + 8 + c;
    const Limb* y1 = b1 + 8 + c;
    // Rows in pairs, each into sums of its own: one set's multiply-adds wait for the ones
    // before them, about four cycles, where the processor can start two a cycle.
    Sums even{zero, zero, zero, zero, zero, zero}, odd = even;
    std::ptrdiff_t i = top;
    for (; i < bottom; i += 2) {
      addRow(&even, a0[i], a1[i], y0 - i, y1 - i);
      addRow(&odd, a0[i + 1], a1[i + 1], y0 - i - 1, y1 - i - 1);
    }
    if (i == bottom) addRow(&even, a0[i], a1[i], y0 - i, y1 - i);
    const __m512i s0 = _mm512_add_epi64(even.s0, odd.s0);
    const __m512i s32 = _mm512_add_epi64(even.s32, odd.s32);
    const __m512i s52 = _mm512_add_epi64(_mm512_add_epi64(even.s52, odd.s52),
                                         _mm512_add_epi64(even.t52, odd.t52));
    const __m512i s84 = _mm512_add_epi64(_mm512_add_epi64(even.s84, odd.s84),
                                         _mm512_add_epi64(even.t84, odd.t84));
    // s0 + s32 2^32 + s52 2^52 + s84 2^84 in three words w0, w1, w2.
    __mmask8 c1, c2, c3;
    __m512i w0 = addWithCarry(s0, _mm512_slli_epi64(s32, 32), &c1);
    w0 = addWithCarry(w0, _mm512_slli_epi64(s52, 52), &c2);
    __m512i t = _mm512_add_epi64(_mm512_srli_epi64(s32, 32), _mm512_srli_epi64(s52, 12));
    t = _mm512_mask_add_epi64(t, c1, t, one);
    t = _mm512_mask_add_epi64(t, c2, t, one);
    const __m512i w1 = addWithCarry(t, _mm512_slli_epi64(s84, 20), &c3);
    __m512i w2 = _mm512_srli_epi64(s84, 44);
    w2 = _mm512_mask_add_epi64(w2, c3, w2, one);
    for (int m = 0; m < 3; ++m) {
      const __m512i words01 = _mm512_permutex2var_epi64(w0, pick01[m], w1);
      const auto third = static_cast<__mmask8>(kInterleave[m].third);
      const __m512i o = _mm512_mask_permutexvar_epi64(words01, third, pick2[m], w2);
      const std::ptrdiff_t at = 24 * v + 8 * m, left = words - at;
      if (left >= 8) {
        _mm512_storeu_si512(out + at, o);
      } else if (left > 0) {
        _mm512_mask_storeu_epi64(out + at, static_cast<__mmask8>((1u << left) - 1), o);
      }
    }
  }
}

}  // namespace

bool vectorColumnsAvailable() {
  static const bool available = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512ifma");
  }();
  return available;
}

void vectorColumns(Limb* out, const Limb* a, const Limb* b, std::ptrdiff_t n,
                   std::ptrdiff_t first, std::ptrdiff_t count) {
  columnSums(out, a, b, n, first, count);
}

#else

bool vectorColumnsAvailable() {
  return false;
}

void vectorColumns(Limb*, const Limb*, const Limb*, std::ptrdiff_t, std::ptrdiff_t,
                   std::ptrdiff_t) {
  __builtin_trap();  // never called: not available
}

#endif

}  // namespace orv

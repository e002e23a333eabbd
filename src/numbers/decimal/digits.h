#pragma once
// Digit-level helpers of the decimal arithmetic: powers of ten, division of a limb by a power of
// ten through a reciprocal, digit counts, division of two limbs by 10^19, and re-aligning limb
// arrays by a number of decimal digits. Internal to src/numbers.
#include <array>
#include <cstddef>
#include <cstdint>

#include "numbers/decimal/decimal.h"

namespace orv::digits {

inline constexpr Limb kBase = 10000000000000000000ull;  // 10^19, one limb

inline constexpr std::array<Limb, 20> kPow10 = [] {
  std::array<Limb, 20> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}();

// x / 10^d = (x / 2) / M with M = 10^d / 2; the second division is a multiply-high by
// m = ceil(2^(64+s) / M), s = floor(log2 M), then a shift by s. It is exact for every 64-bit x:
// y = x / 2 is below 2^63 and e = m M - 2^(64+s) below M < 2^(s+1), so y e < 2^(64+s) and
// y m / 2^(64+s) exceeds y / M by less than 1 / M: the floor is the quotient. The first shift
// is the same for every d, so loops over limbs shift by a variable count once per limb.
struct Pow10Reciprocal {
  Limb inverse;
  int shift;
};
inline constexpr std::array<Pow10Reciprocal, 20> kPow10Reciprocals = [] {
  std::array<Pow10Reciprocal, 20> t{};
  Limb half = 5;  // 10^d / 2
  for (std::size_t d = 1; d < t.size(); ++d, half *= 10) {
    int s = 0;
    while ((Limb{2} << s) <= half) ++s;
    const DoubleLimb m = ((DoubleLimb{1} << (64 + s)) + half - 1) / half;
    if (m >> 64 != 0) throw "reciprocal does not fit a limb";  // stops the constant evaluation
    t[d].inverse = static_cast<Limb>(m);
    t[d].shift = s;
  }
  return t;
}();

// Division by 10^d for a fixed d = 1..19, for loops over limbs.
struct Pow10Divisor {
  explicit Pow10Divisor(int digits)
      : power(kPow10[static_cast<std::size_t>(digits)]),
        inverse(kPow10Reciprocals[static_cast<std::size_t>(digits)].inverse),
        shift(kPow10Reciprocals[static_cast<std::size_t>(digits)].shift) {}

  Limb quotient(Limb x) const {
    return static_cast<Limb>((static_cast<DoubleLimb>(x >> 1) * inverse) >> 64) >> shift;
  }

  Limb power;
  Limb inverse;
  int shift;
};

// Quotient of x by 10^d (d = 0..19), remainder in *remainder.
inline Limb divPow10(Limb x, int d, Limb* remainder) {
  if (d == 0) {
    *remainder = 0;
    return x;
  }
  const Pow10Divisor divisor(d);
  const Limb q = divisor.quotient(x);
  *remainder = x - q * divisor.power;
  return q;
}

// The same by the hardware division: the oracle of divPow10 in tests (digits_literal.cpp).
Limb divPow10Literal(Limb x, int d, Limb* remainder);

inline Limb divPow10(Limb x, int d) {
  Limb unused;
  return divPow10(x, d, &unused);
}

// Number of decimal digits of x (0 has none).
inline int digitCount(Limb x) {
  if (x == 0) return 0;
  // log10(2) ~ 1233/4096 gives the count or one less.
  const int bits = 64 - __builtin_clzll(x);
  int d = (bits * 1233) >> 12;
  if (d < kLimbDigits && x >= kPow10[static_cast<std::size_t>(d)]) ++d;
  return d == 0 ? 1 : d;
}

// Division of the two-limb value (high, low) by a normalized divisor d (top bit set) with
// high < d, through inverse = floor((2^128 - 1) / d) - 2^64 and at most two corrections.
inline Limb divideNormalized(Limb high, Limb low, Limb d, Limb inverse, Limb* remainder) {
  DoubleLimb q = static_cast<DoubleLimb>(inverse) * high;
  q += (static_cast<DoubleLimb>(high) << 64) | low;
  Limb q1 = static_cast<Limb>(q >> 64) + 1;
  const Limb q0 = static_cast<Limb>(q);
  Limb r = low - q1 * d;
  if (r > q0) {
    --q1;
    r += d;
  }
  if (r >= d) {
    ++q1;
    r -= d;
  }
  *remainder = r;
  return q1;
}

inline Limb normalizedInverse(Limb d) {
  return static_cast<Limb>(~DoubleLimb{0} / d - (DoubleLimb{1} << 64));
}

// (high, low) / 10^19 with high < 10^19: 10^19 is itself normalized.
inline constexpr Limb kBaseInverse =
    static_cast<Limb>(~DoubleLimb{0} / kBase - (DoubleLimb{1} << 64));

inline Limb divBase(Limb high, Limb low, Limb* remainder) {
  return divideNormalized(high, low, kBase, kBaseInverse, remainder);
}

// x + y + carryIn for limbs below 10^19 (the plain sum can pass 2^64): the limb of the sum,
// with the carry out in *carryOut.
inline Limb addLimbs(Limb x, Limb y, Limb carryIn, Limb* carryOut) {
  const Limb s = x + y + carryIn;  // modulo 2^64
  const bool carry = y + carryIn >= kBase - x;
  *carryOut = carry ? 1 : 0;
  return carry ? s - kBase : s;
}

// addLimbs and the borrowing difference x - y - borrowIn without a branch on the carry: in
// loops over many limbs the carry is as good as random, and a mispredicted branch per limb costs
// more than the mask.
inline Limb addLimbsFlat(Limb x, Limb y, Limb carryIn, Limb* carryOut) {
  const Limb t = y + carryIn;  // at most 10^19
  const Limb carry = t >= kBase - x ? 1 : 0;
  *carryOut = carry;
  return x + t - (kBase & (Limb{0} - carry));
}
inline Limb subtractLimbsFlat(Limb x, Limb y, Limb borrowIn, Limb* borrowOut) {
  const Limb t = y + borrowIn;  // at most 10^19
  const Limb borrow = x < t ? 1 : 0;
  *borrowOut = borrow;
  return x - t + (kBase & (Limb{0} - borrow));
}

// Splits a 128-bit value below 10^38 into its high and low limb.
inline Limb splitProduct(DoubleLimb p, Limb* low) {
  return divBase(static_cast<Limb>(p >> 64), static_cast<Limb>(p), low);
}

// dst[0..m) = the limbs of src[0..n) multiplied by 10^z (z may be negative), where limbs outside
// src read as zero: a shift of the digit string by z places towards the front. Digits pushed in
// front of dst[0] are lost, as are digits pushed behind dst[m-1]. dst may equal src.
void shiftDigits(Limb* dst, std::ptrdiff_t m, const Limb* src, std::ptrdiff_t n, std::int64_t z);

// Leading zero digits of a limb array whose first limb has k digit places (negative when the
// first limb has more than k digits); kAllZero if every limb is zero.
inline constexpr std::int64_t kAllZero = INT64_MIN;
std::int64_t leadingZeroDigits(const Limb* limbs, std::ptrdiff_t n, int k);

// shiftDigits with a bounds check on every source limb (digits_literal.cpp): its oracle.
void shiftDigitsLiteral(Limb* dst, std::ptrdiff_t m, const Limb* src, std::ptrdiff_t n,
                        std::int64_t z);

}  // namespace orv::digits

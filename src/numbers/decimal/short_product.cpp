// The short product behind decMultiply: the columns 0..n of the limb convolution of two n-limb
// strings, carried into n + 2 limbs. Only the set of products counts, not their order, so any
// exact way of forming the column sums gives the limbs of the literal schoolbook.
#include <cstring>

#include "numbers/decimal/decimal.h"
#include "numbers/decimal/digits.h"

namespace orv {
namespace {

using digits::kBase;

// A column sum: up to a few thousand products below 10^38 each.
struct Wide {
  DoubleLimb low = 0;
  Limb high = 0;
  void add(DoubleLimb v) {
    low += v;
    high += low < v ? 1 : 0;
  }
};

// sum of a[i] * b[m - i] for i in [lo, hi].
inline Wide columnSum(const Limb* a, const Limb* b, std::ptrdiff_t m, std::ptrdiff_t lo,
                      std::ptrdiff_t hi) {
  Wide s0, s1;
  std::ptrdiff_t i = lo;
  // Two products below 10^38 each sum below 2^128.
  for (; i + 3 <= hi; i += 4) {
    s0.add(static_cast<DoubleLimb>(a[i]) * b[m - i] + static_cast<DoubleLimb>(a[i + 1]) * b[m - i - 1]);
    s1.add(static_cast<DoubleLimb>(a[i + 2]) * b[m - i - 2] +
           static_cast<DoubleLimb>(a[i + 3]) * b[m - i - 3]);
  }
  for (; i <= hi; ++i) s0.add(static_cast<DoubleLimb>(a[i]) * b[m - i]);
  s0.add(s1.low);
  s0.high += s1.high;
  return s0;
}

}  // namespace

// Column by column from the last: each column sum is accumulated in 128 bits plus an overflow
// word and reduced by 10^19 once, its quotient carried into the next column up.
void decShortProduct(Limb* r, const Limb* a, const Limb* b, std::ptrdiff_t n) {
  DoubleLimb carry = 0;
  for (std::ptrdiff_t m = n; m >= 0; --m) {
    const std::ptrdiff_t lo = m - (n - 1) > 0 ? m - (n - 1) : 0;
    const std::ptrdiff_t hi = m < n - 1 ? m : n - 1;
    Wide s = columnSum(a, b, m, lo, hi);
    s.add(carry);
    // (high, low) / 10^19 in two steps of two-limb-by-limb division; high < 10^19.
    Limb rest;
    const Limb q1 = digits::divBase(s.high, static_cast<Limb>(s.low >> 64), &rest);
    Limb lowLimb;
    const Limb q0 = digits::divBase(rest, static_cast<Limb>(s.low), &lowLimb);
    r[m + 1] = lowLimb;
    carry = (static_cast<DoubleLimb>(q1) << 64) | q0;
  }
  r[0] = static_cast<Limb>(carry);
}

}  // namespace orv

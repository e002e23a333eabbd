#pragma once
// The values of the number theory below 2^128 and the word-level facts about them that every
// kernel here needs: bit length, trailing zeros, the inverse of an odd word modulo 2^64 and the
// integer square root. Internal to src/numbers.
#include "numbers/integer/limb.h"

namespace orv {

// An unsigned value below 2^128 (least significant limb in the low half).
using U128 = DoubleLimb;
// A signed value of magnitude below 2^127.
using S128 = SignedDoubleLimb;

// The number of bits of x: 0 for 0, 128 for x >= 2^127.
inline int bitLength(U128 x) {
  const Limb hi = static_cast<Limb>(x >> 64);
  if (hi != 0) return 128 - __builtin_clzll(hi);
  const Limb lo = static_cast<Limb>(x);
  return lo == 0 ? 0 : 64 - __builtin_clzll(lo);
}

// The number of trailing zero bits of x; x must not be 0.
inline int trailingZeros(Limb x) {
  return __builtin_ctzll(x);
}
inline int trailingZeros(U128 x) {
  const Limb lo = static_cast<Limb>(x);
  return lo != 0 ? __builtin_ctzll(lo) : 64 + __builtin_ctzll(static_cast<Limb>(x >> 64));
}

// The inverse of the odd d modulo 2^64: d * oddInverse(d) = 1 modulo 2^64. Undefined for even d.
constexpr Limb oddInverse(Limb d) {
  Limb inv = (3 * d) ^ 2;  // correct to 5 bits; each Newton step doubles them
  inv *= 2 - d * inv;
  inv *= 2 - d * inv;
  inv *= 2 - d * inv;
  inv *= 2 - d * inv;
  return inv;
}

// floor(sqrt(x)) for any x (always below 2^64); *exact, when given, tells whether x is its
// square.
inline Limb floorSquareRoot(U128 x, bool* exact = nullptr) {
  Limb s = 0;
  for (int bit = 63; bit >= 0; --bit) {
    const Limb t = s | (Limb{1} << bit);
    if (static_cast<U128>(t) * t <= x) s = t;
  }
  if (exact != nullptr) *exact = static_cast<U128>(s) * s == x;
  return s;
}

}  // namespace orv

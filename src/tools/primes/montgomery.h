#pragma once
// Montgomery multiplication modulo an odd number of one limb or of two limbs, the kernel of the
// strong tests, the Lucas test, the primality proofs and Pollard's rho below 2^128. A residue a
// is kept as a*R mod n (R = 2^64 or 2^128), so a product needs no division. Both moduli have
// the same interface, so every method above is written once for both.
#include <cstdint>

#include "numbers/integer/scratch.h"

namespace orv {

using Wide = DoubleLimb;  // an unsigned 128-bit value

// -n^-1 modulo 2^64 for odd n.
inline Limb negatedInverse(Limb n) {
  Limb inv = (3 * n) ^ 2;  // correct to 5 bits; each Newton step doubles them
  for (int i = 0; i < 4; ++i) inv *= 2 - n * inv;
  return 0 - inv;
}

// Modulo an odd n below 2^64.
struct Mont64 {
  using Value = Limb;
  Limb n = 0;
  Limb nInv = 0;  // n^-1 mod 2^64
  Limb one = 0;   // R mod n
  Limb r2 = 0;    // R^2 mod n

  explicit Mont64(Limb modulus)
      : n(modulus), nInv(0 - negatedInverse(modulus)), one((0 - modulus) % modulus) {
    r2 = static_cast<Limb>((static_cast<Wide>(one) << 64) % modulus);
  }

  Limb mul(Limb a, Limb b) const {
    const Wide t = static_cast<Wide>(a) * b;
    // m n has the low limb of t, so t - m n is (high limb of t) - (high limb of m n) times 2^64,
    // which lies between -n and n.
    const Limb m = static_cast<Limb>(t) * nInv;
    const Limb mnHigh = static_cast<Limb>((static_cast<Wide>(m) * n) >> 64);
    const Limb tHigh = static_cast<Limb>(t >> 64);
    const Limb r = tHigh - mnHigh;
    return tHigh < mnHigh ? r + n : r;
  }
  Limb add(Limb a, Limb b) const {
    const Limb s = a + b;
    return (s < a || s >= n) ? s - n : s;
  }
  Limb sub(Limb a, Limb b) const { return a >= b ? a - b : a - b + n; }
  Limb half(Limb a) const {
    if ((a & 1) == 0) return a >> 1;
    return static_cast<Limb>((static_cast<Wide>(a) + n) >> 1);
  }
  Limb to(Limb a) const { return mul(a % n, r2); }
  Limb from(Limb a) const { return mul(a, 1); }
  Limb modulus() const { return n; }
};

// Modulo an odd n below 2^128.
struct Mont128 {
  using Value = Wide;
  Wide n = 0;
  Limb nInv = 0;  // -n^-1 mod 2^64
  Wide one = 0;   // R mod n
  Wide r2 = 0;    // R^2 mod n

  explicit Mont128(Wide modulus)
      : n(modulus), nInv(negatedInverse(static_cast<Limb>(modulus))), one((0 - modulus) % modulus) {
    // R^2 = R * R: 128 doublings of R mod n.
    Wide x = one;
    for (int i = 0; i < 128; ++i) x = add(x, x);
    r2 = x;
  }

  // a b / R mod n for a, b below n, one limb of b at a time: add a b_i, then the multiple of n
  // that clears the lowest limb, and drop it (each partial value stays below 2n + a 2^64).
  Wide mul(Wide a, Wide b) const {
    const Limb a0 = static_cast<Limb>(a), a1 = static_cast<Limb>(a >> 64);
    const Limb b0 = static_cast<Limb>(b), b1 = static_cast<Limb>(b >> 64);
    const Limb n0 = static_cast<Limb>(n), n1 = static_cast<Limb>(n >> 64);
    // (a b0 + m n) / 2^64 in u2 u1 u0, below 2n.
    Wide t = static_cast<Wide>(a0) * b0;
    const Limb t0 = static_cast<Limb>(t);
    t = static_cast<Wide>(a1) * b0 + static_cast<Limb>(t >> 64);
    const Limb t1 = static_cast<Limb>(t), t2 = static_cast<Limb>(t >> 64);
    Limb m = t0 * nInv;
    t = static_cast<Wide>(m) * n0 + t0;  // its low limb is 0
    t = static_cast<Wide>(m) * n1 + t1 + static_cast<Limb>(t >> 64);
    Limb u0 = static_cast<Limb>(t);
    t = static_cast<Wide>(t2) + static_cast<Limb>(t >> 64);
    Limb u1 = static_cast<Limb>(t), u2 = static_cast<Limb>(t >> 64);
    // + a b1 in u3 u2 u1 u0, then (that + m n) / 2^64 in over r1 r0, below 2n.
    t = static_cast<Wide>(a0) * b1 + u0;
    u0 = static_cast<Limb>(t);
    t = static_cast<Wide>(a1) * b1 + u1 + static_cast<Limb>(t >> 64);
    u1 = static_cast<Limb>(t);
    t = static_cast<Wide>(u2) + static_cast<Limb>(t >> 64);
    u2 = static_cast<Limb>(t);
    const Limb u3 = static_cast<Limb>(t >> 64);
    m = u0 * nInv;
    t = static_cast<Wide>(m) * n0 + u0;
    t = static_cast<Wide>(m) * n1 + u1 + static_cast<Limb>(t >> 64);
    const Limb r0 = static_cast<Limb>(t);
    t = static_cast<Wide>(u2) + static_cast<Limb>(t >> 64);
    const Limb over = u3 + static_cast<Limb>(t >> 64);
    const Wide r = (static_cast<Wide>(static_cast<Limb>(t)) << 64) | r0;
    return (over != 0 || r >= n) ? r - n : r;
  }
  Wide add(Wide a, Wide b) const {
    const Wide s = a + b;
    return (s < a || s >= n) ? s - n : s;
  }
  Wide sub(Wide a, Wide b) const { return a >= b ? a - b : a - b + n; }
  Wide half(Wide a) const {
    if ((a & 1) == 0) return a >> 1;
    const Wide s = a + n;
    const Wide top = s < a ? Wide{1} << 127 : 0;  // the carry out of a + n
    return (s >> 1) | top;
  }
  Wide to(Wide a) const { return mul(a % n, r2); }
  Wide from(Wide a) const { return mul(a, 1); }
  Wide modulus() const { return n; }
};

inline int bitLength(Wide x) {
  const Limb hi = static_cast<Limb>(x >> 64);
  if (hi != 0) return 128 - __builtin_clzll(hi);
  const Limb lo = static_cast<Limb>(x);
  return lo == 0 ? 0 : 64 - __builtin_clzll(lo);
}

inline int trailingZeros(Limb x) {
  return __builtin_ctzll(x);
}
inline int trailingZeros(Wide x) {
  const Limb lo = static_cast<Limb>(x);
  return lo != 0 ? __builtin_ctzll(lo) : 64 + __builtin_ctzll(static_cast<Limb>(x >> 64));
}

// base^e for a base in Montgomery form, left to right.
template <class M>
typename M::Value montPower(const M& m, typename M::Value base, Wide e) {
  if (e == 0) return m.one;
  typename M::Value r = base;
  for (int bit = bitLength(e) - 2; bit >= 0; --bit) {
    r = m.mul(r, r);
    if (((e >> bit) & 1) != 0) r = m.mul(r, base);
  }
  return r;
}

// Binary gcd of two values, not both 0.
inline Wide gcdWide(Wide a, Wide b) {
  if (a == 0) return b;
  if (b == 0) return a;
  const int shift = trailingZeros(a | b);
  a >>= trailingZeros(a);
  do {
    b >>= trailingZeros(b);
    if (a > b) {
      const Wide t = a;
      a = b;
      b = t;
    }
    b -= a;
  } while (b != 0);
  return a << shift;
}

// The same for one-limb values.
inline Limb gcdLimb(Limb a, Limb b) {
  if (a == 0) return b;
  if (b == 0) return a;
  const int shift = __builtin_ctzll(a | b);
  a >>= __builtin_ctzll(a);
  do {
    b >>= __builtin_ctzll(b);
    if (a > b) {
      const Limb t = a;
      a = b;
      b = t;
    }
    b -= a;
  } while (b != 0);
  return a << shift;
}
inline Wide gcdValue(Wide a, Wide b) {
  return gcdWide(a, b);
}
inline Limb gcdValue(Limb a, Limb b) {
  return gcdLimb(a, b);
}

// The inverse of a modulo n (n > 1) by Euclid's algorithm, or 0 when they share a factor, which
// is then left in *common. The coefficients alternate in sign and never exceed n, so only their
// magnitudes are kept.
inline Wide inverseWide(Wide a, Wide n, Wide* common) {
  Wide r0 = n, r1 = a % n;
  Wide s0 = 0, s1 = 1;
  bool even = false;  // the index of r1, starting at 1
  while (r1 != 0) {
    const Wide q = r0 / r1;
    const Wide r2 = r0 - q * r1;
    const Wide s2 = s0 + q * s1;
    r0 = r1;
    r1 = r2;
    s0 = s1;
    s1 = s2;
    even = !even;
  }
  *common = r0;
  if (r0 != 1) return 0;
  return even ? s0 : n - s0;
}

// floor(sqrt(x)) and whether it is exact.
inline Limb wideSquareRoot(Wide x, bool* exact = nullptr) {
  Limb s = 0;
  for (int bit = 63; bit >= 0; --bit) {
    const Limb t = s | (Limb{1} << bit);
    if (static_cast<Wide>(t) * t <= x) s = t;
  }
  if (exact != nullptr) *exact = static_cast<Wide>(s) * s == x;
  return s;
}

}  // namespace orv

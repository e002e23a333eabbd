#pragma once
// Montgomery multiplication modulo an odd number of one limb or of two limbs, the kernel of the
// probable-prime tests, the primality proofs and the factor finders below 2^128. A residue a is
// kept as a R mod n (R = 2^64 or 2^128), so a product needs no division. Both moduli have the
// same interface (Value, one, mul, add, sub, half, to, from, modulus), so every algorithm above
// them is written once for both. Internal to src/numbers.
#include "numbers/modular/words.h"

namespace orv {

// Modulo an odd n with 3 <= n < 2^64 (n = 1 works too: every residue is 0).
struct Mont64 {
  using Value = Limb;
  Limb n = 0;
  Limb nInv = 0;  // n^-1 mod 2^64
  Limb one = 0;   // R mod n
  Limb r2 = 0;    // R^2 mod n

  explicit Mont64(Limb modulus)
      : n(modulus), nInv(oddInverse(modulus)), one((0 - modulus) % modulus) {
    r2 = static_cast<Limb>((static_cast<U128>(one) << 64) % modulus);
  }

  // a b / R mod n for a, b below n, fully reduced.
  Limb mul(Limb a, Limb b) const {
    const U128 t = static_cast<U128>(a) * b;
    // m n has the low limb of t, so t - m n is (high limb of t) - (high limb of m n) times 2^64,
    // which lies between -n and n.
    const Limb m = static_cast<Limb>(t) * nInv;
    const Limb mnHigh = static_cast<Limb>((static_cast<U128>(m) * n) >> 64);
    const Limb tHigh = static_cast<Limb>(t >> 64);
    const Limb r = tHigh - mnHigh;
    return tHigh < mnHigh ? r + n : r;
  }
  Limb add(Limb a, Limb b) const {
    const Limb s = a + b;
    return (s < a || s >= n) ? s - n : s;
  }
  Limb sub(Limb a, Limb b) const { return a >= b ? a - b : a - b + n; }
  // a / 2 mod n.
  Limb half(Limb a) const {
    if ((a & 1) == 0) return a >> 1;
    return static_cast<Limb>((static_cast<U128>(a) + n) >> 1);
  }
  // Into Montgomery form (any a) and out of it (a below n).
  Limb to(Limb a) const { return mul(a % n, r2); }
  Limb from(Limb a) const { return mul(a, 1); }
  Limb modulus() const { return n; }
};

// Modulo an odd n with 3 <= n < 2^128.
struct Mont128 {
  using Value = U128;
  U128 n = 0;
  Limb nInv = 0;  // -n^-1 mod 2^64
  U128 one = 0;   // R mod n
  U128 r2 = 0;    // R^2 mod n

  explicit Mont128(U128 modulus)
      : n(modulus), nInv(0 - oddInverse(static_cast<Limb>(modulus))), one((0 - modulus) % modulus) {
    // R^2 = 2^128 R mod n: four doublings of R give 2^4 R, and each product x x / R doubles
    // the power of 2 (2^8 R, ..., 2^128 R). 128 doublings would cost a mispredicted branch
    // every other step, more than a proof's other set-up.
    U128 x = one;
    for (int i = 0; i < 4; ++i) x = add(x, x);
    for (int i = 0; i < 5; ++i) x = mul(x, x);
    r2 = x;
  }

  // a b / R mod n for a, b below n, one limb of b at a time: add a b_i, then the multiple of n
  // that clears the lowest limb, and drop it (each partial value stays below 2n + a 2^64).
  U128 mul(U128 a, U128 b) const {
    const Limb a0 = static_cast<Limb>(a), a1 = static_cast<Limb>(a >> 64);
    const Limb b0 = static_cast<Limb>(b), b1 = static_cast<Limb>(b >> 64);
    const Limb n0 = static_cast<Limb>(n), n1 = static_cast<Limb>(n >> 64);
    // (a b0 + m n) / 2^64 in u2 u1 u0, below 2n.
    U128 t = static_cast<U128>(a0) * b0;
    const Limb t0 = static_cast<Limb>(t);
    t = static_cast<U128>(a1) * b0 + static_cast<Limb>(t >> 64);
    const Limb t1 = static_cast<Limb>(t), t2 = static_cast<Limb>(t >> 64);
    Limb m = t0 * nInv;
    t = static_cast<U128>(m) * n0 + t0;  // its low limb is 0
    t = static_cast<U128>(m) * n1 + t1 + static_cast<Limb>(t >> 64);
    Limb u0 = static_cast<Limb>(t);
    t = static_cast<U128>(t2) + static_cast<Limb>(t >> 64);
    Limb u1 = static_cast<Limb>(t), u2 = static_cast<Limb>(t >> 64);
    // + a b1 in u3 u2 u1 u0, then (that + m n) / 2^64 in over r1 r0, below 2n.
    t = static_cast<U128>(a0) * b1 + u0;
    u0 = static_cast<Limb>(t);
    t = static_cast<U128>(a1) * b1 + u1 + static_cast<Limb>(t >> 64);
    u1 = static_cast<Limb>(t);
    t = static_cast<U128>(u2) + static_cast<Limb>(t >> 64);
    u2 = static_cast<Limb>(t);
    const Limb u3 = static_cast<Limb>(t >> 64);
    m = u0 * nInv;
    t = static_cast<U128>(m) * n0 + u0;
    t = static_cast<U128>(m) * n1 + u1 + static_cast<Limb>(t >> 64);
    const Limb r0 = static_cast<Limb>(t);
    t = static_cast<U128>(u2) + static_cast<Limb>(t >> 64);
    const Limb over = u3 + static_cast<Limb>(t >> 64);
    const U128 r = (static_cast<U128>(static_cast<Limb>(t)) << 64) | r0;
    return (over != 0 || r >= n) ? r - n : r;
  }
  U128 add(U128 a, U128 b) const {
    const U128 s = a + b;
    return (s < a || s >= n) ? s - n : s;
  }
  U128 sub(U128 a, U128 b) const { return a >= b ? a - b : a - b + n; }
  U128 half(U128 a) const {
    if ((a & 1) == 0) return a >> 1;
    const U128 s = a + n;
    const U128 top = s < a ? U128{1} << 127 : 0;  // the carry out of a + n
    return (s >> 1) | top;
  }
  U128 to(U128 a) const { return mul(a % n, r2); }
  U128 from(U128 a) const { return mul(a, 1); }
  U128 modulus() const { return n; }
};

}  // namespace orv

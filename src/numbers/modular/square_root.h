#pragma once
// Square roots modulo an odd prime (Tonelli and Shanks) on either Montgomery modulus. Internal
// to src/numbers.
#include "numbers/modular/jacobi.h"
#include "numbers/modular/power.h"
#include "numbers/modular/small_primes.h"

namespace orv {

// What every square root modulo n shares: n - 1 = odd 2^twos, the least prime that is not a
// square modulo n and its power to the odd part, all in Montgomery form.
template <class M>
struct ModularSquareRoots {
  using V = typename M::Value;
  const M& m;
  V nonSquare = 0;
  U128 odd = 0;
  int twos = 0;
  V rootOfUnity = 0;  // of order 2^twos when n is prime

  // For odd n >= 3: false when no prime below 1000 is a non-square (never for a prime n
  // above 2, whose least non-square is below it) or a prime below 1000 shares a factor with n.
  bool prepare() {
    const U128 n = m.modulus();
    twos = trailingZeros(n - 1);
    odd = (n - 1) >> twos;
    for (std::size_t i = 0; i < kSmallPrimeCount; ++i) {
      const int j = jacobi(SmallPrimeTable[i], n);
      if (j == 0) return false;
      if (j < 0) {
        nonSquare = m.to(SmallPrimeTable[i]);
        rootOfUnity = modularPower(m, nonSquare, odd);
        return true;
      }
    }
    return false;
  }

  // After prepare(): x with x^2 = a (both in Montgomery form, a below n), checked by squaring;
  // false when a is not a square modulo the prime n, or when n shows itself composite. For
  // a = 0 the root is 0. Deterministic: the same a always gives the same one of the two roots.
  bool root(V a, V* out) const {
    if (a == 0) {
      *out = 0;
      return true;
    }
    const V w = modularPower(m, a, (odd - 1) / 2);
    V x = m.mul(a, w);  // a^((odd + 1) / 2)
    V t = m.mul(x, w);  // a^odd, of order 2^i; x^2 = a t
    V z = rootOfUnity;  // of order 2^top
    int top = twos;
    while (t != m.one) {
      int i = 0;
      for (V s = t; s != m.one; s = m.mul(s, s))
        if (++i == top) return false;
      V b = z;
      for (int j = 0; j < top - i - 1; ++j) b = m.mul(b, b);
      top = i;
      z = m.mul(b, b);
      t = m.mul(t, z);
      x = m.mul(x, b);
    }
    if (m.mul(x, x) != a) return false;
    *out = x;
    return true;
  }
};

}  // namespace orv

#pragma once
// The inverse modulo n by Euclid's algorithm. Internal to src/numbers.
#include "numbers/modular/words.h"

namespace orv {

// For T = Limb or U128 and n > 1: the inverse of a modulo n (below n, any a) when gcd(a, n) =
// 1; otherwise 0. Either way *common is gcd(a mod n, n) (n itself when n divides a). The
// coefficients alternate in sign and never exceed n, so only their magnitudes are kept.
template <class T>
T modularInverse(T a, T n, T* common) {
  T r0 = n, r1 = a % n;
  T s0 = 0, s1 = 1;
  bool even = false;  // the index of r1, starting at 1
  while (r1 != 0) {
    const T q = r0 / r1;
    const T r2 = r0 - q * r1;
    const T s2 = s0 + q * s1;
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

}  // namespace orv

#pragma once
// The greatest common divisor of values below 2^128 (binary, no division). Internal to
// src/numbers.
#include "numbers/modular/words.h"

namespace orv {

// gcd(a, b) for T = Limb or U128: b when a is 0, a when b is 0 (so 0 for both 0).
template <class T>
T gcd(T a, T b) {
  if (a == 0) return b;
  if (b == 0) return a;
  const int shift = trailingZeros(a | b);
  a >>= trailingZeros(a);
  do {
    b >>= trailingZeros(b);
    if (a > b) {
      const T t = a;
      a = b;
      b = t;
    }
    b -= a;
  } while (b != 0);
  return a << shift;
}

}  // namespace orv

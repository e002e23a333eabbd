#pragma once
// The modular power of the number theory below 2^128, on either Montgomery modulus.
// Internal to src/numbers.
#include "numbers/modular/montgomery.h"

namespace orv {

// base^e modulo m's modulus for base in Montgomery form (below the modulus) and any e; m.one
// for e = 0. Bit by bit on one limb and for exponents below 32 bits, where a one-limb product
// costs no more than the windows' bookkeeping and the eight odd powers they keep cost more
// than they save; otherwise by windows of up to four bits ending in a 1 (about 127 squarings
// and 30 products for a 128-bit e, where bit by bit takes 127 and 64).
template <class M>
typename M::Value modularPower(const M& m, typename M::Value base, U128 e) {
  using V = typename M::Value;
  if (e == 0) return m.one;
  const int bits = bitLength(e);
  if (sizeof(V) == sizeof(Limb) || bits < 32) {
    V r = base;
    for (int bit = bits - 2; bit >= 0; --bit) {
      r = m.mul(r, r);
      if (((e >> bit) & 1) != 0) r = m.mul(r, base);
    }
    return r;
  }
  V odd[8] = {base};  // base^1, base^3, ..., base^15
  const V square = m.mul(base, base);
  for (int i = 1; i < 8; ++i) odd[i] = m.mul(odd[i - 1], square);
  V r = m.one;
  bool started = false;
  for (int bit = bits - 1; bit >= 0;) {
    if (((e >> bit) & 1) == 0) {
      r = m.mul(r, r);
      --bit;
      continue;
    }
    int low = bit >= 3 ? bit - 3 : 0;
    while (((e >> low) & 1) == 0) ++low;
    const int window = static_cast<int>((e >> low) & ((U128{1} << (bit - low + 1)) - 1));
    if (started)
      for (int i = low; i <= bit; ++i) r = m.mul(r, r);
    r = started ? m.mul(r, odd[window >> 1]) : odd[window >> 1];
    started = true;
    bit = low - 1;
  }
  return r;
}

}  // namespace orv

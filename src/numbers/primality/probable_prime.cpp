/*
 * Sorts composites from probable primes, working in Montgomery form modulo n. baillieWagstaff
 * settles small n and small factors by division, then picks the one- or two-limb modulus and runs
 * the base 2 test before the longer Lucas test, which gets its D from selfridgeD. Both tests need
 * an odd modulus, and the division steps have ensured that by then.
 */
#include "numbers/primality/probable_prime.h"

#include "numbers/modular/jacobi.h"
#include "numbers/modular/power.h"

namespace orv {

std::int64_t selfridgeD(U128 n, bool* perfectSquare) {
  *perfectSquare = false;
  std::int64_t d = 5;
  for (int tries = 0;; ++tries) {
    const Limb magnitude = static_cast<Limb>(d < 0 ? -d : d);
    const U128 a = d < 0 ? n - magnitude % n : magnitude;
    const int j = jacobi(a, n);
    if (j == -1) return d;
    // A zero symbol means that D and n share a factor, which makes n composite; where n divides D
    // itself it shows nothing, and the search goes on.
    if (j == 0 && magnitude % n != 0) return 0;
    // A square has no D with (D/n) = -1; look for one after a few tries only (it is rare).
    if (tries == 8) {
      bool exact = false;
      floorSquareRoot(n, &exact);
      if (exact) {
        *perfectSquare = true;
        return 0;
      }
    }
    d = d < 0 ? -d + 2 : -(d + 2);
  }
}

template <class M>
bool strongProbablePrime(const M& m, Limb base) {
  using V = typename M::Value;
  const U128 n = m.modulus();
  const U128 nMinusOne = n - 1;
  const int s = trailingZeros(nMinusOne);
  const V minusOne = m.sub(0, m.one);
  V x = modularPower(m, m.to(base), nMinusOne >> s);
  if (x == m.one || x == minusOne) return true;
  for (int r = 1; r < s; ++r) {
    x = m.mul(x, x);
    if (x == minusOne) return true;
    // Reaching 1 without passing -1 means the value before was a square root of 1 other than 1 and
    // -1, which no prime modulus has.
    if (x == m.one) return false;
  }
  return false;
}

template <class M>
bool strongLucasProbablePrime(const M& m) {
  using V = typename M::Value;
  const U128 n = m.modulus();
  bool square = false;
  const std::int64_t d = selfridgeD(n, &square);
  if (d == 0) return false;
  // Exact, since every D of the sequence is 1 modulo 4: 5 gives -1, -7 gives 2, 9 gives -2.
  const std::int64_t q = (1 - d) / 4;
  const auto signedResidue = [&](std::int64_t v) -> V {
    const V r = m.to(static_cast<Limb>(v < 0 ? -v : v));
    return v < 0 ? m.sub(0, r) : r;
  };
  const V dm = signedResidue(d);
  const V qm = signedResidue(q);
  // n + 1 = k 2^s with k odd (n + 1 itself may not fit).
  U128 k = (n >> 1) + 1;
  // For n = 23, k starts as 12 with two trailing zeros, so s = 3 and k becomes 3: 24 = 3 * 2^3.
  const int s = 1 + trailingZeros(k);
  k >>= s - 1;
  V u = m.one;  // U_1
  V v = m.one;  // V_1 = P
  V qk = qm;    // Q^1
  // U_1 and V_1 stand for the top bit of k. Each further bit doubles the index, and a set bit then
  // adds one to it; qk stays Q to the current index.
  for (int bit = bitLength(k) - 2; bit >= 0; --bit) {
    u = m.mul(u, v);
    v = m.sub(m.mul(v, v), m.add(qk, qk));
    qk = m.mul(qk, qk);
    if (((k >> bit) & 1) != 0) {
      // Kept apart from u because the new v still needs the old one.
      const V u1 = m.half(m.add(u, v));
      v = m.half(m.add(m.mul(dm, u), v));
      u = u1;
      qk = m.mul(qk, qm);
    }
  }
  if (u == 0 || v == 0) return true;
  for (int r = 1; r < s; ++r) {
    v = m.sub(m.mul(v, v), m.add(qk, qk));
    if (v == 0) return true;
    qk = m.mul(qk, qk);
  }
  return false;
}

template bool strongProbablePrime<Mont64>(const Mont64&, Limb);
template bool strongProbablePrime<Mont128>(const Mont128&, Limb);
template bool strongLucasProbablePrime<Mont64>(const Mont64&);
template bool strongLucasProbablePrime<Mont128>(const Mont128&);

namespace {

template <class M>
bool baillieWagstaffMod(const M& m) {
  return strongProbablePrime(m, 2) && strongLucasProbablePrime(m);
}

}  // namespace

bool baillieWagstaff(U128 n) {
  // The odd primes below 100 in two groups whose products fit a limb: two wide divisions, then
  // word ones.
  static constexpr Limb kGroups[2][10] = {{3, 5, 7, 11, 13, 17, 19, 23, 29, 31},
                                          {37, 41, 43, 47, 53, 59, 61, 67, 71, 0}};
  static constexpr Limb kLast[] = {73, 79, 83, 89, 97};
  // Needed before the groups below, which would reject a prime such as 97 as a multiple of itself.
  if (n < 100) {
    if (n < 2) return false;
    for (Limb p = 2; p * p <= n; ++p)
      if (n % p == 0) return false;
    return true;
  }
  if ((n & 1) == 0) return false;
  // A one-limb n takes the word division, not the two-limb one.
  const auto remainder = [n](Limb d) {
    return (n >> 64) == 0 ? static_cast<Limb>(n) % d : static_cast<Limb>(n % d);
  };
  for (const auto& group : kGroups) {
    Limb product = 1;
    for (Limb p : group)
      if (p != 0) product *= p;
    const Limb r = remainder(product);
    for (Limb p : group)
      if (p != 0 && r % p == 0) return false;
  }
  const Limb r = remainder(Limb{73} * 79 * 83 * 89 * 97);
  for (Limb p : kLast)
    if (r % p == 0) return false;
  // With no prime factor below 100, a composite is at least 101^2.
  if (n < 101 * 101) return true;
  if ((n >> 64) == 0) return baillieWagstaffMod(Mont64(static_cast<Limb>(n)));
  return baillieWagstaffMod(Mont128(n));
}

}  // namespace orv

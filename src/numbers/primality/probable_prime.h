#pragma once
// Probable-prime tests of numbers below 2^128 in Montgomery arithmetic: the strong test to a
// base and the strong Lucas test with Selfridge's parameters. Together (Baillie-PSW) they have
// no counterexample below 2^64, where they decide primality exactly. Internal to src/numbers
// and the tools.
#include <cstdint>

#include "numbers/modular/montgomery.h"

namespace orv {

// n odd and above the base: a^d = 1 or a^(d 2^r) = -1 modulo n for some r, with n - 1 = d 2^s.
template <class M>
bool strongProbablePrime(const M& m, Limb base);

// n odd, not a perfect square, coprime to the first D of Selfridge's sequence 5, -7, 9, -11, ...
// with (D/n) = -1; P = 1, Q = (1 - D)/4. Returns false for a perfect square.
template <class M>
bool strongLucasProbablePrime(const M& m);

// Baillie-PSW: trial division by the primes below 100, the strong test to base 2 and the strong
// Lucas test. Exact below 2^64; above, composites pass only in theory (none is known).
bool baillieWagstaff(U128 n);

// The Selfridge parameter D for n (odd, not a square): the first of 5, -7, 9, -11, ... with
// (D/n) = -1; 0 when one shares a factor with n (n is then composite unless it equals abs(D)).
std::int64_t selfridgeD(U128 n, bool* perfectSquare);

}  // namespace orv

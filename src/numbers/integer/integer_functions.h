#pragma once
// Power, root, logarithm and number-theoretic functions of BigUnsigned values at the current
// width. Each writes a caller-supplied N-limb result (which may be an operand), takes its
// temporaries from the scratch stack and opens an error scope: its own failures are visible to
// it, and a caller's earlier error survives it. Roots and logarithms return true when exact.
#include <cstdint>

#include "numbers/integer/scratch.h"

namespace orv {

bool squareRootFloor(Limb* r, const Limb* x);
// a^e. A negative e: 203. A result beyond the width: 200.
void power(Limb* r, const Limb* a, const Limb* e);
void powerWord(Limb* r, const Limb* a, std::int64_t e);
// floor(x^(1/k)). k = 0 (or negative): 203.
bool rootFloor(Limb* r, const Limb* k, const Limb* x);
bool rootFloorWord(Limb* r, const Limb* x, std::int64_t k);
// 10^k. A negative k: 203; beyond the width: 200.
void powerOfTen(Limb* r, const Limb* k);
void powerOfTen(Limb* r, std::int64_t k);
// floor(log_b x); true when x is a power of b. x = 0 or b below 2: 200.
bool logFloor(Limb* r, const Limb* b, const Limb* x);
bool log10Floor(Limb* r, const Limb* x);
// n!. n above 64 bits or a result beyond the width: 200.
void factorial(Limb* r, const Limb* n);
// C(n, k), or n! / (n - k)! with the permutation switch; 0 when n < k. A count above 64 bits:
// 203; a stop request: 207.
void binomial(Limb* r, const Limb* n, const Limb* k, bool permutations);
// A zero argument: 203.
void gcd(Limb* r, const Limb* a, const Limb* b);
void lcm(Limb* r, const Limb* a, const Limb* b);
// x^e mod m. m = 0: 202; a stop request: 207. x^0 mod m is 1 (0 when m = 1).
void powMod(Limb* r, const Limb* x, const Limb* e, const Limb* m);

}  // namespace orv

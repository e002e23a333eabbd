/*
 * Multiplies the dependency's x values and large parts in Montgomery form while tallying base
 * exponents, completes y from half of each tally, then tries gcds of the difference and the sum
 * with n.
 */
#include "numbers/factoring/sieve_square_root.h"

#include <cstdint>

#include "numbers/modular/gcd.h"

namespace orv {

U128 splitByDependency(const Mont128& mont, const FactorBase& base,
                       const std::vector<Relation>& full,
                       const std::vector<std::size_t>& dependency) {
  const U128 n = mont.modulus();
  std::vector<std::uint32_t> count(base.size(), 0);
  U128 x = mont.one, y = mont.one;
  for (std::size_t i : dependency) {
    const Relation& rel = full[i];
    for (auto f : rel.factors) ++count[f];
    x = mont.mul(x, mont.to(rel.x));
    y = mont.mul(y, mont.to(rel.large));
  }
  for (std::size_t f = 0; f < base.size(); ++f)
    if (count[f] % 2 != 0) return 0;
  // Index 0 is the sign, whose even count multiplies to 1, so y needs nothing from it.
  for (std::size_t f = 1; f < base.size(); ++f) {
    if (count[f] == 0) continue;
    const U128 p = mont.to(base.prime[f]);
    for (std::uint32_t e = 0; e < count[f] / 2; ++e) y = mont.mul(y, p);
  }
  x = mont.from(x);
  y = mont.from(y);
  // When x < y, x + (n - y) gives the difference modulo n without going below zero.
  for (const U128 diff : {x >= y ? x - y : x + (n - y), mont.add(x, y)}) {
    const U128 d = gcd(diff, n);
    if (d != 1 && d != n) return d;
  }
  return 0;
}

}  // namespace orv

#pragma once
// The quadratic sieve's square root: a dependency's congruence of squares, and the factor it
// gives. Internal to the sieve (quadratic_sieve.cpp and its sieve_*.cpp).
#include <cstddef>
#include <vector>

#include "numbers/factoring/sieve_base.h"
#include "numbers/factoring/sieve_relations.h"

namespace orv {

// For relations full[i], i in dependency: x = the product of their x, y = the square root of
// the product of their g (their large primes, half of each base prime's exponent), so x^2 =
// y^2 modulo n (mont's modulus). gcd(x - y, n) or else gcd(x + y, n) when one lies strictly
// between 1 and n; 0 when neither does, or when the exponents are not all even.
U128 splitByDependency(const Mont128& mont, const FactorBase& base,
                       const std::vector<Relation>& full,
                       const std::vector<std::size_t>& dependency);

}  // namespace orv

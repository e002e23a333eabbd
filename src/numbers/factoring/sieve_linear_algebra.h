#pragma once
// The quadratic sieve's linear algebra: dependencies among the relations over GF(2). Internal
// to the sieve (quadratic_sieve.cpp and its sieve_*.cpp).
#include <cstddef>
#include <vector>

#include "numbers/factoring/sieve_relations.h"

namespace orv {

// Sets of full relations whose exponents of the baseSize base entries (the sign included) add
// up to even numbers, each given by the increasing indices of its relations into full, in the
// order Gaussian elimination finds them; empty when there is none.
std::vector<std::vector<std::size_t>> findDependencies(const std::vector<Relation>& full,
                                                       std::size_t baseSize);

}  // namespace orv

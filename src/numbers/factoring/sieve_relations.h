#pragma once
// The quadratic sieve's relation collection: the polynomials, the sieve over each and the
// relations read off it. Internal to the sieve (quadratic_sieve.cpp and its sieve_*.cpp).
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "numbers/cancel.h"
#include "numbers/factoring/sieve_base.h"
#include "numbers/modular/montgomery.h"

namespace orv {

// (a x + b)^2 = a g(x) (mod n) with g(x) split over the factor base, up to one large prime.
struct Relation {
  U128 x;                              // |a x + b| mod n, or a product of two for combined partials
  std::vector<std::uint16_t> factors;  // base indices with multiplicity; 0 is the sign
  U128 large;                          // the square root of the large primes' product (1 for none)
};

// The full relations: those found whole, and each pair of partial ones with the same large
// prime combined into one (their product has the large prime squared).
class RelationSet {
 public:
  explicit RelationSet(const Mont128& mont) : mont_(mont) {}
  void keep(Relation r);
  const std::vector<Relation>& full() const { return full_; }

 private:
  const Mont128& mont_;
  std::vector<Relation> full_;
  std::vector<Relation> partial_;
  std::unordered_map<std::uint64_t, std::size_t> partialByLarge_;
};

enum class CollectOutcome : std::uint8_t {
  kEnough,     // relations holds at least the full relations asked for
  kStopped,    // the cancel token ended it
  kExhausted,  // too few primes to build a, every a tried, or the polynomials' budget spent
};

struct Collection {
  CollectOutcome outcome;
  std::uint64_t polynomials;  // sieved
};

// Sieves the self-initialising polynomials of k n over [-halfWidth, halfWidth) until relations
// holds `needed` full relations. The base is k n's (buildFactorBase), n odd and composite.
Collection collectRelations(U128 n, std::uint32_t k, const FactorBase& base,
                            const SieveParams& params, std::size_t needed, RelationSet* relations,
                            const CancelToken& cancel);

}  // namespace orv

#include "numbers/factoring/quadratic_sieve.h"

#include "numbers/factoring/sieve_base.h"
#include "numbers/factoring/sieve_linear_algebra.h"
#include "numbers/factoring/sieve_relations.h"
#include "numbers/factoring/sieve_square_root.h"
#include "numbers/modular/montgomery.h"

namespace orv {

// Set-up (multiplier, parameters, factor base), relations until there are a few more than base
// entries (so dependencies must exist), the dependencies, and each in turn until one splits n.
FinderResult quadraticSieveFactor(U128 n, const CancelToken& cancel) {
  if (n < (U128{1} << 40) || (n & 1) == 0) return {FinderOutcome::kExhausted};
  bool exact = false;
  const Limb root = floorSquareRoot(n, &exact);
  if (exact) return {FinderOutcome::kFound, root};
  const std::uint32_t k = sieveMultiplier(n);
  const SieveParams& params = sieveParamsFor(bitLength(n * k));
  FactorBase base;
  U128 factor = 0;
  switch (buildFactorBase(n, k, params.baseSize, &base, &factor)) {
    case BaseOutcome::kSmallFactor:
      return {FinderOutcome::kFound, factor};
    case BaseOutcome::kTooFewPrimes:
      return {FinderOutcome::kExhausted};
    case BaseOutcome::kBuilt:
      break;
  }
  const Mont128 mont(n);
  RelationSet relations(mont);
  const Collection collected =
      collectRelations(n, k, base, params, base.size() + 32, &relations, cancel);
  if (collected.outcome == CollectOutcome::kStopped)
    return {FinderOutcome::kStopped, 0, collected.polynomials};
  if (collected.outcome == CollectOutcome::kExhausted)
    return {FinderOutcome::kExhausted, 0, collected.polynomials};
  for (const std::vector<std::size_t>& dependency :
       findDependencies(relations.full(), base.size())) {
    const U128 d = splitByDependency(mont, base, relations.full(), dependency);
    if (d != 0) return {FinderOutcome::kFound, d, collected.polynomials};
  }
  return {FinderOutcome::kExhausted, 0, collected.polynomials};
}

}  // namespace orv

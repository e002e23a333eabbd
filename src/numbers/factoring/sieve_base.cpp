#include "numbers/factoring/sieve_base.h"

#include <cmath>
#include <iterator>

#include "numbers/modular/jacobi.h"
#include "numbers/modular/montgomery.h"
#include "numbers/modular/small_primes.h"
#include "numbers/modular/square_root.h"

namespace orv {
namespace {

using U32 = std::uint32_t;
using U64 = std::uint64_t;

// Whether a is a non-zero square modulo the odd prime p.
bool isResidue(U64 a, U32 p) {
  return jacobi(a, p) == 1;
}

// A square root of the quadratic residue a modulo the odd prime p.
U32 squareRootMod(U32 a, U32 p) {
  const Mont64 m(p);
  ModularSquareRoots<Mont64> roots{m};
  Limb root = 0;
  if (roots.prepare()) roots.root(m.to(a), &root);
  return static_cast<U32>(m.from(root));
}

constexpr SieveParams kParams[] = {
    {64, 70, 8192},    {72, 90, 8192},    {80, 110, 16384},  {88, 140, 16384},  {96, 180, 16384},
    {104, 240, 16384}, {112, 320, 16384}, {120, 420, 16384}, {128, 560, 16384},
};

}  // namespace

U32 sieveMultiplier(U128 n) {
  static constexpr U32 kCandidates[] = {1,  3,  5,  7,  11, 13, 15, 17, 19, 21,
                                        23, 29, 31, 33, 35, 37, 39, 41, 43, 47};
  const OddPrimesBelow2To16& primes = oddPrimesBelow2To16();
  U32 best = 1;
  double bestScore = -1e9;
  for (U32 k : kCandidates) {
    if (n > ~U128{0} / k) break;
    const U128 kn = n * k;
    double score = -0.5 * std::log(static_cast<double>(k));
    const unsigned mod8 = static_cast<unsigned>(kn & 7);
    score += std::log(2.0) * (mod8 == 1 ? 2.0 : mod8 == 5 ? 1.0 : 0.5);
    for (int i = 0; i < primes.count; ++i) {
      const U32 p = static_cast<U32>(primes.prime[i]);
      if (p > 1000) break;
      const double lp = std::log(static_cast<double>(p));
      if (k % p == 0) {
        score += lp / p;
      } else if (isResidue(static_cast<U64>(kn % p), p)) {
        score += 2 * lp / (p - 1);
      }
    }
    if (score > bestScore) {
      bestScore = score;
      best = k;
    }
  }
  return best;
}

const SieveParams& sieveParamsFor(int bits) {
  for (const SieveParams& p : kParams)
    if (bits <= p.bits) return p;
  return kParams[std::size(kParams) - 1];
}

BaseOutcome buildFactorBase(U128 n, U32 k, int baseSize, FactorBase* base, U128* factor) {
  const U128 kn = n * k;
  const OddPrimesBelow2To16& primes = oddPrimesBelow2To16();
  base->prime = {1, 2};
  base->root = {0, 1};
  base->direct = {true, true};
  for (int i = 0; i < primes.count; ++i) {
    const U32 p = static_cast<U32>(primes.prime[i]);
    if (static_cast<int>(base->size()) > baseSize) break;
    const U32 knModP = static_cast<U32>(kn % p);
    if (n % p == 0) {
      *factor = p;
      return BaseOutcome::kSmallFactor;
    }
    if (k % p == 0) {
      base->prime.push_back(p);
      base->root.push_back(0);
      base->direct.push_back(true);
    } else if (isResidue(knModP, p)) {
      base->prime.push_back(p);
      base->root.push_back(squareRootMod(knModP, p));
      base->direct.push_back(false);
    }
  }
  const std::size_t count = base->size();
  base->log.resize(count);
  base->reciprocal.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    base->reciprocal[i] = (U64{1} << 32) / base->prime[i] + 1;
    base->log[i] =
        static_cast<std::uint8_t>(std::lround(std::log2(static_cast<double>(base->prime[i]))));
  }
  return static_cast<int>(count) > baseSize ? BaseOutcome::kBuilt : BaseOutcome::kTooFewPrimes;
}

}  // namespace orv

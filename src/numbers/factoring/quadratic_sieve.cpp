#include "numbers/factoring/quadratic_sieve.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "numbers/modular/gcd.h"
#include "numbers/modular/inverse.h"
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

// a^-1 mod p for a not divisible by p.
U32 inverseMod(U32 a, U32 p) {
  Limb common = 0;
  return static_cast<U32>(modularInverse<Limb>(a, p, &common));
}

// Knuth-Schroeppel: the multiplier k (k n below 2^128) whose k n has the most small primes
// among its quadratic residues, weighted by how often they divide the sieved values.
U32 chooseMultiplier(U128 n, const OddPrimesBelow2To16& primes) {
  static constexpr U32 kCandidates[] = {1,  3,  5,  7,  11, 13, 15, 17, 19, 21,
                                        23, 29, 31, 33, 35, 37, 39, 41, 43, 47};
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

struct Params {
  int bits;       // of k n, at most
  int baseSize;   // primes in the factor base
  int halfWidth;  // the sieve interval is [-halfWidth, halfWidth)
};
constexpr Params kParams[] = {
    {64, 70, 8192},    {72, 90, 8192},    {80, 110, 16384},  {88, 140, 16384},  {96, 180, 16384},
    {104, 240, 16384}, {112, 320, 16384}, {120, 420, 16384}, {128, 560, 16384},
};

constexpr int kBlock = 32768;          // sieve bytes per pass: the first-level cache
constexpr U32 kSmallestSieved = 30;    // smaller primes are left to the threshold
constexpr U32 kLargePrimeFactor = 64;  // a leftover below this times the largest prime is kept

// (a x + b)^2 = a g(x) (mod n) with g(x) split over the factor base, up to one large prime.
struct Relation {
  U128 x;                              // |a x + b| mod n, or a product of two for combined partials
  std::vector<std::uint16_t> factors;  // base indices with multiplicity; 0 is the sign
  U128 large;                          // the square root of the large primes' product (1 for none)
};

class Sieve {
 public:
  Sieve(U128 n, U32 k) : n_(n), kn_(n * k), mont_(n), k_(k) {}

  FinderResult run(const CancelToken& cancel);

 private:
  U128 n_, kn_;
  Mont128 mont_;
  U32 k_;
  int halfWidth_ = 0;
  U64 largeBound_ = 0;
  std::vector<U32> prime_;  // [0] stands for -1
  std::vector<U32> root_;   // a square root of k n modulo each prime
  std::vector<std::uint8_t> log_;
  std::vector<U64> reciprocal_;  // floor(2^32 / p) + 1: sieve positions modulo p without dividing
  std::vector<std::uint8_t> direct_;  // 2 and the divisors of k: tried by division, never sieved
  std::vector<Relation> full_;
  std::vector<Relation> partial_;
  std::unordered_map<U64, std::size_t> partialByLarge_;

  bool buildBase(int baseSize, const OddPrimesBelow2To16& primes, U128& factor);
  void keep(Relation r);
  U128 solve();
};

bool Sieve::buildBase(int baseSize, const OddPrimesBelow2To16& primes, U128& factor) {
  prime_ = {1, 2};
  root_ = {0, 1};
  direct_ = {true, true};
  for (int i = 0; i < primes.count; ++i) {
    const U32 p = static_cast<U32>(primes.prime[i]);
    if (static_cast<int>(prime_.size()) > baseSize) break;
    const U32 knModP = static_cast<U32>(kn_ % p);
    if (n_ % p == 0) {
      factor = p;
      return false;
    }
    if (k_ % p == 0) {
      prime_.push_back(p);
      root_.push_back(0);
      direct_.push_back(true);
    } else if (isResidue(knModP, p)) {
      prime_.push_back(p);
      root_.push_back(squareRootMod(knModP, p));
      direct_.push_back(false);
    }
  }
  log_.resize(prime_.size());
  reciprocal_.resize(prime_.size());
  for (std::size_t i = 0; i < prime_.size(); ++i) reciprocal_[i] = (U64{1} << 32) / prime_[i] + 1;
  for (std::size_t i = 0; i < prime_.size(); ++i)
    log_[i] = static_cast<std::uint8_t>(std::lround(std::log2(static_cast<double>(prime_[i]))));
  return static_cast<int>(prime_.size()) > baseSize;
}

void Sieve::keep(Relation r) {
  if (r.large == 1) {
    full_.push_back(std::move(r));
    return;
  }
  const U64 large = static_cast<U64>(r.large);
  const auto it = partialByLarge_.find(large);
  if (it == partialByLarge_.end()) {
    partialByLarge_.emplace(large, partial_.size());
    partial_.push_back(std::move(r));
    return;
  }
  const Relation& other = partial_[it->second];
  if (other.x == r.x) return;  // the same relation found twice
  Relation combined;
  combined.x = mont_.from(mont_.mul(mont_.to(other.x), mont_.to(r.x)));
  combined.factors = other.factors;
  combined.factors.insert(combined.factors.end(), r.factors.begin(), r.factors.end());
  combined.large = r.large;
  full_.push_back(std::move(combined));
}

// Gaussian elimination over GF(2) on the exponents' parities, each dependency tried for a split.
U128 Sieve::solve() {
  // Each relation's primes of odd exponent.
  std::vector<std::vector<std::uint16_t>> odd(full_.size());
  std::vector<U32> parity(prime_.size());
  for (std::size_t r = 0; r < full_.size(); ++r) {
    for (auto f : full_[r].factors) parity[f] ^= 1;
    for (auto f : full_[r].factors) {
      if (parity[f] == 0) continue;
      parity[f] = 0;
      odd[r].push_back(f);
    }
  }
  // A relation with a prime no other relation has cannot be in a dependency: drop it, until none
  // is left. That shrinks the matrix by about a third.
  std::vector<U32> count(prime_.size());
  std::vector<bool> alive(full_.size(), true);
  for (bool dropped = true; dropped;) {
    dropped = false;
    std::fill(count.begin(), count.end(), 0);
    for (std::size_t r = 0; r < full_.size(); ++r)
      if (alive[r])
        for (auto f : odd[r]) ++count[f];
    for (std::size_t r = 0; r < full_.size(); ++r) {
      if (!alive[r]) continue;
      for (auto f : odd[r]) {
        if (count[f] != 1) continue;
        alive[r] = false;
        dropped = true;
        break;
      }
    }
  }
  std::vector<std::size_t> keptRow;
  for (std::size_t r = 0; r < full_.size(); ++r)
    if (alive[r]) keptRow.push_back(r);
  std::vector<U32> column(prime_.size());
  std::size_t cols = 0;
  for (std::size_t f = 0; f < prime_.size(); ++f)
    if (count[f] != 0) column[f] = static_cast<U32>(cols++);

  const std::size_t rows = keptRow.size();
  const std::size_t w = (cols + 63) / 64, h = (rows + 63) / 64;
  std::vector<U64> matrix(rows * w, 0), history(rows * h, 0);
  for (std::size_t r = 0; r < rows; ++r) {
    for (auto f : odd[keptRow[r]]) matrix[r * w + column[f] / 64] |= U64{1} << (column[f] % 64);
    history[r * h + r / 64] |= U64{1} << (r % 64);
  }
  std::vector<std::uint8_t> pivot(rows, 0);
  for (std::size_t c = 0; c < cols; ++c) {
    const U64 bit = U64{1} << (c % 64);
    std::size_t p = 0;
    while (p < rows && (pivot[p] || (matrix[p * w + c / 64] & bit) == 0)) ++p;
    if (p == rows) continue;
    pivot[p] = 1;
    // Only the rows not yet chosen as pivots need clearing: they become the dependencies.
    for (std::size_t r = p + 1; r < rows; ++r) {
      if (pivot[r] || (matrix[r * w + c / 64] & bit) == 0) continue;
      // Row p has no bit left of column c.
      for (std::size_t i = c / 64; i < w; ++i) matrix[r * w + i] ^= matrix[p * w + i];
      for (std::size_t i = 0; i < h; ++i) history[r * h + i] ^= history[p * h + i];
    }
  }
  for (std::size_t r = 0; r < rows; ++r) {
    if (pivot[r]) continue;
    std::fill(count.begin(), count.end(), 0);
    U128 x = mont_.one, y = mont_.one;
    for (std::size_t i = 0; i < rows; ++i) {
      if ((history[r * h + i / 64] >> (i % 64) & 1) == 0) continue;
      const Relation& rel = full_[keptRow[i]];
      for (auto f : rel.factors) ++count[f];
      x = mont_.mul(x, mont_.to(rel.x));
      y = mont_.mul(y, mont_.to(rel.large));
    }
    bool square = true;
    for (std::size_t f = 0; f < prime_.size() && square; ++f) square = count[f] % 2 == 0;
    if (!square) continue;
    for (std::size_t f = 1; f < prime_.size(); ++f) {
      if (count[f] == 0) continue;
      const U128 p = mont_.to(prime_[f]);
      for (U32 e = 0; e < count[f] / 2; ++e) y = mont_.mul(y, p);
    }
    x = mont_.from(x);
    y = mont_.from(y);
    for (const U128 diff : {x >= y ? x - y : x + (n_ - y), mont_.add(x, y)}) {
      const U128 d = gcd(diff, n_);
      if (d != 1 && d != n_) return d;
    }
  }
  return 0;
}

FinderResult Sieve::run(const CancelToken& cancel) {
  const int bits = bitLength(kn_);
  const Params* params = &kParams[std::size(kParams) - 1];
  for (const Params& p : kParams) {
    if (bits <= p.bits) {
      params = &p;
      break;
    }
  }
  halfWidth_ = params->halfWidth;
  const OddPrimesBelow2To16& primes = oddPrimesBelow2To16();
  U128 factor = 0;
  if (!buildBase(params->baseSize, primes, factor)) {
    if (factor != 0) return {FinderOutcome::kFound, factor};
    return {FinderOutcome::kExhausted};
  }
  const std::size_t baseCount = prime_.size();
  largeBound_ = U64{prime_.back()} * kLargePrimeFactor;

  // The sieved values g(x) reach about halfWidth sqrt(k n / 2); a value is tried when its
  // logarithms come within a large prime (and the unsieved small primes) of that.
  const double log2Max =
      std::log2(static_cast<double>(halfWidth_)) + 0.5 * (std::log2(static_cast<double>(kn_)) - 1);
  const int threshold = static_cast<int>(log2Max - std::log2(static_cast<double>(largeBound_)) - 3);
  const std::uint8_t start = static_cast<std::uint8_t>(128 - std::clamp(threshold, 1, 127));

  // a is a product of s base primes near target^(1/s), chosen among the middle of the base.
  const double target = std::sqrt(2.0 * static_cast<double>(kn_)) / halfWidth_;
  int s = 1;
  while (std::pow(target, 1.0 / s) > prime_[baseCount * 2 / 3] && s < 12) ++s;
  const double ideal = std::pow(target, 1.0 / s);
  std::size_t lo = 2, hi = baseCount - 1;
  while (lo < baseCount - 1 && (prime_[lo] < ideal / 2 || prime_[lo] < kSmallestSieved)) ++lo;
  while (hi > lo && prime_[hi] > ideal * 2) --hi;
  while (hi - lo < static_cast<std::size_t>(4 * s) && (lo > 2 || hi < baseCount - 1)) {
    if (hi < baseCount - 1) ++hi;
    if (lo > 2 && prime_[lo - 1] >= kSmallestSieved)
      --lo;
    else if (hi == baseCount - 1)
      break;
  }
  if (hi - lo + 1 < static_cast<std::size_t>(s + 1)) return {FinderOutcome::kExhausted};

  const std::size_t needed = baseCount + 32;
  const int width = 2 * halfWidth_;
  std::vector<std::uint8_t> sieve(width);
  std::vector<U32> root1(baseCount), root2(baseCount);
  std::vector<std::vector<U32>> delta(s, std::vector<U32>(baseCount));
  // Primes with two roots for this a: the rest are tried by division and never sieved.
  std::vector<std::uint8_t> byRoots(baseCount);
  std::vector<std::size_t> aIndex(s);
  std::vector<U128> bPart(s);
  std::unordered_set<U64> usedA;
  U64 rng = 0x9e3779b97f4a7c15ULL ^ static_cast<U64>(n_);
  const auto random = [&rng] {
    rng ^= rng << 13;
    rng ^= rng >> 7;
    rng ^= rng << 17;
    return rng;
  };
  int failures = 0;
  long polynomials = 0;
  const long polynomialLimit = 40L * static_cast<long>(baseCount);

  while (full_.size() < needed) {
    // Choose a, not used before: s - 1 primes at random (all s when s is 1), the last one the
    // prime that brings a nearest its target.
    U128 a = 1;
    const int randomCount = s == 1 ? 1 : s - 1;
    for (int j = 0; j < randomCount; ++j) {
      std::size_t idx;
      do {
        idx = lo + random() % (hi - lo + 1);
      } while (direct_[idx] ||
               std::find(aIndex.begin(), aIndex.begin() + j, idx) != aIndex.begin() + j);
      aIndex[j] = idx;
      a *= prime_[idx];
    }
    if (s > 1) {
      const double want = target / static_cast<double>(a);
      std::size_t best = 0;
      double bestDistance = 1e300;
      for (std::size_t idx = lo; idx < baseCount; ++idx) {
        if (direct_[idx] ||
            std::find(aIndex.begin(), aIndex.begin() + (s - 1), idx) != aIndex.begin() + (s - 1))
          continue;
        const double distance = std::fabs(std::log(prime_[idx] / want));
        if (distance < bestDistance) {
          bestDistance = distance;
          best = idx;
        }
      }
      if (best == 0) return {FinderOutcome::kExhausted, 0, static_cast<U64>(polynomials)};
      aIndex[s - 1] = best;
      a *= prime_[best];
    }
    if (!usedA.insert(static_cast<U64>(a)).second) {
      if (++failures > 1000) return {FinderOutcome::kExhausted, 0, static_cast<U64>(polynomials)};
      continue;
    }
    for (std::size_t i = 0; i < baseCount; ++i) byRoots[i] = direct_[i] ? 0 : 1;
    for (std::size_t idx : aIndex) byRoots[idx] = 0;

    // b's parts: B_j = t_j (a / q_j) ((a / q_j)^-1 mod q_j), zero modulo the other q.
    SignedDoubleLimb b = 0;
    for (int j = 0; j < s; ++j) {
      const U32 q = prime_[aIndex[j]];
      const U128 rest = a / q;
      U64 g = U64{root_[aIndex[j]]} * inverseMod(static_cast<U32>(rest % q), q) % q;
      if (g > q / 2) g = q - g;
      bPart[j] = rest * g;
      b += static_cast<SignedDoubleLimb>(bPart[j]);
    }
    for (std::size_t i = 1; i < baseCount; ++i) {
      if (!byRoots[i]) continue;
      const U32 p = prime_[i];
      const U32 inv = inverseMod(static_cast<U32>(a % p), p);
      for (int j = 0; j < s; ++j)
        delta[j][i] = static_cast<U32>(2 * static_cast<U64>(bPart[j] % p) * inv % p);
      const U32 bModP = static_cast<U32>(static_cast<U128>(b) % p);
      const U32 shift = static_cast<U32>(halfWidth_ % p);
      root1[i] = static_cast<U32>((U64{root_[i] + p - bModP} * inv + shift) % p);
      root2[i] = static_cast<U32>((U64{2 * p - root_[i] - bModP} * inv + shift) % p);
    }

    const long count = 1L << (s - 1);
    for (long poly = 0; poly < count && full_.size() < needed; ++poly) {
      if (poly > 0) {
        // Gray code: one part of b changes sign, and every root moves by its delta.
        const int j = __builtin_ctzl(static_cast<unsigned long>(poly));
        const bool minus = ((poly ^ (poly >> 1)) >> j & 1) != 0;
        b += minus ? -2 * static_cast<SignedDoubleLimb>(bPart[j])
                   : 2 * static_cast<SignedDoubleLimb>(bPart[j]);
        for (std::size_t i = 1; i < baseCount; ++i) {
          if (!byRoots[i]) continue;
          const U32 p = prime_[i], d = delta[j][i];
          if (minus) {
            root1[i] = root1[i] + d >= p ? root1[i] + d - p : root1[i] + d;
            root2[i] = root2[i] + d >= p ? root2[i] + d - p : root2[i] + d;
          } else {
            root1[i] = root1[i] >= d ? root1[i] - d : root1[i] + p - d;
            root2[i] = root2[i] >= d ? root2[i] - d : root2[i] + p - d;
          }
        }
      }
      if (cancel.requested()) return {FinderOutcome::kStopped, 0, static_cast<U64>(polynomials)};
      if (++polynomials > polynomialLimit)
        return {FinderOutcome::kExhausted, 0, static_cast<U64>(polynomials)};
      const U128 bSquare = static_cast<U128>(b < 0 ? -b : b) * static_cast<U128>(b < 0 ? -b : b);
      const SignedDoubleLimb c = -static_cast<SignedDoubleLimb>((kn_ - bSquare) / a);

      // Sieve block by block so the bytes stay in the first-level cache.
      std::memset(sieve.data(), start, sieve.size());
      for (int blockStart = 0; blockStart < width; blockStart += kBlock) {
        const int blockEnd = std::min(width, blockStart + kBlock);
        std::uint8_t* block = sieve.data();
        for (std::size_t i = 1; i < baseCount; ++i) {
          const U32 p = prime_[i];
          if (p < kSmallestSieved || !byRoots[i]) continue;
          const std::uint8_t lg = log_[i];
          // The first position of each root at or after blockStart.
          U32 first = static_cast<U32>(blockStart % p);
          const int pos1 = blockStart + static_cast<int>(root1[i] >= first ? root1[i] - first
                                                                           : root1[i] + p - first);
          const int pos2 = blockStart + static_cast<int>(root2[i] >= first ? root2[i] - first
                                                                           : root2[i] + p - first);
          // The two roots differ (k n is not 0 modulo p): step both together.
          int low = std::min(pos1, pos2), high = std::max(pos1, pos2);
          for (; high < blockEnd; low += static_cast<int>(p), high += static_cast<int>(p)) {
            block[low] += lg;
            block[high] += lg;
          }
          if (low < blockEnd) block[low] += lg;
        }
      }

      // Candidates have the top bit set; look eight at a time.
      for (int word = 0; word < width; word += 8) {
        U64 bytes;
        std::memcpy(&bytes, sieve.data() + word, 8);
        if ((bytes & 0x8080808080808080ULL) == 0) continue;
        for (int at = word; at < word + 8; ++at) {
          if ((sieve[at] & 0x80) == 0) continue;
          const SignedDoubleLimb x = at - halfWidth_;
          SignedDoubleLimb g = (static_cast<SignedDoubleLimb>(a) * x + 2 * b) * x + c;
          if (g == 0) continue;
          Relation rel;
          if (g < 0) {
            rel.factors.push_back(0);
            g = -g;
          }
          U128 u = static_cast<U128>(g);
          for (std::size_t idx : aIndex) rel.factors.push_back(static_cast<std::uint16_t>(idx));
          for (std::size_t i = 1; i < baseCount; ++i) {
            const U32 p = prime_[i];
            if (byRoots[i]) {
              // Exact for positions and primes below 2^16.
              const U32 r =
                  static_cast<U32>(at - ((static_cast<U64>(at) * reciprocal_[i]) >> 32) * p);
              if (r != root1[i] && r != root2[i]) continue;
            }
            if ((u >> 64) == 0) {
              U64 v = static_cast<U64>(u);
              while (v % p == 0) {
                v /= p;
                rel.factors.push_back(static_cast<std::uint16_t>(i));
              }
              u = v;
            } else {
              while (u % p == 0) {
                u /= p;
                rel.factors.push_back(static_cast<std::uint16_t>(i));
              }
            }
          }
          if (u != 1 && u >= largeBound_) continue;
          const SignedDoubleLimb v = static_cast<SignedDoubleLimb>(a) * x + b;
          rel.x = static_cast<U128>(v < 0 ? -v : v) % n_;
          rel.large = u;
          keep(std::move(rel));
        }
      }
    }
  }
  const U128 d = solve();
  return {d != 0 ? FinderOutcome::kFound : FinderOutcome::kExhausted, d,
          static_cast<U64>(polynomials)};
}

}  // namespace

FinderResult quadraticSieveFactor(U128 n, const CancelToken& cancel) {
  if (n < (U128{1} << 40) || (n & 1) == 0) return {FinderOutcome::kExhausted};
  bool exact = false;
  const Limb root = floorSquareRoot(n, &exact);
  if (exact) return {FinderOutcome::kFound, root};
  Sieve sieve(n, chooseMultiplier(n, oddPrimesBelow2To16()));
  return sieve.run(cancel);
}

}  // namespace orv

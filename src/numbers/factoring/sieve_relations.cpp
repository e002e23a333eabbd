#include "numbers/factoring/sieve_relations.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>
#include <utility>

#include "numbers/modular/inverse.h"

namespace orv {

void RelationSet::keep(Relation r) {
  if (r.large == 1) {
    full_.push_back(std::move(r));
    return;
  }
  const std::uint64_t large = static_cast<std::uint64_t>(r.large);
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

namespace {

using U32 = std::uint32_t;
using U64 = std::uint64_t;

constexpr int kBlock = 32768;          // sieve bytes per pass: the first-level cache
constexpr U32 kLargePrimeFactor = 64;  // a leftover below this times the largest prime is kept

// a^-1 mod p for a not divisible by p.
U32 inverseMod(U32 a, U32 p) {
  Limb common = 0;
  return static_cast<U32>(modularInverse<Limb>(a, p, &common));
}

// The polynomials g(x) = a x^2 + 2 b x + c with b^2 - a c = k n, a a product of s base primes
// near its target: 2^(s-1) of them for each a (the signs of b's parts), each sieved in turn.
class PolynomialSieve {
 public:
  PolynomialSieve(U128 n, U32 k, const FactorBase& base, const SieveParams& params,
                  RelationSet* relations)
      : n_(n),
        kn_(n * k),
        base_(base),
        relations_(relations),
        halfWidth_(params.halfWidth),
        width_(2 * params.halfWidth),
        count_(base.size()),
        largeBound_(U64{base.prime.back()} * kLargePrimeFactor),
        sieve_(static_cast<std::size_t>(width_)),
        root1_(count_),
        root2_(count_),
        byRoots_(count_),
        rng_(0x9e3779b97f4a7c15ULL ^ static_cast<U64>(n)) {
    setThreshold();
    chooseARange();
    delta_.assign(static_cast<std::size_t>(s_), std::vector<U32>(count_));
    aIndex_.resize(static_cast<std::size_t>(s_));
    bPart_.resize(static_cast<std::size_t>(s_));
  }

  Collection run(std::size_t needed, const CancelToken& cancel);

 private:
  enum class AChoice : std::uint8_t { kNew, kRepeated, kNone };

  void setThreshold();
  void chooseARange();
  U64 random() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 7;
    rng_ ^= rng_ << 17;
    return rng_;
  }
  AChoice chooseA();
  void startFamily();
  void nextPolynomial(long poly);
  void sieveInterval();
  void readRelations();
  bool aUses(std::size_t idx, int chosen) const {
    return std::find(aIndex_.begin(), aIndex_.begin() + chosen, idx) != aIndex_.begin() + chosen;
  }

  U128 n_, kn_;
  const FactorBase& base_;
  RelationSet* relations_;
  int halfWidth_, width_;
  std::size_t count_;
  U64 largeBound_;
  std::uint8_t start_ = 0;  // every sieve byte's first value: a candidate reaches 128
  // a's primes are chosen among base indices lo_ .. hi_, s_ of them, near target_^(1/s).
  double target_ = 0;
  int s_ = 1;
  std::size_t lo_ = 2, hi_ = 2;
  bool usable_ = true;  // the range holds enough primes
  std::vector<std::uint8_t> sieve_;
  std::vector<U32> root1_, root2_;
  std::vector<std::vector<U32>> delta_;
  std::vector<std::uint8_t> byRoots_;  // primes with two roots for this a: the rest are tried
                                       // by division and never sieved
  std::vector<std::size_t> aIndex_;
  std::vector<U128> bPart_;
  U128 a_ = 1;
  S128 b_ = 0, c_ = 0;
  std::unordered_set<U64> usedA_;
  U64 rng_;
};

// The sieved values g(x) reach about halfWidth sqrt(k n / 2); a value is tried when its
// logarithms come within a large prime (and the unsieved small primes) of that.
void PolynomialSieve::setThreshold() {
  const double log2Max =
      std::log2(static_cast<double>(halfWidth_)) + 0.5 * (std::log2(static_cast<double>(kn_)) - 1);
  const int threshold = static_cast<int>(log2Max - std::log2(static_cast<double>(largeBound_)) - 3);
  start_ = static_cast<std::uint8_t>(128 - std::clamp(threshold, 1, 127));
}

// a is a product of s base primes near target^(1/s), chosen among the middle of the base.
void PolynomialSieve::chooseARange() {
  const std::vector<U32>& prime = base_.prime;
  target_ = std::sqrt(2.0 * static_cast<double>(kn_)) / halfWidth_;
  while (std::pow(target_, 1.0 / s_) > prime[count_ * 2 / 3] && s_ < 12) ++s_;
  const double ideal = std::pow(target_, 1.0 / s_);
  std::size_t lo = 2, hi = count_ - 1;
  while (lo < count_ - 1 && (prime[lo] < ideal / 2 || prime[lo] < kSmallestSieved)) ++lo;
  while (hi > lo && prime[hi] > ideal * 2) --hi;
  while (hi - lo < static_cast<std::size_t>(4 * s_) && (lo > 2 || hi < count_ - 1)) {
    if (hi < count_ - 1) ++hi;
    if (lo > 2 && prime[lo - 1] >= kSmallestSieved)
      --lo;
    else if (hi == count_ - 1)
      break;
  }
  lo_ = lo;
  hi_ = hi;
  usable_ = hi - lo + 1 >= static_cast<std::size_t>(s_ + 1);
}

// a, not used before: s - 1 primes at random (all s when s is 1), the last one the prime that
// brings a nearest its target. kNone when no prime is left for the last one.
PolynomialSieve::AChoice PolynomialSieve::chooseA() {
  const std::vector<U32>& prime = base_.prime;
  a_ = 1;
  const int randomCount = s_ == 1 ? 1 : s_ - 1;
  for (int j = 0; j < randomCount; ++j) {
    std::size_t idx;
    do {
      idx = lo_ + random() % (hi_ - lo_ + 1);
    } while (base_.direct[idx] || aUses(idx, j));
    aIndex_[j] = idx;
    a_ *= prime[idx];
  }
  if (s_ > 1) {
    const double want = target_ / static_cast<double>(a_);
    std::size_t best = 0;
    double bestDistance = 1e300;
    for (std::size_t idx = lo_; idx < count_; ++idx) {
      if (base_.direct[idx] || aUses(idx, s_ - 1)) continue;
      const double distance = std::fabs(std::log(prime[idx] / want));
      if (distance < bestDistance) {
        bestDistance = distance;
        best = idx;
      }
    }
    if (best == 0) return AChoice::kNone;
    aIndex_[s_ - 1] = best;
    a_ *= prime[best];
  }
  return usedA_.insert(static_cast<U64>(a_)).second ? AChoice::kNew : AChoice::kRepeated;
}

// The first polynomial of a: b's parts B_j = t_j (a / q_j) ((a / q_j)^-1 mod q_j), zero
// modulo the other q, and for each sieved prime the two roots of g and the steps by which the
// parts move them.
void PolynomialSieve::startFamily() {
  const std::vector<U32>& prime = base_.prime;
  for (std::size_t i = 0; i < count_; ++i) byRoots_[i] = base_.direct[i] ? 0 : 1;
  for (std::size_t idx : aIndex_) byRoots_[idx] = 0;
  b_ = 0;
  for (int j = 0; j < s_; ++j) {
    const U32 q = prime[aIndex_[j]];
    const U128 rest = a_ / q;
    U64 g = U64{base_.root[aIndex_[j]]} * inverseMod(static_cast<U32>(rest % q), q) % q;
    if (g > q / 2) g = q - g;
    bPart_[j] = rest * g;
    b_ += static_cast<S128>(bPart_[j]);
  }
  for (std::size_t i = 1; i < count_; ++i) {
    if (!byRoots_[i]) continue;
    const U32 p = prime[i];
    const U32 inv = inverseMod(static_cast<U32>(a_ % p), p);
    for (int j = 0; j < s_; ++j)
      delta_[j][i] = static_cast<U32>(2 * static_cast<U64>(bPart_[j] % p) * inv % p);
    const U32 bModP = static_cast<U32>(static_cast<U128>(b_) % p);
    const U32 shift = static_cast<U32>(halfWidth_ % p);
    root1_[i] = static_cast<U32>((U64{base_.root[i] + p - bModP} * inv + shift) % p);
    root2_[i] = static_cast<U32>((U64{2 * p - base_.root[i] - bModP} * inv + shift) % p);
  }
}

// Gray code: from polynomial poly - 1 to poly one part of b changes sign, and every root
// moves by its delta.
void PolynomialSieve::nextPolynomial(long poly) {
  const int j = __builtin_ctzl(static_cast<unsigned long>(poly));
  const bool minus = ((poly ^ (poly >> 1)) >> j & 1) != 0;
  b_ += minus ? -2 * static_cast<S128>(bPart_[j]) : 2 * static_cast<S128>(bPart_[j]);
  for (std::size_t i = 1; i < count_; ++i) {
    if (!byRoots_[i]) continue;
    const U32 p = base_.prime[i], d = delta_[j][i];
    if (minus) {
      root1_[i] = root1_[i] + d >= p ? root1_[i] + d - p : root1_[i] + d;
      root2_[i] = root2_[i] + d >= p ? root2_[i] + d - p : root2_[i] + d;
    } else {
      root1_[i] = root1_[i] >= d ? root1_[i] - d : root1_[i] + p - d;
      root2_[i] = root2_[i] >= d ? root2_[i] - d : root2_[i] + p - d;
    }
  }
}

// The logarithms of the sieved primes added at their roots, block by block so the bytes stay
// in the first-level cache.
void PolynomialSieve::sieveInterval() {
  std::memset(sieve_.data(), start_, sieve_.size());
  std::uint8_t* const block = sieve_.data();
  for (int blockStart = 0; blockStart < width_; blockStart += kBlock) {
    const int blockEnd = std::min(width_, blockStart + kBlock);
    for (std::size_t i = 1; i < count_; ++i) {
      const U32 p = base_.prime[i];
      if (p < kSmallestSieved || !byRoots_[i]) continue;
      const std::uint8_t lg = base_.log[i];
      // The first position of each root at or after blockStart.
      const U32 first = static_cast<U32>(blockStart % p);
      const U32 r1 = root1_[i], r2 = root2_[i];
      const int pos1 = blockStart + static_cast<int>(r1 >= first ? r1 - first : r1 + p - first);
      const int pos2 = blockStart + static_cast<int>(r2 >= first ? r2 - first : r2 + p - first);
      // The two roots differ (k n is not 0 modulo p): step both together.
      int low = std::min(pos1, pos2), high = std::max(pos1, pos2);
      for (; high < blockEnd; low += static_cast<int>(p), high += static_cast<int>(p)) {
        block[low] += lg;
        block[high] += lg;
      }
      if (low < blockEnd) block[low] += lg;
    }
  }
}

// Each candidate (top bit set; looked for eight at a time) divided by the base's primes that
// divide it: a relation when what is left is 1 or a large prime below largeBound.
void PolynomialSieve::readRelations() {
  const std::vector<U32>& prime = base_.prime;
  for (int word = 0; word < width_; word += 8) {
    U64 bytes;
    std::memcpy(&bytes, sieve_.data() + word, 8);
    if ((bytes & 0x8080808080808080ULL) == 0) continue;
    for (int at = word; at < word + 8; ++at) {
      if ((sieve_[at] & 0x80) == 0) continue;
      const S128 x = at - halfWidth_;
      S128 g = (static_cast<S128>(a_) * x + 2 * b_) * x + c_;
      if (g == 0) continue;
      Relation rel;
      if (g < 0) {
        rel.factors.push_back(0);
        g = -g;
      }
      U128 u = static_cast<U128>(g);
      for (std::size_t idx : aIndex_) rel.factors.push_back(static_cast<std::uint16_t>(idx));
      for (std::size_t i = 1; i < count_; ++i) {
        const U32 p = prime[i];
        if (byRoots_[i]) {
          // Exact for positions and primes below 2^16.
          const U32 r =
              static_cast<U32>(at - ((static_cast<U64>(at) * base_.reciprocal[i]) >> 32) * p);
          if (r != root1_[i] && r != root2_[i]) continue;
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
      const S128 v = static_cast<S128>(a_) * x + b_;
      rel.x = static_cast<U128>(v < 0 ? -v : v) % n_;
      rel.large = u;
      relations_->keep(std::move(rel));
    }
  }
}

Collection PolynomialSieve::run(std::size_t needed, const CancelToken& cancel) {
  std::uint64_t polynomials = 0;
  if (!usable_) return {CollectOutcome::kExhausted, polynomials};
  const std::uint64_t polynomialLimit = 40 * static_cast<std::uint64_t>(count_);
  int repeats = 0;
  while (relations_->full().size() < needed) {
    const AChoice choice = chooseA();
    if (choice == AChoice::kNone) return {CollectOutcome::kExhausted, polynomials};
    if (choice == AChoice::kRepeated) {
      if (++repeats > 1000) return {CollectOutcome::kExhausted, polynomials};
      continue;
    }
    startFamily();
    const long family = 1L << (s_ - 1);
    for (long poly = 0; poly < family && relations_->full().size() < needed; ++poly) {
      if (poly > 0) nextPolynomial(poly);
      if (cancel.requested()) return {CollectOutcome::kStopped, polynomials};
      if (++polynomials > polynomialLimit) return {CollectOutcome::kExhausted, polynomials};
      const U128 bMagnitude = static_cast<U128>(b_ < 0 ? -b_ : b_);
      c_ = -static_cast<S128>((kn_ - bMagnitude * bMagnitude) / a_);
      sieveInterval();
      readRelations();
    }
  }
  return {CollectOutcome::kEnough, polynomials};
}

}  // namespace

Collection collectRelations(U128 n, U32 k, const FactorBase& base, const SieveParams& params,
                            std::size_t needed, RelationSet* relations, const CancelToken& cancel) {
  PolynomialSieve sieve(n, k, base, params, relations);
  return sieve.run(needed, cancel);
}

}  // namespace orv

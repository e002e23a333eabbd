#include "numbers/modular/segmented_sieve.h"

#include <algorithm>

#include "numbers/modular/small_primes.h"
#include "numbers/modular/words.h"

namespace orv {
namespace {

// The pattern of the odd numbers free of 3, 5, 7, 11 and 13: bit j stands for 2j + 1 and
// repeats every 15015 bits; long enough for a segment starting anywhere in the period.
constexpr std::uint32_t kPatternPeriod = 3 * 5 * 7 * 11 * 13;
constexpr std::size_t kPresievedPrimes = 5;

const std::vector<std::uint64_t>& presievePattern() {
  static const std::vector<std::uint64_t> pattern = [] {
    const std::size_t bits = kPatternPeriod + OddSieve::kSegmentBits + 64;
    std::vector<std::uint64_t> p(bits / 64 + 2, 0);
    for (std::size_t j = 0; j < bits; ++j) {
      const std::uint64_t n = 2 * j + 1;
      if (n % 3 != 0 && n % 5 != 0 && n % 7 != 0 && n % 11 != 0 && n % 13 != 0)
        p[j / 64] |= std::uint64_t{1} << (j % 64);
    }
    return p;
  }();
  return pattern;
}

// For a prime p below 64, which strikes several bits of every word: the bits r, r + p, ... of
// a word, for each r below p, so one AND per word strikes them all.
struct WordMasks {
  std::uint64_t mask[64][64];
};

const WordMasks& wordMasks() {
  static const WordMasks masks = [] {
    WordMasks m{};
    for (unsigned p = 3; p < 64; p += 2)
      for (unsigned r = 0; r < p; ++r)
        for (unsigned b = r; b < 64; b += p) m.mask[p][r] |= std::uint64_t{1} << b;
    return m;
  }();
  return masks;
}

// x (n limbs) modulo p < 2^32, a limb at a time: with r below p, (r 2^64 + x_i) mod p is one
// division of two limbs by one.
std::uint32_t residue(const Limb* x, std::size_t n, std::uint32_t p) {
  while (n > 1 && x[n - 1] == 0) --n;
  Limb r = x[n - 1] % p;
  for (std::size_t i = n - 1; i-- > 0;)
    r = static_cast<Limb>(((static_cast<U128>(r) << 64) | x[i]) % p);
  return static_cast<std::uint32_t>(r);
}

bool fitsOneLimb(const Limb* x, std::size_t n) {
  for (std::size_t i = 1; i < n; ++i)
    if (x[i] != 0) return false;
  return true;
}

}  // namespace

std::vector<std::uint32_t> oddPrimesUpTo(std::uint32_t bound) {
  std::vector<std::uint32_t> primes;
  if (bound < (std::uint32_t{1} << 16)) {
    std::vector<char> composite(std::size_t{bound} + 1, 0);
    markOddComposites(composite, Limb{bound} + 1);
    for (std::uint32_t p = 3; p <= bound; p += 2)
      if (!composite[p]) primes.push_back(p);
    return primes;
  }
  // Sieving primes up to the square root decide every number up to the bound.
  const std::vector<std::uint32_t> small =
      oddPrimesUpTo(static_cast<std::uint32_t>(floorSquareRoot(bound)));
  const Limb three = 3;
  OddSieve sieve(&three, 1, small);
  const std::uint64_t total = (bound - 3) / 2 + 1;  // the odd numbers 3 .. bound
  for (std::uint64_t done = 0; done < total;) {
    const std::size_t bits =
        static_cast<std::size_t>(std::min<std::uint64_t>(OddSieve::kSegmentBits, total - done));
    const std::span<const std::uint64_t> words = sieve.next(bits);
    for (std::size_t w = 0; w < words.size(); ++w) {
      for (std::uint64_t m = words[w]; m != 0; m &= m - 1) {
        const std::uint64_t index = done + 64 * w + static_cast<unsigned>(trailingZeros(m));
        primes.push_back(static_cast<std::uint32_t>(3 + 2 * index));
      }
    }
    done += bits;
  }
  return primes;
}

OddSieve::OddSieve(const Limb* first, std::size_t n, std::span<const std::uint32_t> primes)
    : primes_(primes) {
  const bool small = fitsOneLimb(first, n);
  phase_ = (residue(first, n, 2 * kPatternPeriod) - 1) / 2;
  if (small && first[0] <= 13) smallFirst_ = first[0];
  offset_.resize(primes.size() > kPresievedPrimes ? primes.size() - kPresievedPrimes : 0);
  for (std::size_t k = 0; k < offset_.size(); ++k) {
    const std::uint32_t p = primes[k + kPresievedPrimes];
    const Limb square = Limb{p} * p;
    if (small && first[0] <= square) {
      // The prime itself and the multiples below its square stay: start at p^2.
      offset_[k] = (square - first[0]) / 2;
    } else {
      // first + 2i = 0 modulo p: i = -first / 2, and 1/2 is (p + 1) / 2 modulo p.
      const Limb r = residue(first, n, p);
      offset_[k] = (r == 0 ? 0 : p - r) * ((Limb{p} + 1) / 2) % p;
    }
  }
}

std::span<const std::uint64_t> OddSieve::next(std::size_t bits) {
  segmentStart_ = nextStart_;
  nextStart_ += bits;
  const std::size_t count = (bits + 63) / 64;
  // Grown to the largest segment yet: a next prime search's first segments are a few words.
  if (words_.size() < count) words_.resize(count);
  std::uint64_t* w = words_.data();

  const std::vector<std::uint64_t>& pattern = presievePattern();
  const std::size_t phase = (phase_ + segmentStart_ % kPatternPeriod) % kPatternPeriod;
  const std::uint64_t* from = pattern.data() + phase / 64;
  const unsigned shift = phase % 64;
  if (shift == 0) {
    std::copy(from, from + count, w);
  } else {
    for (std::size_t i = 0; i < count; ++i)
      w[i] = (from[i] >> shift) | (from[i + 1] << (64 - shift));
  }
  if (bits % 64 != 0) w[count - 1] &= (std::uint64_t{1} << (bits % 64)) - 1;

  // The pattern strikes 3 .. 13 themselves and keeps 1.
  if (smallFirst_ != 0 && smallFirst_ + 2 * segmentStart_ <= 13) {
    for (std::size_t i = 0; i < bits; ++i) {
      const std::uint64_t number = smallFirst_ + 2 * (segmentStart_ + i);
      if (number > 13) break;
      const std::uint64_t bit = std::uint64_t{1} << (i % 64);
      if (number == 1)
        w[i / 64] &= ~bit;
      else if (number != 9)
        w[i / 64] |= bit;
    }
  }

  const std::uint32_t* p = primes_.data() + kPresievedPrimes;
  std::size_t k = 0;
  for (; k < offset_.size() && p[k] < 64 && offset_[k] < p[k]; ++k) {
    // Word by word: the multiples in word j are the bits r_j = o - 64j modulo p.
    const std::uint32_t step = p[k];
    const std::uint64_t* masks = wordMasks().mask[step];
    const std::uint32_t back = 64 % step;
    auto r = static_cast<std::uint32_t>(offset_[k]);
    for (std::size_t j = 0; j < count; ++j) {
      w[j] &= ~masks[r];
      r = r >= back ? r - back : r + step - back;
    }
    offset_[k] = (offset_[k] + step - bits % step) % step;
  }
  for (; k < offset_.size(); ++k) {
    std::uint64_t o = offset_[k];
    const std::uint64_t step = p[k];
    for (; o < bits; o += step) w[o / 64] &= ~(std::uint64_t{1} << (o % 64));
    offset_[k] = o - bits;
  }
  return {w, count};
}

}  // namespace orv

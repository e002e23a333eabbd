#include "numbers/modular/small_primes.h"

#include <algorithm>

namespace orv {

const std::uint16_t SmallPrimeTable[kSmallPrimeCount] = {
    2,   3,   5,   7,   11,  13,  17,  19,  23,  29,  31,  37,  41,  43,  47,  53,  59,  61,  67,
    71,  73,  79,  83,  89,  97,  101, 103, 107, 109, 113, 127, 131, 137, 139, 149, 151, 157, 163,
    167, 173, 179, 181, 191, 193, 197, 199, 211, 223, 227, 229, 233, 239, 241, 251, 257, 263, 269,
    271, 277, 281, 283, 293, 307, 311, 313, 317, 331, 337, 347, 349, 353, 359, 367, 373, 379, 383,
    389, 397, 401, 409, 419, 421, 431, 433, 439, 443, 449, 457, 461, 463, 467, 479, 487, 491, 499,
    503, 509, 521, 523, 541, 547, 557, 563, 569, 571, 577, 587, 593, 599, 601, 607, 613, 617, 619,
    631, 641, 643, 647, 653, 659, 661, 673, 677, 683, 691, 701, 709, 719, 727, 733, 739, 743, 751,
    757, 761, 769, 773, 787, 797, 809, 811, 821, 823, 827, 829, 839, 853, 857, 859, 863, 877, 881,
    883, 887, 907, 911, 919, 929, 937, 941, 947, 953, 967, 971, 977, 983, 991, 997,
};

namespace {

constexpr std::array<OddPrimeDivisor, kOddPrimeDivisorCount> makeOddPrimeDivisors() {
  std::array<bool, kOddPrimeBound> composite{};
  markOddComposites(composite, kOddPrimeBound);
  std::array<OddPrimeDivisor, kOddPrimeDivisorCount> table{};
  std::size_t count = 0;
  for (Limb p = 3; p < kOddPrimeBound; p += 2) {
    if (composite[p]) continue;
    if (count < table.size()) table[count] = {p, oddInverse(p), ~Limb{0} / p};
    ++count;
  }
  // A wrong count clears the first entry, which the assertion below refuses.
  if (count != table.size()) table[0].prime = 0;
  return table;
}

}  // namespace

// Constant-initialised: nothing runs at start-up.
constexpr std::array<OddPrimeDivisor, kOddPrimeDivisorCount> OddPrimeDivisors =
    makeOddPrimeDivisors();
static_assert(OddPrimeDivisors[0].prime == 3 && OddPrimeDivisors.back().prime == 4093);

const OddPrimesBelow2To16& oddPrimesBelow2To16() {
  static const OddPrimesBelow2To16 table = [] {
    constexpr Limb kBound = Limb{1} << 16;
    OddPrimesBelow2To16 t{};
    static bool composite[kBound];
    markOddComposites(composite, kBound);
    for (Limb p = 3; p < kBound; p += 2) {
      if (composite[p]) continue;
      t.prime[t.count] = p;
      t.inverse[t.count++] = oddInverse(p);
    }
    return t;
  }();
  return table;
}

int OddPrimesBelow2To16::countBelow(Limb bound) const {
  return static_cast<int>(std::lower_bound(prime, prime + count, bound) - prime);
}

}  // namespace orv

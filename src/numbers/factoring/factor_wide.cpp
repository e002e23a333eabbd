#include "numbers/factoring/factor_wide.h"

#include <algorithm>
#include <cmath>

#include "numbers/factoring/ecm.h"
#include "numbers/factoring/pollard_rho.h"
#include "numbers/factoring/quadratic_sieve.h"
#include "numbers/modular/small_primes.h"
#include "numbers/primality/proven_prime.h"

namespace orv {
namespace {

// A factor list with multiplicity, in the order found: at most 127 primes below 2^128.
struct RawFactors {
  int count = 0;
  U128 primes[128];
  void add(U128 p) { primes[count++] = p; }
};

// Trial division of what is left for the methods below runs through the odd primes below
// kOddPrimeBound: a product and a comparison for each is cheaper than finding a factor of that
// size with rho and then proving it prime. Every factor found later is at least the bound, so
// one below its square is prime.
constexpr U128 kStrippedSquare = static_cast<U128>(kOddPrimeBound) * kOddPrimeBound;

// Removes the primes below kOddPrimeBound from n, calling found(p, e) for each prime power p^e
// removed. The rest is 1, a prime below kStrippedSquare, or has only larger prime factors.
template <class Found>
U128 stripSmallPrimes(U128 n, Found found) {
  if (n == 0) return 0;
  if ((n & 1) == 0) {
    const int e = trailingZeros(n);
    n >>= e;
    found(U128{2}, e);
  }
  std::size_t i = 0;
  for (; i < kOddPrimeDivisorCount && (n >> 64) != 0; ++i) {
    const OddPrimeDivisor& d = OddPrimeDivisors[i];
    if (!divisibleByOdd(static_cast<Limb>(n >> 64), static_cast<Limb>(n), d.prime, d.inverse))
      continue;
    int e = 0;
    do {
      n /= d.prime;
      ++e;
    } while (divisibleByOdd(static_cast<Limb>(n >> 64), static_cast<Limb>(n), d.prime, d.inverse));
    found(U128{d.prime}, e);
  }
  if ((n >> 64) != 0) return n;
  // One limb: a quotient is the product with the inverse. While v is at least the square of
  // the bound no prime of the table can pass its square root; below, the walk ends once p^2 > v.
  Limb v = static_cast<Limb>(n);
  const auto divideOut = [&](const OddPrimeDivisor& d, Limb q) {
    int e = 0;
    do {
      v = q;
      ++e;
      q = v * d.inverse;
    } while (q <= d.limit);
    found(U128{d.prime}, e);
  };
  // Four primes at a time, tested together without branches: most numbers have none of them.
  for (; i + 4 <= kOddPrimeDivisorCount && v >= kStrippedSquare; i += 4) {
    const OddPrimeDivisor* d = &OddPrimeDivisors[i];
    const bool any = (v * d[0].inverse <= d[0].limit) | (v * d[1].inverse <= d[1].limit) |
                     (v * d[2].inverse <= d[2].limit) | (v * d[3].inverse <= d[3].limit);
    if (!any) [[likely]]
      continue;
    for (int k = 0; k < 4; ++k) {
      const Limb q = v * d[k].inverse;
      if (q <= d[k].limit) divideOut(d[k], q);
    }
  }
  for (; i < kOddPrimeDivisorCount; ++i) {
    const OddPrimeDivisor& d = OddPrimeDivisors[i];
    if (d.prime * d.prime > v) break;
    const Limb q = v * d.inverse;
    if (q <= d.limit) divideOut(d, q);
  }
  return v;
}

// r with r^k = n for the largest such k from 2 to 12, or 0: the powers that rho and the curves
// split badly. n has no prime factor below 1000, so larger k cannot occur below 2^128.
U128 perfectPowerRoot(U128 n) {
  for (int k = 12; k >= 3; --k) {
    // Roots of at most 43 bits: the floating-point estimate is within 1.
    const U128 estimate = static_cast<U128>(std::pow(static_cast<double>(n), 1.0 / k));
    for (U128 r = estimate > 2 ? estimate - 1 : 2; r <= estimate + 1; ++r) {
      U128 power = 1;
      int i = 0;
      for (; i < k && power <= n / r; ++i) power *= r;
      if (i == k && power == n) return r;
    }
  }
  bool exact = false;
  const Limb root = floorSquareRoot(n, &exact);
  return exact ? root : 0;
}

// Rho's budget for a composite below 2^64 before the curves are tried: some 30,000 times the
// expected steps for two factors near 2^32, about a second.
constexpr std::uint64_t kRhoStepsBelow2To64 = std::uint64_t{1} << 32;

// Above this the quadratic sieve follows rho; the curves remain for when the sieve fails.
constexpr int kSieveFromBits = 64;

}  // namespace

FinderResult splitComposite(U128 n, std::uint64_t rhoSteps, const CancelToken& cancel) {
  if ((n >> 64) == 0 && rhoSteps >= kRhoSteps) {
    const FinderResult r = rhoFactor(n, kRhoStepsBelow2To64, cancel);
    if (r.outcome != FinderOutcome::kExhausted) return r;
  }
  const U128 root = perfectPowerRoot(n);
  if (root != 0) return {FinderOutcome::kFound, root};
  if (cancel.requested()) return {FinderOutcome::kStopped};
  FinderResult d = rhoFactor(n, rhoSteps, cancel);
  if (d.outcome != FinderOutcome::kExhausted) return d;
  if ((n >> kSieveFromBits) != 0) {
    d = quadraticSieveFactor(n, cancel);
    if (d.outcome != FinderOutcome::kExhausted) return d;
  }
  return ecmFactor(n, cancel);
}

FactorOutcome factorWide(U128 n, WideFactors& out, const CancelToken& cancel) {
  out.count = 0;
  RawFactors raw;
  const U128 rest = stripSmallPrimes(n, [&](U128 p, int e) {
    for (int i = 0; i < e; ++i) raw.add(p);
  });
  U128 pending[128];
  int top = 0;
  if (rest > 1) pending[top++] = rest;
  while (top > 0) {
    const U128 m = pending[--top];
    if (m < kStrippedSquare) {
      raw.add(m);
      continue;
    }
    switch (provePrime(m, cancel)) {
      case PrimeVerdict::kStopped:
        return FactorOutcome::kStopped;
      case PrimeVerdict::kUndecided:
        return FactorOutcome::kUndecided;
      case PrimeVerdict::kPrime:
        raw.add(m);
        continue;
      case PrimeVerdict::kComposite:
        break;
    }
    const FinderResult d = splitComposite(m, kRhoSteps, cancel);
    if (d.outcome == FinderOutcome::kStopped) return FactorOutcome::kStopped;
    if (d.outcome == FinderOutcome::kExhausted) return FactorOutcome::kUndecided;
    pending[top++] = d.factor;
    pending[top++] = m / d.factor;
  }
  std::sort(raw.primes, raw.primes + raw.count);
  for (int i = 0; i < raw.count; ++i) {
    if (out.count > 0 && out.primes[out.count - 1] == raw.primes[i]) {
      ++out.exponents[out.count - 1];
    } else {
      out.primes[out.count] = raw.primes[i];
      out.exponents[out.count] = 1;
      ++out.count;
    }
  }
  return FactorOutcome::kComplete;
}

}  // namespace orv

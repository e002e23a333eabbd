#include "tools/primes/proven_prime.h"

#include <algorithm>
#include <cmath>

#include "tools/primes/ecm.h"
#include "tools/primes/elliptic_proof.h"
#include "tools/primes/pollard_rho.h"
#include "tools/primes/probable_prime.h"
#include "tools/primes/quadratic_sieve.h"
#include "tools/primes/trial_division.h"
#include "tools/primes/wheel.h"

namespace orv {
namespace {

// A factor list with multiplicity, in the order found: at most 127 primes below 2^128.
struct RawFactors {
  int count = 0;
  Wide primes[128];
  void add(Wide p) { primes[count++] = p; }
};

// Trial division of what is left for the methods below runs through the odd primes below
// kOddPrimeBound: a product and a comparison for each is cheaper than finding a factor of that
// size with rho and then proving it prime. Every factor found later is at least the bound, so
// one below its square is prime.
constexpr Wide kStrippedSquare = static_cast<Wide>(kOddPrimeBound) * kOddPrimeBound;

// Removes the primes below kOddPrimeBound from n, calling found(p, e) for each prime power p^e
// removed. The rest is 1, a prime below kStrippedSquare, or has only larger prime factors.
template <class Found>
Wide stripSmallPrimes(Wide n, Found found) {
  if (n == 0) return 0;
  if ((n & 1) == 0) {
    const int e = trailingZeros(n);
    n >>= e;
    found(Wide{2}, e);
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
    found(Wide{d.prime}, e);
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
    found(Wide{d.prime}, e);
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
Wide perfectPowerRoot(Wide n) {
  for (int k = 12; k >= 3; --k) {
    // Roots of at most 43 bits: the floating-point estimate is within 1.
    const Wide estimate = static_cast<Wide>(std::pow(static_cast<double>(n), 1.0 / k));
    for (Wide r = estimate > 2 ? estimate - 1 : 2; r <= estimate + 1; ++r) {
      Wide power = 1;
      int i = 0;
      for (; i < k && power <= n / r; ++i) power *= r;
      if (i == k && power == n) return r;
    }
  }
  bool exact = false;
  const Limb root = wideSquareRoot(n, &exact);
  return exact ? root : 0;
}

// Rho's steps before the curves take over; the proofs need only some factor of n - 1 and
// hand over sooner.
constexpr std::uint64_t kRhoSteps = std::uint64_t{1} << 16;
constexpr std::uint64_t kProofRhoSteps = std::uint64_t{1} << 12;

// Above this the quadratic sieve follows rho; the curves remain for when the sieve fails.
constexpr int kSieveFromBits = 64;

// A factor of the composite n (no prime factor below 1000): Pollard's rho for the small ones,
// the quadratic sieve when both are large. 0 when stopped.
Wide splitComposite(Wide n, std::uint64_t rhoSteps) {
  if ((n >> 64) == 0 && rhoSteps >= kRhoSteps) return rhoFactor(n);
  const Wide root = perfectPowerRoot(n);
  if (root != 0) return root;
  if (primeStopPending()) return 0;
  Wide d = rhoFactor(n, rhoSteps);
  if (d != 0) return d;
  if ((n >> kSieveFromBits) != 0) {
    d = quadraticSieveFactor(n);
    if (d != 0) return d;
    if (primeStopPending()) return 0;
  }
  return ecmFactor(n);
}

// F^3 >= n for F below 2^128 (compared as F^2 >= ceil(n / F)).
bool cubeAtLeast(Wide f, Wide n) {
  if ((f >> 43) != 0) return true;
  const Wide q = n / f + (n % f != 0 ? 1 : 0);
  return f * f >= q;
}

// The proof strips every prime below this bound from n - 1; the rest R then has only larger
// primes, which (with one more base condition) lets a smaller factored part F decide.
constexpr Limb kProofTrialBound = Limb{1} << 15;

// For each prime q of F a base a with a^(n-1) = 1 and gcd(a^((n-1)/q) - 1, n) = 1: every prime
// factor of n is then 1 modulo F. kComposite when a witness shows n is not prime; kStopped when
// no base below 1000 serves (then the wheel decides).
PrimeVerdict pocklingtonConditions(const Mont128& m, const Wide* qs, int count) {
  const Wide n = m.modulus();
  for (int i = 0; i < count; ++i) {
    const Wide e = (n - 1) / qs[i];
    bool shown = false;
    for (std::size_t k = 0; k < kSmallPrimeCount && !shown; ++k) {
      const Wide x = montPower(m, m.to(SmallPrimeTable[k]), e);
      if (montPower(m, x, qs[i]) != m.one) return PrimeVerdict::kComposite;
      if (x == m.one) continue;
      const Wide g = gcdWide(m.from(x) - 1, n);
      if (g != 1) return PrimeVerdict::kComposite;
      shown = true;
    }
    if (!shown) return PrimeVerdict::kStopped;
  }
  return PrimeVerdict::kPrime;
}

// A base b with b^(n-1) = 1 and gcd(b^F - 1, n) = 1: the order of b modulo each prime p of n
// divides F R but not F, so p - 1 has a prime factor of R (coprime to F) beside F. kStopped
// when no base below 1000 serves.
PrimeVerdict cofactorCondition(const Mont128& m, Wide f, Wide r) {
  const Wide n = m.modulus();
  for (std::size_t k = 0; k < kSmallPrimeCount; ++k) {
    const Wide x = montPower(m, m.to(SmallPrimeTable[k]), f);
    if (montPower(m, x, r) != m.one) return PrimeVerdict::kComposite;
    if (x == m.one) continue;
    return gcdWide(m.from(x) - 1, n) == 1 ? PrimeVerdict::kPrime : PrimeVerdict::kComposite;
  }
  return PrimeVerdict::kStopped;
}

// The literal proof for the case no small base serves (never seen): trial division.
PrimeVerdict wheelVerdict(Wide n) {
  const Limb x[2] = {static_cast<Limb>(n), static_cast<Limb>(n >> 64)};
  WheelWalk walk = wheelFromOne();
  switch (trialDivide(x, walk, squareRootOfPair(x))) {
    case TrialOutcome::kDivisor:
      return PrimeVerdict::kComposite;
    case TrialOutcome::kStopped:
      return PrimeVerdict::kStopped;
    default:
      return PrimeVerdict::kPrime;
  }
}

// n at least 2^64, a Baillie-PSW probable prime. n - 1 = F R is factored only until F decides:
// the primes below kProofTrialBound first, then the factors rho and the curves split from R.
// Where the primes below the bound do not decide and R is not prime, a chain of elliptic curves
// proves nearly every n faster than the splitting of R.
PrimeVerdict proveLarge(Wide n) {
  Wide qs[kMaxWideFactors + 1];
  int count = 0;
  Wide f = 1;
  Wide r = n - 1;
  const auto take = [&](Wide q) {
    qs[count++] = q;
    do {
      r /= q;
      f *= q;
    } while (r % q == 0);
  };
  {
    const int zeros = trailingZeros(r);
    r >>= zeros;
    f <<= zeros;
    qs[count++] = 2;
    const OddPrimesBelow2To16& table = oddPrimesBelow2To16();
    static const int below = table.countBelow(kProofTrialBound);
    for (int i = 0; i < below && r > 1; ++i)
      if (divisibleByOdd(static_cast<Limb>(r >> 64), static_cast<Limb>(r), table.prime[i],
                         table.inverse[i]))
        take(table.prime[i]);
  }
  bool curvesTried = false;
  const Mont128 m(n);
  bool bounded = true;  // R's primes are at least kProofTrialBound (until a base fails to show it)
  for (;;) {
    const Limb low = bounded && r > 1 ? kProofTrialBound : 1;
    PrimeVerdict verdict = decideByFactoredPart(n, f, low);
    if (verdict == PrimeVerdict::kStopped) {
      if (primeStopPending()) return PrimeVerdict::kStopped;
      if (!curvesTried) {
        curvesTried = true;
        // A prime R is proven faster (it is smaller) than n by the curves. (Its proof begins
        // with Baillie-PSW; the strong test alone sorts out most composite R first.)
        if (r > 1 && ((r >> 64) == 0 || strongProbablePrime(Mont128(r), 2))) {
          const PrimeVerdict rest = provePrime(r);
          if (rest == PrimeVerdict::kStopped) return rest;
          if (rest == PrimeVerdict::kPrime) {
            take(r);
            continue;
          }
        }
        switch (proveByCurves(n)) {
          case StepSearch::kFound:
            return PrimeVerdict::kPrime;
          case StepSearch::kStopped:
            return PrimeVerdict::kStopped;
          case StepSearch::kNone:
            break;
        }
        continue;
      }
      const PrimeVerdict rest = provePrime(r);
      if (rest == PrimeVerdict::kStopped) return rest;
      if (rest == PrimeVerdict::kPrime) {
        take(r);
        continue;
      }
      const Wide split = splitComposite(r, kProofRhoSteps);
      if (split == 0) return PrimeVerdict::kStopped;
      WideFactors part;
      if (!factorWide(split, part)) return PrimeVerdict::kStopped;
      for (int i = 0; i < part.count; ++i) take(part.primes[i]);
      continue;
    }
    const PrimeVerdict shown = pocklingtonConditions(m, qs, count);
    if (shown == PrimeVerdict::kStopped) return wheelVerdict(n);
    if (shown == PrimeVerdict::kComposite) return shown;
    if (low > 1) {
      const PrimeVerdict extra = cofactorCondition(m, f, r);
      if (extra == PrimeVerdict::kComposite) return extra;
      if (extra == PrimeVerdict::kStopped) {
        bounded = false;
        continue;
      }
    }
    return verdict;
  }
}

}  // namespace

PrimeVerdict decideByFactoredPart(Wide n, Wide f, Limb low) {
  if ((f >> 64) != 0) return PrimeVerdict::kPrime;
  const Wide least = static_cast<Wide>(static_cast<Limb>(f)) * low + 1;  // below 2^80
  if ((least >> 64) != 0 || least * least > n) return PrimeVerdict::kPrime;
  // Otherwise a composite n has exactly two prime factors (aF + 1)(cF + 1), a, c >= low, when
  // (low F)^3 >= n; then R = (n - 1) / F = a c F + (a + c) with a c <= c2 = R div F and
  // a + c <= low + c2 div low. Where that is below F, a + c = c1 = R mod F and a c = c2: the
  // roots of x^2 - c1 x + c2, which are integers exactly when c1^2 - 4 c2 is a square.
  if (!cubeAtLeast(least - 1, n)) return PrimeVerdict::kStopped;
  const Wide rest = (n - 1) / f;
  const Wide c2 = rest / f;
  const Wide c1 = rest % f;  // below 2^64, as F is
  if (low + c2 / low >= f) return PrimeVerdict::kStopped;
  const Wide square = c1 * c1;
  if (square < 4 * c2) return PrimeVerdict::kPrime;
  bool exact = false;
  wideSquareRoot(square - 4 * c2, &exact);
  return exact ? PrimeVerdict::kComposite : PrimeVerdict::kPrime;
}

PrimeVerdict provePrime(Wide n) {
  if (!baillieWagstaff(n)) return PrimeVerdict::kComposite;
  if ((n >> 64) == 0) return PrimeVerdict::kPrime;
  return proveLarge(n);
}

bool factorWide(Wide n, WideFactors& out) {
  out.count = 0;
  RawFactors raw;
  Wide rest = stripSmallPrimes(n, [&](Wide p, int e) {
    for (int i = 0; i < e; ++i) raw.add(p);
  });
  Wide pending[128];
  int top = 0;
  if (rest > 1) pending[top++] = rest;
  while (top > 0) {
    const Wide m = pending[--top];
    if (m < kStrippedSquare) {
      raw.add(m);
      continue;
    }
    const PrimeVerdict verdict = provePrime(m);
    if (verdict == PrimeVerdict::kStopped) return false;
    if (verdict == PrimeVerdict::kPrime) {
      raw.add(m);
      continue;
    }
    const Wide d = splitComposite(m, kRhoSteps);
    if (d == 0) return false;
    pending[top++] = d;
    pending[top++] = m / d;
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
  return true;
}

}  // namespace orv

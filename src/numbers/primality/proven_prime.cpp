#include "numbers/primality/proven_prime.h"

#include "numbers/factoring/factor_wide.h"
#include "numbers/modular/gcd.h"
#include "numbers/modular/power.h"
#include "numbers/modular/small_primes.h"
#include "numbers/primality/elliptic_proof.h"
#include "numbers/primality/probable_prime.h"

namespace orv {
namespace {

// F^3 >= n for F below 2^128 (compared as F^2 >= ceil(n / F)).
bool cubeAtLeast(U128 f, U128 n) {
  if ((f >> 43) != 0) return true;
  const U128 q = n / f + (n % f != 0 ? 1 : 0);
  return f * f >= q;
}

// The proof strips every prime below this bound from n - 1; the rest R then has only larger
// primes, which (with one more base condition) lets a smaller factored part F decide.
constexpr Limb kProofTrialBound = Limb{1} << 15;

// A base b with b^(n-1) = 1 and gcd(b^F - 1, n) = 1: the order of b modulo each prime p of n
// divides F R but not F, so p - 1 has a prime factor of R (coprime to F) beside F. kUndecided
// when no base below 1000 serves.
PrimeVerdict cofactorCondition(const Mont128& m, U128 f, U128 r) {
  const U128 n = m.modulus();
  for (std::size_t k = 0; k < kSmallPrimeCount; ++k) {
    const U128 x = modularPower(m, m.to(SmallPrimeTable[k]), f);
    if (modularPower(m, x, r) != m.one) return PrimeVerdict::kComposite;
    if (x == m.one) continue;
    return gcd(m.from(x) - 1, n) == 1 ? PrimeVerdict::kPrime : PrimeVerdict::kComposite;
  }
  return PrimeVerdict::kUndecided;
}

// The proof of a Baillie-PSW probable prime n >= 2^64 from n - 1 = F R, R factored only as far
// as F needs. Each round ends the proof or moves its state forward: F takes a new prime of R
// (n - 1 has at most 26 distinct primes), or one of two one-way switches turns (the curves
// tried; R's primes no longer assumed large). So the proof ends within 26 + 2 rounds.
class FactoredPartProof {
 public:
  FactoredPartProof(U128 n, const CancelToken& cancel) : n_(n), m_(n), r_(n - 1), cancel_(cancel) {}

  PrimeVerdict run() {
    stripProofTrialPrimes();
    for (;;) {
      // R = 1 means F = n - 1 >= 2^64, which decides: every step ends or moves forward.
      const Limb low = bounded_ && r_ > 1 ? kProofTrialBound : 1;
      const PrimeVerdict verdict = decideByFactoredPart(n_, f_, low);
      if (verdict == PrimeVerdict::kUndecided) {
        const PrimeVerdict grown = curvesTried_ ? growByFactorsOfR() : tryCurves();
        if (grown != PrimeVerdict::kUndecided || ended_) return grown;
        continue;
      }
      const PrimeVerdict shown =
          factoredPartConditions(m_, qs_, count_, SmallPrimeTable, kSmallPrimeCount);
      if (shown == PrimeVerdict::kComposite) return shown;
      if (shown == PrimeVerdict::kUndecided) return lastResort();
      if (low > 1) {
        const PrimeVerdict extra = cofactorCondition(m_, f_, r_);
        if (extra == PrimeVerdict::kComposite) return extra;
        if (extra == PrimeVerdict::kUndecided) {
          bounded_ = false;  // R's primes are no longer known to be large: F alone must decide
          continue;
        }
      }
      return verdict;
    }
  }

 private:
  // Moves the prime q of R, with all its powers, into F.
  void take(U128 q) {
    qs_[count_++] = q;
    do {
      r_ /= q;
      f_ *= q;
    } while (r_ % q == 0);
  }

  // The powers of 2 and of the odd primes below kProofTrialBound into F.
  void stripProofTrialPrimes() {
    const int zeros = trailingZeros(r_);
    r_ >>= zeros;
    f_ <<= zeros;
    qs_[count_++] = 2;
    const OddPrimesBelow2To16& table = oddPrimesBelow2To16();
    static const int below = table.countBelow(kProofTrialBound);
    for (int i = 0; i < below && r_ > 1; ++i)
      if (divisibleByOdd(static_cast<Limb>(r_ >> 64), static_cast<Limb>(r_), table.prime[i],
                         table.inverse[i]))
        take(table.prime[i]);
  }

  // The first time F is too small: a prime R into F (proven faster than n, being smaller),
  // else a chain of curves for n. kUndecided to go on (the switch has turned).
  PrimeVerdict tryCurves() {
    curvesTried_ = true;
    // R's proof begins with Baillie-PSW; the strong test alone sorts out most composite R first.
    if (r_ > 1 && ((r_ >> 64) == 0 || strongProbablePrime(Mont128(r_), 2))) {
      const PrimeVerdict rest = provePrime(r_, cancel_);
      if (rest == PrimeVerdict::kStopped) return rest;
      if (rest == PrimeVerdict::kPrime) {
        take(r_);
        return PrimeVerdict::kUndecided;
      }
    }
    return byCurves();
  }

  // The chain of curves for n, tried once: kPrime, kStopped, or kUndecided when none is found.
  PrimeVerdict byCurves() {
    curvesTried_ = true;
    switch (proveByCurves(n_, cancel_)) {
      case StepSearch::kFound:
        return PrimeVerdict::kPrime;
      case StepSearch::kStopped:
        return PrimeVerdict::kStopped;
      case StepSearch::kNone:
        break;
    }
    return PrimeVerdict::kUndecided;
  }

  // After the curves: R itself into F when prime, else the primes of a factor of R (at least
  // one, so R shrinks). kUndecided to go on, unless ended_ is set: R can be taken no further
  // (no known input reaches that).
  PrimeVerdict growByFactorsOfR() {
    const PrimeVerdict rest = provePrime(r_, cancel_);
    if (rest == PrimeVerdict::kStopped) return rest;
    if (rest == PrimeVerdict::kUndecided) return lastResort();
    if (rest == PrimeVerdict::kPrime) {
      take(r_);
      return PrimeVerdict::kUndecided;
    }
    const FinderResult split = splitComposite(r_, kProofRhoSteps, cancel_);
    if (split.outcome == FinderOutcome::kStopped) return PrimeVerdict::kStopped;
    if (split.outcome == FinderOutcome::kExhausted) return lastResort();
    WideFactors part;
    const FactorOutcome factored = factorWide(split.factor, part, cancel_);
    if (factored == FactorOutcome::kStopped) return PrimeVerdict::kStopped;
    if (factored == FactorOutcome::kUndecided) return lastResort();
    for (int i = 0; i < part.count; ++i) take(part.primes[i]);
    return PrimeVerdict::kUndecided;
  }

  // No base proves the conditions, or R can be taken no further: the curves, when not yet
  // tried, are the other proof; beyond them the proof ends undecided (ended_).
  PrimeVerdict lastResort() {
    const PrimeVerdict verdict = curvesTried_ ? PrimeVerdict::kUndecided : byCurves();
    ended_ = verdict == PrimeVerdict::kUndecided;
    return verdict;
  }

  U128 n_;
  Mont128 m_;
  U128 qs_[kMaxWideFactors + 1];  // the distinct primes of F
  int count_ = 0;
  U128 f_ = 1;
  U128 r_;
  bool curvesTried_ = false;
  bool bounded_ = true;  // R's primes are at least kProofTrialBound
  bool ended_ = false;   // lastResort() found no proof
  const CancelToken& cancel_;
};

}  // namespace

PrimeVerdict factoredPartConditions(const Mont128& m, const U128* qs, int count,
                                    const std::uint16_t* bases, std::size_t baseCount) {
  const U128 n = m.modulus();
  for (int i = 0; i < count; ++i) {
    const U128 e = (n - 1) / qs[i];
    bool shown = false;
    for (std::size_t k = 0; k < baseCount && !shown; ++k) {
      const U128 x = modularPower(m, m.to(bases[k]), e);
      if (modularPower(m, x, qs[i]) != m.one) return PrimeVerdict::kComposite;
      if (x == m.one) continue;
      const U128 g = gcd(m.from(x) - 1, n);
      if (g != 1) return PrimeVerdict::kComposite;
      shown = true;
    }
    if (!shown) return PrimeVerdict::kUndecided;
  }
  return PrimeVerdict::kPrime;
}

PrimeVerdict decideByFactoredPart(U128 n, U128 f, Limb low) {
  if ((f >> 64) != 0) return PrimeVerdict::kPrime;
  const U128 least = static_cast<U128>(static_cast<Limb>(f)) * low + 1;  // below 2^80
  if ((least >> 64) != 0 || least * least > n) return PrimeVerdict::kPrime;
  // Otherwise a composite n has exactly two prime factors (aF + 1)(cF + 1), a, c >= low, when
  // (low F)^3 >= n; then R = (n - 1) / F = a c F + (a + c) with a c <= c2 = R div F and
  // a + c <= low + c2 div low. Where that is below F, a + c = c1 = R mod F and a c = c2: the
  // roots of x^2 - c1 x + c2, which are integers exactly when c1^2 - 4 c2 is a square.
  if (!cubeAtLeast(least - 1, n)) return PrimeVerdict::kUndecided;
  const U128 rest = (n - 1) / f;
  const U128 c2 = rest / f;
  const U128 c1 = rest % f;  // below 2^64, as F is
  if (low + c2 / low >= f) return PrimeVerdict::kUndecided;
  const U128 square = c1 * c1;
  if (square < 4 * c2) return PrimeVerdict::kPrime;
  bool exact = false;
  floorSquareRoot(square - 4 * c2, &exact);
  return exact ? PrimeVerdict::kComposite : PrimeVerdict::kPrime;
}

PrimeVerdict provePrime(U128 n, const CancelToken& cancel) {
  if (!baillieWagstaff(n)) return PrimeVerdict::kComposite;
  if ((n >> 64) == 0) return PrimeVerdict::kPrime;
  if (cancel.requested()) return PrimeVerdict::kStopped;
  return FactoredPartProof(n, cancel).run();
}

}  // namespace orv

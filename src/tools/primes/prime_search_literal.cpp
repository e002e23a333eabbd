// The scans of the prime numbers page number by number: the exact one trial-divides each odd
// candidate along the wheel (keeping the bound by additions) and proves it past the wheel's
// range, the probabilistic one tests every integer. The oracle of the sieving scans.
#include <algorithm>

#include "app/app_error.h"
#include "numbers/decimal/context.h"
#include "numbers/integer/big_unsigned.h"
#include "numbers/integer/integer_functions.h"
#include "tools/primes/heap_mark.h"
#include "tools/primes/primality.h"
#include "tools/primes/prime_output.h"
#include "tools/primes/prime_search.h"
#include "tools/primes/trial_division.h"

namespace orv {
namespace {

DoubleLimb pairValue(const Limb* x) {
  return (static_cast<DoubleLimb>(x[1]) << 64) | x[0];
}

// The trial-division bound s = isqrt(x) of an odd x stepping on by 2, kept by additions only:
// s grows when x reaches q = (s + 1)^2.
struct RootBound {
  Limb s = 0;
  DoubleLimb q = 0;

  explicit RootBound(const Limb* x) {
    Limb root[2];
    squareRootFloor(root, x);
    s = root[0];
    q = s == ~Limb{0} ? 0 : static_cast<DoubleLimb>(s + 1) * (s + 1);
  }
  // For the next x. Once s reaches 2^64 - 1 it is the largest bound there is, and q is not
  // needed.
  void advance(DoubleLimb x) {
    if (s != ~Limb{0} && q <= x) {
      ++s;
      if (s != ~Limb{0}) q += static_cast<DoubleLimb>(s) + (s + 1);
    }
  }
};

// The odd x >= 3 (candidate holds its limbs) trial-divided along the wheel to its root s, and
// past the wheel's fast range proven prime or composite; kStopped when the proof ends
// undecided or stopped.
TrialOutcome decideLiteral(DoubleLimb x, const Limb* candidate, Limb s) {
  WheelWalk walk = wheelForOdd();
  const TrialOutcome outcome =
      trialDivide(candidate, walk, std::min(s, kWheelOnlyRoot), computationCancel());
  if (outcome != TrialOutcome::kNoDivisor || s <= kWheelOnlyRoot) return outcome;
  const PrimeVerdict verdict = provePrime(x, computationCancel());
  return verdict == PrimeVerdict::kPrime       ? TrialOutcome::kNoDivisor
         : verdict == PrimeVerdict::kComposite ? TrialOutcome::kDivisor
                                               : TrialOutcome::kStopped;
}

// The primes among the odd x, x + 2, ... while c (the numbers left, counted as the scan
// counts them) is positive, emitted, and their number; the first one alone for a next prime.
std::int64_t oddPrimesLiteral(DoubleLimb x, std::int64_t c, bool next, PrimeOutput& out) {
  std::int64_t found = 0;
  Limb candidate[2] = {static_cast<Limb>(x), static_cast<Limb>(x >> 64)};
  RootBound bound(candidate);
  while (arithmeticError() == 0) {
    candidate[0] = static_cast<Limb>(x);
    candidate[1] = static_cast<Limb>(x >> 64);
    const TrialOutcome outcome = decideLiteral(x, candidate, bound.s);
    if (outcome == TrialOutcome::kStopped || somethingPending()) break;
    if (outcome == TrialOutcome::kNoDivisor) {
      ++found;
      out.emitPrime(candidate);
      if (next) break;
    }
    c -= 2;
    if (c < 1) break;
    if (x > ~DoubleLimb{0} - 2) {
      recordArithmeticError(kErrOverflow);
      break;
    }
    x += 2;
    bound.advance(x);
  }
  return found;
}

void exactScanLiteral(const PrimeJob& job, PrimeOutput& out) {
  if (!sendHeader(job, out)) return;
  const bool next = job.mode == kPrimeModeNextPrime;
  DoubleLimb x = pairValue(job.number);
  std::int64_t c = static_cast<std::int64_t>(job.count);
  std::int64_t found = 0;
  bool twoInRange = false;
  if (x == 1) {
    x = 3;
    c -= 2;
    twoInRange = job.count > 1;
  } else if (x == 2) {
    twoInRange = true;
  }
  if (x % 2 == 0) {
    x += 1;
    c -= 1;
  }
  bool done = false;
  if (twoInRange) {
    const Limb two[2] = {2, 0};
    out.emitPrime(two);
    found = 1;
    done = next;
  }
  if (!done && c > 0) found += oddPrimesLiteral(x, c, next, out);
  sendFooter(job, out, found);
}

void probableScanLiteral(const PrimeJob& job, PrimeOutput& out) {
  if (!sendHeader(job, out)) return;
  const bool next = job.mode == kPrimeModeNextPrime;
  Limb* x = heapNumbers(1, bigWidth());
  bigCopy(x, job.number);
  std::int64_t c = static_cast<std::int64_t>(job.count);
  std::int64_t found = 0;
  while (arithmeticError() == 0) {
    const bool prime = probablePrimeTest(x);
    if (somethingPending()) break;
    if (prime) {
      out.emitPrime(x);
      if (next) break;
      ++found;
    }
    if (--c < 1) break;
    addWord(x, x, 1);
  }
  sendFooter(job, out, found);
}

}  // namespace

void runExactPrimeJobLiteral(const PrimeJob& job) {
  runPrimeScan(job, exactScanLiteral);
}
void runProbablePrimeJobLiteral(const PrimeJob& job) {
  runPrimeScan(job, probableScanLiteral);
}

}  // namespace orv

#include "tools/primes/prime_search.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "app/app_error.h"
#include "app/text_buffer.h"
#include "app/ui_text.h"
#include "numbers/decimal/context.h"
#include "numbers/integer/big_unsigned.h"
#include "numbers/integer/integer_text.h"
#include "numbers/modular/segmented_sieve.h"
#include "numbers/modular/small_primes.h"
#include "numbers/modular/words.h"
#include "tools/primes/heap_mark.h"
#include "tools/primes/primality.h"
#include "tools/primes/prime_output.h"

namespace orv {
namespace {

void testMode(const PrimeJob& job, PrimeOutput& out) {
  bool prime = false;
  if (bigLength(job.number) <= 1 && job.number[0] < 2) {
    prime = false;  // 0 and 1
  } else if (job.method == kPrimeMethodExact) {
    const PrimeVerdict verdict = exactPrimeTest(job.number, computationCancel());
    if (verdict == PrimeVerdict::kStopped || !decided(verdict)) return;
    prime = verdict == PrimeVerdict::kPrime;
  } else {
    prime = probablePrimeTest(job.number);
  }
  if (somethingPending()) return;
  TextBuffer& line = out.text();
  appendBigUnsigned(line, job.number, job.outputFlags);
  appendText(line, uiText(prime ? kSlotIsPrime : kSlotIsNotPrime));
  appendText(line, u"\r\n");
  out.sendToPage(line);
}

// Both scans decide the odd candidates first, first + 2, ... with the segmented sieve, one
// segment at a time: a next prime search starts with short segments, as its prime is near.
constexpr std::size_t kFirstNextSegment = 64;

// Calls survivor(k) in order for each k below total whose candidate the sieve leaves, until it
// returns false; polls for a stop before each segment. True when the walk ended early.
template <class Survivor>
bool walkSurvivors(OddSieve& sieve, std::uint64_t total, bool next, PrimeOutput& out,
                   Survivor survivor) {
  std::size_t bits = next ? kFirstNextSegment : OddSieve::kSegmentBits;
  for (std::uint64_t done = 0; done < total;) {
    if (somethingPending()) return true;
    bits = static_cast<std::size_t>(std::min<std::uint64_t>(bits, total - done));
    const std::span<const std::uint64_t> words = sieve.next(bits);
    for (std::size_t w = 0; w < words.size(); ++w) {
      for (std::uint64_t m = words[w]; m != 0; m &= m - 1) {
        if (!survivor(done + 64 * w + static_cast<unsigned>(trailingZeros(m)))) return true;
      }
    }
    done += bits;
    out.flushIfDue();
    if (next) bits = std::min(2 * bits, OddSieve::kSegmentBits);
  }
  return false;
}

// The odd candidates of a scan from job.number over job.count numbers: first, first + 2, ...,
// total of them (0 when none); whether 2 is among the numbers; whether a next prime search
// that finds none below 2^128 goes on past it (and overflows, as stepping on from 2^128 - 1
// would).
struct OddCandidates {
  U128 first = 0;
  std::uint64_t total = 0;
  bool two = false;
  bool overflows = false;
};

OddCandidates oddCandidates(const PrimeJob& job) {
  OddCandidates r;
  U128 x = (static_cast<U128>(job.number[1]) << 64) | job.number[0];
  std::int64_t c = static_cast<std::int64_t>(job.count);
  if (x == 1) {
    x = 3;
    c -= 2;
    r.two = job.count > 1;
  } else if (x == 2) {
    r.two = true;
  }
  if (x % 2 == 0) {
    x += 1;
    c -= 1;
  }
  r.first = x;
  if (c <= 0) return r;
  const U128 top = ~U128{0};
  const U128 fit = (top - x) / 2 + 1;
  const U128 wanted = static_cast<U128>((c + 1) / 2);
  r.total = static_cast<std::uint64_t>(std::min(wanted, fit));
  r.overflows =
      job.mode == kPrimeModeNextPrime && fit < wanted + 1 && static_cast<U128>(c) >= 2 * fit + 1;
  return r;
}

// The bound of the sieving primes for total candidates up to last. The bound covers the whole
// interval where that costs little; otherwise the primes to a bound that grows with the
// interval strike most candidates. A next prime lies a few dozen candidates on: beyond what
// the sieve alone decides, a short list of primes strikes most of them, as the longer one's
// set-up (a remainder a prime) would cost more than the tests it saves.
std::uint32_t sievingBound(U128 last, std::uint64_t total, bool next) {
  const Limb root = floorSquareRoot(last);
  const Limb nextReach = root <= Limb{1} << 16 ? Limb{1} << 16 : Limb{1} << 10;
  const Limb reach =
      next ? nextReach : std::clamp<Limb>(std::bit_ceil(total), Limb{1} << 16, Limb{1} << 22);
  return static_cast<std::uint32_t>(std::max<Limb>(13, std::min(root, reach)));
}

// The exact scan's primes, emitted, and their number: every odd candidate that no sieving prime
// divides and that lies beyond the square of the sieving bound is proven by the exact test,
// which gives the same verdict as trial division to its square root.
std::int64_t exactPrimes(const PrimeJob& job, PrimeOutput& out) {
  const bool next = job.mode == kPrimeModeNextPrime;
  const OddCandidates range = oddCandidates(job);
  std::int64_t found = 0;
  if (range.two) {
    const Limb two[2] = {2, 0};
    out.emitPrime(two);
    found = 1;
    if (next) return found;
  }
  if (range.total == 0) return found;
  const U128 x = range.first;
  const std::uint32_t bound =
      sievingBound(x + 2 * static_cast<U128>(range.total - 1), range.total, next);
  const std::vector<std::uint32_t> primes = oddPrimesUpTo(bound);
  const U128 decidedBySieve = static_cast<U128>(bound) * bound + 2 * bound;  // below (B + 1)^2
  const Limb first[2] = {static_cast<Limb>(x), static_cast<Limb>(x >> 64)};
  OddSieve sieve(first, 2, primes);
  const bool ended = walkSurvivors(sieve, range.total, next, out, [&](std::uint64_t k) {
    const U128 n = x + 2 * static_cast<U128>(k);
    const Limb candidate[2] = {static_cast<Limb>(n), static_cast<Limb>(n >> 64)};
    if (n > decidedBySieve) {
      const PrimeVerdict verdict = exactPrimeTest(candidate, computationCancel());
      if (verdict == PrimeVerdict::kStopped || !decided(verdict) || somethingPending())
        return false;
      out.flushIfDue();
      if (verdict != PrimeVerdict::kPrime) return true;
    }
    ++found;
    out.emitPrime(candidate);
    return !next && arithmeticError() == 0;
  });
  if (!ended && range.overflows) recordArithmeticError(kErrOverflow);
  return found;
}

void exactScan(const PrimeJob& job, PrimeOutput& out) {
  if (!sendHeader(job, out)) return;
  const std::int64_t found = exactPrimes(job, out);
  sendFooter(job, out, found);
}

// The probabilistic scan's primes: the sieve strikes only what the test's own trial division by
// the primes below 1000 rejects, so every other odd candidate still gets the test, except those
// below 1009^2, which the sieve alone shows prime. Even numbers other than 2 are not prime.
std::int64_t probablePrimes(const PrimeJob& job, PrimeOutput& out) {
  const bool next = job.mode == kPrimeModeNextPrime;
  const std::size_t width = bigWidth();
  const Limb* x = job.number;
  const bool small = bigLength(x) <= 1;
  std::int64_t c = static_cast<std::int64_t>(job.count);
  std::int64_t found = 0;
  if (small && ((x[0] == 1 && c > 1) || x[0] == 2)) {
    Limb* p = heapNumbers(1, width);
    bigSetWord(p, 2);
    out.emitPrime(p);
    if (next) return found;
    found = 1;
  }
  Limb* first = heapNumbers(3, width);
  Limb* candidate = first + width;
  Limb* gap = candidate + width;
  bigCopy(first, x);
  if ((first[0] & 1) == 0) {
    addWord(first, first, 1);  // the top of the width is odd: no overflow
    c -= 1;
  }
  if (c <= 0) return found;
  // As in the exact scan; the number by number test steps on from every integer, so a count
  // that reaches past the top of the width overflows.
  std::fill(candidate, candidate + width, ~Limb{0});  // the top of the width
  subtract(gap, candidate, first);
  std::uint64_t fit = ~std::uint64_t{0};
  if (bigLength(gap) <= 1 && gap[0] / 2 + 1 < fit) fit = gap[0] / 2 + 1;
  const std::uint64_t wanted = static_cast<std::uint64_t>((c + 1) / 2);
  const std::uint64_t total = std::min(wanted, fit);
  const bool overflows =
      next && fit < ~std::uint64_t{0} && static_cast<std::uint64_t>(c) >= 2 * fit;
  static const std::vector<std::uint32_t> primes(SmallPrimeTable + 1,
                                                 SmallPrimeTable + kSmallPrimeCount);
  constexpr Limb kDecidedBySieve = Limb{1009} * 1009;
  OddSieve sieve(first, width, primes);
  const bool ended = walkSurvivors(sieve, total, next, out, [&](std::uint64_t k) {
    bigCopy(candidate, first);
    addWord(candidate, candidate, 2 * k);
    if (!small || candidate[0] >= kDecidedBySieve || bigLength(candidate) > 1) {
      const bool prime = probablePrimeTest(candidate);
      if (somethingPending()) return false;
      out.flushIfDue();
      if (!prime) return true;
    }
    ++found;
    out.emitPrime(candidate);
    return !next && arithmeticError() == 0;
  });
  if (!ended && overflows) recordArithmeticError(kErrOverflow);
  return found;
}

void probableScan(const PrimeJob& job, PrimeOutput& out) {
  if (!sendHeader(job, out)) return;
  const std::int64_t found = probablePrimes(job, out);
  sendFooter(job, out, found);
}

}  // namespace

void runPrimeScan(const PrimeJob& job, PrimeScan scan) {
  {
    HeapMark mark;
    PrimeOutput out(job);
    if (job.mode == kPrimeModeTest)
      testMode(job, out);
    else
      scan(job, out);
    out.flush();
  }
  takeArithmeticError(kAppErrPrimeOverflow);
}

void runPrimeTestMode(const PrimeJob& job) {
  HeapMark mark;
  PrimeOutput out(job);
  testMode(job, out);
}

void runExactPrimeJob(const PrimeJob& job) {
  runPrimeScan(job, exactScan);
}
void runProbablePrimeJob(const PrimeJob& job) {
  runPrimeScan(job, probableScan);
}

void runPrimeJob(const PrimeJob& job) {
  runWorkerBody(job.page, [&job] {
    // Test mode takes this path too: runScan passes it to testMode, which reads the method again
    // to pick the test.
    if (job.method == kPrimeMethodExact)
      runExactPrimeJob(job);
    else
      runProbablePrimeJob(job);
  });
}

}  // namespace orv

#include "tools/primes/prime_search.h"

#include <algorithm>

#include "app/app_error.h"
#include "app/text_buffer.h"
#include "app/ui_text.h"
#include "numbers/decimal/context.h"
#include "numbers/integer/big_unsigned.h"
#include "numbers/integer/integer_functions.h"
#include "numbers/integer/integer_text.h"
#include "tools/primes/heap_mark.h"
#include "tools/primes/job_end.h"
#include "tools/primes/primality.h"
#include "tools/primes/trial_division.h"

namespace orv {
namespace {

// The pieces of text of one job: a buffer for headers, the test line and the footer, and one
// for each listed prime, both on the worker's heap and reused for every piece.
class PrimeOutput {
 public:
  explicit PrimeOutput(const PrimeJob& job)
      : job_(job),
        estimate_(textLengthEstimate(job.outputFlags)),
        text_(heapTextBuffer(estimate_ + 100)),
        prime_(heapTextBuffer(estimate_ + 8)) {}

  // A buffer for a piece of text, emptied.
  TextBuffer& text() {
    text_.length = 0;
    return text_;
  }
  void sendToPage(TextBuffer& piece) {
    finish(piece);
    reportProgress(job_.page, piece.text);
  }
  void emitPrime(const Limb* p) {
    prime_.length = 0;
    if (emitted_) appendText(prime_, u", ");
    appendBigUnsigned(prime_, p, job_.outputFlags);
    sendToPage(prime_);
    emitted_ = true;
  }

 private:
  const PrimeJob& job_;
  std::int64_t estimate_;
  TextBuffer text_;
  TextBuffer prime_;
  bool emitted_ = false;
};

bool somethingPending() {
  return arithmeticError() != 0 || jobEndRequested();
}

// A verdict the proofs could not reach (no known input) is an internal error, not an answer.
bool decided(PrimeVerdict verdict) {
  if (verdict != PrimeVerdict::kUndecided) return true;
  raiseAppError(kAppErrInternal);
  return false;
}

// "Prime numbers from x", then " to (x - 1) + count:" and the opening brace; false when the end
// value does not fit the width (error 200 recorded), before the second piece.
bool sendHeader(const PrimeJob& job, PrimeOutput& out) {
  if (job.mode == kPrimeModeNextPrime) {
    TextBuffer& piece = out.text();
    appendText(piece, uiText(kSlotNextPrime));
    appendText(piece, u"\r\n");
    out.sendToPage(piece);
    return true;
  }
  TextBuffer& first = out.text();
  appendText(first, uiText(kSlotPrimesFrom));
  appendBigUnsigned(first, job.number, job.outputFlags);
  out.sendToPage(first);
  Limb* end = heapNumbers(1, bigWidth());
  decrement(end, job.number);
  addWord(end, end, job.count);
  if (arithmeticError() != 0) return false;
  TextBuffer& second = out.text();
  appendText(second, uiText(kSlotTo));
  appendBigUnsigned(second, end, job.outputFlags);
  appendText(second, u":\r\n{ ");
  out.sendToPage(second);
  return true;
}

// The end of a search: the count of the primes found, or after a stop the note that says so
// (the list closed all the same); nothing after any other error.
void sendFooter(const PrimeJob& job, PrimeOutput& out, std::int64_t found) {
  const bool stopped = computationCancel().requested();
  if (somethingPending() && !stopped) return;
  TextBuffer& piece = out.text();
  if (job.mode != kPrimeModeNextPrime) appendText(piece, u" }\r\n");
  if (stopped)
    appendFormat(piece, u"%s\r\n", uiText(kSlotStoppedNote));
  else if (job.mode != kPrimeModeNextPrime)
    appendFormat(piece, u"%s %d\r\n", uiText(kSlotPrimeCount), static_cast<std::int32_t>(found));
  if (piece.length > 0) out.sendToPage(piece);
}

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

DoubleLimb pairValue(const Limb* x) {
  return (static_cast<DoubleLimb>(x[1]) << 64) | x[0];
}

void exactScan(const PrimeJob& job, PrimeOutput& out) {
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
  Limb candidate[2];
  const auto setCandidate = [&] {
    candidate[0] = static_cast<Limb>(x);
    candidate[1] = static_cast<Limb>(x >> 64);
  };
  bool done = false;
  if (twoInRange) {
    const Limb two[2] = {2, 0};
    out.emitPrime(two);
    found = 1;
    done = next;
  }
  if (!done && c > 0) {
    // The trial-division bound s = isqrt(x) and q = (s + 1)^2 advance by additions only.
    setCandidate();
    Limb root[2];
    squareRootFloor(root, candidate);
    Limb s = root[0];
    DoubleLimb q = s == ~Limb{0} ? 0 : static_cast<DoubleLimb>(s + 1) * (s + 1);
    while (arithmeticError() == 0) {
      setCandidate();
      WheelWalk walk = wheelForOdd();
      TrialOutcome outcome =
          trialDivide(candidate, walk, std::min(s, kWheelOnlyRoot), computationCancel());
      if (outcome == TrialOutcome::kNoDivisor && s > kWheelOnlyRoot) {
        // Past the wheel's fast range the candidate is proven prime or composite.
        const PrimeVerdict verdict = provePrime(x, computationCancel());
        outcome = verdict == PrimeVerdict::kPrime       ? TrialOutcome::kNoDivisor
                  : verdict == PrimeVerdict::kComposite ? TrialOutcome::kDivisor
                                                        : TrialOutcome::kStopped;
        if (!decided(verdict)) break;
      }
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
      // Once s reaches 2^64 - 1 it is the largest bound there is, and q is not needed.
      if (s != ~Limb{0} && q <= x) {
        ++s;
        if (s != ~Limb{0}) q += static_cast<DoubleLimb>(s) + (s + 1);
      }
    }
  }
  sendFooter(job, out, found);
}

void probableScan(const PrimeJob& job, PrimeOutput& out) {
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

template <void (*Scan)(const PrimeJob&, PrimeOutput&)>
void runScan(const PrimeJob& job) {
  {
    HeapMark mark;
    PrimeOutput out(job);
    if (job.mode == kPrimeModeTest)
      testMode(job, out);
    else
      Scan(job, out);
  }
  takeArithmeticError(kAppErrPrimeOverflow);
}

}  // namespace

void runPrimeTestMode(const PrimeJob& job) {
  HeapMark mark;
  PrimeOutput out(job);
  testMode(job, out);
}

void runExactPrimeJob(const PrimeJob& job) {
  runScan<exactScan>(job);
}
void runProbablePrimeJob(const PrimeJob& job) {
  runScan<probableScan>(job);
}

void runPrimeJob(const PrimeJob& job) {
  runWorkerBody(job.page, [&job] {
    if (job.method == kPrimeMethodExact)
      runExactPrimeJob(job);
    else
      runProbablePrimeJob(job);
  });
}

}  // namespace orv

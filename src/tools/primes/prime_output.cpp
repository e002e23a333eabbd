/*
 * Turns a prime job's results into text and hands it to the page through reportProgress. Headers,
 * test lines and footers share one buffer that text() empties, so each piece must be sent before
 * the next is begun, while primes gather in a second buffer. Sending a piece drains the gathered
 * primes first, which keeps the output in reading order.
 */
#include "tools/primes/prime_output.h"

#include <charconv>

#include "app/app_error.h"
#include "app/ui_text.h"
#include "numbers/decimal/context.h"
#include "numbers/integer/big_unsigned.h"
#include "numbers/integer/integer_text.h"
#include "tools/primes/heap_mark.h"
#include "tools/primes/job_end.h"

namespace orv {
namespace {

// Characters of listed primes gathered before they go to the page, and the longest a found
// prime waits for the page while slow candidates are decided.
constexpr std::int64_t kGatheredCharacters = 16384;
constexpr auto kLongestWait = std::chrono::milliseconds(50);

}  // namespace

PrimeOutput::PrimeOutput(const PrimeJob& job)
    : job_(job),
      estimate_(textLengthEstimate(job.outputFlags)),
      text_(heapTextBuffer(estimate_ + 100)),
      primes_(heapTextBuffer(kGatheredCharacters + estimate_ + 8)),
      lastSent_(std::chrono::steady_clock::now()) {}

TextBuffer& PrimeOutput::text() {
  text_.length = 0;
  return text_;
}

void PrimeOutput::send(TextBuffer& piece) {
  finish(piece);
  reportProgress(job_.page, piece.text);
  piece.length = 0;
}

void PrimeOutput::sendToPage(TextBuffer& piece) {
  flush();
  send(piece);
}

// The length check precedes the append, so a buffer at exactly 16384 characters still takes a
// separator and one more number in its spare room.
void PrimeOutput::emitPrime(const Limb* p) {
  if (primes_.length > kGatheredCharacters) flush();
  if (emitted_) appendText(primes_, u", ");
  if (job_.outputFlags == 0 && bigLength(p) <= 1) {
    // Plain decimal digits of one limb, the common listing, without the general conversion.
    char digits[20];
    // The largest limb, 18446744073709551615, fills all 20 digits; to_chars adds no terminator.
    const auto end = std::to_chars(digits, digits + sizeof digits, p[0]).ptr;
    for (const char* d = digits; d != end; ++d) primes_.text[primes_.length++] = *d;
    primes_.text[primes_.length] = 0;
  } else {
    appendBigUnsigned(primes_, p, job_.outputFlags);
  }
  emitted_ = true;
}

void PrimeOutput::flush() {
  if (primes_.length == 0) return;
  send(primes_);
  lastSent_ = std::chrono::steady_clock::now();
}

// The wait counts from the last flush of primes, not from the oldest gathered one, so a prime
// found after a long gap leaves at the next call.
void PrimeOutput::flushIfDue() {
  if (primes_.length != 0 && std::chrono::steady_clock::now() - lastSent_ >= kLongestWait) flush();
}

bool somethingPending() {
  return arithmeticError() != 0 || jobEndRequested();
}

// kStopped passes as decided, so callers test for it separately.
bool decided(PrimeVerdict verdict) {
  if (verdict != PrimeVerdict::kUndecided) return true;
  raiseAppError(kAppErrInternal);
  return false;
}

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
  HeapMark mark;
  Limb* end = heapNumbers(1, bigWidth());
  // Decrementing first lets an interval end exactly at the top of the width without overflow: 10
  // with count 5 gives 9, then 14.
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

void sendFooter(const PrimeJob& job, PrimeOutput& out, std::int64_t found) {
  const bool stopped = computationCancel().requested();
  // A stop gets past this check, so the list is still closed and the note written.
  if (somethingPending() && !stopped) return;
  TextBuffer& piece = out.text();
  if (job.mode != kPrimeModeNextPrime) appendText(piece, u" }\r\n");
  if (stopped)
    appendFormat(piece, u"%s\r\n", uiText(kSlotStoppedNote));
  else if (job.mode != kPrimeModeNextPrime)
    appendFormat(piece, u"%s %d\r\n", uiText(kSlotPrimeCount), static_cast<std::int32_t>(found));
  // An unstopped next prime search leaves the piece empty; runPrimeScan's final flush sends its
  // prime.
  if (piece.length > 0) out.sendToPage(piece);
}

}  // namespace orv

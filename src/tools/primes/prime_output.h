#pragma once
// What the scans of the prime numbers page share: their pieces of text and the headers and
// footer around a listing. Internal to the scans (prime_search.cpp and its literal oracle).
#include <chrono>
#include <cstdint>

#include "app/text_buffer.h"
#include "numbers/primality/proven_prime.h"
#include "tools/primes/prime_search.h"

namespace orv {

// The pieces of text of one job, on the worker's heap. The listed primes are gathered into
// large pieces, so a long listing costs the page a handful of appends instead of one per prime;
// a piece goes out when the next prime might not fit it, before any other piece, when the scan
// ends or stops, and, through flushIfDue, once it has waited a moment while slow candidates are
// decided, so the listing still appears progressively.
class PrimeOutput {
 public:
  explicit PrimeOutput(const PrimeJob& job);

  // A buffer for a header, test line or footer, emptied.
  TextBuffer& text();
  // Sends the gathered primes first, then the piece.
  void sendToPage(TextBuffer& piece);
  // ", " unless it is the first, then p in the job's format.
  void emitPrime(const Limb* p);
  void flush();
  void flushIfDue();

 private:
  void send(TextBuffer& piece);

  const PrimeJob& job_;
  std::int64_t estimate_;
  TextBuffer text_;
  TextBuffer primes_;
  bool emitted_ = false;
  std::chrono::steady_clock::time_point lastSent_;
};

bool somethingPending();
// A verdict the proofs could not reach (no known input) raises an internal error: false.
bool decided(PrimeVerdict verdict);
// Interval mode: "Prime numbers from x", then " to (x - 1) + count:" and the opening brace;
// false when the end value does not fit the width (error 200 recorded), before the second
// piece. Next prime mode: its title line.
bool sendHeader(const PrimeJob& job, PrimeOutput& out);
// The end of a search: the count of the primes found, or after a stop the note that says so
// (the list closed all the same); nothing after any other error.
void sendFooter(const PrimeJob& job, PrimeOutput& out, std::int64_t found);

// The job's frame: its heap mark and output, the test mode or the scan, the leftover
// arithmetic error turned into the application error 3000.
using PrimeScan = void (*)(const PrimeJob&, PrimeOutput&);
void runPrimeScan(const PrimeJob& job, PrimeScan scan);

}  // namespace orv

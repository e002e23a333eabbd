#pragma once
// The computation of the prime numbers page: a prime number test, the next prime number, or the
// primes in an interval with their count, by the exact or the probabilistic method. It runs on
// the worker thread and streams its text to the page piece by piece.
#include <cstdint>

#include "app/runner.h"
#include "numbers/decimal/text_flags.h"
#include "numbers/integer/scratch.h"

namespace orv {

enum PrimeMethod : std::uint32_t { kPrimeMethodExact = 1, kPrimeMethodProbabilistic = 2 };
enum PrimeMode : std::uint32_t {
  kPrimeModeInterval = 1,
  kPrimeModeNextPrime = 2,
  kPrimeModeTest = 3,
};

inline constexpr std::uint64_t kMaxPrimeCount = 2147483647;

// The worker's copy of the page's inputs. The width is the method's (2 or 65 limbs), set by the
// page before the job starts and unchanged while it runs.
struct PrimeJob {
  std::uint32_t method = kPrimeMethodExact;
  std::uint32_t mode = kPrimeModeInterval;
  const Limb* number = nullptr;  // the start value, at least 1, held by the page until the end
  std::uint64_t count = kMaxPrimeCount;  // interval mode: 1 .. 2147483647
  TextFlags outputFlags = 0;
  WorkerPage page;  // where the pieces of text and the end go
};

// The worker thread's body: its own heap, the scan of the method, the end signalled.
void runPrimeJob(const PrimeJob& job);

// The scans (and the test mode) on the calling thread, which must have a NumberHeap. Both end
// by turning an arithmetic error into the application error 3000.
void runExactPrimeJob(const PrimeJob& job);
void runProbablePrimeJob(const PrimeJob& job);
// The same jobs deciding every candidate on its own, by trial division and proof or by the
// probabilistic test: the oracles of the sieving scans (in the reference library).
void runExactPrimeJobLiteral(const PrimeJob& job);
void runProbablePrimeJobLiteral(const PrimeJob& job);
// The test mode alone: the method's test of the number and its one line, unless a stop request
// or an arithmetic error is pending; the error is left for the caller.
void runPrimeTestMode(const PrimeJob& job);

}  // namespace orv

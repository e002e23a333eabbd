#pragma once
// The computation of the prime factors page: for each of a run of consecutive integers below
// 2^128, its prime factorization or its sorted divisors (optionally with their number), streamed
// to the page one line at a time.
#include <cstdint>

#include "app/runner.h"
#include "numbers/decimal/text_flags.h"
#include "numbers/integer/scratch.h"

namespace orv {

inline constexpr std::uint64_t kMaxFactorCount = 1'000'000;

// The worker's copy of the page's inputs; the width is 2 limbs.
struct FactorJob {
  bool divisors = false;       // list the divisors instead of the prime factors
  bool countDivisors = false;  // with the divisors, their number
  Limb number[2] = {1, 0};     // the first integer, at least 1
  std::uint64_t count = 1;     // 1 .. 1,000,000 consecutive integers
  TextFlags outputFlags = 0;
  Limb* divisorStorage = nullptr;  // kDivisorStorageBytes held by the page, for the divisors
  WorkerPage page;
};

// The worker thread's body: its own heap, the integers in turn, the end signalled.
void runFactorJob(const FactorJob& job);
// The integers in turn on the calling thread, which must have a NumberHeap.
void factorIntegers(const FactorJob& job);

}  // namespace orv

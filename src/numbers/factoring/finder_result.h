#pragma once
// What a factor finder reports: one outcome each, never a value that stands for another.
// Internal to src/numbers.
#include <cstdint>

#include "numbers/modular/words.h"

namespace orv {

enum class FinderOutcome : std::uint8_t {
  kFound,      // factor divides n, 1 < factor < n
  kExhausted,  // the finder's budget ran out without a factor
  kStopped,    // the cancel token ended the search
};

struct FinderResult {
  FinderOutcome outcome = FinderOutcome::kExhausted;
  U128 factor = 0;         // with kFound only
  std::uint64_t work = 0;  // what was spent: rho's steps, the curves, the sieve's polynomials
};

}  // namespace orv

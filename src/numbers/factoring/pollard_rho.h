#pragma once
// Pollard's rho in Brent's form with Montgomery multiplication: a factor of a composite number
// below 2^128 in about sqrt(p) steps for its smallest prime factor p. Internal to src/numbers.
#include <cstdint>

#include "numbers/cancel.h"
#include "numbers/factoring/finder_result.h"

namespace orv {

// For a composite n >= 4 (an odd one, or 2 is found at once): kFound with a factor strictly
// between 1 and n; kExhausted when stepBudget steps of the walks (x -> x^2 + c for c = 1, 2,
// ...) found none; kStopped when cancel was requested (polled every few thousand steps). For a
// prime n no walk can succeed, so the budget runs out. work counts the steps spent.
FinderResult rhoFactor(U128 n, std::uint64_t stepBudget, const CancelToken& cancel);

}  // namespace orv

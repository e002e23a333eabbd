#pragma once
// Deciding whether one number is prime: exactly (values below 2^128, width 2), by trial division
// along the wheel up to the square root where that is fast and by a proof beyond (see
// proven_prime.h), or probabilistically, by trial division by the primes below 1000,
// Euler-Jacobi tests to the bases 2 and 3 and a strong Lucas test (values below 2^4160, width 65).
#include <cstdint>

#include "numbers/cancel.h"
#include "numbers/integer/limb.h"
#include "numbers/primality/proven_prime.h"

namespace orv {

// The integer widths, in decimal digits, that the two methods run at.
inline constexpr std::int64_t kExactMethodDigits = 38;            // 2 limbs
inline constexpr std::int64_t kProbabilisticMethodDigits = 1252;  // 65 limbs

// x at width 2: kPrime or kComposite; kStopped when cancel was requested; kUndecided where
// the proof is (provePrime: no known input).
PrimeVerdict exactPrimeTest(const Limb* x, const CancelToken& cancel);
// The same test dividing literally by every divisor: the oracle of exactPrimeTest (in the
// reference library that only tests and benchmarks link, as are the other literal forms).
PrimeVerdict exactPrimeTestLiteral(const Limb* x, const CancelToken& cancel);

// x at the current width (the probabilistic method's 65 limbs).
bool probablePrimeTest(const Limb* x);

// x has a factor among the odd primes below 1000 (x not below 1009); the literal form divides
// the whole number by each prime (the oracle).
bool smallOddFactorTest(const Limb* x);
bool hasSmallOddFactorLiteral(const Limb* x);

// Odd x: 2^((x-1)/2) and 3^((x-1)/2) are congruent to the Jacobi symbols (2/x) and (3/x).
bool eulerJacobiBase2(const Limb* x);
bool eulerJacobiBase2Literal(const Limb* x);  // square-and-double at double width: the oracle
bool eulerJacobiBase3(const Limb* x);

// The Jacobi symbol (a/n) for odd n, +1 or -1, by the binary algorithm.
int jacobiSymbol(const Limb* a, const Limb* n);

// Pieces of the Euler-Jacobi tests shared with their literal forms: whether (2/x) = -1 from the
// low limb of odd x, and whether r is 1 (j > 0) or x - 1 (j < 0).
bool jacobiTwoIsMinusOne(Limb lowLimb);
bool congruentToSymbol(const Limb* r, const Limb* x, int j);

}  // namespace orv

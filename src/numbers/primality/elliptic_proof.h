#pragma once
// Elliptic-curve primality proofs (Goldwasser-Kilian with Atkin and Morain's curves with complex
// multiplication) for probable primes from 2^64 to 2^128: a curve modulo n whose order, were n
// prime, would be m = k q with q a probable prime above (n^(1/4) + 1)^2, and a point showing it.
// Once q is proven, so is n; q is proven in turn the same way, down to a q below 2^64, where
// Baillie-PSW is exact. The curves come from the Hilbert class polynomials of class number 1 to
// 6 (class_polynomials.h). Internal to src/numbers.
#include <cstdint>

#include "numbers/cancel.h"
#include "numbers/modular/words.h"

namespace orv {

// One step of a proof: the curve y^2 = x^3 + a x + b modulo n, the point P = (x, y) on it, and
// m = k q (all residues below n).
struct EllipticStep {
  U128 a = 0, b = 0;
  U128 x = 0, y = 0;
  U128 k = 0, q = 0;
};

// Every condition under which n is prime once q is: true only when each is verified.
bool checkEllipticStep(U128 n, const EllipticStep& step);

enum class StepSearch : std::uint8_t { kFound, kNone, kStopped };

// n odd, at least 2^64, a Baillie-PSW probable prime: kFound when a chain of checked steps
// proves it, each q a probable prime proven by the next step down to one below 2^64, where the
// probable-prime test is exact. kNone when no chain of the table's curves is found within a
// bounded number of curves; kStopped when cancel was requested.
StepSearch proveByCurves(U128 n, const CancelToken& cancel);

// The curve with complex multiplication by the discriminant -d of the table and the order m
// (one of the orders the discriminant gives for the prime n), with a point: kNone when none is
// found. k and q as in the step.
StepSearch ellipticCurveOfOrder(U128 n, std::uint32_t d, U128 k, U128 q, EllipticStep& step,
                                const CancelToken& cancel);

// 4 n = u^2 + d v^2 for the prime n (d = 3, 4, 7, ...; -d a discriminant below 4n), from a
// square root s of -d modulo n; false when there is no solution.
bool cornacchia(U128 n, std::uint32_t d, U128 s, U128* u, U128* v);

// A square root of a modulo the odd prime n, false when a is not a square (or n is composite).
bool squareRootModPrime(U128 n, U128 a, U128* root);

}  // namespace orv

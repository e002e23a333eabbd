#pragma once
// Exact primality of numbers below 2^128 in milliseconds. Below 2^64 the Baillie-PSW test
// decides exactly; above, a number that passes it is proven prime from a factored part F of
// n - 1 (Pocklington's theorem, with the Brillhart-Lehmer-Selfridge form once F^3 is near n)
// where its small primes or a prime cofactor finish F, otherwise by a chain of elliptic curves
// (elliptic_proof.h); only where no curve serves are the factors of n - 1 found
// (factoring/factor_wide.h) and proven in turn, as many as F needs. Internal to src/numbers
// and the tools.
#include <cstddef>
#include <cstdint>

#include "numbers/cancel.h"
#include "numbers/modular/montgomery.h"

namespace orv {

enum class PrimeVerdict : std::uint8_t {
  kComposite,
  kPrime,
  kUndecided,  // the method at hand cannot decide (see each function)
  kStopped,    // the cancel token ended the proof
};

// Any n below 2^128: kPrime or kComposite, kStopped when cancel was requested. kUndecided
// when neither n - 1 with the bases below 1000 nor a chain of curves proves a Baillie-PSW
// probable prime above 2^64: no such number is known (each prime q of F needs one of 168
// bases that is not a q-th power, and the curves must fail as well).
PrimeVerdict provePrime(U128 n, const CancelToken& cancel);

// The last step of a proof: F divides n - 1 and every prime factor of n is known to be a F + 1
// with a >= low >= 1. kPrime or kComposite where that decides, kUndecided where F is too
// small.
PrimeVerdict decideByFactoredPart(U128 n, U128 f, Limb low);

// Pocklington's conditions for the odd m.modulus() = n and the distinct primes qs[0 ..
// count) of F: for each q a base b among bases[0 .. baseCount) with b^(n-1) = 1 and
// gcd(b^((n-1)/q) - 1, n) = 1, so every prime factor of n is 1 modulo F. kPrime when every q
// has one, kComposite when a base shows n composite, kUndecided when for some q no base
// serves. The proofs pass the primes below 1000.
PrimeVerdict factoredPartConditions(const Mont128& m, const U128* qs, int count,
                                    const std::uint16_t* bases, std::size_t baseCount);

}  // namespace orv

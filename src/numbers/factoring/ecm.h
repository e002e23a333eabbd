#pragma once
// Lenstra's elliptic-curve method on Montgomery curves (Suyama's parametrisation), with a
// baby-step giant-step second stage: the factor of a number below 2^128 whose two factors are
// both too large for Pollard's rho. Internal to src/numbers.
#include "numbers/cancel.h"
#include "numbers/factoring/finder_result.h"

namespace orv {

// Curves with stage-1 bound b1 (every prime power up to b1) and stage-2 bound b2 (one more
// prime in (b1, b2]); 1 <= b1 < b2 <= kEcmLargestB2, curves >= 1.
struct EcmLevel {
  Limb b1;
  Limb b2;
  int curves;
};

// The levels ecmFactor runs in turn, by the size of the factors they aim at (up to about 10,
// 15, 20 and 25 digits; a number below 2^128 has a prime factor below 2^64, some 19.3 digits).
inline constexpr EcmLevel kEcmLevels[] = {
    {600, 30'000, 20}, {3000, 150'000, 10}, {11000, 550'000, 90}, {50000, 2'500'000, 2000}};
inline constexpr Limb kEcmLargestB2 = 2'500'000;

// For an odd n >= 3 that is not a prime power: level.curves curves of the level, the i-th with
// Suyama's sigma = firstSigma + i (firstSigma >= 6). kFound with a factor strictly between 1
// and n; kExhausted when no curve found one (as for a prime n, or an n whose primes are all
// below b1, which the first stage finds all at once); kStopped when cancel was
// requested (polled within each curve's stages). work counts the curves run, the successful
// one included.
FinderResult ecmCurves(U128 n, const EcmLevel& level, Limb firstSigma, const CancelToken& cancel);

// Every level of kEcmLevels in turn, sigma running on from 6 across them: kExhausted only once
// all their curves are spent.
FinderResult ecmFactor(U128 n, const CancelToken& cancel);

}  // namespace orv

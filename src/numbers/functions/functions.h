#pragma once
// Elementary functions of DecimalNumbers: roots, exponentials, logarithms, powers, trigonometric
// and hyperbolic functions and their inverses, factorial, binomial coefficients, gcd and lcm.
//
// Entry points (decSqrt, decExp, ...) add their guard digits, compute and round the result to
// the current precision. Workers (…Worker) compute at the current precision without a guard and
// return 0 as rounding limb; callers that add their own guard digits (complex numbers, the
// typed operations, other functions) use them. Every function restores the precision and the
// scratch top; the destination may be an argument.
#include <cstdint>

#include "numbers/decimal/decimal.h"

namespace orv {

// --- guard digits -----------------------------------------------------------------------------
int guardForExponential(const Limb* x);  // exp, sin, cos, tan, sinh, cosh, 10^x, 2^x
int guardForIntegerPower(std::int64_t n);
int guardForRealPower(const Limb* y);
int guardForFactorial(const Limb* x);

// --- roots, exponentials, logarithms, powers --------------------------------------------------
enum class ExpBase { kTen, kE, kTwo };

Limb decSqrtWorker(Limb* dst, const Limb* x);
Limb decCbrtWorker(Limb* dst, const Limb* x);
Limb decRootWorker(Limb* dst, const Limb* n, const Limb* x);
void decRootIntWorker(Limb* dst, const Limb* x, std::int64_t n);
void decHypotWorker(Limb* dst, const Limb* a, const Limb* b);
void decExpKernel(Limb* dst, const Limb* x, ExpBase base);
Limb decExpWorker(Limb* dst, const Limb* x);
void decPowerOfTwoWorker(Limb* dst, std::int64_t n);
Limb decLnWorker(Limb* dst, const Limb* x);
Limb decLog2Worker(Limb* dst, const Limb* x);
Limb decLog10Worker(Limb* dst, const Limb* x);
Limb decLogxWorker(Limb* dst, const Limb* b, const Limb* x);
void decLn1pWorker(Limb* dst, const Limb* t);
Limb decPowerWorker(Limb* dst, const Limb* x, const Limb* y);
void decIntPowerWorker(Limb* dst, const Limb* x, std::int64_t n);

void decSqrt(Limb* dst, const Limb* x);
void decCbrt(Limb* dst, const Limb* x);
void decRoot(Limb* dst, const Limb* n, const Limb* x);
void decExp(Limb* dst, const Limb* x);
void decExp10(Limb* dst, const Limb* x);
void decExp2(Limb* dst, const Limb* x);
void decPowerOfTwo(Limb* dst, std::int64_t n);
void decLn(Limb* dst, const Limb* x);
void decLog2(Limb* dst, const Limb* x);
void decLog10(Limb* dst, const Limb* x);
void decLogx(Limb* dst, const Limb* b, const Limb* x);
void decPower(Limb* dst, const Limb* x, const Limb* y);
void decIntPower(Limb* dst, const Limb* x, std::int64_t n);

// --- trigonometric and hyperbolic functions ---------------------------------------------------
enum AngleUnit : int { kRadians = 0, kDegrees = 1, kGrads = 2 };

// Either output may be null.
void decSinCosKernel(Limb* sine, Limb* cosine, const Limb* x);
Limb decSinWorker(Limb* dst, const Limb* x);
Limb decCosWorker(Limb* dst, const Limb* x);
Limb decTanWorker(Limb* dst, const Limb* x);
Limb decAtanWorker(Limb* dst, const Limb* x);
Limb decAsinWorker(Limb* dst, const Limb* x);
Limb decAcosWorker(Limb* dst, const Limb* x);
Limb decAtan2Worker(Limb* dst, const Limb* y, const Limb* x);
Limb decSinhWorker(Limb* dst, const Limb* x);
Limb decCoshWorker(Limb* dst, const Limb* x);
Limb decTanhWorker(Limb* dst, const Limb* x);
Limb decAsinhWorker(Limb* dst, const Limb* x);
Limb decAcoshWorker(Limb* dst, const Limb* x);
Limb decAtanhWorker(Limb* dst, const Limb* x);

// Degrees or grads (quarter turn 90 or 100) to radians, with 2 guard digits.
void decToRadians(Limb* dst, const Limb* x, int quarter);
// Converts x (in unit) to radians into dst and classifies it: 2 for zero or an even multiple of
// the quarter turn, 1 for an odd multiple, 0 otherwise.
int decPrepareAngle(Limb* dst, const Limb* x, AngleUnit unit);

// The formula functions: the argument or result in the given unit. sin/cos/tan apply the exact
// zeros of the angle classes; tan of an odd multiple of the quarter turn returns false (the
// caller reports the overflow) with dst NaN.
void decSin(Limb* dst, const Limb* x, AngleUnit unit = kRadians);
void decCos(Limb* dst, const Limb* x, AngleUnit unit = kRadians);
bool decTan(Limb* dst, const Limb* x, AngleUnit unit = kRadians);
void decAsin(Limb* dst, const Limb* x, AngleUnit unit = kRadians);
void decAcos(Limb* dst, const Limb* x, AngleUnit unit = kRadians);
void decAtan(Limb* dst, const Limb* x, AngleUnit unit = kRadians);
void decArg(Limb* dst, const Limb* y, const Limb* x, AngleUnit unit = kRadians);
void decSinh(Limb* dst, const Limb* x);
void decCosh(Limb* dst, const Limb* x);
void decTanh(Limb* dst, const Limb* x);
void decAsinh(Limb* dst, const Limb* x);
void decAcosh(Limb* dst, const Limb* x);
void decAtanh(Limb* dst, const Limb* x);

// --- factorial, binomials, gcd, lcm -----------------------------------------------------------
Limb decFactWorker(Limb* dst, const Limb* x);
Limb decNcrWorker(Limb* dst, const Limb* n, const Limb* k);
Limb decNprWorker(Limb* dst, const Limb* n, const Limb* k);
// The smallest argument from which the factorial uses Stirling's series at precision p.
std::int64_t stirlingThreshold(std::int64_t p);

void decFact(Limb* dst, const Limb* x);
void decNcr(Limb* dst, const Limb* n, const Limb* k);
void decNpr(Limb* dst, const Limb* n, const Limb* k);
void decGcd(Limb* dst, const Limb* a, const Limb* b);
// trunc(a / gcd(a, b)) * b, the product rounded; the lcm of the real and the complex type.
void decLcm(Limb* dst, const Limb* a, const Limb* b);

}  // namespace orv

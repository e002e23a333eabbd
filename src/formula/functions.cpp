// The built-in functions: for each id and number type, which operation computes the result.
// Functions that exist only for reals take a complex argument whose imaginary part is zero.
#include "formula/formula_internal.h"
#include "numbers/decimal/complex.h"
#include "numbers/decimal/context.h"
#include "numbers/decimal/conversions.h"
#include "numbers/decimal/number_value.h"
#include "numbers/functions/functions.h"
#include "numbers/integer/big_unsigned.h"
#include "numbers/integer/integer_functions.h"
#include "numbers/integer/rational.h"

namespace orv {

namespace {

using RealFunction = void (*)(Limb* dst, const Limb* x);

enum FunctionId : std::uint32_t {
  kSqrt = 200, kCbrt = 201, kLn = 202, kLog2 = 203, kLog10 = 204, kExp = 205, kAbs = 206,
  kSin = 207, kCos = 208, kTan = 209, kAsin = 210, kAcos = 211, kAtan = 212,
  kSind = 213, kCosd = 214, kTand = 215, kAsind = 216, kAcosd = 217, kAtand = 218,
  kSing = 219, kCosg = 220, kTang = 221, kAsing = 222, kAcosg = 223, kAtang = 224,
  kSinh = 225, kCosh = 226, kTanh = 227, kAsinh = 228, kAcosh = 229, kAtanh = 230,
  kFact = 231, kRoot = 232, kSqrtc = 300, kCbrtc = 301, kRootc = 302,
  kArg = 303, kArgd = 304, kArgg = 305, kRealp = 306, kImagp = 307,
  kTrunc = 308, kFrac = 309, kNcr = 310, kNpr = 311, kLogx = 312, kGcd = 313, kLcm = 314,
  kPowmod = 316, kRound = 317,
};

// The angle unit of the trigonometric families (sin, cos, tan, asin, acos, atan; arg).
AngleUnit trigonometricUnit(std::uint32_t id) {
  if (id >= kSind && id <= kAtand) return kDegrees;
  if (id >= kSing && id <= kAtang) return kGrads;
  if (id == kArgd) return kDegrees;
  if (id == kArgg) return kGrads;
  return kRadians;
}

// Nearest integer, halves away from zero.
void roundReal(Limb* dst, const Limb* x) {
  if (decIsSpecial(x)) return decCopy(dst, x);
  const std::int64_t e = decExponent(x);
  const int sign = decSign(x);
  if (e < -1) return decSetZero(dst, sign);
  if (e >= 0) return decRoundDigits(dst, x, e + 1);
  // 0.1 <= |x| < 1: no digit is kept; the leading digit decides.
  if (decLeadingDigits(x, 1) < 5) return decSetZero(dst, sign);
  decRound(dst, decFromWord(dst, 1));
  if (sign != 0) decNegate(dst);
}

// The real computation of a one-argument function, or null for ids without one. tan is handled
// by its caller because it can fail at the function name.
RealFunction realFunction(std::uint32_t id) {
  switch (id) {
    case kSqrt: return decSqrt;
    case kCbrt: return decCbrt;
    case kLn: return decLn;
    case kLog2: return decLog2;
    case kLog10: return decLog10;
    case kExp: return decExp;
    case kSin: return [](Limb* d, const Limb* x) { decSin(d, x, kRadians); };
    case kSind: return [](Limb* d, const Limb* x) { decSin(d, x, kDegrees); };
    case kSing: return [](Limb* d, const Limb* x) { decSin(d, x, kGrads); };
    case kCos: return [](Limb* d, const Limb* x) { decCos(d, x, kRadians); };
    case kCosd: return [](Limb* d, const Limb* x) { decCos(d, x, kDegrees); };
    case kCosg: return [](Limb* d, const Limb* x) { decCos(d, x, kGrads); };
    case kAsin: return [](Limb* d, const Limb* x) { decAsin(d, x, kRadians); };
    case kAsind: return [](Limb* d, const Limb* x) { decAsin(d, x, kDegrees); };
    case kAsing: return [](Limb* d, const Limb* x) { decAsin(d, x, kGrads); };
    case kAcos: return [](Limb* d, const Limb* x) { decAcos(d, x, kRadians); };
    case kAcosd: return [](Limb* d, const Limb* x) { decAcos(d, x, kDegrees); };
    case kAcosg: return [](Limb* d, const Limb* x) { decAcos(d, x, kGrads); };
    case kAtan: return [](Limb* d, const Limb* x) { decAtan(d, x, kRadians); };
    case kAtand: return [](Limb* d, const Limb* x) { decAtan(d, x, kDegrees); };
    case kAtang: return [](Limb* d, const Limb* x) { decAtan(d, x, kGrads); };
    case kSinh: return decSinh;
    case kCosh: return decCosh;
    case kTanh: return decTanh;
    case kAsinh: return decAsinh;
    case kAcosh: return decAcosh;
    case kAtanh: return decAtanh;
    case kTrunc: return decTruncate;
    case kFrac: return decFraction;
    case kRound: return roundReal;
    default: return nullptr;
  }
}

bool isTangent(std::uint32_t id) { return id == kTan || id == kTand || id == kTang; }
bool actsOnEachPart(std::uint32_t id) { return id == kTrunc || id == kFrac || id == kRound; }

void realOrComplexFunction1(FormulaContext& c, const StackEntry& f, Limb* dst, const Limb* x) {
  const std::uint32_t id = f.code;
  const bool complex = currentNumberType() == NumberType::Complex;
  if (complex && actsOnEachPart(id)) {
    const RealFunction g = realFunction(id);
    g(dst, x);
    g(cplxImag(dst), cplxImag(x));
    return;
  }
  if (complex && !cplxIsReal(x)) return cplxSetNaN(dst, kErrComplexValue);
  if (isTangent(id)) {
    if (!decTan(dst, x, trigonometricUnit(id))) errorAt(c, kFormulaArithmetic, f);
  } else {
    const RealFunction g = realFunction(id);
    if (g == nullptr) return errorAt(c, kFormulaInternal, f);
    g(dst, x);
  }
  if (complex) decSetZero(cplxImag(dst), 0);
}

void unsignedFunction1(FormulaContext& c, const StackEntry& f, Limb* dst, const Limb* x) {
  bool exact = true;
  switch (f.code) {
    case kSqrt: exact = squareRootFloor(dst, x); break;
    case kCbrt: exact = rootFloorWord(dst, x, 3); break;
    case kLog2: exact = floorLog2(dst, x); break;
    case kLog10: exact = log10Floor(dst, x); break;
    case kTrunc:
    case kRound: valCopy(dst, x); break;
    case kFrac: valSetZero(dst); break;
    default:
      if (realFunction(f.code) == nullptr && !isTangent(f.code))
        return errorAt(c, kFormulaInternal, f);
      recordArithmeticError(kErrUnknownNumberType);  // not available for integers
  }
  if (!exact) c.inexact = 1;
}

// Cube root of a fraction: exact roots of numerator and denominator, or nothing.
void rationalCubeRoot(Limb* dst, const Limb* x) {
  const bool exactNumerator = rootFloorWord(ratNumerator(dst), ratNumerator(x), 3);
  const bool exactDenominator = rootFloorWord(ratDenominator(dst), ratDenominator(x), 3);
  dst[0] = x[0];
  if (!exactNumerator || !exactDenominator) {
    setRationalZero(dst);
    recordArithmeticError(kErrUndefined);
  }
}

void rationalRound(Limb* dst, const Limb* x) {
  Limb* fraction = scratchAllocate(rationalWords());
  Limb* half = scratchAllocate(rationalWords());
  fracRational(fraction, x);
  setRationalWord(half, 1, false);
  divideRationalWord(half, half, 2);
  truncRational(dst, x);
  if (compareRational(fraction, half, true) >= 0) {
    setRationalWord(half, 1, x[0] == 1);
    addRational(dst, dst, half, false);
  }
}

void rationalFunction1(FormulaContext& c, const StackEntry& f, Limb* dst, const Limb* x) {
  ScratchMark mark;
  switch (f.code) {
    case kSqrt: return valSqrt(dst, x);
    case kCbrt: return rationalCubeRoot(dst, x);
    case kLog2: return exactLogRational(dst, x, floorLog2);
    case kLog10: return exactLogRational(dst, x, log10Floor);
    case kTrunc: return truncRational(dst, x);
    case kFrac: return fracRational(dst, x);
    case kRound: return rationalRound(dst, x);
    default:
      if (realFunction(f.code) == nullptr && !isTangent(f.code))
        return errorAt(c, kFormulaInternal, f);
      recordArithmeticError(kErrUnknownNumberType);  // no exact value exists in general
  }
}

}  // namespace

void callFunction1(FormulaContext& c, const StackEntry& f, Limb* dst, const Limb* x) {
  const NumberType type = currentNumberType();
  const std::uint32_t id = f.code;
  if (id == kAbs) return valAbs(dst, x);
  if (id == kFact) return valFactorial(dst, x);
  if (id >= kArg && id <= kImagp) {
    if (type != NumberType::Complex) return errorAt(c, kFormulaNeedsComplex, f);
    if (id == kRealp) {
      decCopy(dst, x);
    } else if (id == kImagp) {
      decCopy(dst, cplxImag(x));
    } else {
      decArg(dst, cplxImag(x), x, trigonometricUnit(id));
    }
    decSetZero(cplxImag(dst), 0);
    return;
  }
  switch (type) {
    case NumberType::Real:
    case NumberType::Complex: return realOrComplexFunction1(c, f, dst, x);
    case NumberType::UnsignedInteger: return unsignedFunction1(c, f, dst, x);
    case NumberType::Rational: return rationalFunction1(c, f, dst, x);
    default: recordArithmeticError(kErrUnknownNumberType);
  }
}

void callFunction2(FormulaContext& c, const StackEntry& f, Limb* dst, const Limb* a,
                   const Limb* b) {
  const NumberType type = currentNumberType();
  const std::uint32_t id = f.code;
  if (id == kSqrtc || id == kCbrtc) {
    if (type != NumberType::Complex) return errorAt(c, kFormulaNeedsComplex, f);
    return cplxBranchRoot(dst, a, b, id == kSqrtc ? 2 : 3);
  }
  if (id == kGcd) return valGcd(dst, a, b);
  if (id == kLcm) return valLcm(dst, a, b);
  DecRealFunction2 real = nullptr;
  switch (id) {
    case kRoot: real = decRoot; break;
    case kNcr: real = decNcr; break;
    case kNpr: real = decNpr; break;
    case kLogx: real = decLogx; break;
    default: return errorAt(c, kFormulaInternal, f);
  }
  bool exact = true;
  switch (type) {
    case NumberType::Real: real(dst, a, b); break;
    case NumberType::Complex: cplxApplyReal2(dst, a, b, real); break;
    case NumberType::UnsignedInteger:
      if (id == kRoot) exact = rootFloor(dst, a, b);
      if (id == kNcr || id == kNpr) binomial(dst, a, b, id == kNpr);
      if (id == kLogx) exact = logFloor(dst, a, b);
      break;
    case NumberType::Rational:
      if (id == kRoot) rootRational(dst, a, b);
      if (id == kNcr || id == kNpr) binomialRational(dst, a, b, id == kNpr);
      if (id == kLogx) logRational(dst, a, b);
      break;
    default: recordArithmeticError(kErrUnknownNumberType);
  }
  if (!exact) c.inexact = 1;
}

void callFunction3(FormulaContext& c, const StackEntry& f, Limb* dst, const Limb* a,
                   const Limb* b, const Limb* m) {
  const NumberType type = currentNumberType();
  if (f.code == kRootc) {
    if (type != NumberType::Complex) return errorAt(c, kFormulaNeedsComplex, f);
    return cplxRoot(dst, b, a, m);  // rootc(n; z; k)
  }
  if (f.code == kPowmod) {
    if (type != NumberType::UnsignedInteger) return errorAt(c, kFormulaNotForType, f);
    return powMod(dst, a, b, m);
  }
  errorAt(c, kFormulaInternal, f);
}

}  // namespace orv

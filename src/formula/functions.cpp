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

// The angle unit of the trigonometric families (sin, cos, tan, asin, acos, atan; arg).
AngleUnit trigonometricUnit(std::uint32_t id) {
  // The two range tests work only while the ids from sind to atand, and from sing to atang, are
  // consecutive. tand and tang have to lie inside those ranges too, because realOrComplexFunction1
  // asks here for the unit of a tangent. Ids outside the tests fall through to radians.
  if (id >= kFnSind && id <= kFnAtand) return kDegrees;
  if (id >= kFnSing && id <= kFnAtang) return kGrads;
  if (id == kFnArgd) return kDegrees;
  if (id == kFnArgg) return kGrads;
  return kRadians;
}

// Nearest integer, halves away from zero.
void roundReal(Limb* dst, const Limb* x) {
  // Special values have no digits to round, so they pass through before the exponent is read.
  if (decIsSpecial(x)) return decCopy(dst, x);
  const std::int64_t e = decExponent(x);
  const int sign = decSign(x);
  // The exponent belongs to the leading digit, so below -1 means |x| < 0.1, which cannot reach a
  // half. The zero keeps the sign of x.
  if (e < -1) return decSetZero(dst, sign);
  // Keeping e + 1 digits keeps exactly the integer part: 123.4 has e = 2, so 3 digits remain and
  // the result is 123.
  if (e >= 0) return decRoundDigits(dst, x, e + 1);
  // 0.1 <= |x| < 1: no digit is kept; the leading digit decides.
  if (decLeadingDigits(x, 1) < 5) return decSetZero(dst, sign);
  // Reached for -0.5, whose leading digit is 5: the result is built as 1 and then negated to -1.
  // -0.49 has the leading digit 4 and has already returned as zero.
  decRound(dst, decFromWord(dst, 1));
  if (sign != 0) decNegate(dst);
}

// The real computation of a one-argument function, or null for ids without one. tan is handled
// by its caller because it can fail at the function name.
RealFunction realFunction(std::uint32_t id) {
  // Besides choosing the computation, this switch tells known ids from unknown ones: the integer
  // and fraction paths call it to separate a function that is unavailable for their type from an
  // id that should not occur. A new real function therefore needs its case here even if only reals
  // support it.
  switch (id) {
    case kFnSqrt: return decSqrt;
    case kFnCbrt: return decCbrt;
    case kFnLn: return decLn;
    case kFnLog2: return decLog2;
    case kFnLog10: return decLog10;
    case kFnExp: return decExp;
    // The lambdas capture nothing, so they convert to plain function pointers; the angle unit is
    // fixed inside each one because RealFunction has no parameter for it.
    case kFnSin: return [](Limb* d, const Limb* x) { decSin(d, x, kRadians); };
    case kFnSind: return [](Limb* d, const Limb* x) { decSin(d, x, kDegrees); };
    case kFnSing: return [](Limb* d, const Limb* x) { decSin(d, x, kGrads); };
    case kFnCos: return [](Limb* d, const Limb* x) { decCos(d, x, kRadians); };
    case kFnCosd: return [](Limb* d, const Limb* x) { decCos(d, x, kDegrees); };
    case kFnCosg: return [](Limb* d, const Limb* x) { decCos(d, x, kGrads); };
    case kFnAsin: return [](Limb* d, const Limb* x) { decAsin(d, x, kRadians); };
    case kFnAsind: return [](Limb* d, const Limb* x) { decAsin(d, x, kDegrees); };
    case kFnAsing: return [](Limb* d, const Limb* x) { decAsin(d, x, kGrads); };
    case kFnAcos: return [](Limb* d, const Limb* x) { decAcos(d, x, kRadians); };
    case kFnAcosd: return [](Limb* d, const Limb* x) { decAcos(d, x, kDegrees); };
    case kFnAcosg: return [](Limb* d, const Limb* x) { decAcos(d, x, kGrads); };
    case kFnAtan: return [](Limb* d, const Limb* x) { decAtan(d, x, kRadians); };
    case kFnAtand: return [](Limb* d, const Limb* x) { decAtan(d, x, kDegrees); };
    case kFnAtang: return [](Limb* d, const Limb* x) { decAtan(d, x, kGrads); };
    case kFnSinh: return decSinh;
    case kFnCosh: return decCosh;
    case kFnTanh: return decTanh;
    case kFnAsinh: return decAsinh;
    case kFnAcosh: return decAcosh;
    case kFnAtanh: return decAtanh;
    case kFnTrunc: return decTruncate;
    case kFnFrac: return decFraction;
    case kFnRound: return roundReal;
    default: return nullptr;
  }
}

bool isTangent(std::uint32_t id) { return id == kFnTan || id == kFnTand || id == kFnTang; }
// These functions have a meaning for each component of a complex number, so they accept a non-zero
// imaginary part where the other real functions refuse it.
bool actsOnEachPart(std::uint32_t id) { return id == kFnTrunc || id == kFnFrac || id == kFnRound; }

void realOrComplexFunction1(FormulaContext& c, const StackEntry& f, Limb* dst, const Limb* x) {
  const std::uint32_t id = f.code;
  const bool complex = currentNumberType() == NumberType::Complex;
  // This case must come before the test for a real argument: round of 2.6+3.4i is 3+3i, not an
  // error.
  if (complex && actsOnEachPart(id)) {
    const RealFunction g = realFunction(id);
    g(dst, x);
    g(cplxImag(dst), cplxImag(x));
    return;
  }
  // A complex argument that is not real gives a NaN carrying the reason, and no formula error is
  // set at this point.
  if (complex && !cplxIsReal(x)) return cplxSetNaN(dst, kErrComplexValue);
  if (isTangent(id)) {
    if (!decTan(dst, x, trigonometricUnit(id))) errorAt(c, kFormulaArithmetic, f);
  } else {
    const RealFunction g = realFunction(id);
    if (g == nullptr) return errorAt(c, kFormulaInternal, f);
    g(dst, x);
  }
  // The real functions write only the real part. The buffer of a stack entry is reused between
  // reductions, so the imaginary part could otherwise hold a leftover value.
  if (complex) decSetZero(cplxImag(dst), 0);
}

// Roots and logarithms are rounded down to an integer, and each operation reports whether that
// lost anything. sqrt(10) gives 3 and marks the whole evaluation as inexact.
void unsignedFunction1(FormulaContext& c, const StackEntry& f, Limb* dst, const Limb* x) {
  bool exact = true;
  switch (f.code) {
    case kFnSqrt: exact = squareRootFloor(dst, x); break;
    case kFnCbrt: exact = rootFloorWord(dst, x, 3); break;
    case kFnLog2: exact = floorLog2(dst, x); break;
    case kFnLog10: exact = log10Floor(dst, x); break;
    // An integer has no fractional part, so trunc and round are plain copies and frac is zero.
    case kFnTrunc:
    case kFnRound: valCopy(dst, x); break;
    case kFnFrac: valSetZero(dst); break;
    default:
      if (realFunction(f.code) == nullptr && !isTangent(f.code))
        return errorAt(c, kFormulaInternal, f);
      // This goes through the arithmetic error state, not errorAt, so parseAndEvaluate turns it
      // into a formula error at the token being handled, which is the closing parenthesis.
      recordArithmeticError(kErrUnknownNumberType);  // not available for integers
  }
  // The flag is only raised here, so an exact step does not hide an earlier inexact one.
  if (!exact) c.inexact = 1;
}

// Cube root of a fraction: exact roots of numerator and denominator, or nothing.
void rationalCubeRoot(Limb* dst, const Limb* x) {
  // Works on the two parts separately and so relies on x being in lowest terms: 8/27 gives 2/3,
  // but 16/54 would count as undefined because 16 is not a cube.
  const bool exactNumerator = rootFloorWord(ratNumerator(dst), ratNumerator(x), 3);
  const bool exactDenominator = rootFloorWord(ratDenominator(dst), ratDenominator(x), 3);
  // The first word holds the sign, and a cube root has the sign of its argument.
  dst[0] = x[0];
  if (!exactNumerator || !exactDenominator) {
    setRationalZero(dst);
    recordArithmeticError(kErrUndefined);
  }
}

// Truncates, then moves one further from zero if the part cut off is at least 1/2. For 7/2 the
// fraction is 1/2 and the truncated value 3, so the result is 4. The scratch space is not given
// back here; that is left to the mark in rationalFunction1.
void rationalRound(Limb* dst, const Limb* x) {
  Limb* fraction = scratchAllocate(rationalWords());
  Limb* half = scratchAllocate(rationalWords());
  fracRational(fraction, x);
  setRationalWord(half, 1, false);
  divideRationalWord(half, half, 2);
  truncRational(dst, x);
  if (compareRational(fraction, half, true) >= 0) {
    // half is no longer needed as 1/2 and now holds the step, 1 or, for a negative x, -1.
    setRationalWord(half, 1, x[0] == 1);
    addRational(dst, dst, half, false);
  }
}

void rationalFunction1(FormulaContext& c, const StackEntry& f, Limb* dst, const Limb* x) {
  ScratchMark mark;
  switch (f.code) {
    case kFnSqrt: return valSqrt(dst, x);
    case kFnCbrt: return rationalCubeRoot(dst, x);
    case kFnLog2: return exactLogRational(dst, x, floorLog2);
    case kFnLog10: return exactLogRational(dst, x, log10Floor);
    case kFnTrunc: return truncRational(dst, x);
    case kFnFrac: return fracRational(dst, x);
    case kFnRound: return rationalRound(dst, x);
    default:
      if (realFunction(f.code) == nullptr && !isTangent(f.code))
        return errorAt(c, kFormulaInternal, f);
      recordArithmeticError(kErrUnknownNumberType);  // no exact value exists in general
  }
}

}  // namespace

// Writes the value of a one-argument function to dst, which must be a different buffer from x. abs
// and fact work for every number type and leave first; the rest is divided by type.
void callFunction1(FormulaContext& c, const StackEntry& f, Limb* dst, const Limb* x) {
  const NumberType type = currentNumberType();
  const std::uint32_t id = f.code;
  if (id == kFnAbs) return valAbs(dst, x);
  if (id == kFnFact) return valFactorial(dst, x);
  // Relies on the ids from arg to imagp being consecutive, with the three arg variants between the
  // ends.
  if (id >= kFnArg && id <= kFnImagp) {
    if (type != NumberType::Complex) return errorAt(c, kFormulaNeedsComplex, f);
    if (id == kFnRealp) {
      // A complex value starts with its real part, so x itself serves as the pointer to it.
      decCopy(dst, x);
    } else if (id == kFnImagp) {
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
  if (id == kFnSqrtc || id == kFnCbrtc) {
    if (type != NumberType::Complex) return errorAt(c, kFormulaNeedsComplex, f);
    // The last argument is the degree of the root.
    return cplxBranchRoot(dst, a, b, id == kFnSqrtc ? 2 : 3);
  }
  if (id == kFnGcd) return valGcd(dst, a, b);
  if (id == kFnLcm) return valLcm(dst, a, b);
  DecRealFunction2 real = nullptr;
  // The pointer is used for Real and Complex only, but the switch also rejects unknown ids for all
  // types, so the branches below need no check of their own.
  switch (id) {
    case kFnRoot: real = decRoot; break;
    case kFnNcr: real = decNcr; break;
    case kFnNpr: real = decNpr; break;
    case kFnLogx: real = decLogx; break;
    default: return errorAt(c, kFormulaInternal, f);
  }
  bool exact = true;
  switch (type) {
    case NumberType::Real: real(dst, a, b); break;
    case NumberType::Complex: cplxApplyReal2(dst, a, b, real); break;
    case NumberType::UnsignedInteger:
      // The ids exclude each other, so one of these lines runs. Only root and logx can be inexact;
      // ncr and npr share one routine, told apart by its last argument.
      if (id == kFnRoot) exact = rootFloor(dst, a, b);
      if (id == kFnNcr || id == kFnNpr) binomial(dst, a, b, id == kFnNpr);
      if (id == kFnLogx) exact = logFloor(dst, a, b);
      break;
    case NumberType::Rational:
      if (id == kFnRoot) rootRational(dst, a, b);
      if (id == kFnNcr || id == kFnNpr) binomialRational(dst, a, b, id == kFnNpr);
      if (id == kFnLogx) logRational(dst, a, b);
      break;
    default: recordArithmeticError(kErrUnknownNumberType);
  }
  if (!exact) c.inexact = 1;
}

void callFunction3(FormulaContext& c, const StackEntry& f, Limb* dst, const Limb* a,
                   const Limb* b, const Limb* m) {
  const NumberType type = currentNumberType();
  if (f.code == kFnRootc) {
    if (type != NumberType::Complex) return errorAt(c, kFormulaNeedsComplex, f);
    // The formula names the degree first, while cplxRoot wants the radicand first, hence b before
    // a.
    return cplxRoot(dst, b, a, m);  // rootc(n; z; k)
  }
  if (f.code == kFnPowmod) {
    // Modular powers exist for unsigned integers only: powmod(3; 4; 5) is 81 mod 5 = 1.
    if (type != NumberType::UnsignedInteger) return errorAt(c, kFormulaNotForType, f);
    return powMod(dst, a, b, m);
  }
  // callFunction has already matched the argument count, so this is reached only by a
  // three-argument table entry that has no branch above.
  errorAt(c, kFormulaInternal, f);
}

}  // namespace orv

/*
 * Schoolbook arithmetic on arrays of 21 coefficients, dispatched by the current number type.
 * setPolynomialArithmetic must run before any allocation or operation, since it fixes the type,
 * the value size and the digit count for rounding. Products, quotients and powers are built from
 * the element operations at working precision; the coefficients are then rounded and an arithmetic
 * error left on the way becomes an application error. Division and power also rely on
 * copyPolynomial and on the strict storage rules of the product.
 */
#include "tools/polynomials/polynomial.h"

#include "app/app_error.h"
#include "numbers/decimal/complex.h"
#include "numbers/decimal/decimal.h"
#include "numbers/decimal/number_text.h"
#include "numbers/integer/rational.h"
#include "numbers/integer/width.h"

namespace orv {

PolynomialContext gPolynomial;

namespace {

constexpr int kGuardDigits = 3;  // of the working precision and of real division
constexpr std::int64_t kRationalWidthDigits = 500;
// The limit as message text; it has to change together with kMaxPolynomialDegree.
constexpr const char16_t* kMaxDegreeText = u"20";

// --- element operations of the current type --------------------------------------------------

void elementAdd(Limb* dst, const Limb* a, const Limb* b, bool subtract) {
  // dst may be a or b, as the callers accumulate in place.
  switch (currentNumberType()) {
    case NumberType::Real:
      decRound(dst, subtract ? decSubtract(dst, a, b) : decAdd(dst, a, b));
      break;
    case NumberType::Complex:
      subtract ? cplxSubtract(dst, a, b) : cplxAdd(dst, a, b);
      break;
    case NumberType::Rational:
      addRational(dst, a, b, subtract);
      break;
    default:
      recordArithmeticError(kErrUnknownNumberType);
      break;
  }
}

void elementMultiply(Limb* dst, const Limb* a, const Limb* b) {
  switch (currentNumberType()) {
    case NumberType::Real:
      decRound(dst, decMultiply(dst, a, b));
      break;
    case NumberType::Complex:
      cplxMultiply(dst, a, b);
      break;
    case NumberType::Rational:
      multiplyRational(dst, a, b, false);
      break;
    default:
      recordArithmeticError(kErrUnknownNumberType);
      break;
  }
}

// The divisor is not tested here: dividePolynomials passes the leading coefficient of b, which is
// non-zero by the definition of the degree.
void elementDivide(Limb* dst, const Limb* a, const Limb* b) {
  switch (currentNumberType()) {
    case NumberType::Real:
      decRound(dst, decCallWithGuard2(dst, a, b, kGuardDigits, decDivide));
      break;
    case NumberType::Complex:
      cplxDivide(dst, a, b);
      break;
    case NumberType::Rational:
      multiplyRational(dst, a, b, true);
      break;
    default:
      recordArithmeticError(kErrUnknownNumberType);
      break;
  }
}

// Rationals are exact; decimal results drop the guard digits of the working precision.
void roundPolynomial(Polynomial& p) {
  const NumberType type = currentNumberType();
  if (type != NumberType::Real && type != NumberType::Complex) return;
  for (Limb* c : p.c) valRoundDigits(c, c, gPolynomial.digits);
}

Limb* scratchValue() {
  return scratchAllocate(valSize() / sizeof(Limb));
}

bool sharesStorage(const Polynomial& p, const Polynomial& q) {
  // With size 0 allocatePolynomial gives all coefficients one address, which would look like
  // sharing and hide the unknown type behind an internal error.
  if (valSize() == 0) return false;  // no values at all (unknown type, reported as such)
  for (const Limb* x : p.c)
    for (const Limb* y : q.c)
      if (x == y) return true;
  return false;
}

void internalError() {
  raiseAppError(kAppErrInternal);
  takeArithmeticError(kAppErrCalculation);
}

}  // namespace

bool setPolynomialArithmetic(NumberType type, std::int64_t digits) {
  gNumberText.fixedLower = -4;
  gNumberText.fixedUpper = 10;
  setNumberType(type);
  gPolynomial.digits = digits;
  switch (type) {
    case NumberType::Real:
    case NumberType::Complex:
      if (digits > kDecMaxDigits) {  // also keeps digits + 3 from overflowing
        recordArithmeticError(kErrInvalidArgument);
        return false;
      }
      // The sum is what counts: 10002 digits give a precision of 10005 and pass, 10003 are
      // refused.
      return decSetPrecision(digits + kGuardDigits);
    case NumberType::Rational:
      // The page's digit count has no influence here, and roundPolynomial leaves rationals alone.
      return setIntegerWidthFromDigits(kRationalWidthDigits);
    default:
      recordArithmeticError(kErrUnknownNumberType);
      return false;
  }
}

Polynomial allocatePolynomial() {
  const std::size_t size = valSize();
  Polynomial p;
  // One block holds all values, c[i] at offset size * i. The size is that of the current type, so
  // a polynomial must not be used after the type or width changes.
  unsigned char* block = heapAllocate(size * kPolynomialCoefficients);
  for (int i = 0; i < kPolynomialCoefficients; ++i)
    p.c[i] = reinterpret_cast<Limb*>(block + size * i);
  setPolynomialZero(p);
  return p;
}

void setPolynomialZero(Polynomial& p) {
  for (Limb* c : p.c) valSetZero(c);
}

void copyPolynomial(Polynomial& dst, const Polynomial& src) {
  // Equal pointers are skipped, so a division whose remainder is the dividend starts with its
  // values intact.
  for (int i = 0; i < kPolynomialCoefficients; ++i)
    if (dst.c[i] != src.c[i]) valCopy(dst.c[i], src.c[i]);
}

int polynomialDegree(const Polynomial& p) {
  for (int i = kMaxPolynomialDegree; i >= 0; --i)
    if (!valIsZero(p.c[i])) return i;
  return -1;
}

void addPolynomials(Polynomial& result, const Polynomial& a, const Polynomial& b, bool subtract) {
  for (int i = kMaxPolynomialDegree; i >= 0; --i) elementAdd(result.c[i], a.c[i], b.c[i], subtract);
  roundPolynomial(result);
  takeArithmeticError(kAppErrCalculation);
}

void multiplyPolynomials(Polynomial& result, const Polynomial& a, const Polynomial& b) {
  // The result is zeroed before a and b are read, so a shared operand would be lost.
  if (sharesStorage(result, a) || sharesStorage(result, b)) return internalError();
  setPolynomialZero(result);
  const int d = polynomialDegree(a);
  if (d >= 0) {
    ScratchMark mark;
    Limb* t = scratchValue();
    for (int j = kMaxPolynomialDegree; j >= 0; --j) {
      // Also needed for the limit: without it a zero b.c[20] times a polynomial of degree 3 would
      // count as x^23.
      if (valIsZero(b.c[j])) continue;
      // From the degree of a down, so the limit is hit exactly when deg a + j > 20.
      for (int i = d; i >= 0; --i) {
        if (i + j > kMaxPolynomialDegree) {
          raiseAppError(kAppErrPolynomialDegree, kMaxDegreeText);
          break;
        }
        elementMultiply(t, a.c[i], b.c[j]);
        elementAdd(result.c[i + j], result.c[i + j], t, false);
      }
      // The break above leaves only the inner loop. The pending code is tested, whoever raised it,
      // so callers clear old errors before they start.
      if (appErrorCode() != kAppErrNone) break;
    }
  }
  roundPolynomial(result);
  takeArithmeticError(kAppErrCalculation);
}

void dividePolynomials(Polynomial& quotient, Polynomial& remainder, const Polynomial& a,
                       const Polynomial& b) {
  if (sharesStorage(quotient, remainder) || sharesStorage(quotient, a) ||
      sharesStorage(quotient, b) || sharesStorage(remainder, b))
    return internalError();
  setPolynomialZero(quotient);
  copyPolynomial(remainder, a);
  const int da = polynomialDegree(remainder);
  const int db = polynomialDegree(b);
  if (db < 0) {
    // The quotient stays 0 and the remainder keeps the dividend.
    raiseAppError(kAppErrDivisionByZero);
  } else {
    ScratchMark mark;
    Limb* t = scratchValue();
    Limb* product = scratchValue();
    // Each pass removes the x^k term. For x^2 / (x + 1): k = 2 gives t = 1 and remainder.c[1] =
    // -1; k = 1 gives t = -1 and remainder.c[0] = 1, so the quotient is x - 1, remainder 1. With
    // da < db nothing runs and a is the remainder.
    for (int k = da; k >= db; --k) {
      elementDivide(t, remainder.c[k], b.c[db]);
      valSetZero(remainder.c[k]);  // exactly, where the decimal difference would leave dust
      for (int i = db - 1; i >= 0; --i) {
        elementMultiply(product, b.c[i], t);
        elementAdd(remainder.c[k - db + i], remainder.c[k - db + i], product, true);
      }
      valCopy(quotient.c[k - db], t);
    }
  }
  // Only now, so that the passes above work with the guard digits.
  roundPolynomial(quotient);
  roundPolynomial(remainder);
  takeArithmeticError(kAppErrCalculation);
}

void powerPolynomial(Polynomial& result, const Polynomial& a, int k) {
  if (k < 0 || k > kMaxPolynomialDegree) return internalError();
  if (k == 0) {
    setPolynomialZero(result);
    valSetInt(result.c[0], 1);
    takeArithmeticError(kAppErrCalculation);
    return;
  }
  copyPolynomial(result, a);
  {
    HeapMark mark;
    Polynomial previous = allocatePolynomial();
    // k - 1 products, each needing a copy because the result may not be a factor. For (x + 1)^3
    // the result goes from x + 1 to x^2 + 2x + 1 to x^3 + 3x^2 + 3x + 1.
    for (int step = 1; step < k && appErrorCode() == kAppErrNone; ++step) {
      copyPolynomial(previous, result);
      multiplyPolynomials(result, previous, a);
    }
  }
  roundPolynomial(result);  // also a^1, which is a plain copy
  takeArithmeticError(kAppErrCalculation);
}

int exponentFromPolynomial(const Polynomial& p) {
  bool constant = true;
  for (int i = 1; i <= kMaxPolynomialDegree; ++i) constant = constant && valIsZero(p.c[i]);
  std::int64_t k = 0;
  // valToInt runs only for a constant; 40/2 yields 20, while 5/2 is no integer and fails.
  const bool integer = constant && valToInt(&k, p.c[0]);
  // Taken as unsigned, so negative integers fail with the large ones.
  if (!integer || static_cast<std::uint64_t>(k) > kMaxPolynomialDegree) {
    raiseAppError(kAppErrPolynomialPower, u"P1(x)", kMaxDegreeText);
    k = -1;
  }
  takeArithmeticError(kAppErrCalculation);
  return static_cast<int>(k);
}

}  // namespace orv

#include "tools/polynomials/polynomial.h"

#include <algorithm>
#include <array>
#include <utility>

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
// Each returns the side of its result (valRoundDigits' side) where it is one rounding, else 0.

int elementAdd(Limb* dst, const Limb* a, const Limb* b, bool subtract) {
  switch (currentNumberType()) {
    case NumberType::Real: {
      const Limb ha = a[0], hb = b[0];
      const int side = decRoundWithSide(dst, subtract ? decSubtract(dst, a, b) : decAdd(dst, a, b));
      return side != 0 ? side : decLostTermSide(ha, hb, subtract);
    }
    case NumberType::Complex:
      return subtract ? cplxSubtract(dst, a, b) : cplxAdd(dst, a, b);
    case NumberType::Rational:
      addRational(dst, a, b, subtract);
      break;
    default:
      recordArithmeticError(kErrUnknownNumberType);
      break;
  }
  return 0;
}

int elementMultiply(Limb* dst, const Limb* a, const Limb* b) {
  switch (currentNumberType()) {
    case NumberType::Real:
      return decRoundWithSide(dst, decMultiply(dst, a, b));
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
  return 0;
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

// The sides of a result's coefficients for their rounding to the digit count (0: none known).
using Sides = std::array<int, kPolynomialCoefficients>;

// Rationals are exact; decimal results drop the guard digits of the working precision, each
// coefficient rounded once from the side its last operation left.
void roundPolynomial(Polynomial& p, const Sides* sides = nullptr) {
  const NumberType type = currentNumberType();
  if (type != NumberType::Real && type != NumberType::Complex) return;
  for (int i = 0; i < kPolynomialCoefficients; ++i)
    valRoundDigits(p.c[i], p.c[i], gPolynomial.digits, sides != nullptr ? (*sides)[i] : 0);
}

// The error of a sum s after a rounding of its own (sumSide not 0).
void tallySum(DecRoundingError& e, const Limb* s, int sumSide) {
  if (sumSide != 0 && decIsFinite(s)) e.add(0.5, decExponent(s));
}

// The error of a part x1 y1 +- x2 y2 of a complex product: half a unit of each product's last
// digit and of their difference's, at most 1.5 units of the larger product's (its side does not
// tell exactness).
void tallyComplexTerm(DecRoundingError& e, const Limb* x1, const Limb* y1, const Limb* x2,
                      const Limb* y2) {
  bool any = false;
  std::int64_t high = 0;
  for (const auto& [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
    if (!decIsFinite(x) || !decIsFinite(y)) continue;
    const std::int64_t lead = decExponent(x) + decExponent(y) + 1;
    high = any ? std::max(high, lead) : lead;
    any = true;
  }
  if (any) e.add(1.5, high);
}

// Coefficient k of a * b worked again so that its rounding to the digit count is that of its
// exact value (decSumOfProducts); its side, or 0.
int exactProductCoefficient(Limb* dst, const Polynomial& a, const Polynomial& b, int k, int d) {
  const bool complex = currentNumberType() == NumberType::Complex;
  const Limb* x[2 * kPolynomialCoefficients];
  const Limb* y[2 * kPolynomialCoefficients];
  bool negate[2 * kPolynomialCoefficients];
  int reSide = 0, imSide = 0;
  for (int part = 0; part < (complex ? 2 : 1); ++part) {
    int count = 0;
    for (int i = std::min(d, k); i >= 0; --i) {
      const Limb* p = a.c[i];
      const Limb* r = b.c[k - i];
      if (!complex) {
        x[count] = p, y[count] = r, negate[count++] = false;
        continue;
      }
      const Limb* q = cplxImag(p);
      const Limb* s = cplxImag(r);
      // real part p r - q s, imaginary part p s + q r
      x[count] = p, y[count] = part == 0 ? r : s, negate[count++] = false;
      x[count] = q, y[count] = part == 0 ? s : r, negate[count++] = part == 0;
    }
    Limb* out = part == 0 ? dst : cplxImag(dst);
    int& side = part == 0 ? reSide : imSide;
    if (!decSumOfProducts(out, &side, x, y, negate, count, gPolynomial.digits)) side = 0;
  }
  return complex ? cplxSides(reSide, imSide) : reSide;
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
  Sides sides{};
  for (int i = kMaxPolynomialDegree; i >= 0; --i)
    sides[i] = elementAdd(result.c[i], a.c[i], b.c[i], subtract);
  roundPolynomial(result, &sides);
  takeArithmeticError(kAppErrCalculation);
}

void multiplyPolynomials(Polynomial& result, const Polynomial& a, const Polynomial& b) {
  if (sharesStorage(result, a) || sharesStorage(result, b)) return internalError();
  setPolynomialZero(result);
  const int d = polynomialDegree(a);
  const NumberType type = currentNumberType();
  const bool decimal = type == NumberType::Real || type == NumberType::Complex;
  // Each decimal coefficient part's rounding error, so that the few whose rounding it may decide
  // are worked again exactly.
  DecRoundingError errors[kPolynomialCoefficients][2];
  Sides sides{};
  if (d >= 0) {
    ScratchMark mark;
    Limb* t = scratchValue();
    for (int j = kMaxPolynomialDegree; j >= 0; --j) {
      if (valIsZero(b.c[j])) continue;
      // From the degree of a down, so the limit is hit exactly when deg a + j > 20.
      for (int i = d; i >= 0; --i) {
        if (i + j > kMaxPolynomialDegree) {
          raiseAppError(kAppErrPolynomialDegree, kMaxDegreeText);
          break;
        }
        const int productSide = elementMultiply(t, a.c[i], b.c[j]);
        Limb* sum = result.c[i + j];
        const int sumSide = elementAdd(sum, sum, t, false);
        DecRoundingError* e = errors[i + j];
        if (type == NumberType::Real) {
          if (productSide != 0 && decIsFinite(t)) e[0].add(0.5, decExponent(t));
          tallySum(e[0], sum, sumSide);
        } else if (type == NumberType::Complex) {
          const Limb *p = a.c[i], *q = cplxImag(p), *r = b.c[j], *s = cplxImag(r);
          tallyComplexTerm(e[0], p, r, q, s);
          tallyComplexTerm(e[1], p, s, q, r);
          tallySum(e[0], sum, cplxRealSide(sumSide));
          tallySum(e[1], cplxImag(sum), cplxImagSide(sumSide));
        }
      }
      if (appErrorCode() != kAppErrNone) break;
    }
    if (decimal && appErrorCode() == kAppErrNone && arithmeticError() == kErrNone) {
      const std::int64_t digits = gPolynomial.digits;
      for (int k = 0; k <= kMaxPolynomialDegree; ++k) {
        const Limb* c = result.c[k];
        const bool decided = errors[k][0].decides(c, digits) &&
                             (type == NumberType::Real || errors[k][1].decides(cplxImag(c), digits));
        if (decided) continue;
        valCopy(t, c);  // kept where the exact work is out of reach
        sides[k] = exactProductCoefficient(t, a, b, k, d);
        valCopy(result.c[k], t);
      }
    }
  }
  roundPolynomial(result, &sides);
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

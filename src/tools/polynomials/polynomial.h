#pragma once
// Polynomials of degree at most 20 over the real, complex or exact rational values of the
// current number type: sum, difference, product, integer power and division with remainder.
// Every operation runs synchronously on the calling thread, rounds each result coefficient to
// the page's digit count (real and complex) and ends by turning a left-over arithmetic error
// into the application error 1001.
#include <cstdint>

#include "numbers/decimal/number_value.h"
#include "numbers/integer/scratch.h"

namespace orv {

inline constexpr int kMaxPolynomialDegree = 20;
inline constexpr int kPolynomialCoefficients = kMaxPolynomialDegree + 1;

// c[i] is the coefficient of x^i, a value of valSize() bytes. The values normally lie one after
// the other on the thread's NumberHeap (allocatePolynomial); the caller records the heap top
// before and restores it after the whole calculation.
struct Polynomial {
  Limb* c[kPolynomialCoefficients] = {};
};

// The context every operation works in: set before each calculation.
struct PolynomialContext {
  std::int64_t digits = 10;  // the page's digit count; results are rounded to it
};
extern PolynomialContext gPolynomial;

// Real and Complex: working precision digits + 3 (error 100 from 10006 on); Rational: integer
// width 500 digits; any other type records 102. Also sets the number type and resets the
// window of automatic fixed notation to (-4, 10). False when an error was recorded.
bool setPolynomialArithmetic(NumberType type, std::int64_t digits);

// 21 zero coefficients on the NumberHeap.
Polynomial allocatePolynomial();
void setPolynomialZero(Polynomial& p);
void copyPolynomial(Polynomial& dst, const Polynomial& src);
// The highest i with a non-zero coefficient; -1 for the zero polynomial.
int polynomialDegree(const Polynomial& p);

// result = a + b, or a - b with subtract; result may be a or b.
void addPolynomials(Polynomial& result, const Polynomial& a, const Polynomial& b, bool subtract);
// result = a * b; result must not share storage with a or b (9000). A product term above x^20
// raises 3302.
void multiplyPolynomials(Polynomial& result, const Polynomial& a, const Polynomial& b);
// a = quotient * b + remainder with deg remainder < deg b. The quotient must not share storage
// with the others, nor the remainder with b (9000); the remainder may be a. A zero b raises
// 1002.
void dividePolynomials(Polynomial& quotient, Polynomial& remainder, const Polynomial& a,
                       const Polynomial& b);
// result = a^k for k in 0..20 (a^0 = 1, also for a zero a); result must not be a.
void powerPolynomial(Polynomial& result, const Polynomial& a, int k);
// k when p is a constant holding an integer 0..20; otherwise 3303 ("P1(x)", 20) and -1.
int exponentFromPolynomial(const Polynomial& p);

}  // namespace orv

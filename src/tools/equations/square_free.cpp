// Yun's algorithm over the Gaussian rationals (real coefficients are the usual case), with Euclid's
// algorithm for the greatest common divisors and each remainder made monic, which keeps the
// fractions near the size of the subresultants.
#include "tools/equations/square_free.h"

#include <algorithm>

#include "numbers/decimal/context.h"
#include "numbers/integer/big_unsigned.h"
#include "numbers/integer/rational.h"
#include "numbers/integer/width.h"

namespace orv {
namespace {

// Wider fractions than this make the split cost more than the iteration it saves.
constexpr std::int64_t kMaxFactorLimbs = 600;

// ---- modulo a prime p = 1 (mod 4), where -1 has the square root kUnit --------------------------

constexpr std::uint64_t kPrime = 2305843009213693973ull;
constexpr std::uint64_t kUnit = 1035093963448091331ull;

std::uint64_t mulMod(std::uint64_t a, std::uint64_t b) {
  return static_cast<std::uint64_t>(static_cast<DoubleLimb>(a) * b % kPrime);
}
std::uint64_t addMod(std::uint64_t a, std::uint64_t b) {
  return (a + b) % kPrime;
}
std::uint64_t subMod(std::uint64_t a, std::uint64_t b) {
  return a >= b ? a - b : a + kPrime - b;
}
std::uint64_t inverseMod(std::uint64_t a) {
  std::uint64_t result = 1, e = kPrime - 2;
  for (; e != 0; e >>= 1, a = mulMod(a, a))
    if ((e & 1) != 0) result = mulMod(result, a);
  return result;
}

// Degree of gcd(a, b) modulo the prime; a and b are destroyed.
int gcdDegreeMod(std::uint64_t* a, int da, std::uint64_t* b, int db) {
  const auto trim = [](const std::uint64_t* x, int d) {
    while (d >= 0 && x[d] == 0) --d;
    return d;
  };
  da = trim(a, da);
  db = trim(b, db);
  while (db >= 0) {
    const std::uint64_t inverse = inverseMod(b[db]);
    for (int k = da; k >= db; --k) {
      const std::uint64_t t = mulMod(a[k], inverse);
      for (int i = 0; i <= db; ++i) a[k - db + i] = subMod(a[k - db + i], mulMod(t, b[i]));
    }
    da = trim(a, db - 1);
    std::swap(a, b);
    std::swap(da, db);
  }
  return da;
}

// The Rational q modulo the prime; false when its denominator is a multiple of it.
bool residue(std::uint64_t* r, const Limb* q) {
  Limb numerator = 0, denominator = 0;
  divModWord(nullptr, &numerator, ratNumerator(q), kPrime);
  divModWord(nullptr, &denominator, ratDenominator(q), kPrime);
  if (denominator == 0) return false;
  *r = mulMod(numerator, inverseMod(denominator));
  if (q[0] != 0) *r = subMod(0, *r);
  return true;
}

// ---- Gaussian rationals (real part, imaginary part) at the current width ------------------------

std::size_t gaussWords() {
  return 2 * rationalWords();
}
Limb* imagPart(Limb* x) {
  return x + rationalWords();
}
const Limb* imagPart(const Limb* x) {
  return x + rationalWords();
}
void copyGauss(Limb* dst, const Limb* src) {
  std::copy(src, src + gaussWords(), dst);
}
bool isZero(const Limb* x) {
  return bigIsZero(ratNumerator(x)) && bigIsZero(ratNumerator(imagPart(x)));
}
void setZero(Limb* x) {
  setRationalZero(x);
  setRationalZero(imagPart(x));
}
void negate(Limb* x) {
  for (Limb* q : {x, imagPart(x)}) q[0] = q[0] != 0 ? 0 : 1;
}
void multiplyWordGauss(Limb* r, const Limb* a, Limb k) {
  multiplyRationalWord(r, a, k);
  multiplyRationalWord(imagPart(r), imagPart(a), k);
}
void subtractGauss(Limb* r, const Limb* a, const Limb* b) {
  addRational(r, a, b, true);
  addRational(imagPart(r), imagPart(a), imagPart(b), true);
}
// r = a b, or a / b with divide; r may be a or b.
void multiplyGauss(Limb* r, const Limb* a, const Limb* b, bool divide) {
  ScratchMark mark;
  const std::size_t rw = rationalWords();
  Limb* re = scratchAllocate(rw);
  Limb* im = scratchAllocate(rw);
  Limb* t = scratchAllocate(rw);
  Limb* norm = scratchAllocate(rw);
  const Limb* ar = a;
  const Limb* ai = imagPart(a);
  const Limb* br = b;
  const Limb* bi = imagPart(b);
  // (ar + ai i)(br + bi i), or the same with -bi over br^2 + bi^2
  multiplyRational(re, ar, br, false);
  multiplyRational(t, ai, bi, false);
  addRational(re, re, t, !divide);
  multiplyRational(im, ai, br, false);
  multiplyRational(t, ar, bi, false);
  addRational(im, im, t, divide);
  if (divide) {
    multiplyRational(norm, br, br, false);
    multiplyRational(t, bi, bi, false);
    addRational(norm, norm, t, false);
    multiplyRational(re, re, norm, true);
    multiplyRational(im, im, norm, true);
  }
  std::copy(re, re + rw, r);
  std::copy(im, im + rw, imagPart(r));
}

// ---- polynomials of Gaussian rationals --------------------------------------------------------

struct Poly {
  Limb* c = nullptr;  // kMaxEquationDegree + 1 coefficients
  int degree = -1;    // -1 for the zero polynomial
  Limb* at(int k) const { return c + static_cast<std::size_t>(k) * gaussWords(); }
};

Poly newPoly() {
  return Poly{scratchAllocate((kMaxEquationDegree + 1) * gaussWords()), -1};
}

void trim(Poly& a) {
  while (a.degree >= 0 && isZero(a.at(a.degree))) --a.degree;
}

void copyPoly(Poly& dst, const Poly& src) {
  std::copy(src.c, src.c + static_cast<std::size_t>(src.degree + 1) * gaussWords(), dst.c);
  dst.degree = src.degree;
}

void derivative(Poly& dst, const Poly& a) {
  dst.degree = a.degree - 1;
  for (int k = 0; k < a.degree; ++k)
    multiplyWordGauss(dst.at(k), a.at(k + 1), static_cast<Limb>(k + 1));
  trim(dst);
}

void makeMonic(Poly& a) {
  if (a.degree < 0) return;
  ScratchMark mark;
  Limb* lead = scratchAllocate(gaussWords());
  copyGauss(lead, a.at(a.degree));
  for (int k = 0; k <= a.degree; ++k) multiplyGauss(a.at(k), a.at(k), lead, true);
}

// a := a mod b (b non-zero); with quotient, a = quotient b + remainder.
void divide(Poly& a, const Poly& b, Poly* quotient) {
  ScratchMark mark;
  Limb* t = scratchAllocate(gaussWords());
  Limb* u = scratchAllocate(gaussWords());
  if (quotient != nullptr) quotient->degree = std::max(-1, a.degree - b.degree);
  for (int k = a.degree; k >= b.degree; --k) {
    multiplyGauss(t, a.at(k), b.at(b.degree), true);
    if (quotient != nullptr) copyGauss(quotient->at(k - b.degree), t);
    setZero(a.at(k));
    for (int i = 0; i < b.degree; ++i) {
      multiplyGauss(u, t, b.at(i), false);
      subtractGauss(a.at(k - b.degree + i), a.at(k - b.degree + i), u);
    }
  }
  a.degree = std::min(a.degree, b.degree - 1);
  trim(a);
}

// The exact quotient a / b.
void divideExact(Poly& quotient, const Poly& a, const Poly& b) {
  ScratchMark mark;
  Poly rest = newPoly();
  copyPoly(rest, a);
  divide(rest, b, &quotient);
}

// The monic gcd of a and b (not both zero).
void gcdMonic(Poly& g, const Poly& a, const Poly& b) {
  ScratchMark mark;
  Poly x = newPoly();
  Poly y = newPoly();
  copyPoly(x, a);
  copyPoly(y, b);
  while (y.degree >= 0) {
    divide(x, y, nullptr);
    makeMonic(x);
    std::swap(x, y);
  }
  makeMonic(x);
  copyPoly(g, x);
}

// dst = a - b.
void subtractPoly(Poly& dst, const Poly& a, const Poly& b) {
  const int degree = std::max(a.degree, b.degree);
  for (int k = 0; k <= degree; ++k) {
    if (k > b.degree) {
      copyGauss(dst.at(k), a.at(k));
    } else if (k > a.degree) {
      copyGauss(dst.at(k), b.at(k));
      negate(dst.at(k));
    } else {
      subtractGauss(dst.at(k), a.at(k), b.at(k));
    }
  }
  dst.degree = degree;
  trim(dst);
}

std::int64_t largestLength(const Limb* coefficients, int degree) {
  std::size_t longest = 1;
  for (int k = 0; k <= 2 * degree + 1; ++k) {
    const Limb* q = coefficients + static_cast<std::size_t>(k) * rationalWords();
    longest = std::max({longest, bigLength(ratNumerator(q)), bigLength(ratDenominator(q))});
  }
  return static_cast<std::int64_t>(longest);
}

}  // namespace

bool squareFreeModular(const Limb* coefficients, std::int64_t width, int degree) {
  const IntegerWidthScope scope;
  setIntegerWidthFromLimbs(width);
  std::uint64_t f[kMaxEquationDegree + 1] = {};
  std::uint64_t df[kMaxEquationDegree + 1] = {};
  for (int k = 0; k <= degree; ++k) {
    const Limb* x = coefficients + static_cast<std::size_t>(k) * gaussWords();
    std::uint64_t re = 0, im = 0;
    if (!residue(&re, x) || !residue(&im, imagPart(x))) return false;
    f[k] = addMod(re, mulMod(im, kUnit));
  }
  if (f[degree] == 0) return false;
  for (int k = 0; k < degree; ++k) df[k] = mulMod(f[k + 1], static_cast<std::uint64_t>(k + 1));
  return gcdDegreeMod(f, degree, df, degree - 1) == 0;
}

bool splitIntoSquareFreeFactors(const Limb* coefficients, std::int64_t width, int degree,
                                SquareFreeFactors& out) {
  out.count = 0;
  if (degree < 2 || squareFreeModular(coefficients, width, degree)) return false;
  const IntegerWidthScope scope;
  setIntegerWidthFromLimbs(width);
  // Euclid's remainders of f and f' grow to about twice the degree times the input's size.
  const std::int64_t limbs =
      std::min<std::int64_t>(kMaxFactorLimbs, 24 * largestLength(coefficients, degree) + 8);
  const std::size_t inputWords = rationalWords();
  setIntegerWidthFromLimbs(limbs);
  const std::size_t gw = gaussWords();
  // Room for the factors first: their degrees plus one add up to at most 2 (degree + 1).
  Limb* storage = scratchAllocate(static_cast<std::size_t>(2 * (degree + 1)) * gw);
  const std::uint32_t saved = openErrorScope();
  bool split = false;
  {
    ScratchMark mark;
    Poly f = newPoly();
    for (int k = 0; k <= 2 * degree + 1; ++k) {
      const Limb* q = coefficients + static_cast<std::size_t>(k) * inputWords;
      Limb* r = f.c + static_cast<std::size_t>(k) * rationalWords();
      r[0] = q[0];
      resize(ratNumerator(r), limbs, q + 1, width);
      resize(ratDenominator(r), limbs, q + 1 + width, width);
    }
    f.degree = degree;
    Poly df = newPoly(), g = newPoly(), b = newPoly(), c = newPoly(), d = newPoly();
    Poly db = newPoly(), a = newPoly(), t = newPoly();
    derivative(df, f);
    gcdMonic(g, f, df);
    divideExact(b, f, g);
    divideExact(c, df, g);
    derivative(db, b);
    subtractPoly(d, c, db);
    Limb* next = storage;
    for (int k = 1; b.degree > 0 && arithmeticError() == kErrNone; ++k) {
      gcdMonic(a, b, d);
      if (a.degree > 0 && out.count < kMaxEquationDegree) {
        std::copy(a.c, a.c + static_cast<std::size_t>(a.degree + 1) * gw, next);
        out.coefficients[out.count] = next;
        out.degree[out.count] = a.degree;
        out.multiplicity[out.count] = k;
        ++out.count;
        next += static_cast<std::size_t>(a.degree + 1) * gw;
      }
      divideExact(t, b, a);
      copyPoly(b, t);
      divideExact(c, d, a);
      derivative(db, b);
      subtractPoly(d, c, db);
    }
    split = arithmeticError() == kErrNone && !(out.count == 1 && out.multiplicity[0] == 1);
  }
  clearArithmeticError();
  closeErrorScope(saved);
  if (!split) out.count = 0;
  out.width = limbs;
  return split;
}

}  // namespace orv

// The exact stage for rational coefficients. The numeric roots, already known to the requested
// digits, name the rational candidates directly (no search over divisors of a_0 and a_n);
// exact synthetic division confirms each one. What is left of degree 1 or 2 gets a closed form.
// The 128-bit rationals overflow quietly here: a candidate that overflows fails, a closed form
// that overflows stays without text, and the roots keep their numeric values.
#include <algorithm>
#include <utility>

#include "app/app_error.h"
#include "app/text_buffer.h"
#include "numbers/cancel.h"
#include "numbers/decimal/complex.h"
#include "numbers/decimal/conversions.h"
#include "numbers/decimal/decimal.h"
#include "numbers/decimal/number_text.h"
#include "numbers/factoring/factor_wide.h"
#include "numbers/functions/functions.h"
#include "numbers/integer/big_unsigned.h"
#include "numbers/integer/integer_functions.h"
#include "numbers/integer/rational.h"
#include "tools/equations/equations.h"

namespace orv {
namespace {

constexpr int kNoSlot = -1;

Limb* ratAllocate() {
  return scratchAllocate(rationalWords());
}
bool ratIsZero(const Limb* q) {
  return bigIsZero(ratNumerator(q));
}
bool ratIsNegative(const Limb* q) {
  return q[0] != 0 && !ratIsZero(q);
}
void ratNegate(Limb* q) {
  q[0] = q[0] != 0 ? 0 : 1;
}
void ratFromBig(Limb* q, const Limb* numerator, bool negative) {
  bigCopy(ratNumerator(q), numerator);
  bigSetWord(ratDenominator(q), 1);
  q[0] = negative ? 1 : 0;
}
bool atLeastWord(const Limb* a, Limb d) {
  for (std::size_t k = 1; k < bigWidth(); ++k)
    if (a[k] != 0) return true;
  return a[0] >= d;
}
bool ratIsInteger(const Limb* q) {
  ScratchMark mark;
  Limb* one = bigScratch();
  bigSetWord(one, 1);
  return compare(ratDenominator(q), one) == 0;
}

// The rational at the current precision and width.
void rationalToDecimal(Limb* dst, const Limb* q) {
  rationalToDecAt(dst, gDecimal.precisionDigits, q, static_cast<std::int64_t>(bigWidth()));
}

void rationalToComplex(Limb* dst, const Limb* q) {
  rationalToCplxAt(dst, gDecimal.precisionDigits, q, static_cast<std::int64_t>(bigWidth()));
}

// x = the rational q rounded once to digits (x at the current precision): the quotient of its
// numerator and denominator, both exact at 20 digits a word, with guard digits, and on a
// half-way point its side from the exact product.
void exactValue(Limb* x, const Limb* q, std::int64_t digits) {
  const auto width = static_cast<std::int64_t>(bigWidth());
  const std::int64_t wide = std::max<std::int64_t>(digits + 3, 20 * width + 2);
  const std::int64_t precision = gDecimal.precisionDigits;
  PrecisionScope scope;
  ScratchMark mark;
  Limb* a = scratchAllocate(decWordsFor(wide));
  Limb* b = scratchAllocate(decWordsFor(wide));
  Limb* v = scratchAllocate(decWordsFor(wide));
  scope.set(wide);
  decFromBig(a, ratNumerator(q), width);
  decFromBig(b, ratDenominator(q), width);
  const int side = decRoundWithSide(v, decCallWithGuard2(v, a, b, 3, decDivide));
  decRoundDigitsFrom(v, v, digits, decQuotientSide(v, a, b, side, digits));
  if (ratIsNegative(q)) decNegate(v);
  scope.restore();
  decConvertPrecision(x, precision, v, wide);  // digits <= precision: nothing is dropped
}

// x = r + c sqrt(radicand) (r null: c sqrt(radicand)), r and c rational and the radicand an
// integer that is no square, rounded once to digits (x at the current precision): the value is
// irrational, so never on a half-way point; it is worked with more digits, twice as many each
// time, until its errors leave its rounding decided. At the last try it is taken as it is.
void surdValue(Limb* x, const Limb* r, const Limb* c, const Limb* radicand, std::int64_t digits) {
  const auto width = static_cast<std::int64_t>(bigWidth());
  const std::int64_t precision = gDecimal.precisionDigits;
  PrecisionScope scope;
  for (std::int64_t extra = 20;; extra *= 2) {
    const std::int64_t q = std::max(precision, 20 * width + 2) + extra;
    const bool last = q + 2 * extra > kDecMaxDigits;
    ScratchMark mark;
    Limb* a = scratchAllocate(decWordsFor(q));
    Limb* b = scratchAllocate(decWordsFor(q));
    Limb* v = scratchAllocate(decWordsFor(q));
    Limb* u = scratchAllocate(decWordsFor(q));
    scope.set(q);
    // c (within 0.51 units), its square root factor (within one unit), their product: up to
    // 0.5 + 10 (0.51 + 1) units of the product, a unit of c or of the root weighing up to ten
    // of the product's.
    const auto quotient = [&](Limb* dst, const Limb* rational) {
      decFromBig(a, ratNumerator(rational), width);  // exact: 20 digits a word
      decFromBig(b, ratDenominator(rational), width);
      decRound(dst, decCallWithGuard2(dst, a, b, 3, decDivide));
      if (ratIsNegative(rational)) decNegate(dst);
    };
    quotient(v, c);
    decFromBig(a, radicand, width);
    decSqrt(u, a);
    decRound(v, decMultiply(v, v, u));
    DecRoundingError error;
    if (decIsFinite(v)) error.add(16, decExponent(v));
    if (r != nullptr && !ratIsZero(r)) {
      quotient(u, r);
      if (decIsFinite(u)) error.add(0.51, decExponent(u));
      decRound(v, decAdd(v, u, v));
      if (decIsFinite(v)) error.add(0.5, decExponent(v));
    }
    if (last || error.decides(v, digits)) {
      decRoundDigits(v, v, digits);
      scope.restore();
      decConvertPrecision(x, precision, v, q);  // digits <= precision: nothing is dropped
      return;
    }
  }
}

// An entry's value from its exact real and imaginary parts (im null: real).
void setExactValue(RootEntry& entry, const Limb* re, const Limb* im, std::int64_t digits) {
  exactValue(entry.value, re, digits);
  if (im == nullptr)
    decSetZero(cplxImag(entry.value), 0);
  else
    exactValue(cplxImag(entry.value), im, digits);
}

// Appends text(q), or with forceSign "+" before a non-negative q.
void appendRational(TextBuffer& out, const Limb* q, bool forceSign) {
  char16_t text[256];
  const std::int64_t length =
      formatRational(text, 255, q, forceSign ? TextFlag::ForceSign : TextFlags{0});
  appendText(out, std::u16string_view(text, static_cast<std::size_t>(length)));
}

// Copies a text into an entry, cut with "…" beyond 228 characters (9002).
void storeText(RootEntry& entry, TextBuffer& text) {
  finish(text);
  std::copy(text.text, text.text + text.length + 1, entry.exact);
}

// The entries' arithmetic errors are the quiet overflows described above; 300 means a text did
// not fit and becomes 9002. Either way the code is cleared.
bool quietOverflow() {
  const std::uint32_t error = arithmeticError();
  if (error == kErrBufferTooSmall) raiseAppError(kAppErrStringBufferOverflow);
  clearArithmeticError();
  return error != kErrNone;
}

// The root -a_0 / a_1, its text and its value rounded once from it.
void solveLinearExact(const Limb* p, std::int64_t digits, RootEntry& entry) {
  ScratchMark mark;
  const std::uint32_t saved = openErrorScope();
  Limb* root = ratAllocate();
  multiplyRational(root, p, p + rationalWords(), true);
  ratNegate(root);
  char16_t storage[kExactTextCapacity + 1];
  TextBuffer text = makeTextBuffer(storage, kExactTextCapacity);
  appendRational(text, root, false);
  if (quietOverflow()) text.length = 0;
  if (text.length > 0) setExactValue(entry, root, nullptr, digits);
  storeText(entry, text);
  closeErrorScope(saved);
}

// +c' (first) or -c' (second) in the forms of a square-root expression.
void appendSurd(TextBuffer& out, const Limb* r, const Limb* c, bool negative, const Limb* radicand,
                bool imaginary) {
  ScratchMark mark;
  Limb* signedC = ratAllocate();
  std::copy(c, c + rationalWords(), signedC);
  if (negative) ratNegate(signedC);
  const bool withR = !ratIsZero(r);
  if (withR) appendRational(out, r, false);
  const std::int64_t before = out.length;
  appendRational(out, signedC, withR);
  Limb* one = bigScratch();
  bigSetWord(one, 1);
  const bool unitRadicand = compare(radicand, one) == 0;
  if (!unitRadicand) {
    const bool unitC = ratIsInteger(c) && compare(ratNumerator(c), one) == 0;
    if (unitC && out.length > before && out.length <= out.capacity)
      --out.length;  // "1*sqrt(5)" reads "sqrt(5)"
    else
      appendChar(out, u'*');
    appendText(out, u"sqrt(");
    char16_t digits[64];
    Limb* radicandRational = ratAllocate();
    ratFromBig(radicandRational, radicand, false);
    const std::int64_t length = formatRational(digits, 63, radicandRational, 0);
    appendText(out, std::u16string_view(digits, static_cast<std::size_t>(length)));
    appendChar(out, u')');
  }
  if (imaginary) {
    appendChar(out, u'*');
    appendChar(out, gNumberText.imaginaryUnits[0]);
  }
}

// Closed form of a x^2 + b x + c (p: c, b, a back to back) into two entries.
void solveQuadraticExact(const Limb* p, std::int64_t digits, RootEntry& first, RootEntry& second) {
  ScratchMark mark;
  const std::uint32_t saved = openErrorScope();
  const std::size_t rw = rationalWords();
  const Limb* c = p;
  const Limb* b = p + rw;
  const Limb* a = p + 2 * rw;
  Limb* delta = ratAllocate();
  Limb* t = ratAllocate();
  Limb* twoA = ratAllocate();
  Limb* r = ratAllocate();
  Limb* cPrime = ratAllocate();
  multiplyRational(delta, b, b, false);
  multiplyRational(t, a, c, false);
  multiplyRationalWord(t, t, 4);
  addRational(delta, delta, t, true);
  multiplyRationalWord(twoA, a, 2);
  multiplyRational(r, b, twoA, true);
  ratNegate(r);

  Limb* s1 = bigScratch();
  Limb* t1 = bigScratch();
  Limb* s2 = bigScratch();
  Limb* t2 = bigScratch();
  Limb* radicand = bigScratch();
  squareFreeSplit(s1, t1, ratNumerator(delta));
  squareFreeSplit(s2, t2, ratDenominator(delta));
  multiply(radicand, t1, t2);
  Limb* q = ratAllocate();
  ratFromBig(cPrime, s1, false);
  multiply(s2, s2, t2);
  ratFromBig(q, s2, false);
  multiplyRational(cPrime, cPrime, q, true);
  multiplyRational(cPrime, cPrime, twoA, true);

  char16_t storage[2][kExactTextCapacity + 1];
  TextBuffer text[2] = {makeTextBuffer(storage[0], kExactTextCapacity),
                        makeTextBuffer(storage[1], kExactTextCapacity)};
  const bool negativeDelta = ratIsNegative(delta);
  Limb* one = bigScratch();
  bigSetWord(one, 1);
  if (ratIsZero(delta)) {
    for (TextBuffer& x : text) appendRational(x, r, false);
  } else if (compare(radicand, one) != 0 || negativeDelta) {
    for (int k = 0; k < 2; ++k) appendSurd(text[k], r, cPrime, k == 1, radicand, negativeDelta);
  } else {
    for (int k = 0; k < 2; ++k) {
      addRational(q, r, cPrime, k == 1);
      appendRational(text[k], q, false);
    }
  }
  if (quietOverflow()) text[0].length = text[1].length = 0;

  if (text[0].length > 0 && text[1].length > 0) {
    Limb* dd = decAllocate();
    Limb* w = cplxAllocate();
    Limb* minusB = cplxAllocate();
    Limb* denominator = cplxAllocate();
    rationalToDecimal(dd, delta);
    rationalToComplex(minusB, b);
    cplxNegate(minusB, minusB);
    rationalToComplex(denominator, twoA);
    decCopy(w, dd);
    w[0] &= ~Limb{1};
    decSqrt(w, w);
    decSetZero(cplxImag(w), 0);
    if (negativeDelta) {
      decCopy(cplxImag(w), w);
      decSetZero(w, 0);
    }
    Limb* x = cplxAllocate();
    RootEntry* entries[2] = {&first, &second};
    for (int k = 0; k < 2; ++k) {
      if (k == 0)
        cplxAdd(x, minusB, w);
      else
        cplxSubtract(x, minusB, w);
      cplxDivide(x, x, denominator);
      cplxRoundDigits(entries[k]->value, x, digits);
    }
    // Each part from its exact form, rounded once: r + c' and r - c' for a radicand of 1, r and
    // +-c' sqrt(R') worked with enough digits otherwise; the real part r of a complex pair.
    const bool rationalRoots = ratIsZero(delta) || compare(radicand, one) == 0;
    for (int k = 0; k < 2; ++k) {
      Limb* value = entries[k]->value;
      std::copy(cPrime, cPrime + rationalWords(), q);
      if (k == 1) ratNegate(q);
      if (negativeDelta) {
        exactValue(value, r, digits);
        if (rationalRoots)
          exactValue(cplxImag(value), q, digits);
        else
          surdValue(cplxImag(value), nullptr, q, radicand, digits);
      } else if (rationalRoots) {
        addRational(q, r, cPrime, k == 1);
        setExactValue(*entries[k], q, nullptr, digits);
      } else {
        surdValue(value, r, q, radicand, digits);
        decSetZero(cplxImag(value), 0);
      }
    }
  }
  storeText(first, text[0]);
  storeText(second, text[1]);
  quietOverflow();
  closeErrorScope(saved);
}

// Synthetic division of p (degree m) by x - q into quotient; true when q is a root. Overflow
// makes it fail and leaves no error behind.
bool divideByRoot(Limb* quotient, const Limb* p, int m, const Limb* q) {
  const std::size_t rw = rationalWords();
  ScratchMark mark;
  const std::uint32_t saved = openErrorScope();
  Limb* t = ratAllocate();
  std::copy(p + m * rw, p + (m + 1) * rw, t);
  for (int k = m - 1; k >= 0; --k) {
    std::copy(t, t + rw, quotient + k * rw);
    multiplyRational(t, t, q, false);
    addRational(t, t, p + k * rw, false);
  }
  const bool root = arithmeticError() == kErrNone && ratIsZero(t);
  clearArithmeticError();
  closeErrorScope(saved);
  return root;
}

// g as a rational when it is an integer of the current width; false otherwise.
bool integerCandidate(Limb* candidate, const Limb* g) {
  if (!decIsInteger(g) && !decIsZero(g)) return false;
  const std::uint32_t saved = openErrorScope();
  decToBig(ratNumerator(candidate), static_cast<std::int64_t>(bigWidth()), g);
  const bool fits = arithmeticError() == kErrNone;
  clearArithmeticError();
  closeErrorScope(saved);
  bigSetWord(ratDenominator(candidate), 1);
  candidate[0] = decIsZero(g) ? 0 : static_cast<Limb>(decSign(g));
  return fits;
}

void solveRationalRoots(const Limb* coefficients, int degree, std::int64_t digits,
                        RootList& roots) {
  const std::size_t rw = rationalWords();
  ScratchMark mark;
  Limb* p = scratchAllocate(static_cast<std::size_t>(degree + 1) * rw);
  Limb* quotient = scratchAllocate(static_cast<std::size_t>(degree + 1) * rw);
  std::copy(coefficients, coefficients + (degree + 1) * rw, p);
  const std::uint32_t saved = openErrorScope();
  Limb* scale = ratAllocate();
  for (int k = 0; k <= degree; ++k) {
    if (ratIsInteger(p + k * rw)) continue;
    ratFromBig(scale, ratDenominator(p + k * rw), false);
    for (int j = 0; j <= degree; ++j) multiplyRational(p + j * rw, p + j * rw, scale, false);
  }
  // Coefficients that overflowed while being made integral would confirm false roots.
  const bool integral = arithmeticError() == kErrNone;
  clearArithmeticError();
  if (!integral) {
    closeErrorScope(saved);
    return;
  }

  int m = degree;
  int unresolved[2] = {kNoSlot, kNoSlot};
  const auto markUnresolved = [&](int i) {
    if (unresolved[0] == kNoSlot)
      unresolved[0] = i;
    else if (unresolved[1] == kNoSlot)
      unresolved[1] = i;
  };
  Limb* g = decAllocate();
  Limb* h = decAllocate();
  Limb* lead = decAllocate();
  Limb* candidate = ratAllocate();
  for (int i = 0; i < degree; ++i) {
    RootEntry& entry = roots.entries[i];
    if (!cplxIsReal(entry.value)) {
      markUnresolved(i);
      continue;
    }
    const Limb* x = entry.value;
    bool found = false;
    decRoundDigits(g, x, digits - 2);
    if (integerCandidate(candidate, g)) found = divideByRoot(quotient, p, m, candidate);
    if (!found) {
      const Limb* am = p + m * rw;
      rationalToDecimal(lead, am);
      decRound(h, decMultiply(h, x, lead));
      decRoundDigits(h, h, digits - 2);
      if (integerCandidate(candidate, h)) {
        const bool negative = decSign(x) != 0 && !decIsZero(x);
        candidate[0] = 0;
        Limb* magnitude = ratAllocate();
        std::copy(am, am + rw, magnitude);
        magnitude[0] = 0;
        multiplyRational(candidate, candidate, magnitude, true);
        candidate[0] = negative && !ratIsZero(candidate) ? 1 : 0;
        const bool ok = arithmeticError() == kErrNone;
        clearArithmeticError();
        if (ok) found = divideByRoot(quotient, p, m, candidate);
      }
    }
    if (!found) {
      markUnresolved(i);
      continue;
    }
    std::copy(quotient, quotient + m * rw, p);
    --m;
    setExactValue(entry, candidate, nullptr, digits);
    char16_t storage[kExactTextCapacity + 1];
    TextBuffer text = makeTextBuffer(storage, kExactTextCapacity);
    appendRational(text, candidate, false);
    storeText(entry, text);
  }
  clearArithmeticError();
  closeErrorScope(saved);

  if (m == 1) {
    if (unresolved[0] == kNoSlot)
      raiseAppError(kAppErrInternal);
    else
      solveLinearExact(p, digits, roots.entries[unresolved[0]]);
  } else if (m == 2) {
    if (unresolved[0] == kNoSlot || unresolved[1] == kNoSlot)
      raiseAppError(kAppErrInternal);
    else
      solveQuadraticExact(p, digits, roots.entries[unresolved[0]], roots.entries[unresolved[1]]);
  }
  clearArithmeticError();
}

}  // namespace

namespace {

void setWide(Limb* r, U128 v) {
  bigSetWord(r, static_cast<Limb>(v));
  if (bigWidth() > 1) r[1] = static_cast<Limb>(v >> 64);
}

// The split from the prime factorization, for values below 2^128; false when a stop request
// ended the factorization (nothing written).
bool squareFreeSplitFactored(Limb* s, Limb* t, U128 w) {
  WideFactors factors;
  if (factorWide(w, factors, computationCancel()) != FactorOutcome::kComplete) return false;
  U128 square = 1, free = 1;
  for (int i = 0; i < factors.count; ++i) {
    for (std::uint64_t k = 0; k + 1 < factors.exponents[i]; k += 2) square *= factors.primes[i];
    if (factors.exponents[i] % 2 != 0) free *= factors.primes[i];
  }
  setWide(s, square);
  setWide(t, free);
  return true;
}

}  // namespace

void squareFreeSplit(Limb* s, Limb* t, const Limb* w0) {
  if (bigLength(w0) <= 2 && !bigIsZero(w0)) {
    const U128 w = (bigWidth() > 1 ? static_cast<U128>(w0[1]) << 64 : 0) | w0[0];
    if (squareFreeSplitFactored(s, t, w)) return;
    bigSetWord(s, 1);  // stopped: the radicand stays unsplit
    bigCopy(t, w0);
    return;
  }
  ScratchMark mark;
  Limb* w = bigScratch();
  Limb* root = bigScratch();
  Limb* q = bigScratch();
  Limb* q2 = bigScratch();
  bigCopy(w, w0);
  bigSetWord(s, 1);
  bigSetWord(t, 1);
  std::uint64_t d = 2;
  for (;;) {
    if (squareRootFloor(root, w)) {
      multiply(s, s, root);
      return;
    }
    if (rootFloorWord(root, w, 3)) {
      multiply(s, s, root);
      bigCopy(w, root);
      continue;
    }
    bool factorFound = false;
    // root is floor(cbrt(w)); a cofactor without factors up to it is a prime or a product of
    // two distinct primes (a square was caught above), so it is square-free.
    while (atLeastWord(root, d)) {
      if (computationCancel().requested()) {
        multiply(t, t, w);
        return;
      }
      Limb rest = 0;
      divModWord(q, &rest, w, d);
      if (rest == 0) {
        factorFound = true;
        // while d^2 divides w (two word divisions: d^2 need not fit a word)
        for (;;) {
          divModWord(q, &rest, w, d);
          if (rest != 0) break;
          divModWord(q2, &rest, q, d);
          if (rest != 0) break;
          bigCopy(w, q2);
          multiplyWord(s, s, d);
        }
        divModWord(q, &rest, w, d);
        if (rest == 0) {
          multiplyWord(t, t, d);
          bigCopy(w, q);
        }
      }
      d = d == 2 ? 3 : d + 2;
      if (factorFound) break;
    }
    if (!factorFound) {
      multiply(t, t, w);
      return;
    }
  }
}

void solvePolynomialExact(const Limb* coefficients, int degree, std::int64_t digits,
                          std::uint32_t flags, RootList& roots) {
  roots.count = -1;
  if (degree < 1 || degree > kMaxEquationDegree) {
    raiseAppError(kAppErrInternal);
    return;
  }
  const std::size_t rw = rationalWords();
  {
    ScratchMark mark;
    const std::size_t cw = cplxWords();
    Limb* numeric = scratchAllocate(static_cast<std::size_t>(degree + 1) * cw);
    for (int k = 0; k <= degree; ++k) rationalToComplex(numeric + k * cw, coefficients + k * rw);
    solvePolynomialNumericWithRationals(numeric, coefficients, degree, digits, KeepDuplicates,
                                        roots);
  }
  if (appErrorCode() == 0) {
    if (degree == 1)
      solveLinearExact(coefficients, digits, roots.entries[0]);
    else if (degree == 2)
      solveQuadraticExact(coefficients, digits, roots.entries[0], roots.entries[1]);
    else
      solveRationalRoots(coefficients, degree, digits, roots);
  }
  if (appErrorCode() != 0) {
    roots.count = -1;
    return;
  }
  sortRoots(roots);
  mergeEqualRoots(roots);
  if ((flags & RealRootsOnly) != 0) keepRealRoots(roots);
}

}  // namespace orv

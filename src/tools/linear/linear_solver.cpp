// Gaussian elimination with partial pivoting and back substitution into parameter slots. A sum
// below 10^-digits times the larger of its two terms is cancellation noise and is snapped to zero,
// so rounding noise does not turn a dependent equation into an independent one; a value that is
// merely small (a system scaled by 1e-11, a quotient) keeps its value.
#include <string>
#include <vector>

#include "app/app_error.h"
#include "app/ui_text.h"
#include "app/unicode.h"
#include "numbers/decimal/complex.h"
#include "numbers/integer/big_unsigned.h"
#include "numbers/integer/rational.h"
#include "numbers/integer/width.h"
#include "tools/linear/linear.h"

namespace orv {
namespace {

// The three operations the typed values lack, for the types the solver accepts.
void linearAdd(Limb* dst, const Limb* a, const Limb* b) {
  // The type is looked up on every call, so one elimination serves all three types. The
  // destination may be the first operand, as addSnapped uses it.
  switch (currentNumberType()) {
    case NumberType::Real: decRound(dst, decAdd(dst, a, b)); return;
    case NumberType::Complex: cplxAdd(dst, a, b); return;
    case NumberType::Rational: addRational(dst, a, b, false); return;
    // An unsupported type records an error and leaves dst unwritten; callers learn of it through
    // arithmeticError() and not through a return value.
    default: recordArithmeticError(kErrUnknownNumberType); return;
  }
}

void linearMultiply(Limb* dst, const Limb* a, const Limb* b) {
  switch (currentNumberType()) {
    case NumberType::Real: decRound(dst, decMultiply(dst, a, b)); return;
    case NumberType::Complex: cplxMultiply(dst, a, b); return;
    case NumberType::Rational: multiplyRational(dst, a, b, false); return;
    default: recordArithmeticError(kErrUnknownNumberType); return;
  }
}

// The divisor must not be zero. Both callers see to that: eliminate skips a column whose pivot is
// zero, and substitute divides only by a nonzero diagonal. The destination may be the dividend.
void linearDivide(Limb* dst, const Limb* a, const Limb* b) {
  switch (currentNumberType()) {
    case NumberType::Real: decRound(dst, decCallWithGuard2(dst, a, b, 3, decDivide)); return;
    case NumberType::Complex: cplxDivide(dst, a, b); return;
    // The last argument selects division; linearMultiply passes false to the same function.
    case NumberType::Rational: multiplyRational(dst, a, b, true); return;
    default: recordArithmeticError(kErrUnknownNumberType); return;
  }
}

// What tells cancellation noise from a small value: epsilon = 10^-digits, and room for one
// decimal bound.
struct Noise {
  const Limb* epsilon;
  // One shared work value, overwritten by each snapped addition, so its content means nothing
  // between calls.
  Limb* bound;
};

// a = a + b (decimal, rounded); the sum becomes +0 when |a + b| < epsilon * max(|a|, |b|).
void addDecimalSnapped(Limb* a, const Limb* b, const Noise& noise) {
  // The larger term must be chosen and the bound computed before the sum overwrites a. With digits
  // = 10, 1 + (-1 + 1e-12) leaves 1e-12, below the bound 1e-10, and becomes zero; 1e-11 + 0 has
  // the bound 1e-21 and stays.
  const Limb* larger = decCompare(a, b, true) >= 0 ? a : b;
  decRound(noise.bound, decMultiply(noise.bound, larger, noise.epsilon));
  decRound(a, decAdd(a, a, b));
  if (decCompare(a, noise.bound, true) < 0) decSetZero(a, 0);
}

// a = a + b, snapped part by part for real and complex values; exact rationals are left alone.
void addSnapped(Limb* a, const Limb* b, const Noise& noise) {
  switch (currentNumberType()) {
    case NumberType::Real:
      addDecimalSnapped(a, b, noise);
      return;
    case NumberType::Complex:
      addDecimalSnapped(a, b, noise);
      // The imaginary part is measured against its own terms, so a small imaginary part beside a
      // large real one is not taken for noise.
      addDecimalSnapped(cplxImag(a), cplxImag(b), noise);
      return;
    default:
      linearAdd(a, a, b);
      return;
  }
}

bool typeAccepted() {
  const NumberType t = currentNumberType();
  return t == NumberType::Real || t == NumberType::Complex || t == NumberType::Rational;
}

// Brings the matrix to upper triangular form in place. first and second are work values of the
// caller, used for magnitudes during the pivot search and then for factor and product. Errors are
// checked once per column, so the current column is finished before the loop stops.
void eliminate(LinearMatrix& m, const Noise& noise, Limb* first, Limb* second) {
  const std::size_t s = m.valueSize;
  const std::int64_t n = m.n;
  for (std::int64_t j = 0; j + 1 < n && arithmeticError() == 0; ++j) {
    Limb* pivot = first;
    Limb* candidate = second;
    valAbs(pivot, linearValue(m.rows[j], j, s));
    for (std::int64_t r = j + 1; r < n; ++r) {
      valAbs(candidate, linearValue(m.rows[r], j, s));
      // Strictly greater, so of equal magnitudes the upper row stays. Taking the largest pivot
      // keeps the factors at magnitude 1 or below, which limits the growth of rounding errors.
      if (valCompare(candidate, pivot) > 0) {
        // Only the row pointers change places; no values are copied. The caller's matrix therefore
        // comes back with its rows in a different order.
        Limb* t = m.rows[j];
        m.rows[j] = m.rows[r];
        m.rows[r] = t;
        valCopy(pivot, candidate);
      }
    }
    // The largest magnitude being zero means that the column is already zero from row j down:
    // there is nothing to eliminate, and a division by this pivot must not happen.
    if (valIsZero(pivot)) continue;
    // The magnitudes are done with; the same two values hold the factor and the product.
    Limb* f = first;
    Limb* product = second;
    const Limb* pivotRow = m.rows[j];
    for (std::int64_t r = j + 1; r < n; ++r) {
      Limb* row = m.rows[r];
      linearDivide(f, linearValue(row, j, s), linearValue(pivotRow, j, s));
      // The negated factor turns the subtraction into an addition. With pivot row (2, 1 | 4) and
      // row (1, 2 | 0) f is -1/2, and the row becomes (0, 3/2 | -2).
      valNegate(f, f);
      // Set to an exact zero, since a computed one could keep a rounding remainder. It has to
      // follow the division, which still reads this entry.
      valSetZero(linearValue(row, j, s));
      // Runs to n inclusive, because column n holds the right-hand side.
      for (std::int64_t c = j + 1; c <= n; ++c) {
        Limb* a = linearValue(row, c, s);
        linearMultiply(product, linearValue(pivotRow, c, s), f);
        addSnapped(a, product, noise);
      }
    }
  }
}

// Expresses each unknown as a row of p + 1 values: slot 0 is the constant, slots 1 to p are the
// coefficients of the parameters. Rows are handled from the bottom up, because row i needs the
// finished rows of the unknowns to its right. parameterCount must be set beforehand.
void substitute(LinearMatrix& m, LinearSolution& sol, const Noise& noise, Limb* g, Limb* product) {
  const std::size_t s = m.valueSize;
  const std::int64_t n = m.n;
  const std::int64_t p = sol.parameterCount;
  std::int64_t assigned = 0;
  for (std::int64_t i = n - 1; i >= 0 && sol.status != -1; --i) {
    Limb* q = sol.rows[i];
    for (std::int64_t t = 0; t <= p; ++t) valSetZero(linearValue(q, t, s));
    // q points at slot 0, so the right-hand side becomes the constant part.
    valCopy(q, linearValue(m.rows[i], n, s));
    for (std::int64_t c = i + 1; c < n; ++c) {
      // Moves the term of unknown c to the right-hand side: its negated coefficient multiplies
      // every slot of that unknown's solution, constant and parameters alike.
      valNegate(g, linearValue(m.rows[i], c, s));
      for (std::int64_t t = 0; t <= p; ++t) {
        Limb* slot = linearValue(q, t, s);
        linearMultiply(product, g, linearValue(sol.rows[c], t, s));
        addSnapped(slot, product, noise);
      }
    }
    if (arithmeticError() != 0) return;
    const Limb* diagonal = linearValue(m.rows[i], i, s);
    if (!valIsZero(diagonal)) {
      for (std::int64_t t = 0; t <= p; ++t) {
        Limb* slot = linearValue(q, t, s);
        linearDivide(slot, slot, diagonal);
      }
      if (arithmeticError() != 0) return;
      continue;
    }
    for (std::int64_t t = 0; t <= assigned; ++t) {
      if (!valIsZero(linearValue(q, t, s))) {
        sol.status = -1;
        return;
      }
    }
    ++assigned;
    // The unknown is itself the new parameter, so its coefficient is 1. Slots are handed out from
    // the last unknown upwards, and the slot stays within p because the same zero diagonals were
    // counted before.
    valSetInt(linearValue(q, assigned, s), 1);
  }
}

// k = 0 "r", 1 "s", 2 "t", 3 "u", then "v1", "v2", ...
void appendParameterName(TextBuffer& out, std::int64_t k) {
  if (k < 4) {
    appendChar(out, u"rstu"[k]);
    return;
  }
  appendChar(out, u'v');
  // The numbering starts anew after the four letters: k = 4 gives "v1".
  appendInteger(out, static_cast<std::int32_t>(k - 3));
}

bool rationalHasDenominator(const Limb* x) {
  const Limb* d = ratDenominator(x);
  // The denominator is 1 exactly when its lowest limb is 1 and the limbs above it are zero.
  if (d[0] != 1) return true;
  for (std::size_t i = 1; i < bigWidth(); ++i)
    if (d[i] != 0) return true;
  return false;
}

void appendValue(TextBuffer& out, const Limb* x, TextFlags flags) {
  // The first call has no buffer and only asks for the length; the second one writes into storage
  // of that size plus one place.
  const std::int64_t need = valFormat(nullptr, 0, x, flags);
  std::vector<char16_t> text(static_cast<std::size_t>(need) + 1);
  const std::int64_t length = valFormat(text.data(), need, x, flags);
  appendText(out, std::u16string_view(text.data(), static_cast<std::size_t>(length)));
}

}  // namespace

// Works on the matrix itself, which is reduced and reordered afterwards. The caller sets
// solution.digits beforehand and provides the solution rows; status, parameterCount and valueSize
// are set here. Status stays at the number of equations unless substitute makes it -1.
void solveLinearSystem(LinearMatrix& matrix, LinearSolution& solution) {
  clearAppError();
  solution.status = matrix.n;
  solution.parameterCount = 0;
  solution.valueSize = matrix.valueSize;
  if (!heapExists()) heapCreate();
  HeapMark mark;
  if (!typeAccepted()) {
    recordArithmeticError(kErrUnknownNumberType);
  } else {
    const std::size_t s = matrix.valueSize;
    Limb* epsilon = reinterpret_cast<Limb*>(heapAllocate(s));
    Limb* first = reinterpret_cast<Limb*>(heapAllocate(s));
    Limb* second = reinterpret_cast<Limb*>(heapAllocate(s));
    const Noise noise{epsilon, reinterpret_cast<Limb*>(heapAllocate(s))};
    // Rationals are added exactly and do not use the bound, so their epsilon is just set to zero.
    if (currentNumberType() == NumberType::Rational)
      valSetZero(epsilon);
    else
      valSetPowerOfTen(epsilon, -solution.digits);
    eliminate(matrix, noise, first, second);
    if (arithmeticError() == 0) {
      // Counted before the substitution, which needs the final number of slots for its loops from
      // the first row on.
      for (std::int64_t i = 0; i < matrix.n; ++i)
        if (valIsZero(linearValue(matrix.rows[i], i, s))) ++solution.parameterCount;
      substitute(matrix, solution, noise, first, second);
    }
    const NumberType t = currentNumberType();
    if (arithmeticError() == 0 && solution.status != -1 &&
        (t == NumberType::Real || t == NumberType::Complex)) {
      // Rounding to the requested digits comes last, so the substitution still works with the full
      // precision. Rational results are exact and skip this step.
      for (std::int64_t i = 0; i < matrix.n; ++i)
        for (std::int64_t k = 0; k <= solution.parameterCount; ++k) {
          Limb* slot = linearValue(solution.rows[i], k, s);
          valRoundDigits(slot, slot, solution.digits);
        }
    }
  }
  // An exact solution beyond the integer width says so, and points to the type without one.
  if (currentNumberType() == NumberType::Rational && arithmeticError() == kErrOverflow) {
    const std::u16string digits = u16FromAscii(std::to_string(gInteger.integerDigits));
    raiseAppError(kAppErrLinearExactLimit, digits.c_str());
  }
  takeArithmeticError(kAppErrCalculation);
}

// Writes the right-hand side of one line: the constant, then the terms with nonzero coefficients.
// wrote records whether something stands before the next term and so decides whether a plus sign
// is needed. The constant 5 with coefficients -1 and 2 for two parameters gives "5-s+2*r".
void formatSolutionLine(TextBuffer& out, const LinearSolution& solution, std::int64_t i) {
  const std::size_t s = solution.valueSize;
  const Limb* q = solution.rows[i];
  const NumberType type = currentNumberType();
  const TextFlags flags = solution.formatFlags;
  bool wrote = false;
  if (!valIsZero(q)) {
    appendValue(out, q, flags);
    wrote = true;
  }
  const std::int64_t p = solution.parameterCount;
  for (std::int64_t t = 1; t <= p; ++t) {
    const Limb* c = linearValue(q, t, s);
    if (valIsZero(c)) continue;
    // Coefficients 1 and -1 are shown by the sign alone, without "1*".
    if (valCompareInt(c, 1) == 0) {
      if (wrote) appendChar(out, u'+');
    } else if (valCompareInt(c, -1) == 0) {
      appendChar(out, u'-');
    } else {
      // A coefficient with both parts nonzero needs brackets, or the "*" would seem to belong to
      // the imaginary part only. A purely real or imaginary one takes the plain branch below.
      if (type == NumberType::Complex && !decIsZero(c) && !decIsZero(cplxImag(c))) {
        if (wrote) appendChar(out, u'+');
        appendChar(out, u'(');
        appendValue(out, c, flags);
        appendChar(out, u')');
      } else if (type == NumberType::Rational && rationalHasDenominator(c)) {
        // The sign goes in front of the bracket, and the magnitude is printed inside so that it
        // does not appear twice: -1/2 becomes "-(1/2)*r".
        if (c[0] != 0) {
          appendChar(out, u'-');
        } else if (wrote) {
          appendChar(out, u'+');
        }
        appendChar(out, u'(');
        ScratchMark mark;
        // valueSize counts bytes while the scratch memory is requested in limbs, hence the
        // division.
        Limb* magnitude = scratchAllocate(s / sizeof(Limb));
        valAbs(magnitude, c);
        appendValue(out, magnitude, flags);
        appendChar(out, u')');
      } else {
        // After an earlier term the sign is forced, so that a positive coefficient gets its "+" as
        // in "3+2*r"; at the start of the line it has none.
        appendValue(out, c, wrote ? (flags | TextFlag::ForceSign) : flags);
      }
      appendChar(out, u'*');
    }
    // Slots were numbered from the last unknown upwards, so the names are taken in reverse: with
    // two parameters slot 1 is "s" and slot 2 is "r", and the topmost free unknown gets "r".
    appendParameterName(out, p - t);
    wrote = true;
  }
  // A zero constant and zero coefficients wrote nothing, and the line still needs a value.
  if (!wrote) appendChar(out, u'0');
}

// The buffer must have room for kLinearParameterNamesCapacity characters and the closing zero, as
// the one in appendLinearResult has.
void formatParameterNames(char16_t* characters, const LinearSolution& solution) {
  TextBuffer out = makeTextBuffer(characters, kLinearParameterNamesCapacity);
  const std::int64_t p = solution.parameterCount;
  for (std::int64_t entry = 1; entry <= p; ++entry) {
    if (entry > 1) appendText(out, u", ");
    // Up to six names are listed in full. Beyond that five are followed by an ellipsis and the
    // last one: eight parameters give "r, s, t, u, v1, …, v4".
    if (p > 6 && entry == 6) {
      appendChar(out, kEllipsis);
      appendText(out, u", ");
      appendParameterName(out, p - 1);
      break;
    }
    appendParameterName(out, entry - 1);
  }
  finish(out);
}

// Appends to the text and does not clear it. With status -1 the message is all that is added, and
// the solution rows are not read.
void appendLinearResult(std::u16string& result, const LinearSolution& solution) {
  if (solution.status == -1) {
    result += uiText(kSlotUnsolvableSystem);
    return;
  }
  // One buffer serves all lines; each line is copied into the result before the next one
  // overwrites it.
  std::vector<char16_t> storage(kLinearLineCapacity + 1);
  for (std::int64_t i = 0; i < solution.status; ++i) {
    TextBuffer line = makeTextBuffer(storage.data(), kLinearLineCapacity);
    appendChar(line, u'x');
    appendInteger(line, static_cast<std::int32_t>(i + 1));
    appendText(line, u" = ");
    formatSolutionLine(line, solution, i);
    appendText(line, u"\r\n");
    finish(line);
    result.append(line.text, static_cast<std::size_t>(line.length));
  }
  if (solution.parameterCount >= 1) {
    char16_t names[kLinearParameterNamesCapacity + 1];
    formatParameterNames(names, solution);
    char16_t message[kLinearLineCapacity + 1];
    const int slot = solution.parameterCount == 1 ? kSlotOneParameter : kSlotParameters;
    formatInto(message, kLinearLineCapacity, uiText(slot), names);
    result += message;
  }
}

}  // namespace orv

// The meaning of the formula language: number literals, the imaginary unit, the operators in
// each number type, and the evaluation service with its named variables.
#include "formula/formula_internal.h"
#include "numbers/decimal/complex.h"
#include "numbers/decimal/context.h"
#include "numbers/decimal/conversions.h"
#include "numbers/decimal/number_text.h"
#include "numbers/decimal/number_value.h"
#include "numbers/functions/functions.h"
#include "numbers/integer/big_unsigned.h"
#include "numbers/integer/integer_functions.h"
#include "numbers/integer/integer_text.h"
#include "numbers/integer/rational.h"

namespace orv {

// Gives literals and operators their values in the current number type and runs a whole formula.
// evaluateFormula sizes a value, lets prescanVariables work out the variables in use, then hands
// over to parseAndEvaluate; an unsupported type has size 0 and ends the run at once. Literals land
// in the stack entry at c.top, and operators work in place on their left operand. Many real and
// complex steps also yield a side, which records where the exact value lies against the rounded
// one, so that a later rounding to fewer digits is not misled.
std::uint64_t formulaValueSize() {
  const NumberType type = currentNumberType();
  if (type != NumberType::Real && type != NumberType::Complex &&
      type != NumberType::UnsignedInteger && type != NumberType::Rational) {
    recordArithmeticError(kErrUnknownNumberType);
    return 0;
  }
  return valSize();
}

void pushNumber(FormulaContext& c, const FormulaToken& token) {
  StackEntry& e = c.stack[c.top];
  const char16_t* digits = c.text + token.start;
  std::int64_t length = static_cast<std::int64_t>(token.length);
  unsigned base = 10;
  // A prefix selects the base and is cut off: 0x1F leaves 1F with base 16. In 0.5 the second
  // character is no prefix letter, so the base stays 10.
  if (length >= 2 && digits[0] == u'0') {
    const char16_t p = digits[1];
    if (p == u'x' || p == u'X') base = 16;
    if (p == u'y' || p == u'Y') base = 2;
    if (p == u't' || p == u'T') base = 8;
    if (base != 10) {
      digits += 2;
      length -= 2;
    }
  }
  const TextFlags flags = c.flags & ~TextFlag::BaseMask;
  valSetZero(e.value);
  const NumberType type = currentNumberType();
  if (type == NumberType::UnsignedInteger) {
    parseUnsigned(e.value, digits, length, flags | (base == 10 ? 0u : base));
  } else if (base != 10) {
    recordArithmeticError(kErrInvalidText);  // base prefixes are for unsigned integers only
  } else if (type == NumberType::Real || type == NumberType::Complex) {
    // A number token is real (an imaginary unit is a token of its own); a complex value's
    // imaginary part stays the +0 set above. Its side: it may be the result itself.
    e.side = static_cast<std::int8_t>(
        decRoundWithSide(e.value, decParse(e.value, digits, length, flags)));
  } else if (type == NumberType::Rational) {
    parseRational(e.value, digits, length, flags);
  } else {
    recordArithmeticError(kErrUnknownNumberType);
  }
  // Taken out of the shared state at once, so that a bad literal does not show up as the error of
  // a later operation.
  const std::uint32_t arithmetic = arithmeticError();
  clearArithmeticError();
  if (arithmetic == kErrCancelled) {
    c.error = 0;
    setFormulaError(c, kFormulaStopped, 0, 0);
  } else if (arithmetic != 0) {
    errorAt(c, kFormulaBadNumber, token);
  } else {
    e.code = kFtNumber;
  }
}

void pushImaginaryUnit(FormulaContext& c, const FormulaToken& token) {
  if (currentNumberType() != NumberType::Complex) return errorAt(c, kFormulaNeedsComplex, token);
  if (c.top >= 0 && c.stack[c.top].code == kFtNumber) {
    // Postfix use: the operand in front is multiplied by i.
    Limb* z = c.stack[c.top].value;
    Limb* imaginary = cplxImag(z);
    // Only an operand without an imaginary part can be turned this way, so (1+2i)i is rejected.
    if (!decIsZero(imaginary)) return errorAt(c, kFormulaBadNumber, token);
    decCopy(imaginary, z);
    decSetZero(z, 0);
    StackEntry& e = c.stack[c.top];
    // The side moves along with the digits: (0.14999)i at three digits holds 0.150i, and the side
    // still tells that the exact value is smaller.
    e.side = static_cast<std::int8_t>(cplxSides(0, cplxRealSide(e.side)));
    return;
  }
  if (!pushEntry(c, token)) return;
  StackEntry& e = c.stack[c.top];
  decSetZero(e.value, 0);
  decRound(cplxImag(e.value), decFromWord(cplxImag(e.value), 1));
  e.code = kFtNumber;
}

namespace {

// A zero with a minus sign does not count as negative. For a complex value only the real part is
// looked at.
bool isNegative(const Limb* x) {
  switch (currentNumberType()) {
    case NumberType::Real:
    case NumberType::Complex: return decSign(x) != 0 && !decIsZero(x);
    case NumberType::Rational: return x[0] == 1 && !bigIsZero(ratNumerator(x));
    default: return false;
  }
}

int addValues(Limb* l, const Limb* r, bool subtract) {
  switch (currentNumberType()) {
    case NumberType::Real: {
      // The sum overwrites l, so its leading word is kept for decLostTermSide. That covers a term
      // too small to touch the kept digits: 1.5 - 1E-40 is held as 1.50, yet must show 1 and not 2
      // at one digit.
      const Limb left = l[0];
      const int side = decRoundWithSide(l, subtract ? decSubtract(l, l, r) : decAdd(l, l, r));
      return side != 0 ? side : decLostTermSide(left, r[0], subtract);
    }
    case NumberType::Complex: return subtract ? cplxSubtract(l, l, r) : cplxAdd(l, l, r);
    // The qualifier is needed because the parameter subtract hides the function of that name.
    case NumberType::UnsignedInteger: subtract ? orv::subtract(l, l, r) : add(l, l, r); break;
    case NumberType::Rational: addRational(l, l, r, subtract); break;
    default: recordArithmeticError(kErrUnknownNumberType);
  }
  return 0;
}

// dst = x * w, for the word shortcut.
int multiplyByWord(Limb* dst, const Limb* x, std::uint64_t w) {
  switch (currentNumberType()) {
    case NumberType::Real: return decRoundWithSide(dst, decMultiplyWord(dst, x, w));
    case NumberType::Complex: return cplxMultiplyWord(dst, x, w);
    case NumberType::UnsignedInteger: multiplyWord(dst, x, w); break;
    case NumberType::Rational: multiplyRationalWord(dst, x, w); break;
    default: recordArithmeticError(kErrUnknownNumberType);
  }
  return 0;
}

int multiplyValues(Limb* l, const Limb* r, std::int64_t roundedTo) {
  std::uint64_t w = 0;
  if (valToWord(&w, l)) {
    // The word holds the magnitude only, so -3 * x is worked as 3 * x and then negated. The sign
    // must be read before the product overwrites l.
    const bool negative = isNegative(l);
    const int side = multiplyByWord(l, r, w);
    if (negative) valNegate(l, l);
    return side;
  }
  if (valToWord(&w, r)) {
    const int side = multiplyByWord(l, l, w);
    if (isNegative(r)) valNegate(l, l);
    return side;
  }
  switch (currentNumberType()) {
    case NumberType::Real: return decRoundWithSide(l, decMultiply(l, l, r));
    case NumberType::Complex: return cplxMultiply(l, l, r, roundedTo);
    case NumberType::UnsignedInteger: multiply(l, l, r); break;
    case NumberType::Rational: multiplyRational(l, l, r, false); break;
    default: recordArithmeticError(kErrUnknownNumberType);
  }
  return 0;
}

int divideValues(FormulaContext& c, Limb* l, const Limb* r, bool last) {
  // Handled before the word shortcut, since divideTest also reports whether the division came out
  // even, which the shortcut would lose.
  if (currentNumberType() == NumberType::UnsignedInteger) {
    if (!divideTest(l, l, r)) c.inexact = 1;
    return 0;
  }
  std::uint64_t w = 0;
  if (valToWord(&w, r)) {
    const bool negative = isNegative(r);
    int side = 0;
    if (currentNumberType() == NumberType::Real)
      side = decRoundWithSide(l, decDivideWord(l, l, w));
    else if (currentNumberType() == NumberType::Complex)
      side = cplxDivideWord(l, l, w);
    else
      valDivideWord(l, l, w);
    if (negative) valNegate(l, l);
    return side;
  }
  switch (currentNumberType()) {
    case NumberType::Real: {
      if (!last) return decRoundWithSide(l, decCallWithGuard2(l, l, r, 3, decDivide));
      ScratchMark mark;
      // The quotient replaces l, but decQuotientSide needs the dividend to settle the side at the
      // final digit count. For 0.845 / 0.338 the guard digits fall a shade below the exact 2.5,
      // which must still show as 3 at one digit.
      Limb* dividend = decAllocate();
      decCopy(dividend, l);
      const int side = decRoundWithSide(l, decCallWithGuard2(l, l, r, 3, decDivide));
      return decQuotientSide(l, dividend, r, side, c.resultDigits);
    }
    case NumberType::Complex: return cplxDivide(l, l, r, last ? c.resultDigits : 0);
    case NumberType::Rational: multiplyRational(l, l, r, true); break;
    default: recordArithmeticError(kErrUnknownNumberType);
  }
  return 0;
}

void moduloValues(Limb* l, const Limb* r) {
  switch (currentNumberType()) {
    case NumberType::Real: decDivMod(nullptr, l, l, r); break;
    case NumberType::Complex: cplxDivMod(nullptr, l, l, r); break;
    case NumberType::UnsignedInteger: divMod(nullptr, l, l, r); break;
    case NumberType::Rational: divModRational(nullptr, l, l, r); break;
    default: recordArithmeticError(kErrUnknownNumberType);
  }
}

// 2^r or 10^r of an integer exponent.
void powerOfBaseInt(Limb* l, std::int64_t base, std::int64_t r) {
  if (base == 10) return valSetPowerOfTen(l, r);
  switch (currentNumberType()) {
    case NumberType::Real: decPowerOfTwo(l, r); break;
    case NumberType::Complex:
      decPowerOfTwo(l, r);
      decSetZero(cplxImag(l), 0);
      break;
    case NumberType::UnsignedInteger: powerOfTwo(l, r); break;
    // The cast picks the powerOfTwo overload that takes a machine integer; powerOfBase picks the
    // other one.
    case NumberType::Rational: fixedBasePowerRational(l, r, static_cast<FixedBasePowerWord>(powerOfTwo)); break;
    default: recordArithmeticError(kErrUnknownNumberType);
  }
}

// 2^r or 10^r of an exponent that is no machine integer; r may alias nothing of l.
void powerOfBase(Limb* l, std::int64_t base, const Limb* r) {
  switch (currentNumberType()) {
    case NumberType::Complex:
      // This path works on the real part alone, so an exponent with an imaginary part ends as NaN
      // with kErrComplexValue.
      if (!cplxIsReal(r)) {
        cplxSetNaN(l, kErrComplexValue);
        break;
      }
      base == 2 ? decExp2(l, r) : decExp10(l, r);
      decSetZero(cplxImag(l), 0);
      break;
    case NumberType::Real: base == 2 ? decExp2(l, r) : decExp10(l, r); break;
    case NumberType::UnsignedInteger: base == 2 ? powerOfTwo(l, r) : powerOfTen(l, r); break;
    case NumberType::Rational: fixedBasePowerRational(
          l, r, base == 2 ? static_cast<FixedBasePower>(powerOfTwo) : static_cast<FixedBasePower>(powerOfTen)); break;
    default: recordArithmeticError(kErrUnknownNumberType);
  }
}

// Base and exponent choose the route: 2^10 goes to powerOfBaseInt, 3^4 to valPowerInt, 2^0.5 to
// powerOfBase and 1.5^0.5 to valPower.
void powerValues(Limb* l, const Limb* r) {
  std::int64_t lv = 0;
  std::int64_t rv = 0;
  const bool lInt = valToInt(&lv, l);
  const bool shortcut = lInt && (lv == 2 || lv == 10);
  if (valToInt(&rv, r)) {
    if (shortcut) return powerOfBaseInt(l, lv, rv);
    return valPowerInt(l, l, rv);
  }
  if (shortcut) return powerOfBase(l, lv, r);
  valPower(l, l, r);
}

}  // namespace

// Leaves the result in l and returns its side, or 0 when there is none to report. Products and
// quotients learn the caller's digit count only when last is set; for a product, 0 digits stands
// for an inner step.
int applyBinaryOperator(FormulaContext& c, std::uint32_t op, Limb* l, const Limb* r, bool last) {
  switch (op) {
    case kFtPlus: return addValues(l, r, false);
    case kFtMinus: return addValues(l, r, true);
    case kFtTimes: return multiplyValues(l, r, last ? c.resultDigits : 0);
    case kFtDivide: return divideValues(c, l, r, last);
    case kFtPower: powerValues(l, r); return 0;
    case kFtModulo: moduloValues(l, r); return 0;
    default: recordArithmeticError(kErrUnknownNumberType);
  }
  return 0;
}

namespace {

// text is a slice without a terminator, while name ends in 0. Both must end together: the name ab
// does not match the slice abc, nor abc the slice ab.
bool sameName(const char16_t* name, const char16_t* text, std::uint64_t length) {
  std::uint64_t k = 0;
  while (k < length && name[k] != 0 && name[k] == text[k]) ++k;
  return k == length && name[k] == 0;
}

}  // namespace

// Lists each variable the text names once, then evaluates those given as text, so one used three
// times is worked out once. A variable the formula does not use is not evaluated, and an error in
// its text goes unreported.
void prescanVariables(FormulaContext& c) {
  c.usedVariableCount = 0;
  c.usedVariables = nullptr;
  if (c.variableCount <= 0 || c.variables == nullptr) return;
  if (c.valueSize == 0) c.valueSize = formulaValueSize();
  if (c.valueSize == 0) return setFormulaError(c, kFormulaArithmetic, 0, 0);
  c.usedVariables = reinterpret_cast<UsedVariable*>(
      heapAllocate(sizeof(UsedVariable) * static_cast<std::size_t>(c.variableCount)));
  std::uint64_t position = 0;
  FormulaToken token;
  for (;;) {
    position = nextToken(c, position, token);
    // An invalid token ends the scan without an error being set here.
    if (token.code == kFtEnd || token.code == kFtInvalid) break;
    if (token.code != kFtIdentifier) continue;
    const char16_t* name = c.text + token.start;
    bool known = false;
    for (std::int64_t u = 0; u < c.usedVariableCount && !known; ++u)
      known = sameName(c.usedVariables[u].name, name, token.length);
    if (known) continue;
    const FormulaVariable* found = nullptr;
    for (std::int64_t v = 0; v < c.variableCount && found == nullptr; ++v) {
      const FormulaVariable& variable = c.variables[v];
      if (variable.name != nullptr && sameName(variable.name, name, token.length))
        found = &variable;
    }
    if (found == nullptr) return errorAt(c, kFormulaUndefined, token);
    c.usedVariables[c.usedVariableCount++] =
        UsedVariable{found->name, found->text, found->value, token.start, token.length};
  }
  for (std::int64_t u = 0; u < c.usedVariableCount; ++u) {
    UsedVariable& used = c.usedVariables[u];
    if (used.value != nullptr) continue;
    Limb* value = reinterpret_cast<Limb*>(heapAllocate(c.valueSize));
    // The inner context receives no variable list, so a variable's text is not resolved against
    // the other variables.
    FormulaContext inner;
    inner.text = used.text != nullptr ? used.text : u"";
    inner.flags = c.flags;
    inner.result = value;
    parseAndEvaluate(inner);
    // The error points at the variable's first use in the outer formula, not at a place inside its
    // own text.
    if (inner.error != 0) return setFormulaError(c, kFormulaVariableFailed, used.position, used.length);
    if (inner.inexact != 0) c.inexact = 1;
    used.value = value;
  }
}

void evaluateFormula(FormulaContext& c) {
  HeapMark mark;
  clearArithmeticError();
  c.valueSize = formulaValueSize();
  c.inexact = 0;
  if (c.valueSize == 0) {
    clearArithmeticError();
    setFormulaError(c, kFormulaArithmetic, 0, 0);
    return;
  }
  prescanVariables(c);
  // After a failed prescan the formula itself is not run, and the result, if there is a buffer for
  // it, becomes zero.
  if (c.error == 0)
    parseAndEvaluate(c);
  else if (c.result != nullptr)
    valSetZero(c.result);
  // The table and the computed values live on the heap that mark gives back on return, so the
  // context must not keep pointing at them.
  c.usedVariableCount = 0;
  c.usedVariables = nullptr;
  clearArithmeticError();
}

}  // namespace orv

// The shift-reduce engine: operands on the stack are values already, and every reduction is
// applied the moment it is due, so no tree is built. The fixed stack of 50 entries bounds both
// nesting and waiting chains; every syntax error is reported at its token or entry.
#include <utility>

#include "formula/formula_internal.h"
#include "numbers/decimal/context.h"
#include "numbers/decimal/number_value.h"

namespace orv {

// Keeps the first error and ignores later ones, so a follow-up failure cannot move the reported
// position. Positions are stored counting from 1: a token at offset 0 is reported at 1.
void setFormulaError(FormulaContext& context, std::uint32_t code, std::uint64_t start,
                     std::uint64_t length) {
  if (context.error != 0) return;
  context.error = code;
  context.errorPosition = start + 1;
  context.errorLength = length;
}

bool pushEntry(FormulaContext& c, const FormulaToken& token) {
  if (c.top + 1 >= kFormulaStackEntries) {
    c.top = kFormulaStackEntries - 1;
    errorAt(c, kFormulaTooComplex, token);
    return false;
  }
  ++c.top;
  StackEntry& e = c.stack[c.top];
  e.code = token.code;
  e.start = token.start;
  e.length = token.length;
  e.side = 0;
  if (c.top > c.highestBuffered) {
    e.value = reinterpret_cast<Limb*>(heapAllocate(c.valueSize));
    c.highestBuffered = c.top;
  }
  return true;
}

namespace {

// Returns 0 outside the stack, which the callers read as "nothing there", so they can look below
// the bottom without a bounds check.
std::uint32_t codeAt(const FormulaContext& c, std::int64_t index) {
  return index >= 0 && index <= c.top ? c.stack[index].code : 0;
}

bool failed(const FormulaContext& c) { return c.error != 0 || arithmeticError() != 0; }

bool isPlusOrMinus(std::uint32_t code) { return code == kFtPlus || code == kFtMinus; }

// Must run while last still describes its operand. In 2+34 the left entry starts at 0 and the
// right one at 2 with length 2, so the result spans 4 characters.
void extendTo(StackEntry& e, const StackEntry& last) { e.length = last.start + last.length - e.start; }

void applyOperator(FormulaContext& c) {
  const std::int64_t t = c.top;
  StackEntry& right = c.stack[t];
  StackEntry& op = c.stack[t - 1];
  const std::uint32_t beforeOp = codeAt(c, t - 2);
  if (t >= 2 && beforeOp != kFtLeftParen && beforeOp != kFtSeparator) {
    StackEntry& left = c.stack[t - 2];
    if (left.code != kFtNumber) {
      errorAt(c, kFormulaSyntax, left);
      return;
    }
    const bool last = c.resultDigits > 0 && isLastOperation(c, t - 2);
    if (op.code == kFtPower && last) {
      // The base is overwritten by the power: kept for working it again.
      ScratchMark mark;
      Limb* base = scratchAllocate(c.valueSize / sizeof(Limb));
      valCopy(base, left.value);
      applyBinaryOperator(c, op.code, left.value, right.value);
      left.side = static_cast<std::int8_t>(
          failed(c) ? 0 : refinePowerRounding(c, left.value, base, right.value));
    } else {
      left.side =
          static_cast<std::int8_t>(applyBinaryOperator(c, op.code, left.value, right.value, last));
    }
    extendTo(left, right);
    c.top -= 2;
    return;
  }
  if (!isPlusOrMinus(op.code)) {
    errorAt(c, kFormulaSyntax, op);
    return;
  }
  if (op.code == kFtMinus) valNegate(right.value, right.value);
  op.code = kFtNumber;
  op.side = right.side;
  std::swap(op.value, right.value);
  extendTo(op, right);
  c.top -= 1;
}

void callFunction(FormulaContext& c, const FormulaToken& closing) {
  std::int64_t i = c.top - 1;
  int count = 1;
  while (i >= 0 && c.stack[i].code == kFtSeparator) {
    ++count;
    --i;
    if (i < 0 || c.stack[i].code != kFtNumber) {
      if (i < 0)
        errorAt(c, kFormulaInternal, closing);
      else
        errorAt(c, kFormulaSyntax, c.stack[i]);
      return;
    }
    --i;
  }
  if (i < 1 || c.stack[i].code != kFtLeftParen || !isFunctionCode(c.stack[i - 1].code)) {
    errorAt(c, kFormulaInternal, closing);
    return;
  }
  const std::int64_t f = i - 1;
  StackEntry& function = c.stack[f];
  if (count != functionArity(function.code) || count > 3) {
    errorAt(c, kFormulaArgumentCount, function);
    return;
  }
  const Limb* a = c.stack[f + 2].value;
  if (count == 1) {
    callFunction1(c, function, function.value, a);
  } else if (count == 2) {
    callFunction2(c, function, function.value, a, c.stack[f + 4].value);
  } else {
    callFunction3(c, function, function.value, a, c.stack[f + 4].value, c.stack[f + 6].value);
  }
  function.side = 0;
  if (c.resultDigits > 0 && !failed(c) && isLastOperation(c, f)) {
    const Limb* args[3] = {a, count > 1 ? c.stack[f + 4].value : nullptr,
                           count > 2 ? c.stack[f + 6].value : nullptr};
    function.side = static_cast<std::int8_t>(
        refineFunctionRounding(c, function, function.value, args, count));
  }
  function.code = kFtNumber;
  extendTo(function, c.stack[c.top]);
  c.top -= 2 * count;
}

// Applies waiting operators that bind at least as tightly as the new one, then pushes it. For
// 1+2*3-4 the minus first triggers 2*3, then 1+6, and waits with 7 on its left.
void reduceForOperator(FormulaContext& c, const FormulaToken& token) {
  for (;;) {
    if (c.top < 1) break;
    const std::uint32_t s = c.stack[c.top - 1].code;
    if (!isOperatorCode(s)) break;
    // A waiting plus or minus yields to anything stronger, and every other operator yields to a
    // power. So 2^3^2 groups as 2^(3^2), and -2^2 is -(2^2).
    if (isPlusOrMinus(s) ? !isPlusOrMinus(token.code) : token.code == kFtPower) break;
    applyOperator(c);
    if (failed(c)) return;
  }
  pushEntry(c, token);
}

void reduceForRightParen(FormulaContext& c, const FormulaToken& token) {
  for (;;) {
    const std::uint32_t s = c.top < 1 ? 0 : c.stack[c.top - 1].code;
    if (isOperatorCode(s)) {
      applyOperator(c);
      if (failed(c)) return;
      continue;
    }
    if (s == kFtSeparator || (s == kFtLeftParen && isFunctionCode(codeAt(c, c.top - 2)))) {
      callFunction(c, token);
      return;
    }
    if (s == kFtLeftParen) {
      StackEntry& paren = c.stack[c.top - 1];
      StackEntry& inner = c.stack[c.top];
      paren.code = kFtNumber;
      paren.side = inner.side;
      std::swap(paren.value, inner.value);
      extendTo(paren, inner);
      c.top -= 1;
      return;
    }
    errorAt(c, kFormulaMissingLeftParen, token);
    return;
  }
}

void reduceForSeparator(FormulaContext& c, const FormulaToken& token) {
  for (;;) {
    const std::uint32_t s = c.top < 1 ? 0 : c.stack[c.top - 1].code;
    if (isOperatorCode(s)) {
      applyOperator(c);
      if (failed(c)) return;
      continue;
    }
    if (s == kFtSeparator || s == kFtLeftParen) {
      pushEntry(c, token);
      return;
    }
    errorAt(c, kFormulaSyntax, c.stack[c.top]);
    return;
  }
}

// Stops at an unclosed parenthesis as well; the entries left over make handleToken report the
// unexpected end.
void reduceAtEnd(FormulaContext& c) {
  while (c.top >= 1 && isOperatorCode(c.stack[c.top - 1].code)) {
    applyOperator(c);
    if (failed(c)) return;
  }
}

bool lookUpVariable(FormulaContext& c, const FormulaToken& token) {
  const char16_t* name = c.text + token.start;
  for (std::int64_t v = 0; v < c.usedVariableCount; ++v) {
    const UsedVariable& used = c.usedVariables[v];
    std::uint64_t k = 0;
    while (k < token.length && used.name[k] != 0 && used.name[k] == name[k]) ++k;
    if (k == token.length && used.name[k] == 0) {
      // A stored value is one rounding already (a result shown, or a number read): taken
      // as exact, side 0, it is shown as it is stored.
      valCopy(c.stack[c.top].value, used.value);
      c.stack[c.top].code = kFtNumber;
      c.stack[c.top].side = 0;
      return true;
    }
  }
  return false;
}

// One token; true when the evaluation goes on.
void handleToken(FormulaContext& c, const FormulaToken& token) {
  c.inTail = token.start >= c.tailStart;
  const std::uint32_t p = c.top >= 0 ? c.stack[c.top].code : 0;
  const bool mayStartOperand =
      isOperatorCode(p) || p == kFtLeftParen || p == kFtSeparator || p == 0;
  const std::uint32_t code = token.code;
  if (isConstantCode(code) || code == kFtNumber || code == kFtIdentifier) {
    if (!mayStartOperand) return errorAt(c, kFormulaSyntax, token);
    if (!pushEntry(c, token)) return;
    StackEntry& e = c.stack[c.top];
    if (code == kFtNumber) return pushNumber(c, token);
    if (code == kFtIdentifier) {
      if (!lookUpVariable(c, token)) errorAt(c, kFormulaUndefined, token);
      return;
    }
    if (code != kFtPi) return errorAt(c, kFormulaInternal, token);
    valSetPi(e.value);
    e.code = kFtNumber;
    return;
  }
  if (code == kFtImaginaryUnit) return pushImaginaryUnit(c, token);
  if (isOperatorCode(code)) {
    if (p == kFtNumber) return reduceForOperator(c, token);
    if (isPlusOrMinus(code) && (p == 0 || p == kFtLeftParen || p == kFtSeparator)) {
      pushEntry(c, token);
      return;
    }
    return errorAt(c, kFormulaSyntax, token);
  }
  if (code == kFtRightParen) {
    if (p != kFtNumber) return errorAt(c, kFormulaSyntax, token);
    return reduceForRightParen(c, token);
  }
  if (isFunctionCode(code)) {
    if (!mayStartOperand) return errorAt(c, kFormulaSyntax, token);
    pushEntry(c, token);
    return;
  }
  if (code == kFtLeftParen) {
    if (!mayStartOperand && !isFunctionCode(p)) return errorAt(c, kFormulaSyntax, token);
    pushEntry(c, token);
    return;
  }
  if (code == kFtSeparator) {
    if (p != kFtNumber) return errorAt(c, kFormulaSyntax, token);
    reduceForSeparator(c, token);
    if (failed(c)) return;
    const std::uint32_t below = codeAt(c, c.top - 2);
    const bool frame = below == kFtSeparator ||
                       (below == kFtLeftParen && isFunctionCode(codeAt(c, c.top - 3)));
    if (codeAt(c, c.top - 1) != kFtNumber || !frame) errorAt(c, kFormulaSyntax, token);
    return;
  }
  if (code == kFtEnd) {
    if (p == kFtNumber) reduceAtEnd(c);
    if (failed(c)) return;
    if (c.top == 0 && c.stack[0].code == kFtNumber) {
      if (c.result != nullptr) valCopy(c.result, c.stack[0].value);
      c.resultSide = c.stack[0].side;
      return;
    }
    return errorAt(c, kFormulaUnexpectedEnd, token);
  }
  errorAt(c, kFormulaSyntax, token);
}

}  // namespace

bool isLastOperation(const FormulaContext& c, std::int64_t index) {
  if (!c.inTail) return false;
  for (std::int64_t i = 0; i < index; ++i) {
    const std::uint32_t code = c.stack[i].code;
    if (code != kFtLeftParen && !isPlusOrMinus(code)) return false;
  }
  return true;
}

void parseAndEvaluate(FormulaContext& c) {
  HeapMark mark;
  c.valueSize = formulaValueSize();
  c.top = -1;
  c.highestBuffered = -1;
  if (c.valueSize == 0) {
    // Without a number type there is no value to compute into, not even the result's zero.
    clearArithmeticError();
    setFormulaError(c, kFormulaArithmetic, 0, 0);
    return;
  }
  c.stack = reinterpret_cast<StackEntry*>(heapAllocate(sizeof(StackEntry) * kFormulaStackEntries));
  for (std::int64_t i = 0; i < kFormulaStackEntries; ++i) c.stack[i] = StackEntry{};
  c.resultSide = 0;
  c.tailStart = ~std::uint64_t{0};
  if (c.resultDigits > 0) {
    std::uint64_t end = 0;
    while (c.text[end] != 0) ++end;
    while (end > 0 && (c.text[end - 1] == u')' || c.text[end - 1] == u' ' ||
                       c.text[end - 1] == u'\r' || c.text[end - 1] == u'\n'))
      --end;
    c.tailStart = end;
  }
  std::uint64_t position = 0;
  FormulaToken token;
  for (;;) {
    position = nextToken(c, position, token);
    handleToken(c, token);
    const std::uint32_t arithmetic = arithmeticError();
    if (arithmetic != 0) {
      c.error = 0;
      if (arithmetic == kErrCancelled)
        setFormulaError(c, kFormulaStopped, 0, 0);
      else
        errorAt(c, kFormulaArithmetic, token);
      clearArithmeticError();
    }
    if (c.error != 0) {
      if (c.result != nullptr) valSetZero(c.result);
      break;
    }
    if (token.code <= 99) break;
  }
  clearArithmeticError();
  c.stack = nullptr;
  c.top = -1;
  c.highestBuffered = -1;
}

}  // namespace orv

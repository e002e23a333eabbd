#pragma once
// The evaluator's callbacks into the value layer, shared by the engine and the functions.
#include "formula/formula.h"
#include "formula/formula_error.h"

namespace orv {

// Error at a token or at a stack entry (0-based start, stored 1-based).
inline void errorAt(FormulaContext& c, std::uint32_t code, const FormulaToken& t) {
  setFormulaError(c, code, t.start, t.length);
}
inline void errorAt(FormulaContext& c, std::uint32_t code, const StackEntry& e) {
  setFormulaError(c, code, e.start, e.length);
}

// Converts the number token just pushed as the top entry.
void pushNumber(FormulaContext& context, const FormulaToken& token);
void pushImaginaryUnit(FormulaContext& context, const FormulaToken& token);
// Pushes a token; false with 10204 when the stack is full.
bool pushEntry(FormulaContext& context, const FormulaToken& token);

// l = l op r for the operators 600..605; r unchanged. Returns the side of l (StackEntry).
// last: the operation is the last of a result to be rounded to the caller's digit count.
int applyBinaryOperator(FormulaContext& context, std::uint32_t op, Limb* l, const Limb* r,
                        bool last = false);

// Whether the operation whose result goes to the entry at index is the evaluation's last one
// but for signs and parentheses.
bool isLastOperation(const FormulaContext& context, std::int64_t index);
// For the last operation, when the caller rounds to resultDigits: the side of dst, the real
// value of a function of args (or of the power args[0]^args[1]), worked again with more guard
// digits while dst is too near a half-way point to decide the rounding; dst then becomes the
// value of the wider computation. 0 for anything else.
int refineFunctionRounding(FormulaContext& context, const StackEntry& function, Limb* dst,
                           const Limb* const* args, int count);
int refinePowerRounding(FormulaContext& context, Limb* dst, const Limb* base,
                        const Limb* exponent);

// The dispatchers: dst is the function entry's buffer, never an argument. function is the
// function's stack entry (for errors raised at its name).
void callFunction1(FormulaContext& context, const StackEntry& function, Limb* dst, const Limb* x);
void callFunction2(FormulaContext& context, const StackEntry& function, Limb* dst, const Limb* a,
                   const Limb* b);
void callFunction3(FormulaContext& context, const StackEntry& function, Limb* dst, const Limb* a,
                   const Limb* b, const Limb* c);

// Branch k of the square (n = 2) or cube (n = 3) root of the complex z.
void cplxBranchRoot(Limb* dst, const Limb* z, const Limb* k, int n);

}  // namespace orv

#pragma once
// The formula language: the tokenizer and its function table, the shift-reduce engine that
// evaluates while it parses, and the evaluator service with named variables. Every page turns
// typed text into a number of the current type through evaluateFormula.
//
// Values live in the calling thread's NumberHeap; the process-wide NumberType, precision and
// integer width select their layout (valSize bytes). Only one evaluation runs at a time.
#include <cstddef>
#include <cstdint>

#include "numbers/decimal/text_flags.h"
#include "numbers/integer/scratch.h"

namespace orv {

// --- tokens ---------------------------------------------------------------------------------
enum FormulaTokenCode : std::uint32_t {
  kFtEnd = 1,
  kFtInvalid = 2,
  kFtNumber = 100,  // also: an evaluated operand on the stack
  kFtLeftParen = 110,
  kFtRightParen = 111,
  kFtImaginaryUnit = 112,
  kFtFunctionFirst = 200,
  kFtFunctionLast = 499,
  kFtPlus = 600,
  kFtMinus = 601,
  kFtTimes = 602,
  kFtDivide = 603,
  kFtPower = 604,
  kFtModulo = 605,
  kFtPi = 700,
  kFtSeparator = 800,
  kFtIdentifier = 801,
};

inline bool isFunctionCode(std::uint32_t c) { return c >= 200 && c <= 499; }
inline bool isOperatorCode(std::uint32_t c) { return c >= 600 && c <= 699; }
inline bool isConstantCode(std::uint32_t c) { return c >= 700 && c <= 799; }

struct FormulaToken {
  std::uint32_t code = 0;
  std::uint64_t start = 0;   // first character, after skipped white space
  std::uint64_t length = 0;  // 0 for the end token and an invalid character
};

// The ids of the built-in functions (pi and mod are tokens of their own: kFtPi, kFtModulo).
enum FunctionCode : std::uint32_t {
  kFnSqrt = 200, kFnCbrt = 201, kFnLn = 202, kFnLog2 = 203, kFnLog10 = 204, kFnExp = 205,
  kFnAbs = 206,
  kFnSin = 207, kFnCos = 208, kFnTan = 209, kFnAsin = 210, kFnAcos = 211, kFnAtan = 212,
  kFnSind = 213, kFnCosd = 214, kFnTand = 215, kFnAsind = 216, kFnAcosd = 217, kFnAtand = 218,
  kFnSing = 219, kFnCosg = 220, kFnTang = 221, kFnAsing = 222, kFnAcosg = 223, kFnAtang = 224,
  kFnSinh = 225, kFnCosh = 226, kFnTanh = 227, kFnAsinh = 228, kFnAcosh = 229, kFnAtanh = 230,
  kFnFact = 231, kFnRoot = 232, kFnSqrtc = 300, kFnCbrtc = 301, kFnRootc = 302,
  kFnArg = 303, kFnArgd = 304, kFnArgg = 305, kFnRealp = 306, kFnImagp = 307,
  kFnTrunc = 308, kFnFrac = 309, kFnNcr = 310, kFnNpr = 311, kFnLogx = 312, kFnGcd = 313,
  kFnLcm = 314,
  kFnPowmod = 316, kFnRound = 317,
};

struct FunctionEntry {
  const char16_t* name;
  std::uint32_t id;
  std::uint32_t arity;  // read as signed 16-bit: 65535 is -1, no argument count matches
};

inline constexpr int kFunctionCount = 53;
extern const FunctionEntry kFunctionTable[kFunctionCount];

inline constexpr std::uint32_t kFunctionNotFound = 0;
// The id of the entry named exactly text[0..length), first match in table order, or 0.
std::uint32_t lookupFunction(const char16_t* text, std::uint64_t length);
// The arity of the first entry with this id, -1 when there is none.
int functionArity(std::uint32_t id);

// Letters of names: Latin, "_" and the Greek small and capital letters.
bool isFormulaLetter(char16_t c);
inline bool isFormulaDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// --- values ---------------------------------------------------------------------------------
struct FormulaVariable {
  const char16_t* name = nullptr;
  const char16_t* text = nullptr;
  Limb* value = nullptr;  // null: the text is evaluated on first use
};

struct UsedVariable {
  const char16_t* name = nullptr;
  const char16_t* text = nullptr;
  Limb* value = nullptr;
  std::uint64_t position = 0;  // first occurrence in the formula
  std::uint64_t length = 0;
};

struct StackEntry {
  std::uint32_t code = 0;
  // Where the exact value of the operation that made this value lies against it, in
  // magnitude: -1 below, +1 above, 0 equal or not known; a complex value's two parts as
  // cplxSides.
  std::int8_t side = 0;
  std::uint64_t start = 0;
  std::uint64_t length = 0;
  Limb* value = nullptr;
};

inline constexpr std::int64_t kFormulaStackEntries = 50;

struct FormulaContext {
  // Filled by the caller.
  const char16_t* text = nullptr;
  TextFlags flags = TextFlag::GroupDigits;
  std::int64_t variableCount = 0;
  const FormulaVariable* variables = nullptr;
  Limb* result = nullptr;
  // The digit count the caller rounds a result to (below the precision), or 0: the last
  // operation then delivers what its rounding needs in resultSide (valRoundDigits' side),
  // working a function again with more digits while its value is too near a half-way point.
  std::int64_t resultDigits = 0;
  // Results.
  std::int8_t resultSide = 0;
  std::uint8_t inexact = 0;
  std::uint32_t error = 0;
  std::uint64_t errorPosition = 0;  // 1-based
  std::uint64_t errorLength = 0;
  // Working state.
  StackEntry* stack = nullptr;
  std::int64_t top = -1;
  std::int64_t highestBuffered = -1;
  std::uint64_t valueSize = 0;
  std::int64_t usedVariableCount = 0;
  UsedVariable* usedVariables = nullptr;
  std::uint64_t tailStart = 0;  // from here on the text holds closing parentheses only
  bool inTail = false;          // the token being handled starts there
};

// --- the three layers -----------------------------------------------------------------------
// Scans one token at position; returns the position after it (the end token does not move).
std::uint64_t nextToken(const FormulaContext& context, std::uint64_t position, FormulaToken& token);

// Evaluates context.text with the used-variable list already prepared (or empty).
void parseAndEvaluate(FormulaContext& context);
// Prepares the used-variable list and the values of the variables the formula names.
void prescanVariables(FormulaContext& context);
// The service: prescan and parse, everything released again; the arithmetic error code is 0
// on return.
void evaluateFormula(FormulaContext& context);

// Bytes of one value of the current number type (0 and error 102 for an unknown type).
std::uint64_t formulaValueSize();

// Records a formula error at the given 0-based start (stored 1-based) unless one is set.
void setFormulaError(FormulaContext& context, std::uint32_t code, std::uint64_t start,
                     std::uint64_t length);

}  // namespace orv

// The lexical layer: one token at a time, on demand. Number literals are only delimited here;
// whether their digits form a valid number is decided by the conversion in the evaluator.
#include "formula/formula.h"
#include "numbers/decimal/number_text_internal.h"

namespace orv {

// Maps every reserved word to its token code and argument count. The constant has two spellings
// and takes no arguments. mod stands here only so that the word becomes an operator token; its
// count, 65535, is read as -1.
const FunctionEntry kFunctionTable[kFunctionCount] = {
    {u"sqrt", kFnSqrt, 1}, {u"cbrt", kFnCbrt, 1}, {u"ln", kFnLn, 1}, {u"log2", kFnLog2, 1},
    {u"log10", kFnLog10, 1}, {u"exp", kFnExp, 1}, {u"abs", kFnAbs, 1}, {u"sin", kFnSin, 1},
    {u"cos", kFnCos, 1}, {u"tan", kFnTan, 1}, {u"asin", kFnAsin, 1}, {u"acos", kFnAcos, 1},
    {u"atan", kFnAtan, 1}, {u"sind", kFnSind, 1}, {u"cosd", kFnCosd, 1}, {u"tand", kFnTand, 1},
    {u"asind", kFnAsind, 1}, {u"acosd", kFnAcosd, 1}, {u"atand", kFnAtand, 1},
    {u"sing", kFnSing, 1}, {u"cosg", kFnCosg, 1}, {u"tang", kFnTang, 1}, {u"asing", kFnAsing, 1},
    {u"acosg", kFnAcosg, 1}, {u"atang", kFnAtang, 1}, {u"sinh", kFnSinh, 1}, {u"cosh", kFnCosh, 1},
    {u"tanh", kFnTanh, 1}, {u"asinh", kFnAsinh, 1}, {u"acosh", kFnAcosh, 1},
    {u"atanh", kFnAtanh, 1}, {u"fact", kFnFact, 1}, {u"root", kFnRoot, 2}, {u"sqrtc", kFnSqrtc, 2},
    {u"cbrtc", kFnCbrtc, 2}, {u"rootc", kFnRootc, 3}, {u"arg", kFnArg, 1}, {u"argd", kFnArgd, 1},
    {u"argg", kFnArgg, 1}, {u"realp", kFnRealp, 1}, {u"imagp", kFnImagp, 1}, {u"\u03C0", kFtPi, 0},
    {u"pi", kFtPi, 0}, {u"trunc", kFnTrunc, 1}, {u"frac", kFnFrac, 1}, {u"ncr", kFnNcr, 2},
    {u"npr", kFnNpr, 2}, {u"mod", kFtModulo, 65535}, {u"logx", kFnLogx, 2}, {u"gcd", kFnGcd, 2},
    {u"lcm", kFnLcm, 2}, {u"powmod", kFnPowmod, 3}, {u"round", kFnRound, 1},
};

// Compares case-sensitively and needs both sides to end together: "sinh" does not match "sin", nor
// the reverse. The text is not terminated after the name, so the length decides.
std::uint32_t lookupFunction(const char16_t* text, std::uint64_t length) {
  for (const FunctionEntry& f : kFunctionTable) {
    std::uint64_t i = 0;
    while (i < length && f.name[i] != 0 && f.name[i] == text[i]) ++i;
    if (i == length && f.name[i] == 0) return f.id;
  }
  return kFunctionNotFound;
}

// Narrowing to 16 signed bits turns 65535 into -1, the same answer as for an unknown id, and no
// argument count can equal it.
int functionArity(std::uint32_t id) {
  for (const FunctionEntry& f : kFunctionTable)
    if (f.id == id) return static_cast<std::int16_t>(static_cast<std::uint16_t>(f.arity));
  return -1;
}

// The Greek ranges include the sign for pi, which is why nextToken reads it as a name and finds it
// in the table.
bool isFormulaLetter(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' ||
         (c >= 0x03B1 && c <= 0x03C9) || (c >= 0x0391 && c <= 0x03A9);
}

namespace {

bool isWhiteSpace(char16_t c) { return c == u' ' || c == u'\r' || c == u'\n'; }

bool isDigitOfBase(char16_t c, int base) {
  // Decimal digits are accepted in every base, so 0y12 stays one token and is judged as a whole by
  // the conversion.
  if (isFormulaDigit(c)) return true;
  return base == 16 && ((c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'));
}

// The extent of the number literal at text[p], a digit.
std::uint64_t scanNumber(const char16_t* text, std::uint64_t p, TextFlags flags) {
  int base = 10;
  // Looking one character ahead is possible even for a lone 0, because the text ends with a zero
  // character.
  if (text[p] == u'0') {
    const char16_t x = text[p + 1];
    if (x == u'x' || x == u'X') base = 16;
    if (x == u'y' || x == u'Y') base = 2;
    if (x == u't' || x == u'T') base = 8;
    if (base != 10) p += 2;
  }
  const bool standard = (flags & TextFlag::InvariantSeparators) != 0;
  for (;;) {
    const char16_t c = text[p];
    if (c == 0) return p;
    if (isDigitOfBase(c, base)) {
      ++p;
    } else if (numtext::isDecimalSeparator(c, standard ? TextFlag::InvariantSeparators : 0)) {
      // Separators are not counted, so a literal with several of them is still delimited as one
      // token.
      ++p;
    } else if ((flags & TextFlag::GroupDigits) != 0 &&
               numtext::isGroupSeparator(c, standard ? TextFlag::InvariantSeparators : 0)) {
      ++p;
    } else if (base == 10 && numtext::isExponentLetter(c) &&
               (text[p + 1] == u'+' || text[p + 1] == u'-' || isFormulaDigit(text[p + 1]))) {
      // Takes the exponent letter together with the sign or digit after it, so that the sign does
      // not become an operator. Without such a follower the literal ends before the letter. In
      // base 16 the test is skipped.
      p += 2;
    } else {
      return p;
    }
  }
}

}  // namespace

// Skips white space, describes the next token and returns the offset where the following call
// should continue. The context is not changed, so the caller has to carry the position.
std::uint64_t nextToken(const FormulaContext& context, std::uint64_t position,
                        FormulaToken& token) {
  const char16_t* text = context.text;
  std::uint64_t p = position;
  while (isWhiteSpace(text[p])) ++p;
  token.start = p;
  token.length = 0;
  const char16_t c = text[p];
  if (c == 0) {
    token.code = kFtEnd;
    // The position stays on the terminator, so another call would report the end again.
    return p;
  }
  if (isFormulaDigit(c)) {
    const std::uint64_t end = scanNumber(text, p, context.flags);
    token.code = kFtNumber;
    token.length = end - p;
    return end;
  }
  // This comes before the scan for names: the unit stands alone only if no letter or digit
  // follows, otherwise it is the first character of a name.
  if (numtext::isImaginaryUnit(c) && !isFormulaLetter(text[p + 1]) &&
      !isFormulaDigit(text[p + 1])) {
    token.code = kFtImaginaryUnit;
    token.length = 1;
    return p + 1;
  }
  switch (c) {
    case u'+': token.code = kFtPlus; break;
    case u'-': token.code = kFtMinus; break;
    case u'*': token.code = kFtTimes; break;
    case u'/': token.code = kFtDivide; break;
    case u'^': token.code = kFtPower; break;
    case u'(': token.code = kFtLeftParen; break;
    case u')': token.code = kFtRightParen; break;
    case u';': token.code = kFtSeparator; break;
    // 0 stands for "not a one-character token", so none of the codes above may be 0.
    default: token.code = 0; break;
  }
  if (token.code != 0) {
    token.length = 1;
    return p + 1;
  }
  if (isFormulaLetter(c)) {
    // Digits belong to a name after its first letter, which makes log10 a single word; sin2 is
    // therefore an identifier, not sin followed by 2.
    std::uint64_t end = p + 1;
    while (isFormulaLetter(text[end]) || isFormulaDigit(text[end])) ++end;
    token.length = end - p;
    const std::uint32_t id = lookupFunction(text + p, token.length);
    token.code = id != kFunctionNotFound ? id : kFtIdentifier;
    return end;
  }
  // The length is 0 and the position does not advance. The caller must stop at this token, as
  // parseAndEvaluate does after the syntax error, or it would get the same one again.
  token.code = kFtInvalid;
  return p;
}

}  // namespace orv

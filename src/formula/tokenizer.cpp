// The lexical layer: one token at a time, on demand. Number literals are only delimited here;
// whether their digits form a valid number is decided by the conversion in the evaluator.
#include "formula/formula.h"
#include "numbers/decimal/number_text_internal.h"

namespace orv {

const FunctionEntry kFunctionTable[kFunctionCount] = {
    {u"sqrt", 200, 1},   {u"cbrt", 201, 1},   {u"ln", 202, 1},      {u"log2", 203, 1},
    {u"log10", 204, 1},  {u"exp", 205, 1},    {u"abs", 206, 1},     {u"sin", 207, 1},
    {u"cos", 208, 1},    {u"tan", 209, 1},    {u"asin", 210, 1},    {u"acos", 211, 1},
    {u"atan", 212, 1},   {u"sind", 213, 1},   {u"cosd", 214, 1},    {u"tand", 215, 1},
    {u"asind", 216, 1},  {u"acosd", 217, 1},  {u"atand", 218, 1},   {u"sing", 219, 1},
    {u"cosg", 220, 1},   {u"tang", 221, 1},   {u"asing", 222, 1},   {u"acosg", 223, 1},
    {u"atang", 224, 1},  {u"sinh", 225, 1},   {u"cosh", 226, 1},    {u"tanh", 227, 1},
    {u"asinh", 228, 1},  {u"acosh", 229, 1},  {u"atanh", 230, 1},   {u"fact", 231, 1},
    {u"root", 232, 2},   {u"sqrtc", 300, 2},  {u"cbrtc", 301, 2},   {u"rootc", 302, 3},
    {u"arg", 303, 1},    {u"argd", 304, 1},   {u"argg", 305, 1},    {u"realp", 306, 1},
    {u"imagp", 307, 1},  {u"\u03C0", 700, 0}, {u"pi", 700, 0},      {u"trunc", 308, 1},
    {u"frac", 309, 1},   {u"ncr", 310, 2},    {u"npr", 311, 2},     {u"mod", 605, 65535},
    {u"logx", 312, 2},   {u"gcd", 313, 2},    {u"lcm", 314, 2},     {u"powmod", 316, 3},
    {u"round", 317, 1},
};

std::uint32_t lookupFunction(const char16_t* text, std::uint64_t length) {
  for (const FunctionEntry& f : kFunctionTable) {
    std::uint64_t i = 0;
    while (i < length && f.name[i] != 0 && f.name[i] == text[i]) ++i;
    if (i == length && f.name[i] == 0) return f.id;
  }
  return kFunctionNotFound;
}

int functionArity(std::uint32_t id) {
  for (const FunctionEntry& f : kFunctionTable)
    if (f.id == id) return static_cast<std::int16_t>(static_cast<std::uint16_t>(f.arity));
  return -1;
}

bool isFormulaLetter(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' ||
         (c >= 0x03B1 && c <= 0x03C9) || (c >= 0x0391 && c <= 0x03A9);
}

namespace {

bool isWhiteSpace(char16_t c) { return c == u' ' || c == u'\r' || c == u'\n'; }

bool isDigitOfBase(char16_t c, int base) {
  if (isFormulaDigit(c)) return true;
  return base == 16 && ((c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'));
}

// The extent of the number literal at text[p], a digit.
std::uint64_t scanNumber(const char16_t* text, std::uint64_t p, TextFlags flags) {
  int base = 10;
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
      ++p;
    } else if ((flags & TextFlag::GroupDigits) != 0 &&
               numtext::isGroupSeparator(c, standard ? TextFlag::InvariantSeparators : 0)) {
      ++p;
    } else if (base == 10 && numtext::isExponentLetter(c) &&
               (text[p + 1] == u'+' || text[p + 1] == u'-' || isFormulaDigit(text[p + 1]))) {
      p += 2;
    } else {
      return p;
    }
  }
}

}  // namespace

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
    return p;
  }
  if (isFormulaDigit(c)) {
    const std::uint64_t end = scanNumber(text, p, context.flags);
    token.code = kFtNumber;
    token.length = end - p;
    return end;
  }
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
    default: token.code = 0; break;
  }
  if (token.code != 0) {
    token.length = 1;
    return p + 1;
  }
  if (isFormulaLetter(c)) {
    std::uint64_t end = p + 1;
    while (isFormulaLetter(text[end]) || isFormulaDigit(text[end])) ++end;
    token.length = end - p;
    const std::uint32_t id = lookupFunction(text + p, token.length);
    token.code = id != kFunctionNotFound ? id : kFtIdentifier;
    return end;
  }
  token.code = kFtInvalid;
  return p;
}

}  // namespace orv

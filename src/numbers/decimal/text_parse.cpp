// Reading decimal and complex numbers. The text is first checked token by token; only a valid
// form is turned into digits, so a failure leaves nothing half-written but the NaN.
#include <algorithm>

#include "numbers/decimal/digits.h"
#include "numbers/decimal/number_text.h"
#include "numbers/decimal/number_text_internal.h"

namespace orv {

using digits::kPow10;
using namespace numtext;

namespace {

// Exponent values from here on cannot be added to a digit count safely; they count as overflow.
constexpr std::uint64_t kExponentLimit = 9223372034707292161ull;

Limb invalid(Limb* dst, std::uint32_t code) {
  decSetNaN(dst);
  recordArithmeticError(code);
  return 0;
}

// The value of an exponent's digit token; false when it has more than 19 significant digits or
// reaches kExponentLimit.
bool exponentValue(const char16_t* text, const NumberToken& token, std::uint64_t* value) {
  std::uint64_t v = 0;
  int significant = 0;
  for (std::int64_t i = token.begin; i < token.end; ++i) {
    if (!isDigit(text[i])) continue;  // grouping characters
    const auto d = static_cast<std::uint64_t>(text[i] - u'0');
    if (significant == 0 && d == 0) continue;
    if (++significant > 19) return false;
    v = v * 10 + d;  // 19 digits stay below 2^64
  }
  *value = v;
  return v < kExponentLimit;
}

// Fills the limbs of dst from the digits of a number token and gives its scientific exponent;
// returns the rounding limb (the first digit beyond P, times 10^18). False when all digits are 0.
bool fillMantissa(Limb* dst, const char16_t* text, const NumberToken& token, std::int64_t* e,
                  Limb* roundingLimb) {
  const std::int64_t p = gDecimal.precisionDigits;
  const std::int64_t n = gDecimal.limbCount;
  std::int64_t significant = 0;      // significant digits seen
  std::int64_t beforePoint = 0;      // of which before the separator
  std::int64_t zerosAfterPoint = 0;  // zeros after the separator before the first nonzero digit
  Limb limb = 0;
  std::int64_t limbIndex = 1;
  int room = static_cast<int>(gDecimal.topLimbDigits);  // digits still free in the current limb
  *roundingLimb = 0;
  for (std::int64_t i = token.begin; i < token.end; ++i) {
    const char16_t c = text[i];
    if (!isDigit(c)) continue;  // the separator is known by position, grouping is skipped
    const bool afterPoint = token.pointAt >= 0 && i > token.pointAt;
    const auto d = static_cast<Limb>(c - u'0');
    if (significant == 0 && d == 0) {
      if (afterPoint) ++zerosAfterPoint;
      continue;
    }
    if (!afterPoint) ++beforePoint;
    if (significant < p) {
      limb = limb * 10 + d;
      if (--room == 0) {
        dst[limbIndex++] = limb;
        limb = 0;
        room = kLimbDigits;
      }
    } else if (significant == p) {
      *roundingLimb = d * kPow10[kLimbDigits - 1];
    }
    ++significant;
  }
  if (significant == 0) return false;
  if (limbIndex <= n) {
    dst[limbIndex++] = limb * kPow10[static_cast<std::size_t>(room)];
    while (limbIndex <= n) dst[limbIndex++] = 0;
  }
  *e = beforePoint > 0 ? beforePoint - 1 : -1 - zerosAfterPoint;
  return true;
}

}  // namespace

Limb decParse(Limb* dst, const char16_t* text, std::int64_t length, TextFlags flags) {
  const unsigned base = textBase(flags);
  if (base != 0 && base != 10) return invalid(dst, kErrInvalidArgument);
  std::int64_t begin = 0;
  std::int64_t end = resolveLength(text, length);
  while (begin < end && isSpace(text[begin])) ++begin;
  while (end > begin && isSpace(text[end - 1])) --end;

  auto scan = [&](std::int64_t pos) { return scanNumberToken(text, end, pos, flags); };
  NumberToken token = scan(begin);
  int sign = 0;
  if (token.code == kTokenPlus || token.code == kTokenMinus) {
    sign = token.code == kTokenMinus ? 1 : 0;
    token = scan(token.end);
  }

  if (token.code == kTokenInfinity || token.code == kTokenNaN) {
    const bool infinity = token.code == kTokenInfinity;
    const TextFlags accept = infinity ? TextFlag::AcceptInfinity : TextFlag::AcceptNaN;
    if ((flags & accept) == 0 || scan(token.end).code != kTokenEnd) {
      return invalid(dst, kErrInvalidText);
    }
    if (infinity) {
      decSetInfinity(dst, sign);
    } else {
      decSetNaN(dst);
    }
    return 0;
  }
  if (token.code != kTokenDigits && token.code != kTokenDigitsPoint) {
    return invalid(dst, kErrInvalidText);
  }
  const NumberToken mantissa = token;
  token = scan(token.end);

  std::uint64_t exponentMagnitude = 0;
  bool exponentNegative = false;
  bool exponentOverflow = false;
  if (token.code == kTokenExponent) {
    token = scan(token.end);
    if (token.code == kTokenPlus || token.code == kTokenMinus) {
      exponentNegative = token.code == kTokenMinus;
      token = scan(token.end);
    }
    if (token.code != kTokenDigits) return invalid(dst, kErrInvalidText);
    exponentOverflow = !exponentValue(text, token, &exponentMagnitude);
    token = scan(token.end);
  }
  if (token.code != kTokenEnd) return invalid(dst, kErrInvalidText);

  std::int64_t e = 0;
  Limb roundingLimb = 0;
  if (!fillMantissa(dst, text, mantissa, &e, &roundingLimb)) {
    decSetZero(dst, sign);
    return 0;
  }
  if (exponentOverflow) {
    if (exponentNegative) {
      decSetZero(dst, sign);
      if (gDecimal.underflowIsError != 0) recordArithmeticError(kErrUnderflow);
    } else {
      decSetInfinity(dst, sign);
      if (gDecimal.overflowIsError != 0) recordArithmeticError(kErrOverflow);
    }
    return 0;
  }
  const auto exponent = static_cast<std::int64_t>(exponentMagnitude);
  // |exponent| < 2^63 - 2^31, and e is bounded by the text length; saturate all the same.
  std::int64_t total = 0;
  if (__builtin_add_overflow(e, exponentNegative ? -exponent : exponent, &total)) {
    total = e > 0 ? INT64_MAX : INT64_MIN;
  }
  if (!decSetExponentAndSign(dst, total, sign)) return 0;
  return roundingLimb;
}

namespace {

void setOne(Limb* dst) {
  std::fill(dst, dst + decWords(), Limb{0});
  dst[1] = kPow10[static_cast<std::size_t>(gDecimal.topLimbDigits - 1)];
}

void parseRounded(Limb* dst, const char16_t* text, std::int64_t length, TextFlags flags) {
  decRound(dst, decParse(dst, text, length, flags));
}

}  // namespace

void cplxParse(Limb* dst, const char16_t* text, std::int64_t length, TextFlags flags) {
  Limb* re = dst;
  Limb* im = dst + decWords();
  std::int64_t begin = 0;
  std::int64_t end = resolveLength(text, length);
  while (begin < end && isSpace(text[begin])) ++begin;
  while (end > begin && isSpace(text[end - 1])) --end;
  if (begin == end) {
    decSetNaN(re);
    decSetNaN(im);
    recordArithmeticError(kErrInvalidText);
    return;
  }
  const std::int64_t unit = end - 1;
  if (!isImaginaryUnit(text[unit]) || (unit > begin && isLetter(text[unit - 1]))) {
    parseRounded(re, text + begin, end - begin, flags);
    decSetZero(im, 0);
    return;
  }

  // The sign between the parts: the last "+" or "-" before the unit that is not an exponent's
  // sign. A parenthesized imaginary text keeps its own signs out of the search.
  std::int64_t searchEnd = unit;
  if (unit > begin && text[unit - 1] == u')') {
    for (std::int64_t j = unit - 2; j >= begin; --j) {
      if (text[j] == u'(') {
        searchEnd = j;
        break;
      }
    }
  }
  std::int64_t signAt = -1;
  for (std::int64_t j = searchEnd - 1; j >= begin; --j) {
    if ((text[j] == u'+' || text[j] == u'-') && !(j > begin && isExponentLetter(text[j - 1]))) {
      signAt = j;
      break;
    }
  }
  std::int64_t imagBegin = begin;
  bool negative = false;
  if (signAt >= 0) {
    negative = text[signAt] == u'-';
    imagBegin = signAt + 1;
  }
  if (signAt > begin) {
    parseRounded(re, text + begin, signAt - begin, flags);
  } else {
    decSetZero(re, 0);
  }

  std::int64_t imagEnd = unit;
  while (imagBegin < imagEnd && isSpace(text[imagBegin])) ++imagBegin;
  while (imagEnd > imagBegin && isSpace(text[imagEnd - 1])) --imagEnd;
  if (imagBegin == imagEnd) {
    setOne(im);
  } else {
    if (imagEnd - imagBegin >= 2 && text[imagBegin] == u'(' && text[imagEnd - 1] == u')') {
      ++imagBegin;
      --imagEnd;
    }
    parseRounded(im, text + imagBegin, imagEnd - imagBegin, flags);
  }
  if (!decIsNaN(im)) im[0] = (im[0] & ~Limb{1}) | (negative ? 1 : 0);
}

}  // namespace orv

// Fractions as text: [+|-]numerator[/denominator], each part in the integer text form.
#include "numbers/decimal/context.h"
#include "numbers/decimal/number_text_internal.h"
#include "numbers/integer/error_scope.h"
#include "numbers/integer/integer_text.h"
#include "numbers/integer/rational_internal.h"
#include "numbers/integer/width.h"

namespace orv {

using namespace rational;

// Works on p and q in scratch space and writes r once at the end, as the reduced fraction or as
// zero after a failure. The error scope makes failed() report this call only, so a fraction is
// still read while an older error is pending.
void parseRational(Limb* r, const char16_t* text, std::int64_t length, TextFlags flags) {
  ErrorScope scope;
  ScratchMark mark;
  Limb* p = bigScratch(2);
  Limb* q = p + bigWidth();
  std::int64_t begin = 0;
  std::int64_t end = numtext::resolveLength(text, length);
  while (begin < end && text[begin] == u' ') ++begin;
  while (end > begin && text[end - 1] == u' ') --end;
  auto isSign = [](char16_t c) { return c == u'+' || c == u'-'; };
  Limb sign = 0;
  bool wellFormed = begin < end;
  if (wellFormed && isSign(text[begin])) {
    sign = text[begin] == u'-' ? 1 : 0;
    ++begin;
    // After a sign something must follow that is not a second sign, which rules out "-" and "+-3".
    wellFormed = begin < end && !isSign(text[begin]);
  }
  if (wellFormed) {
    std::int64_t slash = begin;
    while (slash < end && text[slash] != u'/') ++slash;
    parseUnsigned(p, text + begin, slash - begin, flags);
    if (slash == end) {
      bigSetWord(q, 1);
    } else {
      std::int64_t denominator = slash + 1;
      while (denominator < end && text[denominator] == u' ') ++denominator;
      // parseUnsigned would take the "+"; a sign belongs before the fraction only.
      wellFormed = denominator == end || text[denominator] != u'+';
      if (wellFormed) parseUnsigned(q, text + denominator, end - denominator, flags);
      if (wellFormed && !failed()) {
        if (bigIsZero(q)) {
          recordArithmeticError(kErrUndefined);
        } else {
          // Stored fractions are in lowest terms, so 6/8 becomes 3/4.
          reduceFraction(p, q);
        }
      }
    }
  }
  if (!wellFormed) recordArithmeticError(kErrInvalidText);
  if (failed()) {
    setRationalZero(r);
  } else {
    store(r, sign, p, q);
  }
}

std::int64_t formatRational(char16_t* chars, std::int64_t capacity, const Limb* a,
                            TextFlags flags) {
  if (chars == nullptr) return 2 * textLengthEstimate(flags) + 2;
  if (capacity < 0) flags |= TextFlag::NoTerminator;  // no room promised even for the zero
  TextBuffer out = makeTextBuffer(chars, capacity);
  const bool negative = a[0] == 1;
  // Written before the value is checked, so a malformed negative number gives "-[?]". A negative
  // zero shows its minus only under ForceSign.
  if ((negative && !bigIsZero(ratNumerator(a))) || (flags & TextFlag::ForceSign) != 0) {
    appendChar(out, negative ? u'-' : u'+');
  }
  if (a[0] > 1 || gInteger.integerLimbs < 1 || bigIsZero(ratDenominator(a))) {
    appendText(out, u"[?]");
    recordArithmeticError(kErrMalformedNumber);
  } else {
    // The parts are written without a sign or terminator of their own; otherwise ForceSign could
    // give "+3/+4".
    const TextFlags partFlags = (flags & ~TextFlag::ForceSign) | TextFlag::NoTerminator;
    formatUnsigned(out, ratNumerator(a), partFlags);
    if (!isOne(ratDenominator(a))) {
      appendChar(out, u'/');
      formatUnsigned(out, ratDenominator(a), partFlags);
    }
  }
  // A cut-off number could pass for a different one, so the text is dropped and replaced by a
  // mark, or left empty when fewer than three characters fit.
  if (overflowed(out)) {
    out.length = 0;
    if (out.capacity >= 3) appendText(out, u"[$]");
    recordArithmeticError(kErrBufferTooSmall);
  }
  // At full length this writes at chars[capacity], so the array needs one character beyond the
  // capacity.
  if ((flags & TextFlag::NoTerminator) == 0) chars[out.length] = 0;
  return out.length;
}

}  // namespace orv

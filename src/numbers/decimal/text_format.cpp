// Writing decimal and complex numbers. Every character goes through the TextBuffer rule (stored
// only while there is room, counted always); long runs of zeros or digits that cannot be stored
// any more are counted in one step, so even a fixed-notation text of 2^62 digits costs nothing.
#include <algorithm>
#include <cstring>

#include "numbers/decimal/digits.h"
#include "numbers/decimal/number_text.h"
#include "numbers/decimal/number_text_internal.h"

namespace orv {

using digits::kBase;
using digits::kPow10;
using namespace numtext;

namespace {

// True also once length has run past capacity: counting goes on after storing stops, so length may
// be larger than what is stored.
bool full(const TextBuffer& out) {
  return out.length >= out.capacity;
}

// The loop is bounded by the room left, not by count. What remains is added to the length in one
// call, so count must not be negative.
void appendRepeated(TextBuffer& out, char16_t c, std::int64_t count) {
  for (; count > 0 && !full(out); --count) appendChar(out, c);
  countChars(out, count);
}

// The P mantissa digits of x in order (all zeros for a zero), converting each limb once.
class DigitCursor {
 public:
  // A special's limbs hold a kind code instead of digits, so they must not be converted. decFormat
  // handles infinity and NaN before it builds a cursor, which leaves zero as the case met here.
  explicit DigitCursor(const Limb* x) : x_(x), zero_(decIsSpecial(x)) {}

  char16_t at(std::int64_t pos) {
    if (zero_) return u'0';
    const std::int64_t k = gDecimal.topLimbDigits;
    // Limb 1 holds only the top k digits, later limbs 19 each. With k = 5, position 4 is the last
    // digit of limb 1, position 5 opens limb 2 and position 24 opens limb 3.
    const std::int64_t limb = pos < k ? 1 : 2 + (pos - k) / kLimbDigits;
    const std::int64_t width = limb == 1 ? k : kLimbDigits;
    const std::int64_t offset = limb == 1 ? pos : (pos - k) % kLimbDigits;
    // loaded_ starts at 0, the header's index, which no digit position maps to, so the first call
    // always converts. Reading in ascending order is what keeps it to one conversion per limb.
    if (limb != loaded_) {
      Limb v = x_[limb];
      // Filling from the right over the full width keeps a limb's leading zeros: 42 in a lower
      // limb gives 17 zeros, then 42.
      for (std::int64_t i = width - 1; i >= 0; --i) {
        digits_[i] = static_cast<char16_t>(u'0' + v % 10);
        v /= 10;
      }
      loaded_ = limb;
    }
    return digits_[offset];
  }

  // Digits [from, from + count) of the mantissa.
  void append(TextBuffer& out, std::int64_t from, std::int64_t count) {
    // The range must end within the P digits, since at() would otherwise index a limb past the
    // last one. Callers supply zeros beyond P themselves.
    const std::int64_t end = from + count;
    for (std::int64_t pos = from; pos < end; ++pos) {
      if (full(out)) {
        countChars(out, end - pos);
        return;
      }
      appendChar(out, at(pos));
    }
  }

 private:
  const Limb* x_;
  bool zero_;
  std::int64_t loaded_ = 0;
  char16_t digits_[kLimbDigits] = {};
};

// Checked before any digit is read, because DigitCursor relies on each limb fitting its width. A
// special needs a known kind code and zeros in its other limbs.
bool wellFormed(const Limb* x) {
  const std::int64_t n = gDecimal.limbCount;
  if (decIsSpecial(x)) {
    if (x[1] > kDecNaN) return false;
    for (std::int64_t i = 2; i <= n; ++i)
      if (x[i] != 0) return false;
    return true;
  }
  const auto k = static_cast<std::size_t>(gDecimal.topLimbDigits);
  // The top limb must have exactly k digits, so the first digit is nonzero: for k = 3, 100 to 999.
  if (x[1] < kPow10[k - 1] || x[1] >= kPow10[k]) return false;
  for (std::int64_t i = 2; i <= n; ++i)
    if (x[i] >= kBase) return false;
  return true;
}

void appendExponent(TextBuffer& out, std::int64_t e, TextFlags flags) {
  appendChar(out, gNumberText.exponentLetters[0]);
  if (e < 0) {
    appendChar(out, u'-');
  } else if ((flags & TextFlag::NoExponentPlus) == 0) {
    appendChar(out, u'+');
  }
  // Negating as unsigned keeps the lowest int64 value defined, whose magnitude does not fit the
  // signed type.
  std::uint64_t magnitude =
      e < 0 ? 0 - static_cast<std::uint64_t>(e) : static_cast<std::uint64_t>(e);
  char16_t reversed[20];
  int count = 0;
  // Runs at least once, so exponent 0 still gives a digit, as in "e+0".
  do {
    reversed[count++] = static_cast<char16_t>(u'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  while (count > 0) appendChar(out, reversed[--count]);
}

// The integer part of fixed notation: the first d digits (zeros past the mantissa), grouped by
// threes from the right when a grouping character is given.
void appendIntegerPart(TextBuffer& out, DigitCursor& digitsOf, std::int64_t d, char16_t group) {
  const std::int64_t p = gDecimal.precisionDigits;
  auto appendRun = [&](std::int64_t from, std::int64_t count) {
    // How many of the run's digits the mantissa still has. For p = 5, from = 4 and count = 3 that
    // is one digit, followed by two zeros; once from passes p it is none.
    const std::int64_t fromMantissa = std::clamp<std::int64_t>(p - from, 0, count);
    digitsOf.append(out, from, fromMantissa);
    appendRepeated(out, u'0', count - fromMantissa);
  };
  if (group == 0) {
    appendRun(0, d);
    return;
  }
  // The first group takes one to three digits (d = 7 gives 1, d = 6 gives 3), so what follows is a
  // multiple of three and the shortcut below counts exactly.
  std::int64_t pos = d % 3 == 0 ? 3 : d % 3;
  appendRun(0, pos);
  for (; pos < d; pos += 3) {
    if (full(out)) {
      countChars(out, (d - pos) / 3 * 4);  // each group left: a separator and three digits
      return;
    }
    appendChar(out, group);
    appendRun(pos, 3);
  }
}

void terminate(TextBuffer& out, TextFlags flags) {
  if ((flags & TextFlag::NoTerminator) != 0 || out.text == nullptr) return;
  // The zero can land at index capacity, so the storage needs one character more than the
  // capacity.
  out.text[std::min(out.length, out.capacity)] = 0;
}

}  // namespace

void decFormat(TextBuffer& out, const Limb* x, TextFlags flags) {
  const bool forceSign = (flags & TextFlag::ForceSign) != 0;
  const unsigned base = textBase(flags);
  if (!wellFormed(x) || (base != 0 && base != 10)) {
    // The sign is kept even before an error marker, because cplxFormat relies on it to separate
    // the two parts.
    if (forceSign) appendChar(out, u'+');
    const bool corrupt = !wellFormed(x);
    appendText(out, corrupt ? u"[?]" : u"[P]");
    recordArithmeticError(corrupt ? kErrMalformedNumber : kErrInvalidArgument);
    terminate(out, flags);
    return;
  }
  const bool negative = decSign(x) != 0;
  if (decIsInfinity(x) || decIsNaN(x)) {
    if (negative) {
      appendChar(out, u'-');
    } else if (forceSign) {
      appendChar(out, u'+');
    }
    if (decIsNaN(x)) {
      appendText(out, u"NaN");
    } else {
      appendText(out, gDecimal.infinitySymbol != 0 ? u"\u221E" : u"inf");
    }
    terminate(out, flags);
    return;
  }

  const std::int64_t p = gDecimal.precisionDigits;
  // Zero takes exponent 0 and so runs through the ordinary notation choice and the integer branch
  // below.
  const std::int64_t e = decIsZero(x) ? 0 : decExponent(x);
  // A negative zero shows its sign only under ForceSign: "-0" there, plain "0" otherwise.
  if (negative && (!decIsZero(x) || forceSign)) {
    appendChar(out, u'-');
  } else if (!negative && forceSign) {
    appendChar(out, u'+');
  }

  bool scientific = (flags & TextFlag::ScientificNotation) != 0;
  bool strip = (flags & TextFlag::StripTrailingZeros) != 0;
  if ((flags & (TextFlag::FixedNotation | TextFlag::ScientificNotation)) == 0) {
    // Both bounds belong to scientific notation; fixed is used strictly between them. Automatic
    // mode also strips zeros without being asked, and FixedNotation wins if both notation flags
    // are set.
    scientific = e <= gNumberText.fixedLower || e >= gNumberText.fixedUpper;
    strip = true;
  } else if ((flags & TextFlag::FixedNotation) != 0) {
    scientific = false;
  }
  const char16_t point = outputDecimalSeparator(flags);
  DigitCursor digitsOf(x);
  std::int64_t pointAt = -1;  // where the separator went, when a fraction was written

  if (scientific) {
    digitsOf.append(out, 0, 1);
    if (p > 1) {
      pointAt = out.length;
      appendChar(out, point);
      digitsOf.append(out, 1, p - 1);
    }
  } else if (e >= 0) {
    const char16_t group = (flags & TextFlag::GroupDigits) != 0 ? outputGroupSeparator(flags) : 0;
    appendIntegerPart(out, digitsOf, e + 1, group);
    // With P = 10 and e = 3, four digits go before the separator and six after. When none are
    // left, pointAt stays -1, which protects the integer's own zeros from stripping.
    const std::int64_t fractionDigits = p - e - 1;
    if (fractionDigits > 0) {
      pointAt = out.length;
      appendChar(out, point);
      digitsOf.append(out, e + 1, fractionDigits);
    }
  } else {
    appendChar(out, u'0');
    pointAt = out.length;
    appendChar(out, point);
    // For e = -3 this adds two zeros, giving "0.00" before the mantissa.
    appendRepeated(out, u'0', -e - 1);
    digitsOf.append(out, 0, p);
  }

  // Stripping reads stored characters back, so it needs the whole unstripped text to have fitted.
  // "1.500" becomes "1.5", and "2.000" loses its separator too. It must precede the exponent,
  // since it works from the end of the text.
  if (pointAt >= 0 && strip && out.length <= out.capacity) {
    while (out.length > pointAt + 1 && out.text[out.length - 1] == u'0') --out.length;
    if (out.length == pointAt + 1) {
      --out.length;
      pointAt = -1;
    }
  }
  if (pointAt < 0 && (flags & TextFlag::ForceFraction) != 0) {
    appendChar(out, point);
    appendChar(out, u'0');
  }
  if (scientific) appendExponent(out, e, flags);
  terminate(out, flags);
}

std::int64_t decFormatSize(TextFlags flags) {
  // Depends on the precision and not on a value's exponent. For P = 30 with grouping: 30 + 24 + 19
  // + 10 = 83.
  const std::int64_t m = std::max<std::int64_t>(gDecimal.precisionDigits, 20);
  return m + 24 + 19 + ((flags & TextFlag::GroupDigits) != 0 ? m / 3 : 0);
}

std::int64_t cplxFormat(char16_t* chars, std::int64_t capacity, const Limb* z, TextFlags flags) {
  if (chars == nullptr) return 2 * decFormatSize(flags) + 1;
  if (capacity < 0) flags |= TextFlag::NoTerminator;  // no room promised even for the zero
  TextBuffer out = makeTextBuffer(chars, capacity);
  const Limb* re = z;
  const Limb* im = z + decWords();
  // The parts are written without a terminator because more text may follow; the caller's choice
  // is applied once, at the end.
  const TextFlags partFlags = flags | TextFlag::NoTerminator;
  if (decIsZero(im)) {
    decFormat(out, re, partFlags);
  } else {
    TextFlags imagFlags = partFlags;
    if (!decIsZero(re)) {
      decFormat(out, re, partFlags);
      // This supplies the "+" between the parts. With a zero real part only the imaginary text is
      // written.
      imagFlags |= TextFlag::ForceSign;
    }
    const std::int64_t start = out.length;
    decFormat(out, im, imagFlags);
    // Only a text that fitted is worth tidying: neither step below makes it shorter than it is
    // with the unit appended.
    if (!overflowed(out)) {
      std::int64_t rest = start;
      if (rest < out.length && (chars[rest] == u'+' || chars[rest] == u'-')) ++rest;
      bool enclose = false;
      for (std::int64_t i = rest; i < out.length; ++i) {
        // An exponent, a name or an inner sign calls for parentheses, as in "+(1.5e+10)i", so that
        // cplxParse does not take an inner sign for the one between the parts.
        const char16_t c = chars[i];
        if (isLetter(c) || c == u'+' || c == u'-') enclose = true;
      }
      // A lone 1 is dropped and its sign kept: "+1" ends as "+i".
      if (out.length - rest == 1 && chars[rest] == u'1') {
        out.length = rest;
      } else if (enclose) {
        if (out.length + 2 <= out.capacity) {
          std::memmove(chars + rest + 1, chars + rest,
                       static_cast<std::size_t>(out.length - rest) * sizeof(char16_t));
          chars[rest] = u'(';
          chars[out.length + 1] = u')';
        }
        // Counted even when there was no room to insert them, so that the overflow check below
        // sees the text as too long.
        countChars(out, 2);
      }
    }
    appendChar(out, gNumberText.imaginaryUnits[0]);
  }
  // A cut-off complex number is never returned: the text becomes the marker, or empty below three
  // characters, and the result is that text's length rather than the size needed.
  if (overflowed(out)) {
    out.length = 0;
    if (out.capacity >= 3) appendText(out, u"[$]");
    recordArithmeticError(kErrBufferTooSmall);
  }
  terminate(out, flags);
  return out.length;
}

}  // namespace orv

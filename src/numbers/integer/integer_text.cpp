// Reading and writing BigUnsigned values. The text is checked form first and only then turned
// into digits, so a malformed text costs no arithmetic. Digits are gathered a word at a time (19
// decimal digits per multiply-add pass over the significant limbs) and written a word at a time
// (one division by 10^19 over the shrinking significant length per 19 digits); the literal
// one-digit-per-pass methods, the oracle of both, are in integer_text_literal.cpp.
#include "numbers/integer/integer_text.h"

#include <algorithm>
#include <cstring>

#include "numbers/decimal/context.h"
#include "numbers/decimal/digits.h"
#include "numbers/decimal/number_text.h"
#include "numbers/decimal/number_text_internal.h"
#include "numbers/integer/big_unsigned.h"
#include "numbers/integer/error_scope.h"
#include "numbers/integer/integer_text_internal.h"
#include "numbers/integer/limbs.h"
#include "numbers/integer/width.h"
#include "numbers/tuning.h"

namespace orv {

using digits::kPow10;
using namespace numtext;

namespace {

constexpr Limb kTenTo19 = digits::kBase;
// floor((2^128 - 1) / 10^19) - 2^64: 10^19 has its top bit set, so it serves the normalised
// two-by-one division directly.
constexpr Limb kTenTo19Inverse = 0xD83C94FB6D2AC34Aull;

bool validBase(unsigned base) {
  return base == 2 || base == 8 || base == 10 || base == 16;
}

unsigned effectiveBase(TextFlags flags) {
  const unsigned base = textBase(flags);
  return base == 0 ? 10 : base;
}

// 0..15 for "0"-"9", "A"-"F", "a"-"f"; -1 for anything else.
int digitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

// --- Reading digits ------------------------------------------------------------------------------

// Builds r = r * base + digit over a stream of digits, r zero at the start. An overflow of the
// width records 200 and leaves r zero.
class DigitReader {
 public:
  DigitReader(Limb* r, unsigned base, const IntegerTextSteps* literal)
      : r_(r), base_(base), literal_(literal) {
    power_[0] = 1;
    while (perWord_ < 63 && power_[perWord_] <= ~Limb{0} / base) {
      power_[perWord_ + 1] = power_[perWord_] * base;
      ++perWord_;
    }
  }

  void push(unsigned digit) {
    if (literal_ != nullptr) {
      if (!literal_->pushDigit(r_, base_, digit)) overflow();
      return;
    }
    chunk_ = chunk_ * base_ + digit;
    if (++count_ == perWord_) flush();
  }

  // Takes in the digits gathered so far; call before reporting an error found after them, so that
  // an overflow among them is recorded first, as the literal method would have.
  void flush() {
    if (count_ == 0) return;
    const Limb multiplier = power_[count_];
    Limb carry = chunk_;
    chunk_ = 0;
    count_ = 0;
    if (overflow_) return;
    for (std::size_t i = 0; i < length_; ++i) {
      const DoubleLimb t = static_cast<DoubleLimb>(r_[i]) * multiplier + carry;
      r_[i] = static_cast<Limb>(t);
      carry = static_cast<Limb>(t >> 64);
    }
    if (carry == 0) return;
    if (length_ == bigWidth()) {
      overflow();
    } else {
      r_[length_++] = carry;
    }
  }

  bool overflowed() const { return overflow_; }

 private:
  void overflow() {
    bigSetZero(r_);
    length_ = 0;
    if (!overflow_) recordArithmeticError(kErrOverflow);
    overflow_ = true;
  }

  Limb* r_;
  unsigned base_;
  const IntegerTextSteps* literal_;  // null: a word of digits at a time
  Limb power_[64] = {};
  unsigned perWord_ = 0;
  Limb chunk_ = 0;
  unsigned count_ = 0;
  std::size_t length_ = 0;
  bool overflow_ = false;
};

// r = r * 10^e for e > 0 (r non-zero): 200 when it leaves the width.
void scaleUp(Limb* r, std::int64_t e) {
  const auto n = static_cast<std::int64_t>(bigWidth());
  // Far beyond any width: 10^e > 2^(64N) once e > 20N.
  if (e > 20 * (n + 1)) {
    bigSetZero(r);
    recordArithmeticError(kErrOverflow);
    return;
  }
  while (e > 0) {
    const std::int64_t step = std::min<std::int64_t>(e, kLimbDigits);
    if (limbsMultiplyWord(r, r, bigWidth(), kPow10[static_cast<std::size_t>(step)]) != 0) {
      bigSetZero(r);
      recordArithmeticError(kErrOverflow);
      return;
    }
    e -= step;
  }
}

// r = r / 10^e for e > 0 (r non-zero), false when the division is not exact. A non-zero value
// divided exactly stays non-zero, so the loop ends at the latest when r falls below 10^19.
bool scaleDown(Limb* r, std::int64_t e) {
  std::size_t n = bigLength(r);
  while (e > 0) {
    const std::int64_t step = std::min<std::int64_t>(e, kLimbDigits);
    if (limbsDivideWord(r, r, n, kPow10[static_cast<std::size_t>(step)]) != 0) return false;
    n = limbsLength(r, n);
    e -= step;
  }
  return true;
}

void scaledDecimal(Limb* r, const char16_t* text, std::int64_t length, std::int64_t e,
                   TextFlags flags, const IntegerTextSteps* literal) {
  bigSetZero(r);
  DigitReader reader(r, 10, literal);
  bool fraction = false;
  auto fail = [&]() {
    reader.flush();
    bigSetZero(r);
    recordArithmeticError(kErrInvalidText);
  };
  for (std::int64_t i = 0; i < length; ++i) {
    const char16_t c = text[i];
    if (isDigit(c)) {
      const auto d = static_cast<unsigned>(c - u'0');
      if (!fraction) {
        reader.push(d);
      } else if (e > 0) {
        reader.push(d);
        --e;
      } else if (d != 0) {
        return fail();  // the value would not be whole
      }
    } else if (isGroupSeparator(c, flags)) {
      continue;
    } else if (!fraction && isDecimalSeparator(c, flags)) {
      fraction = true;
    } else {
      return fail();
    }
  }
  reader.flush();
  if (reader.overflowed() || bigIsZero(r)) return;
  if (e > 0) {
    scaleUp(r, e);
  } else if (e < 0 && !scaleDown(r, e == INT64_MIN ? INT64_MAX : -e)) {
    bigSetZero(r);
    recordArithmeticError(kErrInvalidText);
  }
}

// Digits of the base with grouping characters only between two digits, nothing else.
bool wellFormedDigits(const char16_t* text, std::int64_t begin, std::int64_t end, TextFlags flags) {
  if (begin >= end || digitValue(text[begin]) < 0) return false;
  const bool grouping = (flags & TextFlag::GroupDigits) != 0;
  for (std::int64_t i = begin; i < end; ++i) {
    if (digitValue(text[i]) >= 0) continue;
    if (!grouping || !isGroupSeparator(text[i], flags)) return false;
    if (i + 1 >= end || digitValue(text[i + 1]) < 0) return false;
  }
  return true;
}

// Bases 2, 8 and 16: false for a malformed text or a digit not below the base.
bool parseOtherBase(Limb* r, const char16_t* text, std::int64_t begin, std::int64_t end,
                    unsigned base, TextFlags flags, const IntegerTextSteps* literal) {
  if (begin < end && text[begin] == u'+') ++begin;
  if (!wellFormedDigits(text, begin, end, flags)) return false;
  DigitReader reader(r, base, literal);
  bool valid = true;
  for (std::int64_t i = begin; i < end; ++i) {
    const int d = digitValue(text[i]);
    if (d < 0) continue;  // a grouping character
    if (static_cast<unsigned>(d) >= base) {
      valid = false;
    } else {
      reader.push(static_cast<unsigned>(d));
    }
  }
  reader.flush();
  return valid;
}

// The exponent digits as a value up to 2^63 - 1; false beyond.
bool exponentValue(const char16_t* text, const NumberToken& token, std::int64_t* value) {
  std::uint64_t v = 0;
  for (std::int64_t i = token.begin; i < token.end; ++i) {
    if (!isDigit(text[i])) continue;  // grouping characters
    const auto d = static_cast<std::uint64_t>(text[i] - u'0');
    if (v > 1844674407370955161ull || (v == 1844674407370955161ull && d > 5)) return false;
    v = v * 10 + d;
  }
  if (v > static_cast<std::uint64_t>(INT64_MAX)) return false;
  *value = static_cast<std::int64_t>(v);
  return true;
}

// Base 10: digits, digits with a decimal separator, either with an exponent.
bool parseDecimalForms(Limb* r, const char16_t* text, std::int64_t begin, std::int64_t end,
                       TextFlags flags, const IntegerTextSteps* literal) {
  auto scan = [&](std::int64_t pos) { return scanNumberToken(text, end, pos, flags); };
  NumberToken token = scan(begin);
  if (token.code == kTokenPlus) token = scan(token.end);
  if (token.code != kTokenDigits && token.code != kTokenDigitsPoint) return false;
  const NumberToken mantissa = token;
  token = scan(mantissa.end);
  std::int64_t e = 0;
  if (token.code == kTokenExponent) {
    token = scan(token.end);
    const bool negative = token.code == kTokenMinus;
    if (token.code == kTokenPlus || token.code == kTokenMinus) token = scan(token.end);
    if (token.code != kTokenDigits || !exponentValue(text, token, &e)) return false;
    if (negative) e = -e;
    token = scan(token.end);
  }
  if (token.code != kTokenEnd) return false;
  scaledDecimal(r, text + mantissa.begin, mantissa.end - mantissa.begin, e, flags, literal);
  return true;
}

void parseWith(Limb* r, const char16_t* text, std::int64_t length, TextFlags flags,
               const IntegerTextSteps* literal) {
  ErrorScope scope;
  bigSetZero(r);
  std::int64_t begin = 0;
  std::int64_t end = resolveLength(text, length);
  while (begin < end && isSpace(text[begin])) ++begin;
  while (end > begin && isSpace(text[end - 1])) --end;
  const unsigned base = effectiveBase(flags);
  if (!validBase(base)) {
    recordArithmeticError(kErrInvalidArgument);
    return;
  }
  const bool wellFormed = base == 10 ? parseDecimalForms(r, text, begin, end, flags, literal)
                                     : parseOtherBase(r, text, begin, end, base, flags, literal);
  if (!wellFormed || arithmeticError() != kErrNone) {
    bigSetZero(r);
    recordArithmeticError(kErrInvalidText);
  }
}

// --- Producing digits ----------------------------------------------------------------------------

// Divides t[0..n) by 10^19 in place and returns the remainder: the normalised two-by-one
// division with a precomputed inverse (two products and a correction per limb).
Limb divideByTenTo19(Limb* t, std::size_t n) {
  Limb r = 0;
  for (std::size_t i = n; i-- > 0;) {
    const Limb u0 = t[i];
    const DoubleLimb p = static_cast<DoubleLimb>(kTenTo19Inverse) * r +
                         ((static_cast<DoubleLimb>(r + 1) << 64) | u0);
    Limb q = static_cast<Limb>(p >> 64);
    Limb rem = u0 - q * kTenTo19;
    if (rem > static_cast<Limb>(p)) {
      --q;
      rem += kTenTo19;
    }
    if (rem >= kTenTo19) {
      ++q;
      rem -= kTenTo19;
    }
    t[i] = q;
    r = rem;
  }
  return r;
}

// Powers 10^(19 * 2^k), k = 0, 1, ..., up to about half the width: the divisors that split a
// value into two halves of digits.
struct DecimalPowers {
  const Limb* limbs[32];
  std::size_t length[32];
  std::int64_t digits[32];
  int count = 0;
};

DecimalPowers decimalPowers(std::size_t width) {
  DecimalPowers p;
  Limb* first = scratchAllocate(1);
  first[0] = kTenTo19;
  p.limbs[0] = first;
  p.length[0] = 1;
  p.digits[0] = kLimbDigits;
  p.count = 1;
  while (2 * p.length[p.count - 1] <= width) {
    const std::size_t n = p.length[p.count - 1];
    Limb* square = scratchAllocate(2 * n);
    limbsSquare(square, p.limbs[p.count - 1], n);
    p.limbs[p.count] = square;
    p.length[p.count] = limbsLength(square, 2 * n);
    p.digits[p.count] = 2 * p.digits[p.count - 1];
    ++p.count;
  }
  return p;
}

// Writes the digits digits of x[0..n) (x < 10^digits; consumed), with leading zeros, ending
// before end: split by the largest power of about half x's length (remainder: the low digits,
// quotient: the high ones), then limb by limb for short parts.
void writeDecimal(char16_t* end, std::int64_t digits, Limb* x, std::size_t n,
                  const DecimalPowers& powers) {
  n = limbsLength(x, n);
  if (n > kTextSplitAboveLimbs) {
    int k = powers.count - 1;
    while (k > 1 && 2 * powers.length[k] > n + 1) --k;
    const std::size_t nb = powers.length[k];
    ScratchMark mark;
    Limb* q = scratchAllocate(n - nb + 1);
    Limb* r = scratchAllocate(nb);
    limbsDivide(q, r, x, n, powers.limbs[k], nb);
    writeDecimal(end, powers.digits[k], r, nb, powers);
    writeDecimal(end - powers.digits[k], digits - powers.digits[k], q, n - nb + 1, powers);
    return;
  }
  char16_t* pos = end;
  char16_t* const begin = end - digits;
  while (n != 0) {
    Limb chunk = divideByTenTo19(x, n);
    n = limbsLength(x, n);
    for (int i = 0; i < kLimbDigits && pos > begin; ++i) {
      *--pos = static_cast<char16_t>(u'0' + chunk % 10);
      chunk /= 10;
    }
  }
  while (pos > begin) *--pos = u'0';
}

// Base 10, split and conquered: about n^2 / 2 limb products in pipelined long divisions instead of
// 3 n^2 / 2 dependent word divisions. Same digits as the literal method, which is the oracle.
void decimalDigits(const Limb* x, DigitRun* run) {
  const std::size_t width = bigWidth();
  const auto capacity = static_cast<std::int64_t>(20 * (width + 1));  // 10^capacity > 2^(64N)
  char16_t* buffer = scratchChars(capacity);
  Limb* t = bigScratch();
  bigCopy(t, x);
  // Only values longer than kTextSplitAboveLimbs are split: the powers are not needed below.
  const DecimalPowers powers = width > kTextSplitAboveLimbs ? decimalPowers(width) : DecimalPowers{};
  writeDecimal(buffer + capacity, capacity, t, width, powers);
  *run = stripZeros(buffer, capacity);
}

// A value of one limb, the common case (prime factors, exponents, counts): its digits straight
// from the limb into the caller's buffer, the same digits as decimalDigits writes.
DigitRun limbDigits(Limb v, char16_t (&buffer)[20]) {
  char16_t* pos = buffer + 20;
  do {
    *--pos = static_cast<char16_t>(u'0' + v % 10);
    v /= 10;
  } while (v != 0);
  return {pos, buffer + 20 - pos};
}

bool fitsOneLimb(const Limb* x) {
  const std::size_t n = bigWidth();
  for (std::size_t i = 1; i < n; ++i)
    if (x[i] != 0) return false;
  return true;
}

// Bases 2, 8, 16: bits bits per digit into a buffer of 64N characters.
void binaryDigits(const Limb* x, int bits, const char16_t* alphabet, DigitRun* run) {
  const auto capacity = static_cast<std::int64_t>(64 * bigWidth());
  char16_t* buffer = scratchChars(capacity);
  std::int64_t pos = capacity;
  const std::uint64_t length = bigBitLength(x);
  const std::uint64_t count = length == 0 ? 1 : (length + bits - 1) / bits;
  const Limb mask = (Limb{1} << bits) - 1;
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::uint64_t at = i * static_cast<std::uint64_t>(bits);
    const std::size_t limb = at / 64;
    const unsigned offset = at % 64;
    Limb v = x[limb] >> offset;
    if (offset + bits > 64 && limb + 1 < bigWidth()) v |= x[limb + 1] << (64 - offset);
    buffer[--pos] = alphabet[v & mask];
  }
  *run = {buffer + pos, capacity - pos};
}

// --- Writing --------------------------------------------------------------------------------

// A marker or exponent is written whole or not at all; not at all leaves the buffer overflowed.
void appendWhole(TextBuffer& out, std::u16string_view text) {
  if (out.length + static_cast<std::int64_t>(text.size()) <= out.capacity) {
    appendText(out, text);
  } else {
    out.length = std::max(out.length, out.capacity + 1);
  }
}

void terminate(TextBuffer& out, TextFlags flags) {
  if ((flags & TextFlag::NoTerminator) != 0 || out.text == nullptr) return;
  out.text[std::min(out.length, out.capacity)] = 0;
}

void appendScientific(TextBuffer& out, const DigitRun& run, TextFlags flags) {
  appendChar(out, run.digits[0]);
  std::int64_t rest = run.count - 1;
  if ((flags & TextFlag::StripTrailingZeros) != 0) {
    while (rest > 0 && run.digits[rest] == u'0') --rest;
  }
  if (rest > 0) {
    appendChar(out, outputDecimalSeparator(flags));
    appendText(out, std::u16string_view(run.digits + 1, static_cast<std::size_t>(rest)));
  }
  appendChar(out, gNumberText.exponentLetters[0]);
  if ((flags & TextFlag::NoExponentPlus) == 0) appendChar(out, u'+');
  char16_t exponent[20];
  int size = 0;
  auto k = static_cast<std::uint64_t>(run.count - 1);
  do {
    exponent[19 - size++] = static_cast<char16_t>(u'0' + k % 10);
    k /= 10;
  } while (k != 0);
  appendWhole(out, std::u16string_view(exponent + 20 - size, static_cast<std::size_t>(size)));
}

void appendGrouped(TextBuffer& out, const DigitRun& run, int groupSize, TextFlags flags) {
  const bool grouping = (flags & TextFlag::GroupDigits) != 0;
  const char16_t separator = outputGroupSeparator(flags);
  std::int64_t first = run.count % groupSize;
  if (first == 0) first = groupSize;
  const std::int64_t size = run.count + (grouping ? (run.count - first) / groupSize : 0);
  if (out.text != nullptr && out.length >= 0 && out.length <= out.capacity - size) {
    // All of it fits: stored at once, as the character by character way below would.
    char16_t* to = out.text + out.length;
    if (!grouping) {
      std::memcpy(to, run.digits, static_cast<std::size_t>(run.count) * sizeof(char16_t));
    } else {
      for (std::int64_t i = 0; i < run.count; ++i) {
        if (i >= first && (i - first) % groupSize == 0) *to++ = separator;
        *to++ = run.digits[i];
      }
    }
    out.length += size;
    return;
  }
  for (std::int64_t i = 0; i < run.count; ++i) {
    if (grouping && i >= first && (i - first) % groupSize == 0) appendChar(out, separator);
    appendChar(out, run.digits[i]);
  }
}

void formatWith(TextBuffer& out, const Limb* x, TextFlags flags, const IntegerTextSteps* literal) {
  ErrorScope scope;
  ScratchMark mark;
  if ((flags & TextFlag::ForceSign) != 0) appendChar(out, u'+');
  const unsigned base = effectiveBase(flags);
  const bool scientific = (flags & TextFlag::ScientificNotation) != 0;
  if (!validBase(base) || (scientific && base != 10)) {
    appendWhole(out, u"[P]");
    recordArithmeticError(kErrInvalidArgument);
    terminate(out, flags);
    return;
  }
  DigitRun run;
  char16_t limbBuffer[20];
  if (base == 10) {
    if (literal == nullptr) {
      if (fitsOneLimb(x))
        run = limbDigits(x[0], limbBuffer);
      else
        decimalDigits(x, &run);
    } else if (!literal->decimalDigits(x, &run)) {
      appendWhole(out, u"[\u00A7]");
      recordArithmeticError(kErrRadixBuffer);
      terminate(out, flags);
      return;
    }
  } else {
    const char16_t* alphabet =
        (flags & TextFlag::LowerCaseHex) != 0 ? u"0123456789abcdef" : u"0123456789ABCDEF";
    const int bits = base == 2 ? 1 : base == 8 ? 3 : 4;
    if (literal == nullptr)
      binaryDigits(x, bits, alphabet, &run);
    else
      literal->binaryDigits(x, bits, alphabet, &run);
  }
  if (scientific) {
    appendScientific(out, run, flags);
  } else {
    appendGrouped(out, run, base == 10 ? 3 : 4, flags);
  }
  terminate(out, flags);
}

}  // namespace

void parseUnsigned(Limb* r, const char16_t* text, std::int64_t length, TextFlags flags) {
  parseWith(r, text, length, flags, nullptr);
}

void parseUnsignedWith(Limb* r, const char16_t* text, std::int64_t length, TextFlags flags,
                       const IntegerTextSteps& literal) {
  parseWith(r, text, length, flags, &literal);
}

void parseScaledDecimal(Limb* r, const char16_t* text, std::int64_t length, std::int64_t e,
                        bool invariantSeparators) {
  const TextFlags flags = invariantSeparators ? TextFlag::InvariantSeparators : 0;
  scaledDecimal(r, text, resolveLength(text, length), e, flags, nullptr);
}

void formatUnsigned(TextBuffer& out, const Limb* x, TextFlags flags) {
  formatWith(out, x, flags, nullptr);
}

void formatUnsignedWith(TextBuffer& out, const Limb* x, TextFlags flags,
                        const IntegerTextSteps& literal) {
  formatWith(out, x, flags, &literal);
}

std::int64_t textLengthEstimate(TextFlags flags) {
  const std::int64_t n = gInteger.integerLimbs;
  const bool grouping = (flags & TextFlag::GroupDigits) != 0;
  std::int64_t plain;
  switch (textBase(flags)) {
    case 2:
      plain = 64 * n + 2;
      break;
    case 8:
      plain = (64 * n + 2) / 3 + 2;
      break;
    case 16:
      plain = 16 * n + 2;
      break;
    default: {
      const std::int64_t digits = digitsForLimbs(n) + 1;
      const std::int64_t s = (flags & TextFlag::ScientificNotation) != 0 ? 13 : 0;
      return digits + (grouping ? digits / 3 : 0) + s + 2;
    }
  }
  return grouping ? plain + plain / 4 : plain;
}

void appendBigUnsigned(TextBuffer& out, const Limb* x, TextFlags flags) {
  // Without storage the buffer only measures, so its length is not an overflow.
  if (out.text == nullptr) {
    out.length += textLengthEstimate(flags);
    return;
  }
  if (overflowed(out)) return;
  TextBuffer rest = makeTextBuffer(out.text + out.length, out.capacity - out.length);
  formatUnsigned(rest, x, flags | TextFlag::NoTerminator);
  if (overflowed(rest)) {
    if (rest.capacity >= 3) {
      std::memcpy(out.text + out.length, u"[$]", 3 * sizeof(char16_t));
      out.length += 3;
    }
    recordArithmeticError(kErrBufferTooSmall);
  } else {
    out.length += rest.length;
  }
  if ((flags & TextFlag::NoTerminator) == 0) out.text[out.length] = 0;
}

}  // namespace orv

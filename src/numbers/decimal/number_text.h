#pragma once
// Decimal and complex numbers as UTF-16 text: the process-wide text settings (separators,
// exponent and imaginary-unit letters, the window of automatic fixed notation), the token
// scanner, the readers and the writers.
//
// Readers never look at a character at or past the length they are given, whatever the text
// holds. Writers append to a TextBuffer: a character is stored only while there is room, but the
// length always advances, so length > capacity afterwards means the text did not fit.
#include <cstdint>
#include <string_view>

#include "app/text_buffer.h"
#include "numbers/decimal/decimal.h"
#include "numbers/decimal/text_flags.h"

namespace orv {

// --- settings -------------------------------------------------------------------------------
// Input accepts any slot of a setting; output always writes the first.
struct NumberTextSettings {
  char16_t decimalSeparator[3] = {u'.', u'.', u'.'};
  char16_t groupSeparator[3] = {u'\'', u'\'', u'\''};
  char16_t exponentLetters[4] = {u'e', u'E', u'E', u'E'};
  char16_t imaginaryUnits[2] = {u'i', u'i'};
  // Automatic notation is scientific for e <= lower or e >= upper, fixed in between.
  std::int64_t fixedLower = -4;
  std::int64_t fixedUpper = 10;
};

extern NumberTextSettings gNumberText;

// Back to the values above ("." and "'" as separators).
void resetNumberTextSettings();

// The first up to three characters fill the slots; slots left over repeat the last character
// copied. An empty text gives the default ("." or "'").
void setDecimalSeparator(std::u16string_view text);
void setGroupSeparator(std::u16string_view text);

// --- locale ---------------------------------------------------------------------------------
// The operating system's separators of the user's locale. A source writes at most three
// characters and a terminating zero into out[0..3] and returns false when it has none. The
// Windows layer installs the real query; without one the defaults "." and "'" apply.
enum class LocaleSeparator { kDecimal, kGroup };
using LocaleSeparatorSource = bool (*)(LocaleSeparator which, char16_t out[4]);
void setLocaleSeparatorSource(LocaleSeparatorSource source);  // null: no locale

void setDecimalSeparatorFromLocale();
void setGroupSeparatorFromLocale();

// --- token scanner --------------------------------------------------------------------------
enum NumberTokenCode : int {
  kTokenEnd = 0,
  kTokenOther = 1,            // a character or word that is not part of a number
  kTokenDigits = 100,         // digits, with accepted grouping characters
  kTokenDigitsPoint = 101,    // the same with one decimal separator
  kTokenExponent = 112,       // an exponent letter followed by "+", "-" or a digit
  kTokenImaginaryUnit = 113,  // the imaginary-unit letter alone
  kTokenPlus = 600,
  kTokenMinus = 601,
  kTokenInfinity = 701,  // "∞" or the word "inf"
  kTokenNaN = 702,       // the word "NaN"
};

struct NumberToken {
  NumberTokenCode code;
  std::int64_t begin;    // first character
  std::int64_t end;      // one past the last
  std::int64_t pointAt;  // the decimal separator of a 101 token, else -1
};

// The base-10 token that starts at pos of text[0..length); pos >= length gives the end token.
NumberToken scanNumberToken(const char16_t* text, std::int64_t length, std::int64_t pos,
                            TextFlags flags);

// --- reading --------------------------------------------------------------------------------
// length -1: the text ends at a zero character. Returns the rounding limb; apply decRound.
// Invalid text gives NaN and error 301; a base other than 0 or 10, NaN and error 100.
Limb decParse(Limb* dst, const char16_t* text, std::int64_t length, TextFlags flags);
// dst holds two numbers back to back, real part first; both parts come back rounded.
void cplxParse(Limb* dst, const char16_t* text, std::int64_t length, TextFlags flags);

// --- writing --------------------------------------------------------------------------------
// Appends x, then a terminating zero (not counted in the length, stored at the end of what
// fitted) unless NoTerminator is set. The storage needs capacity + 1 characters for it.
void decFormat(TextBuffer& out, const Limb* x, TextFlags flags);
// Characters needed for any real of the current precision with these flags.
std::int64_t decFormatSize(TextFlags flags);
// Writes z (two numbers back to back) into chars[0..capacity] and returns the length written.
// With chars null, returns the capacity any complex value of the current precision needs.
// A text that does not fit becomes "[$]" (or nothing when capacity < 3), with error 300.
std::int64_t cplxFormat(char16_t* chars, std::int64_t capacity, const Limb* z, TextFlags flags);

}  // namespace orv

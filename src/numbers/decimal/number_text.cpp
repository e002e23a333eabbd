/*
 * Keeps the process-wide number separators and cuts UTF-16 text into number tokens. Explicit text
 * and locale answers both pass through one slot-filling helper, which overwrites all three slots
 * of a setting. The scanner keeps no position between calls: a caller continues by passing the
 * returned end as the next pos, and gets a zero-width end token once pos reaches length.
 */
#include "numbers/decimal/number_text.h"

#include "numbers/decimal/number_text_internal.h"

namespace orv {

NumberTextSettings gNumberText;

namespace {

LocaleSeparatorSource gLocaleSource = nullptr;

void fillSlots(char16_t (&slots)[3], std::u16string_view text, char16_t fallback) {
  // The view points at the by-value parameter, so it stays valid for the copy below; it also
  // guarantees that text.size() - 1 cannot wrap.
  if (text.empty()) text = std::u16string_view(&fallback, 1);
  for (std::size_t i = 0; i < 3; ++i) slots[i] = text[i < text.size() ? i : text.size() - 1];
}

void fillFromLocale(LocaleSeparator which, char16_t (&slots)[3], char16_t fallback) {
  // A zeroed buffer one larger than the source may fill, so a source that forgets the
  // terminator still gives at most three characters.
  char16_t answer[5] = {};
  std::size_t length = 0;
  if (gLocaleSource != nullptr && gLocaleSource(which, answer)) {
    while (length < 3 && answer[length] != 0) ++length;
  }
  // When the source returns false, length is still 0, so anything it wrote is ignored and the
  // fallback is used.
  fillSlots(slots, std::u16string_view(answer, length), fallback);
}

}  // namespace

// The installed locale source is kept.
void resetNumberTextSettings() { gNumberText = NumberTextSettings{}; }

void setDecimalSeparator(std::u16string_view text) {
  fillSlots(gNumberText.decimalSeparator, text, u'.');
}

void setGroupSeparator(std::u16string_view text) {
  fillSlots(gNumberText.groupSeparator, text, u'\'');
}

// Installing a source changes no separator by itself; each FromLocale call queries it afresh.
void setLocaleSeparatorSource(LocaleSeparatorSource source) { gLocaleSource = source; }

void setDecimalSeparatorFromLocale() {
  fillFromLocale(LocaleSeparator::kDecimal, gNumberText.decimalSeparator, u'.');
}

void setGroupSeparatorFromLocale() {
  fillFromLocale(LocaleSeparator::kGroup, gNumberText.groupSeparator, u'\'');
}

namespace numtext {

std::int64_t resolveLength(const char16_t* text, std::int64_t length) {
  if (text == nullptr) return 0;
  // Only -1 asks for the terminator search; other negative lengths count as empty text.
  if (length != -1) return length < 0 ? 0 : length;
  std::int64_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

}  // namespace numtext

// --- token scanner --------------------------------------------------------------------------

NumberToken scanNumberToken(const char16_t* text, std::int64_t length, std::int64_t pos,
                            TextFlags flags) {
  using namespace numtext;
  if (pos >= length) return {kTokenEnd, pos, pos, -1};
  const char16_t c = text[pos];
  if (isDigit(c)) {
    std::int64_t end = pos + 1;
    std::int64_t pointAt = -1;
    const bool grouping = (flags & TextFlag::GroupDigits) != 0;
    while (end < length) {
      const char16_t d = text[end];
      if (isDigit(d)) {
        ++end;
        continue;
      }
      // A separator belongs to the number only when a digit follows it.
      if (end + 1 >= length || !isDigit(text[end + 1])) break;
      // Grouping is tested first, so a character accepted in both roles groups digits when
      // GroupDigits is set.
      if (grouping && isGroupSeparator(d, flags)) {
        end += 2;
      } else if (pointAt < 0 && isDecimalSeparator(d, flags)) {
        // Only one point is taken: without grouping, "1.5.2" stops at the second point and gives
        // "1.5" with pointAt 1.
        pointAt = end;
        end += 2;
      } else {
        break;
      }
    }
    return {pointAt < 0 ? kTokenDigits : kTokenDigitsPoint, pos, end, pointAt};
  }
  if (c == u'+') return {kTokenPlus, pos, pos + 1, -1};
  if (c == u'-') return {kTokenMinus, pos, pos + 1, -1};
  if (c == u'\u221E') return {kTokenInfinity, pos, pos + 1, -1};
  // Tested before words, so "e5" yields just the letter and leaves the digit for the next call.
  if (isExponentLetter(c) && pos + 1 < length) {
    const char16_t d = text[pos + 1];
    if (d == u'+' || d == u'-' || isDigit(d)) return {kTokenExponent, pos, pos + 1, -1};
  }
  if (isLetter(c)) {
    std::int64_t end = pos + 1;
    while (end < length && (isLetter(text[end]) || isDigit(text[end]))) ++end;
    const std::u16string_view word(text + pos, static_cast<std::size_t>(end - pos));
    NumberTokenCode code = kTokenOther;
    // The unit must stand alone: "i2" is a two-character word and becomes kTokenOther.
    if (word.size() == 1 && isImaginaryUnit(c)) {
      code = kTokenImaginaryUnit;
    } else if (word == u"inf") {
      code = kTokenInfinity;
    } else if (word == u"NaN") {
      code = kTokenNaN;
    }
    return {code, pos, end, -1};
  }
  return {kTokenOther, pos, pos + 1, -1};
}

}  // namespace orv

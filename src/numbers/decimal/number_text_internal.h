#pragma once
// Character classes of the number texts, shared by the scanner, the readers and the writers.
#include "numbers/decimal/number_text.h"

namespace orv::numtext {

inline bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
inline bool isLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
inline bool isSpace(char16_t c) { return c == u' '; }

inline bool inSlots(const char16_t* slots, int count, char16_t c) {
  for (int i = 0; i < count; ++i)
    if (slots[i] == c) return true;
  return false;
}
inline bool isDecimalSeparator(char16_t c, TextFlags flags) {
  if ((flags & TextFlag::InvariantSeparators) != 0) return c == u'.';
  return inSlots(gNumberText.decimalSeparator, 3, c);
}
inline bool isGroupSeparator(char16_t c, TextFlags flags) {
  if ((flags & TextFlag::InvariantSeparators) != 0) return c == u'\'';
  return inSlots(gNumberText.groupSeparator, 3, c);
}
inline bool isExponentLetter(char16_t c) { return inSlots(gNumberText.exponentLetters, 4, c); }
inline bool isImaginaryUnit(char16_t c) { return inSlots(gNumberText.imaginaryUnits, 2, c); }

// The separators a writer uses.
inline char16_t outputDecimalSeparator(TextFlags flags) {
  return (flags & TextFlag::InvariantSeparators) != 0 ? u'.' : gNumberText.decimalSeparator[0];
}
inline char16_t outputGroupSeparator(TextFlags flags) {
  return (flags & TextFlag::InvariantSeparators) != 0 ? u'\'' : gNumberText.groupSeparator[0];
}

// The length of a text given as -1 (zero-terminated) or as a count.
std::int64_t resolveLength(const char16_t* text, std::int64_t length);

}  // namespace orv::numtext

/*
 * Builds UTF-16 text in storage supplied by the caller, without allocating. The append functions
 * write only while there is room but keep counting, so the length can pass the capacity and
 * thereby record that text was lost. finish then cuts the text, reports the error and adds the
 * terminator, so it must come last. formatInto and integerInto do the whole sequence in one call.
 */
#include "app/text_buffer.h"

#include <limits>

#include "app/app_error.h"

namespace orv {

TextBuffer makeTextBuffer(char16_t* storage, std::int64_t capacity) {
  TextBuffer buffer;
  buffer.capacity = capacity < 0 ? 0 : capacity;
  buffer.text = storage;
  return buffer;
}

void appendChar(TextBuffer& buffer, char16_t c) {
  if (buffer.length < buffer.capacity) buffer.text[buffer.length] = c;
  countChars(buffer, 1);
}

void countChars(TextBuffer& buffer, std::int64_t n) {
  if (n <= 0) return;
  constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
  // Compares by subtraction because the sum itself could overflow. A count that would pass the
  // largest value stays there, so an overflowed buffer never looks short again.
  buffer.length = n > kMost - buffer.length ? kMost : buffer.length + n;
}

void appendText(TextBuffer& buffer, const char16_t* text) {
  if (text == nullptr) return;
  for (; *text != 0; ++text) appendChar(buffer, *text);
}

void appendText(TextBuffer& buffer, std::u16string_view text) {
  for (char16_t c : text) appendChar(buffer, c);
}

void appendUnsigned(TextBuffer& buffer, std::uint32_t value) {
  // Least significant digit first into scratch, then forward.
  char16_t digits[12];
  int n = 0;
  do {
    digits[n++] = static_cast<char16_t>(u'0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (n > 0) appendChar(buffer, digits[--n]);
}

void appendInteger(TextBuffer& buffer, std::int32_t value) {
  // The magnitude is taken in 32 unsigned bits, so -2147483648 needs no wider type.
  std::uint32_t magnitude = static_cast<std::uint32_t>(value);
  if (value < 0) {
    appendChar(buffer, u'-');
    // For -5 the unsigned value is 4294967291, and subtracting it from 0 wraps round to 5.
    magnitude = 0u - magnitude;
  }
  appendUnsigned(buffer, magnitude);
}

FormatArg::FormatArg(const char16_t* t) : kind(kText), text(t == nullptr ? u"?" : t) {}

namespace {

void appendArg(TextBuffer& buffer, const FormatArg& arg) {
  switch (arg.kind) {
    case FormatArg::kText:
      appendText(buffer, arg.text);
      break;
    case FormatArg::kChar:
      appendChar(buffer, static_cast<char16_t>(arg.number));
      break;
    case FormatArg::kInteger:
      appendInteger(buffer, arg.number);
      break;
  }
}

}  // namespace

// The letter after % is only checked for being s, c or d; the argument's own kind decides how it
// is written. With the single argument 3, "%d of %s" gives "3 of ?". An unknown letter also gives
// "?" but uses up no argument, and surplus arguments are ignored.
void appendFormat(TextBuffer& buffer, const char16_t* pattern, std::initializer_list<FormatArg> args) {
  if (overflowed(buffer) || pattern == nullptr) return;
  const FormatArg* next = args.begin();
  for (const char16_t* p = pattern; *p != 0; ++p) {
    if (*p != u'%') {
      appendChar(buffer, *p);
      continue;
    }
    const char16_t conversion = *++p;
    if (conversion == 0) {
      appendChar(buffer, u'?');
      return;
    }
    if (conversion == u'%') {
      appendChar(buffer, u'%');
    } else if (conversion != u's' && conversion != u'c' && conversion != u'd') {
      appendChar(buffer, u'?');
    } else if (next == args.end()) {
      appendChar(buffer, u'?');
    } else {
      appendArg(buffer, *next++);
    }
  }
}

void finish(TextBuffer& buffer) {
  if (overflowed(buffer)) {
    buffer.length = buffer.capacity;
    if (buffer.capacity > 0) buffer.text[buffer.capacity - 1] = kEllipsis;
    raiseAppError(kAppErrStringBufferOverflow);
  }
  // The terminator may land at index capacity, so the storage needs capacity + 1 characters. With
  // capacity 5, "abcdefg" ends as "abcd…" and the zero at index 5.
  buffer.text[buffer.length] = 0;
}

void formatInto(char16_t* storage, std::int64_t capacity, const char16_t* pattern,
                std::initializer_list<FormatArg> args) {
  TextBuffer buffer = makeTextBuffer(storage, capacity);
  appendFormat(buffer, pattern, args);
  finish(buffer);
}

void integerInto(char16_t* storage, std::int64_t capacity, std::int32_t value) {
  TextBuffer buffer = makeTextBuffer(storage, capacity);
  appendInteger(buffer, value);
  finish(buffer);
}

}  // namespace orv

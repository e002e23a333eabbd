#pragma once
// Every text the program builds at run time (results, messages, labels) goes through a bounded
// UTF-16 buffer that never writes past its end. It keeps counting what did not fit, so an
// overflow can be shown as a trailing "…" and reported as "String buffer overflow!" (9002).
// The small formatter fills the message templates of the language table without the C runtime.
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace orv {

struct TextBuffer {
  std::int64_t length = 0;    // characters appended so far, including those that did not fit
  std::int64_t capacity = 0;  // characters the storage takes, not counting the terminating zero
  char16_t* text = nullptr;   // storage of capacity + 1 characters, owned by the user
};

inline constexpr char16_t kEllipsis = u'\u2026';

// A buffer over caller storage of capacity + 1 characters, empty.
TextBuffer makeTextBuffer(char16_t* storage, std::int64_t capacity);

inline bool overflowed(const TextBuffer& buffer) { return buffer.length > buffer.capacity; }

// Counts n characters past what is stored. The count saturates rather than wraps: a writer
// measuring texts of 10^18 characters and more must still see them as too long.
void countChars(TextBuffer& buffer, std::int64_t n);

// Stores c while there is room; the length grows in every case.
void appendChar(TextBuffer& buffer, char16_t c);
// A zero-terminated text (nothing for a null pointer), or a text of known length.
void appendText(TextBuffer& buffer, const char16_t* text);
void appendText(TextBuffer& buffer, std::u16string_view text);
// "-" for negative values, then the digits of the 32-bit magnitude, no fill characters.
void appendInteger(TextBuffer& buffer, std::int32_t value);
void appendUnsigned(TextBuffer& buffer, std::uint32_t value);

// One argument of the formatter: a text, one character or a 32-bit integer.
struct FormatArg {
  enum Kind : std::uint8_t { kText, kChar, kInteger };
  Kind kind;
  std::u16string_view text;
  std::int32_t number = 0;

  FormatArg(const char16_t* t);  // a null pointer stands for "?", like an argument not supplied
  FormatArg(std::u16string_view t) : kind(kText), text(t) {}
  FormatArg(char16_t c) : kind(kChar), number(c) {}
  FormatArg(std::int32_t n) : kind(kInteger), number(n) {}
  FormatArg(char) = delete;  // a narrow character would silently print as its code
};

// Walks the template: "%s" the next argument as text, "%c" as one character, "%d" as a signed
// 32-bit integer, "%%" one "%"; "%" before any other character, or at the very end, gives "?"
// and takes no argument; every other character is copied. A placeholder without an argument
// left gives "?"; an argument of another kind is written as what it is. A buffer that has
// already overflowed is left alone.
void appendFormat(TextBuffer& buffer, const char16_t* pattern, std::initializer_list<FormatArg> args);
template <class... Args>
void appendFormat(TextBuffer& buffer, const char16_t* pattern, const Args&... args) {
  appendFormat(buffer, pattern, std::initializer_list<FormatArg>{FormatArg(args)...});
}

// Ends the text: after an overflow the length becomes the capacity, the last stored character
// becomes "…" and error 9002 is raised unless another error is pending. Always stores the
// terminating zero at position length.
void finish(TextBuffer& buffer);

// Formats into caller storage of capacity + 1 characters and terminates it, as finish does.
void formatInto(char16_t* storage, std::int64_t capacity, const char16_t* pattern,
                std::initializer_list<FormatArg> args);
template <class... Args>
void formatInto(char16_t* storage, std::int64_t capacity, const char16_t* pattern,
                const Args&... args) {
  formatInto(storage, capacity, pattern, std::initializer_list<FormatArg>{FormatArg(args)...});
}

// The decimal text of value in caller storage of capacity + 1 characters, as formatInto.
void integerInto(char16_t* storage, std::int64_t capacity, std::int32_t value);

}  // namespace orv

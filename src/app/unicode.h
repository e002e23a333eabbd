#pragma once
// Text at the program's edges: the core works in UTF-16 (char16_t), files and terminals speak
// UTF-8, and Win32 takes wchar_t (the same 16-bit units on Windows).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orv {

// Strict UTF-8 to UTF-16. Invalid input (bad lead or continuation bytes, overlong forms,
// surrogate code points, values above U+10FFFF, a truncated sequence) gives no result; when
// errorOffset is given it receives the byte offset of the first bad sequence.
std::optional<std::u16string> utf8ToUtf16(std::string_view text, std::size_t* errorOffset = nullptr);

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD, so every input has an output.
std::string utf16ToUtf8(std::u16string_view text);

// ASCII-only helpers for names, keywords and options (no locale involved).
std::u16string u16FromAscii(std::string_view ascii);
bool u16EqualsAscii(std::u16string_view text, std::string_view ascii);
bool u16EqualsAsciiNoCase(std::u16string_view text, std::string_view ascii);
char16_t u16ToLowerAscii(char16_t c);

// Length of a zero-terminated UTF-16 text.
std::size_t u16Length(const char16_t* text);

// Copies at most capacity - 1 units and always terminates (capacity > 0); returns the number of
// units copied. A copy that would split a surrogate pair stops before it.
std::size_t u16CopyBounded(char16_t* destination, std::size_t capacity, std::u16string_view source);

#ifdef _WIN32
static_assert(sizeof(wchar_t) == sizeof(char16_t), "Win32 wide text is UTF-16");
inline const wchar_t* asWide(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }
inline wchar_t* asWide(char16_t* text) { return reinterpret_cast<wchar_t*>(text); }
inline const char16_t* asU16(const wchar_t* text) { return reinterpret_cast<const char16_t*>(text); }
inline char16_t* asU16(wchar_t* text) { return reinterpret_cast<char16_t*>(text); }
#endif

}  // namespace orv

/*
 * Converts between UTF-8 and UTF-16 and compares, measures and copies UTF-16 texts, with letter
 * case handled for ASCII only. The two directions treat bad input differently: decoding UTF-8
 * gives up at the first malformed sequence and returns no text, while encoding replaces an
 * unpaired surrogate with U+FFFD and goes on. No state is kept between calls.
 */
#include "app/unicode.h"

namespace orv {

std::optional<std::u16string> utf8ToUtf16(std::string_view text, std::size_t* errorOffset) {
  std::u16string out;
  // UTF-16 never needs more units than UTF-8 has bytes (four bytes become two units), so this is
  // always enough.
  out.reserve(text.size());
  std::size_t i = 0;
  const std::size_t n = text.size();
  // Callers pass the offset of the sequence's first byte, not of the byte that broke it. The
  // offset is optional and stays unwritten on success.
  auto fail = [&](std::size_t at) -> std::optional<std::u16string> {
    if (errorOffset) *errorOffset = at;
    return std::nullopt;
  };
  while (i < n) {
    const unsigned char b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
      out.push_back(b0);
      ++i;
      continue;
    }
    std::size_t len;
    char32_t cp;
    // The smallest code point that needs len bytes. Anything lower is an overlong form: C0 80
    // decodes to 0, below 0x80, and is refused.
    char32_t minimum;
    if ((b0 & 0xE0) == 0xC0) {
      len = 2, cp = b0 & 0x1F, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
      len = 3, cp = b0 & 0x0F, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
      len = 4, cp = b0 & 0x07, minimum = 0x10000;
    } else {
      return fail(i);
    }
    // Keeps the loop below inside the text; n - i cannot wrap because i < n.
    if (n - i < len) return fail(i);
    for (std::size_t k = 1; k < len; ++k) {
      const unsigned char b = static_cast<unsigned char>(text[i + k]);
      if ((b & 0xC0) != 0x80) return fail(i);
      cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return fail(i);
    if (cp >= 0x10000) {
      // U+1F600 leaves 0xF600: the upper ten bits 0x3D give D83D, the lower ten 0x200 give DE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += len;
  }
  return out;
}

std::string utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    // The size test comes before the look at the next unit, so a high surrogate at the very end
    // falls through to the replacement below.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

// Expects characters below 0x80: where char is signed, a byte 0x80 would widen to 0xFF80.
std::u16string u16FromAscii(std::string_view ascii) {
  return std::u16string(ascii.begin(), ascii.end());
}

char16_t u16ToLowerAscii(char16_t c) {
  return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

bool u16EqualsAscii(std::u16string_view text, std::string_view ascii) {
  if (text.size() != ascii.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] != static_cast<unsigned char>(ascii[i])) return false;
  return true;
}

bool u16EqualsAsciiNoCase(std::u16string_view text, std::string_view ascii) {
  if (text.size() != ascii.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Going through unsigned char avoids sign extension, so byte 0xE4 compares as U+00E4.
    const auto a = static_cast<char16_t>(static_cast<unsigned char>(ascii[i]));
    if (u16ToLowerAscii(text[i]) != u16ToLowerAscii(a)) return false;
  }
  return true;
}

// Needs a non-null, zero-terminated text and counts units, so a surrogate pair counts as two.
std::size_t u16Length(const char16_t* text) {
  std::size_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

std::size_t u16CopyBounded(char16_t* destination, std::size_t capacity, std::u16string_view source) {
  // The capacity includes the terminating zero and must be at least 1, since the subtraction is
  // unsigned.
  std::size_t n = source.size() < capacity - 1 ? source.size() : capacity - 1;
  // A cut must not split a surrogate pair, so its high half is dropped too: D83D DE00 with
  // capacity 2 gives an empty text. A source that fits is copied unchanged.
  if (n > 0 && n < source.size() && source[n - 1] >= 0xD800 && source[n - 1] <= 0xDBFF) --n;
  source.copy(destination, n);
  destination[n] = 0;
  return n;
}

}  // namespace orv

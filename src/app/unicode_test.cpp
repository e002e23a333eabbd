#include "app/unicode.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(Utf8ToUtf16, DecodesEveryEncodingLength) {
  // "a", "ä" (2 bytes), "€" (3 bytes), U+1D70B mathematical italic pi (4 bytes, a surrogate pair)
  auto r = utf8ToUtf16("a\xC3\xA4\xE2\x82\xAC\xF0\x9D\x9C\x8B");
  ASSERT_TRUE(r);
  EXPECT_EQ(*r, (std::u16string{u'a', 0x00E4, 0x20AC, 0xD835, 0xDF0B}));
  EXPECT_EQ(utf8ToUtf16("")->size(), 0u);
}

TEST(Utf8ToUtf16, RejectsInvalidInputAndSaysWhere) {
  struct Case {
    std::string_view bytes;
    std::size_t offset;
  };
  const Case cases[] = {
      {"ab\x80", 2},              // lone continuation byte
      {"\xC3", 0},                // truncated two-byte sequence
      {"x\xE2\x82", 1},           // truncated three-byte sequence
      {"\xC0\xAF", 0},            // overlong '/'
      {"\xE0\x80\xAF", 0},        // overlong, three bytes
      {"\xED\xA0\x80", 0},        // encoded surrogate U+D800
      {"\xF4\x90\x80\x80", 0},    // above U+10FFFF
      {"ok\xFF", 2},              // byte that never occurs in UTF-8
      {"\xC3\x28", 0},            // continuation missing
  };
  for (const Case& c : cases) {
    std::size_t at = 999;
    EXPECT_FALSE(utf8ToUtf16(c.bytes, &at)) << c.offset;
    EXPECT_EQ(at, c.offset);
  }
}

TEST(Utf16ToUtf8, RoundTripsAndReplacesLoneSurrogates) {
  const std::u16string text = {u'x', 0x00B7, 0x2248, 0xD835, 0xDF0B, u'y'};
  EXPECT_EQ(*utf8ToUtf16(utf16ToUtf8(text)), text);
  EXPECT_EQ(utf16ToUtf8(std::u16string{0xD800, u'a'}), "\xEF\xBF\xBD" "a");
  EXPECT_EQ(utf16ToUtf8(std::u16string{0xDC00}), "\xEF\xBF\xBD");
}

TEST(U16Helpers, AsciiComparisonsAndBoundedCopy) {
  EXPECT_TRUE(u16EqualsAscii(u"sind", "sind"));
  EXPECT_FALSE(u16EqualsAscii(u"sin", "sind"));
  EXPECT_TRUE(u16EqualsAsciiNoCase(u"AnS", "ans"));
  EXPECT_FALSE(u16EqualsAsciiNoCase(u"\u00C4", "a"));
  EXPECT_EQ(u16FromAscii("pi"), u"pi");
  EXPECT_EQ(u16Length(u"abc"), 3u);

  char16_t buf[4];
  EXPECT_EQ(u16CopyBounded(buf, 4, u"abcdef"), 3u);
  EXPECT_EQ(std::u16string(buf), u"abc");
  // A surrogate pair is never split: "ab" + pair does not fit in 3 units.
  const std::u16string pair = {u'a', u'b', 0xD835, 0xDF0B};
  EXPECT_EQ(u16CopyBounded(buf, 4, pair), 2u);
  EXPECT_EQ(std::u16string(buf), u"ab");
}

}  // namespace
}  // namespace orv

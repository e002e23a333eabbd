/*
 * Drives the bounded text buffer through templates, integers, exact fits, overflows and null
 * texts, and compares the finished storage with expected strings. Tests either append piece by
 * piece and call finish, or use formatInto and integerInto, which end the text themselves. Where a
 * stray write matters, the storage is filled with a canary first. The pending application error is
 * shared by all tests, so the fixture clears it around each one.
 */
#include "app/text_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/app_error.h"

namespace orv {
namespace {

// Differs from zero and from every character the tests write, so even a misplaced terminator shows
// up.
constexpr char16_t kCanary = 0xAAAA;

class TextBufferTest : public ::testing::Test {
 protected:
  // An error left pending by an earlier test would keep finish from raising 9002.
  void SetUp() override { clearAppError(); }
  void TearDown() override { clearAppError(); }
};

// Needs no terminating zero, so it also works before finish. After an overflow the length exceeds
// what is stored, hence the smaller of the two: length 7 with capacity 5 reads 5 characters.
std::u16string storedText(const TextBuffer& b) {
  const std::int64_t n = b.length < b.capacity ? b.length : b.capacity;
  return std::u16string(b.text, static_cast<std::size_t>(n));
}

TEST_F(TextBufferTest, FormatterPlaceholders) {
  struct Case {
    const char16_t* pattern;
    std::u16string expected;
  };
  // Every case gets the same arguments: the text "abc", the character 'X' and the integer -42.
  const Case cases[] = {
      {u"plain text", u"plain text"},
      {u"%s %c %d", u"abc X -42"},
      {u"<%s>", u"<abc>"},
      {u"%x%s", u"?abc"},            // unknown placeholder: "?", no argument taken
      {u"100%% sure %s", u"100% sure abc"},
      {u"ends in %", u"ends in ?"},  // a lone "%" at the end
      {u"%s%s%s%s", u"abcX-42?"},    // more placeholders than arguments
      {u"%d|%s", u"abc|X"},          // an argument is written as what it is
      {u"", u""},
  };
  for (const Case& c : cases) {
    char16_t storage[64];
    TextBuffer b = makeTextBuffer(storage, 63);
    appendFormat(b, c.pattern, u"abc", u'X', -42);
    finish(b);
    EXPECT_EQ(std::u16string(storage), c.expected) << std::u16string(c.pattern).size();
  }
  EXPECT_EQ(appErrorCode(), 0u);
}

TEST_F(TextBufferTest, IntegersAreWrittenInFull) {
  struct Case {
    std::int32_t value;
    std::u16string expected;
  };
  // Zero must still give one digit, and 1000000000 must keep its inner zeros. The lowest value has
  // the magnitude 2147483648, which does not fit a positive signed 32-bit integer.
  const Case cases[] = {
      {0, u"0"},
      {7, u"7"},
      {-7, u"-7"},
      {1000000000, u"1000000000"},
      {2147483647, u"2147483647"},
      {-2147483647 - 1, u"-2147483648"},
  };
  for (const Case& c : cases) {
    char16_t storage[16];
    TextBuffer b = makeTextBuffer(storage, 15);
    appendInteger(b, c.value);
    finish(b);
    EXPECT_EQ(std::u16string(storage), c.expected);
  }
  char16_t storage[16];
  TextBuffer b = makeTextBuffer(storage, 15);
  // The largest unsigned value; taken as signed it would print as "-1".
  appendUnsigned(b, 4294967295u);
  finish(b);
  EXPECT_EQ(std::u16string(storage), u"4294967295");
}

TEST_F(TextBufferTest, OverflowIsCutWithEllipsisAndReported) {
  char16_t storage[16];
  std::fill(std::begin(storage), std::end(storage), kCanary);
  TextBuffer b = makeTextBuffer(storage, 5);
  appendText(b, u"abcdefg");
  EXPECT_EQ(b.length, 7);
  EXPECT_TRUE(overflowed(b));
  // Nothing past the capacity is touched before finishing.
  for (int i = 5; i < 16; ++i) EXPECT_EQ(storage[i], kCanary) << i;

  // Once overflowed, formatting changes neither the text nor the length.
  appendFormat(b, u"%s!", u"more");
  EXPECT_EQ(b.length, 7);
  EXPECT_EQ(storedText(b), u"abcde");

  // The ellipsis replaces the fifth character instead of following it: "abcde" becomes "abcd…",
  // and the length drops from 7 to 5.
  finish(b);
  EXPECT_EQ(b.length, 5);
  EXPECT_EQ(std::u16string(storage), u"abcd\u2026");
  // Index 5 now holds the terminating zero, so the untouched part starts at 6.
  for (int i = 6; i < 16; ++i) EXPECT_EQ(storage[i], kCanary) << i;
  EXPECT_EQ(appErrorCode(), kAppErrStringBufferOverflow);
}

TEST_F(TextBufferTest, OverflowKeepsAnEarlierError) {
  // The error raised first has to survive: the text is still cut to two characters and the
  // ellipsis, but the pending code stays.
  raiseAppError(kAppErrDivisionByZero);
  char16_t storage[4];
  formatInto(storage, 3, u"%s", u"too long");
  EXPECT_EQ(std::u16string(storage), u"to\u2026");
  EXPECT_EQ(appErrorCode(), kAppErrDivisionByZero);
}

TEST_F(TextBufferTest, ExactFitIsNoOverflow) {
  char16_t storage[8];
  std::fill(std::begin(storage), std::end(storage), kCanary);
  TextBuffer b = makeTextBuffer(storage, 5);
  // Four digits and one character make the length equal to the capacity of 5, which does not count
  // as overflow. The terminator takes index 5, so index 6 must stay untouched.
  appendFormat(b, u"%d%c", 1234, u'!');
  finish(b);
  EXPECT_EQ(std::u16string(storage), u"1234!");
  EXPECT_EQ(storage[6], kCanary);
  EXPECT_EQ(appErrorCode(), 0u);
}

TEST_F(TextBufferTest, IntoCallerStorage) {
  struct Case {
    std::int64_t capacity;
    std::int32_t value;
    std::u16string expected;
    bool overflow;
  };
  const Case cases[] = {
      {3, -12, u"-12", false},
      {3, -12345, u"-1\u2026", true},
      {1, 5, u"5", false},
      {1, 50, u"\u2026", true},
      {0, 5, u"", true},  // nothing fits, not even the ellipsis
  };
  for (const Case& c : cases) {
    // A case that overflows leaves 9002 pending, which would spoil a following case that expects
    // no error.
    clearAppError();
    char16_t storage[8];
    std::fill(std::begin(storage), std::end(storage), kCanary);
    integerInto(storage, c.capacity, c.value);
    EXPECT_EQ(std::u16string(storage), c.expected) << c.value;
    // The terminator sits at index capacity at the latest, so the character after it is the first
    // one that must not change.
    EXPECT_EQ(storage[c.capacity + 1], kCanary) << c.value;
    EXPECT_EQ(appErrorCode(), c.overflow ? kAppErrStringBufferOverflow : 0u) << c.value;
  }

  clearAppError();
  char16_t label[261];
  formatInto(label, 260, u"%s (%d)", u"Result \u2192 x", 3);
  EXPECT_EQ(std::u16string(label), u"Result \u2192 x (3)");
  // The argument only holds a view of the temporary string, which lives until the end of this
  // statement and so outlasts the call.
  formatInto(label, 260, u"%s=%s", std::u16string(u"x1"), std::u16string_view(u"2.5"));
  EXPECT_EQ(std::u16string(label), u"x1=2.5");
  formatInto(label, 260, u"no arguments");
  EXPECT_EQ(std::u16string(label), u"no arguments");
  EXPECT_EQ(appErrorCode(), 0u);
}

TEST_F(TextBufferTest, NullTextsAreHarmless) {
  char16_t storage[8];
  TextBuffer b = makeTextBuffer(storage, 7);
  // The null text adds nothing, the null argument gives "?", and the null template leaves the
  // buffer as it was.
  appendText(b, static_cast<const char16_t*>(nullptr));
  appendFormat(b, u"[%s]", static_cast<const char16_t*>(nullptr));
  appendFormat(b, nullptr);
  finish(b);
  EXPECT_EQ(std::u16string(storage), u"[?]");
}

}  // namespace
}  // namespace orv

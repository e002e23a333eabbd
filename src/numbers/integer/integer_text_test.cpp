/*
 * Runs the reader and writer of multi-limb unsigned integers on tables of texts, edge values and
 * random values, and compares each result both with a fixed expectation and with a slower literal
 * implementation. The helpers read and write do that comparison, so a test that only calls them
 * already checks something. The tests share two pieces of state: the width, which setLimbs must
 * fix before big() builds values, and the recorded arithmetic error, which keeps its first code
 * until it is cleared. Separators set on the fixture apply to the calls that follow.
 */
#include "numbers/integer/integer_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "numbers/decimal/number_text.h"
#include "numbers/decimal/text_test_support.h"
#include "numbers/integer/big_test_util.h"
#include "numbers/integer/integer_functions.h"
#include "numbers/integer/text_test_util.h"

namespace orv::test {
namespace {

using namespace TextFlag;

class IntegerTextTest : public IntegerTextFixture {};

// The outcome of one parse. An error of 0 means the text was accepted; for a rejected text the
// tables expect value to be zero, not whatever the target held before.
struct Read {
  std::vector<Limb> value;
  std::uint32_t error;
};

// Reads from storage of exactly the given length (no terminating zero), so the sanitizer build
// sees any read past it; the literal reader must agree in value and code.
Read read(const std::u16string& text, TextFlags flags) {
  const auto storage = orv::testing::exactCopy(text);
  const auto length = static_cast<std::int64_t>(text.size());
  Read fast{big(), 0};
  // A recorded error is not replaced by a later one, so without this clear a code left by an
  // earlier call would be taken for the result of this parse.
  clearArithmeticError();
  parseUnsigned(fast.value.data(), storage.get(), length, flags);
  fast.error = arithmeticError();
  // The target starts from another content than the one given to the fast reader. If either reader
  // left its target unwritten on a malformed text, the two values would differ and the comparison
  // below would fail.
  Read literal{big({0xDEAD}), 0};
  clearArithmeticError();
  parseUnsignedLiteral(literal.value.data(), storage.get(), length, flags);
  literal.error = arithmeticError();
  // Rejections are expected outcomes here. Once both codes are held in the results, the shared
  // state is reset so that it doesn't leak into the caller's next step.
  clearArithmeticError();
  EXPECT_EQ(fast.value, literal.value) << "literal reader differs";
  EXPECT_EQ(fast.error, literal.error) << "literal reader differs";
  return fast;
}

// The text of x with room to spare; the literal writer must write the same unless asked not to
// check it (it is slow at the widest widths under the sanitizers).
std::u16string write(const std::vector<Limb>& x, TextFlags flags, std::uint32_t* error = nullptr,
                     bool checkLiteral = true) {
  // The capacity excludes the terminating zero, which is why the strings below get one character
  // more. The 8 spare characters let a text slightly longer than the estimate show its real length
  // instead of being cut.
  const std::int64_t capacity = textLengthEstimate(flags) + 8;
  std::u16string fast(static_cast<std::size_t>(capacity) + 1, u'#');
  std::u16string literal = fast;
  TextBuffer a = makeTextBuffer(fast.data(), capacity);
  TextBuffer b = makeTextBuffer(literal.data(), capacity);
  clearArithmeticError();
  // The literal writer goes first and its code is saved, because the state is cleared before the
  // fast writer runs. The error handed to the caller is therefore the fast writer's own.
  if (checkLiteral) formatUnsignedLiteral(b, x.data(), flags);
  const std::uint32_t literalError = arithmeticError();
  clearArithmeticError();
  formatUnsigned(a, x.data(), flags);
  if (error != nullptr) *error = arithmeticError();
  if (checkLiteral) {
    EXPECT_EQ(arithmeticError(), literalError);
  }
  clearArithmeticError();
  // The length counts characters that were wanted, even those that found no room, so it can exceed
  // the capacity. Within the capacity it is also the index of the terminating zero and the size to
  // cut the string to.
  EXPECT_LE(a.length, capacity);
  EXPECT_EQ(fast[static_cast<std::size_t>(a.length)], u'\0') << "terminating zero";
  fast.resize(static_cast<std::size_t>(a.length));
  literal.resize(static_cast<std::size_t>(b.length));
  if (checkLiteral) {
    EXPECT_EQ(fast, literal) << "literal writer differs";
  }
  return fast;
}

// The largest limb, 2^64 - 1. Filling every limb of a width with it gives the largest value of
// that width.
constexpr Limb kMax = ~Limb{0};

TEST_F(IntegerTextTest, ReadsTheAcceptedFormsAndRejectsTheRest) {
  // Two limbs make 128 bits, so every expected value fits one DoubleLimb and the overflow border
  // lies at 2^128.
  setLimbs(2);
  struct Case {
    const char16_t* text;
    TextFlags flags;
    DoubleLimb value;
    std::uint32_t error;
  };
  // The one is widened before the shift: shifting a 64-bit value by 64 is undefined.
  const DoubleLimb twoTo64 = DoubleLimb{1} << 64;
  // The flags carry the base, with 0 read as decimal like 10. Code 301 marks a malformed or
  // fractional text, 200 a value too wide and 100 an unsupported base. Fractions are judged after
  // scaling: 1500e-2 is 15 and passes, while 1510e-2 is 15.1 and fails.
  const Case cases[] = {
      {u" 42  ", 0, 42, 0},
      {u"+42", 0, 42, 0},
      {u"0", 0, 0, 0},
      {u"-42", 0, 0, 301},
      {u"4 2", 0, 0, 301},
      {u"", 0, 0, 301},
      {u"   ", 0, 0, 301},
      {u"+", 0, 0, 301},
      {u"++4", 0, 0, 301},
      {u"+-4", 0, 0, 301},
      {u"42x", 0, 0, 301},
      {u"x42", 0, 0, 301},
      {u"ff", 16, 255, 0},
      {u"FF", 16, 255, 0},
      {u"Ff", 16, 255, 0},
      {u"+10000000000000000", 16, twoTo64, 0},
      {u"fg", 16, 0, 301},
      {u"-ff", 16, 0, 301},
      {u"f.f", 16, 0, 301},
      {u"101", 2, 5, 0},
      {u"102", 2, 0, 301},
      {u"1e1", 2, 0, 301},
      {u"777", 8, 511, 0},
      {u"8", 8, 0, 301},
      {u"12", 3, 0, 100},
      {u"12", 17, 0, 100},
      {u"12", 10, 12, 0},
      // Scaled decimals: the value must be whole.
      {u"12e3", 0, 12000, 0},
      {u"12E3", 0, 12000, 0},
      {u"12e+3", 0, 12000, 0},
      {u"12e-1", 0, 0, 301},
      {u"120e-1", 0, 12, 0},
      {u"1.0", 0, 1, 0},
      {u"1.50e1", 0, 15, 0},
      {u"1500e-2", 0, 15, 0},
      {u"1.5", 0, 0, 301},
      {u"1510e-2", 0, 0, 301},
      {u"2.000", 0, 2, 0},
      {u"0.000e-30", 0, 0, 0},
      {u"1.5e3", 16, 0, 301},
      {u"12e", 0, 0, 301},
      {u"12e+", 0, 0, 301},
      {u"12e1.5", 0, 0, 301},
      {u"1.2.3", 0, 0, 301},
      {u"12e3x", 0, 0, 301},
      {u".5", 0, 0, 301},
      {u"5.", 0, 0, 301},
      // The exponent: above 2^63 - 1 is malformed; a huge one that is in range overflows.
      {u"1e9223372036854775807", 0, 0, 200},
      {u"0e9223372036854775807", 0, 0, 0},
      {u"1e9223372036854775808", 0, 0, 301},
      {u"1e18446744073709551615", 0, 0, 301},
      {u"1e18446744073709551616", 0, 0, 301},
      {u"1e-9223372036854775807", 0, 0, 301},
      {u"1e38", 0, static_cast<DoubleLimb>(1e19) * static_cast<DoubleLimb>(1e19), 0},
      {u"1e39", 0, 0, 200},
      // The width: 2^128 - 1 fits two limbs, 2^128 does not.
      {u"340282366920938463463374607431768211455", 0, ~DoubleLimb{0}, 0},
      {u"340282366920938463463374607431768211456", 0, 0, 200},
      {u"340282366920938463463374607431768211455.0", 0, ~DoubleLimb{0}, 0},
      {u"34028236692093846346337460743176821145.5e1", 0, ~DoubleLimb{0}, 0},
      {u"100000000000000000000000000000000", 16, 0, 200},
      // Overflow is found while reading, after the form was checked; a later bad digit does not
      // replace it, a malformed form is never read.
      {u"340282366920938463463374607431768211456x", 0, 0, 301},
      {u"400000000000000000000000000000000000000.5", 0, 0, 200},
      {u"1000000000000000000000000000000000000000000000000000000000000000000000000000"
       u"000000000000000000000000000000000000000000000000000002",
       2, 0, 200},
  };
  for (const Case& c : cases) {
    const Read r = read(c.text, c.flags);
    // The message narrows each char16_t to char, which loses nothing because the table holds ASCII
    // texts only.
    EXPECT_EQ(r.error, c.error) << std::string(c.text,
                                               c.text + std::char_traits<char16_t>::length(c.text));
    EXPECT_EQ(toDouble(r.value), c.value);
  }
}

TEST_F(IntegerTextTest, GroupingCharactersOnlyBetweenDigitsAndOnlyWhenAllowed) {
  setLimbs(1);
  // This separator counts only without InvariantSeparators. With that flag the reader expects an
  // apostrophe instead and rejects the comma.
  setGroupSeparator(u",");
  struct Case {
    const char16_t* text;
    TextFlags flags;
    Limb value;
    std::uint32_t error;
  };
  // A separator needs a digit on both sides, so a leading, trailing or doubled one is malformed.
  // In base 16 the letter E is a digit and not an exponent: 1F'2E3D reads as 0x1F2E3D. In base 2,
  // 10,1101 is 101101, which is 45.
  const Case cases[] = {
      {u"1,234", GroupDigits, 1234, 0},
      {u"1,234", 0, 0, 301},
      {u"1,234,567", GroupDigits, 1234567, 0},
      {u"12,34", GroupDigits, 1234, 0},  // the reader does not insist on groups of three
      {u"1,,234", GroupDigits, 0, 301},
      {u",123", GroupDigits, 0, 301},
      {u"123,", GroupDigits, 0, 301},
      {u"1'234", GroupDigits, 0, 301},  // not the context's grouping character
      {u"1'234", GroupDigits | InvariantSeparators, 1234, 0},
      {u"1,234", GroupDigits | InvariantSeparators, 0, 301},
      {u"1,234.0e3", GroupDigits, 1234000, 0},
      {u"1F'2E3D", 16 | GroupDigits | InvariantSeparators, 0x1F2E3D, 0},
      {u"1f,2e3d", 16 | GroupDigits, 0x1F2E3D, 0},
      {u"1f,2e3d", 16, 0, 301},
      {u"10,1101", 2 | GroupDigits, 45, 0},
  };
  for (const Case& c : cases) {
    const Read r = read(c.text, c.flags);
    EXPECT_EQ(r.error, c.error) << std::string(c.text,
                                               c.text + std::char_traits<char16_t>::length(c.text));
    EXPECT_EQ(r.value[0], c.value);
  }
}

TEST_F(IntegerTextTest, TheWidthBoundsWhatIsRead) {
  setLimbs(1);
  struct Case {
    const char16_t* text;
    TextFlags flags;
    Limb value;
    std::uint32_t error;
  };
  // Each base is tried at 2^64 - 1 and at 2^64. In octal the border lies between 1 followed by 21
  // sevens and 2 followed by 21 zeros, as 2 * 8^21 = 2^64. Scaling must be exact there too:
  // ...161.5e1 ends in 615 and fits, ...161.6e1 ends in 616 and doesn't. Leading zeros don't count
  // towards the width.
  const Case cases[] = {
      {u"18446744073709551615", 0, kMax, 0},
      {u"18446744073709551616", 0, 0, 200},
      {u"1844674407370955161.5e1", 0, kMax, 0},
      {u"1844674407370955161.6e1", 0, 0, 200},
      {u"ffffffffffffffff", 16, kMax, 0},
      {u"0000000000000000000000000000000000000000000000ffffffffffffffff", 16, kMax, 0},
      {u"1ffffffffffffffff", 16, 0, 200},
      {u"1777777777777777777777", 8, kMax, 0},
      {u"2000000000000000000000", 8, 0, 200},
  };
  for (const Case& c : cases) {
    const Read r = read(c.text, c.flags);
    EXPECT_EQ(r.error, c.error) << std::string(c.text,
                                               c.text + std::char_traits<char16_t>::length(c.text));
    EXPECT_EQ(r.value[0], c.value);
  }
}

TEST_F(IntegerTextTest, ReadingKeepsAnEarlierErrorAndStopsAtTheLength) {
  setLimbs(1);
  std::vector<Limb> r = big({7});
  recordArithmeticError(kErrDivisionByZero);
  // A length of -1 means reading up to the terminating zero. The malformed text still sets the
  // target to zero, although its own code is dropped in favour of the one recorded before.
  parseUnsigned(r.data(), u"12x", -1, 0);
  EXPECT_EQ(r[0], 0u);
  EXPECT_EQ(arithmeticError(), kErrDivisionByZero);
  // A pending error doesn't stop a good text from being read, and success doesn't erase the error.
  // Callers can run several operations and look at the code once at the end.
  parseUnsigned(r.data(), u"99", -1, 0);
  EXPECT_EQ(r[0], 99u);
  EXPECT_EQ(arithmeticError(), kErrDivisionByZero);

  clearArithmeticError();
  // With an explicit length of 3 the x lies outside the text, so this is a plain 123. The next
  // call shows the other limit: with -1 the embedded zero ends the text and the 7 behind it is
  // ignored.
  parseUnsigned(r.data(), u"123x5", 3, 0);
  EXPECT_EQ(r[0], 123u);
  parseUnsigned(r.data(), u"42\0 7", -1, 0);
  EXPECT_EQ(r[0], 42u);
  parseUnsigned(r.data(), nullptr, -1, 0);
  EXPECT_EQ(arithmeticError(), kErrInvalidText);

  // A cut that ends on a separator or exponent letter: the character after it must not count.
  const Read cut = read(u"12e", 0);
  EXPECT_EQ(cut.error, kErrInvalidText);
  setGroupSeparator(u",");
  EXPECT_EQ(read(u"12,", GroupDigits).error, kErrInvalidText);
  EXPECT_EQ(read(u"1.", 0).error, kErrInvalidText);
  EXPECT_EQ(read(u"1e+", 0).error, kErrInvalidText);
}

TEST_F(IntegerTextTest, ScaledDecimalsTakeTheContextSeparators) {
  setLimbs(1);
  // The roles of comma and point are swapped against the invariant form, so a reader that used
  // fixed separators would reject or misread these texts.
  setDecimalSeparator(u",");
  setGroupSeparator(u".");
  struct Case {
    const char16_t* text;
    std::int64_t e;
    bool invariant;
    Limb value;
    std::uint32_t error;
  };
  // The result is the text times 10^e and must be whole: 1.234,50 is 1234.5, giving 12345 for e =
  // 1 and an error for e = 0. Grouping is accepted here without a flag, and invariant switches to
  // the apostrophe and the point. Zero stays whole under a negative exponent, while 5 with the
  // lowest exponent listed is a fraction and with the highest one too wide.
  const Case cases[] = {
      {u"1.234,50", 1, false, 12345, 0},
      {u"1.234,50", 2, false, 123450, 0},
      {u"1.234,5", 0, false, 0, 301},
      {u"1'234.50", 1, true, 12345, 0},
      {u"1.234,50", 1, true, 0, 301},
      {u"1500", -2, false, 15, 0},
      {u"1510", -2, false, 0, 301},
      {u"0,00", -5, false, 0, 0},
      {u"5", -9223372036854775807, false, 0, 301},
      {u"5", 9223372036854775807, false, 0, 200},
      {u"1,5,0", 1, false, 0, 301},
      {u"1x", 0, false, 0, 301},
  };
  for (const Case& c : cases) {
    // The 7 proves that a failed parse writes zero, since the cases with an error expect 0 in the
    // target.
    std::vector<Limb> r = big({7});
    clearArithmeticError();
    parseScaledDecimal(r.data(), c.text, -1, c.e, c.invariant);
    EXPECT_EQ(arithmeticError(), c.error)
        << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)) << " e " << c.e;
    EXPECT_EQ(r[0], c.value);
  }
  // In the number reader the same separators apply.
  EXPECT_EQ(read(u"1.234,50e1", GroupDigits).value[0], 12345u);
}

TEST_F(IntegerTextTest, WritesEveryBaseWithGroupingSignAndCase) {
  setLimbs(2);
  setGroupSeparator(u",");
  struct Case {
    std::vector<Limb> value;
    TextFlags flags;
    const char16_t* text;
  };
  // Limbs are listed lowest first, so {0, 1} is 2^64. Digits are grouped from the right, in threes
  // for decimal and in fours for binary and hexadecimal. Stripping removes zeros only at the end
  // of the fraction: 1020 becomes 1.02e+3 and keeps its inner zero. Grouping changes nothing in
  // scientific form, where a single digit stands before the separator.
  const Case cases[] = {
      {big({0}), 2, u"0"},
      {big({0}), 8, u"0"},
      {big({0}), 10, u"0"},
      {big({0}), 16, u"0"},
      {big({0}), 0, u"0"},
      {big({5}), 2, u"101"},
      {big({45}), 2 | GroupDigits, u"10,1101"},
      {big({511}), 8, u"777"},
      {big({0, 1}), 16, u"10000000000000000"},
      {big({0, 1}), 2,
       u"1"
       u"0000000000000000000000000000000000000000000000000000000000000000"},
      {big({0, 1}), 8, u"2000000000000000000000"},
      {big({10000000000000000000ull}), 0, u"10000000000000000000"},
      {big({10000000000000000000ull - 1}), 0, u"9999999999999999999"},
      {big({kMax, kMax}), 0, u"340282366920938463463374607431768211455"},
      {big({kMax, kMax}), GroupDigits, u"340,282,366,920,938,463,463,374,607,431,768,211,455"},
      {big({kMax, kMax}), 16 | GroupDigits | LowerCaseHex,
       u"ffff,ffff,ffff,ffff,ffff,ffff,ffff,ffff"},
      {big({1234567}), GroupDigits, u"1,234,567"},
      {big({123456}), GroupDigits, u"123,456"},
      {big({123}), GroupDigits, u"123"},
      {big({0x1F2E3D}), 16 | GroupDigits | InvariantSeparators, u"1F'2E3D"},
      {big({0x1F2E3D}), 16 | LowerCaseHex, u"1f2e3d"},
      {big({7}), ForceSign, u"+7"},
      {big({0}), 16 | ForceSign, u"+0"},
      {big({12345}), ScientificNotation, u"1.2345e+4"},
      {big({12345}), ScientificNotation | NoExponentPlus, u"1.2345e4"},
      {big({1000}), ScientificNotation | StripTrailingZeros, u"1e+3"},
      {big({1000}), ScientificNotation, u"1.000e+3"},
      {big({1020}), ScientificNotation | StripTrailingZeros, u"1.02e+3"},
      {big({0}), ScientificNotation, u"0e+0"},
      {big({7}), ScientificNotation | ForceSign, u"+7e+0"},
      {big({0, 1}), ScientificNotation | StripTrailingZeros, u"1.8446744073709551616e+19"},
      {big({12345}), ScientificNotation | GroupDigits | InvariantSeparators, u"1.2345e+4"},
  };
  for (const Case& c : cases) {
    std::uint32_t error = 0;
    EXPECT_EQ(write(c.value, c.flags, &error), c.text) << "flags " << c.flags;
    EXPECT_EQ(error, 0u);
  }
  // Set only after the loop, because the scientific cases in the table expect the point.
  setDecimalSeparator(u",");
  EXPECT_EQ(write(big({12345}), ScientificNotation), u"1,2345e+4");
}

TEST_F(IntegerTextTest, BadBasesWriteAMarker) {
  setLimbs(1);
  struct Case {
    TextFlags flags;
    const char16_t* text;
  };
  // Scientific notation exists for decimal only, so combining it with base 2 or 16 counts as a bad
  // base. The sign is written before the base is rejected, hence the plus in front of the marker.
  const Case cases[] = {
      {3, u"[P]"},
      {17, u"[P]"},
      {16 | ScientificNotation, u"[P]"},
      {2 | ScientificNotation, u"[P]"},
      {3 | ForceSign, u"+[P]"},
  };
  for (const Case& c : cases) {
    std::uint32_t error = 0;
    EXPECT_EQ(write(big({5}), c.flags, &error), c.text);
    EXPECT_EQ(error, kErrInvalidArgument);
  }
  // An earlier error survives.
  char16_t storage[10];
  TextBuffer out = makeTextBuffer(storage, 9);
  const std::vector<Limb> x = big({5});
  recordArithmeticError(kErrOverflow);
  formatUnsigned(out, x.data(), 3);
  EXPECT_EQ(arithmeticError(), kErrOverflow);
}

TEST_F(IntegerTextTest, TextsThatDoNotFitKeepCounting) {
  setLimbs(1);
  const std::vector<Limb> x = big({12345});
  struct Case {
    TextFlags flags;
    std::int64_t capacity;
    std::u16string stored;
    std::int64_t length;
  };
  // The length is that of the whole text, while only the part that fits is stored: 12'345 has 6
  // characters, of which a capacity of 4 keeps 12'3. The marker for a bad base is not split, so
  // with room for 2 nothing of it is stored and its 3 characters are still counted.
  const Case cases[] = {
      {0, 3, u"123", 5},
      {0, 5, u"12345", 5},
      {GroupDigits, 4, u"12'3", 6},
      {ScientificNotation, 9, u"1.2345e+4", 9},
      // The exponent is written whole or not at all.
      {ScientificNotation, 8, u"1.2345e+", 9},
      {3, 2, u"", 3},
      {3 | ForceSign, 3, u"+", 4},
  };
  for (const Case& c : cases) {
    std::u16string storage(static_cast<std::size_t>(c.capacity) + 1, u'#');
    TextBuffer out = makeTextBuffer(storage.data(), c.capacity);
    formatUnsigned(out, x.data(), c.flags);
    clearArithmeticError();
    EXPECT_EQ(out.length, c.length) << "flags " << c.flags << " capacity " << c.capacity;
    EXPECT_EQ(storage.substr(0, c.stored.size()), c.stored);
    // After an overflow the terminating zero stands at the capacity and not behind the last stored
    // character. For the marker with capacity 2 it is at index 2, even though no character was
    // stored.
    EXPECT_EQ(storage[static_cast<std::size_t>(std::min(c.length, c.capacity))], u'\0');
  }
}

TEST_F(IntegerTextTest, LengthEstimateFollowsTheTableAndBoundsEveryText) {
  struct Case {
    std::int64_t limbs;
    TextFlags flags;
    // For the two widths listed, D is one less than the digit count of the largest value: 19 for
    // the 20 digits of 2^64 - 1, and 20017 for 20018. Plain decimal adds 3, giving 22 and 20020,
    // which covers the missing digit and a sign. Grouping adds D / 3, so 22 + 6 = 28. The
    // unsupported base 7 gets the decimal figure.
    std::int64_t estimate;
  };
  // N = 1: D = 19. N = 1039: D = floor(1039 * 2585827973 / 2^27) = 20017.
  const Case cases[] = {
      {1, 0, 22},
      {1, GroupDigits, 28},
      {1, ScientificNotation, 35},
      {1, 7, 22},
      {1, 2, 66},
      {1, 2 | GroupDigits, 82},
      {1, 8, 24},
      {1, 8 | GroupDigits, 30},
      {1, 16, 18},
      {1, 16 | GroupDigits, 22},
      {1039, 0, 20020},
      {1039, 16, 16626},
      {1039, GroupDigits | ScientificNotation, 20018 + 6672 + 13 + 2},
  };
  for (const Case& c : cases) {
    setLimbs(c.limbs);
    EXPECT_EQ(textLengthEstimate(c.flags), c.estimate) << c.limbs << " " << c.flags;
  }
  // The largest value of a width, in every form, fits the estimate and the digit buffer.
  for (std::int64_t n : {1, 2, 3, 26, 65, 520, 1039, 2000}) {
    setLimbs(n);
    const std::vector<Limb> x(static_cast<std::size_t>(n), kMax);
    for (TextFlags base : {0u, 2u, 8u, 16u}) {
      for (TextFlags extra :
           {0u, GroupDigits, ForceSign | GroupDigits, ForceSign | ScientificNotation}) {
        // Scientific form is valid for decimal only; other bases would write the marker and record
        // an error, which the check below doesn't expect.
        if (base != 0 && (extra & ScientificNotation) != 0) continue;
        std::uint32_t error = 0;
        const std::u16string text = write(x, base | extra, &error, n <= 65);
        EXPECT_EQ(error, 0u);
        EXPECT_LE(static_cast<std::int64_t>(text.size()), textLengthEstimate(base | extra))
            << n << " limbs, flags " << (base | extra);
      }
    }
  }
}

TEST_F(IntegerTextTest, AppendingMarksATextThatDoesNotFit) {
  setLimbs(1);
  const std::vector<Limb> x = big({25500});
  struct Case {
    std::int64_t capacity;
    TextFlags flags;
    std::u16string text;
    std::int64_t length;
    std::uint32_t error;
  };
  // Unlike formatUnsigned, appending never leaves a cut number: it writes the whole text, or the
  // three-character marker, or nothing. What counts is the real length and not the estimate: 639C
  // fits the 4 characters left of 6, although the estimate for base 16 is 18.
  const Case cases[] = {
      {10, 16, u"x=639C", 6, 0},
      {6, 16, u"x=639C", 6, 0},
      {4, 0, u"x=", 2, 300},     // two characters left: nothing written
      {5, 0, u"x=[$]", 5, 300},  // exactly three left
      {8, ForceSign, u"x=+25500", 8, 0},
      {8, GroupDigits, u"x=25'500", 8, 0},
  };
  for (const Case& c : cases) {
    std::u16string storage(static_cast<std::size_t>(c.capacity) + 1, u'#');
    TextBuffer out = makeTextBuffer(storage.data(), c.capacity);
    appendText(out, u"x=");
    clearArithmeticError();
    appendBigUnsigned(out, x.data(), c.flags);
    EXPECT_EQ(arithmeticError(), c.error) << c.capacity;
    EXPECT_EQ(out.length, c.length) << c.capacity;
    EXPECT_EQ(storage.substr(0, static_cast<std::size_t>(out.length)), c.text);
    EXPECT_EQ(storage[static_cast<std::size_t>(out.length)], u'\0');
  }
  // The earlier error survives the overflow; no terminator when asked; no storage counts the
  // estimate; an overflowed buffer is left alone.
  std::u16string storage(8, u'#');
  TextBuffer out = makeTextBuffer(storage.data(), 4);
  clearArithmeticError();
  recordArithmeticError(kErrDivisionByZero);
  // Six digits don't fit a capacity of 4, so the marker replaces them.
  appendBigUnsigned(out, big({123456}).data(), NoTerminator);
  EXPECT_EQ(arithmeticError(), kErrDivisionByZero);
  EXPECT_EQ(out.length, 3);
  EXPECT_EQ(storage.substr(0, 3), u"[$]");
  EXPECT_EQ(storage[7], u'#');
  TextBuffer none = makeTextBuffer(nullptr, 0);
  none.length = 3;
  appendBigUnsigned(none, x.data(), 16);
  // Without storage the real length isn't worked out; the estimate for one limb in base 16 is 18,
  // so the count goes from 3 to 21.
  EXPECT_EQ(none.length, 3 + textLengthEstimate(16));
  TextBuffer full = makeTextBuffer(storage.data(), 2);
  // A length above the capacity is how a buffer shows that it has already overflowed. Appending
  // must then leave it as it is, without counting further.
  full.length = 3;
  appendBigUnsigned(full, x.data(), 0);
  EXPECT_EQ(full.length, 3);
}

TEST_F(IntegerTextTest, RandomValuesRoundTripInEveryBase) {
  RandomLimbs random(5);
  // The same flags go to the writer and the reader, so the reader has to accept flags that only
  // shape output, such as ForceSign. Each form keeps all significant digits; stripping drops only
  // zeros that the exponent restores.
  const TextFlags forms[] = {0,
                             GroupDigits,
                             GroupDigits | InvariantSeparators,
                             ScientificNotation,
                             ScientificNotation | StripTrailingZeros | NoExponentPlus,
                             ForceSign | GroupDigits,
                             2,
                             2 | GroupDigits,
                             8,
                             8 | GroupDigits | InvariantSeparators,
                             16,
                             16 | LowerCaseHex | GroupDigits,
                             16 | ForceSign};
  // A space is the hardest separator for the reader, which also skips spaces around a number:
  // between digits it must count as grouping here, although 4 2 is malformed without the flag.
  setGroupSeparator(u" ");
  for (std::int64_t n : {1, 2, 5, 40}) {
    setLimbs(n);
    for (int i = 0; i < 60; ++i) {
      const std::vector<Limb> x = random.value(static_cast<std::size_t>(n));
      for (TextFlags flags : forms) {
        const std::u16string text = write(x, flags);
        const Read back = read(text, flags);
        ASSERT_EQ(back.error, 0u) << std::string(text.begin(), text.end());
        ASSERT_EQ(back.value, x) << std::string(text.begin(), text.end());
      }
    }
  }
}

// Values of one limb take a short way of their own: at every width, with every form, and into
// buffers too small for them, they must come out as the literal method writes them.
TEST_F(IntegerTextTest, OneLimbValuesAgreeWithTheLiteralMethodInEveryForm) {
  std::vector<Limb> values = {0, 1, 9, 10, 99, 100, 999, 1000, kMax, kMax - 1};
  // The loop stops at 10^18 because a further round at 10^19 would compute 10^20, which wraps to
  // 7766279631452241920 in 64 bits, stays below such a bound and keeps the loop going. The
  // neighbours of 10^19 are therefore added by hand below.
  for (Limb p = 10; p <= 1000000000000000000ull; p *= 10) {
    values.push_back(p - 1);
    values.push_back(p + 1);
  }
  values.push_back(10000000000000000000ull - 1);
  values.push_back(10000000000000000000ull);
  values.push_back(10000000000000000000ull + 1);
  RandomLimbs random(23);
  for (int bits = 1; bits <= 64; ++bits) {
    // Shifting a full random limb right by 64 - bits leaves at most that many bits, so short
    // values are covered as well as long ones. The shift runs from 63 down to 0 and never reaches
    // 64, which would be undefined.
    for (int i = 0; i < 4; ++i) values.push_back(random.value(1)[0] >> (64 - bits));
  }
  const TextFlags forms[] = {0,
                             10,
                             GroupDigits,
                             GroupDigits | InvariantSeparators,
                             ForceSign,
                             ForceSign | GroupDigits,
                             ScientificNotation,
                             ScientificNotation | StripTrailingZeros | NoExponentPlus,
                             ScientificNotation | ForceSign | InvariantSeparators,
                             2 | GroupDigits,
                             8,
                             16 | LowerCaseHex | GroupDigits};
  setGroupSeparator(u".");
  setDecimalSeparator(u",");
  // The plain and grouped decimal texts built here from the standard library's digits.
  const auto grouped = [](Limb v, char separator) {
    const std::string digits = std::to_string(v);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
      // A separator goes in front of a digit when the number of digits left is a multiple of
      // three: in 1234 that happens at index 1. The test for i > 0 keeps 123456 from starting with
      // one.
      if (i > 0 && (digits.size() - i) % 3 == 0) text += separator;
      text += digits[i];
    }
    return std::u16string(text.begin(), text.end());
  };
  // At the wider widths the same value has zero limbs above it, and the text must not depend on
  // them.
  for (std::int64_t n : {1, 2, 26}) {
    setLimbs(n);
    for (const Limb v : values) {
      const std::vector<Limb> x = big({v});
      const std::string digits = std::to_string(v);
      EXPECT_EQ(write(x, 0), std::u16string(digits.begin(), digits.end()));
      EXPECT_EQ(write(x, GroupDigits), grouped(v, '.'));
      EXPECT_EQ(write(x, GroupDigits | InvariantSeparators), grouped(v, '\''));
      EXPECT_EQ(write(x, GroupDigits | ForceSign), u"+" + grouped(v, '.'));
      for (TextFlags flags : forms) {
        const auto size = static_cast<std::int64_t>(write(x, flags).size());
        // Up to the capacity that just holds it: what is stored (with or without the
        // terminating zero), the length counted and the error agree.
        for (std::int64_t capacity = 0; capacity <= size; ++capacity) {
          for (const TextFlags terminator : {0u, NoTerminator}) {
            std::u16string fast(static_cast<std::size_t>(capacity) + 1, u'#');
            std::u16string literal = fast;
            TextBuffer a = makeTextBuffer(fast.data(), capacity);
            TextBuffer b = makeTextBuffer(literal.data(), capacity);
            clearArithmeticError();
            formatUnsigned(a, x.data(), flags | terminator);
            const std::uint32_t error = arithmeticError();
            clearArithmeticError();
            formatUnsignedLiteral(b, x.data(), flags | terminator);
            ASSERT_EQ(error, arithmeticError());
            ASSERT_EQ(a.length, b.length) << v << " flags " << flags << " capacity " << capacity;
            // The whole storage is compared, including the fill characters. A character written
            // past the cut, or a terminating zero in another place, fails even when both lengths
            // agree.
            ASSERT_EQ(fast, literal) << v << " flags " << flags << " capacity " << capacity;
          }
        }
      }
    }
  }
  clearArithmeticError();
}

// The decimal writer splits long values by 10^(19 * 2^k): powers of ten next to those divisors
// and random values of every length must come out as the literal method writes them.
TEST_F(IntegerTextTest, DecimalSplittingAgreesAtThePowersOfTen) {
  // 130 limbs are 8320 bits, or about 2504 decimal digits, which leaves room for 10^2432, the
  // largest power below.
  setLimbs(130);
  // All but 456 are 19 * 2^k, for k from 0 to 7. The exception, 304 + 152, falls between two of
  // them.
  for (std::int64_t d : {19, 38, 76, 152, 304, 456, 608, 1216, 2432}) {
    std::vector<Limb> x = big();
    powerOfTen(x.data(), d);
    // The text is a one followed by d zeros. Where the value equals a divisor, the lower part of
    // the split is zero and must still be written with its full count of zeros.
    std::u16string power(static_cast<std::size_t>(d) + 1, u'0');
    power[0] = u'1';
    EXPECT_EQ(write(x, 0), power);
    std::vector<Limb> below = x;
    decrement(below.data(), x.data());
    EXPECT_EQ(write(below, 0), std::u16string(static_cast<std::size_t>(d), u'9'));
    std::vector<Limb> above = x;
    addWord(above.data(), x.data(), 1);
    // There are d + 1 digits and d / 3 separators, rounded down: for d = 19 that is 20 + 6 = 26
    // characters.
    EXPECT_EQ(write(above, GroupDigits).size(), static_cast<std::size_t>(d + 1 + d / 3));
  }
  RandomLimbs random(29);
  for (std::int64_t n : {26, 65, 130, 520}) {
    setLimbs(n);
    // The returned text isn't needed, since write itself compares it with the literal writer's.
    for (int i = 0; i < 30; ++i) write(random.value(static_cast<std::size_t>(n)), 0);
  }
  EXPECT_EQ(arithmeticError(), 0u);
}

TEST_F(IntegerTextTest, TwentyThousandDigitsAgreeWithTheLiteralMethods) {
  // 1039 limbs are 66496 bits. Both literal methods run at this width too, because write checks
  // against its literal counterpart unless told otherwise.
  setLimbs(1039);
  RandomLimbs random(11);
  std::vector<Limb> allOnes(1039, kMax);
  for (const std::vector<Limb>& x : {allOnes, random.value(1039), random.value(1039)}) {
    for (TextFlags flags : {0u, GroupDigits | 16u}) {
      const std::u16string text = write(x, flags);
      const Read back = read(text, flags);
      EXPECT_EQ(back.error, 0u);
      EXPECT_EQ(back.value, x);
    }
  }
  // All ones, 2^66496 - 1, has 20018 decimal digits.
  EXPECT_EQ(write(allOnes, 0).size(), 20018u);
}

}  // namespace
}  // namespace orv::test

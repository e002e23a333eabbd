// Writing numbers. Every expected text is written out by hand; the lengths of the texts too long
// to store are worked out in the comments beside them.
#include <limits>

#include "numbers/decimal/text_test_support.h"

namespace orv {
namespace {

using namespace orv::testing;

// One value, its flags and the expected text in UTF-8; flags of 0 ask for automatic notation in
// base 10.
struct WriteCase {
  const char* value;  // num() form
  TF flags;
  const char* expected;
};

// The length is compared in UTF-16 units, so the infinity sign counts as one character although
// its expected text has three bytes. A case passes only when no error was recorded either.
void expectWrites(const WriteCase& c) {
  const Written w = format(num(c.value), c.flags);
  EXPECT_EQ(w.text, c.expected) << c.value << " flags " << std::hex << c.flags;
  EXPECT_EQ(w.length, static_cast<std::int64_t>(u16(c.expected).size())) << c.value;
  EXPECT_EQ(w.error, 0u) << c.value;
}

// The cases sit on both sides of each bound of the fixed window: 9999999999 and 0.001 stay fixed,
// 1e10 and 0.0001 do not. Trailing zeros go without kStrip because neither notation flag is set.
// The group separator is set throughout, yet it appears only where kGroup is given.
TEST_F(NumberTextTest, WritesAutomaticNotation) {
  setGroupSeparator(u",");
  for (const WriteCase& c : std::initializer_list<WriteCase>{
           {"1234.5", 0, "1234.5"},
           {"0.0001", 0, "1e-4"},
           {"0.001", 0, "0.001"},
           {"-0.00123", 0, "-0.00123"},
           {"1e10", 0, "1e+10"},
           {"9999999999", 0, "9999999999"},
           {"-1.5e-7", 0, "-1.5e-7"},
           {"123456789.0123456", 0, "123456789.0123456"},
           {"123456789012345.6", 0, "1.234567890123456e+14"},
           {"1234567890123456e-20", 0, "1.234567890123456e-5"},
           {"0", 0, "0"},
           {"-0", 0, "0"},
           {"1", 0, "1"},
           {"100", 0, "100"},
           {"1234567.25", kGroup, "1,234,567.25"},
           {"123456", kGroup, "123,456"},
           {"12345", kGroup, "12,345"},
           {"123.5", kGroup, "123.5"},
           {"-1234", kGroup, "-1,234"},
           {"1.5e20", kGroup, "1.5e+20"},  // never grouped in scientific notation
           {"1e4611686018427387903", 0, "1e+4611686018427387903"},
           {"-1e-4611686018427387903", 0, "-1e-4611686018427387903"},
           {"5", kFraction, "5.0"},
           {"2.5", kFraction, "2.5"},
           {"1e10", kFraction, "1.0e+10"},
           {"1e10", TextFlag::NoExponentPlus, "1e10"},
       }) {
    expectWrites(c);
  }
  // The window of fixed notation moves.
  gNumberText.fixedUpper = 20;
  gNumberText.fixedLower = -2;
  // The exponent 10 is now inside the window, and stripping must leave the ten zeros alone since
  // they belong to the integer part.
  expectWrites({"1e10", 0, "10000000000"});
  // The lower bound itself is scientific: 0.01 and 0.05 both have exponent -2, while 0.5 has -1
  // and stays fixed.
  expectWrites({"0.01", 0, "1e-2"});
  expectWrites({"0.05", 0, "5e-2"});
  expectWrites({"0.5", 0, "0.5"});
}

// All 16 mantissa digits appear unless kStrip is given, wherever the point falls.
// 1234567890123456e15 has 31 integer digits, the last 15 of them zeros past the mantissa, while
// 1e15 uses up exactly 16 digits and so gets no separator unless kFraction asks for one.
TEST_F(NumberTextTest, WritesFixedNotation) {
  setGroupSeparator(u",");
  for (const WriteCase& c : std::initializer_list<WriteCase>{
           {"1.5", kFixed, "1.500000000000000"},
           {"0.05", kFixed, "0.05000000000000000"},
           {"-123.25", kFixed, "-123.2500000000000"},
           {"1234567890123456e15", kFixed, "1234567890123456000000000000000"},
           {"1234567890123456e15", kFixed | kGroup,
            "1,234,567,890,123,456,000,000,000,000,000"},
           {"1234567.25", kFixed | kGroup, "1,234,567.250000000"},
           {"1e-20", kFixed, "0.00000000000000000001000000000000000"},
           {"0", kFixed, "0.000000000000000"},
           {"-0", kFixed | kSign, "-0.000000000000000"},
           {"1.5", kFixed | kStrip, "1.5"},
           {"100", kFixed | kStrip, "100"},
           {"0.001", kFixed | kStrip, "0.001"},
           {"100", kFixed | kStrip | kFraction, "100.0"},
           {"1e15", kFixed, "1000000000000000"},
           {"1e15", kFixed | kFraction, "1000000000000000.0"},
       }) {
    expectWrites(c);
  }
  // A single digit leaves nothing for a fraction after 7, so the separator comes only from
  // kFraction. The zeros in front of 0.07 do not count as mantissa digits.
  decSetPrecision(1);
  expectWrites({"7", kFixed, "7"});
  expectWrites({"7", kFixed | kFraction, "7.0"});
  expectWrites({"0.07", kFixed, "0.07"});
}

// One digit stands before the separator, so kGroup changes nothing here. With kStrip the separator
// goes along with the last fraction zero, and kFraction then puts back ".0" ahead of the exponent.
TEST_F(NumberTextTest, WritesScientificNotation) {
  for (const WriteCase& c : std::initializer_list<WriteCase>{
           {"1234.5", kSci, "1.234500000000000e+3"},
           {"1234.5", kSci | kStrip, "1.2345e+3"},
           {"1234.5", kSci | kStrip | TextFlag::NoExponentPlus, "1.2345e3"},
           {"-0.0001", kSci, "-1.000000000000000e-4"},
           {"0.0001", kSci | kStrip, "1e-4"},
           {"0.0001", kSci | kStrip | kFraction, "1.0e-4"},
           {"0", kSci, "0.000000000000000e+0"},
           {"-0", kSci | kStrip | kSign, "-0e+0"},
           {"1234567.25", kSci | kGroup, "1.234567250000000e+6"},
       }) {
    expectWrites(c);
  }
  decSetPrecision(1);
  expectWrites({"5", kSci, "5e+0"});
  expectWrites({"5", kSci | kFraction, "5.0e+0"});
  // Twenty digits need two limbs, split as 1 and 19. The first case checks that the limbs are
  // joined in order, the second that a zero limb is written as nineteen zeros.
  decSetPrecision(20);
  expectWrites({"12345678901234567891", kSci, "1.2345678901234567891e+19"});
  expectWrites({"1", kSci, "1.0000000000000000000e+0"});
}

// Zero, infinity and NaN take a plus under kSign just as ordinary numbers do, and the minus of -0
// shows only then. The escaped bytes are U+221E in UTF-8. Notation, fraction and grouping flags
// leave an infinity unchanged.
TEST_F(NumberTextTest, WritesSignsAndSpecialValues) {
  for (const WriteCase& c : std::initializer_list<WriteCase>{
           {"5", kSign, "+5"},
           {"-5", kSign, "-5"},
           {"0", kSign, "+0"},
           {"-0", kSign, "-0"},
           {"inf", 0, "\xE2\x88\x9E"},
           {"-inf", 0, "-\xE2\x88\x9E"},
           {"inf", kSign, "+\xE2\x88\x9E"},
           {"nan", 0, "NaN"},
           {"nan", kSign, "+NaN"},
           {"inf", kFixed | kFraction | kGroup, "\xE2\x88\x9E"},
       }) {
    expectWrites(c);
  }
  // num() drops the sign of a NaN, so the sign bit is set by hand in the header limb.
  std::vector<Limb> negativeNaN = num("nan");
  negativeNaN[0] |= 1;
  EXPECT_EQ(format(negativeNaN).text, "-NaN");
  // With the symbol switched off, infinity is spelled in letters, and the minus is still written
  // in front.
  gDecimal.infinitySymbol = 0;
  expectWrites({"inf", 0, "inf"});
  expectWrites({"-inf", 0, "-inf"});
}

// The decimal separator is used in fixed and scientific notation and in a forced fraction alike,
// and the two settings swap the usual roles of comma and point. InvariantSeparators overrides both
// settings for a single call, as the second case shows.
TEST_F(NumberTextTest, WritesOtherSeparators) {
  setDecimalSeparator(u",");
  setGroupSeparator(u".");
  expectWrites({"1234567.25", kGroup, "1.234.567,25"});
  expectWrites({"1234567.25", kGroup | TextFlag::InvariantSeparators, "1'234'567.25"});
  expectWrites({"2.5e20", 0, "2,5e+20"});
  expectWrites({"5", kFraction, "5,0"});
  // Only the first slot is written.
  setDecimalSeparator(u";:");
  expectWrites({"0.5", 0, "0;5"});
}

TEST_F(NumberTextTest, CorruptNumbersAndBadBases) {
  decSetPrecision(20);  // two limbs, so that the second one can be corrupt
  // The numbers are given as raw limbs, a header followed by two mantissa limbs, because num()
  // builds only well-formed values.
  struct Case {
    std::vector<Limb> x;
    TF flags;
    const char* expected;
    std::uint32_t error;
  };
  const Limb specialHeader = kDecSpecialHeader;
  // With 20 digits the first limb holds one digit, so 0 is too small and 10 too large for it. The
  // last case is the counterpart of the failures: base 10 stated outright is accepted just like
  // the default of 0.
  for (const Case& c : std::initializer_list<Case>{
           {{0, 0, 5}, 0, "[?]", kErrMalformedNumber},                 // first limb below 10^(k-1)
           {{0, 10, 5}, kSign, "+[?]", kErrMalformedNumber},           // first limb 10^k
           {{0, 1, 10000000000000000000ull}, 0, "[?]", kErrMalformedNumber},
           {{specialHeader, 3, 0}, 0, "[?]", kErrMalformedNumber},     // no such special value
           {{specialHeader, 0, 1}, 0, "[?]", kErrMalformedNumber},     // zero with a stray limb
           {{specialHeader | 1, 1, 7}, 0, "[?]", kErrMalformedNumber},
           {{specialHeader, 3, 0}, 16, "[?]", kErrMalformedNumber},    // checked before the base
           {{0, 1, 0}, 16, "[P]", kErrInvalidArgument},
           {{0, 1, 0}, 2 | kSign, "+[P]", kErrInvalidArgument},
           {{0, 1, 0}, 10, "1", 0},
       }) {
    const Written w = format(c.x, c.flags);
    EXPECT_EQ(w.text, c.expected);
    // The marker text alone does not tell the caller enough, so the recorded error is checked for
    // each case, including its absence in the last.
    EXPECT_EQ(w.error, c.error);
  }
}

// The stored text and the reported length part ways once the capacity is reached: storing ends,
// counting goes on. The length can therefore tell a caller how much room the unstripped text
// needs.
TEST_F(NumberTextTest, WritingStopsAtTheCapacity) {
  struct Case {
    const char* value;
    TF flags;
    std::int64_t capacity;
    const char* stored;
    std::int64_t length;
  };
  constexpr std::int64_t k2p62 = std::int64_t{1} << 62;
  // With room for 18, the 17 characters of 1.500000000000000 fit, shrink to 1.5, and the exponent
  // then makes 6. The scientific 1 with room for 16 keeps its zeros and counts 17 plus the three
  // characters of e+0.
  for (const Case& c : std::initializer_list<Case>{
           // Trailing zeros go only when the whole text fitted: "1234.500000000000" and
           // "1.000000000000000" have 17 characters.
           {"1234.5", 0, 17, "1234.5", 6},
           {"1234.5", 0, 6, "1234.5", 17},
           {"1234.5", 0, 3, "123", 17},
           {"1234.5", 0, 0, "", 17},
           {"1", kSci, 16, "1.00000000000000", 20},
           {"1", 0, 16, "1.00000000000000", 17},
           {"1", 0, 17, "1", 1},
           {"1.5", kSci | kStrip, 18, "1.5e+0", 6},
           // 1e(2^62 - 1) in fixed notation has 2^62 integer digits, grouped 2^62 + (2^62 - 1)/3
           // characters; 1e-(2^62 - 1) has "0.", 2^62 - 2 zeros and 16 digits.
           {"1e4611686018427387903", kFixed, 10, "1000000000", k2p62},
           {"-1e4611686018427387903", kFixed, 10, "-100000000", k2p62 + 1},
           {"1e4611686018427387903", kFixed | kGroup, 10, "1'000'000'", 6148914691236517205},
           {"1e-4611686018427387903", kFixed, 10, "0.00000000", k2p62 + 16},
           {"1e-4611686018427387903", kFixed | kStrip, 10, "0.00000000", k2p62 + 16},
       }) {
    // The cases with 2^62 digits also guard the speed: writing or counting them one at a time
    // would not finish in any useful time.
    const Written w = format(num(c.value), c.flags, c.capacity);
    EXPECT_EQ(w.text, c.stored) << c.value << " " << c.capacity;
    EXPECT_EQ(w.length, c.length) << c.value << " " << c.capacity;
  }
  // No terminator when asked for none: the character after the text stays as it was.
  decSetPrecision(2);
  char16_t storage[8] = {u'#', u'#', u'#', u'#', u'#', u'#', u'#', u'#'};
  // The capacity is one less than the array, which leaves the last element for a terminator.
  TextBuffer out = makeTextBuffer(storage, 7);
  decFormat(out, num("25").data(), TextFlag::NoTerminator);
  EXPECT_EQ(std::u16string(storage, 3), u"25#");
  // Appending to a buffer that already holds text.
  decFormat(out, num("-3").data(), 0);
  // The length carried over from the first call makes the second write start at index 2. Its -3.0
  // is stripped to -3, and the terminator then falls at index 4, which is why the expected string
  // names its zero explicitly.
  EXPECT_EQ(std::u16string(storage, 5), std::u16string(u"25-3\0", 5));
}

// At 16 digits the floor of 20 applies, which gives 63. At 10005 digits grouping adds 3335, so the
// size is 10005 + 43 + 3335 = 13383, and a complex number takes twice that plus one.
TEST_F(NumberTextTest, FormatSizes) {
  struct Case {
    std::int64_t precision;
    TF flags;
    std::int64_t real, complex;
  };
  for (const Case& c : std::initializer_list<Case>{
           {16, 0, 63, 127},         // max(P, 20) + 43; twice that plus one
           {16, kGroup, 69, 139},    // + 20 div 3
           {100, 0, 143, 287},
           {100, kGroup, 176, 353},  // + 33
           {10005, kGroup, 13383, 26767},
       }) {
    decSetPrecision(c.precision);
    EXPECT_EQ(decFormatSize(c.flags), c.real);
    // The null number is deliberate: a size query must not read it.
    EXPECT_EQ(cplxFormat(nullptr, 0, nullptr, c.flags), c.complex);
  }
}

// The largest text of a precision fits in decFormatSize characters.
TEST_F(NumberTextTest, LongestTextsFitTheSize) {
  // One digit is a case of its own, since the fraction is then forced; 20 and 39 digits fill one
  // and two whole limbs behind a single leading digit.
  for (std::int64_t p : {1, 16, 20, 39, 1000, 10005}) {
    // The precision has to be set before num(), which pads its digits to the current precision and
    // splits them into limbs accordingly.
    decSetPrecision(p);
    const std::string nines = p == 1 ? "9" : "9." + std::string(static_cast<std::size_t>(p - 1), '9');
    // Nines leave no zeros to strip, and the exponent brings a minus and 19 digits, so at 16
    // digits the text has 1 + 17 + 2 + 19 = 39 characters.
    const std::vector<Limb> x = num("-" + nines + "e-4611686018427387903");
    const TF flags = kSci | kGroup | kSign | kFraction;
    // The buffer gets exactly the promised size. A longer text would still be counted in full, so
    // the comparison below would catch it.
    const Written w = format(x, flags, decFormatSize(flags));
    EXPECT_LE(w.length, decFormatSize(flags)) << p;
    EXPECT_EQ(w.error, 0u);
  }
}

struct ComplexWriteCase {
  const char* re;
  const char* im;
  TF flags;
  const char* expected;
};

// A zero part is left out, whatever its sign, unless both are zero. A coefficient of 1 disappears
// only when its text is a lone 1, so unstripped fixed notation keeps 1.000000000000000i.
// Parentheses depend on the written text: e and NaN bring them, the infinity sign does not. Where
// the real part is missing, a plus appears only through kSign.
TEST_F(NumberTextTest, WritesComplexNumbers) {
  for (const ComplexWriteCase& c : std::initializer_list<ComplexWriteCase>{
           {"3", "4", 0, "3+4i"},
           {"3", "-4", 0, "3-4i"},
           {"0", "1", 0, "i"},
           {"0", "-1", 0, "-i"},
           {"-0", "2", 0, "2i"},
           {"3", "0", 0, "3"},
           {"3", "-0", 0, "3"},
           {"0", "0", 0, "0"},
           {"3", "1", 0, "3+i"},
           {"3", "-1", 0, "3-i"},
           {"-2.5", "0.5", 0, "-2.5+0.5i"},
           {"2", "1.5e20", 0, "2+(1.5e+20)i"},
           {"2", "-1.5e-20", 0, "2-(1.5e-20)i"},
           {"0", "1e-5", 0, "(1e-5)i"},
           {"0", "1e-5", TextFlag::NoExponentPlus, "(1e-5)i"},
           {"0", "1e20", TextFlag::NoExponentPlus, "(1e20)i"},
           {"1", "inf", 0, "1+\xE2\x88\x9Ei"},
           {"nan", "nan", 0, "NaN+(NaN)i"},
           {"0", "2", kSign, "+2i"},
           {"1", "1", kFixed, "1.000000000000000+1.000000000000000i"},
           {"1", "1", kFixed | kStrip, "1+i"},
           {"1234", "-5678", kGroup, "1'234-5'678i"},
       }) {
    const std::vector<Limb> z = complexOf(c.re, c.im);
    char16_t storage[128];
    clearArithmeticError();
    // The capacity of 127 leaves one element of the array for the terminator, which is checked
    // below at the returned length.
    const std::int64_t n = cplxFormat(storage, 127, z.data(), c.flags);
    EXPECT_EQ(utf16ToUtf8(std::u16string(storage, static_cast<std::size_t>(n))), c.expected)
        << c.re << " " << c.im;
    EXPECT_EQ(storage[n], 0);
    EXPECT_EQ(arithmeticError(), 0u);
  }
  // Spelled in letters, infinity now needs parentheses, and the minus stays outside them, which
  // makes eight characters in all.
  gDecimal.infinitySymbol = 0;
  const std::vector<Limb> z = complexOf("1", "-inf");
  char16_t storage[128];
  EXPECT_EQ(cplxFormat(storage, 127, z.data(), 0), 8);
  EXPECT_EQ(std::u16string(storage, 8), u"1-(inf)i");
}

// Each pair of neighbouring capacities brackets the exact room that a text needs. A text that
// fails leaves either the three-character marker or, below a capacity of 3, an empty string, and
// the error is recorded in both cases.
TEST_F(NumberTextTest, ComplexTextThatDoesNotFit) {
  struct Case {
    std::int64_t precision;
    const char* re;
    const char* im;
    std::int64_t capacity;
    const char* expected;
    std::uint32_t error;
  };
  // At one digit no part has trailing zeros to strip, so the texts below are all there is.
  for (const Case& c : std::initializer_list<Case>{
           {1, "3", "4", 4, "3+4i", 0},
           {1, "3", "4", 3, "[$]", kErrBufferTooSmall},
           {1, "3", "4", 2, "", kErrBufferTooSmall},
           {1, "3", "4", 0, "", kErrBufferTooSmall},
           {1, "3", "1", 3, "3+i", 0},  // "3+1" fits before the 1 goes
           {1, "2", "2e20", 10, "2+(2e+20)i", 0},
           {1, "2", "2e20", 9, "[$]", kErrBufferTooSmall},  // "2+(2e+20)" fits, the unit not
           {1, "2", "2e20", 8, "[$]", kErrBufferTooSmall},  // "2+2e+20" fits, the parentheses not
           {1, "2", "2e20", 7, "[$]", kErrBufferTooSmall},
           {1, "3e5", "0", 3, "[$]", kErrBufferTooSmall},
           // A part is stripped only after its full digit string fitted: at 16 digits 3+4i needs
           // room for "3" and then "+4.000000000000000", 19 characters.
           {16, "3", "4", 18, "[$]", kErrBufferTooSmall},
           {16, "3", "4", 19, "3+4i", 0},
       }) {
    decSetPrecision(c.precision);
    const std::vector<Limb> z = complexOf(c.re, c.im);
    // The character at index capacity belongs to the terminator, so the first one that must keep
    // its # is at capacity + 1.
    std::vector<char16_t> storage(static_cast<std::size_t>(c.capacity) + 4, u'#');
    clearArithmeticError();
    const std::int64_t n = cplxFormat(storage.data(), c.capacity, z.data(), 0);
    // The returned length is that of what was stored, marker included, so it can be used to build
    // the string even after a failure.
    EXPECT_EQ(utf16ToUtf8(std::u16string(storage.data(), static_cast<std::size_t>(n))),
              c.expected)
        << c.capacity;
    EXPECT_EQ(storage[static_cast<std::size_t>(n)], 0);
    EXPECT_EQ(storage[static_cast<std::size_t>(c.capacity) + 1], u'#') << "past the capacity";
    EXPECT_EQ(arithmeticError(), c.error) << c.capacity;
  }
}

// Parts of about 4·10^18 digits in grouped fixed notation count some 5.3·10^18 characters each:
// their sum passes 2^63, and the count must stay "too long" rather than wrap and write before the
// buffer (a guard of '#' on both sides catches either).
TEST_F(NumberTextTest, HugeGroupedComplexTextsAreCountedNotWrapped) {
  decSetPrecision(16);
  const std::vector<Limb> z = complexOf("1e4000000000000000000", "1e4000000000000000000");
  // With kStrip the zeros must not be looked for, as most of them were never stored. Without
  // grouping the two parts count about 8·10^18 together, which is still below 2^63 but far beyond
  // the capacity.
  for (const TF flags : {kFixed | kGroup, kFixed | kGroup | kStrip, kFixed}) {
    std::vector<char16_t> guarded(64 + 8, u'#');
    // Four guard characters lie in front of the text. The capacity of 60 with its terminator ends
    // at index 64 of the whole vector, well before the guard checked at index 70.
    char16_t* storage = guarded.data() + 4;
    clearArithmeticError();
    const std::int64_t n = cplxFormat(storage, 60, z.data(), flags);
    EXPECT_EQ(utf16ToUtf8(std::u16string(storage, static_cast<std::size_t>(n))), "[$]");
    EXPECT_EQ(arithmeticError(), kErrBufferTooSmall);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(guarded[static_cast<std::size_t>(i)], u'#');
    EXPECT_EQ(guarded[64 + 6], u'#');
  }
  // A null buffer only counts. Once the count is at the largest int64, a further character and a
  // further run must both leave it there, since a wrapped, negative count would look like a text
  // that fits.
  TextBuffer measure = makeTextBuffer(nullptr, 0);
  countChars(measure, std::numeric_limits<std::int64_t>::max());
  appendChar(measure, u'x');
  countChars(measure, 5);
  EXPECT_EQ(measure.length, std::numeric_limits<std::int64_t>::max());
}

}  // namespace
}  // namespace orv

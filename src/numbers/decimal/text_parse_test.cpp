// Reading numbers. Expected values are written by hand as plain digit strings and built by the
// test helper num(), which shares no code with the reader; validity in the random test comes
// from a plain matcher of the number form.
#include <random>

#include "numbers/decimal/text_test_support.h"

namespace orv {
namespace {

using namespace orv::testing;
using TF = TextFlags;

constexpr TF kGroup = TextFlag::GroupDigits;
// With this flag "." and "'" are the separators whatever has been set, as the rows under the ","
// locale below show: "3.25" reads and "3,25" fails.
constexpr TF kInvariant = TextFlag::InvariantSeparators;

struct ReadCase {
  const char* text;
  TF flags;
  const char* expected;  // num() form, or nullptr for invalid text (NaN and error 301)
};

// A failure has to show in two ways, as a NaN and as the error code. The code matters on its own:
// an accepted "NaN" word also shows as "nan", and only the error of 0 tells it from rejected text.
void expectReads(const ReadCase& c) {
  const Parsed r = parse(c.text, c.flags);
  if (c.expected == nullptr) {
    EXPECT_EQ(show(r.value), "nan") << '"' << c.text << '"';
    EXPECT_EQ(r.error, kErrInvalidText) << '"' << c.text << '"';
  } else {
    EXPECT_EQ(show(r.value), show(num(c.expected))) << '"' << c.text << '"';
    EXPECT_EQ(r.error, 0u) << '"' << c.text << '"';
  }
}

TEST_F(NumberTextTest, ReadsSignsSpacesAndExponents) {
  // Zeros before the first nonzero digit never count as significant, but those after the point
  // move the exponent. For "000.000120e5" there are three of them, so e is -1 - 3 = -4, and adding
  // 5 gives 1.2e1, which is 12. In "123456789.0123456789" the 17th significant digit is a 7, so
  // the 16th goes up from 6 to 7. A zero mantissa keeps its sign and ignores the exponent.
  for (const ReadCase& c : std::initializer_list<ReadCase>{
           {"12.5", 0, "12.5"},
           {"  12.5   ", 0, "12.5"},
           {"+7", 0, "7"},
           {"-7.25", 0, "-7.25"},
           {"-0", 0, "-0"},
           {"+0.000", 0, "0"},
           {"0005e-2", 0, "0.05"},
           {"1E+3", 0, "1000"},
           {"1e3", 0, "1000"},
           {"2.5e-0003", 0, "0.0025"},
           {"0.00120", 0, "0.0012"},
           {"000.000120e5", 0, "12"},
           {"1e0000000000000000000000000005", 0, "1e5"},  // leading zeros are not digits
           {"123456789.0123456789", 0, "123456789.0123457"},
           {"0e99", 0, "0"},
           {"-0e-99", 0, "-0"},
       }) {
    expectReads(c);
  }
}

TEST_F(NumberTextTest, ReadsSeparatorsAndGrouping) {
  // A grouping character must stand between two digits, so a doubled, leading or trailing one
  // fails. The size of the groups is not checked: "1'2'3" is 123.
  for (const ReadCase& c : std::initializer_list<ReadCase>{
           {"1'000", kGroup, "1000"},
           {"1'000", kGroup | kInvariant, "1000"},
           {"1'000", 0, nullptr},  // grouping only when asked for
           {"12'345'678.5", kGroup, "12345678.5"},
           {"1'2'3", kGroup, "123"},
           {"1''000", kGroup, nullptr},
           {"1'000'", kGroup, nullptr},
           {"'1000", kGroup, nullptr},
           {"1.5'25", kGroup, "1.525"},  // grouping characters are skipped in the fraction too
           {"1e1'0", kGroup, "1e10"},
       }) {
    expectReads(c);
  }
  // A locale with "," as decimal separator and "." for groups.
  setDecimalSeparator(u",");
  // The separators are global state and stay in force for the rows that follow. With "." now a
  // grouping character, "3.25" without kGroup ends its digit token after the 3, and the rest makes
  // the text invalid.
  setGroupSeparator(u".");
  for (const ReadCase& c : std::initializer_list<ReadCase>{
           {"3,25", 0, "3.25"},
           {"3.25", 0, nullptr},
           {"1.234,5", kGroup, "1234.5"},
           {"1.234.567", kGroup, "1234567"},
           {"1,,000", kGroup, nullptr},
           {"3.25", kInvariant, "3.25"},
           {"3,25", kInvariant, nullptr},
           {"1'000.5", kGroup | kInvariant, "1000.5"},
       }) {
    expectReads(c);
  }
  // Every slot is accepted on input.
  setDecimalSeparator(u".,");
  // The characters of a set may be mixed within one number, as the space and "_" are in "1
  // 000_000,5". Two different decimal separators are still one too many, so "1,5.5" fails.
  setGroupSeparator(u" _");
  for (const ReadCase& c : std::initializer_list<ReadCase>{
           {"1.5", 0, "1.5"},
           {"1,5", 0, "1.5"},
           {"1 000_000,5", kGroup, "1000000.5"},
           {"1,5.5", 0, nullptr},
       }) {
    expectReads(c);
  }
}

TEST_F(NumberTextTest, RejectsInvalidForms) {
  // Most rows fail because a token is left over where the end is expected: "5." yields the digits
  // "5" and then a lone ".". Others fail on a required token: "1e+" has no digits after the sign,
  // "+-1" has a second sign where digits must start, and the exponent of "1e1.5" is a digit token
  // with a point. Only outer spaces are trimmed, which rules out "1 2".
  for (const char* text : {"", "   ", "+", "-", ".5", "5.", "1.2.3", "1e", "1e+", "1e-",
                           "e5", "1e1.5", "1e5e5", "--1", "+-1", "1 2", "1-", "1x", "0x10",
                           "12a", "1,000", "(1)", "1e 5", "inf", "\xE2\x88\x9E", "NaN", "in",
                           "Na", "nan", "Inf", "i", "1i"}) {
    expectReads({text, 0, nullptr});
  }
  // The special words need their flags, match exactly and stand alone.
  constexpr TF kSpecials = TextFlag::AcceptInfinity | TextFlag::AcceptNaN;
  // A sign before NaN is accepted but dropped, since decSetNaN takes none. After a special word
  // the next token must be the end, so "inf e5" fails even though both flags are set.
  for (const ReadCase& c : std::initializer_list<ReadCase>{
           {"inf", TextFlag::AcceptInfinity, "inf"},
           {" -inf ", TextFlag::AcceptInfinity, "-inf"},
           {"\xE2\x88\x9E", TextFlag::AcceptInfinity, "inf"},
           {"-\xE2\x88\x9E", kSpecials, "-inf"},
           {"NaN", TextFlag::AcceptNaN, "nan"},
           {"-NaN", kSpecials, "nan"},
           {"NaN", TextFlag::AcceptInfinity, nullptr},
           {"inf", TextFlag::AcceptNaN, nullptr},
           {"in", kSpecials, nullptr},
           {"Na", kSpecials, nullptr},
           {"infinity", kSpecials, nullptr},
           {"inf5", kSpecials, nullptr},
           {"1inf", kSpecials, nullptr},
           {"inf e5", kSpecials, nullptr},
           {"\xE2\x88\x9E\xE2\x88\x9E", kSpecials, nullptr},
       }) {
    expectReads(c);
  }
}

TEST_F(NumberTextTest, BaseOtherThanTenFails) {
  // The base travels in the flags argument, where 0 and 10 both mean decimal. It is checked before
  // the text is looked at, hence the invalid-argument code even though "12" is a well-formed
  // number.
  EXPECT_EQ(show(parse("12", 10).value), "1.2e1");
  for (TF base : {2u, 8u, 16u, 255u}) {
    const Parsed r = parse("12", base);
    EXPECT_EQ(show(r.value), "nan");
    EXPECT_EQ(r.error, kErrInvalidArgument);
  }
}

TEST_F(NumberTextTest, ExponentOverflowAndUnderflow) {
  // Twenty nines are more than the 19 significant digits exponentValue accepts, so it returns
  // false before the accumulator can wrap.
  const std::string nines(20, '9');
  struct Case {
    std::string text;
    // These are copied to gDecimal and decide only whether an error is recorded. The value becomes
    // infinity or a signed zero either way.
    bool underflowIsError, overflowIsError;
    const char* expected;
    std::uint32_t error;
  };
  // There are two routes to infinity. 9223372034707292161 equals kExponentLimit and is refused by
  // exponentValue, while one less passes and is caught by decSetExponentAndSign. A zero mantissa
  // returns before either check, so "0e" with twenty nines records nothing. The range applies to
  // the sum: "10e4611686018427387903" has e = 1, which makes 2^62, one too many, whereas
  // "99.9e4611686018427387901" ends at 2^62 - 2 and fits.
  for (const Case& c : std::initializer_list<Case>{
           {"1e" + nines, false, true, "inf", kErrOverflow},
           {"-1e" + nines, false, true, "-inf", kErrOverflow},
           {"1e" + nines, false, false, "inf", 0},
           {"1e-" + nines, false, true, "0", 0},
           {"-1e-" + nines, true, true, "-0", kErrUnderflow},
           {"0e" + nines, true, true, "0", 0},
           {"-0.0e-" + nines, true, true, "-0", 0},
           // Twenty digits with leading zeros are still nineteen significant ones.
           {"1e09223372034707292160", false, true, "inf", kErrOverflow},
           {"1e9223372034707292161", true, true, "inf", kErrOverflow},
           {"1e-9223372034707292161", true, true, "0", kErrUnderflow},
           // The range of the exponent: up to 2^62 - 1 either way.
           {"1e4611686018427387903", true, true, "1e4611686018427387903", 0},
           {"99.9e4611686018427387901", true, true, "9.99e4611686018427387902", 0},
           {"10e4611686018427387903", true, true, "inf", kErrOverflow},
           {"1e-4611686018427387903", true, true, "1e-4611686018427387903", 0},
           {"0.1e-4611686018427387903", true, true, "0", kErrUnderflow},
           {"0.1e-4611686018427387903", false, true, "0", 0},
       }) {
    // The reset comes first so that it cannot undo the two settings of this row.
    resetArithmeticContext();
    gDecimal.underflowIsError = c.underflowIsError ? 1 : 0;
    gDecimal.overflowIsError = c.overflowIsError ? 1 : 0;
    const Parsed r = parse(c.text);
    EXPECT_EQ(show(r.value), show(num(c.expected))) << c.text;
    EXPECT_EQ(r.error, c.error) << c.text;
  }
}

TEST_F(NumberTextTest, DigitsBeyondThePrecisionRound) {
  struct Case {
    std::int64_t precision;
    const char* text;
    const char* expected;
    // The first digit beyond the precision times 10^18; later digits have no influence. At
    // precision 3, "12345" keeps 123 and gives 4 * 10^18, and the final 5 is ignored.
    Limb roundingLimb;
  };
  // The precisions 19, 20 and 40 take the digits up to and across limb borders, as each limb after
  // the top one holds 19. "999.5" and the forty nines carry through every digit and raise the
  // exponent. The zeros that open "0.00000000000000000000012" use up no precision, so nothing is
  // dropped there.
  for (const Case& c : std::initializer_list<Case>{
           {3, "12345", "1.23e4", 4000000000000000000ull},
           {3, "12355", "1.24e4", 5000000000000000000ull},
           {3, "-12355", "-1.24e4", 5000000000000000000ull},
           {3, "999.5", "1e3", 5000000000000000000ull},
           {3, "0.0012349", "0.00123", 4000000000000000000ull},
           {3, "1.23", "1.23", 0},
           {1, "96", "1e2", 6000000000000000000ull},
           {19, "12345678901234567895", "12345678901234567900", 5000000000000000000ull},
           {20, "123456789012345678901", "123456789012345678900", 1000000000000000000ull},
           {20, "0.00000000000000000000012", "1.2e-22", 0},
           {40, "1234567890123456789012345678901234567890", "1234567890123456789012345678901234567890", 0},
           {40, "9999999999999999999999999999999999999999.9", "1e40", 9000000000000000000ull},
       }) {
    decSetPrecision(c.precision);
    // Without rounding the value holds the truncated digits, so the returned limb can be checked
    // by itself before decRound uses it.
    const Parsed r = parse(c.text, 0, -1, /*round=*/false);
    EXPECT_EQ(r.roundingLimb, c.roundingLimb) << c.text;
    std::vector<Limb> rounded = r.value;
    decRound(rounded.data(), r.roundingLimb);
    EXPECT_EQ(show(rounded), show(num(c.expected))) << c.text;
  }
  // With noRounding set the same text is truncated by the caller's decRound.
  decSetPrecision(3);
  // decParse does not look at this setting and still returns the limb for the dropped 5. In the
  // table above the same text becomes 1.24e4.
  gDecimal.noRounding = 1;
  EXPECT_EQ(show(parse("12355").value), "1.23e4");
}

TEST_F(NumberTextTest, ReadsOnlyTheGivenLength) {
  struct Case {
    const char* text;
    std::int64_t length;
    const char* expected;  // nullptr: invalid
  };
  // Several texts are cut where one more character would make them valid, so reading too far would
  // show: "1e5" at length 2 is "1e", which is invalid, but would be 100000 if the 5 were seen.
  for (const Case& c : std::initializer_list<Case>{
           {"12345", 3, "123"},
           {"1e5", 2, nullptr},
           {"1.5", 2, nullptr},
           {"1.5", 1, "1"},
           {"1'000", 2, nullptr},
           {"-1e-5", 4, nullptr},
           {"12 ", 3, "12"},
           {"5", 0, nullptr},
       }) {
    const Parsed r = parse(c.text, kGroup, c.length);
    if (c.expected == nullptr) {
      EXPECT_EQ(r.error, kErrInvalidText) << c.text << " / " << c.length;
    } else {
      EXPECT_EQ(show(r.value), show(num(c.expected))) << c.text << " / " << c.length;
    }
  }
  // A zero character inside the given length is just another character.
  const std::u16string withZero(u"1\u00002", 3);
  const auto storage = exactCopy(withZero);
  std::vector<Limb> x(decWords());
  // decParse records errors but does not clear them, so a code left by an earlier call would
  // otherwise be mistaken for its own.
  clearArithmeticError();
  decParse(x.data(), storage.get(), 3, 0);
  EXPECT_EQ(arithmeticError(), kErrInvalidText);
  // -1 reads up to the terminating zero.
  clearArithmeticError();
  // The 7 behind the zero must have no effect; were it read, the result would not be 42.
  decParse(x.data(), u"42\u00007", -1, 0);
  EXPECT_EQ(show(x), "4.2e1");
  EXPECT_EQ(arithmeticError(), 0u);
}

// The form of a number without grouping, spelt out directly:
// spaces, [+-], digits, optionally "." and digits, optionally [eE], [+-] and digits, spaces.
bool matchesNumberForm(const std::string& s) {
  std::size_t i = 0, end = s.size();
  while (i < end && s[i] == ' ') ++i;
  while (end > i && s[end - 1] == ' ') --end;
  // Moves i past the digits and tells whether there was at least one. That requirement is what
  // rejects ".5", "5." and "1e".
  auto digitRun = [&] {
    const std::size_t start = i;
    while (i < end && s[i] >= '0' && s[i] <= '9') ++i;
    return i > start;
  };
  if (i < end && (s[i] == '+' || s[i] == '-')) ++i;
  if (!digitRun()) return false;
  if (i < end && s[i] == '.') {
    ++i;
    if (!digitRun()) return false;
  }
  if (i < end && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < end && (s[i] == '+' || s[i] == '-')) ++i;
    if (!digitRun()) return false;
  }
  // Whatever could not be matched is left between i and end, such as the ".3" of "1.2.3", and
  // makes the text invalid.
  return i == end;
}

// Random texts over the characters that matter, in storage of exactly their length: the reader
// must not fault, must keep the scratch top, and must accept exactly the texts of the number form.
TEST_F(NumberTextTest, RandomTextsAgreeWithTheNumberForm) {
  const std::u16string alphabet = u"0123456789.'eE+- iInfaN\u221E()x\u0000";
  // A fixed seed gives the same texts on every run, so a failure can be repeated. Taking the
  // remainder directly also avoids the library distributions, whose results may differ between
  // implementations.
  std::mt19937_64 rng(20261216);
  for (int round = 0; round < 20000; ++round) {
    std::u16string text;
    // Lengths run from 0 to 11, so the empty text is included.
    const auto length = rng() % 12;
    for (std::size_t i = 0; i < length; ++i) text += alphabet[rng() % alphabet.size()];
    std::string narrow;
    // Anything outside ASCII becomes "#", which the matcher never accepts. This fits the infinity
    // sign, which the reader refuses here because the flags are 0.
    for (char16_t c : text) narrow += c < 0x80 && c != 0 ? static_cast<char>(c) : '#';
    const auto storage = exactCopy(text);
    std::vector<Limb> x(decWords());
    clearArithmeticError();
    decParse(x.data(), storage.get(), static_cast<std::int64_t>(text.size()), 0);
    const bool valid = matchesNumberForm(narrow);
    EXPECT_EQ(arithmeticError() == kErrInvalidText, !valid) << narrow;
    // With flags 0 the word NaN is itself invalid, so a NaN result can come only from rejected
    // text.
    EXPECT_EQ(decIsNaN(x.data()), !valid) << narrow;
    // The complex reader on the same text: anything but a fault or a stray error code.
    std::vector<Limb> z(2 * decWords());
    clearArithmeticError();
    // Grouping and the special words are switched on here to reach more branches than the plain
    // reader did above. The matcher does not know these forms, so only the error code is checked.
    cplxParse(z.data(), storage.get(), static_cast<std::int64_t>(text.size()),
              kGroup | TextFlag::AcceptInfinity | TextFlag::AcceptNaN);
    const std::uint32_t e = arithmeticError();
    EXPECT_TRUE(e == 0 || e == kErrInvalidText || e == kErrOverflow) << narrow << " " << e;
  }
  EXPECT_EQ(scratchLimbsInUse(), 0u);
}

TEST_F(NumberTextTest, TokenScanner) {
  struct Case {
    const char* text;
    std::int64_t pos;
    TF flags;
    NumberTokenCode code;
    std::int64_t end;
  };
  // The end is exclusive and counts char16_t units, so the infinity sign, three bytes in UTF-8,
  // ends at 1. A point belongs to the number only when a digit follows: "12." ends at 2. Likewise
  // "e" is an exponent only before a sign or a digit. Letters and digits that run on form one
  // token, which keeps "i2" from being read as a unit. Spaces are not skipped, which is why
  // decParse trims them first.
  for (const Case& c : std::initializer_list<Case>{
           {"", 0, 0, kTokenEnd, 0},
           {"12", 2, 0, kTokenEnd, 2},
           {"123+4", 0, 0, kTokenDigits, 3},
           {"12.34.5", 0, 0, kTokenDigitsPoint, 5},
           {"12.", 0, 0, kTokenDigits, 2},
           {"1'234", 0, kGroup, kTokenDigits, 5},
           {"1'234", 0, 0, kTokenDigits, 1},
           {"+", 0, 0, kTokenPlus, 1},
           {"-", 0, 0, kTokenMinus, 1},
           {"\xE2\x88\x9E", 0, 0, kTokenInfinity, 1},
           {"e+", 0, 0, kTokenExponent, 1},
           {"E5", 0, 0, kTokenExponent, 1},
           {"e", 0, 0, kTokenOther, 1},
           {"ex", 0, 0, kTokenOther, 2},
           {"i", 0, 0, kTokenImaginaryUnit, 1},
           {"i2", 0, 0, kTokenOther, 2},
           {"inf", 0, 0, kTokenInfinity, 3},
           {"NaN", 0, 0, kTokenNaN, 3},
           {"nan", 0, 0, kTokenOther, 3},
           {"sin2x", 0, 0, kTokenOther, 5},
           {"(", 0, 0, kTokenOther, 1},
           {" ", 0, 0, kTokenOther, 1},
       }) {
    const std::u16string text = u16(c.text);
    const auto storage = exactCopy(text);
    const NumberToken t =
        scanNumberToken(storage.get(), static_cast<std::int64_t>(text.size()), c.pos, c.flags);
    EXPECT_EQ(t.code, c.code) << c.text;
    // A token starts exactly where the scan was asked to start; decParse relies on this when it
    // continues from token.end.
    EXPECT_EQ(t.begin, c.pos) << c.text;
    EXPECT_EQ(t.end, c.end) << c.text;
  }
}

struct ComplexReadCase {
  const char* text;
  const char* re;  // num() forms
  const char* im;
  // One code serves both parts, because the error state is shared by the two calls of the real
  // reader.
  std::uint32_t error;
};

void expectReadsComplex(const ComplexReadCase& c, TF flags = 0) {
  const std::u16string text = u16(c.text);
  const auto storage = exactCopy(text);
  std::vector<Limb> z(2 * decWords(), 0);
  clearArithmeticError();
  const std::size_t before = scratchLimbsInUse();
  cplxParse(z.data(), storage.get(), static_cast<std::int64_t>(text.size()), flags);
  EXPECT_EQ(scratchLimbsInUse(), before);
  // The real part fills the first decWords() limbs and the imaginary part the same number after
  // it. Both are compared even when an error is expected, since one part can fail while the other
  // is read: "x+4i" gives NaN and 4.
  const std::vector<Limb> re(z.begin(), z.begin() + static_cast<std::ptrdiff_t>(decWords()));
  const std::vector<Limb> im(z.begin() + static_cast<std::ptrdiff_t>(decWords()), z.end());
  EXPECT_EQ(show(re), show(num(c.re))) << '"' << c.text << '"';
  EXPECT_EQ(show(im), show(num(c.im))) << '"' << c.text << '"';
  EXPECT_EQ(arithmeticError(), c.error) << '"' << c.text << '"';
}

TEST_F(NumberTextTest, ReadsComplexNumbers) {
  // The sign is searched backwards from the unit. In "-2.5e-3-4e-2i" the last "-" follows an
  // exponent letter and is passed over, and the one before the 4 splits the text. In "-1E+5i" the
  // sign found is the first character, so the real part is 0. "3+i" has nothing between sign and
  // unit and means 1, but "3+()i" passes an empty text to the reader and fails. In "pi" a letter
  // precedes the unit, so everything is read as a real number.
  for (const ComplexReadCase& c : std::initializer_list<ComplexReadCase>{
           {"3+4i", "3", "4", 0},
           {"3-i", "3", "-1", 0},
           {"3+i", "3", "1", 0},
           {"-2i", "0", "-2", 0},
           {"+2i", "0", "2", 0},
           {"i", "0", "1", 0},
           {"-i", "0", "-1", 0},
           {"1e-5i", "0", "0.00001", 0},
           {"-1E+5i", "0", "-1e5", 0},
           {"2+3.5e+2i", "2", "350", 0},
           {"-2.5e-3-4e-2i", "-0.0025", "-0.04", 0},
           {"  3 + 4i  ", "3", "4", 0},
           {"3 - i", "3", "-1", 0},
           {"2+(1.5e+20)i", "2", "1.5e20", 0},
           {"2-(1.5e-20)i", "2", "-1.5e-20", 0},
           {"(1e-5)i", "0", "1e-5", 0},
           {"3+(-2)i", "3", "2", 0},  // the sign inside the parentheses does not count
           {"(-2)i", "0", "2", 0},
           {"2-0i", "2", "-0", 0},
           {"3", "3", "0", 0},
           {"-0", "-0", "0", 0},
           {"1e+5", "1e5", "0", 0},
           {"pi", "nan", "0", kErrInvalidText},
           {"3+4j", "nan", "0", kErrInvalidText},
           {"", "nan", "nan", kErrInvalidText},
           {"    ", "nan", "nan", kErrInvalidText},
           {"3++4i", "nan", "4", kErrInvalidText},
           {"3+()i", "3", "nan", kErrInvalidText},
           {"3+4ii", "nan", "0", kErrInvalidText},
           {"x+4i", "nan", "4", kErrInvalidText},
           {"3+4.i", "3", "nan", kErrInvalidText},
           {"3+4)i", "3", "nan", kErrInvalidText},
           {"3+(4i", "3", "nan", kErrInvalidText},
       }) {
    expectReadsComplex(c);
  }
  // The special words follow the reader's flags.
  expectReadsComplex({"inf-(NaN)i", "inf", "nan", 0},
                     TextFlag::AcceptInfinity | TextFlag::AcceptNaN);
  // The parentheses are needed around a word. In "1+infi" a letter would stand before the unit,
  // and the whole text would be taken for a real number.
  expectReadsComplex({"1+(inf)i", "1", "nan", kErrInvalidText});
  // Both parts are rounded.
  decSetPrecision(3);
  expectReadsComplex({"12355+12345i", "1.24e4", "1.23e4", 0});
  // The part is rounded as the positive 12355 and gets its sign bit afterwards, so 1.24e4 turns
  // into -1.24e4.
  expectReadsComplex({"12355-(12355)i", "1.24e4", "-1.24e4", 0});
  // A bad base fails each part that is read.
  decSetPrecision(16);
  // The 16 passed here is the base in the flags and has nothing to do with the precision of 16 set
  // just above.
  expectReadsComplex({"3+4i", "nan", "nan", kErrInvalidArgument}, 16);
  // Other imaginary-unit letters.
  gNumberText.imaginaryUnits[1] = u'j';
  // Only the second slot was changed, so "i" in the first goes on working beside "j".
  expectReadsComplex({"3+4j", "3", "4", 0});
  expectReadsComplex({"3+4i", "3", "4", 0});
}

TEST_F(NumberTextTest, ComplexReaderStopsAtTheLength) {
  struct Case {
    const char* text;
    std::int64_t length;
    const char* re;
    const char* im;
    std::uint32_t error;
  };
  // The unit counts only as the last character within the length. "3+4i" cut to 3 ends in a digit,
  // so "3+4" is read as one real number and fails, with an imaginary part of 0. "2i+5" cut to 2 is
  // a plain 2i.
  for (const Case& c : std::initializer_list<Case>{
           {"3+4i", 3, "nan", "0", kErrInvalidText},
           {"3+4i", 2, "nan", "0", kErrInvalidText},
           {"3+4i", 1, "3", "0", 0},
           {"3+4i", 0, "nan", "nan", kErrInvalidText},
           {"2i+5", 2, "0", "2", 0},
       }) {
    // The copy holds only the characters within the length, so a read past it would leave the
    // storage instead of quietly finding the rest of the text.
    const auto storage = exactCopy(u16(c.text).substr(0, static_cast<std::size_t>(c.length)));
    std::vector<Limb> z(2 * decWords(), 0);
    clearArithmeticError();
    cplxParse(z.data(), storage.get(), c.length, 0);
    EXPECT_EQ(show(z.data()), show(num(c.re))) << c.text << " / " << c.length;
    EXPECT_EQ(show(z.data() + decWords()), show(num(c.im))) << c.text << " / " << c.length;
    EXPECT_EQ(arithmeticError(), c.error) << c.text << " / " << c.length;
  }
  // -1: up to the terminating zero.
  std::vector<Limb> z(2 * decWords(), 0);
  clearArithmeticError();
  cplxParse(z.data(), u"1-2i\u0000+7", -1, 0);
  EXPECT_EQ(show(z.data()), "1e0");
  EXPECT_EQ(show(z.data() + decWords()), "-2e0");
  EXPECT_EQ(arithmeticError(), 0u);
}

bool decimalSource(LocaleSeparator which, char16_t out[4]) {
  const char16_t* text = which == LocaleSeparator::kDecimal ? u"," : u"\u00A0";
  // Two units are copied: the separator and its terminating zero.
  std::copy(text, text + 2, out);
  return true;
}
bool twoCharacterSource(LocaleSeparator, char16_t out[4]) {
  out[0] = u'a';
  out[1] = u'b';
  out[2] = 0;
  return true;
}
// Fills all four units and leaves no terminating zero, so the code that takes the result must stop
// by count.
bool unterminatedSource(LocaleSeparator, char16_t out[4]) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char16_t>(u'w' + i);
  return true;
}
bool emptySource(LocaleSeparator, char16_t out[4]) {
  out[0] = 0;
  return true;
}
// Writes a character before it reports failure, to show that the buffer is ignored when the result
// is false.
bool failingSource(LocaleSeparator, char16_t out[4]) {
  out[0] = u'x';
  return false;
}

TEST_F(NumberTextTest, SeparatorsFromTheLocale) {
  struct Case {
    LocaleSeparatorSource source;
    std::u16string decimal, group;
  };
  // There are three slots, and a shorter text repeats its last character to fill them: "ab"
  // becomes "abb". With no source, an empty answer or a failure, the defaults "." and "'" are
  // used.
  for (const Case& c : std::initializer_list<Case>{
           {nullptr, u"...", u"'''"},
           {decimalSource, u",,,", u"\u00A0\u00A0\u00A0"},
           {twoCharacterSource, u"abb", u"abb"},
           {unterminatedSource, u"wxy", u"wxy"},
           {emptySource, u"...", u"'''"},
           {failingSource, u"...", u"'''"},
       }) {
    setLocaleSeparatorSource(c.source);
    // A marker that no row expects: if the locale call left the old separators alone, the "?"
    // would still be there.
    setDecimalSeparator(u"?");
    setGroupSeparator(u"?");
    setDecimalSeparatorFromLocale();
    setGroupSeparatorFromLocale();
    EXPECT_EQ(std::u16string(gNumberText.decimalSeparator, 3), c.decimal);
    EXPECT_EQ(std::u16string(gNumberText.groupSeparator, 3), c.group);
  }
  setDecimalSeparator(u"");
  EXPECT_EQ(std::u16string(gNumberText.decimalSeparator, 3), u"...");
  // Only the first three characters fit the slots, so the ":" is dropped.
  setDecimalSeparator(u",.;:");
  EXPECT_EQ(std::u16string(gNumberText.decimalSeparator, 3), u",.;");
}

}  // namespace
}  // namespace orv

/*
 * Checks the settings text and file functions by comparing whole results: a record is flattened
 * into one line by summary(), and file bytes are built by encoders that share no code with the
 * reader or writer. The text tests pass bytes straight to the reader, the writer or the merge. The
 * separator and file tests work on process-wide state (the record, the number-text separators, the
 * file state, the save hook), so their fixtures reset it before and after each test. File tests
 * load, change the record, mark it changed and save, in that order, because an unmarked record is
 * not written.
 */
#include "app/settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "app/app_error.h"
#include "app/file_replace.h"
#include "app/unicode.h"
#include "numbers/decimal/context.h"
#include "numbers/decimal/number_text.h"

namespace orv {
namespace {

// The file's bytes for a text, encoded here independently: byte-order mark FF FE, then each
// UTF-16 unit low byte first.
std::string fileBytes(std::u16string_view text, bool withMark = true) {
  // Without the mark the result is a fragment that can be searched for in the middle of a file,
  // where no mark stands.
  std::string bytes = withMark ? std::string("\xFF\xFE", 2) : std::string();
  for (char16_t c : text) {
    // For example U+03B1 becomes the bytes B1 03.
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

// A record's fields in one line, so a case states everything it expects at once.
std::string summary(const Settings& s) {
  // The all-ones value would print as 4294967295; "auto" keeps the expected lines readable.
  auto u = [](std::uint32_t v) {
    return v == kSeparatorAutomatic ? std::string("auto") : std::to_string(v);
  };
  std::string out =
      "lang=" + u(s.language) + " dec=" + u(s.decimalSeparator) +
      " thou=" + u(s.thousandsSeparator) + " group=" + std::to_string(s.groupCalculator) +
      std::to_string(s.groupEquations) + std::to_string(s.groupPrimes) +
      " angle=" + u(s.angleUnit) + " type=" + u(s.numberType) +
      " prec=" + std::to_string(s.decimalPrecision) + " base=" + std::to_string(s.outputBase) +
      " hex=" + std::to_string(s.lowerCaseHex) + " vars=[";
  // Each variable ends with a comma, the last one too, so two variables read "x:1,y:2,". Commas
  // and colons inside a value are not escaped; where that could hide a difference, a test compares
  // names and values one by one.
  for (const SettingsVariable& v : s.variables)
    out += utf16ToUtf8(v.name) + ":" + utf16ToUtf8(v.value) + ",";
  // The changed mark is not part of the line, so tests that care about it check it separately.
  return out + "] welcome=" + std::to_string(s.showWelcome);
}

// What summary() gives for a default-constructed Settings. It has to follow when a default in the
// record changes, and so do the longer expected lines below, which repeat the defaults around the
// field they test.
constexpr char kDefaults[] =
    "lang=1 dec=auto thou=auto group=000 angle=2 type=1 prec=0 base=10 hex=0 vars=[] welcome=1";

// Each key has a value different from its default, except thousands_sep_equations, so a key that
// was skipped would show. The second variable is split at its first ";" only: "αβ;2,5;7" gives the
// name αβ and the value "2,5;7".
TEST(SettingsText, ReadsEveryKeyOfACompleteFile) {
  const std::u16string text =
      u"[options]\r\n"
      u"language = German\r\n"
      u"decimal_separator = comma\r\n"
      u"thousands_separator = space_U202F\r\n"
      u"thousands_sep_sci_calc = 1\r\n"
      u"thousands_sep_equations = 0\r\n"
      u"thousands_sep_prime_nums = 1\r\n"
      u"[scientific_calculator]\r\n"
      u"angle_type = gon\r\n"
      u"number_type = uint\r\n"
      u"decimal_precision = 250\r\n"
      u"output_number_base = 16\r\n"
      u"use_lower_case_hex = 1\r\n"
      u"variable00 = x;1.5\r\n"
      u"variable01 = αβ;2,5;7\r\n"
      u"[hints]\r\n"
      u"show_welcome_hint = 0\r\n";
  EXPECT_EQ(summary(readSettingsText(fileBytes(text))),
            "lang=3 dec=1 thou=3 group=101 angle=3 type=10 prec=250 base=16 hex=1 "
            "vars=[x:1.5,αβ:2,5;7,] welcome=0");
  EXPECT_FALSE(readSettingsText(fileBytes(text)).changed);
}

// One file text with the summary() line expected from it; what names the case when it fails.
struct ReadCase {
  const char* what;
  std::u16string text;
  const char* expected;
};

TEST(SettingsText, ReadsOddFilesAsTheSinglePassFindsThem) {
  // The keys are looked for once, in file order. With decimal_separator first, the pass has
  // already gone by language when that line comes, so language stays 1. Numbers take their leading
  // integer, so "-25x" gives -25. The flags differ: "1abc" turns lower-case hex on and "01" does
  // not, while "1 " leaves the calculator's grouping off. Variable lines are held in file order
  // whatever their digits say, and those with nothing after "=" or with no "=" add no entry.
  const ReadCase cases[] = {
      {"empty file", u"", kDefaults},
      {"no section header", u"language = German\r\ndecimal_separator = comma\r\n",
       "lang=3 dec=1 thou=auto group=000 angle=2 type=1 prec=0 base=10 hex=0 vars=[] welcome=1"},
      {"keys in another order: only those in the expected order",
       u"[options]\r\ndecimal_separator = comma\r\nlanguage = German\r\n",
       "lang=1 dec=1 thou=auto group=000 angle=2 type=1 prec=0 base=10 hex=0 vars=[] welcome=1"},
      {"spaces around the name and none around =; a tab is not a space",
       u"   language=English\r\n\tdecimal_separator = comma\r\n",
       "lang=2 dec=auto thou=auto group=000 angle=2 type=1 prec=0 base=10 hex=0 vars=[] welcome=1"},
      {"comparisons are exact and case-sensitive",
       u"language = english\r\ndecimal_separator = comma \r\nthousands_separator = Point\r\n"
       u"thousands_sep_sci_calc = 1 \r\nthousands_sep_equations = 01\r\n",
       kDefaults},
      {"line ends of one character", u"[options]\nlanguage = German\rdecimal_separator = point\n",
       "lang=3 dec=0 thou=auto group=000 angle=2 type=1 prec=0 base=10 hex=0 vars=[] welcome=1"},
      {"a header without a line end swallows the rest", u"[options]language = German", kDefaults},
      {"one key without a line end", u"language = German",
       "lang=3 dec=auto thou=auto group=000 angle=2 type=1 prec=0 base=10 hex=0 vars=[] welcome=1"},
      {"numbers: leading integer, 0 base is 10",
       u"angle_type = deg\r\nnumber_type = rat\r\ndecimal_precision = -25x\r\n"
       u"output_number_base = 0\r\nuse_lower_case_hex = 1abc\r\n",
       "lang=1 dec=auto thou=auto group=000 angle=1 type=11 prec=-25 base=10 hex=1 vars=[] "
       "welcome=1"},
      {"non-numeric numbers, unknown values",
       u"angle_type = grad\r\nnumber_type = complex\r\ndecimal_precision = many\r\n"
       u"output_number_base = sixteen\r\nuse_lower_case_hex = 01\r\n",
       kDefaults},
      {"a precision beyond 64 bits saturates",
       u"decimal_precision = 123456789012345678901234567890\r\noutput_number_base = 8\r\n",
       "lang=1 dec=auto thou=auto group=000 angle=2 type=1 prec=9223372036854775807 base=8 hex=0 "
       "vars=[] welcome=1"},
      {"welcome: only exactly 0 clears it", u"show_welcome_hint = 00\r\n", kDefaults},
      {"welcome cleared", u"show_welcome_hint = 0",
       "lang=1 dec=auto thou=auto group=000 angle=2 type=1 prec=0 base=10 hex=0 vars=[] welcome=0"},
      {"variables: no ';', empty value, no '=', digits not interpreted",
       u"variable7 = a\r\nvariable00 =\r\nvariable01 nothing\r\nvariable3=b;;\r\n"
       u"  variable99 = ;v\r\n[hints]\r\nshow_welcome_hint = 0\r\n",
       "lang=1 dec=auto thou=auto group=000 angle=2 type=1 prec=0 base=10 hex=0 "
       "vars=[a:,b:;,:v,] welcome=0"},
      {"the variable loop ends at a line not of its form",
       u"variable0 = a;1\r\nvariables = b;2\r\nvariable1 = c;3\r\n",
       "lang=1 dec=auto thou=auto group=000 angle=2 type=1 prec=0 base=10 hex=0 vars=[a:1,] "
       "welcome=1"},
  };
  for (const ReadCase& c : cases)
    EXPECT_EQ(summary(readSettingsText(fileBytes(c.text))), c.expected) << c.what;
}

// Damage must never cost what was read before it: the German line survives a stray trailing byte
// and a zero character after it, while a file that is only a mark, or half of one, gives plain
// defaults.
TEST(SettingsText, BadBytesReadAsDefaultsOrAsFarAsTheyGo) {
  const std::string complete = fileBytes(u"language = German\r\n");
  const std::string german =
      "lang=3 dec=auto thou=auto group=000 angle=2 type=1 prec=0 base=10 hex=0 vars=[] welcome=1";
  EXPECT_EQ(summary(readSettingsText(std::string("\xFE\xFF", 2))), kDefaults);
  EXPECT_EQ(summary(readSettingsText(std::string("\xFF", 1))), kDefaults);
  EXPECT_EQ(summary(readSettingsText(complete + "\x41")), german);  // odd byte count
  // A zero character ends the text.
  EXPECT_EQ(summary(readSettingsText(fileBytes(std::u16string(u"language = German\r\n") + u'\0' +
                                               u"decimal_separator = comma"))),
            german);
  // Lone surrogates are kept as they stand, in names and values.
  const Settings s = readSettingsText(fileBytes(u"variable00 = a\xD800;\xDC00\r\n"));
  // Stops the test here if the count is wrong, since the next lines index the first entry.
  ASSERT_EQ(s.variables.size(), 1u);
  EXPECT_EQ(s.variables[0].name, (std::u16string{u'a', 0xD800}));
  EXPECT_EQ(s.variables[0].value, std::u16string(1, 0xDC00));
}

TEST(SettingsText, LargeAndHostileFilesLoadWithoutCrash) {
  // 5,000 variable lines: the first 100 are held, and the keys after them still read.
  std::u16string many = u"[scientific_calculator]\r\n";
  // The numbers run to 4999, past the two digits the program writes, and are still accepted as
  // variable lines.
  for (int i = 0; i < 5000; ++i)
    many += u"variable" + u16FromAscii(std::to_string(i)) + u" = v" +
            u16FromAscii(std::to_string(i)) + u";1\r\n";
  many += u"[hints]\r\nshow_welcome_hint = 0\r\n";
  const Settings s = readSettingsText(fileBytes(many));
  ASSERT_EQ(s.variables.size(), 100u);
  // Entry 99 is the hundredth line, so it is the first hundred that are held and not the last.
  EXPECT_EQ(s.variables[99].name, u"v99");
  // The welcome key comes after the 4,900 surplus lines. It is read only if the pass consumes
  // those lines without storing them; stopping at the limit would leave the default true.
  EXPECT_FALSE(s.showWelcome);

  // 10 MB without a line end, and 10 MB of pseudo-random units (lone surrogates, zeros, line
  // ends and all).
  std::string flat = fileBytes(u"language = German ");
  // The bytes are appended raw, so each pair 61 61 is one UTF-16 unit, U+6161: 5,242,880 units on
  // the same line as the language value.
  flat.append(10 * 1024 * 1024, 'a');
  EXPECT_EQ(readSettingsText(flat).language, 1u);  // "German aaaa..." is not a language
  std::string noise("\xFF\xFE", 2);
  // A fixed seed gives the same noise in each run, so a failure can be repeated.
  std::uint32_t state = 12345;
  for (int i = 0; i < 10 * 1024 * 1024; ++i) {
    // The arithmetic is unsigned and wraps modulo 2^32, which is well defined. The top byte is
    // taken because the low bits of such a generator repeat after short periods.
    state = state * 1103515245u + 12345u;
    noise.push_back(static_cast<char>(state >> 24));
  }
  const Settings n = readSettingsText(noise);
  // What noise decodes to is not specified, so only the limit on variables is checked, besides the
  // call returning at all.
  EXPECT_LE(n.variables.size(), 100u);
}

// The whole byte string is compared, so key order, section headers, line ends and the mark are all
// fixed by this test. Keys at their defaults are written too, variables get two-digit numbers from
// 00, and an empty value still keeps its ";" ("variable01 = y;"), without which the reader could
// not tell where the name ends.
TEST(SettingsText, WritesTheFixedLayout) {
  Settings s;
  s.decimalSeparator = 1;
  s.thousandsSeparator = 2;
  s.groupPrimes = true;
  s.angleUnit = 1;
  s.numberType = 2;
  s.decimalPrecision = 100;
  s.outputBase = 16;
  s.variables = {{u"x", u"1,5"}, {u"y", u""}};
  s.showWelcome = false;
  EXPECT_EQ(writeSettingsText(s), fileBytes(u"[options]\r\n"
                                            u"language = (automatic)\r\n"
                                            u"decimal_separator = comma\r\n"
                                            u"thousands_separator = apostrophe\r\n"
                                            u"thousands_sep_sci_calc = 0\r\n"
                                            u"thousands_sep_equations = 0\r\n"
                                            u"thousands_sep_prime_nums = 1\r\n"
                                            u"[scientific_calculator]\r\n"
                                            u"angle_type = deg\r\n"
                                            u"number_type = cplx\r\n"
                                            u"decimal_precision = 100\r\n"
                                            u"output_number_base = 16\r\n"
                                            u"use_lower_case_hex = 0\r\n"
                                            u"variable00 = x;1,5\r\n"
                                            u"variable01 = y;\r\n"
                                            u"[hints]\r\n"
                                            u"show_welcome_hint = 0\r\n"));
}

// A number with no word in its key's list must not stop the save or pick a neighbouring word.
// Lists differ per key: 2 is an apostrophe for thousands but lies outside the decimal list.
TEST(SettingsText, ValuesOutsideTheirListsAreWrittenAsQuestionMarks) {
  Settings s;
  s.language = 9;
  s.decimalSeparator = 2;
  s.thousandsSeparator = 4;
  s.angleUnit = 0;
  s.numberType = 3;
  // The smallest 64-bit value has no positive counterpart in the type, so code that negates it
  // before printing the digits would overflow.
  s.decimalPrecision = std::numeric_limits<std::int64_t>::min();
  const std::string bytes = writeSettingsText(s);
  // Each line is encoded without a mark, since the mark stands only at the start of the file and
  // the search would otherwise fail.
  for (const char16_t* line :
       {u"language = ???\r\n", u"decimal_separator = ???\r\n", u"thousands_separator = ???\r\n",
        u"angle_type = ???\r\n", u"number_type = ???\r\n",
        u"decimal_precision = -9223372036854775808\r\n"})
    EXPECT_NE(bytes.find(fileBytes(line, false)), std::string::npos) << utf16ToUtf8(line);
}

// A value with line breaks (pasted into the variables window) is written on its one line, so
// the whole file reads again; the breaks come back as the spaces a formula reads them as.
TEST(SettingsText, AValueWithLineBreaksKeepsTheFileReadable) {
  Settings s;
  // Each CR and each LF becomes one space, so CR LF gives two and the value keeps its length:
  // "1\r\n+2" comes back as "1  +2". Written as they are, the breaks would start lines the reader
  // does not take, and the keys after them would be lost.
  s.variables = {{u"x", u"1\r\n+2\n+3\r+4"}, {u"y", u"5"}};
  s.showWelcome = false;
  bool allUsed = false;
  const Settings back = readSettingsText(writeSettingsText(s), &allUsed);
  EXPECT_TRUE(allUsed);
  ASSERT_EQ(back.variables.size(), 2u);
  EXPECT_EQ(back.variables[0].value, u"1  +2 +3 +4");
  EXPECT_EQ(back.variables[1].value, u"5");
  EXPECT_FALSE(back.showWelcome);
}

TEST(SettingsText, RoundTripOfAHundredLongVariables) {
  Settings s;
  s.language = 3;
  s.decimalSeparator = 0;
  s.thousandsSeparator = 3;
  s.groupCalculator = s.groupEquations = true;
  s.angleUnit = 3;
  s.numberType = 11;
  s.decimalPrecision = 10000;
  s.outputBase = 2;
  s.lowerCaseHex = true;
  s.showWelcome = false;
  const std::u16string greek = u"αβγδεζηθικλμνξοπρστυφχψωΑΒΓΔΩ";
  // One variable more than the file holds, to check that the writer stops at 100.
  for (int i = 0; i < 101; ++i) {
    // The value mixes the separators, a sign, an exponent and the ";" that also divides name from
    // value, so it must come back whole from a split at the first ";".
    std::u16string value = u"-1\u202F234,5;6'7.8e+9";
    // The start text has 17 characters and the new size is at least 20, so this only appends. Each
    // tenth value is 88,661 characters long; the others have 20 + i.
    value.resize(i % 10 == 0 ? 88661 : 20 + i, u"0123456789"[i % 10]);
    // The start index is at most 19 and the length at most 9, so the slice stays inside the 29
    // letters. Slices can repeat; the number after "_" keeps the names distinct.
    s.variables.push_back(
        {greek.substr(i % 20, 1 + i % 9) + u"_" + u16FromAscii(std::to_string(i)), value});
  }
  Settings back = readSettingsText(writeSettingsText(s));
  s.variables.resize(100);  // the 101st is not written
  EXPECT_EQ(summary(back), summary(s));
  ASSERT_EQ(back.variables.size(), 100u);
  EXPECT_EQ(back.variables[90].value.size(), 88661u);
  // Compared one by one as well, because the values contain the comma that summary() uses between
  // variables.
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(back.variables[i].name, s.variables[i].name);
    EXPECT_EQ(back.variables[i].value, s.variables[i].value);
  }
}

// --- separators -----------------------------------------------------------------------------
const char16_t* gLocaleDecimal = nullptr;
// Null stands for a locale that gives no text. The fixture does not reset these two, so a test
// that uses automatic choices sets both first.
const char16_t* gLocaleGroup = nullptr;

// Stands in for the system's locale query. It copies at most three characters, which leaves room
// for the closing zero in the four-element buffer; "ab" gives a, b, 0. False tells the caller
// there is no text.
bool fakeLocale(LocaleSeparator which, char16_t out[4]) {
  const char16_t* text = which == LocaleSeparator::kDecimal ? gLocaleDecimal : gLocaleGroup;
  if (text == nullptr) return false;
  int i = 0;
  for (; i < 3 && text[i] != 0; ++i) out[i] = text[i];
  out[i] = 0;
  return true;
}

// The separators, the arithmetic error and the record are shared by the whole process, so they are
// reset on both sides of each test; otherwise a refused choice in one test would show as an error
// in the next.
class SeparatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetNumberTextSettings();
    clearArithmeticError();
    setLocaleSeparatorSource(fakeLocale);
    settings() = Settings{};
  }
  void TearDown() override {
    // Taken out again so that tests after this fixture do not depend on the two fake locale
    // strings.
    setLocaleSeparatorSource(nullptr);
    resetNumberTextSettings();
    clearArithmeticError();
    settings() = Settings{};
  }
  // The explicit length copies all three positions, whatever they hold, so a position that was
  // left unfilled makes the comparison fail.
  static std::u16string decimal() { return std::u16string(gNumberText.decimalSeparator, 3); }
  static std::u16string group() { return std::u16string(gNumberText.groupSeparator, 3); }
};

TEST_F(SeparatorTest, FixedChoicesFillAllThreeCharacters) {
  struct Case {
    std::uint32_t decimal, thousands;
    std::u16string expectDecimal, expectGroup;
  };
  // Thousands choices follow a different list from decimal ones: 0 is the point and 1 the comma in
  // both, but 2 (apostrophe) and 3 (U+202F) exist for thousands only.
  const Case cases[] = {{0, 1, u"...", u",,,"},
                        {1, 0, u",,,", u"..."},
                        {0, 2, u"...", u"'''"},
                        {1, 3, u",,,", u"\u202F\u202F\u202F"}};
  for (const Case& c : cases) {
    applySeparatorChoices(c.decimal, c.thousands);
    EXPECT_EQ(decimal(), c.expectDecimal);
    EXPECT_EQ(group(), c.expectGroup);
  }
  EXPECT_EQ(arithmeticError(), 0u);
}

// A locale text shorter than three characters is filled up with its last one: "ab" becomes "abb",
// and a single U+066B becomes three. When the locale gives nothing, the separators go to the
// defaults and do not keep those of the previous call.
TEST_F(SeparatorTest, AutomaticChoicesTakeTheLocale) {
  gLocaleDecimal = u"\u066B";
  gLocaleGroup = u"ab";
  applySeparatorChoices(kSeparatorAutomatic, kSeparatorAutomatic);
  EXPECT_EQ(decimal(), u"\u066B\u066B\u066B");
  EXPECT_EQ(group(), u"abb");
  gLocaleDecimal = nullptr;  // no locale text: the defaults
  gLocaleGroup = nullptr;
  applySeparatorChoices(kSeparatorAutomatic, kSeparatorAutomatic);
  EXPECT_EQ(decimal(), u"...");
  EXPECT_EQ(group(), u"'''");
}

TEST_F(SeparatorTest, AChoiceOutsideTheListIsRefusedWithError100) {
  // The two choices are handled independently: 7 is refused and leaves the point from the reset in
  // place, while the comma for thousands is still applied.
  applySeparatorChoices(7, 1);
  EXPECT_EQ(arithmeticError(), 100u);
  EXPECT_EQ(decimal(), u"...");  // unchanged
  EXPECT_EQ(group(), u",,,");
}

TEST_F(SeparatorTest, StartupMakesAHalfAutomaticPairFullyAutomatic) {
  gLocaleDecimal = u",";
  gLocaleGroup = u".";
  // The thousands choice is still automatic from the fresh record, which makes exactly one of the
  // two automatic.
  settings().decimalSeparator = 1;  // comma, thousands automatic
  applyStartupSeparatorChoices();
  EXPECT_EQ(settings().decimalSeparator, kSeparatorAutomatic);
  EXPECT_EQ(settings().thousandsSeparator, kSeparatorAutomatic);
  EXPECT_TRUE(settings().changed);
  // The comma would come from the old fixed choice as well; the point for the groups is what shows
  // that the locale was applied.
  EXPECT_EQ(decimal(), u",,,");
  EXPECT_EQ(group(), u"...");

  settings() = Settings{};
  settings().decimalSeparator = 1;
  settings().thousandsSeparator = 1;  // the same character is accepted at start-up
  applyStartupSeparatorChoices();
  // Two fixed choices are left as they are even when equal, so the record needs no saving.
  EXPECT_FALSE(settings().changed);
  EXPECT_EQ(decimal(), u",,,");
  EXPECT_EQ(group(), u",,,");
}

// --- the file -------------------------------------------------------------------------------
class SettingsFileTest : public ::testing::Test {
 protected:
  // The directory name contains the test's name, so one file test does not find another's files.
  // The reset comes last and gives each test a default record and an empty file state.
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("orv_settings_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    path_ = (dir_ / "UserSettings_3.8.ini").u16string();
    resetSettingsForTest();
  }
  // The hook and the simulated write failure are process-wide and would act on the saves of later
  // tests. The directory is removed with an error code instead of an exception, so a failed
  // clean-up does not fail the test.
  void TearDown() override {
    setSettingsSaveHook(nullptr);
    setReplaceFailureAfterBytesForTest(-1);
    resetSettingsForTest();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // Opens at the end so that tellg gives the size, then goes back to read. Binary mode keeps CR LF
  // as two bytes on Windows. The file must exist: on a stream that did not open, tellg gives -1,
  // which is no usable size.
  static std::string bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
  }
  std::string fileContents() { return bytesOf(path_); }
  std::filesystem::path dir_;
  std::u16string path_;
};

int gHookCalls = 0;
// Imitates the calculator handing over its variable list. It sets the mark itself, so a save that
// calls it has something to write even if the record was unmarked before.
void hookMarksChanged() {
  ++gHookCalls;
  settings().variables = {{u"z", u"3"}};
  settings().changed = true;
}

TEST_F(SettingsFileTest, AMissingFileGivesDefaults) {
  // A value other than the default, so the defaults seen afterwards must come from the load.
  settings().language = 3;
  loadSettingsFrom(path_);
  EXPECT_EQ(summary(settings()), kDefaults);
}

TEST_F(SettingsFileTest, SavesOnlyWhenChangedAndReadsBackTheSameRecord) {
  EXPECT_TRUE(saveSettingsIfChangedTo(path_));  // nothing to write is no failure
  EXPECT_FALSE(std::filesystem::exists(dir_ / "UserSettings_3.8.ini"));

  gHookCalls = 0;
  setSettingsSaveHook(hookMarksChanged);
  // The mark is deliberately not set here. The language reaches the file only because the hook
  // runs, and marks the record, before the save looks at the mark.
  settings().language = 2;
  EXPECT_TRUE(saveSettingsIfChangedTo(path_));
  EXPECT_EQ(gHookCalls, 1);
  EXPECT_FALSE(settings().changed);
  const std::string written = summary(settings());

  // Clears the record first, so that the equality below can only come from the file.
  settings() = Settings{};
  loadSettingsFrom(path_);
  EXPECT_EQ(summary(settings()), written);
  EXPECT_EQ(fileContents().substr(0, 2), "\xFF\xFE");
}

TEST_F(SettingsFileTest, AnInterruptedSaveLeavesThePreviousFileByteForByte) {
  settings().language = 3;
  settings().changed = true;
  ASSERT_TRUE(saveSettingsIfChangedTo(path_));
  const std::string before = fileContents();

  settings().language = 2;
  // Fifty entries with the same name. The file on disk is still the one this copy wrote, so the
  // merge takes this list as it stands; a merge by name could not keep the repeats that the last
  // line of the test counts.
  settings().variables.assign(50, {u"name", std::u16string(1000, u'7')});
  settings().changed = true;
  // The failure strikes before the first byte, after one byte and part-way through: the new file
  // is over 100,000 bytes, so 70,000 falls inside it.
  for (std::int64_t failAfter : {std::int64_t{0}, std::int64_t{1}, std::int64_t{70000}}) {
    setReplaceFailureAfterBytesForTest(failAfter);
    clearAppError();
    EXPECT_FALSE(saveSettingsIfChangedTo(path_));
    // Said, with the file and the reason; still to be saved.
    EXPECT_EQ(appErrorCode(), kAppErrSettingsSave);
    EXPECT_EQ(std::u16string(appError().argument[0]), path_);
    EXPECT_EQ(std::u16string(appError().argument[1]), u"No space left on device");
    EXPECT_TRUE(settings().changed);
    EXPECT_EQ(fileContents(), before);
    // A default-constructed directory iterator is the end, so this counts the entries; one means
    // the settings file alone, with no partial file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);  // no leftovers
  }
  // The next save (at a later exit) writes what the failed ones could not.
  setReplaceFailureAfterBytesForTest(-1);
  clearAppError();
  EXPECT_TRUE(saveSettingsIfChangedTo(path_));
  EXPECT_EQ(appErrorCode(), 0u);
  EXPECT_FALSE(settings().changed);
  EXPECT_EQ(readSettingsText(fileContents()).variables.size(), 50u);
}

TEST_F(SettingsFileTest, AFolderThatIsAFileFailsWithTheSystemsReason) {
  { std::ofstream(dir_ / "blocker") << "x"; }
  // The parent of this path is a regular file, so the settings file can't be created there.
  const std::u16string inside = (dir_ / "blocker" / "UserSettings_3.8.ini").u16string();
  settings().language = 3;
  settings().changed = true;
  clearAppError();
  EXPECT_FALSE(saveSettingsIfChangedTo(inside));
  EXPECT_EQ(appErrorCode(), kAppErrSettingsSave);
  EXPECT_EQ(std::u16string(appError().argument[0]), inside);
  // The wording of the reason depends on the system, so only its presence is checked.
  EXPECT_FALSE(std::u16string(appError().argument[1]).empty());
  EXPECT_TRUE(settings().changed);
  clearAppError();
}

// --- files the reader cannot take whole ------------------------------------------------------
// A complete file as the program writes it, in the encodings a user's editor may have saved it.
const std::u16string kCompleteText =
    u"[options]\r\nlanguage = German\r\ndecimal_separator = comma\r\n"
    u"thousands_separator = point\r\nthousands_sep_sci_calc = 1\r\n"
    u"thousands_sep_equations = 0\r\nthousands_sep_prime_nums = 1\r\n"
    u"[scientific_calculator]\r\nangle_type = deg\r\nnumber_type = cplx\r\n"
    u"decimal_precision = 40\r\noutput_number_base = 16\r\nuse_lower_case_hex = 1\r\n"
    u"variable00 = x;2\r\nvariable01 = \u03b1;1.5\r\n[hints]\r\nshow_welcome_hint = 0\r\n";
// The record that kCompleteText describes; the two change together. The Greek letter is given as
// its UTF-8 bytes, because summary() converts names to UTF-8.
constexpr char kCompleteSummary[] =
    "lang=3 dec=1 thou=0 group=101 angle=1 type=2 prec=40 base=16 hex=1 vars=[x:2,\xCE\xB1:1.5,] "
    "welcome=0";

// The counterpart of fileBytes with the high byte first: U+03B1 becomes 03 B1. Without the mark,
// the reader has only the bytes themselves to tell the order from.
std::string bigEndian(std::u16string_view text, bool withMark) {
  std::string bytes = withMark ? std::string("\xFE\xFF", 2) : std::string();
  for (char16_t c : text) {
    bytes.push_back(static_cast<char>(c >> 8));
    bytes.push_back(static_cast<char>(c & 0xFF));
  }
  return bytes;
}

// The text is ASCII but for one Greek letter, U+03B1, CE B1 in UTF-8.
std::string utf8(std::u16string_view text, bool withMark) {
  std::string bytes = withMark ? std::string("\xEF\xBB\xBF") : std::string();
  for (char16_t c : text) {
    // The other branch keeps only the low byte, which is right for ASCII alone; another letter
    // added to the text needs its own case here.
    if (c == u'\u03b1')
      bytes += "\xCE\xB1";
    else
      bytes.push_back(static_cast<char>(c));
  }
  return bytes;
}

TEST(SettingsText, EveryEncodingOfACompleteFileReadsWhole) {
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"UTF-16LE with mark", fileBytes(kCompleteText)},
      {"UTF-16LE without mark", fileBytes(kCompleteText, false)},
      {"UTF-16BE with mark", bigEndian(kCompleteText, true)},
      {"UTF-16BE without mark", bigEndian(kCompleteText, false)},
      {"UTF-8 with mark", utf8(kCompleteText, true)},
      {"UTF-8 without mark", utf8(kCompleteText, false)},
  };
  for (const auto& c : cases) {
    // Starts as the opposite of the expected result, so a call that did not set it would fail the
    // check.
    bool allUsed = false;
    EXPECT_EQ(summary(readSettingsText(c.bytes, &allUsed)), kCompleteSummary) << c.what;
    EXPECT_TRUE(allUsed) << c.what;
  }
  // The program's own file, and a hand-written one that leaves keys out, are whole too.
  Settings s;
  // Keys may be missing without the file counting as damaged, as long as those present keep their
  // order.
  s.variables = {{u"a", u"1"}};
  bool allUsed = false;
  readSettingsText(writeSettingsText(s), &allUsed);
  EXPECT_TRUE(allUsed);
  readSettingsText(fileBytes(u"[options]\r\nlanguage = English\r\n[hints]\r\n"), &allUsed);
  EXPECT_TRUE(allUsed);
  readSettingsText(std::string("\xFF\xFE", 2), &allUsed);  // the mark alone: nothing to lose
  EXPECT_TRUE(allUsed);
}

TEST(SettingsText, DamagedFilesAreToldApartFromWholeOnes) {
  const std::string complete = fileBytes(kCompleteText);
  // A fixed byte pattern; the values pass 255 and are cut to their low eight bits.
  std::string garbage("\xFF\xFE", 2);
  for (int i = 0; i < 64; ++i) garbage.push_back(static_cast<char>(i * 37 + 11));
  // The cuts fall where they show something: 200 bytes are the mark and 99 units, which end after
  // "thousands_sep" in the fifth line, and 201 bytes add half a unit. A file counts as damaged
  // even when its value is read: "40 digits" has a leading integer, but the rest would be lost on
  // the next save. An empty file is damaged as well, unlike one that holds just the mark.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"a zero character inside",
       fileBytes(std::u16string(u"language = German\r\n") + u'\0' + u"angle_type = deg\r\n")},
      {"cut in half at an odd byte", complete.substr(0, 201)},
      {"cut in half inside a line", complete.substr(0, 200)},
      {"garbage after the mark", garbage},
      {"keys out of order", fileBytes(u"decimal_separator = comma\r\nlanguage = German\r\n")},
      {"a value the key does not know", fileBytes(u"language = Klingon\r\n")},
      {"a number with more after it", fileBytes(u"decimal_precision = 40 digits\r\n")},
      {"a variable line without =", fileBytes(u"variable00 x\r\n")},
      {"a blank line stops the pass", fileBytes(u"language = German\r\n\r\nangle_type = deg\r\n")},
      {"not UTF-8", std::string("language = German\r\nangle_type = d\xE9g\r\n")},
  };
  for (const auto& c : cases) {
    bool allUsed = true;
    readSettingsText(c.bytes, &allUsed);
    EXPECT_FALSE(allUsed) << c.what;
  }
  // The 101st variable is not held.
  std::u16string many;
  // All the lines carry the number 00 and the name v, so the limit counts lines held, not numbers
  // or distinct names.
  for (int i = 0; i < 101; ++i) many += u"variable00 = v;" + u16FromAscii(std::to_string(i)) + u"\r\n";
  bool allUsed = true;
  EXPECT_EQ(readSettingsText(fileBytes(many), &allUsed).variables.size(), 100u);
  EXPECT_FALSE(allUsed);
}

TEST_F(SettingsFileTest, AnUnreadableFileIsKeptBesideAndToldOnce) {
  // Damaged in two ways: the last line has no line end, and a single byte follows the last whole
  // unit.
  const std::string damaged = fileBytes(u"language = German\r\nvariable00 = x;(1+") + "\x41";
  { std::ofstream(std::filesystem::path(path_), std::ios::binary) << damaged; }
  clearAppError();
  loadSettingsFrom(path_);
  EXPECT_EQ(settings().language, 3u);  // what could be read is read
  EXPECT_TRUE(settings().changed);     // a readable file takes its place at exit
  const std::filesystem::path kept = dir_ / "UserSettings_3.8.ini.bad";
  // The copy is compared byte for byte, since it is the user's only way back to what the reader
  // could not take.
  EXPECT_EQ(bytesOf(kept), damaged);
  raiseSettingsLoadProblem();
  EXPECT_EQ(appErrorCode(), kAppErrSettingsUnreadable);
  EXPECT_EQ(std::u16string(appError().argument[0]), path_);
  EXPECT_EQ(std::u16string(appError().argument[1]), kept.u16string());
  clearAppError();
  raiseSettingsLoadProblem();  // once
  EXPECT_EQ(appErrorCode(), 0u);

  EXPECT_TRUE(saveSettingsIfChangedTo(path_));
  bool allUsed = false;
  // The file now holds the language saved from the damaged one and reads whole.
  EXPECT_EQ(readSettingsText(fileContents(), &allUsed).language, 3u);
  EXPECT_TRUE(allUsed);

  // Another damaged file later: the first copy stays, the new one gets the next name.
  { std::ofstream(std::filesystem::path(path_), std::ios::binary) << ""; }
  loadSettingsFrom(path_);
  EXPECT_TRUE(std::filesystem::exists(kept));
  // The empty file gets ".bad2". That name was still free, so the save above did not keep the same
  // damaged bytes a second time.
  EXPECT_EQ(std::filesystem::file_size(dir_ / "UserSettings_3.8.ini.bad2"), 0u);
  EXPECT_EQ(summary(settings()), kDefaults);

  // A missing file is a first start: nothing to tell.
  std::filesystem::remove(std::filesystem::path(path_));
  // The problem of the empty file was never raised, and this load of a missing file drops it: each
  // load starts afresh with what it has to tell.
  loadSettingsFrom(path_);
  raiseSettingsLoadProblem();
  EXPECT_EQ(appErrorCode(), 0u);
}

// 49 parentheses around a number still evaluate, 50 never do (the command line's "too many
// parentheses"): a variable nested deeper is kept as it is and its name told once; nothing is
// evaluated, so a million levels read as fast as none.
TEST_F(SettingsFileTest, AVariableNestedTooDeeplyIsKeptAndNamedOnce) {
  const auto nested = [](int levels) {
    return std::u16string(levels, u'(') + u"1" + std::u16string(levels, u')');
  };
  Settings s;
  // Both are exactly at the limit of 49. The second opens two more around 47 and leaves them open,
  // so what counts is how many are open at once, not whether they are closed.
  s.variables = {{u"ok", nested(49)}, {u"open", u"((" + nested(47)}};
  { std::ofstream(std::filesystem::path(path_), std::ios::binary) << writeSettingsText(s); }
  clearAppError();
  loadSettingsFrom(path_);
  EXPECT_FALSE(raiseSettingsLoadProblem());

  s.variables = {{u"ok", nested(49)}, {u"deep", nested(1000000)}, {u"deeper", nested(60)}};
  { std::ofstream(std::filesystem::path(path_), std::ios::binary) << writeSettingsText(s); }
  loadSettingsFrom(path_);
  ASSERT_EQ(settings().variables.size(), 3u);
  EXPECT_EQ(settings().variables[1].value, nested(1000000));
  // Deep nesting is not damage: the file was read whole, so it needs no replacement.
  EXPECT_FALSE(settings().changed);
  EXPECT_TRUE(raiseSettingsLoadProblem());
  EXPECT_EQ(appErrorCode(), kAppErrVariableNesting);
  // Two variables are too deep, and the first in file order is the one named; the second argument
  // is the limit as text.
  EXPECT_EQ(std::u16string(appError().argument[0]), u"deep");
  EXPECT_EQ(std::u16string(appError().argument[1]), u"49");
  clearAppError();
  EXPECT_FALSE(raiseSettingsLoadProblem());
  // The count goes 1, 0, 1, 2, 1, 0 and its highest value is taken, so groups side by side do not
  // add up.
  EXPECT_EQ(parenthesisNesting(u"(a)(b(c))"), 2);
  // A ")" with nothing open does not take the count below zero. If it did, the three would give -3
  // and the "(" after them would not show.
  EXPECT_EQ(parenthesisNesting(u")))("), 1);
}

// A file that another copy damaged while this one ran is kept before it is replaced.
TEST_F(SettingsFileTest, ADamagedFileFoundAtSaveIsKeptFirst) {
  loadSettingsFrom(path_);
  { std::ofstream(std::filesystem::path(path_), std::ios::binary) << "\xFF\xFE\x01"; }
  // The file was missing at the load and damaged since, so the damage is first seen when the save
  // reads the file again before merging.
  settings().angleUnit = 3;
  settings().changed = true;
  EXPECT_TRUE(saveSettingsIfChangedTo(path_));
  // All three bytes are kept: the mark and the half unit after it.
  EXPECT_EQ(std::filesystem::file_size(dir_ / "UserSettings_3.8.ini.bad"), 3u);
  EXPECT_EQ(readSettingsText(fileContents()).angleUnit, 3u);
}

// Two copies of the program on one file: each keeps what the other saved.
TEST_F(SettingsFileTest, TwoCopiesKeepEachOthersValues) {
  Settings first;
  first.variables = {{u"old", u"1"}, {u"gone", u"2"}};
  first.showWelcome = false;
  { std::ofstream(std::filesystem::path(path_), std::ios::binary) << writeSettingsText(first); }

  // Both start on the same file.
  loadSettingsFrom(path_);
  // A copy of the program is its record together with what it knows of the file. Both are needed,
  // since the merge compares the record with what that same copy read.
  Settings recordA = settings(), recordB = settings();
  SettingsFileState fileA = settingsFileState(), fileB = settingsFileState();
  // A swap undoes itself: the first call puts a copy in charge, and a second with the same
  // arguments stores its state away again. Calls therefore come in pairs around each copy's work.
  const auto become = [&](Settings& record, SettingsFileState& file) {
    std::swap(settings(), record);
    std::swap(settingsFileState(), file);
  };

  become(recordA, fileA);  // A adds fromA = 7, deletes "gone" and exits
  settings().variables.push_back({u"fromA", u"7"});
  std::erase_if(settings().variables, [](const SettingsVariable& v) { return v.name == u"gone"; });
  settings().changed = true;
  ASSERT_TRUE(saveSettingsIfChangedTo(path_));
  become(recordA, fileA);

  // B still holds the old list with "gone", but that equals what it read, so B counts as not
  // having touched the variables and the list on disk stands: "gone" does not return and "fromA"
  // is not lost.
  become(recordB, fileB);  // B changes only the angle unit and exits
  settings().angleUnit = 1;
  settings().changed = true;
  ASSERT_TRUE(saveSettingsIfChangedTo(path_));
  become(recordB, fileB);

  const Settings after = readSettingsText(fileContents());
  EXPECT_EQ(after.angleUnit, 1u);
  EXPECT_FALSE(after.showWelcome);
  ASSERT_EQ(after.variables.size(), 2u);
  EXPECT_EQ(after.variables[0].name, u"old");
  EXPECT_EQ(after.variables[1].name, u"fromA");
  EXPECT_EQ(after.variables[1].value, u"7");
}

TEST(SettingsMerge, EachFieldComesFromTheCopyThatChangedIt) {
  Settings read;
  read.variables = {{u"a", u"1"}, {u"b", u"2"}, {u"c", u"3"}};
  Settings disk = read;  // another copy: German, b changed, d added
  disk.language = 3;
  disk.variables = {{u"a", u"1"}, {u"b", u"20"}, {u"c", u"3"}, {u"d", u"4"}};
  Settings mine = read;  // this copy: radians to grads, a changed, c deleted, e added
  mine.angleUnit = 3;
  mine.variables = {{u"a", u"10"}, {u"b", u"2"}, {u"e", u"5"}};
  const Settings m = mergeSettings(disk, read, mine);
  // Variable by variable: a is 10 from this copy, b is 20 from the disk, c is gone because this
  // copy deleted it, d stays as the other copy's addition, and e is added after the names on disk.
  EXPECT_EQ(summary(m),
            "lang=3 dec=auto thou=auto group=000 angle=3 type=1 prec=0 base=10 hex=0 "
            "vars=[a:10,b:20,d:4,e:5,] welcome=1");
  // A separator pair is taken whole from the copy that changed it.
  mine = read;
  mine.decimalSeparator = 1;
  mine.thousandsSeparator = 0;
  disk = read;
  disk.decimalSeparator = 0;
  disk.thousandsSeparator = 1;
  // Both copies changed both separators here, and on such a conflict this copy's choice wins over
  // the one on disk.
  const Settings pair = mergeSettings(disk, read, mine);
  EXPECT_EQ(pair.decimalSeparator, 1u);
  EXPECT_EQ(pair.thousandsSeparator, 0u);
  // The file unchanged by others: this copy's list as it stands, order and repeats included.
  mine = read;
  mine.variables = {{u"c", u"3"}, {u"a", u"1"}, {u"a", u"9"}};
  // The same record is given as disk and as read, so nothing is merged by name: b is gone, c comes
  // first, and a appears twice with 1 and 9.
  EXPECT_EQ(summary(mergeSettings(read, read, mine)), summary(mine));
}

}  // namespace
}  // namespace orv

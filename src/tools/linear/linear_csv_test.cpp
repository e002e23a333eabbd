/*
 * Checks the CSV side of linear systems at three depths: saves and loads through files in a
 * temporary folder, loads and writes through byte strings in memory, and single blocks fed to the
 * reader. The fixture gives a test its own empty folder and resets the process-wide error state,
 * on which most expectations rest. A common sample page of three equations serves both as
 * something to save and as the old contents that a refused load has to leave alone. The error must
 * be looked at before the next load or save, since those calls clear it first.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "app/app_error.h"
#include "app/file_replace.h"
#include "app/ui_text.h"
#include "app/unicode.h"
#include "tools/linear/linear.h"

namespace orv {
namespace {

class LinearCsvTest : public ::testing::Test {
 protected:
  // English is selected because MalformedContent compares whole message texts. The error state is
  // global, so one left by an earlier test is cleared here.
  void SetUp() override {
    selectLanguage(kLanguageEnglish);
    clearAppError();
    // The test's own name is part of the folder name, so tests that use equal file names such as
    // sys.csv do not meet in one folder.
    dir_ = std::filesystem::temp_directory_path() /
           ("orv_linear_csv_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    clearAppError();
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // fail the test.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::u16string path(const char* name) { return u16FromAscii((dir_ / name).string()); }
  // Returns an empty string for a file that cannot be opened, so a missing file and an empty one
  // look alike. Binary mode keeps CR LF as it was written.
  std::string readFile(const char* name) {
    std::string bytes;
    if (std::FILE* f = std::fopen((dir_ / name).string().c_str(), "rb")) {
      char block[512];
      std::size_t count;
      while ((count = std::fread(block, 1, sizeof block, f)) > 0) bytes.append(block, count);
      std::fclose(f);
    }
    return bytes;
  }
  std::filesystem::path dir_;
};

// The texts include an empty cell, one of two spaces and one with a character outside ASCII, the
// three that a save could most easily alter. The fourth text of a row belongs in kLinearColumnB,
// not in column 3; the columns between stay empty.
LinearPage threeEquations() {
  LinearPage page;
  page.equationCount = 3;
  setLinearRowCount(page.cells, 3);
  const char16_t* texts[3][4] = {{u"1", u"2", u"", u"4"}, {u"1/3", u"  ", u"sqrt(2)", u"-1"},
                                 {u"0", u"2*pi", u"1e-3", u"π"}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) page.cells.cell[r][c == 3 ? kLinearColumnB : c] = texts[r][c];
  return page;
}

TEST_F(LinearCsvTest, SaveWritesHeaderAndLinesAndRoundTrips) {
  LinearPage page = threeEquations();
  // "sys" has no dot after the last slash, so linearSaveName makes it "sys.csv", the name read
  // back below.
  ASSERT_TRUE(saveLinearCsv(page, path("sys")));
  EXPECT_EQ(readFile("sys.csv"),
            "a1;a2;a3;b\r\n1;2;;4\r\n1/3;  ;sqrt(2);-1\r\n0;2*pi;1e-3;?\r\n");
  LinearPage loaded;
  // A successful load has to empty the result, since it belonged to the system that was replaced.
  loaded.result = u"old";
  ASSERT_TRUE(loadLinearCsv(loaded, path("sys.csv")));
  EXPECT_EQ(loaded.equationCount, 3);
  EXPECT_EQ(loaded.result, u"");
  page.cells.cell[2][kLinearColumnB] = u"?";  // π cannot be written
  // The whole grid is compared, so text put into an unused row or column would show as well.
  for (int r = 0; r < kLinearMaxEquations; ++r)
    for (int c = 0; c < kLinearGridColumns; ++c)
      EXPECT_EQ(loaded.cells.cell[r][c], page.cells.cell[r][c]) << r << " " << c;
  // The "?" of π fails to evaluate.
  loaded.numberType = NumberType::Real;
  // gDecimal is global; it is put back after the solve so that later tests do not depend on this
  // one.
  DecimalContext saved = gDecimal;
  solveLinearPage(loaded);
  gDecimal = saved;
  EXPECT_EQ(appErrorCode(), kAppErrLinearCoefficient);
}

TEST_F(LinearCsvTest, SaveReplacesTheOldFileOnlyWhenComplete) {
  // The explicit length carries the text past the zero byte, where a plain C string would end. The
  // 500 extra bytes make the old file longer than the new one, so a save that overwrote it in
  // place would leave a tail behind.
  const std::string old = std::string("a1;a2;b\r\nold;\xff\0;1\r\n", 18) + std::string(500, 'z');
  {
    std::FILE* f = std::fopen((dir_ / "sys.csv").string().c_str(), "wb");
    std::fwrite(old.data(), 1, old.size(), f);
    std::fclose(f);
  }
  const LinearPage page = threeEquations();
  // These are 54 bytes, so the failure set below comes after 27, in the middle of the third line.
  const std::string saved = "a1;a2;a3;b\r\n1;2;;4\r\n1/3;  ;sqrt(2);-1\r\n0;2*pi;1e-3;?\r\n";
  // The write fails half-way (a full disk): error 1006 with the name, the old file as it was.
  setReplaceFailureAfterBytesForTest(static_cast<std::int64_t>(saved.size() / 2));
  EXPECT_FALSE(saveLinearCsv(page, path("sys.csv")));
  // The failure setting outlives the call and has to be switched off before the second save.
  setReplaceFailureAfterBytesForTest(-1);
  EXPECT_EQ(appErrorCode(), kAppErrFileAccess);
  EXPECT_EQ(appError().argument[0], path("sys.csv"));
  EXPECT_EQ(readFile("sys.csv"), old);
  // One entry in the folder means that the failed save left no temporary file beside the old one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
  // Without the failure the new contents replace the longer old ones.
  EXPECT_TRUE(saveLinearCsv(page, path("sys.csv")));
  EXPECT_EQ(readFile("sys.csv"), saved);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

TEST_F(LinearCsvTest, RandomCellsRoundTrip) {
  // A fixed seed gives the same cells on each run, so a failure can be repeated.
  std::mt19937 random(5);
  // Has no ";", CR or LF, because linearCsvBytes refuses a page with one of them in a cell. The
  // tab is there because the reader takes it as text, unlike most control characters.
  const std::u16string alphabet = u"0123456789+-*/^() .,'eipqrstxyzäπ\t";
  // 2 and 25 are the limits of the equation count.
  for (std::int64_t n : {2, 7, 25}) {
    LinearPage page;
    page.equationCount = n;
    setLinearRowCount(page.cells, n);
    for (std::int64_t r = 0; r < n; ++r)
      for (std::int64_t c = 0; c <= n; ++c) {
        std::u16string text;
        // Lengths run from 0 to 11, so empty cells occur too. Even a row of empty cells is read as
        // an equation, because its semicolons mark the line as started.
        const std::size_t length = random() % 12;
        for (std::size_t i = 0; i < length; ++i) {
          char16_t ch = alphabet[random() % alphabet.size()];
          // The writer turns a character outside ASCII into "?", so the page holds "?" from the
          // start and can be compared unchanged.
          text += ch > 127 ? u'?' : ch;
        }
        page.cells.cell[r][c == n ? kLinearColumnB : c] = text;
      }
    std::string bytes;
    ASSERT_TRUE(linearCsvBytes(page, bytes));
    LinearPage loaded;
    ASSERT_TRUE(loadLinearCsvBytes(loaded, bytes, u"x"));
    EXPECT_EQ(loaded.equationCount, n);
    for (int r = 0; r < kLinearMaxEquations; ++r)
      for (int c = 0; c < kLinearGridColumns; ++c)
        ASSERT_EQ(loaded.cells.cell[r][c], page.cells.cell[r][c]) << n << ": " << r << " " << c;
  }
}

// Written out, "gcd(4;6)" would come back as two fields. The cells are checked before the file is
// touched, so no file appears, and the error names the cell's text instead of the file.
TEST_F(LinearCsvTest, CellsTheFormatCannotCarryAreNotSaved) {
  LinearPage page = threeEquations();
  page.cells.cell[1][1] = u"gcd(4;6)";
  EXPECT_FALSE(saveLinearCsv(page, path("sys.csv")));
  EXPECT_EQ(appErrorCode(), kAppErrInvalidInput);
  EXPECT_EQ(utf16ToUtf8(appError().argument[0]), "gcd(4;6)");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "sys.csv"));
}

TEST_F(LinearCsvTest, SaveNames) {
  struct Case {
    std::u16string in, out;
  };
  // Names of 255 and 256 characters: with ".csv" 259 fits, 260 does not and is refused rather
  // than cut to a name ending in ".cs".
  const std::u16string folder = u"C:\\v1.0\\";
  const std::u16string fits = folder + std::u16string(255 - folder.size(), u'n');
  const std::u16string over = fits + u"n";
  // 255 characters and ".txt" make 259, which is kept as it is; one character more makes 260 and
  // is refused, though nothing would be appended.
  const std::u16string dotted = folder + std::u16string(255 - folder.size(), u'n') + u".txt";
  const std::u16string dottedOver = over + u".txt";
  const Case cases[] = {{u"sys", u"sys.csv"},
                        {u"C:\\data.v2\\sys", u"C:\\data.v2\\sys.csv"},
                        {u"/home/u/data.v2/sys", u"/home/u/data.v2/sys.csv"},
                        {u"C:\\data\\sys.v2", u"C:\\data\\sys.v2"},
                        {u"sys.txt", u"sys.txt"},
                        {u"a.b\\c.", u"a.b\\c."},
                        {u".\\sys", u".\\sys.csv"},
                        {fits, fits + u".csv"},
                        {over, u""},
                        {dotted, dotted},
                        {dottedOver, u""},
                        // no file part: no name at all, not a hidden ".csv"
                        {u"data/", u""},
                        {u"C:\\data\\", u""},
                        {u"", u""}};
  for (const Case& c : cases) EXPECT_EQ(linearSaveName(c.in), c.out) << utf16ToUtf8(c.in);
  // A refused name is reported with the name as given, and nothing is written.
  LinearPage page = threeEquations();
  // path("") ends in a separator, so the 300 letters become the file name.
  const std::u16string longName = path("") + std::u16string(300, u'y');
  EXPECT_FALSE(saveLinearCsv(page, longName));
  EXPECT_EQ(appErrorCode(), kAppErrFileAccess);
  // The error keeps only the first kAppErrorArgumentCapacity characters of an argument, so the
  // expected name is cut likewise.
  EXPECT_EQ(appError().argument[0], longName.substr(0, kAppErrorArgumentCapacity));
}

// Files written by hand or by a spreadsheet: what reads, and what is refused with the line it
// stops at. A refused file changes nothing.
TEST_F(LinearCsvTest, MalformedContent) {
  // Longer than a cell can hold. Once the field is full, each further byte only sets its last
  // character to the ellipsis, so 1028 digits and "…" are left of the 2000.
  const std::string longField(2000, '7');
  struct Case {
    std::string bytes;
    const char16_t* message;  // the error shown, or nullptr when the file loads
    std::int64_t count;       // equation count after a good load
    // Pairs of (row, column) and the text expected there; column 25 is b. Cells not listed are not
    // compared.
    std::vector<std::pair<std::pair<int, int>, std::string>> cells;
  };
  const Case cases[] = {
      {"", u"The number of equation variables has to be between 2 and 25!", 0, {}},
      // Without a header the first equation would be lost.
      {"2;1;5\r\n1;-1;1\r\n", u"Line 1 of the file \"in.csv\" is not the header of column names \"a1;a2;b\"!", 0, {}},
      {"x;y;b\r\n1;2;3\r\n", u"Line 1 of the file \"in.csv\" is not the header of column names \"a1;a2;b\"!", 0, {}},
      {"a1;b\r\n1;2\r\n", u"The number of equation variables has to be between 2 and 25!", 0, {}},
      {std::string(26, ';') + "\r\n", u"The number of equation variables has to be between 2 and 25!", 0, {}},
      // More fields than the header, fewer, and more equations than unknowns (a contradicting
      // one among them).
      {"a1;a2;a3;b\r\n1;2;3;4;5;6\r\n", u"Line 2 of the file \"in.csv\" has 6 fields, not as many as the header!", 0, {}},
      {"a1;a2;b\r\n1;0;1\r\n0;1\r\n", u"Line 3 of the file \"in.csv\" has 2 fields, not as many as the header!", 0, {}},
      {"a1;a2;b\r\n1;0;1\r\n0;1;1\r\n1;1;5\r\n",
       u"Line 4 of the file \"in.csv\" is one equation more than the system has unknowns (2)!", 0, {}},
      {"a1;a2;b\n1;0;1\n\n0;1;1\n1;1;5",
       u"Line 5 of the file \"in.csv\" is one equation more than the system has unknowns (2)!", 0, {}},
      // Line ends of every kind; empty lines do not count; the last line needs no line end.
      {"a1;a2;b\r1;2;3\r4;5;6\r", nullptr, 2, {{{0, 0}, "1"}, {{0, 25}, "3"}, {{1, 0}, "4"}, {{1, 25}, "6"}}},
      {"a1;a2;b\n1;2;3\n\n\n7;8;9\n", nullptr, 2, {{{0, 25}, "3"}, {{1, 0}, "7"}}},
      {"a1;a2;b\r\n1;2;3\r\n4;5;6", nullptr, 2, {{{1, 0}, "4"}, {{1, 25}, "6"}}},
      {"a1;a2;b\r\n1;2;3\r\n", nullptr, 2, {{{0, 0}, "1"}, {{1, 0}, ""}}},  // fewer equations
      {" A1 ;a2; B \r\n1;;3\r\n", nullptr, 2, {{{0, 0}, "1"}, {{0, 1}, ""}, {{0, 25}, "3"}}},
      {"a1;a2;b\r\n" + longField + ";1;1\r\n", nullptr, 2,
       {{{0, 0}, std::string(1028, '7') + "…"}, {{0, 1}, "1"}}},
      {std::string("a1;a2;b\r\n1;\0;3\r\n", 16), u"Invalid input \"in.csv\"!", 0, {}},
      {"\x89PNG\r\n\x1a\n", u"The number of equation variables has to be between 2 and 25!", 0, {}},
      {"\x89PNG;x;y\r\n\x1a\n1;2;3\r\n",
       u"Line 1 of the file \"in.csv\" is not the header of column names \"a1;a2;b\"!", 0, {}},
      {"a1;a2;b\r\n\xe4;1;2\r\n", nullptr, 2, {{{0, 0}, "ä"}}},
  };
  for (const Case& c : cases) {
    LinearPage page = threeEquations();
    page.result = u"kept";
    const LinearPage before = page;
    const bool ok = loadLinearCsvBytes(page, c.bytes, u"in.csv");
    EXPECT_EQ(ok, c.message == nullptr) << c.bytes.substr(0, 40);
    if (!ok) {
      ErrorMessage shown;
      ASSERT_TRUE(takePendingError(shown));
      // A case that should load has a null message; the empty text stands in for it if the load
      // fails after all.
      EXPECT_EQ(std::u16string(shown.text), c.message ? c.message : u"") << c.bytes.substr(0, 40);
      // A failed load changes nothing.
      EXPECT_EQ(page.equationCount, before.equationCount);
      EXPECT_EQ(page.result, u"kept");
      for (int r = 0; r < kLinearMaxEquations; ++r)
        for (int k = 0; k < kLinearGridColumns; ++k) EXPECT_EQ(page.cells.cell[r][k], before.cells.cell[r][k]);
      continue;
    }
    EXPECT_EQ(appErrorCode(), 0u);
    EXPECT_EQ(page.equationCount, c.count);
    // The row count comes from the header, so it is 2 even where the file holds a single equation.
    EXPECT_EQ(page.cells.rowCount, c.count);
    for (const auto& [at, text] : c.cells)
      EXPECT_EQ(utf16ToUtf8(page.cells.cell[at.first][at.second]), text) << at.first << " " << at.second;
    // Rows outside the grid stay empty.
    for (int r = static_cast<int>(c.count); r < kLinearMaxEquations; ++r) EXPECT_EQ(page.cells.cell[r][0], u"");
  }
}

TEST_F(LinearCsvTest, HeaderCountsAndBlockBoundaries) {
  // A header alone is a complete file whose equations are all empty, so the count by itself
  // decides whether it loads.
  for (int m = 1; m <= 27; ++m) {
    std::string header;
    for (int k = 0; k < m; ++k) header += "a" + std::to_string(k + 1) + ";";
    header += "b\r\n";
    LinearPage page;
    const bool ok = loadLinearCsvBytes(page, header, u"h.csv");
    EXPECT_EQ(ok, m >= 2 && m <= 25) << m;
    // A new page has two equations, and a refused header leaves that count.
    EXPECT_EQ(page.equationCount, ok ? m : 2);
    clearAppError();
  }
  // A field across the 256-byte blocks of the reader, and a header across them too.
  const std::string field(300, '5');
  LinearPage page;
  // The header line takes 259 bytes and so crosses the block end at 256; the spaces after b are
  // trimmed before the names are compared. The field of fives fills bytes 510 to 809 and crosses
  // the ends at 512 and 768.
  ASSERT_TRUE(loadLinearCsvBytes(page, "a1;a2;b" + std::string(250, ' ') + "\r\n" + std::string(250, '1') + ";" + field + ";x\r\n", u"f"));
  EXPECT_EQ(page.cells.cell[0][0], std::u16string(250, u'1'));
  EXPECT_EQ(page.cells.cell[0][1], std::u16string(300, u'5'));
  EXPECT_EQ(page.cells.cell[0][kLinearColumnB], u"x");
}

// Reading stops where the file stops being a system's CSV text, and at the size limit: a
// device without end (/dev/zero) or a huge file cannot keep a load running.
TEST_F(LinearCsvTest, ReadingEndsAtTheFirstBadByteAndAtTheSizeLimit) {
  const auto feed = [](LinearCsvReader& reader, const std::string& bytes) {
    return feedLinearCsv(reader, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  };
  LinearCsvReader binary;
  EXPECT_TRUE(feed(binary, "a1;a2;b\r\n1;2;3\r\n"));
  EXPECT_FALSE(feed(binary, std::string("4;\0;6\r\n", 7)));
  // Good bytes after a bad one are refused too: a reader that has ended stays ended.
  EXPECT_FALSE(feed(binary, "7;8;9\r\n"));
  EXPECT_EQ(finishLinearCsv(binary), kAppErrInvalidInput);
  LinearCsvReader badCount;
  EXPECT_FALSE(feed(badCount, "a1;b\r\n1;2\r\n"));
  EXPECT_EQ(finishLinearCsv(badCount), kAppErrVariableCount);

  LinearCsvReader extra;
  EXPECT_FALSE(feed(extra, "a1;a2;b\r\n1;2;3\r\n4;5;6\r\n7;8;9\r\n10;11;12\r\n"));
  EXPECT_EQ(finishLinearCsv(extra), kAppErrCsvTooManyEquations);
  EXPECT_EQ(extra.errorLine, 4);

  // Exactly 16 MiB is read (one field, cut); one byte more is refused.
  const std::string header = "a1;a2;b\r\n";
  const std::string digits(1024 * 1024, '1');
  LinearCsvReader large;
  ASSERT_TRUE(feed(large, header));
  for (int mib = 0; mib < 15; ++mib) ASSERT_TRUE(feed(large, digits)) << mib;
  // The header's 9 bytes, 15 MiB and 1 MiB less 9 bytes add up to exactly 16 MiB.
  EXPECT_TRUE(feed(large, digits.substr(header.size())));
  // No byte is left under the limit, so even a line end is refused, before it is looked at.
  EXPECT_FALSE(feed(large, "\n"));
  EXPECT_EQ(finishLinearCsv(large), kAppErrInvalidInput);

#ifndef _WIN32
  LinearPage page = threeEquations();
  // The first byte is zero and counts as binary, so the load ends within the first block, long
  // before the size limit.
  EXPECT_FALSE(loadLinearCsv(page, u"/dev/zero"));
  EXPECT_EQ(appErrorCode(), kAppErrInvalidInput);
  EXPECT_EQ(page.equationCount, 3);
#endif
}

TEST_F(LinearCsvTest, FileErrors) {
  LinearPage page = threeEquations();
  EXPECT_FALSE(loadLinearCsv(page, path("missing.csv")));
  EXPECT_EQ(appErrorCode(), kAppErrFileNotFound);
  EXPECT_FALSE(loadLinearCsv(page, path("no-folder/missing.csv")));
  EXPECT_EQ(appErrorCode(), kAppErrFileNotFound);
  // A folder opens but cannot be read.
  std::filesystem::create_directories(dir_ / "folder");
  // The read error is reported ahead of the reader's own verdict, which for no bytes at all would
  // be a wrong variable count.
  EXPECT_FALSE(loadLinearCsv(page, path("folder")));
  EXPECT_EQ(appErrorCode(), kAppErrFileAccess);
  EXPECT_EQ(page.equationCount, 3);
  // Saving does not create a missing folder.
  EXPECT_FALSE(saveLinearCsv(page, path("no-folder/x.csv")));
  EXPECT_EQ(appErrorCode(), kAppErrFileAccess);
  EXPECT_EQ(utf16ToUtf8(appError().argument[0]), (dir_ / "no-folder/x.csv").string());
}

}  // namespace
}  // namespace orv

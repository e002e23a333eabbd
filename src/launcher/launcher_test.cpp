#include "launcher/launcher.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace orv::launcher {
namespace {

TEST(LauncherPaths, OwnPathRules) {
  struct Case {
    std::u16string path;
    int error;
  };
  const std::vector<Case> cases = {
      {u"", kBadPathLength},
      {u"a.e", kBadPathLength},                  // 3 characters
      {u".exe", 0},                              // 4 characters, the shortest accepted
      {u"C:\\Apps\\Ferrylet.exe", 0},
      {u"C:\\Apps\\Ferrylet.exe2", kNoExtension},
      {u"C:\\Apps\\Ferrylet", kNoExtension},
      {u"C:\\Apps\\Ferrylet.ex", kNoExtension},  // the fourth from the end is 'e'
      {u"C:\\Apps.d\\Ferrylet", kNoExtension},   // a dot in a folder does not count
      {u"C:\\" + std::u16string(249, u'x') + u".exe", 0},             // 256
      {u"C:\\" + std::u16string(250, u'x') + u".exe", kBadPathLength},  // 257
  };
  for (const Case& c : cases) EXPECT_EQ(checkOwnPath(c.path), c.error) << c.path.size();
}

TEST(LauncherPaths, DataAndCopyPaths) {
  EXPECT_EQ(dataPath(u"C:\\Apps\\Ferrylet.exe"), u"C:\\Apps\\Ferrylet.dat");
  EXPECT_EQ(dataPath(u"C:\\Apps\\Ferrylet.EXE"), u"C:\\Apps\\Ferrylet.dat");
  EXPECT_EQ(fileNamePart(u"C:\\Apps\\Ferrylet.dat"), u"Ferrylet.dat");
  EXPECT_EQ(fileNamePart(u"Ferrylet.dat"), u"Ferrylet.dat");
  EXPECT_EQ(firstCopyPath(u"C:\\Temp\\", u"C:\\Apps\\Ferrylet.exe"), u"C:\\Temp\\Ferrylet.exe");
  EXPECT_EQ(notFoundMessage(u"C:\\Apps\\Ferrylet.dat"), u"File \"Ferrylet.dat\" not found!");
  EXPECT_EQ(internalErrorMessage(1001), u"Internal 1001 error occurred.");
}

// With n names occupied the copy goes to the (n+1)-th; with all ten occupied to the last tried.
TEST(LauncherPaths, CopyNameSequence) {
  const std::u16string first = u"C:\\Temp\\Ferrylet.exe";
  const std::vector<std::u16string> expected = {
      u"C:\\Temp\\Ferrylet.exe",    u"C:\\Temp\\Ferrylet(1).exe", u"C:\\Temp\\Ferrylet(2).exe",
      u"C:\\Temp\\Ferrylet(3).exe", u"C:\\Temp\\Ferrylet(4).exe", u"C:\\Temp\\Ferrylet(5).exe",
      u"C:\\Temp\\Ferrylet(6).exe", u"C:\\Temp\\Ferrylet(7).exe", u"C:\\Temp\\Ferrylet(8).exe",
      u"C:\\Temp\\Ferrylet(9).exe"};
  for (int locked = 0; locked <= 10; ++locked) {
    std::vector<std::u16string> asked;
    const std::u16string chosen = chooseCopyPath(first, [&](const std::u16string& path) {
      asked.push_back(path);
      return static_cast<int>(asked.size()) <= locked;
    });
    const std::size_t tried = static_cast<std::size_t>(locked < 10 ? locked + 1 : 10);
    EXPECT_EQ(asked, std::vector<std::u16string>(expected.begin(), expected.begin() + tried));
    EXPECT_EQ(chosen, expected[tried - 1]) << locked;
  }
}

// Any extension is replaced by "(n).exe"; a name that would pass 253 characters before its
// extension is not tried, so the first name stays.
TEST(LauncherPaths, NumberedNamesAndTheLengthLimit) {
  EXPECT_EQ(copyPathVariant(u"C:\\T\\Run.com", 3), u"C:\\T\\Run(3).exe");
  EXPECT_EQ(copyPathVariant(u"C:\\T\\Run.exe", 10), u"");

  const std::u16string fits = u"C:\\" + std::u16string(247, u'x') + u".exe";  // 254
  ASSERT_EQ(fits.size(), 254u);
  EXPECT_EQ(copyPathVariant(fits, 1).size(), 257u);
  const std::u16string tooLong = fits.substr(0, 3) + u"y" + fits.substr(3);  // 255
  EXPECT_EQ(copyPathVariant(tooLong, 1), u"");
  int asked = 0;
  EXPECT_EQ(chooseCopyPath(tooLong, [&](const std::u16string&) { return ++asked, true; }), tooLong);
  EXPECT_EQ(asked, 1);
}

// A program's headers written out by hand: "MZ" with the pointer at 0x3C to "PE\0\0", the file
// header (two sections, no optional header) and two section entries whose raw data ends at
// 0x400 + 0x200 and 0x600 + 0x1000.
std::string programHead() {
  std::string head(0x200, '\0');
  head[0] = 'M', head[1] = 'Z';
  head[0x3C] = '\x80';
  head.replace(0x80, 4, std::string("PE\0\0", 4));
  head[0x80 + 6] = 2;  // sections
  const auto entry = [&](std::size_t at, std::uint32_t rawSize, std::uint32_t rawStart) {
    for (int i = 0; i < 4; ++i) {
      head[at + 16 + i] = static_cast<char>(rawSize >> (8 * i));
      head[at + 20 + i] = static_cast<char>(rawStart >> (8 * i));
    }
  };
  entry(0x80 + 24, 0x200, 0x400);
  entry(0x80 + 24 + 40, 0x1000, 0x600);
  return head;
}

TEST(LauncherProgramFile, WholeProgramsAreToldFromDamagedOnes) {
  const std::string head = programHead();
  EXPECT_TRUE(looksLikeWholeProgram(head, 0x1600));
  EXPECT_TRUE(looksLikeWholeProgram(head, 0x1601));
  EXPECT_FALSE(looksLikeWholeProgram(head, 0x15FF));  // the last section cut short
  EXPECT_FALSE(looksLikeWholeProgram(head, 0x800));   // cut in half
  EXPECT_FALSE(looksLikeWholeProgram("", 0));
  EXPECT_FALSE(looksLikeWholeProgram("not a program\r\n", 15));
  EXPECT_FALSE(looksLikeWholeProgram(head.substr(0, 0x90), 0x1600));  // headers missing
  std::string pointerOut = head;
  pointerOut[0x3D] = '\x7F';  // "PE" beyond the head
  EXPECT_FALSE(looksLikeWholeProgram(pointerOut, 0x1600));
  std::string noSignature = head;
  noSignature[0x81] = 'X';
  EXPECT_FALSE(looksLikeWholeProgram(noSignature, 0x1600));
  std::string tooManySections = head;
  tooManySections[0x80 + 6] = 100;  // more entries than the head holds
  EXPECT_FALSE(looksLikeWholeProgram(tooManySections, 0x100000));
  EXPECT_EQ(damagedMessage(u"C:\\Apps\\Ferrylet.dat"),
            u"The program file \"Ferrylet.dat\" is damaged; please reinstall.");
}

}  // namespace
}  // namespace orv::launcher

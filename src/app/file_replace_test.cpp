/*
 * Runs the replace and read functions against real files in a folder made for each test. Every
 * replacement is judged twice: by the bytes now in the file and by the number of folder entries,
 * which would betray a temporary file left behind. Write failures come from the injected limit,
 * which is process-wide and therefore switched off again after each test.
 */
#include "app/file_replace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace orv {
namespace {

class FileReplaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name in the folder name keeps tests of one run apart, so the entry counts see only
    // their own files.
    dir_ = std::filesystem::temp_directory_path() /
           ("orv_replace_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    setReplaceFailureAfterBytesForTest(-1);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::u16string path(const char* name) const { return (dir_ / name).u16string(); }
  std::string contents(const char* name) const {
    std::ifstream in(dir_ / name, std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
  }
  long entries() const {
    return static_cast<long>(std::distance(std::filesystem::directory_iterator(dir_), {}));
  }
  std::filesystem::path dir_;
};

TEST_F(FileReplaceTest, CreatesAndReplacesWholeFiles) {
  // The explicit length 16 keeps the embedded zero, where a plain literal would end after "first".
  const std::string first("first\0\xFF contents", 16);
  ASSERT_TRUE(replaceFileContents(path("f.bin"), first));
  EXPECT_EQ(contents("f.bin"), first);
  ASSERT_TRUE(replaceFileContents(path("f.bin"), "2"));  // shorter: nothing of the old stays
  EXPECT_EQ(contents("f.bin"), "2");
  ASSERT_TRUE(replaceFileContents(path("f.bin"), ""));
  EXPECT_EQ(contents("f.bin"), "");
  EXPECT_EQ(entries(), 1);
}

TEST_F(FileReplaceTest, AFailedWriteKeepsTheOldFileAndRemovesTheTemporary) {
  std::string old(100000, 'o');
  ASSERT_TRUE(replaceFileContents(path("f.bin"), old));
  const std::string replacement(300000, 'n');  // several pieces
  // The limits stop before the first byte, inside the first piece, exactly between two pieces, one
  // byte into the second, and one byte short of the end.
  for (std::int64_t failAfter : {0, 1, 65536, 65537, 299999}) {
    setReplaceFailureAfterBytesForTest(failAfter);
    EXPECT_FALSE(replaceFileContents(path("f.bin"), replacement)) << failAfter;
    EXPECT_EQ(contents("f.bin"), old) << failAfter;
    EXPECT_EQ(entries(), 1) << failAfter;
  }
  setReplaceFailureAfterBytesForTest(300000);  // exactly enough room
  EXPECT_TRUE(replaceFileContents(path("f.bin"), replacement));
  EXPECT_EQ(contents("f.bin"), replacement);
}

TEST_F(FileReplaceTest, AMissingFolderFailsCleanly) {
  EXPECT_FALSE(replaceFileContents((dir_ / "no" / "f.bin").u16string(), "x"));
  EXPECT_EQ(entries(), 0);
}

TEST_F(FileReplaceTest, ReadsAtMostTheAskedBytes) {
  ASSERT_TRUE(replaceFileContents(path("f.bin"), std::string(200000, 'r')));
  std::string bytes = "stale";
  ASSERT_TRUE(readFileBytes(path("f.bin"), 1000000, bytes));
  EXPECT_EQ(bytes, std::string(200000, 'r'));
  // 70000 is one full piece of 65536 and a second cut to 4464, so the limit falls inside a piece.
  ASSERT_TRUE(readFileBytes(path("f.bin"), 70000, bytes));
  EXPECT_EQ(bytes.size(), 70000u);
  EXPECT_FALSE(readFileBytes(path("none"), 10, bytes));
  // The buffer is emptied before the file is opened, so a failed read leaves no earlier contents.
  EXPECT_TRUE(bytes.empty());
}

}  // namespace
}  // namespace orv

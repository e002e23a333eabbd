/*
 * Runs the `linear` command on small systems and checks its exit status, standard output and
 * standard error together. Most tests pass the system as text for standard input through run();
 * others write it to a file in the fixture's folder first, which is needed where the file name
 * matters. The expectations follow the order of the command: load, optional save, solve. A failure
 * in loading or saving therefore has to leave standard output empty. The death test works on the
 * real stdin, and so in a process of its own.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/file_replace.h"
#include "app/ui_text.h"
#include "cli/cli_test_support.h"
#include "tools/linear/linear_test_files.h"

namespace orv {
namespace {

using LinearRun = test::CliRun;

LinearRun run(const std::vector<std::string_view>& rest, const std::string& input = "") {
  std::vector<std::string_view> args{"linear"};
  args.insert(args.end(), rest.begin(), rest.end());
  return test::runCliCaptured(args, input);
}

// Gives each test a folder named after it, so that tests of this fixture running at the same time
// do not touch each other's files.
class LinearCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           (std::string("orv_linear_cli_") +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    // With an error code a failed removal does not throw, so cleaning up cannot fail a test that
    // has passed.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string file(const char* name, const std::string& bytes) {
    const std::string p = (dir_ / name).string();
    // Binary mode keeps the line ends as given, on Windows too; several tests compare or depend on
    // exact bytes.
    std::FILE* f = std::fopen(p.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return p;
  }
  std::filesystem::path dir_;
};

TEST_F(LinearCliTest, SolvesFilesAndStandardInput) {
  const std::string system = "a1;a2;b\r\n2;1;3\r\n1;-1;0\r\n";
  const std::string path = file("s.csv", system);
  struct Case {
    std::vector<std::string_view> args;
    std::string input;
    std::string out;
  };
  // In the first system 2*x1 + x2 = 3 and x1 = x2, so both are 1. The row 3;0;2 means 3*x1 = 2,
  // which is 2/3 as a rational and 0.66667 with five digits. The --group row names no file and so
  // reads standard input. Systems with no solution or with infinitely many still count as success.
  const Case cases[] = {
      {{path}, "", "x1 = 1\nx2 = 1\n"},
      {{"-"}, system, "x1 = 1\nx2 = 1\n"},
      {{"--type", "rational", "-"}, "a1;a2;b\n3;0;2\n0;1;1\n", "x1 = 2/3\nx2 = 1\n"},
      {{"--digits", "5", "-"}, "a1;a2;b\n3;0;2\n0;1;1\n", "x1 = 0.66667\nx2 = 1\n"},
      {{"--type", "complex", "-"}, "a1;a2;b\ni;0;1\n0;1;0\n", "x1 = -i\nx2 = 0\n"},
      {{"--group"}, "a1;a2;b\n1;0;1234567\n0;1;2\n", "x1 = 1'234'567\nx2 = 2\n"},
      {{"--lang", "de", "-"}, "a1;a2;b\n1;1;1\n1;1;2\n", "Gleichungssystem ist unlösbar!\n"},
      {{"-"},
       "a1;a2;b\n1;1;1\n2;2;2\n",
       "x1 = 1-r\nx2 = r\n\nThe parameter variable r is freely selectable.\n"},
  };
  for (const Case& c : cases) {
    const LinearRun r = run(c.args, c.input);
    EXPECT_EQ(r.status, kExitOk) << r.err;
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
  }
}

TEST_F(LinearCliTest, ErrorsAndUsage) {
  struct Case {
    std::vector<std::string_view> args;
    std::string input;
    int status;
    std::string err;
  };
  const std::string missing = (dir_ / "missing.csv").string();
  // Faults in the data expect kExitFailure, faults in the command line kExitUsage. The digits 4
  // and 1001 lie just outside the two ends of the range 5 to 1000.
  const Case cases[] = {
      {{"-"},
       "a1;b\n1;2\n",
       kExitFailure,
       "Error: The number of equation variables has to be between 2 and 25!\n"},
      {{"-"},
       "a1;a2;b\n1;2+;3\n",
       kExitFailure,
       "Error: Error evaluating coefficient in equation 1, column \"a2\": "},
      {{missing}, "", kExitFailure, "Error: The file \"" + missing + "\" was not found!\n"},
      {{"--type", "uint", "-"},
       "",
       kExitUsage,
       "orvandel linear: --type: needs one of real, complex, cplx, rational, rat, not 'uint'"},
      {{"--digits", "4", "-"},
       "",
       kExitUsage,
       "orvandel linear: --digits: needs a number from 5 to 1000, not '4'"},
      {{"--digits", "1001", "-"},
       "",
       kExitUsage,
       "orvandel linear: --digits: needs a number from 5 to 1000, not '1001'"},
      {{"a.csv", "b.csv"}, "", kExitUsage, "orvandel linear: unknown argument 'b.csv'"},
      {{"--frob", "1", "-"}, "", kExitUsage, "orvandel linear: unknown option '--frob'"},
  };
  for (const Case& c : cases) {
    const LinearRun r = run(c.args, c.input);
    EXPECT_EQ(r.status, c.status) << c.err;
    EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);
    EXPECT_EQ(r.out, "");
  }
  EXPECT_NE(run({"--help"}).out.find("Usage: orvandel linear"), std::string::npos);
}

TEST_F(LinearCliTest, SaveWritesTheLoadedCells) {
  // The name has no extension on purpose: the save adds .csv, which is why the file is opened
  // below under out + ".csv".
  const std::string out = (dir_ / "copy").string();
  const LinearRun r = run({"--save", out, "-"}, "a1;a2;a3;b\n1;0;0;1\n0;1;0;2\n0;0;1;3\n");
  EXPECT_EQ(r.status, kExitOk) << r.err;
  EXPECT_EQ(r.out, "x1 = 1\nx2 = 2\nx3 = 3\n");
  std::FILE* f = std::fopen((out + ".csv").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  char bytes[128] = {};
  const std::size_t n = std::fread(bytes, 1, sizeof bytes - 1, f);
  std::fclose(f);
  // The input had plain line feeds; the saved file has CR LF.
  EXPECT_EQ(std::string(bytes, n), "a1;a2;a3;b\r\n1;0;0;1\r\n0;1;0;2\r\n0;0;1;3\r\n");
  const LinearRun bad =
      run({"--save", (dir_ / "no/x.csv").string(), "-"}, "a1;a2;b\n1;0;1\n0;1;1\n");
  EXPECT_EQ(bad.status, kExitFailure);
  EXPECT_NE(bad.err.find("Error when accessing file"), std::string::npos);
  // A save that fails half-way leaves the file written before as it was.
  setReplaceFailureAfterBytesForTest(10);
  // This system has two variables where the saved one has three, so the comparison at the end can
  // tell the old file from a new one.
  const LinearRun cut = run({"--save", out, "-"}, "a1;a2;b\n1;0;1\n0;1;1\n");
  // The setting outlasts the run, so it is taken back before another save can meet it.
  setReplaceFailureAfterBytesForTest(-1);
  EXPECT_EQ(cut.status, kExitFailure);
  EXPECT_NE(cut.err.find("Error when accessing file \"" + out + ".csv\""), std::string::npos)
      << cut.err;
  // The command stops at the failed save, before it solves, so no result may appear.
  EXPECT_EQ(cut.out, "");
  f = std::fopen((out + ".csv").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  // The buffer still holds the bytes of the first reading; the count returned here limits the
  // comparison to what was read now.
  const std::size_t again = std::fread(bytes, 1, sizeof bytes - 1, f);
  std::fclose(f);
  EXPECT_EQ(std::string(bytes, again), "a1;a2;a3;b\r\n1;0;0;1\r\n0;1;0;2\r\n0;0;1;3\r\n");
}

// Input that is no CSV text of a system ends the reading at once; a folder as standard input
// is a read error.
TEST_F(LinearCliTest, ReadingStopsAtInputThatIsNoSystem) {
  const LinearRun binary = run({"-"}, "a1;a2;b\r\n" + std::string(1 << 20, '\0'));
  EXPECT_EQ(binary.status, kExitFailure);
  EXPECT_EQ(binary.err, "Error: Invalid input \"-\"!\n");
#ifndef _WIN32
  // This device has no end, so the run returns only if loading stops at the unfitting bytes
  // instead of reading the file whole.
  const LinearRun zero = run({"/dev/zero"});
  EXPECT_EQ(zero.status, kExitFailure);
  EXPECT_EQ(zero.err, "Error: Invalid input \"/dev/zero\"!\n");
#endif
}

#ifndef _WIN32
TEST(LinearCliDeathTest, AFolderAsStandardInputIsAReadError) {
  const std::vector<std::string_view> args = {"linear", "-"};
  // The statement runs in a child process, which keeps the replaced stdin away from the other
  // tests. Opening a folder for reading succeeds on POSIX systems and the first read fails. Status
  // 99 keeps a failed freopen apart from the expected kExitFailure.
  EXPECT_EXIT(
      {
        if (std::freopen(::testing::TempDir().c_str(), "r", stdin) == nullptr) std::exit(99);
        std::exit(runCli(args, std::cout, std::cerr));
      },
      ::testing::ExitedWithCode(kExitFailure), "Error when accessing file \"-\"");
}
#endif

// A save name without a file part is error 1006 and writes nothing; a file whose fields were cut
// on loading is not overwritten by its cut form.
TEST_F(LinearCliTest, SavesThatWouldLoseData) {
  const std::string system = "a1;a2;b\r\n1;0;1\r\n0;1;1\r\n";
  // The slash at the end is what leaves the save name without a file part.
  const std::string folder = (dir_ / "out").string() + "/";
  std::filesystem::create_directories(folder);
  LinearRun r = run({"--save", folder, "-"}, system);
  EXPECT_EQ(r.status, kExitFailure);
  EXPECT_EQ(r.err, "Error: Error when accessing file \"" + folder +
                       "\"! Possibly the file is already opened in another program or you do not "
                       "have sufficient access rights for the file.\n");
  EXPECT_TRUE(std::filesystem::is_empty(folder));

  // The first field has 1100 characters, 71 more than the 1029 that are kept, so loading cuts it.
  const std::string cut = "a1;a2;b\r\n" + std::string(1100, '1') + ";0;1\r\n0;1;1\r\n";
  const std::string path = file("long.csv", cut);
  const std::string message =
      "orvandel linear: fields longer than 1029 characters were cut on loading; saving onto the "
      "file loaded would lose them\n";
  const std::string withoutExtension = (dir_ / "long").string();
  const std::string otherSpelling = (dir_ / "out" / ".." / "long.csv").string();
  // Three spellings of the file loaded: its full name, the name that gets .csv added, and a detour
  // through the folder "out", which was created above so that the path resolves.
  for (const std::string& target : {path, withoutExtension, otherSpelling}) {
    r = run({path, "--save", target});
    EXPECT_EQ(r.status, kExitFailure) << target;
    EXPECT_EQ(r.err, message) << target;
    EXPECT_EQ(r.out, "");
  }
  std::FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  // The file has 1122 bytes, so the buffer has room to spare and a file that had grown would show
  // up as well.
  std::string kept(2000, '\0');
  kept.resize(std::fread(kept.data(), 1, kept.size(), f));
  std::fclose(f);
  EXPECT_EQ(kept, cut);
  // Another file may take the cut form; a file without a cut field may be saved over itself.
  EXPECT_NE(run({path, "--save", (dir_ / "other.csv").string()}).err, message);
  // The solving afterwards may have any outcome here; what counts is that the save was not refused
  // and the file was written.
  EXPECT_TRUE(std::filesystem::exists(dir_ / "other.csv"));
  const std::string plain = file("plain.csv", system);
  r = run({plain, "--save", plain});
  EXPECT_EQ(r.status, kExitOk) << r.err;
  EXPECT_EQ(r.out, "x1 = 1\nx2 = 1\n");
}

// The same files give the window's result text (linear_page_guitest.cpp), with plain line feeds.
TEST_F(LinearCliTest, SharedFilesGiveTheWindowsText) {
  for (const test::LinearTestFile& f : test::kLinearTestFiles) {
    // The arguments are views, and the path returned by file() is a temporary; it lives until the
    // end of this full expression, which covers the run.
    const LinearRun r = run({"--type", f.type, file(f.name, f.bytes)});
    std::string expected;
    // The shared results contain carriage returns for the window, which the command does not
    // print, so they are dropped before comparing.
    for (const char* c = f.result; *c != 0; ++c)
      if (*c != '\r') expected += *c;
    EXPECT_EQ(r.status, kExitOk) << f.name << ": " << r.err;
    EXPECT_EQ(r.out, expected) << f.name;
  }
}

}  // namespace
}  // namespace orv

#include "cli/cli.h"
#include "cli/cli_test_support.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <vector>

namespace orv {
namespace {

using test::CliRun;

CliRun run(std::vector<std::string_view> args) { return test::runCliCaptured(args); }

TEST(Cli, VersionAndHelp) {
  // The number itself is checked against the project's version by the cli.version test.
  EXPECT_TRUE(std::regex_match(run({"--version"}).out, std::regex("Orvandel [0-9]+\\.[0-9]+\n")));
  const CliRun help = run({"--help"});
  EXPECT_EQ(help.status, kExitOk);
  EXPECT_NE(help.out.find("Usage: orvandel"), std::string::npos);
  // No arguments at all print the same text as --help.
  EXPECT_EQ(run({}).out, help.out);
}

TEST(Cli, UnknownOptionsAndCommandsAreUsageErrorsOnOneLine) {
  for (std::string_view bad : {"--frobnicate", "-x", "frobnicate"}) {
    const CliRun r = run({bad});
    EXPECT_EQ(r.status, kExitUsage) << bad;
    EXPECT_TRUE(r.out.empty());
    // The first line feed must be the last character, which allows exactly one line.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_NE(r.err.find(bad), std::string::npos);
  }
}

// An option given twice counts as given last; a value out of the offered ones names them.
TEST(Cli, RepeatedOptionsAndWrongValues) {
  EXPECT_EQ(run({"calc", "--digits", "5", "--digits=3", "1/3"}).out, "0.333\n");
  const CliRun base = run({"factors", "--base", "8", "5"});
  EXPECT_EQ(base.status, kExitUsage);
  EXPECT_NE(base.err.find("--base: needs one of 10, 16, not '8'"), std::string::npos) << base.err;
  const CliRun missing = run({"calc", "1", "--type"});
  EXPECT_EQ(missing.status, kExitUsage);
  EXPECT_NE(missing.err.find("--type needs a value"), std::string::npos) << missing.err;
}

// Standard output on a full disk: every write fails.
class FullDisk : public std::streambuf {
 protected:
  // The buffer has no space of its own, so single characters end up here and longer texts in
  // xsputn; both must fail for every kind of write to set the stream's error state.
  int overflow(int) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(Cli, OutputThatCannotBeWrittenIsAFailure) {
  for (const std::vector<std::string_view>& args :
       {std::vector<std::string_view>{"--version"}, {"calc", "1+1"}, {"primes", "--test", "97"},
        {"equation", "1", "-3", "2"}}) {
    FullDisk disk;
    std::ostream out(&disk);
    std::ostringstream err;
    EXPECT_EQ(test::runCliWith(args, "", out, err), kExitFailure) << args[0];
    EXPECT_NE(err.str().find("the output could not be written"), std::string::npos) << err.str();
  }
  // A failing command keeps its own status and message.
  FullDisk disk;
  std::ostream out(&disk);
  std::ostringstream err;
  const std::vector<std::string_view> bad{"--frobnicate"};
  // The usage error keeps status 2 although out could not take any text.
  EXPECT_EQ(test::runCliWith(bad, "", out, err), kExitUsage);
}

}  // namespace
}  // namespace orv

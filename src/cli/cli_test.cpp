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
  EXPECT_EQ(run({}).out, help.out);
}

TEST(Cli, UnknownOptionsAndCommandsAreUsageErrorsOnOneLine) {
  for (std::string_view bad : {"--frobnicate", "-x", "frobnicate"}) {
    const CliRun r = run({bad});
    EXPECT_EQ(r.status, kExitUsage) << bad;
    EXPECT_TRUE(r.out.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_NE(r.err.find(bad), std::string::npos);
  }
}

}  // namespace
}  // namespace orv

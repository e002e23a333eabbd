/*
 * Drives `orvandel plot` through runCliCaptured and checks exit status, output and error text. The
 * marks are compared with known roots and extrema, refused input with part of its message, and the
 * SVG with a drawing built directly from the graph functions.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/cli_test_support.h"
#include "numbers/integer/scratch.h"
#include "tools/graph/graph.h"

namespace orv {
namespace {

using test::CliRun;

CliRun plot(const std::vector<std::string_view>& rest) {
  std::vector<std::string_view> args{"plot"};
  for (std::string_view a : rest) args.push_back(a);
  return test::runCliCaptured(args);
}

TEST(PlotCli, PrintsTheMarksToTheDigitsAsked) {
  // sqrt 2 from mpmath, 50 significant digits.
  const CliRun r = plot({"--x", "0:4", "--marks", "--digits", "50", "x^2-2"});
  EXPECT_EQ(r.status, kExitOk) << r.err;
  // The range 0:4 leaves out the root at -sqrt 2, so one line is expected, with 49 decimals after
  // the leading 1.
  EXPECT_EQ(r.out, "Root of f1:  x = 1.4142135623730950488016887242096980785696718753769  y = 0\n");
  const CliRun de = plot(
      {"--lang", "de", "--x", "-1:2", "--y", "-2:2", "--marks", "--digits", "5", "x^3-x", "0.5"});
  EXPECT_EQ(de.out,
            "Nullstelle von f1:  x = -1  y = 0\n"
            "Maximum von f1:  x = -0.57735  y = 0.3849\n"
            "Nullstelle von f1:  x = 0  y = 0\n"
            "Minimum von f1:  x = 0.57735  y = -0.3849\n"
            "Nullstelle von f1:  x = 1  y = 0\n"
            "Schnittpunkt von f1 und f2:  x = 1.1915  y = 0.5\n");
}

TEST(PlotCli, VariablesComeFromVar) {
  // The root of k*x - c with k = 4, c = 1/2 is 1/8; a variable may be defined by a formula.
  const CliRun r = plot({"--x", "-1:1", "--var", "k=2*2", "--var", "c=0.5", "--marks", "--digits",
                         "8", "k*x-c"});
  EXPECT_EQ(r.status, kExitOk) << r.err;
  // Eight digits are asked for, but an exact 0.125 is not padded with zeros.
  EXPECT_EQ(r.out, "Root of f1:  x = 0.125  y = 0\n");
}

TEST(PlotCli, BadInputIsRefusedWithAReason) {
  // Here err is a part of the message, found anywhere in it. "10x10" is below the smallest size
  // and is reported with the wording for ranges. "sin(" and "k*x" get as far as the formula check,
  // hence kExitFailure instead of kExitUsage.
  const struct {
    std::vector<std::string_view> args;
    int status;
    const char* err;
  } cases[] = {
      {{"--x", "3:1", "x"}, kExitUsage, "the range '3:1' is not FROM:TO"},
      {{"--x", "1", "x"}, kExitUsage, "the range '1' is not"},
      {{"--x", "a:b", "x"}, kExitUsage, "the range 'a:b'"},
      {{"--size", "10x10", "x"}, kExitUsage, "the range '10x10'"},
      {{}, kExitUsage, "1 to 6 formulas"},
      {{"1", "2", "3", "4", "5", "6", "7"}, kExitUsage, "1 to 6 formulas"},
      {{"sin("}, kExitFailure, "sin(:"},
      {{"--var", "2k=1", "x"}, kExitUsage, "--var needs NAME=TEXT"},
      {{"--var", "k", "x"}, kExitUsage, "not 'k'"},
      {{"k*x"}, kExitFailure, "k*x:"},
      {{"--svg", "/nonexistent-folder/out.svg", "x"}, kExitFailure, "cannot write"},
  };
  for (const auto& c : cases) {
    const CliRun r = plot(c.args);
    EXPECT_EQ(r.status, c.status) << c.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

TEST(PlotCli, TheSvgIsTheWindowsDrawingList) {
  const std::string path = ::testing::TempDir() + "plot_cli_test.svg";
  const CliRun r = plot(
      {"--x", "-2*pi:2*pi", "--y", "-3:3", "--size", "640x480", "--svg", path, "sin(x)", "tan(x)"});
  // Without a successful run there is no file to compare, so the test stops here.
  ASSERT_EQ(r.status, kExitOk) << r.err;
  // Binary mode prevents line end conversion, which would spoil the byte comparison.
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  const ThreadHeapScope heap;
  const double pi = 3.141592653589793;
  // The bytes must agree exactly, so "-2*pi:2*pi" has to evaluate to the same doubles as these
  // expressions. The last argument is false because the command line has no --marks.
  const GraphDrawing d = buildDrawing({{u"sin(x)", true}, {u"tan(x)", true}}, {},
                                      {-2 * pi, 2 * pi, -3, 3}, 640, 480, false);
  EXPECT_EQ(bytes.str(), drawingToSvg(d));
  std::remove(path.c_str());
}

}  // namespace
}  // namespace orv

// `orvandel equation` through runCli with captured streams.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_error.h"
#include "app/ui_text.h"
#include "cli/cli.h"
#include "cli/cli_test_support.h"
#include "numbers/decimal/context.h"
#include "numbers/decimal/number_text.h"
#include "numbers/integer/width.h"

namespace orv {
namespace {

using test::CliRun;

CliRun run(std::vector<std::string_view> args) {
  return test::runCliCaptured(args);
}

TEST(EquationCli, PrintsTheResultsBox) {
  struct Row {
    std::vector<std::string_view> args;
    std::string out;
  };
  // Coefficients run from the highest power down, so 2 3 is 2x + 3 = 0 with the root -3/2. The
  // bracket holds the multiplicity: 1 -2 1 is (x - 1)^2, one root printed once with [2]. The last
  // row shows that operands are expressions: sqrt(4) and -2*3 give 2x - 6 = 0, hence 3.
  const Row rows[] = {
      {{"equation", "2", "3"}, "x1 = -1.5   [1]\n"},
      {{"equation", "--exact", "2", "3"}, "x1 = -3/2 \xE2\x89\x88 -1.5   [1]\n"},
      {{"equation", "1", "0", "1"}, "The equation has no real solutions."},
      {{"equation", "--lang", "de", "1", "0", "1"},
       "Die Gleichung hat keine reellen L\xC3\xB6sungen."},
      {{"equation", "--complex", "1", "0", "1"}, "x1 = -i   [1]\nx2 = i   [1]\n"},
      {{"equation", "--no-multiplicity", "1", "-2", "1"}, "x1 = 1\n"},
      {{"equation", "1", "-2", "1"}, "x1 = 1   [2]\n"},
      {{"equation", "1", "-1", ""}, "x1 = 0   [1]\nx2 = 1   [1]\n"},
      {{"equation", "--digits", "5", "1", "0", "-2"}, "x1 = -1.4142   [1]\nx2 = 1.4142   [1]\n"},
      {{"equation", "--exact", "--", "1", "-1", "-1"},
       "x1 = 1/2-1/2*sqrt(5) \xE2\x89\x88 -0.6180339887   [1]\n"
       "x2 = 1/2+1/2*sqrt(5) \xE2\x89\x88 1.618033989   [1]\n"},
      {{"equation", "sqrt(4)", "-2*3"}, "x1 = 3   [1]\n"},
  };
  for (const Row& r : rows) {
    const CliRun result = run(r.args);
    // An equation without real solutions is an answer and not a failure, so its rows expect
    // kExitOk too. The expected text labels the row that fails.
    EXPECT_EQ(result.status, kExitOk) << r.out;
    EXPECT_EQ(result.out, r.out);
    EXPECT_EQ(result.err, "");
  }
}

TEST(EquationCli, PageErrorsAndUsage) {
  struct Row {
    std::vector<std::string_view> args;
    int status;
    std::string err;  // the start of standard error
  };
  // One and twelve operands lie just outside the accepted 2 to 11. The digits are checked twice: 4
  // fails the option's own range of 5 to 2000, while 1001 passes that and is then refused for
  // these six coefficients, where the limit is 1000.
  const Row rows[] = {
      {{"equation", "0", "1", "1"},
       kExitFailure,
       "Error: The highest coefficient \"a2\" must not be 0!"},
      {{"equation", "1", "i", "1"}, kExitFailure, "Error: The coefficient \"a1\" has to be real!"},
      {{"equation", "1"}, kExitUsage, "orvandel equation: give 2 to 11 coefficients"},
      {{"equation", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"},
       kExitUsage,
       "orvandel equation: give 2 to 11 coefficients"},
      {{"equation", "--digits", "4", "1", "1"},
       kExitUsage,
       "orvandel equation: --digits: needs a number from 5 to 2000, not '4'"},
      {{"equation", "--digits", "1001", "1", "1", "1", "1", "1", "1"},
       kExitUsage,
       "orvandel equation: --digits must be from 5 to 1000"},
      {{"equation", "--digits", "x", "1", "1"}, kExitUsage, "orvandel equation: --digits"},
      {{"equation", "--lang", "fr", "1", "1"}, kExitUsage, "orvandel equation: --lang"},
      {{"equation", "--bogus", "1", "1"}, kExitUsage, "orvandel equation: unknown option"},
  };
  for (const Row& r : rows) {
    const CliRun result = run(r.args);
    EXPECT_EQ(result.status, r.status) << r.err;
    // Compares the start alone, as some rows leave out the tail of the message. If the message is
    // shorter than expected, substr yields what there is and the comparison fails.
    EXPECT_EQ(result.err.substr(0, r.err.size()), r.err);
    EXPECT_EQ(result.out, "");
  }
  const CliRun help = run({"equation", "--help"});
  EXPECT_EQ(help.status, kExitOk);
  EXPECT_NE(help.out.find("Usage: orvandel equation"), std::string::npos);
}

#ifndef _WIN32
// Ctrl-C while the solver runs: nothing printed, no message, status 130. The cluster of eight
// roots of (x - sqrt(2))^8 to 750 digits takes minutes without a stop.
TEST(EquationCli, CtrlCStopsTheSolverSilently) {
  CliRun r;
  {
    // The object lives in this inner block so that it is gone before the expectations run; r is
    // declared outside to outlast it.
    const test::CtrlCOnceListening ctrlC(std::chrono::milliseconds(100));  // into the iteration
    // The coefficients are C(8,k) * (-sqrt(2))^k: for k = 2 that is 28 * 2 = 56, for k = 3 it is
    // -56 * 2*sqrt(2) = -112*sqrt(2).
    r = run({"equation", "--complex", "--digits", "750", "1", "-8*sqrt(2)", "56", "-112*sqrt(2)",
             "280", "-224*sqrt(2)", "224", "-64*sqrt(2)", "16"});
  }
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, kExitInterrupted);
}
#endif

}  // namespace
}  // namespace orv

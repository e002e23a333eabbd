/*
 * Runs the tool with captured output to check the type names that its commands share, and tests
 * InterruptGuard and ThreadHeapScope directly. The interrupt tests raise a real SIGINT in their
 * own process, so a guard must be alive at that moment or the signal would end the test program.
 */
#include "cli/cli_common.h"

#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include "app/app_error.h"
#include "cli/cli_test_support.h"
#include "numbers/cancel.h"
#include "numbers/decimal/context.h"
#include "numbers/integer/scratch.h"

namespace orv {
namespace {

using test::CliRun;
using test::runCliCaptured;

// Every spelling of --type in every command that takes it, on a computation that shows the type.
TEST(CliCommon, EveryCommandAcceptsTheSameTypeNames) {
  const struct {
    std::vector<std::string_view> args;
    std::string out;
    std::string input;
  } cases[] = {
      {{"calc", "--type", "complex", "i*i"}, "-1\n", ""},
      {{"calc", "--type", "cplx", "i*i"}, "-1\n", ""},
      {{"calc", "--type", "rational", "1/3"}, "1/3\n", ""},
      {{"calc", "--type", "rat", "1/3"}, "1/3\n", ""},
      {{"calc", "--type", "integer", "7/2"}, "3 [ ]\n", ""},
      {{"calc", "--type", "uint", "7/2"}, "3 [ ]\n", ""},
      {{"calc", "--type", "real", "1/4"}, "0.25\n", ""},
      {{"poly", "--type", "cplx", "*", "1;i", "1;-i"},
       "P0(x) * P1(x) = b2*x^2 + b1*x + b0\n\nb2 = 1\nb1 = 0\nb0 = 1\n",
       ""},
      {{"poly", "--type", "rat", "+", "1/3", "1/6"}, "P0(x) + P1(x) = b0\n\nb0 = 1/2\n", ""},
      {{"linear", "--type", "cplx", "-"}, "x1 = -i\nx2 = 0\n", "a1;a2;b\ni;0;1\n0;1;0\n"},
      {{"linear", "--type", "rat", "-"}, "x1 = 2/3\nx2 = 1\n", "a1;a2;b\n3;0;2\n0;1;1\n"},
  };
  for (const auto& c : cases) {
    const CliRun r = runCliCaptured(c.args, c.input);
    // Arguments 0 and 2 are the command and the type name, which identify the row in a failure, so
    // --type has to stay second in each row.
    EXPECT_EQ(r.out, c.out) << c.args[0] << ' ' << c.args[2];
    EXPECT_EQ(r.status, kExitOk) << r.err;
  }
  // Unsigned integers exist only in the calculator; every --help lists the names it takes.
  for (const char* command : {"poly", "linear"}) {
    const CliRun r = runCliCaptured({command, "--type", "integer", "-", "1", "1"});
    EXPECT_EQ(r.status, kExitUsage);
    EXPECT_NE(r.err.find("orvandel " + std::string(command) + ": --type"), std::string::npos)
        << r.err;
    // The space after the list matters: it shows that the list ends at rational and does not go on
    // with uint.
    EXPECT_NE(runCliCaptured({command, "--help"}).out.find("real|complex|rational "),
              std::string::npos);
  }
  EXPECT_NE(runCliCaptured({"calc", "--help"}).out.find("real|complex|rational|uint "),
            std::string::npos);
}

// std::raise returns after the handler has run, so the token and the flag can be checked at once.
// The first takeInterrupt clears the flag, hence false from the second.
TEST(CliCommon, InterruptAsksToStopOnce) {
  clearAppError();
  {
    InterruptGuard guard;
    std::raise(SIGINT);
    EXPECT_TRUE(computationCancel().requested());
    EXPECT_TRUE(InterruptGuard::takeInterrupt());
    EXPECT_FALSE(InterruptGuard::takeInterrupt());
  }
  clearAppError();
}

#ifndef _WIN32
// The exit with 0 is reached only when the second SIGINT did not kill the child, and then the test
// fails.
TEST(CliCommonDeathTest, ASecondInterruptBeforeTheFirstIsTakenEndsTheTool) {
  EXPECT_EXIT(
      {
        InterruptGuard guard;
        std::raise(SIGINT);
        std::raise(SIGINT);
        std::exit(0);
      },
      ::testing::KilledBySignal(SIGINT), "");
}
#endif

TEST(CliCommon, ThreadHeapScopeKeepsAHeapThatExists) {
  // A new thread starts without a heap. The inner scope finds the one the outer scope made and
  // must leave it alone, which the check after it proves.
  std::thread([] {
    EXPECT_FALSE(heapExists());
    {
      ThreadHeapScope outer;
      EXPECT_TRUE(heapExists());
      { ThreadHeapScope inner; }
      EXPECT_TRUE(heapExists());
    }
    EXPECT_FALSE(heapExists());
  }).join();
}

}  // namespace
}  // namespace orv

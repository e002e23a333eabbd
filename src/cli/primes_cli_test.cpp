// `orvandel primes` and `orvandel factors` through runCli with captured streams.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/app_error.h"
#include "app/ui_text.h"
#include "app/unicode.h"
#include "cli/cli.h"
#include "cli/cli_test_support.h"
#include "numbers/decimal/context.h"
#include "numbers/integer/width.h"
#include "tools/primes/prime_tool_cases.h"

namespace orv {
namespace {

using test::CliRun;

CliRun run(std::vector<std::string_view> args) {
  return test::runCliCaptured(args);
}

// The cases the windows answer too (their test runs the same table): the command prints the
// output box's text with plain line feeds, its last line ended, and the message on standard
// error.
TEST(PrimesCli, SameTextsAsTheWindows) {
  for (const test::PrimeToolCase& c : test::kPrimeToolCases) {
    std::vector<std::string_view> args;
    if (c.page == PrimePage::kPrimeNumbers) {
      args = {"primes", "--method", c.method == kPrimeMethodExact ? "exact" : "probabilistic"};
      if (c.hex) args.push_back("--hex");
      args.push_back(c.mode == kPrimeModeInterval    ? "--interval"
                     : c.mode == kPrimeModeNextPrime ? "--next"
                                                     : "--test");
      args.push_back(c.start);
      if (c.mode == kPrimeModeInterval) args.push_back(c.count);
    } else {
      args = {"factors"};
      if (c.divisors) args.push_back("--divisors");
      if (c.countDivisors) args.push_back("--count");
      if (c.hex) args.push_back("--hex");
      args.push_back(c.start);
      if (*c.count != 0) args.push_back(c.count);
    }
    std::u16string output = c.output;
    for (std::size_t at; (at = output.find(u"\r\n")) != std::u16string::npos;) output.erase(at, 1);
    if (!output.empty() && output.back() != u'\n') output += u'\n';  // the tool ends the line
    const std::string message = utf16ToUtf8(c.message);
    const CliRun result = run(args);
    EXPECT_EQ(result.out, utf16ToUtf8(output)) << c.start;
    EXPECT_EQ(result.err, message.empty() ? "" : "Error: " + message + "\n") << c.start;
    // A start or count the page refuses is a bad operand (2); a failed computation fails (1).
    EXPECT_EQ(result.status == kExitOk, message.empty()) << c.start;
    if (!message.empty()) {
      const bool failed = message.starts_with("Overflow") ||
                          message.find("too many prime factors") != std::string::npos;
      EXPECT_EQ(result.status, failed ? kExitFailure : kExitUsage) << c.start;
    }
  }
}

// Options the window takes from the settings (grouping) or the language.
TEST(PrimesCli, OutputAsThePageShowsIt) {
  struct Row {
    std::vector<std::string_view> args;
    std::string out;
  };
  // With --group the digits are separated by an apostrophe, also inside the list of divisors:
  // 1'000 is grouped, while 500 is too short.
  const Row rows[] = {
      {{"primes", "--group", "--lang", "de", "--next", "1000000"},
       "Nächste Primzahl:\n1'000'003\n"},
      {{"factors", "--group", "--lang", "de", "--divisors", "1000"},
       "T 1'000 = { 1, 2, 4, 5, 8, 10, 20, 25, 40, 50, 100, 125, 200, 250, 500, 1'000 }\n"},
  };
  for (const Row& r : rows) {
    const CliRun result = run(r.args);
    EXPECT_EQ(result.status, kExitOk) << r.out;
    EXPECT_EQ(result.out, r.out);
    EXPECT_EQ(result.err, "");
  }
  // The runs above selected German, and that choice outlasts the command; English is put back for
  // the tests that follow.
  selectLanguage(kLanguageEnglish);
}

TEST(PrimesCli, PageErrorsGoToStandardErrorWithStatusOne) {
  struct Row {
    std::vector<std::string_view> args;
    std::string out, err;
  };
  const Row rows[] = {
      {{"primes", "--lang", "de", "--interval", "5", "2147483648"},
       "",
       "Fehler: Die Intervallgröße \"2147483648\" ist nicht zulässig: Sie muss eine ganze Zahl "
       "von 1 bis 2147483647 sein.\n"},
      {{"primes", "--lang", "de", "--test", "--method", "exact", "2^128"},
       "",
       "Fehler: \"2^128\" ist zu groß für das exakte Verfahren. Das exakte Verfahren nimmt Zahlen "
       "bis 39 Ziffern (unter 2^128); nehmen Sie das probabilistische Verfahren für bis zu 1253 "
       "Ziffern.\n"},
  };
  for (const Row& r : rows) {
    const CliRun result = run(r.args);
    EXPECT_EQ(result.status, kExitUsage) << r.err;
    EXPECT_EQ(result.out, r.out);
    EXPECT_EQ(result.err, r.err);
  }
  selectLanguage(kLanguageEnglish);
}

// Numbers may be formulas of the formula language, read as unsigned integers at the page's
// width: 2^61 - 1 is the Mersenne prime M61, 2^64 + 1 = 274177 * 67280421310721 (Landry).
TEST(PrimesCli, NumbersAreFormulas) {
  const struct {
    std::vector<std::string_view> args;
    std::string out;
    int status;
  } rows[] = {
      {{"primes", "--test", "2^61-1"}, "2305843009213693951 is a prime number.\n", kExitOk},
      {{"factors", "2^64+1"}, "18446744073709551617 = 274177 * 67280421310721\n", kExitOk},
      {{"factors", "0x1F*2"}, "62 = 2 * 31\n", kExitOk},
      {{"factors", "(2^4)", "2"}, "16 = 2^4\n17 = 17\n", kExitOk},
      // past the exact method's width, and no number at all
      {{"primes", "--test", "2^200"}, "", kExitUsage},
      {{"factors", "2^3-9"}, "", kExitUsage},
      {{"primes", "--test", "x"}, "", kExitUsage},
  };
  for (const auto& r : rows) {
    const CliRun result = run(r.args);
    EXPECT_EQ(result.out, r.out) << r.args[2];
    EXPECT_EQ(result.status, r.status) << r.args[2];
  }
  // Standard input: a number a line.
  const CliRun lines = test::runCliCaptured({"factors"}, "12\n\n2^5+1\n");
  EXPECT_EQ(lines.out, "12 = 2^2 * 3\n33 = 3 * 11\n");
  EXPECT_EQ(lines.status, kExitOk);
}

TEST(PrimesCli, WrongCommandLinesAreUsageErrorsOnOneLine) {
  const std::vector<std::vector<std::string_view>> cases = {
      {"primes"},
      {"primes", "--test", "5", "--next", "7"},
      {"primes", "--interval", "5"},
      {"primes", "--method", "guess", "--test", "5"},
      {"primes", "--lang", "fr", "--test", "5"},
      {"primes", "--frobnicate"},
      {"factors", "1", "2", "3"},
      {"factors", "--frobnicate", "5"},
  };
  for (const auto& args : cases) {
    const CliRun r = run(args);
    EXPECT_EQ(r.status, kExitUsage) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  }
  EXPECT_EQ(run({"primes", "--help"}).status, kExitOk);
  EXPECT_NE(run({"factors", "--help"}).out.find("Usage: orvandel factors"), std::string::npos);
}

}  // namespace
}  // namespace orv

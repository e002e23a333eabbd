// `orvandel primes` and `orvandel factors` through runCli with captured streams.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/app_error.h"
#include "app/ui_text.h"
#include "cli/cli.h"
#include "cli/cli_test_support.h"
#include "numbers/decimal/context.h"
#include "numbers/integer/width.h"

namespace orv {
namespace {

using test::CliRun;

CliRun run(std::vector<std::string_view> args) { return test::runCliCaptured(args); }

TEST(PrimesCli, OutputAsThePageShowsIt) {
  struct Row {
    std::vector<std::string_view> args;
    std::string out;
  };
  const Row rows[] = {
      {{"primes", "--interval", "10", "10"},
       "Prime numbers from 10 to 19:\n{ 11, 13, 17, 19 }\nNumber of prime numbers: 4\n"},
      {{"primes", "--method", "probabilistic", "--next", "1000"}, "Next prime number:\n1009"},
      {{"primes", "--method", "exact", "--test", "97"}, "97 is a prime number.\n"},
      {{"primes", "--hex", "--test", "ff"}, "FF is not a prime number.\n"},
      {{"primes", "--group", "--lang", "de", "--next", "1000000"},
       "Nächste Primzahl:\n1'000'003"},
      {{"factors", "360"}, "360 = 2^3 * 3^2 * 5\n"},
      {{"factors", "8", "3"}, "8 = 2^3\n9 = 3^2\n10 = 2 * 5\n"},
      {{"factors", "--divisors", "--count", "12"}, "D 12 = { 1, 2, 3, 4, 6, 12 }  [6]\n"},
      {{"factors", "--count", "12"}, "12 = 2^2 * 3\n"},
      {{"factors", "--hex", "10000"}, "10000 = 2^10\n"},
      {{"factors", "--group", "--lang", "de", "--divisors", "1000"},
       "T 1'000 = { 1, 2, 4, 5, 8, 10, 20, 25, 40, 50, 100, 125, 200, 250, 500, 1'000 }\n"},
  };
  for (const Row& r : rows) {
    const CliRun result = run(r.args);
    EXPECT_EQ(result.status, kExitOk) << r.out;
    EXPECT_EQ(result.out, r.out);
    EXPECT_EQ(result.err, "");
  }
  selectLanguage(kLanguageEnglish);
}

TEST(PrimesCli, PageErrorsGoToStandardErrorWithStatusOne) {
  struct Row {
    std::vector<std::string_view> args;
    std::string out, err;
  };
  const Row rows[] = {
      {{"primes", "--test", "0"}, "", "Error: Invalid input \"0\" !\n"},
      {{"primes", "--lang", "de", "--interval", "5", "2147483648"},
       "",
       "Fehler: Ungültige Eingabe \"2147483648\" !\n"},
      {{"primes", "--interval", "340282366920938463463374607431768211455", "2"},
       "Prime numbers from 340282366920938463463374607431768211455",
       "Error: Overflow in prime number calculation!\n"},
      {{"factors", "5", "1000001"}, "", "Error: Invalid input \"1000001\" !\n"},
      {{"factors", "--divisors", "614889782588491410"},
       "",
       "Error: The number \"614889782588491410\" has to many prime factors or divisors!\n"},
  };
  for (const Row& r : rows) {
    const CliRun result = run(r.args);
    EXPECT_EQ(result.status, kExitFailure) << r.err;
    EXPECT_EQ(result.out, r.out);
    EXPECT_EQ(result.err, r.err);
  }
  selectLanguage(kLanguageEnglish);
}

TEST(PrimesCli, WrongCommandLinesAreUsageErrorsOnOneLine) {
  const std::vector<std::vector<std::string_view>> cases = {
      {"primes"},
      {"primes", "--test", "5", "--next", "7"},
      {"primes", "--interval", "5"},
      {"primes", "--test"},
      {"primes", "--method", "guess", "--test", "5"},
      {"primes", "--lang", "fr", "--test", "5"},
      {"primes", "--frobnicate"},
      {"factors"},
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
  EXPECT_NE(run({"factors", "--help"}).out.find("usage: orvandel factors"), std::string::npos);
}

}  // namespace
}  // namespace orv

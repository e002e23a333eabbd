/*
 * Runs `orvandel poly` with captured streams and sorts the results into three kinds: a full output
 * text, an error from the page, and a refused command line. In each kind the stream that should
 * stay silent is checked too, except that for the last two it is standard output that must be
 * empty.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "app/ui_text.h"
#include "cli/cli.h"
#include "cli/cli_test_support.h"
#include "numbers/decimal/context.h"
#include "numbers/integer/width.h"

namespace orv {
namespace {

using test::CliRun;

CliRun poly(const std::vector<std::string_view>& rest) {
  std::vector<std::string_view> args{"poly"};
  for (std::string_view a : rest) args.push_back(a);
  return test::runCliCaptured(args);
}

TEST(PolyCli, PrintsTheOutputBox) {
  // Empty coefficients count as 0. In the difference, x^2 has 1 - 1 - 0 = 0 and drops out, x has 2
  // - 0 - 1/2 = 3/2, and the constant is 3 - 1 - 0 = 2. In the division, x^2 + 1 by 2x gives x/2
  // with remainder 1.
  const struct {
    std::vector<std::string_view> args;
    const char* out;
  } cases[] = {
      {{"--type", "rational", "*", "1;1", "1;1"},
       "P0(x) * P1(x) = b2*x^2 + b1*x + b0\n\nb2 = 1\nb1 = 2\nb0 = 1\n"},
      {{"+", "", ""}, "P0(x) + P1(x) = b0\n\nb0 = 0\n"},
      {{"--type", "rational", "-", "1;2;3", "1;;1", ";1/2;"},
       "P0(x) - P1(x) - P2(x) = b1*x + b0\n\nb1 = 3/2\nb0 = 2\n"},
      {{"--type", "rational", "--lang", "de", "/", "1;0;1", "2;0"},
       "P0(x) / P1(x) = b1*x + b0    Rest    r0\n\nb1 = 1/2\nb0 = 0\n\nr0 = 1\n"},
      {{"--type", "rational", "^", "1;1", "3"},
       "P0(x) ^ 3 = b3*x^3 + b2*x^2 + b1*x + b0\n\nb3 = 1\nb2 = 3\nb1 = 3\nb0 = 1\n"},
      {{"--digits", "5", "+", "1/3", "2^3"}, "P0(x) + P1(x) = b0\n\nb0 = 8.3333\n"},
      {{"--group", "--type", "rational", "*", "1000", "1000"},
       "P0(x) * P1(x) = b0\n\nb0 = 1'000'000\n"},
      // A ";" inside parentheses separates the arguments of a function.
      {{"--type", "rational", "+", "gcd(12;18);1", "0"},
       "P0(x) + P1(x) = b1*x + b0\n\nb1 = 6\nb0 = 1\n"},
      {{"--type", "complex", "*", "1;-i", "1;i"},
       "P0(x) * P1(x) = b2*x^2 + b1*x + b0\n\nb2 = 1\nb1 = 0\nb0 = 1\n"},
  };
  for (const auto& c : cases) {
    const CliRun r = poly(c.args);
    EXPECT_EQ(r.status, kExitOk) << r.err;
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
  }
}

TEST(PolyCli, PageErrorsOnStandardError) {
  const struct {
    std::vector<std::string_view> args;
    const char* err;
    // Rows that name no status expect kExitFailure; the unreadable coefficient is the one that
    // differs. The product fails because degrees 12 and 9 add up to 21, one above the limit, and
    // the divisor ";" is two empty coefficients, so zero.
    int status = kExitFailure;
  } cases[] = {
      // a coefficient that cannot be read is a bad operand
      {{"+", "1;y", "1"},
       "Error: Error evaluating coefficient \"a0\" in polynomial \"P0(x)\": ",
       kExitUsage},
      {{"/", "1;1", "0"}, "Error: Division by 0!\n"},
      {{"^", "1;1", "21"},
       "Error: The polynomial \"P1(x)\" must be an integer number from 0 to 20!\n"},
      {{"*", "1;0;0;0;0;0;0;0;0;0;0;0;0", "1;0;0;0;0;0;0;0;0;0"},
       "Error: The maximum polynomial degree of the result may not exceed 20!\n"},
      {{"--lang", "de", "/", "1", ";"}, "Fehler: Division durch 0!\n"},
  };
  for (const auto& c : cases) {
    const CliRun r = poly(c.args);
    EXPECT_EQ(r.status, c.status) << c.err;
    EXPECT_EQ(r.out, "");
    // rfind from position 0 tests whether the message starts with the text. The first row needs
    // this, as the reason that follows the colon is not spelled out.
    EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
  }
}

TEST(PolyCli, UsageErrors) {
  // The cases cover a missing operator, too few and too many polynomials, a third operand for
  // division and power, and too many coefficients. "uint" is refused because the command offers
  // only real, complex and rational; 4 and 1001 lie outside the range of digits.
  const std::vector<std::vector<std::string_view>> cases = {
      {},
      {"+", "1"},
      {"%", "1", "2"},
      {"/", "1", "2", "3"},
      {"^", "1", "2", "3"},
      {"+", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"},
      {"+", "1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1", "1"},
      {"--type", "uint", "+", "1", "1"},
      {"--digits", "4", "+", "1", "1"},
      {"--digits", "1001", "+", "1", "1"},
      {"--digits", "ten", "+", "1", "1"},
      {"--lang", "fr", "+", "1", "1"},
      {"--type"},
  };
  for (const auto& args : cases) {
    const CliRun r = poly(args);
    EXPECT_EQ(r.status, kExitUsage);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("orvandel poly: ", 0), 0u) << r.err;
    // The first line break must be the last character, so the message is exactly one line.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  }
  // Help succeeds even though the required operator is absent.
  EXPECT_EQ(poly({"--help"}).status, kExitOk);
}

}  // namespace
}  // namespace orv

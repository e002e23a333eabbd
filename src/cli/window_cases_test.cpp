// The cases the equations and polynomial windows are tested with, through the command-line
// tool: both must print exactly the text the window shows.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_test_support.h"
#include "tools/equations/equation_cases.h"
#include "tools/polynomials/polynomial_cases.h"

namespace orv {
namespace {

// The run passes through runCliCaptured, so option parsing, calculation and output are compared
// together as one text.
TEST(WindowCases, EquationCommandPrintsTheWindowText) {
  for (const cases::EquationCase& c : cases::equationCases()) {
    // The argument list holds only views, so the digits need a named string that lives until the
    // command has run.
    const std::string digits = std::to_string(c.digits);
    std::vector<std::string_view> args = {"equation", "--digits", digits};
    if (c.complexMode) args.push_back("--complex");
    if (c.exact) args.push_back("--exact");
    if (!c.multiplicity) args.push_back("--no-multiplicity");
    // The bare -- ends the options by convention, so a coefficient with a leading minus sign is
    // not mistaken for one.
    args.push_back("--");
    args.insert(args.end(), c.coefficients.begin(), c.coefficients.end());
    const test::CliRun run = test::runCliCaptured(args);
    // The captured error text explains a failed status, and EXPECT lets the remaining cases run
    // after a mismatch.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.expected) << c.coefficients[0];
  }
}

TEST(WindowCases, PolyCommandPrintsTheWindowText) {
  for (const cases::PolynomialCase& c : cases::polynomialCases()) {
    std::vector<std::string_view> args = {"poly", "--type", c.type, c.operation};
    args.insert(args.end(), c.rows.begin(), c.rows.end());
    const test::CliRun run = test::runCliCaptured(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.expected) << c.operation << " " << c.rows[0];
  }
}

}  // namespace
}  // namespace orv

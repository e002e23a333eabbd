/*
 * Checks the graph requests made from the equations grid: the formula built from the cells, and
 * the roots taken from a real solver run. The solving tests go through startEquation,
 * runEquationWorker, equationPlaneRequest and completeEquation in that order. Separators,
 * precision and errors are shared with other tests, so the fixture resets them afterwards.
 */
#include "tools/equations/equation_graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/app_error.h"
#include "app/unicode.h"
#include "numbers/decimal/context.h"
#include "numbers/decimal/number_text.h"
#include "numbers/integer/width.h"

namespace orv {
namespace {

class EquationGraphTest : public ::testing::Test {
 protected:
  void TearDown() override {
    clearAppError();
    resetArithmeticContext();
    resetIntegerWidth();
    resetNumberTextSettings();
  }
  // As a member it outlives TearDown, so the resets there still run with the thread's heap in
  // place.
  ThreadHeapScope heap_;
};

TEST_F(EquationGraphTest, ThePolynomialOfTheGrid) {
  // The empty cell is the coefficient of x and leaves no term; the negative constant is joined
  // with a minus.
  EXPECT_EQ(utf16ToUtf8(equationGraphRequest({u"2", u"", u"-1/2"}).formula), "2*x^2 - 1/2");
  EXPECT_FALSE(equationGraphRequest({u"1", u"1"}).complexPlane);
}

// With the decimal comma too: the solver's own constants are read in standard notation (a
// solution that nudged its roots raised "Error in mathematical calculation!" there).
TEST_F(EquationGraphTest, TheRootsUnderAnySeparators) {
  // x^3 - 2x + 4 = (x + 2)(x^2 - 2x + 2): -2 and 1 ± i.
  setDecimalSeparator(u",");
  // The point now separates groups, so a constant such as 0.5 read with these settings would get
  // another value.
  setGroupSeparator(u".");
  const std::vector<std::u16string> cells{u"1", u"", u"-2", u"4"};
  const std::vector<std::u16string_view> views(cells.begin(), cells.end());
  EquationSettings settings;
  settings.complexMode = true;
  settings.degree = 3;
  EquationRun run;
  ASSERT_TRUE(startEquation(run, settings, views.data()));
  run.roots = runEquationWorker(run);
  // Built before completeEquation, while the roots are still at the run's precision; the request
  // holds them as texts of its own.
  const GraphRequest r = equationPlaneRequest(cells, run);
  std::u16string results;
  completeEquation(run, results);
  EXPECT_EQ(appErrorCode(), 0u);
  EXPECT_EQ(utf16ToUtf8(r.formula), "x^3 - 2*x + 4");
  std::vector<std::string> roots;
  for (const GraphRequest::Root& root : r.roots)
    roots.push_back(utf16ToUtf8(root.re) + " " + utf16ToUtf8(root.im));
  // Sorted as texts, so the test does not depend on the order in which the solver finds the roots.
  std::sort(roots.begin(), roots.end());
  EXPECT_EQ(roots, (std::vector<std::string>{"-2 0", "1 -1", "1 1"}));
}

TEST_F(EquationGraphTest, TheRootsOfAComplexSolutionForThePlane) {
  // x^3 - 1: the cube roots of unity, 1 and -1/2 ± i sqrt(3)/2.
  const std::vector<std::u16string> cells{u"1", u"0", u"0", u"-1"};
  const std::vector<std::u16string_view> views(cells.begin(), cells.end());
  EquationSettings settings;
  settings.complexMode = true;
  settings.degree = 3;
  settings.digits = 20;
  EquationRun run;
  ASSERT_TRUE(startEquation(run, settings, views.data()));
  run.roots = runEquationWorker(run);
  const GraphRequest r = equationPlaneRequest(cells, run);
  EXPECT_EQ(arithmeticError(), 0u);
  std::u16string results;
  completeEquation(run, results);
  EXPECT_EQ(utf16ToUtf8(r.formula), "x^3 - 1");
  EXPECT_TRUE(r.complexPlane);
  ASSERT_EQ(r.roots.size(), 3u);
  std::vector<std::pair<double, double>> roots;
  for (const GraphRequest::Root& root : r.roots) {
    roots.emplace_back(std::stod(utf16ToUtf8(root.re)), std::stod(utf16ToUtf8(root.im)));
    EXPECT_GE(root.re.size() + root.im.size(), 2u);
  }
  std::sort(roots.begin(), roots.end());
  const double h = std::sqrt(3.0) / 2;
  const std::pair<double, double> want[] = {{-0.5, -h}, {-0.5, h}, {1, 0}};
  for (int i = 0; i < 3; ++i) {
    // Doubles hold only about 16 digits, hence the tolerance; the 20 digits asked for are checked
    // on the text below.
    EXPECT_NEAR(roots[i].first, want[i].first, 1e-15) << i;
    EXPECT_NEAR(roots[i].second, want[i].second, 1e-15) << i;
  }
  // All the digits asked for: sqrt(3)/2 = 0.86602540378443864676... (hand-checked digits).
  bool found = false;
  // rfind from position 0 compares only the start, so further digits may follow; the conjugate
  // root begins with "-" and does not match.
  for (const GraphRequest::Root& root : r.roots)
    found = found || utf16ToUtf8(root.im).rfind("0.8660254037844386467", 0) == 0;
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace orv

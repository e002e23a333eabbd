/*
 * Checks the formula writer against a table of coefficient lists, and both links against stub
 * functions. The links are globals that outlast a test, so the second test clears each before its
 * first check and again when done. The graph stub copies the request into a global, where its
 * fields are compared.
 */
#include "app/tool_links.h"

#include <gtest/gtest.h>

#include "app/unicode.h"

namespace orv {
namespace {

TEST(PolynomialFormula, WritesTheTermsFromTheHighest) {
  struct Case {
    std::vector<std::u16string> coefficients;  // a_0 first
    const char* expected;
  };
  // Signs are covered both ways: -1/2 joins as a subtraction, while -pi keeps its minus inside
  // parentheses.
  const Case cases[] = {
      {{u"1", u"-2", u"1"}, "x^2 - 2*x + 1"},
      {{u"-2", u"0", u"1"}, "x^2 - 2"},
      {{u"", u" 0 ", u"-1"}, "-x^2"},
      {{u"2+3", u"1/3"}, "1/3*x + (2+3)"},
      {{u"-1/2", u"-2/3"}, "-2/3*x - 1/2"},
      {{u"-pi", u"-1", u"", u"2.5e-3"}, "2.5e-3*x^3 - x + (-pi)"},
      {{u"1'000.5", u"sqrt(2)"}, "(sqrt(2))*x + 1'000.5"},
      {{u"0", u"", u"0"}, "0"},
      {{}, "0"},
      {{u"7"}, "7"},
      {{u"1", u"1", u"1", u"1", u"1", u"1", u"1", u"1", u"1", u"1", u"1", u"1"},
       "x^11 + x^10 + x^9 + x^8 + x^7 + x^6 + x^5 + x^4 + x^3 + x^2 + x + 1"},
      {{u"1", u"2e"}, "(2e)*x + 1"},
  };
  // The expected text is streamed too, so a failure names its row.
  for (const Case& c : cases)
    EXPECT_EQ(utf16ToUtf8(polynomialFormula(c.coefficients)), c.expected) << c.expected;
}

std::vector<NamedValue> twoValues() {
  return {{u"ans", u"3"}, {u"a", u"2.5"}};
}
GraphRequest gReceived;
void receive(const GraphRequest& r) {
  gReceived = r;
}

TEST(ToolLinks, AskersGetNothingUntilAServerIsInstalled) {
  setNamedValueSource(nullptr);
  EXPECT_FALSE(hasNamedValueSource());
  EXPECT_TRUE(namedValues().empty());
  setNamedValueSource(twoValues);
  // ASSERT ends the test on a wrong size, before element 1 of a shorter list is read.
  ASSERT_EQ(namedValues().size(), 2u);
  EXPECT_EQ(namedValues()[1].value, u"2.5");
  setNamedValueSource(nullptr);

  setGraphRequestHandler(nullptr);
  GraphRequest r{u"x^2", true, {{u"0", u"1"}, {u"0", u"-1"}}};
  EXPECT_FALSE(requestGraph(r));
  setGraphRequestHandler(receive);
  EXPECT_TRUE(requestGraph(r));
  EXPECT_EQ(gReceived.formula, u"x^2");
  ASSERT_EQ(gReceived.roots.size(), 2u);
  EXPECT_EQ(gReceived.roots[1].im, u"-1");
  setGraphRequestHandler(nullptr);
}

}  // namespace
}  // namespace orv

/*
 * Computes a product on a page record without a window and checks the formula its graph request
 * carries, first before there is a result and then for exact rational coefficients.
 */
#include "tools/polynomials/polynomial_graph.h"

#include <gtest/gtest.h>

#include "app/app_error.h"
#include "app/ui_text.h"
#include "app/unicode.h"
#include "numbers/decimal/context.h"
#include "numbers/decimal/number_text.h"
#include "numbers/integer/width.h"

namespace orv {
namespace {

TEST(PolynomialGraph, TheResultAsAFormulaOfX) {
  selectLanguage(kLanguageEnglish);
  // Declared before the page is used, because the operation allocates its values on the thread's
  // NumberHeap.
  const ThreadHeapScope heap;
  PolynomialPage page;
  EXPECT_EQ(utf16ToUtf8(polynomialGraphRequest(page).formula), "0");
  // (x - 1)(x + 1/2) = x^2 - x/2 - 1/2, exact.
  page.type = NumberType::Rational;
  page.cells[0][coefficientColumn(1)] = u"1";
  page.cells[0][coefficientColumn(0)] = u"-1";
  page.cells[1][coefficientColumn(1)] = u"1";
  page.cells[1][coefficientColumn(0)] = u"1/2";
  runPolynomialOperation(page, PolynomialOperation::Product);
  ASSERT_TRUE(page.resultReady);
  const GraphRequest r = polynomialGraphRequest(page);
  EXPECT_EQ(utf16ToUtf8(r.formula), "x^2 - 1/2*x - 1/2");
  EXPECT_FALSE(r.complexPlane);
  // These settings outlive the test, so they go back to their defaults here.
  clearAppError();
  resetArithmeticContext();
  resetIntegerWidth();
  resetNumberTextSettings();
}

}  // namespace
}  // namespace orv

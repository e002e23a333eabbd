/*
 * Passes the result texts, constant term first, to polynomialFormula and puts the formula into a
 * graph request, whose other fields keep their defaults.
 */
#include "tools/polynomials/polynomial_graph.h"

#include <vector>

namespace orv {

GraphRequest polynomialGraphRequest(const PolynomialPage& page) {
  GraphRequest request;
  if (!page.resultReady) {
    request.formula = u"0";
    return request;
  }
  const std::vector<std::u16string> coefficients(std::begin(page.resultTexts),
                                                 std::end(page.resultTexts));
  request.formula = polynomialFormula(coefficients);
  return request;
}

}  // namespace orv

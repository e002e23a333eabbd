/*
 * Turns the grid's cells, and for the complex plane the solved roots, into the texts of a
 * GraphRequest.
 */
#include "tools/equations/equation_graph.h"

#include "app/text_buffer.h"
#include "numbers/decimal/complex.h"
#include "numbers/decimal/number_text.h"

namespace orv {
namespace {

std::u16string numberText(const Limb* x) {
  // One unit more than decFormatSize(0) is allocated and kept out of the buffer's capacity; the
  // text is then cut to the length written.
  std::u16string text(static_cast<std::size_t>(decFormatSize(0)) + 1, u'\0');
  TextBuffer out = makeTextBuffer(text.data(), static_cast<std::int64_t>(text.size()) - 1);
  decFormat(out, x, TextFlag::StripTrailingZeros);
  text.resize(static_cast<std::size_t>(out.length));
  return text;
}

}  // namespace

GraphRequest equationGraphRequest(const std::vector<std::u16string>& cells) {
  GraphRequest request;
  // The grid runs from a_n down to a_0; polynomialFormula gets the cells from a_0 up.
  request.formula = polynomialFormula(std::vector<std::u16string>(cells.rbegin(), cells.rend()));
  return request;
}

GraphRequest equationPlaneRequest(const std::vector<std::u16string>& cells, const EquationRun& run) {
  GraphRequest request = equationGraphRequest(cells);
  request.complexPlane = true;
  for (std::int64_t k = 0; k < run.roots.count; ++k) {
    const Limb* z = run.roots.entries[k].value;
    request.roots.push_back({numberText(z), numberText(cplxImag(z))});
  }
  return request;
}

}  // namespace orv

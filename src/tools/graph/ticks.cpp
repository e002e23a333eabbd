// Round-number ticks of an axis and their labels in the program's number format.
#include <algorithm>
#include <cmath>

#include "app/text_buffer.h"
#include "numbers/decimal/conversions.h"
#include "numbers/decimal/decimal.h"
#include "numbers/decimal/number_text.h"
#include "tools/graph/graph_internal.h"

namespace orv {
namespace {

// The label of multiple * 10^exponent, written from its exact decimal digits.
std::u16string tickLabel(std::int64_t multiple, int exponent) {
  GraphRealScope real(kGraphSampleDigits);
  ScratchMark mark;
  Limb* v = scratchAllocate(graphWords());
  // The digits are built from the magnitude alone; the sign is set together with the exponent
  // below.
  const std::uint64_t magnitude = static_cast<std::uint64_t>(multiple < 0 ? -multiple : multiple);
  decRound(v, decFromWord(v, magnitude));
  // Adding to the decimal exponent scales without rounding: multiple 3 with exponent -1 is written
  // from the digit 3, not from the double nearest 0.3. Zero skips this step.
  if (!decIsZero(v)) decSetExponentAndSign(v, decExponent(v) + exponent, multiple < 0 ? 1 : 0);
  std::u16string text(static_cast<std::size_t>(decFormatSize(TextFlag::GroupDigits)) + 1, u'\0');
  // The buffer is told one character less than the string holds; the resize below then cuts the
  // text to the length written.
  TextBuffer out = makeTextBuffer(text.data(), static_cast<std::int64_t>(text.size()) - 1);
  decFormat(out, v, TextFlag::GroupDigits | TextFlag::StripTrailingZeros);
  text.resize(static_cast<std::size_t>(out.length));
  return text;
}

}  // namespace

std::u16string graphNumberText(double v, int digits) {
  // 17 significant digits already tell any two doubles apart.
  GraphRealScope real(std::clamp(digits, 1, 17));
  ScratchMark mark;
  Limb* x = scratchAllocate(graphWords());
  decFromDouble(x, v);
  std::u16string text(static_cast<std::size_t>(decFormatSize(0)) + 1, u'\0');
  TextBuffer out = makeTextBuffer(text.data(), static_cast<std::int64_t>(text.size()) - 1);
  decFormat(out, x, TextFlag::StripTrailingZeros);
  text.resize(static_cast<std::size_t>(out.length));
  return text;
}

std::vector<GraphTick> graphTicks(double from, double to, double pixels, double minSpacing) {
  std::vector<GraphTick> ticks;
  // The negated comparisons also turn away NaN.
  if (!(to > from) || !(pixels > 0) || !std::isfinite(to - from)) return ticks;
  // The smallest step that keeps ticks minSpacing pixels apart. For 0..10 over 500 pixels with
  // spacing 60 it is 1.2, so the unit becomes 2 and the ticks are 0, 2, ... 10.
  const double least = (to - from) * minSpacing / pixels;
  int exponent = static_cast<int>(std::floor(std::log10(least)));
  std::int64_t unit = 1;  // the step is unit * 10^exponent, unit 1, 2 or 5
  const double power = std::pow(10.0, exponent);
  if (power * 1 >= least)
    unit = 1;
  else if (power * 2 >= least)
    unit = 2;
  else if (power * 5 >= least)
    unit = 5;
  else {
    // Past 5 the next round step is 10: a least step of 7 gives 1 * 10^1.
    unit = 1;
    ++exponent;
  }
  const double step = static_cast<double>(unit) * std::pow(10.0, exponent);
  // Rounding inward keeps ticks within the range: from -3 with step 2 the first multiple is -1, at
  // -2.
  const double first = std::ceil(from / step), last = std::floor(to / step);
  if (last - first > 1000) return ticks;
  for (double k = first; k <= last; ++k) {
    const auto multiple = static_cast<std::int64_t>(k) * unit;
    ticks.push_back(
        {static_cast<double>(multiple) * std::pow(10.0, exponent), tickLabel(multiple, exponent)});
  }
  return ticks;
}

}  // namespace orv

#pragma once
// What the graph's files share: the Real context they compute in, the conversions between
// machine doubles and DecimalNumbers, and one evaluation of a formula at a DecimalNumber x.
#include <cstdint>
#include <string>
#include <vector>

#include "numbers/integer/scratch.h"
#include "tools/graph/graph.h"

namespace orv {

// Real at the given precision for the scope's life; the caller's type and precision come back.
class GraphRealScope {
 public:
  explicit GraphRealScope(std::int64_t digits);
  ~GraphRealScope();
  GraphRealScope(const GraphRealScope&) = delete;
  GraphRealScope& operator=(const GraphRealScope&) = delete;

 private:
  std::uint32_t type_;
  std::int64_t digits_;
};

// x (finite) at the current precision, from its 17 significant digits.
void decFromDouble(Limb* dst, double x);
// The nearest double of a finite x; false for infinity, NaN and overflow of the double range.
bool decToDouble(const Limb* x, double& out);

// f at x into result (both at the current precision); false when the formula fails there.
bool evaluateAtDecimal(const std::u16string& formula, const std::vector<GraphVariable>& variables,
                       const Limb* x, Limb* result);

// Words of one number at the current precision.
std::size_t graphWords();

}  // namespace orv

// The elementary functions against a committed table of reference values (mpmath at twice the
// precision): equal to the last digit, or one unit off where the exact value lies within one
// guard-digit unit of a rounding boundary.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "numbers/functions/function_test_support.h"

namespace orv {
namespace {

struct ReferenceCase {
  const char* function;
  int precision;
  const char* first;
  const char* second;
  const char* value;
  bool near;
};

#include "numbers/functions/reference_values.inc"

using testing::num;
using testing::show;

// True when x and y differ by at most one unit in the last place of the larger.
bool oneUnitApart(const Limb* x, const Limb* y) {
  if (decIsSpecial(x) || decIsSpecial(y)) return false;
  std::vector<Limb> d(decWords());
  decSubtract(d.data(), x, y);
  const std::int64_t last = std::max(decExponent(x), decExponent(y)) - gDecimal.precisionDigits + 1;
  return decCompare(d.data(), num("1e" + std::to_string(last)).data(), true) <= 0;
}

void check(const ReferenceCase& c) {
  resetArithmeticContext();
  decSetPrecision(c.precision);
  const std::size_t before = scratchLimbsInUse();
  std::vector<Limb> a = num(c.first);
  std::vector<Limb> b = c.second != nullptr ? num(c.second) : num("0");
  std::vector<Limb> r(decWords());
  ASSERT_TRUE(testing::evaluateFunction(c.function, r.data(), a.data(), b.data())) << c.function;
  EXPECT_EQ(gDecimal.precisionDigits, c.precision);
  EXPECT_EQ(scratchLimbsInUse(), before);
  EXPECT_EQ(arithmeticError(), 0u) << c.function << "(" << c.first << ")";
  const std::vector<Limb> expected = num(c.value);
  if (r == expected) return;
  const std::string where = std::string(c.function) + "(" + c.first +
                            (c.second ? std::string(", ") + c.second : "") + ") at " +
                            std::to_string(c.precision);
  if (c.near && oneUnitApart(r.data(), expected.data())) return;
  const std::string got = show(r.data()), want = show(expected.data());
  auto cut = [](const std::string& t) {
    return t.size() <= 80 ? t : t.substr(0, 30) + "..." + t.substr(t.size() - 45);
  };
  ADD_FAILURE() << where << "\n got      " << cut(got) << "\n expected " << cut(want);
}

TEST(FunctionReference, TableAt16And50And500Digits) {
  for (const ReferenceCase& c : kReferenceCases) check(c);
  resetArithmeticContext();
}

TEST(FunctionReference, LongCasesAt5000Digits) {
  for (const ReferenceCase& c : kLongReferenceCases) check(c);
  resetArithmeticContext();
}

}  // namespace
}  // namespace orv

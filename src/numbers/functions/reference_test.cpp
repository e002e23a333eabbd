// The elementary functions against a committed table of reference values (mpmath at twice the
// precision): equal to the last digit, or one unit off where the exact value lies within one
// guard-digit unit of a rounding boundary.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "numbers/decimal/conversions.h"
#include "numbers/decimal/test_numbers.h"
#include "numbers/functions/functions.h"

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

std::int64_t wordOf(const char* text) { return std::stoll(text); }

// Computes the named function at the current precision; false when the name is unknown.
bool evaluate(const std::string& f, Limb* r, const Limb* a, const Limb* b, const ReferenceCase& c) {
  using Unary = void (*)(Limb*, const Limb*);
  using Binary = void (*)(Limb*, const Limb*, const Limb*);
  struct U {
    const char* name;
    Unary fn;
  };
  struct B {
    const char* name;
    Binary fn;
  };
  static const U unary[] = {
      {"sqrt", decSqrt},   {"cbrt", decCbrt},   {"exp", decExp},     {"exp10", decExp10},
      {"exp2", decExp2},   {"ln", decLn},       {"log2", decLog2},   {"log10", decLog10},
      {"sinh", decSinh},   {"cosh", decCosh},   {"tanh", decTanh},   {"asinh", decAsinh},
      {"acosh", decAcosh}, {"atanh", decAtanh}, {"fact", decFact},
  };
  static const B binary[] = {
      {"logx", decLogx}, {"power", decPower}, {"root", decRoot},
      {"ncr", decNcr},   {"npr", decNpr},
  };
  for (const U& u : unary) {
    if (f == u.name) {
      u.fn(r, a);
      return true;
    }
  }
  for (const B& bn : binary) {
    if (f == bn.name) {
      bn.fn(r, a, b);
      return true;
    }
  }
  if (f == "sin") decSin(r, a);
  else if (f == "cos") decCos(r, a);
  else if (f == "tan") decTan(r, a);
  else if (f == "sind") decSin(r, a, kDegrees);
  else if (f == "cosg") decCos(r, a, kGrads);
  else if (f == "asin") decAsin(r, a);
  else if (f == "acos") decAcos(r, a);
  else if (f == "atan") decAtan(r, a);
  else if (f == "atand") decAtan(r, a, kDegrees);
  else if (f == "atan2") decArg(r, a, b);
  else return false;
  (void)c;
  (void)wordOf;
  return true;
}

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
  ASSERT_TRUE(evaluate(c.function, r.data(), a.data(), b.data(), c)) << c.function;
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

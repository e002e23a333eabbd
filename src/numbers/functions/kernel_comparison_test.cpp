// Whole function evaluations with the fast short product against the same evaluations with the
// literal schoolbook: every word of the result must agree, on random full-length arguments at
// precisions below and above the one where the fast kernel turns to Karatsuba squares, on the
// scalar kernels and, where the processor has it, on the vector one.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "numbers/decimal/decimal_internal.h"
#include "numbers/decimal/vector_columns.h"
#include "numbers/functions/function_test_support.h"

namespace orv {
namespace {

using testing::num;

// A random number with `digits` significant digits and `whole` digits before the point.
std::string randomNumber(std::mt19937_64& random, int digits, int whole, bool negative) {
  std::string text = negative ? "-" : "";
  for (int i = 0; i < digits; ++i) {
    if (i == whole) text += whole == 0 ? "0." : ".";
    const int first = i == 0 ? 1 : 0;
    text += static_cast<char>('0' + first + static_cast<int>(random() % (10 - first)));
  }
  return text;
}

struct KernelGuard {
  ~KernelGuard() {
    gShortProductKernel = decShortProduct;
    gShortProductVectors = vectorColumnsAvailable();
  }
};

TEST(KernelComparison, FunctionsAgreeWithTheLiteralProduct) {
  struct Case {
    const char* function;
    int whole;  // digits before the point of the arguments
    bool signs;
  };
  const Case cases[] = {{"exp", 1, true},  {"ln", 2, false},   {"sin", 1, true},
                        {"atan", 1, true}, {"sqrt", 3, false}, {"asinh", 1, true}};
  std::mt19937_64 random(20261216);
  KernelGuard restore;
  for (const int precision : {1900, 3500, 5500}) {
    resetArithmeticContext();
    decSetPrecision(precision);
    for (const Case& c : cases) {
      for (int round = 0; round < 2; ++round) {
        const bool negative = c.signs && round == 1;
        const std::vector<Limb> x = num(randomNumber(random, precision, c.whole, negative));
        std::vector<Limb> fast(decWords()), literal(decWords());
        gShortProductKernel = decShortProductLiteral;
        ASSERT_TRUE(testing::evaluateFunction(c.function, literal.data(), x.data(), nullptr));
        gShortProductKernel = decShortProduct;
        for (const bool vectors : {false, true}) {
          if (vectors && !vectorColumnsAvailable()) continue;
          gShortProductVectors = vectors;
          ASSERT_TRUE(testing::evaluateFunction(c.function, fast.data(), x.data(), nullptr));
          EXPECT_EQ(fast, literal) << c.function << " at " << precision << " digits"
                                   << (vectors ? ", vector kernel" : ", scalar kernels");
        }
        EXPECT_EQ(arithmeticError(), 0) << c.function;
      }
    }
  }
}

}  // namespace
}  // namespace orv

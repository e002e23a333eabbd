#include "numbers/decimal/context.h"
#include "numbers/cancel.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(ArithmeticError, FirstErrorWinsAndScopesRestoreIt) {
  resetArithmeticContext();
  recordArithmeticError(kErrOverflow);
  recordArithmeticError(kErrUndefined);
  EXPECT_EQ(arithmeticError(), kErrOverflow);

  // Inside a scope the caller's error is hidden; a scope's own error is visible there...
  std::uint32_t saved = openErrorScope();
  EXPECT_EQ(arithmeticError(), 0u);
  recordArithmeticError(kErrDivisionByZero);
  EXPECT_EQ(arithmeticError(), kErrDivisionByZero);
  closeErrorScope(saved);
  // ...but the caller's earlier error survives it.
  EXPECT_EQ(arithmeticError(), kErrOverflow);

  // Without an earlier error, the scope's error stays.
  clearArithmeticError();
  saved = openErrorScope();
  recordArithmeticError(kErrDivisionByZero);
  closeErrorScope(saved);
  EXPECT_EQ(arithmeticError(), kErrDivisionByZero);
  resetArithmeticContext();
  EXPECT_EQ(arithmeticError(), 0u);
}

TEST(ArithmeticContext, StartUpValues) {
  gDecimal.precisionDigits = 40;
  computationCancel().request();
  resetArithmeticContext();
  EXPECT_EQ(gDecimal.precisionDigits, 16);
  EXPECT_EQ(gDecimal.limbCount, 1);
  EXPECT_EQ(gDecimal.topLimbDigits, 16);
  EXPECT_EQ(gDecimal.overflowIsError, 1);
  EXPECT_EQ(gDecimal.underflowIsError, 0);
  EXPECT_EQ(gDecimal.infinitySymbol, 1);
  EXPECT_FALSE(computationCancel().requested());
}

}  // namespace
}  // namespace orv

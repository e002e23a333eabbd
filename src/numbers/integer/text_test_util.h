#pragma once
// For the tests of integer and fraction texts: the integer fixture (width reset, scratch top
// checked) with the separators and exponent letters reset as well.
#include "numbers/decimal/number_text.h"
#include "numbers/integer/big_test_util.h"

namespace orv::test {

class IntegerTextFixture : public IntegerTest {
 protected:
  void SetUp() override {
    IntegerTest::SetUp();
    resetNumberTextSettings();
  }
  void TearDown() override {
    resetNumberTextSettings();
    IntegerTest::TearDown();
  }
};

}  // namespace orv::test

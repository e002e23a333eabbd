#pragma once
// Evaluating a formula in a given number type for the tests, and writing the result as text.
#include <gtest/gtest.h>

#include <string>

#include "app/text_buffer.h"
#include "app/ui_text.h"
#include "formula/formula.h"
#include "formula/formula_error.h"
#include "numbers/decimal/complex.h"
#include "numbers/decimal/context.h"
#include "numbers/decimal/number_text.h"
#include "numbers/decimal/number_value.h"
#include "numbers/integer/integer_text.h"
#include "numbers/integer/rational.h"
#include "numbers/integer/width.h"

namespace orv::test {

// Real and Complex at 16 digits, integers and fractions at a width of 100 digits.
inline void useType(NumberType type) {
  setNumberType(type);
  decSetPrecision(16);
  setIntegerWidthFromDigits(100);
}

inline std::string narrow(std::u16string_view s) { return std::string(s.begin(), s.end()); }

// The value in its plain text form; "inexact" results get a trailing "~".
inline std::string valueText(const Limb* x, bool inexact) {
  std::u16string text(4000, u'\0');
  std::int64_t n = 0;
  switch (currentNumberType()) {
    case NumberType::Real: {
      TextBuffer out = makeTextBuffer(text.data(), 3999);
      decFormat(out, x, 0);
      n = out.length;
      break;
    }
    case NumberType::Complex: n = cplxFormat(text.data(), 3999, x, 0); break;
    case NumberType::UnsignedInteger: {
      TextBuffer out = makeTextBuffer(text.data(), 3999);
      formatUnsigned(out, x, 0);
      n = out.length;
      break;
    }
    case NumberType::Rational: n = formatRational(text.data(), 3999, x, 0); break;
  }
  text.resize(static_cast<std::size_t>(n));
  return narrow(text) + (inexact ? "~" : "");
}

struct Outcome {
  std::string text;  // the value, or "#code@position"
  unsigned char* heapBefore;
  unsigned char* heapAfter;
};

inline Outcome evaluate(const std::u16string& formula, const FormulaVariable* variables = nullptr,
                        std::int64_t count = 0) {
  std::vector<Limb> result(valSize() / sizeof(Limb) + 1);
  FormulaContext c;
  c.text = formula.c_str();
  c.variables = variables;
  c.variableCount = count;
  c.result = result.data();
  unsigned char* before = heapTop();
  evaluateFormula(c);
  EXPECT_EQ(arithmeticError(), 0u);
  EXPECT_EQ(scratchLimbsInUse(), 0u);
  if (c.error != 0)
    return {"#" + std::to_string(c.error) + "@" + std::to_string(c.errorPosition), before, heapTop()};
  return {valueText(result.data(), c.inexact != 0), before, heapTop()};
}

// A fresh context, a number heap for the thread and English messages.
class FormulaFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    resetArithmeticContext();
    resetIntegerWidth();
    resetNumberTextSettings();
    heapCreate();
    selectLanguage(kLanguageEnglish);
  }
  void TearDown() override {
    heapDestroy();
    resetArithmeticContext();
    resetIntegerWidth();
  }
};

}  // namespace orv::test

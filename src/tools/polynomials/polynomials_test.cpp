/*
 * Drives the polynomial page as a user would: texts go into the cells of a PolynomialPage, an
 * operation runs on it, and the output text, result texts and pending application error are
 * compared with hand-worked values. The fixture opens a thread heap, fixes the language and clears
 * the error before each test, then checks that the heap is back at its old top and resets the
 * shared number settings. Errors are reported through thread-wide or global state rather than by
 * run(), so a test has to read them before clearing them. The remaining tests cover the texts,
 * enabling rules, row helpers and layout around the operations.
 */
#include "tools/polynomials/polynomials.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_error.h"
#include "app/ui_text.h"
#include "app/unicode.h"
#include "numbers/decimal/context.h"
#include "numbers/decimal/number_text.h"
#include "numbers/integer/width.h"

namespace orv {
namespace {

class PolynomialPageTest : public ::testing::Test {
 protected:
  // The heap mark is taken before the test body runs, so TearDown compares against a state without
  // any polynomials. Choosing English here also undoes a switch to German made by an earlier test,
  // which is why TearDown leaves the language alone.
  void SetUp() override {
    top_ = heapTop();
    selectLanguage(kLanguageEnglish);
    clearAppError();
  }
  void TearDown() override {
    EXPECT_EQ(heapTop(), top_);  // every operation gives its polynomials back
    clearAppError();
    resetArithmeticContext();
    resetIntegerWidth();
    resetNumberTextSettings();
  }

  // Row r from the highest degree down, ending at a0.
  static void setRow(PolynomialPage& page, int row, const std::vector<std::u16string>& cells) {
    // The coefficient of x^k belongs in column kMaxPolynomialDegree - k, so rows of any length end
    // in the same last column. With a maximum degree of 20, three texts give degree 2 and fill
    // columns 18, 19 and 20. An empty list gives degree -1 and writes nothing; columns left of the
    // given texts keep what they held.
    const int degree = static_cast<int>(cells.size()) - 1;
    for (int k = degree; k >= 0; --k) page.cells[row][kMaxPolynomialDegree - k] = cells[degree - k];
  }
  static std::string run(PolynomialPage& page, PolynomialOperation operation) {
    runPolynomialOperation(page, operation);
    return utf16ToUtf8(page.output);
  }
  // Reads the pending error's arguments, so it must be called before clearAppError().
  static std::string argument(int i) { return utf16ToUtf8(appError().argument[i]); }

  ThreadHeapScope heap_;
  unsigned char* top_ = nullptr;
};

// Up to degree 4 all terms are written out; from degree 5 on only the two highest and the two
// lowest remain around an ellipsis. Degrees 4 and 5 pin down that boundary.
TEST_F(PolynomialPageTest, GeneralForm) {
  const struct {
    char16_t letter;
    int degree;
    const char16_t* form;
  } cases[] = {
      {u'a', 0, u"a0"},
      {u'a', 1, u"a1*x + a0"},
      {u'a', 3, u"a3*x^3 + a2*x^2 + a1*x + a0"},
      {u'a', 4, u"a4*x^4 + a3*x^3 + a2*x^2 + a1*x + a0"},
      {u'a', 5, u"a5*x^5 + a4*x^4 + ... + a1*x + a0"},
      {u'a', 6, u"a6*x^6 + a5*x^5 + ... + a1*x + a0"},
      {u'b', 20, u"b20*x^20 + b19*x^19 + ... + b1*x + b0"},
      {u'r', 100, u"r100*x^100 + r99*x^99 + ... + r1*x + r0"},
  };
  for (const auto& c : cases) {
    // One unit more than the capacity given to the buffer, for the terminating zero that the
    // comparison below relies on.
    char16_t storage[81];
    TextBuffer out = makeTextBuffer(storage, 80);
    appendGeneralForm(out, c.letter, c.degree);
    finish(out);
    EXPECT_EQ(std::u16string(storage), c.form) << c.degree;
  }
}

TEST_F(PolynomialPageTest, InstructionsInBothLanguages) {
  char16_t text[kInstructionsCapacity + 1];
  // Degree 5 puts the shortened general form into the sentence, degree 1 below the full one.
  polynomialInstructions(text, 5);
  EXPECT_EQ(std::u16string(text),
            u"Enter the coefficients of the polynomials Pi(x) = a5*x^5 + a4*x^4 + ... + a1*x + "
            u"a0 into the data grid. Empty text cells are read as 0.");
  selectLanguage(kLanguageGerman);
  polynomialInstructions(text, 1);
  EXPECT_EQ(std::u16string(text),
            u"Geben Sie die Koeffizienten der Polynome Pi(x) = a1*x + a0 in das Datengitter "
            u"ein. Leere Textzellen werden als 0 eingelesen.");
  EXPECT_EQ(appErrorCode(), 0u);
}

TEST_F(PolynomialPageTest, OutputOfTheFiveOperations) {
  struct Case {
    NumberType type;
    int count;
    std::vector<std::vector<std::u16string>> rows;
    PolynomialOperation operation;
    const char* output;
  };
  // The heading follows the true degree of the result: in the difference x^2 cancels, leaving 2x -
  // x/2 = 3/2 x and 3 - 1 = 2, so it starts at b1. Division prints quotient and remainder apart:
  // x^2 + 1 = 2x * x/2 + 1. For a power, P1 supplies the exponent as a constant, and a blank P1
  // counts as exponent 0.
  const Case cases[] = {
      {NumberType::Rational,
       2,
       {{u"1", u"1"}, {u"1", u"1"}},
       PolynomialOperation::Product,
       "P0(x) * P1(x) = b2*x^2 + b1*x + b0\r\n\r\nb2 = 1\r\nb1 = 2\r\nb0 = 1\r\n"},
      // Empty cells are zero.
      {NumberType::Real, 2, {}, PolynomialOperation::Sum, "P0(x) + P1(x) = b0\r\n\r\nb0 = 0\r\n"},
      {NumberType::Rational,
       3,
       {{u"1", u"2", u"3"}, {u"1", u"0", u"1"}, {u"", u"1/2", u" "}},
       PolynomialOperation::Difference,
       "P0(x) - P1(x) - P2(x) = b1*x + b0\r\n\r\nb1 = 3/2\r\nb0 = 2\r\n"},
      {NumberType::Rational,
       2,
       {{u"1", u"0", u"1"}, {u"", u"2", u"0"}},
       PolynomialOperation::Division,
       "P0(x) / P1(x) = b1*x + b0    Remainder    r0\r\n\r\nb1 = 1/2\r\nb0 = 0\r\n\r\nr0 = 1\r\n"},
      {NumberType::Rational,
       2,
       {{u"", u"1", u"1"}, {u"", u"", u"3"}},
       PolynomialOperation::Power,
       "P0(x) ^ 3 = b3*x^3 + b2*x^2 + b1*x + b0\r\n\r\nb3 = 1\r\nb2 = 3\r\nb1 = 3\r\nb0 = 1\r\n"},
      {NumberType::Real,
       2,
       {{u"1", u"0"}, {u"", u""}},
       PolynomialOperation::Power,
       "P0(x) ^ 0 = b0\r\n\r\nb0 = 1\r\n"},
      // Cells are formulas; results are rounded to the digit count.
      {NumberType::Real,
       2,
       {{u"2^3", u"1/3"}, {u"", u"1/3"}},
       PolynomialOperation::Sum,
       "P0(x) + P1(x) = b1*x + b0\r\n\r\nb1 = 8\r\nb0 = 0.6666666667\r\n"},
      {NumberType::Complex,
       2,
       {{u"1", u"-i"}, {u"1", u"i"}},
       PolynomialOperation::Product,
       "P0(x) * P1(x) = b2*x^2 + b1*x + b0\r\n\r\nb2 = 1\r\nb1 = 0\r\nb0 = 1\r\n"},
  };
  for (const Case& c : cases) {
    PolynomialPage page;
    page.type = c.type;
    page.count = c.count;
    // Rows a case doesn't list stay blank and so enter the operation as zero polynomials.
    for (std::size_t r = 0; r < c.rows.size(); ++r) setRow(page, static_cast<int>(r), c.rows[r]);
    EXPECT_EQ(run(page, c.operation), c.output);
    EXPECT_EQ(appErrorCode(), 0u) << c.output;
    EXPECT_TRUE(page.resultReady);
  }
}

TEST_F(PolynomialPageTest, ResultTextsGoBackIntoTheGrid) {
  PolynomialPage page;
  page.type = NumberType::Rational;
  page.groupDigits = true;
  // (x^2 + 1234)(x^2 + x - 1/2) = x^4 + x^3 + 2467/2 x^2 + 1234 x - 617. The result texts are
  // indexed by degree, lowest first, the reverse of the grid's columns.
  setRow(page, 0, {u"1", u"0", u"1234"});
  setRow(page, 1, {u"1", u"1", u"-1/2"});
  run(page, PolynomialOperation::Product);
  ASSERT_TRUE(page.resultReady);
  EXPECT_EQ(page.resultTexts[4], u"1");
  EXPECT_EQ(page.resultTexts[0], u"-617");
  EXPECT_EQ(page.resultTexts[2], u"2'467/2");
  EXPECT_EQ(page.resultTexts[1], u"1'234");
  EXPECT_TRUE(page.resultTexts[5].empty());

  // Degree 4 does not fit the grid of degree 2: the grid grows, P0 is the product.
  EXPECT_TRUE(copyResultToRow(page, 0));
  // The true returned above says that the grid had to widen; the second copy below returns false
  // because degree 4 fits by then.
  EXPECT_EQ(page.maxDegree, 4);
  EXPECT_EQ(page.cells[0][kMaxPolynomialDegree - 1], u"1'234");
  EXPECT_TRUE(page.cells[0][kMaxPolynomialDegree - 5].empty());
  // Reading the grouped texts back gives the same polynomial: P0 - P0 * 1 = 0.
  clearPolynomialRow(page, 1);
  // With P1 = 1 the product is P0 itself, so a wrongly read grouped text would show up in the
  // result. Copying that product over P1 then makes the difference vanish.
  page.cells[1][kMaxPolynomialDegree] = u"1";
  run(page, PolynomialOperation::Product);
  EXPECT_EQ(page.resultTexts[1], u"1'234");
  EXPECT_FALSE(copyResultToRow(page, 1));
  EXPECT_EQ(run(page, PolynomialOperation::Difference), "P0(x) - P1(x) = b0\r\n\r\nb0 = 0\r\n");

  clearPolynomialRows(page);
  EXPECT_EQ(run(page, PolynomialOperation::Sum), "P0(x) + P1(x) = b0\r\n\r\nb0 = 0\r\n");
}

TEST_F(PolynomialPageTest, ColumnsAboveTheMaximumDegreeAreNotRead) {
  PolynomialPage page;
  page.type = NumberType::Rational;
  page.maxDegree = 1;
  // The y would raise a coefficient error if its column were read, so a plain result proves that
  // the column was skipped.
  setRow(page, 0, {u"y", u"1", u"1"});  // a2 is hidden
  EXPECT_EQ(run(page, PolynomialOperation::Sum),
            "P0(x) + P1(x) = b1*x + b0\r\n\r\nb1 = 1\r\nb0 = 1\r\n");
}

TEST_F(PolynomialPageTest, ErrorsStopTheOperation) {
  // 1030 units, the longest text still accepted: the case with this text succeeds, and the one
  // with a single further space is refused.
  const std::u16string longest = std::u16string(1029, u' ') + u"1";
  struct Case {
    std::vector<std::vector<std::u16string>> rows;
    PolynomialOperation operation;
    std::uint32_t code;
    std::vector<std::string> arguments;
  };
  // An exponent has to be a constant whole number of at most 20, so 5/2, x + 2 and 21 share one
  // error. The exponent 11 is allowed, but (x^2)^11 would have degree 22, which is reported as a
  // degree error instead. A 1/0 inside a cell counts as a bad coefficient, unlike division by a
  // zero polynomial.
  const Case cases[] = {
      {{{u"", u"y", u"1"}},
       PolynomialOperation::Sum,
       kAppErrPolynomialCoefficient,
       {"a1", "P0(x)"}},
      {{{}, {u"", u"", u"1+"}},
       PolynomialOperation::Product,
       kAppErrPolynomialCoefficient,
       {"a0", "P1(x)"}},
      {{{u"", longest + u" ", u""}},
       PolynomialOperation::Sum,
       kAppErrPolynomialCoefficientTooLong,
       {"a1", "P0(x)", "?"}},
      {{{u"", u"", longest}}, PolynomialOperation::Sum, 0, {}},
      {{{u"", u"1", u"0"}, {u"", u"", u"0"}},
       PolynomialOperation::Division,
       kAppErrDivisionByZero,
       {}},
      {{{u"", u"1", u"0"}, {u"", u"", u"5/2"}},
       PolynomialOperation::Power,
       kAppErrPolynomialPower,
       {"P1(x)", "20"}},
      {{{u"", u"1", u"0"}, {u"", u"1", u"2"}},
       PolynomialOperation::Power,
       kAppErrPolynomialPower,
       {"P1(x)", "20"}},
      {{{u"", u"1", u"0"}, {u"", u"", u"21"}},
       PolynomialOperation::Power,
       kAppErrPolynomialPower,
       {"P1(x)", "20"}},
      {{{u"1", u"0", u"0"}, {u"", u"", u"11"}},
       PolynomialOperation::Power,
       kAppErrPolynomialDegree,
       {"20"}},
      {{{u"", u"1", u"0"}, {u"", u"", u"1/0"}},
       PolynomialOperation::Sum,
       kAppErrPolynomialCoefficient,
       {"a0", "P1(x)"}},
  };
  for (const Case& c : cases) {
    PolynomialPage page;
    page.type = NumberType::Rational;
    // A leftover from an earlier result, at a degree no case here produces; it must be gone after
    // failed and successful runs alike.
    page.resultTexts[3] = u"old";
    for (std::size_t r = 0; r < c.rows.size(); ++r) setRow(page, static_cast<int>(r), c.rows[r]);
    const std::string output = run(page, c.operation);
    EXPECT_EQ(appErrorCode(), c.code) << output;
    // Compares just the arguments a case lists; the formula's own message, the third one, has its
    // own test below.
    for (std::size_t i = 0; i < c.arguments.size(); ++i) EXPECT_EQ(argument(i), c.arguments[i]);
    EXPECT_EQ(page.resultReady, c.code == 0);
    EXPECT_TRUE(page.resultTexts[3].empty());
    if (c.code != 0) {
      EXPECT_EQ(output, "");
    }
    // The loop stays within one test, so SetUp doesn't run between cases and an old code would
    // carry over into the next.
    clearAppError();
  }
}

TEST_F(PolynomialPageTest, FormulaErrorMessageInTheThirdArgument) {
  PolynomialPage page;
  page.type = NumberType::Real;
  page.cells[0][kMaxPolynomialDegree] = u"y";
  run(page, PolynomialOperation::Sum);
  ASSERT_EQ(appErrorCode(), kAppErrPolynomialCoefficient);
  ErrorMessage message;
  ASSERT_TRUE(takePendingError(message));
  const std::string text = utf16ToUtf8(message.text);
  // rfind with start position 0 can match only at the beginning, which makes this a prefix test.
  EXPECT_EQ(text.rfind("Error evaluating coefficient \"a0\" in polynomial \"P0(x)\": ", 0), 0u)
      << text;
  // The prefix checked above contains no 1, so the digit has to come from the formula's message.
  EXPECT_NE(text.find('1'), std::string::npos) << text;  // the position of the y
}

TEST_F(PolynomialPageTest, GermanRemainderAndTheTwoOperandButtons) {
  selectLanguage(kLanguageGerman);
  PolynomialPage page;
  page.type = NumberType::Rational;
  setRow(page, 0, {u"1", u"0", u"0"});
  setRow(page, 1, {u"", u"1", u"1"});
  // x^2 = (x + 1)(x - 1) + 1; of the output only the word for the remainder depends on the
  // language.
  EXPECT_EQ(run(page, PolynomialOperation::Division),
            "P0(x) / P1(x) = b1*x + b0    Rest    r0\r\n\r\nb1 = 1\r\nb0 = -1\r\n\r\nr0 = 1\r\n");
  EXPECT_TRUE(divisionAndPowerEnabled(2));
  EXPECT_FALSE(divisionAndPowerEnabled(3));
}

TEST_F(PolynomialPageTest, EnablingRules) {
  EXPECT_FALSE(divisionAndPowerEnabled(12));
  EXPECT_FALSE(digitsEnabled(NumberType::Rational));
  EXPECT_TRUE(digitsEnabled(NumberType::Real));
  EXPECT_TRUE(digitsEnabled(NumberType::Complex));
  // The result buttons follow a result: none before, none after a failed operation.
  PolynomialPage page;
  EXPECT_FALSE(page.resultReady);
  setRow(page, 0, {u"1", u"1"});
  run(page, PolynomialOperation::Sum);
  EXPECT_TRUE(page.resultReady);
  // Row 0 keeps its valid texts, so the failure comes from this row alone and has to withdraw the
  // earlier result.
  setRow(page, 1, {u"y", u"1"});
  run(page, PolynomialOperation::Sum);
  EXPECT_FALSE(page.resultReady);
}

TEST_F(PolynomialPageTest, RowsGivenFromTheHighestDegreeWidenTheGrid) {
  PolynomialPage page;
  page.maxDegree = 1;
  const std::u16string quartic[] = {u"1", u"", u"2", u"", u"3"};
  // Five texts mean degree 4, which exceeds the maximum of 1, hence the widening and the true
  // result. The blank texts for a3 and a1 still take up their columns.
  EXPECT_TRUE(setPolynomialRow(page, 1, quartic, 5));
  EXPECT_EQ(page.maxDegree, 4);
  EXPECT_EQ(page.cells[1][16], u"1");  // a4
  EXPECT_EQ(page.cells[1][18], u"2");  // a2
  EXPECT_EQ(page.cells[1][20], u"3");  // a0
  const std::u16string line[] = {u"7", u"8"};
  EXPECT_FALSE(setPolynomialRow(page, 1, line, 2));  // the old texts go, the grid stays wide
  EXPECT_EQ(page.maxDegree, 4);
  EXPECT_TRUE(page.cells[1][16].empty());
  EXPECT_EQ(page.cells[1][19], u"7");
  EXPECT_EQ(page.cells[1][20], u"8");
}

TEST_F(PolynomialPageTest, LayoutGivesTheGridAThirdOfTheHeight) {
  // h = H - 175; grid 36 % of h less 5, output below it with 64 % of h less 5.
  struct Row {
    int width, height;
    PolynomialLayout expected;
  };
  // Fractions are dropped: for height 420, h = 245, so 88.2 - 5 gives 83 and 156.8 - 5 gives 151.
  // The fourth and seventh values depend on the width alone (505 - 20 = 485, 505 - 85 = 420), as
  // the first and last rows show with equal widths and different heights.
  const Row rows[] = {
      {505, 420, {83, 193, 151, 485, 357, 387, 420}},
      {800, 600, {148, 258, 267, 780, 537, 567, 715}},
      {505, 301, {40, 150, 75, 485, 238, 268, 420}},
  };
  for (const Row& r : rows) EXPECT_EQ(polynomialLayout(r.width, r.height), r.expected) << r.height;
}

}  // namespace
}  // namespace orv

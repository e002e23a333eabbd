// The equation solvers and the page's result lines. Expected roots are worked by hand or built
// into the polynomial from its factors, so every expectation is known before solving.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "app/app_error.h"
#include "app/runner_test_support.h"
#include "app/ui_text.h"
#include "app/unicode.h"
#include "numbers/cancel.h"
#include "numbers/decimal/complex.h"
#include "numbers/decimal/context.h"
#include "numbers/decimal/decimal.h"
#include "numbers/decimal/number_text.h"
#include "numbers/integer/big_unsigned.h"
#include "numbers/integer/rational.h"
#include "numbers/integer/width.h"
#include "tools/equations/equation_page_logic.h"
#include "tools/equations/equations.h"
#include "tools/equations/square_free.h"

namespace orv {
namespace {

// Every test starts from the start-up context with a heap of its own.
class EquationTest : public ::testing::Test {
 protected:
  // Precision, integer width, text settings, language and the pending error are shared state that
  // the solvers and formatters read. Resetting them all keeps a test independent of the one before
  // it.
  void SetUp() override {
    resetArithmeticContext();
    resetIntegerWidth();
    resetNumberTextSettings();
    clearAppError();
    selectLanguage(kLanguageEnglish);
    heapCreate();
  }
  // Clears the error as well, so that a failure a test raised on purpose does not reach the next
  // one.
  void TearDown() override {
    heapDestroy();
    clearAppError();
    resetIntegerWidth();
    resetArithmeticContext();
  }
};

// Formats twice: the call without a buffer returns the length, the second one writes. The extra
// character holds the terminator and is cut off again by the last resize.
std::string valueText(const Limb* z) {
  std::u16string text(static_cast<std::size_t>(cplxFormat(nullptr, 0, z, 0)) + 1, u'\0');
  text.resize(static_cast<std::size_t>(cplxFormat(text.data(), text.size() - 1, z, 0)));
  return utf16ToUtf8(text);
}

// Each root as "value [multiplicity]" and, with an exact text, " {text}".
std::vector<std::string> rootLines(const RootList& roots) {
  // A count of -1 yields an empty list, the same as no roots at all, so solve looks for a failure
  // before it calls this.
  std::vector<std::string> lines;
  for (std::int64_t k = 0; k < roots.count; ++k) {
    const RootEntry& e = roots.entries[k];
    std::string line = valueText(e.value) + " [" + std::to_string(e.multiplicity) + "]";
    if (e.exact[0] != 0) line += " {" + utf16ToUtf8(e.exact) + "}";
    lines.push_back(line);
  }
  return lines;
}

// Coefficients from the highest down, as complex number texts (numeric) or fractions (exact).
std::vector<std::string> solve(const std::vector<std::string>& coefficients, std::int64_t digits,
                               std::uint32_t flags, bool exact) {
  // Runs one solver from start to finish on texts. The precision and integer width must be set
  // before anything is reserved, because the size of a complex number and of a Rational depends on
  // them.
  const int n = static_cast<int>(coefficients.size()) - 1;
  decSetPrecision(workingPrecision(digits, n));
  setIntegerWidthFromLimbs(2);
  RootList roots;
  reserveRootList(roots, n);
  ScratchMark mark;
  const std::size_t words = exact ? rationalWords() : cplxWords();
  Limb* a = scratchAllocate(words * static_cast<std::size_t>(n + 1));
  for (int k = 0; k <= n; ++k) {
    // The texts come highest first but the solvers want a_0 first, hence n - k. For {"2", "3"}
    // slot 0 gets 3 and slot 1 gets 2.
    const std::u16string text = u16FromAscii(coefficients[static_cast<std::size_t>(n - k)]);
    const auto length = static_cast<std::int64_t>(text.size());
    if (exact)
      parseRational(a + k * words, text.data(), length, 0);
    else
      cplxParse(a + k * words, text.data(), length, 0);
  }
  // A text that did not parse shows up here and not as a puzzling wrong root.
  EXPECT_EQ(arithmeticError(), 0u);
  if (exact)
    solvePolynomialExact(a, n, digits, flags, roots);
  else
    solvePolynomialNumeric(a, n, digits, flags, roots);
  // A failure becomes a single line such as "error 9003", so the comparison in the test fails with
  // the code in view.
  if (roots.count < 0) return {"error " + std::to_string(appErrorCode())};
  return rootLines(roots);
}

using Lines = std::vector<std::string>;

TEST_F(EquationTest, NumericRootsInOrderWithMultiplicities) {
  struct Row {
    std::vector<std::string> coefficients;
    std::uint32_t flags;
    Lines expected;
  };
  // The rows also fix the order: real roots ascending, then the others. So 1 comes before -1-2i
  // although its real part is larger. A double root is one line with [2], or two lines with [1]
  // under KeepDuplicates.
  const Row rows[] = {
      {{"1", "0", "-1"}, 0, {"-1 [1]", "1 [1]"}},
      {{"1", "0", "1"}, 0, {"-i [1]", "i [1]"}},
      {{"1", "0", "1"}, RealRootsOnly, {}},
      {{"1", "-2", "1"}, 0, {"1 [2]"}},
      {{"1", "-2", "1"}, KeepDuplicates, {"1 [1]", "1 [1]"}},
      {{"1", "0", "0", "0"}, 0, {"0 [3]"}},
      {{"1", "0", "-1", "0", "0"}, 0, {"-1 [1]", "0 [2]", "1 [1]"}},
      {{"2", "3"}, 0, {"-1.5 [1]"}},
      {{"3", "1"}, 0, {"-0.3333333333 [1]"}},
      {{"1", "-6", "11", "-6"}, 0, {"1 [1]", "2 [1]", "3 [1]"}},
      // roots with mean 1 leave both start values on Re z = 1 until nudged off it
      {{"1", "-2", "-24"}, 0, {"-4 [1]", "6 [1]"}},
      {{"1", "-2", "-24", "0", "0"}, 0, {"-4 [1]", "0 [2]", "6 [1]"}},
      // (x - 1)(x^2 + 2x + 5): a real root, then 1 - 2i before 1 + 2i
      {{"1", "1", "3", "-5"}, 0, {"1 [1]", "-1-2i [1]", "-1+2i [1]"}},
      {{"1", "1", "3", "-5"}, RealRootsOnly, {"1 [1]"}},
      // x^4 + 5x^2 + 4 = (x^2 + 1)(x^2 + 4): by |imaginary part|, the negative one first
      {{"1", "0", "5", "0", "4"}, 0, {"-i [1]", "i [1]", "-2i [1]", "2i [1]"}},
      // complex coefficients: (x - i)(x - 2) = x^2 - (2 + i) x + 2i
      {{"1", "-2-i", "2i"}, 0, {"2 [1]", "i [1]"}},
      // x^2 - 2
      {{"1", "0", "-2"}, 0, {"-1.414213562 [1]", "1.414213562 [1]"}},
  };
  for (const Row& r : rows) {
    // An error left by one row would end the next row's iteration early, hence the clearing before
    // each solve. The second coefficient only labels a failure.
    clearAppError();
    EXPECT_EQ(solve(r.coefficients, 10, r.flags, false), r.expected) << r.coefficients[1];
  }
}

TEST_F(EquationTest, CubeRootsOfUnityAtFiftyDigits) {
  // x^3 - 1: 1 and -1/2 -+ sqrt(3)/2 i, the imaginary parts rounded to 50 digits
  const Lines expected = {"1 [1]", "-0.5-0.86602540378443864676372317075293618347140262690519i [1]",
                          "-0.5+0.86602540378443864676372317075293618347140262690519i [1]"};
  // The real root 1 leads although the pair has the smaller real part -0.5. Within the pair the
  // negative imaginary part comes first.
  EXPECT_EQ(solve({"1", "0", "0", "-1"}, 50, 0, false), expected);
}

TEST_F(EquationTest, NumericFailures) {
  // More digits than the context holds, and a zero polynomial, are inconsistent input.
  decSetPrecision(20);
  RootList roots;
  reserveRootList(roots, 2);
  ScratchMark mark;
  Limb* a = scratchAllocate(3 * cplxWords());
  // All three coefficients are zero, the highest included, so there is no polynomial of degree 2
  // to solve.
  for (int k = 0; k < 3; ++k) cplxSetZero(a + k * cplxWords(), 0);
  solvePolynomialNumeric(a, 2, 10, 0, roots);
  EXPECT_EQ(appErrorCode(), kAppErrInternal);
  EXPECT_EQ(roots.count, -1);
  // Without this the second check would pass on the error left by the first call.
  clearAppError();
  // Only a_2 becomes 1, which gives x^2 with a valid highest coefficient. The 21 digits asked for
  // at a precision of 20 are then the sole reason to fail.
  cplxParse(a + 2 * cplxWords(), u"1", 1, 0);
  solvePolynomialNumeric(a, 2, 21, 0, roots);
  EXPECT_EQ(appErrorCode(), kAppErrInternal);
  EXPECT_EQ(roots.count, -1);
}

TEST_F(EquationTest, StopEndsTheIterationWithoutRoots) {
  // A stop request is noticed after the first sweep.
  decSetPrecision(workingPrecision(10, 3));
  RootList roots;
  reserveRootList(roots, 3);
  ScratchMark mark;
  Limb* a = scratchAllocate(4 * cplxWords());
  const char16_t* texts[] = {u"-6", u"11", u"-6", u"1"};
  for (int k = 0; k < 4; ++k)
    cplxParse(a + k * cplxWords(), texts[k], static_cast<std::int64_t>(u16Length(texts[k])), 0);
  computationCancel().request();
  solvePolynomialNumeric(a, 3, 10, 0, roots);
  EXPECT_EQ(roots.count, -1);
  EXPECT_EQ(appErrorCode(), kAppErrStopped);
}

TEST_F(EquationTest, ExactTexts) {
  struct Row {
    std::vector<std::string> coefficients;
    std::uint32_t flags;
    Lines expected;
  };
  const Row rows[] = {
      {{"2", "3"}, 0, {"-1.5 [1] {-3/2}"}},
      {{"1", "-5", "6"}, 0, {"2 [1] {2}", "3 [1] {3}"}},
      {{"1", "1", "1"},
       0,
       {"-0.5-0.8660254038i [1] {-1/2-1/2*sqrt(3)*i}",
        "-0.5+0.8660254038i [1] {-1/2+1/2*sqrt(3)*i}"}},
      {{"1", "0", "-8"}, 0, {"-2.828427125 [1] {-2*sqrt(2)}", "2.828427125 [1] {2*sqrt(2)}"}},
      {{"1", "-1", "-1"},
       0,
       {"-0.6180339887 [1] {1/2-1/2*sqrt(5)}", "1.618033989 [1] {1/2+1/2*sqrt(5)}"}},
      {{"1", "0", "-2"}, 0, {"-1.414213562 [1] {-sqrt(2)}", "1.414213562 [1] {sqrt(2)}"}},
      {{"1", "0", "1"}, 0, {"-i [1] {-1*i}", "i [1] {1*i}"}},
      {{"1", "0", "1"}, RealRootsOnly, {}},
      {{"1", "-2", "1"}, 0, {"1 [2] {1}"}},
      // 4x^2 - 4x + 1 = (2x - 1)^2; 9x^2 - 4 with fractions in c'
      {{"4", "-4", "1"}, 0, {"0.5 [2] {1/2}"}},
      {{"9", "0", "-4"}, 0, {"-0.6666666667 [1] {-2/3}", "0.6666666667 [1] {2/3}"}},
      // x^2 - x/2 - 1/8: delta = 3/4, texts with sqrt(3)
      {{"1", "-1/2", "-1/8"},
       0,
       {"-0.1830127019 [1] {1/4-1/4*sqrt(3)}", "0.6830127019 [1] {1/4+1/4*sqrt(3)}"}},
      {{"1", "-6", "11", "-6"}, 0, {"1 [1] {1}", "2 [1] {2}", "3 [1] {3}"}},
      {{"1", "0", "0", "-2"},
       0,
       {"1.25992105 [1]", "-0.6299605249-1.091123636i [1]", "-0.6299605249+1.091123636i [1]"}},
      {{"1", "-1", "-2", "2"},
       0,
       {"-1.414213562 [1] {-sqrt(2)}", "1 [1] {1}", "1.414213562 [1] {sqrt(2)}"}},
      {{"2", "-1", "2", "-1"}, 0, {"0.5 [1] {1/2}", "-i [1] {-1*i}", "i [1] {1*i}"}},
      {{"1", "0", "-3", "2"}, 0, {"-2 [1] {-2}", "1 [2] {1}"}},
      {{"1", "0", "-3", "2"}, KeepDuplicates, {"-2 [1] {-2}", "1 [2] {1}"}},
      // zero roots and fractional coefficients: x^3/3 - x^2/2 = x^2 (x/3 - 1/2)
      {{"1/3", "-1/2", "0", "0"}, 0, {"0 [2] {0}", "1.5 [1] {3/2}"}},
      // Roots on a half-way point of ten digits, 2^-15 = 3.0517578125e-5, rounded once from
      // their exact values: (32768 x - 1)(x^2 + 1), (x - 2^-15)(x - 1), (x - 2^-15)^2 + 1.
      {{"32768", "-1", "32768", "-1"},
       0,
       {"3.051757813e-5 [1] {1/32768}", "-i [1] {-1*i}", "i [1] {1*i}"}},
      {{"1", "-32769/32768", "1/32768"}, 0, {"3.051757813e-5 [1] {1/32768}", "1 [1] {1}"}},
      {{"1", "-1/16384", "1073741825/1073741824"},
       0,
       {"3.051757813e-5-i [1] {1/32768-1*i}", "3.051757813e-5+i [1] {1/32768+1*i}"}},
  };
  for (const Row& r : rows) {
    clearAppError();
    EXPECT_EQ(solve(r.coefficients, 10, r.flags, true), r.expected) << r.coefficients[1];
  }
}

TEST_F(EquationTest, SquareFreeSplit) {
  setIntegerWidthFromLimbs(2);
  struct Row {
    std::uint64_t w, s, t;
  };
  const Row rows[] = {
      {0, 0, 1},
      {1, 1, 1},
      {2, 1, 2},
      {8, 2, 2},
      {32, 4, 2},
      {12, 2, 3},
      {27, 3, 3},
      {72, 6, 2},
      {360, 6, 10},
      {1024, 32, 1},
      {3 * 3 * 5 * 7, 3, 35},
      {99991ull * 99991 * 99989, 99991, 99989},  // a cofactor beyond the trial limit
      {4294967291ull * 7 * 7, 7, 4294967291ull},
  };
  ScratchMark mark;
  Limb* w = bigScratch();
  Limb* s = bigScratch();
  Limb* t = bigScratch();
  for (const Row& r : rows) {
    bigSetWord(w, r.w);
    squareFreeSplit(s, t, w);
    EXPECT_EQ(s[0], r.s) << r.w;
    EXPECT_EQ(t[0], r.t) << r.w;
    EXPECT_EQ(s[1] | t[1], 0u);
  }
  // Values of two limbs with large prime factors (factors from SymPy): the product of primes of
  // 63 and 64 bits is square-free; 3 (2^61 - 1)^2 has s = 2^61 - 1.
  struct WideRow {
    Limb w[2], s[2], t[2];
  };
  const WideRow wideRows[] = {
      {{0x59c7a888709baf13ull, 0x3102bf37fdb6dfd8ull},
       {1, 0},
       {0x59c7a888709baf13ull, 0x3102bf37fdb6dfd8ull}},
      {{0x4000000000000003ull, 0x0bffffffffffffffull}, {0x1fffffffffffffffull, 0}, {3, 0}},
  };
  for (const WideRow& r : wideRows) {
    w[0] = r.w[0];
    w[1] = r.w[1];
    squareFreeSplit(s, t, w);
    EXPECT_EQ(s[0], r.s[0]);
    EXPECT_EQ(s[1], r.s[1]);
    EXPECT_EQ(t[0], r.t[0]);
    EXPECT_EQ(t[1], r.t[1]);
  }
}

TEST_F(EquationTest, WorkingPrecisionAndLimits) {
  // ceil(1000 R / f) from the table, then 3 guard digits per degree
  EXPECT_EQ(workingPrecision(750, 8), 7895 + 24);
  // Ten digits at degree 1 need 11 by the table plus 3 guard digits, 14 in all. At degree 10 the
  // same ten digits need 132 + 30 = 162.
  EXPECT_EQ(workingPrecision(10, 1), 11 + 3);
  EXPECT_EQ(workingPrecision(10, 10), 132 + 30);
  EXPECT_EQ(workingPrecision(2000, 2), 4150 + 6);
  EXPECT_EQ(workingPrecision(1000, 7), 9091 + 21);
  EXPECT_EQ(workingPrecision(750, 10), 9869 + 30);  // the largest stays within 10000
  // The limit steps down between degrees 4 and 5 and again between 7 and 8, so both sides of each
  // step are checked.
  EXPECT_EQ(precisionUpperLimit(4), 2000);
  EXPECT_EQ(precisionUpperLimit(5), 1000);
  EXPECT_EQ(precisionUpperLimit(7), 1000);
  EXPECT_EQ(precisionUpperLimit(8), 750);
}

TEST_F(EquationTest, Prompt) {
  char16_t prompt[kPromptCapacity + 1];
  // Degree 4 is still written out in full, while at degree 5 the middle terms become an ellipsis.
  // The no-break space keeps the equals sign and the 0 on one line.
  const std::pair<int, std::u16string> rows[] = {
      {1, u"Enter the coefficients of the equation a1*x + a0 =\u00A00."},
      {4,
       u"Enter the coefficients of the equation a4*x^4 + a3*x^3 + a2*x^2 + a1*x + a0 "
       u"=\u00A00."},
      {5, u"Enter the coefficients of the equation a5*x^5 + a4*x^4 + ... + a1*x + a0 =\u00A00."},
      {10,
       u"Enter the coefficients of the equation a10*x^10 + a9*x^9 + ... + a1*x + a0 "
       u"=\u00A00."},
  };
  for (const auto& [degree, text] : rows) {
    equationPrompt(degree, prompt);
    EXPECT_EQ(std::u16string(prompt), text) << degree;
  }
  // In German a word follows the equation, so the prompt cannot be built by appending the terms to
  // a fixed beginning.
  selectLanguage(kLanguageGerman);
  equationPrompt(2, prompt);
  EXPECT_EQ(std::u16string(prompt),
            u"Geben Sie die Koeffizienten der Gleichung a2*x^2 + a1*x + a0 =\u00A00 ein.");
  char16_t name[kRowHeaderCapacity + 1];
  coefficientName(10, name);
  EXPECT_EQ(std::u16string(name), u"a10");
  // The prompt of degree 10 and the name a10 fit their buffers, so no error for a cut text may be
  // pending.
  EXPECT_EQ(appErrorCode(), 0u);
}

TEST_F(EquationTest, GridRowsChangeAtTheTop) {
  using Steps = std::vector<CoefficientRowStep>;
  struct Row {
    int from, to;
    Steps expected;
  };
  const Row rows[] = {
      {-1, 2, {{true, 0}, {true, 1}, {true, 2}}},  // the first build: a2 ends on top
      {2, 2, {}},
      {2, 4, {{true, 3}, {true, 4}}},
      {4, 1, {{false, 4}, {false, 3}, {false, 2}}},
      {1,
       10,
       {{true, 2},
        {true, 3},
        {true, 4},
        {true, 5},
        {true, 6},
        {true, 7},
        {true, 8},
        {true, 9},
        {true, 10}}},
  };
  for (const Row& r : rows) EXPECT_EQ(coefficientRowSteps(r.from, r.to), r.expected) << r.from;
}

TEST_F(EquationTest, LayoutGivesTallWindowsToTheGridFirst) {
  // Up to 125 units above a height of 400 widen the grid (from 420 on), the rest the results.
  struct Row {
    int width, height;
    EquationLayout expected;
  };
  // At height 419 the grid keeps 105 and the results take all 29 extra units, 177 + 29 = 206. At
  // 420 the grid gets 20 and the results 10. At 600 the grid's share is capped at 125, giving 230,
  // and the results get the other 85, giving 262. The buttons stay 33 units above the bottom.
  const Row rows[] = {
      {505, 390, {{230, 10, 265, 38}, {230, 48, 265, 105}, {10, 166, 485, 177}, 357, 420}},
      {505, 419, {{230, 10, 265, 38}, {230, 48, 265, 105}, {10, 166, 485, 206}, 386, 420}},
      {505, 420, {{230, 10, 265, 38}, {230, 48, 265, 125}, {10, 186, 485, 187}, 387, 420}},
      {700, 600, {{230, 10, 460, 38}, {230, 48, 460, 230}, {10, 291, 680, 262}, 567, 615}},
  };
  for (const Row& r : rows) EXPECT_EQ(equationLayout(r.width, r.height), r.expected) << r.height;
}

// The page's Start, worker and completion on this thread; the results box text or the error.
struct PageResult {
  // Empty when startEquation refused the input; error and argument then tell why and for which
  // coefficient.
  std::u16string results;
  std::uint32_t error;
  std::u16string argument;
};

PageResult runPage(const EquationSettings& settings, const std::vector<std::u16string>& cells) {
  std::vector<std::u16string_view> views(cells.begin(), cells.end());
  EquationRun run;
  std::u16string results;
  if (startEquation(run, settings, views.data())) {
    run.roots = runEquationWorker(run);
    completeEquation(run, results);
  }
  PageResult r{results, appErrorCode(), appError().argument[0]};
  clearAppError();
  return r;
}

// Leaves digits at the default of EquationSettings, so the expected values hold only as long as
// that default gives ten significant digits.
EquationSettings settingsFor(bool exact, bool complexMode, int degree, bool multiplicity = true) {
  EquationSettings s;
  s.exact = exact;
  s.complexMode = complexMode;
  s.degree = degree;
  s.multiplicity = multiplicity;
  return s;
}

// Stop through the real worker, as the page runs it: no result lines and no message.
TEST_F(EquationTest, StopOnTheWorkerShowsNothing) {
  // A cluster of eight roots to 750 digits: minutes without a stop.
  EquationSettings settings = settingsFor(false, true, 8);
  settings.digits = 750;
  const std::vector<std::u16string> cells = {u"1",   u"-8*sqrt(2)",   u"56",  u"-112*sqrt(2)",
                                             u"280", u"-224*sqrt(2)", u"224", u"-64*sqrt(2)",
                                             u"16"};
  std::vector<std::u16string_view> views(cells.begin(), cells.end());
  EquationRun run;
  ASSERT_TRUE(startEquation(run, settings, views.data()));
  EXPECT_EQ(test::stopWhileComputing<RootList>(run, runEquationWorker)->count, -1);
  EXPECT_TRUE(takeStopRequest());
  std::u16string results;
  completeEquation(run, results);
  EXPECT_EQ(results, u"");
  ErrorMessage message;
  EXPECT_FALSE(takePendingError(message));
}

EquationSettings grouped(EquationSettings s) {
  s.groupDigits = true;
  return s;
}

TEST_F(EquationTest, PageResultLines) {
  struct Row {
    EquationSettings settings;
    std::vector<std::u16string> cells;
    std::u16string expected;
  };
  const Row rows[] = {
      {settingsFor(false, false, 1), {u"2", u"3"}, u"x1 = -1.5   [1]\r\n"},
      {settingsFor(true, false, 1), {u"2", u"3"}, u"x1 = -3/2 \u2248 -1.5   [1]\r\n"},
      {settingsFor(false, false, 1, false), {u"2", u"3"}, u"x1 = -1.5\r\n"},
      {settingsFor(false, false, 2), {u"1", u"0", u"1"}, u"The equation has no real solutions."},
      {settingsFor(false, true, 2), {u"1", u"0", u"1"}, u"x1 = -i   [1]\r\nx2 = i   [1]\r\n"},
      {settingsFor(false, false, 2), {u"1", u"-2", u"1"}, u"x1 = 1   [2]\r\n"},
      {settingsFor(true, false, 2), {u"1", u"-5", u"6"}, u"x1 = 2   [1]\r\nx2 = 3   [1]\r\n"},
      {settingsFor(false, false, 2), {u"1", u"-1", u""}, u"x1 = 0   [1]\r\nx2 = 1   [1]\r\n"},
      // formulas in the cells, leading blanks skipped
      {settingsFor(false, false, 2),
       {u" \t1", u"-(2+3)", u"2*3"},
       u"x1 = 2   [1]\r\nx2 = 3   [1]\r\n"},
      {settingsFor(true, false, 2),
       {u"1", u"0", u"-1/4"},
       u"x1 = -1/2 \u2248 -0.5   [1]\r\nx2 = 1/2 \u2248 0.5   [1]\r\n"},
      // exact mode, degree 3 with no rational root: the numeric values alone, marked as such
      {settingsFor(true, false, 3), {u"1", u"0", u"0", u"-2"}, u"x1 \u2248 1.25992105   [1]\r\n"},
      // thousands separators when the options tick them for equations
      {grouped(settingsFor(false, false, 1)), {u"2", u"-2469135"}, u"x1 = 1'234'567.5   [1]\r\n"},
      {grouped(settingsFor(false, true, 2)),
       {u"1", u"0", u"1234567^2"},
       u"x1 = -1'234'567i   [1]\r\nx2 = 1'234'567i   [1]\r\n"},
  };
  for (const Row& r : rows) {
    const PageResult result = runPage(r.settings, r.cells);
    EXPECT_EQ(result.error, 0u);
    EXPECT_EQ(utf16ToUtf8(result.results), utf16ToUtf8(r.expected));
  }
}

TEST_F(EquationTest, PageErrorsWhileReadingCoefficients) {
  struct Row {
    EquationSettings settings;
    std::vector<std::u16string> cells;
    std::uint32_t error;
    std::u16string name;
  };
  // An empty or blank top cell reads as 0 and so gives the same error as a typed 0. Cells are
  // listed highest first, so at degree 2 the second one is reported as a1.
  const Row rows[] = {
      {settingsFor(false, false, 2), {u"0", u"1", u"1"}, kAppErrHighestCoefficientZero, u"a2"},
      {settingsFor(false, false, 2), {u"", u"1", u"1"}, kAppErrHighestCoefficientZero, u"a2"},
      {settingsFor(true, false, 2), {u"  ", u"1", u"1"}, kAppErrHighestCoefficientZero, u"a2"},
      {settingsFor(false, false, 2), {u"1", u"i", u"1"}, kAppErrCoefficientNotReal, u"a1"},
      {settingsFor(false, false, 2), {u"1", u"2+", u"1"}, kAppErrCoefficient, u"a1"},
      {settingsFor(true, false, 2), {u"1", u"sqrt(2)", u"1"}, kAppErrNotRational, u"a1"},
      {settingsFor(false, false, 2),
       {u"1", u"1", std::u16string(1031, u'1')},
       kAppErrCoefficientTooLong,
       u"a0"},
  };
  for (const Row& r : rows) {
    // Each row has one bad cell, so both the code and the name must point to it, and nothing may
    // reach the results box.
    const PageResult result = runPage(r.settings, r.cells);
    EXPECT_EQ(result.error, r.error) << utf16ToUtf8(r.cells[1]);
    EXPECT_EQ(result.argument, r.name);
    EXPECT_EQ(result.results, u"");
  }
  // complex mode takes i; exact mode takes 1/3
  EXPECT_EQ(runPage(settingsFor(false, true, 1), {u"1", u"i"}).error, 0u);
  EXPECT_EQ(runPage(settingsFor(true, false, 1), {u"1", u"1/3"}).results,
            u"x1 = -1/3 \u2248 -0.3333333333   [1]\r\n");
}

// --- polynomials built from their roots ------------------------------------------------------

struct KnownRoot {
  std::int64_t p, q;  // p/q, q > 0, reduced
  int multiplicity;
};

// Coefficients (highest first) of the product of (q x - p) over the roots, integers.
std::vector<std::int64_t> expand(const std::vector<KnownRoot>& roots) {
  // Starts from the constant 1 and multiplies in one factor for each count of multiplicity. The
  // roots 3/2 and 1 give {2, -3} and then {2, -5, 3}. With numerators up to 6, denominators up to
  // 4 and degree 10 no coefficient exceeds 10^10, so 64 bits suffice.
  std::vector<std::int64_t> c = {1};
  for (const KnownRoot& r : roots)
    for (int k = 0; k < r.multiplicity; ++k) {
      std::vector<std::int64_t> next(c.size() + 1, 0);
      for (std::size_t i = 0; i < c.size(); ++i) {
        // Multiplying by q x keeps the place in a list that starts with the highest power;
        // multiplying by -p moves one place down.
        next[i] += c[i] * r.q;
        next[i + 1] -= c[i] * r.p;
      }
      c = next;
    }
  return c;
}

std::string fractionText(std::int64_t p, std::int64_t q) {
  // Leaves out a denominator of 1, as the solver's exact texts do, so the two can be compared as
  // strings.
  return q == 1 ? std::to_string(p) : std::to_string(p) + "/" + std::to_string(q);
}

TEST_F(EquationTest, RandomPolynomialsWithRationalRoots) {
  // A fixed seed repeats the same polynomials in every run, so the trial number printed on failure
  // is enough to find one again.
  std::mt19937 random(20261216);
  for (int trial = 0; trial < 40; ++trial) {
    // Runs through the degrees 1 to 10, four times each in 40 trials.
    const int degree = 1 + trial % 10;
    std::vector<KnownRoot> roots;
    int left = degree;
    while (left > 0) {
      KnownRoot r{0, 1, 1};
      const bool fraction = random() % 3 == 0;
      r.q = fraction ? 2 + static_cast<std::int64_t>(random() % 3) : 1;
      r.p = static_cast<std::int64_t>(random() % 13) - 6;
      // Reducing makes equal roots comparable field by field: 2/4 becomes 1/2 and is found again
      // below. A numerator of 0 gives gcd(0, q) = q and so 0/1.
      const std::int64_t g = std::gcd(std::abs(r.p), r.q);
      r.p /= g == 0 ? 1 : g;
      r.q /= g == 0 ? 1 : g;
      if (r.p == 0) r.q = 1;
      // One root in four is drawn as double, but never beyond the degree still left to fill.
      r.multiplicity = std::min<int>(left, 1 + static_cast<int>(random() % 4 == 0));
      bool known = false;
      for (KnownRoot& o : roots)
        if (o.p == r.p && o.q == r.q) {
          // A root drawn again adds to its first entry, because the solver too reports it as one
          // line with the summed multiplicity.
          o.multiplicity += r.multiplicity;
          known = true;
        }
      if (!known) roots.push_back(r);
      left -= r.multiplicity;
    }
    // Ascending order matches the solver's output. Comparing a.p * b.q with b.p * a.q avoids
    // rounding and is valid because the denominators are positive.
    std::sort(roots.begin(), roots.end(),
              [](const KnownRoot& a, const KnownRoot& b) { return a.p * b.q < b.p * a.q; });
    std::vector<std::string> coefficients;
    for (std::int64_t c : expand(roots)) coefficients.push_back(std::to_string(c));
    for (const bool exact : {false, true}) {
      clearAppError();
      // Every root is real, so this flag must drop nothing. A root left with a stray imaginary
      // part would be lost and change the line count.
      const Lines lines = solve(coefficients, 10, RealRootsOnly, exact);
      std::string polynomial;
      for (const std::string& c : coefficients) polynomial += c + " ";
      // Must end the test on a mismatch, because the loop below indexes lines by root.
      ASSERT_EQ(lines.size(), roots.size())
          << polynomial << "exact " << exact << ": " << (lines.empty() ? "" : lines[0]);
      for (std::size_t k = 0; k < roots.size(); ++k) {
        const std::string& line = lines[k];
        const std::string mult = " [" + std::to_string(roots[k].multiplicity) + "]";
        EXPECT_NE(line.find(mult), std::string::npos) << trial << ": " << line;
        const double value = std::strtod(line.c_str(), nullptr);
        // Ten significant digits leave an error below 1e-9 for magnitudes up to 6: 4/3 printed as
        // 1.333333333 is off by about 3.3e-10. strtod stops at the blank before the bracket.
        EXPECT_NEAR(value, static_cast<double>(roots[k].p) / static_cast<double>(roots[k].q), 1e-9)
            << trial << ": " << line;
        if (exact) {
          EXPECT_NE(line.find("{" + fractionText(roots[k].p, roots[k].q) + "}"), std::string::npos)
              << trial << ": " << line;
        }
      }
    }
  }
}

// A root line "re+imi [k]" read back as numbers: "i", "-2i", "0.5-1.5i", "3".
struct ReadRoot {
  double re = 0, im = 0;
  bool hasImaginary = false;
  int multiplicity = 0;
};

// Splits the value before the first blank into its two parts. "0.5-1.5i" splits at index 3 into
// 0.5 and -1.5. "-2i" has no later sign, so split stays 0 and the real part stays 0.
ReadRoot readRoot(const std::string& line) {
  ReadRoot r;
  const std::string value = line.substr(0, line.find(' '));
  r.multiplicity = std::atoi(line.c_str() + line.find('[') + 1);
  r.hasImaginary = value.back() == 'i';
  if (!r.hasImaginary) {
    r.re = std::strtod(value.c_str(), nullptr);
    return r;
  }
  // The imaginary part starts at the last sign that is not the first character nor an exponent's.
  std::size_t split = 0;
  // Starts at 1 so that a leading minus is not taken for the separator, and skips a sign after e,
  // which belongs to an exponent.
  for (std::size_t k = 1; k < value.size(); ++k)
    if ((value[k] == '+' || value[k] == '-') && value[k - 1] != 'e') split = k;
  if (split > 0) r.re = std::strtod(value.substr(0, split).c_str(), nullptr);
  std::string imaginary = value.substr(split, value.size() - split - 1);
  // The solver prints i and -i without a 1, so an empty text or a lone sign has to mean one.
  if (imaginary.empty() || imaginary == "+" || imaginary == "-") imaginary += "1";
  r.im = std::strtod(imaginary.c_str(), nullptr);
  return r;
}

TEST_F(EquationTest, RepeatedRootsSettleAtEveryPrecision) {
  // Double and triple roots (a + b i) / q, q up to 3, beside at most one simple root, built as
  // products of (q x - a - b i) with Gaussian integer coefficients. Every run must settle and
  // merge each repeated root into one line with its multiplicity.
  struct Root {
    std::int64_t a, b, q;
    int multiplicity;
  };
  std::mt19937 random(1912);
  const std::int64_t precisions[] = {5, 6, 7, 9, 10, 12, 15, 20, 27, 36, 50};
  int trial = 0;
  for (const std::int64_t digits : precisions) {
    for (int round = 0; round < 6; ++round, ++trial) {
      std::vector<Root> roots;
      const int repeated = 1 + static_cast<int>(random() % 2);
      while (static_cast<int>(roots.size()) < repeated + (trial % 3 == 0 ? 1 : 0)) {
        Root r{static_cast<std::int64_t>(random() % 19) - 9, 0,
               1 + static_cast<std::int64_t>(random() % 3), 1};
        if (trial % 2 == 1) r.b = static_cast<std::int64_t>(random() % 7) - 3;
        if (static_cast<int>(roots.size()) < repeated) r.multiplicity = 2 + (random() % 3 == 0);
        if (r.a == 0 && r.b == 0) continue;  // zero roots take another path
        bool seen = false;
        for (const Root& o : roots)
          seen = seen || (o.a * r.q == r.a * o.q && o.b * r.q == r.b * o.q);
        if (!seen) roots.push_back(r);
      }
      // (c_re + c_im i), highest coefficient first
      std::vector<std::int64_t> re = {1}, im = {0};
      std::string described;
      for (const Root& r : roots) {
        described += "(" + std::to_string(r.a) + "+" + std::to_string(r.b) + "i)/" +
                     std::to_string(r.q) + "^" + std::to_string(r.multiplicity) + " ";
        for (int k = 0; k < r.multiplicity; ++k) {
          std::vector<std::int64_t> nre(re.size() + 1, 0), nim(im.size() + 1, 0);
          for (std::size_t i = 0; i < re.size(); ++i) {
            nre[i] += re[i] * r.q;
            nim[i] += im[i] * r.q;
            nre[i + 1] -= re[i] * r.a - im[i] * r.b;
            nim[i + 1] -= re[i] * r.b + im[i] * r.a;
          }
          re = nre;
          im = nim;
        }
      }
      std::vector<std::string> coefficients;
      for (std::size_t i = 0; i < re.size(); ++i) {
        std::string c = std::to_string(re[i]);
        if (im[i] != 0) c += (im[i] > 0 ? "+" : "") + std::to_string(im[i]) + "i";
        coefficients.push_back(c);
      }
      clearAppError();
      const Lines lines = solve(coefficients, digits, 0, false);
      ASSERT_EQ(lines.size(), roots.size())
          << "R = " << digits << ", " << described << ": " << (lines.empty() ? "" : lines[0]);
      // Each expected root is found once, with its multiplicity, to R digits.
      for (const Root& r : roots) {
        const double x = static_cast<double>(r.a) / static_cast<double>(r.q);
        const double y = static_cast<double>(r.b) / static_cast<double>(r.q);
        const double tolerance = 1e-12 + 10 * std::pow(10.0, -static_cast<double>(digits)) *
                                             std::max(std::abs(x), std::abs(y));
        int found = 0;
        for (const std::string& line : lines) {
          const ReadRoot got = readRoot(line);
          if (std::abs(got.re - x) > tolerance || std::abs(got.im - y) > tolerance) continue;
          ++found;
          EXPECT_EQ(got.multiplicity, r.multiplicity) << "R = " << digits << ": " << line;
          EXPECT_EQ(got.hasImaginary, r.b != 0) << "R = " << digits << ": " << line;
        }
        EXPECT_EQ(found, 1) << "R = " << digits << ", " << described;
      }
    }
  }
}

TEST_F(EquationTest, RandomRealPolynomialsGiveConjugatePairsInOrder) {
  // (x^2 - 2 a x + a^2 + b^2) factors and integer roots: the pairs a -+ b i follow the real
  // roots, by real part, then by |b|, the negative imaginary part first.
  std::mt19937 random(7);
  for (int trial = 0; trial < 12; ++trial) {
    struct Pair {
      std::int64_t a, b;
    };
    std::vector<Pair> pairs;
    std::vector<std::int64_t> reals;
    const int pairCount = 1 + static_cast<int>(random() % 3);
    for (int k = 0; k < pairCount; ++k) {
      // The imaginary part is at least 1, so a pair never collapses into a double real root.
      Pair p{static_cast<std::int64_t>(random() % 7) - 3,
             1 + static_cast<std::int64_t>(random() % 4)};
      bool seen = false;
      // A repeated pair would raise the multiplicity, but the expected lines all say [1]; the same
      // holds for the integer roots below.
      for (const Pair& o : pairs) seen = seen || (o.a == p.a && o.b == p.b);
      if (!seen) pairs.push_back(p);
    }
    const int realCount = static_cast<int>(random() % 3);
    for (int k = 0; k < realCount; ++k) {
      const std::int64_t r = static_cast<std::int64_t>(random() % 9) - 4;
      if (std::find(reals.begin(), reals.end(), r) == reals.end()) reals.push_back(r);
    }
    std::sort(reals.begin(), reals.end());
    std::sort(pairs.begin(), pairs.end(),
              [](const Pair& x, const Pair& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; });
    std::vector<std::int64_t> c = {1};
    const auto multiplyBy = [&c](const std::vector<std::int64_t>& f) {
      // The product of a polynomial with m and one with n coefficients has m + n - 1. The pair 1
      // -+ 2i enters as {1, -2, 5}.
      std::vector<std::int64_t> next(c.size() + f.size() - 1, 0);
      for (std::size_t i = 0; i < c.size(); ++i)
        for (std::size_t j = 0; j < f.size(); ++j) next[i + j] += c[i] * f[j];
      c = next;
    };
    for (const Pair& p : pairs) multiplyBy({1, -2 * p.a, p.a * p.a + p.b * p.b});
    for (std::int64_t r : reals) multiplyBy({1, -r});
    std::vector<std::string> coefficients;
    for (std::int64_t v : c) coefficients.push_back(std::to_string(v));

    Lines expected;
    for (std::int64_t r : reals) expected.push_back(std::to_string(r) + " [1]");
    const auto imaginary = [](std::int64_t b) {
      const std::string sign = b < 0 ? "-" : "+";
      const std::int64_t m = std::abs(b);
      // Leaves out a factor of 1 but keeps the sign, giving +i or -2i, ready to follow a real
      // part.
      return sign + (m == 1 ? "" : std::to_string(m)) + "i";
    };
    for (const Pair& p : pairs)
      for (const std::int64_t b : {-p.b, p.b}) {
        // Without a real part the imaginary part stands alone and loses its leading plus. The pair
        // a = 0, b = 1 becomes -i and then i.
        std::string text = p.a == 0 ? imaginary(b) : std::to_string(p.a) + imaginary(b);
        if (p.a == 0 && text[0] == '+') text.erase(0, 1);
        expected.push_back(text + " [1]");
      }
    for (const bool exact : {false, true}) {
      clearAppError();
      Lines lines = solve(coefficients, 10, 0, exact);
      // Exact texts are not compared here, because a rest with several pairs has none. On a line
      // without a brace find returns npos and the line stays whole.
      if (exact)
        for (std::string& line : lines) line = line.substr(0, line.find(" {"));
      EXPECT_EQ(lines, expected) << "trial " << trial << " exact " << exact;
    }
  }
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

// ---- the solver against its literal form --------------------------------------------------

using NumericSolver = void (*)(const Limb*, int, std::int64_t, std::uint32_t, RootList&);

// A polynomial given by its coefficients (highest first; "p/q" is a quotient, "a+bi" complex)
// or by its roots with multiplicities, expanded at the working precision.
struct TrialPolynomial {
  std::vector<std::string> coefficients;
  std::vector<std::pair<std::string, int>> roots;
  int degree() const {
    if (!coefficients.empty()) return static_cast<int>(coefficients.size()) - 1;
    int n = 0;
    for (const auto& r : roots) n += r.second;
    return n;
  }
  std::string described() const {
    std::string text;
    for (const std::string& c : coefficients) text += c + " ";
    for (const auto& r : roots) text += "(x - (" + r.first + "))^" + std::to_string(r.second) + " ";
    return text;
  }
};

void parseComplex(Limb* z, const std::string& text) {
  const std::u16string wide = u16FromAscii(text);
  cplxParse(z, wide.data(), static_cast<std::int64_t>(wide.size()), 0);
}

// a_0 .. a_n at the current precision.
void buildCoefficients(Limb* a, const TrialPolynomial& t) {
  const std::size_t cw = cplxWords();
  const int n = t.degree();
  ScratchMark mark;
  Limb* q = cplxAllocate();
  if (!t.coefficients.empty()) {
    for (int k = 0; k <= n; ++k) {
      const std::string& text = t.coefficients[static_cast<std::size_t>(n - k)];
      const std::size_t slash = text.find('/');
      parseComplex(a + k * cw, text.substr(0, slash));
      if (slash != std::string::npos) {
        parseComplex(q, text.substr(slash + 1));
        cplxDivide(a + k * cw, a + k * cw, q);
      }
    }
    return;
  }
  // prod (x - r): multiply by x (shift up), subtract r times the old coefficients
  for (int k = 0; k <= n; ++k) cplxSetZero(a + k * cw, 0);
  parseComplex(a, "1");
  int degree = 0;
  Limb* r = cplxAllocate();
  for (const auto& [root, multiplicity] : t.roots) {
    parseComplex(r, root);
    for (int m = 0; m < multiplicity; ++m, ++degree) {
      for (int k = degree + 1; k >= 1; --k) {
        cplxMultiply(q, a + (k - 1) * cw, r);
        cplxSubtract(a + k * cw, a + k * cw, q);
      }
      // a_k(new) = a_(k-1) - r a_k, so swap the roles: built in reverse, then flipped below
    }
  }
  // The loop above built the coefficients highest first; turn them into a_0 .. a_n.
  for (int k = 0; k < (n + 1) / 2; ++k)
    for (std::size_t w = 0; w < cw; ++w) std::swap(a[k * cw + w], a[(n - k) * cw + w]);
}

Lines solveTrial(NumericSolver solver, const TrialPolynomial& t, std::int64_t digits,
                 std::uint32_t flags) {
  const int n = t.degree();
  const HeapMark heapMark;
  decSetPrecision(workingPrecision(digits, n));
  RootList roots;
  reserveRootList(roots, n);
  ScratchMark mark;
  Limb* a = scratchAllocate(cplxWords() * static_cast<std::size_t>(n + 1));
  buildCoefficients(a, t);
  EXPECT_EQ(arithmeticError(), 0u) << t.described();
  clearAppError();
  solver(a, n, digits, flags, roots);
  Lines lines;
  if (roots.count < 0)
    lines = {"error " + std::to_string(appErrorCode())};
  else
    lines = rootLines(roots);
  clearAppError();
  return lines;
}

// The solver's roots at more digits, each rounded to digits, then merged again.
Lines solveTrialRounded(const TrialPolynomial& t, std::int64_t moreDigits, std::int64_t digits,
                        std::uint32_t flags) {
  const int n = t.degree();
  const HeapMark heapMark;
  decSetPrecision(workingPrecision(moreDigits, n));
  RootList roots;
  reserveRootList(roots, n);
  ScratchMark mark;
  Limb* a = scratchAllocate(cplxWords() * static_cast<std::size_t>(n + 1));
  buildCoefficients(a, t);
  clearAppError();
  solvePolynomialNumeric(a, n, moreDigits, flags, roots);
  if (roots.count < 0) return {"error " + std::to_string(appErrorCode())};
  for (std::int64_t k = 0; k < roots.count; ++k)
    cplxRoundDigits(roots.entries[k].value, roots.entries[k].value, digits);
  sortRoots(roots);
  mergeEqualRoots(roots);
  return rootLines(roots);
}

std::string randomInteger(std::mt19937& random, std::int64_t bound) {
  return std::to_string(static_cast<std::int64_t>(random() % (2 * bound + 1)) - bound);
}

// Random trial polynomials of one kind, degree 2 to 10.
TrialPolynomial randomTrial(std::mt19937& random, int kind) {
  TrialPolynomial t;
  const int degree = 2 + static_cast<int>(random() % 9);
  const auto nonZero = [&](std::string text) { return text == "0" ? std::string("1") : text; };
  switch (kind) {
    case 0:  // integers up to 10^6
      for (int k = 0; k <= degree; ++k) {
        std::string c = randomInteger(random, 1000000);
        if (k == 0 || k == degree) c = nonZero(c);
        t.coefficients.push_back(c);
      }
      break;
    case 1:  // fractions
      for (int k = 0; k <= degree; ++k) {
        std::string c = nonZero(randomInteger(random, 50)) + "/" +
                        std::to_string(1 + static_cast<int>(random() % 12));
        t.coefficients.push_back(c);
      }
      break;
    case 2:  // reals of 15 digits
      for (int k = 0; k <= degree; ++k) {
        std::string c = randomInteger(random, 99) + "." +
                        std::to_string(100000 + random() % 900000) +
                        std::to_string(100000 + random() % 900000);
        t.coefficients.push_back(c);
      }
      break;
    case 3:  // complex integers
      for (int k = 0; k <= degree; ++k) {
        std::string im = randomInteger(random, 30);
        t.coefficients.push_back(nonZero(randomInteger(random, 30)) + (im[0] == '-' ? "" : "+") +
                                 im + "i");
      }
      break;
    case 4: {  // chosen roots with multiplicities: integers, halves, Gaussian integers
      int left = std::min(degree, 7);
      while (left > 0) {
        const int multiplicity = std::min(left, 1 + static_cast<int>(random() % 3));
        std::string root = randomInteger(random, 9);
        if (random() % 3 == 0) root += ".5";
        if (random() % 4 == 0) {
          const std::string im = randomInteger(random, 4);
          root += (im[0] == '-' ? "" : "+") + im + "i";
        }
        bool seen = root == "0";
        for (const auto& r : t.roots) seen = seen || r.first == root;
        if (seen) continue;
        t.roots.push_back({root, multiplicity});
        left -= multiplicity;
      }
      break;
    }
    default: {  // a cluster of close simple roots beside others
      const std::string centre = std::to_string(1 + random() % 5);
      const int size = 2 + static_cast<int>(random() % 3);
      for (int k = 0; k < size; ++k)
        t.roots.push_back({centre + ".00000" + std::to_string(1 + k), 1});
      for (int k = size; k < std::min(degree, size + 3); ++k)
        t.roots.push_back({randomInteger(random, 20) + ".25", 1});
      break;
    }
  }
  return t;
}

TEST_F(EquationTest, SolverAgreesWithItsLiteralFormOnRandomPolynomials) {
  std::mt19937 random(3602);
  const std::int64_t precisions[] = {5, 10, 23, 50, 120};
  int differing = 0, trials = 0;
  for (const std::int64_t digits : precisions) {
    for (int trial = 0; trial < (digits > 50 ? 12 : 36); ++trial, ++trials) {
      const TrialPolynomial t = randomTrial(random, trial % 6);
      const std::uint32_t flags = trial % 7 == 3 ? RealRootsOnly : 0;
      const Lines literal = solveTrial(solvePolynomialNumericLiteral, t, digits, flags);
      const Lines fast = solveTrial(solvePolynomialNumeric, t, digits, flags);
      if (literal == fast) continue;
      // Where they differ, the solver must give what twice the digits give, rounded.
      ++differing;
      const Lines reference = solveTrialRounded(t, 2 * digits + 10, digits, flags);
      std::string text = "R = " + std::to_string(digits) + ": " + t.described() + "\n literal:";
      for (const std::string& line : literal) text += " " + line + ";";
      text += "\n solver:";
      for (const std::string& line : fast) text += " " + line + ";";
      EXPECT_EQ(fast, reference) << text;
      EXPECT_NE(literal, reference) << text;
    }
  }
  // Rare: a repeated root of complex coefficients the whole iteration failed to merge.
  EXPECT_LE(differing * 50, trials);
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

TEST_F(EquationTest, RootsFarFromOneAtFiveAndTwoThousandDigits) {
  for (const std::int64_t digits : {5, 2000}) {
    const TrialPolynomial big{{"1", "0", "-1e200"}, {}};
    EXPECT_EQ(solveTrial(solvePolynomialNumeric, big, digits, 0),
              (Lines{"-1e+100 [1]", "1e+100 [1]"}));
    const TrialPolynomial small{{"1e50", "0", "1"}, {}};
    EXPECT_EQ(solveTrial(solvePolynomialNumeric, small, digits, 0),
              (Lines{"-(1e-25)i [1]", "(1e-25)i [1]"}));
  }
  // x^10 = 10^-300: the ten roots 10^-30 e^(2 pi i k / 10), the real ones first
  TrialPolynomial tenth{{"1"}, {}};
  for (int k = 0; k < 9; ++k) tenth.coefficients.push_back("0");
  tenth.coefficients.push_back("-1e-300");
  const Lines roots = solveTrial(solvePolynomialNumeric, tenth, 10, 0);
  ASSERT_EQ(roots.size(), 10u);
  EXPECT_EQ(roots[0], "-1e-30 [1]");
  EXPECT_EQ(roots[1], "1e-30 [1]");
  // cos(pi / 5) = 0.8090169944, sin(pi / 5) = 0.5877852523
  EXPECT_EQ(roots[2], "-8.090169944e-31-(5.877852523e-31)i [1]");
  // x = 10^k y leaves roots near 1 alone: x^2 - 10^6 beside its scaled form
  EXPECT_EQ(solveTrial(solvePolynomialNumeric, {{"1", "0", "-1e6"}, {}}, 10, 0),
            (Lines{"-1000 [1]", "1000 [1]"}));
}

TEST_F(EquationTest, RepeatedRationalRootsComeFromTheirSquareFreeFactors) {
  // (x - 1)^8 expanded: the factor x - 1 of multiplicity 8, at the page's highest precision
  const TrialPolynomial eightfold{{"1", "-8", "28", "-56", "70", "-56", "28", "-8", "1"}, {}};
  EXPECT_EQ(solveTrial(solvePolynomialNumeric, eightfold, 750, 0), (Lines{"1 [8]"}));
  EXPECT_EQ(solveTrial(solvePolynomialNumeric, eightfold, 10, KeepDuplicates), Lines(8, "1 [1]"));
  // (x^2 + 1)^2 (x - 1/2)^3 x^2: complex factor, a fraction, zero roots
  const TrialPolynomial mixed{{}, {{"i", 2}, {"-i", 2}, {"0.5", 3}, {"0", 2}}};
  EXPECT_EQ(solveTrial(solvePolynomialNumeric, mixed, 30, 0),
            (Lines{"0 [2]", "0.5 [3]", "-i [2]", "i [2]"}));
  // (x - (1 + 2i))^3 (x + 3): Gaussian rational coefficients split as well
  const TrialPolynomial gaussian{{}, {{"1+2i", 3}, {"-3", 1}}};
  EXPECT_EQ(solveTrial(solvePolynomialNumeric, gaussian, 40, 0), (Lines{"-3 [1]", "1+2i [3]"}));
}

TEST_F(EquationTest, TripleComplexRootsMergeWhereTheWholeIterationLeftThemApart) {
  // Found by the comparison above: iterating on the whole polynomial, one of three iterates at
  // a triple root settled a unit of the last digit away and stayed a root of its own.
  const TrialPolynomial first{{}, {{"-7+i", 3}, {"2", 1}}};
  EXPECT_EQ(solveTrial(solvePolynomialNumeric, first, 35, 0), (Lines{"2 [1]", "-7+i [3]"}));
  const TrialPolynomial second{{}, {{"-2", 2}, {"-3-i", 3}}};
  EXPECT_EQ(solveTrial(solvePolynomialNumeric, second, 5, 0), (Lines{"-2 [2]", "-3-i [3]"}));
}

TEST_F(EquationTest, ExactModeConfirmsEachCopyOfARepeatedRoot) {
  EXPECT_EQ(solve({"1", "-8", "28", "-56", "70", "-56", "28", "-8", "1"}, 750, 0, true),
            (Lines{"1 [8] {1}"}));
  // (2x - 1)^2 (x^2 - 2)^2: the quadratic rest of degree 4 keeps its values without texts
  EXPECT_EQ(solve({"4", "-4", "-15", "16", "12", "-16", "4"}, 10, 0, true),
            (Lines{"-1.414213562 [2]", "0.5 [2] {1/2}", "1.414213562 [2]"}));
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

// a_0 .. a_n as pairs of Rationals (real, imaginary) of the current width, from integers given
// highest first.
std::vector<Limb> gaussianIntegers(const std::vector<std::pair<int, int>>& highestFirst) {
  const std::size_t rw = rationalWords();
  const std::size_t n = highestFirst.size();
  std::vector<Limb> a(2 * rw * n);
  for (std::size_t k = 0; k < n; ++k) {
    const auto [re, im] = highestFirst[n - 1 - k];
    setRationalWord(a.data() + 2 * k * rw, static_cast<Limb>(std::abs(re)), re < 0);
    setRationalWord(a.data() + (2 * k + 1) * rw, static_cast<Limb>(std::abs(im)), im < 0);
  }
  return a;
}

TEST_F(EquationTest, SquareFreeFactorsOfRepeatedRoots) {
  setIntegerWidthFromLimbs(2);
  // (x - 1)^3 (x + 2)^2 = x^5 + x^4 - 5x^3 - x^2 + 8x - 4: factors x - 1 (3) and x + 2 (2)
  {
    const std::vector<Limb> a =
        gaussianIntegers({{1, 0}, {1, 0}, {-5, 0}, {-1, 0}, {8, 0}, {-4, 0}});
    EXPECT_FALSE(squareFreeModular(a.data(), 2, 5));
    const ScratchMark mark;
    SquareFreeFactors f;
    ASSERT_TRUE(splitIntoSquareFreeFactors(a.data(), 2, 5, f));
    ASSERT_EQ(f.count, 2);
    EXPECT_EQ(f.degree[0], 1);
    EXPECT_EQ(f.degree[1], 1);
    EXPECT_EQ(f.multiplicity[0], 2);  // Yun's order: g_1 (none here), g_2, g_3
    EXPECT_EQ(f.multiplicity[1], 3);
    const std::size_t rw = static_cast<std::size_t>(2 * f.width + 1);
    EXPECT_EQ(ratNumerator(f.coefficients[0])[0], 2u);  // x + 2, monic
    EXPECT_EQ(f.coefficients[0][0], 0u);
    EXPECT_EQ(ratNumerator(f.coefficients[1])[0], 1u);  // x - 1
    EXPECT_EQ(f.coefficients[1][0], 1u);
    EXPECT_EQ(ratNumerator(f.coefficients[1] + 2 * rw)[0], 1u);
  }
  // (x - i)^2 = x^2 - 2i x - 1: one factor x - i of multiplicity 2
  {
    const std::vector<Limb> a = gaussianIntegers({{1, 0}, {0, -2}, {-1, 0}});
    const ScratchMark mark;
    SquareFreeFactors f;
    ASSERT_TRUE(splitIntoSquareFreeFactors(a.data(), 2, 2, f));
    ASSERT_EQ(f.count, 1);
    EXPECT_EQ(f.degree[0], 1);
    EXPECT_EQ(f.multiplicity[0], 2);
  }
  // x^2 - 2 and x^3 - 6x^2 + 11x - 6 are square-free: nothing split, proven modularly
  for (const auto& c : {std::vector<std::pair<int, int>>{{1, 0}, {0, 0}, {-2, 0}},
                        std::vector<std::pair<int, int>>{{1, 0}, {-6, 0}, {11, 0}, {-6, 0}}}) {
    const std::vector<Limb> a = gaussianIntegers(c);
    const int degree = static_cast<int>(c.size()) - 1;
    EXPECT_TRUE(squareFreeModular(a.data(), 2, degree));
    SquareFreeFactors f;
    EXPECT_FALSE(splitIntoSquareFreeFactors(a.data(), 2, degree, f));
    EXPECT_EQ(f.count, 0);
  }
  EXPECT_EQ(arithmeticError(), 0u);
  EXPECT_EQ(bigWidth(), 2u);
}

}  // namespace
}  // namespace orv

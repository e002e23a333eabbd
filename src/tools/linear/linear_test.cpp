/*
 * Checks the way from typed cell text to the printed solution of a linear equation system, and
 * beneath it the solver and the text formatter on their own. Hand-worked systems are put into a
 * page by pageOf, run through solved, and compared by text and error code. Random regular systems
 * are built backwards from a chosen solution, while rank-deficient ones go straight to
 * solveLinearSystem and are checked by multiplying back. Number widths and the pending error are
 * global state, so the fixture restores them around each test, and value sizes must be read after
 * the type and width are set.
 */
#include "tools/linear/linear.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "app/app_error.h"
#include "app/ui_text.h"
#include "app/unicode.h"
#include "numbers/decimal/decimal.h"
#include "numbers/integer/rational.h"
#include "numbers/integer/width.h"

namespace orv {
namespace {

// Keeps one test's global state from reaching the next. Solving changes the number contexts:
// ColumnNamesAndWorkingPrecision reads the new widths from gDecimal and gInteger after a solve.
class LinearTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = gDecimal;
    savedWidth_ = gInteger;
    // The expected messages and parameter sentences are English literals, so the language must be
    // fixed before any text is formatted.
    selectLanguage(kLanguageEnglish);
    clearAppError();
  }
  void TearDown() override {
    clearAppError();
    gDecimal = saved_;
    gInteger = savedWidth_;
  }
  DecimalContext saved_;
  IntegerContext savedWidth_;
};

// Builds a square page from literals. Each row needs n + 1 entries, the right side last, because
// the loop reads index n. That last entry does not go to cell column n but to the fixed column
// kLinearColumnB: with two equations the cells used are columns 0, 1 and the b column.
LinearPage pageOf(NumberType type, std::int64_t digits, const std::vector<std::vector<const char*>>& rows) {
  LinearPage page;
  page.numberType = type;
  page.digits = digits;
  page.equationCount = static_cast<std::int64_t>(rows.size());
  setLinearRowCount(page.cells, page.equationCount);
  const std::int64_t n = page.equationCount;
  for (std::int64_t r = 0; r < n; ++r)
    for (std::int64_t c = 0; c <= n; ++c)
      page.cells.cell[r][c == n ? kLinearColumnB : c] = u16FromAscii(rows[r][c]);
  return page;
}

// Takes the page by value, so the caller's page keeps its cells and old result and can be solved
// again. The error code is read straight after the solve, before another call can replace it.
std::string solved(LinearPage page, std::uint32_t* error = nullptr) {
  solveLinearPage(page);
  if (error != nullptr) *error = appErrorCode();
  return utf16ToUtf8(page.result);
}

TEST_F(LinearTest, HandWorkedSystems) {
  const NumberType R = NumberType::Real, Q = NumberType::Rational, C = NumberType::Complex;
  struct Case {
    NumberType type;
    std::int64_t digits;
    std::vector<std::vector<const char*>> rows;
    const char* expected;
  };
  // Blank, space and tab cells count as zero, which is why the system made of them and of zero
  // rows leaves x1, x2 and x3 free. In the complex case i x1 = 1 gives x1 = 1/i = -i, and 2 x2 =
  // 2i gives x2 = i.
  const Case cases[] = {
      {R, 10, {{"2", "1", "3"}, {"1", "-1", "0"}}, "x1 = 1\r\nx2 = 1\r\n"},
      // Rows swap (|2| > |1|), the second row vanishes: x2 is the parameter.
      {R, 10, {{"1", "1", "1"}, {"2", "2", "2"}},
       "x1 = 1-r\r\nx2 = r\r\n\r\nThe parameter variable r is freely selectable.\r\n"},
      {R, 10, {{"1", "1", "1"}, {"1", "1", "2"}}, "Equation system is unsolvable!\r\n"},
      {Q, 10, {{"", " ", "\t", ""}, {"0", "0", "0", "0"}, {"0", "0", "0", "0"}},
       "x1 = r\r\nx2 = s\r\nx3 = t\r\n\r\nThe parameter variables r, s, t are freely selectable.\r\n"},
      {Q, 10, {{"3", "0", "2"}, {"0", "1", "1"}}, "x1 = 2/3\r\nx2 = 1\r\n"},
      {Q, 10, {{"1/3", "0", "1"}, {"0", "1", "-1/2"}}, "x1 = 3\r\nx2 = -1/2\r\n"},
      // x1 + 2 x2 + 3 x3 = 1 alone: x3 becomes parameter 1 (named s), x2 parameter 2 (named r).
      {Q, 10, {{"1", "2", "3", "1"}, {"0", "0", "0", "0"}, {"0", "0", "0", "0"}},
       "x1 = 1-3*s-2*r\r\nx2 = r\r\nx3 = s\r\n\r\nThe parameter variables r, s are freely selectable.\r\n"},
      // 3 x1 + 2 x2 = 0: x1 = -(2/3) r.
      {Q, 10, {{"3", "2", "0"}, {"0", "0", "0"}},
       "x1 = -(2/3)*r\r\nx2 = r\r\n\r\nThe parameter variable r is freely selectable.\r\n"},
      {Q, 10, {{"3", "-2", "1"}, {"0", "0", "0"}},
       "x1 = 1/3+(2/3)*r\r\nx2 = r\r\n\r\nThe parameter variable r is freely selectable.\r\n"},
      {C, 10, {{"i", "0", "1"}, {"0", "2", "2i"}}, "x1 = -i\r\nx2 = i\r\n"},
      {R, 10, {{"2*pi", "0", "2*pi"}, {"0", "4", "2"}}, "x1 = 1\r\nx2 = 0.5\r\n"},
      // A coefficient of 10^-11 left by the elimination at 10 digits is zero: parameter.
      {R, 10, {{"1", "1", "1"}, {"1", "1+1e-11", "1"}},
       "x1 = 1-r\r\nx2 = r\r\n\r\nThe parameter variable r is freely selectable.\r\n"},
      // Small values are not noise: only a sum far below its own terms is (hand-solved).
      {R, 10, {{"1e-11", "0", "1e-11"}, {"0", "1", "1"}}, "x1 = 1\r\nx2 = 1\r\n"},
      {R, 10, {{"1e-11", "1e-11", "2e-11"}, {"1e-11", "-1e-11", "0"}}, "x1 = 1\r\nx2 = 1\r\n"},
      {R, 10, {{"1", "0", "1e-20"}, {"0", "1", "5"}}, "x1 = 1e-20\r\nx2 = 5\r\n"},
      // 1/(10^10 + 1) = 9.9999999990000000001e-11 both.
      {R, 10, {{"1e10", "1", "1"}, {"1", "-1", "0"}},
       "x1 = 9.999999999e-11\r\nx2 = 9.999999999e-11\r\n"},
      {C, 10, {{"1e-11i", "0", "1e-11"}, {"0", "1", "1e-15+i"}}, "x1 = -i\r\nx2 = 1e-15+i\r\n"},
  };
  for (const Case& c : cases) {
    std::uint32_t error = 0;
    EXPECT_EQ(solved(pageOf(c.type, c.digits, c.rows), &error), c.expected) << c.expected;
    // Holds for the unsolvable system too: having no solution is a normal result with its own
    // text, not an error.
    EXPECT_EQ(error, 0u) << c.expected;
  }
}

// Exact systems with numbers far beyond 500 digits: hand-solved. (10^300 x1 + x2 = 10^300 + 1,
// x1 + x2 = 2 gives x1 = x2 = 1; the elimination meets 10^600 on the way.) A system whose
// elimination needs more digits than the exact type holds names the limit and the real type.
TEST_F(LinearTest, ExactSystemsWithLongNumbers) {
  const NumberType Q = NumberType::Rational;
  // Coefficient and right side are the same 600-digit number, so x1 must reduce to exactly 1. The
  // string has to outlive the pageOf call that reads it through c_str().
  const std::string nines(600, '9');
  std::uint32_t error = 0;
  EXPECT_EQ(solved(pageOf(Q, 10, {{"10^300", "1", "10^300+1"}, {"1", "1", "2"}}), &error),
            "x1 = 1\r\nx2 = 1\r\n");
  EXPECT_EQ(error, 0u);
  EXPECT_EQ(solved(pageOf(Q, 10, {{nines.c_str(), "0", nines.c_str()}, {"0", "1", "2"}}), &error),
            "x1 = 1\r\nx2 = 2\r\n");
  EXPECT_EQ(error, 0u);

  // 10^6000 x1 + x2 = 1, x1 + 10^6000 x2 = 1: the second pivot is (10^12000 - 1) / 10^6000.
  LinearPage page = pageOf(Q, 10, {{"10^6000", "1", "1"}, {"1", "10^6000", "1"}});
  // Solved on the page itself rather than through solved, since both the empty result and the full
  // message text are checked.
  solveLinearPage(page);
  EXPECT_EQ(page.result, u"");
  ErrorMessage shown;
  ASSERT_TRUE(takePendingError(shown));
  EXPECT_EQ(std::u16string(shown.text),
            u"Solving this system exactly needs numerators or denominators of more than 10000 "
            u"digits, the limit of the rational type. Choose the number type \"real\" for this "
            u"system.");
  // The same cells in the real type: by symmetry x1 = x2 = 1/(10^6000 + 1), which rounds to
  // 1e-6000 at 10 digits. The error code must be 0 again after the failed exact attempt.
  page.numberType = NumberType::Real;
  EXPECT_EQ(solved(page, &error), "x1 = 1e-6000\r\nx2 = 1e-6000\r\n");
  EXPECT_EQ(error, 0u);
}

// The first four parameters are the letters r to u, and later ones are v with a number counted
// from the fifth. Up to six names are written out; from seven on, an ellipsis stands between v1
// and the last name, which is v(p-4): p = 7 ends in v3, p = 25 in v21.
TEST_F(LinearTest, ParameterNames) {
  struct Case {
    std::int64_t p;
    const char* names;
  };
  const Case cases[] = {{1, "r"}, {4, "r, s, t, u"}, {6, "r, s, t, u, v1, v2"},
                        {7, "r, s, t, u, v1, …, v3"}, {9, "r, s, t, u, v1, …, v5"},
                        {25, "r, s, t, u, v1, …, v21"}};
  for (const Case& c : cases) {
    // No values or rows are filled in; the parameter count alone determines the names.
    LinearSolution s;
    s.parameterCount = c.p;
    char16_t names[kLinearParameterNamesCapacity + 1];
    formatParameterNames(names, s);
    EXPECT_EQ(utf16ToUtf8(names), c.names);
  }
  EXPECT_EQ(appErrorCode(), 0u);
}

TEST_F(LinearTest, CellErrors) {
  // "5+" is an incomplete expression in cell[1][1]. The error arguments name it as a user sees it:
  // equation 2, counted from 1, and column a2.
  LinearPage page = pageOf(NumberType::Real, 10, {{"1", "2", "3"}, {"4", "5+", "6"}});
  std::uint32_t error = 0;
  EXPECT_EQ(solved(page, &error), "");
  EXPECT_EQ(error, kAppErrLinearCoefficient);
  solveLinearPage(page);
  EXPECT_EQ(utf16ToUtf8(appError().argument[0]), "2");
  EXPECT_EQ(utf16ToUtf8(appError().argument[1]), "a2");

  page = pageOf(NumberType::Real, 10, {{"1", "2", "3"}, {"4", "5", "6"}});
  // One character past the accepted length; the 1030 characters tried next are just within it, so
  // the pair pins the limit on both sides.
  page.cells.cell[1][kLinearColumnB] = std::u16string(1031, u'1');
  solveLinearPage(page);
  EXPECT_EQ(appErrorCode(), kAppErrLinearCoefficientTooLong);
  EXPECT_EQ(utf16ToUtf8(appError().argument[1]), "b");
  // A cell of blanks counts as zero, so the system solves. It also shows that a successful solve
  // leaves no trace of the error before it.
  page.cells.cell[1][kLinearColumnB] = std::u16string(1030, u' ');
  solveLinearPage(page);
  EXPECT_EQ(appErrorCode(), 0u);

  // One more than the 25 unknown columns a1 to a25. It must be refused as an internal error rather
  // than index beyond the cells.
  page.equationCount = 26;
  solveLinearPage(page);
  EXPECT_EQ(appErrorCode(), kAppErrInternal);

  // An overflow during the elimination.
  page = pageOf(NumberType::Real, 10, {{"1e-9000000000000000000", "1", "1"}, {"1e9000000000000000000", "1", "1"}});
  solveLinearPage(page);
  // The two coefficients of x1 differ by 1.8*10^19 in their exponents, beyond a signed 64-bit
  // number (about 9.2*10^18), so their quotient cannot be held. Which error code results is left
  // open.
  EXPECT_NE(appErrorCode(), 0u);
}

TEST_F(LinearTest, ColumnNamesAndWorkingPrecision) {
  EXPECT_EQ(linearColumnName(0), u"a1");
  EXPECT_EQ(linearColumnName(24), u"a25");
  EXPECT_EQ(linearColumnName(25), u"b");
  // The largest system: 3 on the diagonal and 1 on the right, so each unknown is 1/3. Index 25 of
  // a row is its right side, as linearColumnName(25) is b.
  std::vector<std::vector<const char*>> rows(25, std::vector<const char*>(26, "0"));
  for (int i = 0; i < 25; ++i) {
    rows[i][i] = "3";
    rows[i][25] = "1";
  }
  LinearPage page = pageOf(NumberType::Real, 10, rows);
  const std::string text = solved(page);
  // The page asks for 10 digits, but the elimination works with 18; the 8 extra ones are dropped
  // again in the printed 0.3333333333.
  EXPECT_EQ(gDecimal.precisionDigits, 18);
  EXPECT_EQ(gInteger.integerLimbs, 520);  // 10000 digits: 10000 log2(10) / 64 = 519.05, so 520
  EXPECT_NE(text.find("x25 = 0.3333333333\r\n"), std::string::npos) << text;
}

TEST_F(LinearTest, GridShapeForEquationCounts) {
  // Shown columns as a1..an and b: 'x' shown, '.' hidden; the last column is the extra one.
  struct Case {
    std::int64_t n, rows;
    const char* columns;  // 27 flags, columns 0..26
  };
  const Case cases[] = {
      {2, 2, "xx.......................x."},
      {3, 3, "xxx......................x."},
      {24, 24, "xxxxxxxxxxxxxxxxxxxxxxxx.x."},
      {25, 25, "xxxxxxxxxxxxxxxxxxxxxxxxxx."},
      {1, 2, "xx.......................x."},  // taken into 2..25
      {26, 25, "xxxxxxxxxxxxxxxxxxxxxxxxxx."},
  };
  for (const Case& c : cases) {
    const LinearGridShape shape = linearGridShape(c.n);
    EXPECT_EQ(shape.rows, c.rows) << c.n;
    std::string columns;
    // Turned into the notation of the table, so that a failure prints the two patterns side by
    // side instead of a column number.
    for (bool hidden : shape.hidden) columns += hidden ? '.' : 'x';
    EXPECT_EQ(columns, c.columns) << c.n;
  }
}

// Random systems with a known solution: A x = b with small integer A and the chosen x.
struct Fraction {
  std::int64_t p, q;
};

// Does not reduce the fraction; the caller must pass lowest terms, as the solver prints them.
std::string fractionText(Fraction f) {
  return f.q == 1 ? std::to_string(f.p) : std::to_string(f.p) + "/" + std::to_string(f.q);
}

TEST_F(LinearTest, RandomSystemsWithKnownSolutions) {
  // A fixed seed, and an engine whose output the C++ standard prescribes, make a failing system
  // come up again on the next run.
  std::mt19937_64 random(11);
  for (NumberType type : {NumberType::Rational, NumberType::Real, NumberType::Complex}) {
    for (std::int64_t n : {2, 3, 5, 9, 17, 25}) {
      // The decimal types skip this size; the rational type still covers it.
      if (type != NumberType::Rational && n == 17) continue;
      std::vector<std::vector<std::int64_t>> a(static_cast<std::size_t>(n), std::vector<std::int64_t>(static_cast<std::size_t>(n)));
      for (auto& row : a)
        for (auto& v : row) v = static_cast<std::int64_t>(random() % 19) - 9;
      // A dominant diagonal keeps A regular.
      for (std::int64_t i = 0; i < n; ++i) a[i][i] = 100 + static_cast<std::int64_t>(random() % 50);
      // x_i = p_i / d with one common denominator d, so b = A p / d.
      const std::int64_t d = type == NumberType::Rational ? 7 : 1;
      std::vector<std::int64_t> p(static_cast<std::size_t>(n));
      // Values from -1000 to 1000. In the decimal types d is 1, so the solutions are integers that
      // fit the 12 digits and print without a fraction.
      for (auto& v : p) v = static_cast<std::int64_t>(random() % 2001) - 1000;
      LinearPage page;
      page.numberType = type;
      page.digits = 12;
      page.equationCount = n;
      setLinearRowCount(page.cells, n);
      for (std::int64_t r = 0; r < n; ++r) {
        std::int64_t b = 0;
        for (std::int64_t c = 0; c < n; ++c) {
          page.cells.cell[r][c] = u16FromAscii(std::to_string(a[r][c]));
          b += a[r][c] * p[c];
        }
        // The right side is entered as a quotient such as 123/7, so the cell's own expression
        // evaluation is part of the test.
        page.cells.cell[r][kLinearColumnB] = u16FromAscii(std::to_string(b) + "/" + std::to_string(d));
      }
      std::string expected;
      for (std::int64_t i = 0; i < n; ++i) {
        std::int64_t num = p[i], den = d;
        // With d = 7, a prime, a numerator either cancels fully or not at all: 14/7 becomes 2,
        // while -3/7 is already in lowest terms.
        if (num % den == 0) {
          num /= den;
          den = 1;
        }
        const std::string value = num == 0 ? "0" : fractionText({num, den});
        expected += "x" + std::to_string(i + 1) + " = " + value + "\r\n";
      }
      std::uint32_t error = 0;
      EXPECT_EQ(solved(page, &error), expected) << "n = " << n;
      EXPECT_EQ(error, 0u);
    }
  }
}

// Rank-deficient rational systems, checked through the identities A q0 = b and A qt = 0 for
// every parameter column, with p = n - rank; and the same rows with a changed b unsolvable.
class RationalSystem {
 public:
  // Sets the global type and width first, because rationalWords depends on them. One block holds
  // n(n+1) matrix values, n(n+1) solution values and 4 temporaries: 6 + 6 + 4 = 16 for n = 2. It
  // must not be resized later, as the solver gets pointers into it.
  explicit RationalSystem(std::int64_t n) : n_(n) {
    setNumberType(NumberType::Rational);
    setIntegerWidthFromDigits(500);
    words_ = rationalWords();
    store_.assign(static_cast<std::size_t>(2 * n * (n + 1) + 4) * words_, 0);
  }
  // Row-major with n + 1 values to a row; c = n is the right side.
  Limb* a(std::int64_t r, std::int64_t c) { return &store_[static_cast<std::size_t>(r * (n_ + 1) + c) * words_]; }
  // Starts behind the matrix. Row r belongs to unknown r; t = 0 is the particular solution and t
  // from 1 on the factor of parameter t.
  Limb* q(std::int64_t r, std::int64_t t) {
    return &store_[static_cast<std::size_t>(n_ * (n_ + 1) + r * (n_ + 1) + t) * words_];
  }
  Limb* temp(int k) { return &store_[static_cast<std::size_t>(2 * n_ * (n_ + 1) + k) * words_]; }
  std::int64_t n_;
  std::size_t words_;
  std::vector<Limb> store_;
};

TEST_F(LinearTest, RandomSingularRationalSystems) {
  // Keep the seed in mind when changing the draws: the rows meant to be independent are random,
  // and the expected count n - rank holds only while they really are.
  std::mt19937_64 random(7);
  for (std::int64_t n : {2, 4, 8, 13, 25}) {
    for (std::int64_t rank : {std::int64_t{1}, n / 2, n - 1}) {
      for (bool solvable : {true, false}) {
        RationalSystem sys(n);
        // rank independent rows, the others combinations of them; b = A x0 for an integer x0.
        std::vector<std::vector<std::int64_t>> a(static_cast<std::size_t>(n), std::vector<std::int64_t>(static_cast<std::size_t>(n), 0));
        for (std::int64_t r = 0; r < rank; ++r)
          for (auto& v : a[r]) v = static_cast<std::int64_t>(random() % 11) - 5;
        for (std::int64_t r = rank; r < n; ++r)
          for (std::int64_t k = 0; k < rank; ++k) {
            const std::int64_t f = static_cast<std::int64_t>(random() % 5) - 2;
            for (std::int64_t c = 0; c < n; ++c) a[r][c] += f * a[k][c];
          }
        std::vector<std::int64_t> x0(static_cast<std::size_t>(n));
        // Taking b = A x0 guarantees a solution. The solver may return a different one, so x0
        // itself is not compared.
        for (auto& v : x0) v = static_cast<std::int64_t>(random() % 21) - 10;
        std::vector<std::int64_t> b(static_cast<std::size_t>(n), 0);
        for (std::int64_t r = 0; r < n; ++r)
          for (std::int64_t c = 0; c < n; ++c) b[r] += a[r][c] * x0[c];
        // The last row is a combination of the first ones: a changed b contradicts them.
        if (!solvable) b[static_cast<std::size_t>(n - 1)] += 1;
        // Shuffle the equations so the dependent ones are not always last.
        for (std::int64_t r = n - 1; r > 0; --r) {
          const std::size_t k = random() % static_cast<std::uint64_t>(r + 1);
          std::swap(a[static_cast<std::size_t>(r)], a[k]);
          // Moves with its row of a, or the equations would no longer have their own right sides.
          std::swap(b[static_cast<std::size_t>(r)], b[k]);
        }
        LinearMatrix m;
        m.n = n;
        // In bytes, whereas words_ counts limbs.
        m.valueSize = sys.words_ * sizeof(Limb);
        LinearSolution s;
        s.valueSize = m.valueSize;
        for (std::int64_t r = 0; r < n; ++r) {
          // The rational is set from an unsigned magnitude and a separate sign flag.
          for (std::int64_t c = 0; c < n; ++c) setRationalWord(sys.a(r, c), static_cast<Limb>(a[r][c] < 0 ? -a[r][c] : a[r][c]), a[r][c] < 0);
          setRationalWord(sys.a(r, n), static_cast<Limb>(b[r] < 0 ? -b[r] : b[r]), b[r] < 0);
          m.rows[r] = sys.a(r, 0);
          s.rows[r] = sys.q(r, 0);
        }
        // The input rows again for the check (the solver destroys its matrix).
        std::vector<Limb> original(sys.store_.begin(), sys.store_.begin() + static_cast<std::ptrdiff_t>(n * (n + 1) * sys.words_));
        solveLinearSystem(m, s);
        ASSERT_EQ(appErrorCode(), 0u);
        // A solvable system reports its number of unknowns, an unsolvable one -1.
        EXPECT_EQ(s.status, solvable ? n : -1) << "n " << n << " rank " << rank;
        if (!solvable) continue;
        EXPECT_EQ(s.parameterCount, n - rank) << "n " << n << " rank " << rank;
        const std::size_t w = sys.words_;
        for (std::int64_t t = 0; t <= s.parameterCount; ++t) {
          for (std::int64_t r = 0; r < n; ++r) {
            Limb* sum = sys.temp(0);
            Limb* product = sys.temp(1);
            setRationalZero(sum);
            for (std::int64_t c = 0; c < n; ++c) {
              const Limb* arc = &original[static_cast<std::size_t>(r * (n + 1) + c) * w];
              // Coefficient c of the original equation times row c of the solution. The final
              // false selects multiplication; true would divide.
              multiplyRational(product, arc, linearValue(s.rows[c], t, m.valueSize), false);
              addRational(sum, sum, product, false);
            }
            const Limb* expected = &original[static_cast<std::size_t>(r * (n + 1) + n) * w];
            if (t == 0)
              EXPECT_EQ(compareRational(sum, expected, false), 0) << "n " << n << " row " << r;
            else
              EXPECT_EQ(compareRationalWord(sum, 0, false), 0) << "n " << n << " row " << r;
          }
        }
        // An overflow while multiplying back would make the comparisons above worthless, so the
        // arithmetic must have stayed free of errors.
        ASSERT_EQ(arithmeticError(), 0u);
      }
    }
  }
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

// Formats a hand-made solution without solving anything. Each of the 12 lines would hold a
// constant and 12 parameter terms of about 1000 digits, roughly 13000 characters, well past the
// limit.
TEST_F(LinearTest, LongLinesEndInEllipsisWithError9002) {
  setNumberType(NumberType::Real);
  decSetPrecision(1000);
  // Read after the precision is set, since the size of a value follows from it.
  const std::size_t s = valSize();
  const std::int64_t n = 12;
  std::vector<Limb> store(static_cast<std::size_t>(n * (n + 1)) * (s / sizeof(Limb)));
  LinearSolution solution;
  solution.status = n;
  solution.parameterCount = n;
  solution.valueSize = s;
  for (std::int64_t i = 0; i < n; ++i) {
    solution.rows[i] = &store[static_cast<std::size_t>(i * (n + 1)) * (s / sizeof(Limb))];
    for (std::int64_t t = 0; t <= n; ++t) {
      Limb* v = linearValue(solution.rows[i], t, s);
      valSetInt(v, 1);
      valDivideWord(v, v, 3);
    }
  }
  std::u16string result;
  appendLinearResult(result, solution);
  EXPECT_EQ(appErrorCode(), kAppErrStringBufferOverflow);
  // Every line is cut at 10000 characters and the next one follows directly.
  ASSERT_GT(result.size(), 10000u);
  // The ellipsis is the 10000th character, so it counts towards the limit. The cut also takes the
  // line end away, which is why x2 starts at index 10000.
  EXPECT_EQ(result[9999], kEllipsis);
  EXPECT_EQ(result.substr(10000, 5), u"x2 = ");
  // The closing sentence must still appear after the error: 12 parameters end in v8, as 12 - 4 =
  // 8.
  EXPECT_NE(result.find(u"The parameter variables r, s, t, u, v1, …, v8 are freely selectable."),
            std::u16string::npos);
}

}  // namespace
}  // namespace orv

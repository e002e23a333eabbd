// The polynomial window driven through its real controls, as a user would: count, maximum
// degree and number type set, coefficients typed into the grid, the buttons pressed.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_error.h"
#include "app/shell_win.h"
#include "app/tool_windows_win.h"
#include "app/ui_text.h"
#include "app/window_keys_guitest_support.h"
#include "app/unicode.h"
#include "numbers/decimal/context.h"
#include "numbers/decimal/number_text.h"
#include "numbers/integer/scratch.h"
#include "numbers/integer/width.h"
#include "tools/polynomials/polynomial_cases.h"
#include "tools/polynomials/polynomials.h"
#include "tools/tool_guitest_support.h"
#include "ui/grid/grid.h"
#include "ui/window/composite_controls.h"
#include "ui/window/window_library.h"

namespace orv {
namespace {

using namespace guitest;

// The fields of "1;0;-1", highest degree first.
std::vector<std::u16string> fields(std::string_view row) {
  // Starts with one empty field, so an empty row yields one empty coefficient and "1;" yields two
  // fields.
  std::vector<std::u16string> out(1);
  for (char c : row) {
    if (c == ';')
      out.emplace_back();
    else
      out.back() += static_cast<char16_t>(c);
  }
  return out;
}

// Looks up the controls of the polynomial window before each test and offers helpers that set them
// and press the buttons. SetUp restores count, degree and grid but not the number type, so a test
// that selects another type puts real back at its end.
class PolynomialsWindowTest : public ToolWindowTest<createPolynomialsWindow> {
 protected:
  void SetUp() override {
    ToolWindowTest::SetUp();
    // A failed assertion in the base class ends only the base SetUp; without this check the
    // lookups below would go on without a usable window.
    if (HasFatalFailure()) return;
    const std::vector<HWND> upDowns = children(window_, kNumericUpDownClass);
    // The code relies on the order of the children: number of polynomials, maximum degree, digit
    // count.
    ASSERT_EQ(upDowns.size(), 3u);
    count_ = upDowns[0];
    maxDegree_ = upDowns[1];
    type_ = children(window_, kNumberTypeClass).at(0);
    grid_ = children(window_, kGridClassName).at(0);
    output_ = children(window_, L"edit").at(0);
    resultP0_ = buttonCaptioned(window_, u"Result \u2192 P0");
    ASSERT_NE(resultP0_, nullptr);
    setUpDown(count_, 2);
    setUpDown(maxDegree_, 2);
    click(u"Clear polynomials");
  }
  void TearDown() override { setErrorDisplay(nullptr); }

  static void setUpDown(HWND control, int value) {
    setUpDownValue(control, value);
    refreshUpDown(control, true, true);
  }
  // SendMessageW returns only after the click has been handled, so the output and any message can
  // be checked on the next line.
  void click(const std::u16string& caption) {
    HWND b = buttonCaptioned(window_, caption);
    ASSERT_NE(b, nullptr) << utf16ToUtf8(caption);
    SendMessageW(b, BM_CLICK, 0, 0);
  }
  // Finds the entry by its item data, so the order of the list does not matter; any name other
  // than rational and complex selects real. CB_SETCURSEL sends the parent no CBN_SELCHANGE, so the
  // page has to read the choice from the list itself.
  void selectType(std::string_view name) {
    const int type = name == "rational" ? 11 : name == "complex" ? 2 : 1;
    HWND list = numberTypeList(type_);
    for (int i = 0; i < static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0)); ++i)
      if (SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == type)
        SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
  }
  // Row r from the highest degree down into the columns of a(k).
  void typeRow(int row, const std::vector<std::u16string>& texts) {
    // The last text always lands in a0: three texts fill a2, a1 and a0, which are columns 18, 19
    // and 20. Higher columns are not touched, so an earlier, longer row must be cleared first.
    const int degree = static_cast<int>(texts.size()) - 1;
    for (int k = degree; k >= 0; --k)
      setGridCellText(grid_, coefficientColumn(k), row,
                      texts[static_cast<std::size_t>(degree - k)]);
  }

  HWND count_ = nullptr, maxDegree_ = nullptr, type_ = nullptr, grid_ = nullptr;
  HWND output_ = nullptr, resultP0_ = nullptr;
};

TEST_F(PolynomialsWindowTest, SharedCasesShowWhatTheCommandPrints) {
  for (const cases::PolynomialCase& c : cases::polynomialCases()) {
    click(u"Clear polynomials");
    selectType(c.type);
    setUpDown(count_, static_cast<int>(c.rows.size()));
    // Starts at 1, the smallest degree the grid allows; rows of a single field, such as the
    // exponent 3, would give 0.
    int degree = 1;
    for (std::string_view row : c.rows)
      degree = std::max(degree, static_cast<int>(fields(row).size()) - 1);
    setUpDown(maxDegree_, degree);
    for (std::size_t r = 0; r < c.rows.size(); ++r) typeRow(static_cast<int>(r), fields(c.rows[r]));
    // The button for the difference is captioned with an en dash, while the shared cases use the
    // plain minus of the command line.
    click(c.operation == "-" ? u"\u2013" : *utf8ToUtf16(c.operation));
    EXPECT_EQ(printedText(output_), c.expected) << c.operation << " " << c.rows[0];
    EXPECT_TRUE(shownMessages().empty())
        << utf16ToUtf8(shownMessages().empty() ? u"" : shownMessages()[0]);
    // Emptied so that a message from one case is not held against the next.
    shownMessages().clear();
  }
  selectType("real");
}

// The instructions show all of their text above the grid at every degree, in both languages;
// F1 opens the page's help and Escape closes the window.
TEST_F(PolynomialsWindowTest, InstructionsFitAboveTheGridAndKeys) {
  // The label is found by its English text, so the search has to come before the language changes.
  HWND instructions = nullptr;
  for (HWND label : children(window_, L"static"))
    if (text(label).starts_with(u"Enter the coefficients")) instructions = label;
  ASSERT_NE(instructions, nullptr);
  for (std::uint32_t language : {kLanguageEnglish, kLanguageGerman}) {
    selectLanguage(language);
    RECT client;
    GetClientRect(window_, &client);
    // Sends the window its present client size, which runs its size handling again after the
    // language change without resizing it.
    SendMessageW(window_, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    for (int degree = 1; degree <= 20; ++degree) {
      setUpDown(maxDegree_, degree);
      EXPECT_TRUE(labelFitsAbove(instructions, grid_)) << degree;
    }
  }
  // The help page expected below is the English one, and other tests find buttons by English
  // captions.
  selectLanguage(kLanguageEnglish);
  setUpDown(maxDegree_, 3);
  setUpDown(maxDegree_, 2);
  EXPECT_EQ(helpPageOnF1(window_, kCommandPolynomials), u"polynomials_en.html");
  EXPECT_TRUE(escapeCloses(window_));
  ShowWindow(window_, SW_SHOW);
  EXPECT_TRUE(shownMessages().empty());
}

TEST_F(PolynomialsWindowTest, TypedLargestCountDegreeAndPrecisionAreTakenAndShownWhole) {
  expectTypedMaximum(count_, kMaxPolynomialCount);
  expectTypedMaximum(maxDegree_, kMaxPolynomialDegree);
  // The third up-down control holds the digit count, whose upper limit is 1000.
  expectTypedMaximum(children(window_, kNumericUpDownClass).at(2), static_cast<int>(kMaxPolynomialDigits));
}

TEST_F(PolynomialsWindowTest, ResultIntoP0WidensTheGrid) {
  selectType("rational");
  typeRow(0, {u"1", u"0", u"1"});
  typeRow(1, {u"1", u"0", u"1"});
  click(u"*");
  ASSERT_TRUE(IsWindowEnabled(resultP0_));
  click(u"Result \u2192 P0");
  // The product has degree 4 but the grid showed only up to a2, so copying the result has to raise
  // the maximum degree.
  EXPECT_EQ(upDownValue(maxDegree_), 4);
  EXPECT_GT(SendMessageW(grid_, GRIDM_GETCOLUMNWIDTH, coefficientColumn(4), 0), 0);
  // A column beyond the maximum degree is hidden by having width 0.
  EXPECT_EQ(SendMessageW(grid_, GRIDM_GETCOLUMNWIDTH, coefficientColumn(5), 0), 0);
  const std::u16string expected[] = {u"1", u"0", u"2", u"0", u"1"};  // (x^2 + 1)^2
  for (int k = 4; k >= 0; --k)
    EXPECT_EQ(gridCellText(grid_, coefficientColumn(k), 0), expected[4 - k]) << k;
  EXPECT_TRUE(shownMessages().empty());
  selectType("real");
}

TEST_F(PolynomialsWindowTest, DivisionAndPowerOnlyWithTwoPolynomials) {
  HWND divide = buttonCaptioned(window_, u"/");
  HWND power = buttonCaptioned(window_, u"^");
  ASSERT_TRUE(divide && power);
  setUpDown(count_, 3);
  EXPECT_EQ(gridRowCount(grid_), 3);
  // Column -1 holds the row titles; the third row is P2 because counting starts at 0.
  EXPECT_EQ(gridCellText(grid_, -1, 2), u"P2(x)");
  EXPECT_FALSE(IsWindowEnabled(divide));
  EXPECT_FALSE(IsWindowEnabled(power));
  // Going back to two polynomials must enable both buttons again, not just leave them as they
  // were.
  setUpDown(count_, 2);
  EXPECT_EQ(gridRowCount(grid_), 2);
  EXPECT_TRUE(IsWindowEnabled(divide));
  EXPECT_TRUE(IsWindowEnabled(power));
}

TEST_F(PolynomialsWindowTest, ErrorsAreReportedAndKeepTheResultButtonsOff) {
  // The constant term y is not a number the page can evaluate, so reading the row fails before
  // anything is computed.
  typeRow(0, {u"1", u"y"});
  click(u"+");
  // Must be fatal on failure, because the next check reads the first message.
  ASSERT_EQ(shownMessages().size(), 1u);
  EXPECT_TRUE(shownMessages()[0].starts_with(
      u"Error evaluating coefficient \"a0\" in polynomial \"P0(x)\""));
  EXPECT_FALSE(IsWindowEnabled(resultP0_));
}

}  // namespace
}  // namespace orv

// The equations window driven through its real controls, as a user would: degree, mode, result
// type and precision set, coefficients typed into the grid, Solve and Stop pressed.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "app/app_error.h"
#include "app/page_win.h"
#include "app/shell_win.h"
#include "app/tool_windows_win.h"
#include "app/ui_text.h"
#include "app/window_keys_guitest_support.h"
#include "app/unicode.h"
#include "numbers/decimal/context.h"
#include "numbers/decimal/number_text.h"
#include "numbers/integer/scratch.h"
#include "numbers/integer/width.h"
#include "tools/equations/equation_cases.h"
#include "tools/equations/equations.h"
#include "tools/tool_guitest_support.h"
#include "ui/grid/grid.h"
#include "ui/window/window_library.h"

namespace orv {
namespace {

using namespace guitest;

class EquationsWindowTest : public ToolWindowTest<createEquationsWindow> {
 protected:
  void SetUp() override {
    ToolWindowTest::SetUp();
    if (HasFatalFailure()) return;
    const std::vector<HWND> upDowns = children(window_, kNumericUpDownClass);
    ASSERT_EQ(upDowns.size(), 2u);
    degree_ = upDowns[0];
    precision_ = upDowns[1];
    const std::vector<HWND> combos = children(window_, L"combobox");
    ASSERT_EQ(combos.size(), 2u);
    mode_ = combos[0];
    resultType_ = combos[1];
    grid_ = children(window_, kGridClassName).at(0);
    results_ = children(window_, L"edit").at(0);
    solve_ = buttonCaptioned(window_, u"Solve");
    clear_ = buttonCaptioned(window_, u"Clear");
    multiplicity_ = buttonCaptioned(window_, u"Multiplicity");
    ASSERT_TRUE(solve_ && clear_ && multiplicity_);
    SendMessageW(clear_, BM_CLICK, 0, 0);
  }
  void TearDown() override { setErrorDisplay(nullptr); }

  // The up-down as the arrows would change it: the page hears of the new value.
  static void setUpDown(HWND control, int value) {
    setUpDownValue(control, value);
    refreshUpDown(control, true, true);
  }
  void setDegree(int degree) { setUpDown(degree_, degree); }

  // Presses Solve and lets messages run until the page is idle again (Solve shown, after the
  // 200 ms of the running state) or the time is up; running is called once the worker started.
  void solve(int stopAfterMs = -1, const std::function<void()>& running = nullptr) {
    SendMessageW(solve_, BM_CLICK, 0, 0);
    if (running) running();
    const auto started = std::chrono::steady_clock::now();
    bool stopped = false;
    while (text(solve_) != u"Solve") {
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now() - started)
                          .count();
      ASSERT_LT(ms, 60000) << "the page did not come back";
      if (stopAfterMs >= 0 && !stopped && ms >= stopAfterMs) {
        SendMessageW(solve_, BM_CLICK, 0, 0);  // now "Stop"
        stopped = true;
        stoppedAt_ = std::chrono::steady_clock::now();
      }

      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
    }
    if (stopped)
      workerEndedMs_ = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now() - stoppedAt_)
                           .count();
  }

  HWND degree_ = nullptr, precision_ = nullptr, mode_ = nullptr, resultType_ = nullptr;
  HWND grid_ = nullptr, results_ = nullptr, solve_ = nullptr, clear_ = nullptr;
  HWND multiplicity_ = nullptr;
  std::chrono::steady_clock::time_point stoppedAt_{};
  long long workerEndedMs_ = -1;  // from Stop until the page left the running state
};

TEST_F(EquationsWindowTest, SharedCasesShowWhatTheCommandPrints) {
  for (const cases::EquationCase& c : cases::equationCases()) {
    SendMessageW(mode_, CB_SETCURSEL, c.complexMode ? 1 : 0, 0);
    SendMessageW(resultType_, CB_SETCURSEL, c.exact ? 1 : 0, 0);
    SendMessageW(multiplicity_, BM_SETCHECK, c.multiplicity ? BST_CHECKED : BST_UNCHECKED, 0);
    const int degree = static_cast<int>(c.coefficients.size()) - 1;
    setDegree(degree);
    setUpDown(precision_, c.digits);
    for (int row = 0; row <= degree; ++row)
      setGridCellText(grid_, 0, row, *utf8ToUtf16(c.coefficients[static_cast<std::size_t>(row)]));
    solve();
    EXPECT_EQ(printedText(results_), c.expected) << c.coefficients[0];
    EXPECT_TRUE(shownMessages().empty())
        << utf16ToUtf8(shownMessages().empty() ? u"" : shownMessages()[0]);
    shownMessages().clear();
  }
}

TEST_F(EquationsWindowTest, TypedLargestDegreeAndPrecisionAreTakenAndShownWhole) {
  setDegree(2);
  expectTypedMaximum(precision_, 2000);
  expectTypedMaximum(degree_, kMaxEquationDegree);
  EXPECT_EQ(upDownValue(precision_), 750);  // the largest precision at degree 10
  setDegree(2);
  setUpDown(precision_, 10);
}

TEST_F(EquationsWindowTest, DegreeChangesKeepTheLowerCoefficients) {
  setDegree(2);
  const std::u16string texts[] = {u"1", u"2", u"3"};
  for (int row = 0; row < 3; ++row) setGridCellText(grid_, 0, row, texts[row]);
  setDegree(4);
  ASSERT_EQ(gridRowCount(grid_), 5);
  const std::u16string titles[] = {u"a4", u"a3", u"a2", u"a1", u"a0"};
  const std::u16string cells[] = {u"", u"", u"1", u"2", u"3"};
  for (int row = 0; row < 5; ++row) {
    EXPECT_EQ(gridCellText(grid_, -1, row), titles[row]);
    EXPECT_EQ(gridCellText(grid_, 0, row), cells[row]);
  }
  const std::vector<HWND> labels = children(window_, L"static");
  const auto prompt = std::find_if(labels.begin(), labels.end(), [](HWND l) {
    return text(l).starts_with(u"Enter the coefficients");
  });
  ASSERT_NE(prompt, labels.end());
  EXPECT_EQ(text(*prompt),
            u"Enter the coefficients of the equation a4*x^4 + a3*x^3 + a2*x^2 + a1*x + a0 "
            u"=\u00A00.");
  // Back down: the top rows go, a1 and a0 keep their texts.
  setDegree(1);
  ASSERT_EQ(gridRowCount(grid_), 2);
  EXPECT_EQ(gridCellText(grid_, -1, 0), u"a1");
  EXPECT_EQ(gridCellText(grid_, 0, 0), u"2");
  EXPECT_EQ(gridCellText(grid_, 0, 1), u"3");
  // The precision's upper limit follows the degree; a larger value comes down to it.
  setUpDown(precision_, 2000);
  setDegree(8);
  EXPECT_EQ(upDownValue(precision_), 750);
  setDegree(2);
  setUpDown(precision_, 10);
  EXPECT_TRUE(shownMessages().empty());
}

TEST_F(EquationsWindowTest, EmptyTopCellNamesTheHighestCoefficient) {
  SendMessageW(mode_, CB_SETCURSEL, 0, 0);
  SendMessageW(resultType_, CB_SETCURSEL, 0, 0);
  setDegree(2);
  setGridCellText(grid_, 0, 1, u"1");
  setGridCellText(grid_, 0, 2, u"1");
  solve();
  ASSERT_EQ(shownMessages().size(), 1u);
  EXPECT_EQ(shownMessages()[0], u"The highest coefficient \"a2\" must not be 0!");
  EXPECT_EQ(text(results_), u"");
  EXPECT_TRUE(IsWindowEnabled(clear_));
}

// Enter solves (here in the mode list; a number field takes its typed number with it); F1 opens
// the page's help; Escape closes the window.
TEST_F(EquationsWindowTest, EnterSolvesF1HelpsEscapeCloses) {
  setDegree(2);
  const char16_t* coefficients[] = {u"1", u"0", u"-4"};
  for (int k = 0; k <= 2; ++k) setGridCellText(grid_, 0, k, coefficients[k]);
  focusFirstControl(window_);
  SetFocus(mode_);
  ASSERT_EQ(GetFocus(), mode_);
  const auto expectSolved = [&] {
    for (int i = 0; i < 300 && text(results_).empty(); ++i) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
    EXPECT_NE(printedText(results_).find("2"), std::string::npos) << printedText(results_);
    for (int i = 0; i < 50 && text(solve_) != u"Solve"; ++i) {
      Sleep(20);
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
  };
  pressKey(VK_RETURN);
  expectSolved();
  // In a number field Enter takes the typed number and solves with it.
  SetWindowTextW(results_, L"");
  typeOver(upDownEdit(precision_), u"12");
  expectSolved();
  EXPECT_EQ(upDownValue(precision_), 12);
  setUpDown(precision_, 10);
  EXPECT_EQ(helpPageOnF1(window_, kCommandEquations), u"equations_en.html");
  EXPECT_TRUE(escapeCloses(window_));
  ShowWindow(window_, SW_SHOW);
  EXPECT_TRUE(shownMessages().empty());
}

// The prompt shows all of its text above the grid at every degree, in both languages.
TEST_F(EquationsWindowTest, PromptFitsAboveTheGrid) {
  HWND prompt = nullptr;
  for (HWND label : children(window_, L"static"))
    if (text(label).starts_with(u"Enter the coefficients")) prompt = label;
  ASSERT_NE(prompt, nullptr);
  for (std::uint32_t language : {kLanguageEnglish, kLanguageGerman}) {
    selectLanguage(language);
    RECT client;
    GetClientRect(window_, &client);
    SendMessageW(window_, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    for (int degree = 1; degree <= 10; ++degree) {
      setDegree(degree);
      EXPECT_TRUE(labelFitsAbove(prompt, grid_)) << degree << " " << utf16ToUtf8(text(prompt));
    }
  }
  selectLanguage(kLanguageEnglish);
  setDegree(3);
  setDegree(2);
}

TEST_F(EquationsWindowTest, StopEndsALongIterationSilently) {
  // (x - sqrt(2))^8 to 750 digits: rounded coefficients leave a tight cluster of eight roots,
  // which the iteration resolves only linearly, so the sweeps run for minutes ((x - 1)^8 and
  // x^8 - 2 came to finish inside the 300 ms).
  SendMessageW(mode_, CB_SETCURSEL, 1, 0);
  SendMessageW(resultType_, CB_SETCURSEL, 0, 0);
  setDegree(8);
  setUpDown(precision_, 750);
  const char16_t* coefficients[] = {u"1",   u"-8*sqrt(2)",   u"56",  u"-112*sqrt(2)",
                                    u"280", u"-224*sqrt(2)", u"224", u"-64*sqrt(2)",
                                    u"16"};
  for (int k = 0; k <= 8; ++k) setGridCellText(grid_, 0, k, coefficients[k]);
  const auto started = std::chrono::steady_clock::now();
  // Nothing that reads the error record can be used while the worker writes it.
  const HWND inputs[] = {degree_, precision_, mode_, resultType_, multiplicity_, grid_, clear_};
  solve(300, [&] {
    for (HWND input : inputs) EXPECT_FALSE(IsWindowEnabled(input));
    EXPECT_TRUE(IsWindowEnabled(results_));
  });
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started)
          .count();
  EXPECT_EQ(text(results_), u"");
  EXPECT_TRUE(shownMessages().empty());
  EXPECT_LT(seconds, 30);
  // Stop shows while it computes, and the computation ends within a second of it (then the
  // page waits 200 ms before it offers Solve again).
  EXPECT_GE(workerEndedMs_, 0);
  EXPECT_LT(workerEndedMs_, 1200);
  for (HWND input : inputs) EXPECT_TRUE(IsWindowEnabled(input));
  setDegree(2);
  setUpDown(precision_, 10);
}

}  // namespace
}  // namespace orv

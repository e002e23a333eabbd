// Every window of the program through a sequence of sizes a user might give it (its smallest,
// small, large, maximized on a 1280x1024 screen, and back), in English and in German, at the
// screen's dpi (the test runs again at 144 and 192 dpi): no control outside the client area, none
// over another, no text cut, every button and key painted.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "app/app_error.h"
#include "app/shell_win.h"
#include "app/ui_text.h"
#include "numbers/integer/scratch.h"
#include "ui/window/composite_controls.h"
#include "ui/window/guitest_support.h"
#include "ui/window/layout_check.h"
#include "ui/window/window_library.h"

namespace orv {
namespace {

using namespace guitest;

int ignoreMessage(const char16_t*, const char16_t*) { return IDOK; }

SIZE outerSize(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return {r.right - r.left, r.bottom - r.top};
}

void setOuterSize(HWND window, int width, int height) {
  SetWindowPos(window, nullptr, 20, 20, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The faults at the window's present size, each line prefixed with what was done to it.
void checkNow(HWND window, const std::string& step, std::vector<std::string>& faults) {
  pumpAllMessages();
  const SIZE size = outerSize(window);
  for (const std::string& fault : layoutFaults(window))
    faults.push_back(step + " " + std::to_string(size.cx) + "x" + std::to_string(size.cy) + ": " +
                     fault);
}

std::vector<std::string> resizeThroughSizes(HWND window) {
  std::vector<std::string> faults;
  ShowWindow(window, SW_SHOWNORMAL);
  SetWindowPos(window, HWND_TOPMOST, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  const SIZE initial = outerSize(window);
  checkNow(window, "created", faults);
  if (GetWindowLongW(window, GWL_STYLE) & WS_THICKFRAME) {
    // Asked for less than its minimum, the window keeps its minimum size.
    setOuterSize(window, 120, 90);
    const SIZE minimum = outerSize(window);
    if (minimum.cx <= 120 || minimum.cy <= 90)
      faults.push_back("no minimum size: 120x90 asked, " + std::to_string(minimum.cx) + "x" +
                       std::to_string(minimum.cy) + " given");
    checkNow(window, "smallest", faults);
    setOuterSize(window, minimum.cx + 60, minimum.cy + 40);
    checkNow(window, "small", faults);
    setOuterSize(window, 1000, 700);
    checkNow(window, "large", faults);
    setOuterSize(window, 900, 600);
    checkNow(window, "wide", faults);
    setOuterSize(window, 900, 700);
    checkNow(window, "tall", faults);
    ShowWindow(window, SW_MAXIMIZE);
    checkNow(window, "maximized", faults);
    ShowWindow(window, SW_RESTORE);
    setOuterSize(window, initial.cx, initial.cy);
    checkNow(window, "back to its first size", faults);
    setOuterSize(window, 120, 90);
    setOuterSize(window, 1000, 700);
    checkNow(window, "smallest then large", faults);
    setOuterSize(window, initial.cx, initial.cy);
  }
  SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
  ShowWindow(window, SW_HIDE);
  return faults;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (std::size_t i = 0; i < lines.size() && i < 40; ++i) all += "\n  " + lines[i];
  if (lines.size() > 40) all += "\n  ... " + std::to_string(lines.size() - 40) + " more";
  return all;
}

struct Window {
  const char* name;
  HWND (*create)(HWND owner);
  bool ownedByMain;  // the options and the About box belong to the main window
};

void PrintTo(const Window& w, std::ostream* out) { *out << w.name; }

constexpr Window kWindows[] = {
    {"equations", createEquationsWindow, false},
    {"linear", createLinearWindow, false},
    {"polynomials", createPolynomialsWindow, false},
    {"prime_numbers", createPrimeNumbersWindow, false},
    {"prime_factors", createPrimeFactorsWindow, false},
    {"options", createOptionsWindow, true},
    {"About", createAboutWindow, true},
    {"graph", createGraphWindow, false},
    // With its variables window.
    {"calculator", createCalculatorWindow, false},
};

// The screen's dpi, as the program reads it at its start; a run meant for another dpi (named by
// ORV_LAYOUT_DPI) that got a different one checks nothing it was meant to.
int screenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

void expectWellLaidOut(HWND window, const char* name, int dpi) {
  const std::vector<std::string> faults = resizeThroughSizes(window);
  EXPECT_TRUE(faults.empty()) << name << " window at " << dpi << " dpi:" << joined(faults);
}

HWND buttonWithText(HWND parent, const std::u16string& label) {
  for (HWND c = GetWindow(parent, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
    if (hasClass(c, L"button") && text(c) == label) return c;
    if (HWND inside = buttonWithText(c, label)) return inside;
  }
  return nullptr;
}

HWND childOfClass(HWND parent, const wchar_t* name) {
  for (HWND c = GetWindow(parent, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
    if (hasClass(c, name)) return c;
    if (HWND inside = childOfClass(c, name)) return inside;
  }
  return nullptr;
}

// The calculator shows other controls for integers (the letter case, the digit count, the
// output base): checked in that type as well, then set back to the type it had.
void checkCalculatorForIntegers(HWND calculator, int dpi) {
  HWND integers = buttonWithText(calculator, u"uint");
  ASSERT_NE(integers, nullptr);
  HWND before = nullptr;
  for (HWND c = GetWindow(GetParent(integers), GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
    if (before == nullptr && isOptionButton(c) && SendMessageW(c, BM_GETCHECK, 0, 0) == BST_CHECKED)
      before = c;
  SendMessageW(integers, BM_CLICK, 0, 0);
  // The digit count of 2^66439, the largest it shows.
  HWND digits = childOfClass(calculator, kDigitCountClass);
  ASSERT_NE(digits, nullptr);
  setDigitCount(digits, 20001);
  expectWellLaidOut(calculator, "calculator for integers", dpi);
  setDigitCount(digits, 0);
  if (before != nullptr) SendMessageW(before, BM_CLICK, 0, 0);
}

// The calculator and its variables window exist once in the process; made in another language
// by an earlier test, they are checked by the run in that language.
void checkCalculator(int dpi) {
  HWND calculator = createCalculatorWindow(nullptr);
  ASSERT_NE(calculator, nullptr);
  if (text(calculator) != std::u16string(uiText(kSlotCalculatorTitle))) return;
  HWND variables = createVariablesWindow(calculator);
  ASSERT_NE(variables, nullptr);
  const bool variablesShown = IsWindowVisible(variables);
  ShowWindow(variables, SW_HIDE);
  expectWellLaidOut(calculator, "calculator", dpi);
  checkCalculatorForIntegers(calculator, dpi);
  expectWellLaidOut(variables, "variables", dpi);
  if (variablesShown) ShowWindow(variables, SW_SHOWNOACTIVATE);
}

class WindowLayout : public testing::TestWithParam<std::tuple<std::uint32_t, Window>> {};

TEST_P(WindowLayout, Window) {
  const auto& [language, w] = GetParam();
  ensureUiStarted();
  const int dpi = screenDpi();
  if (const char* meant = std::getenv("ORV_LAYOUT_DPI")) {
    ASSERT_EQ(dpi, std::atoi(meant));
  }
  DpiScope judgedAt(dpi);
  selectLanguage(language);
  setErrorDisplay(ignoreMessage);
  const bool ownHeap = !heapExists();
  if (ownHeap) heapCreate();
  HWND main = createDialogWindow(nullptr, 200, 100, L"main", nullptr, 0, 0);

  if (w.create == createCalculatorWindow) {
    checkCalculator(dpi);
  } else {
    HWND window = w.create(w.ownedByMain ? main : nullptr);
    EXPECT_NE(window, nullptr) << w.name;
    if (window) expectWellLaidOut(window, w.name, dpi);
    DestroyWindow(window);
  }

  DestroyWindow(main);
  if (ownHeap) heapDestroy();
  setErrorDisplay(nullptr);
  selectLanguage(kLanguageEnglish);
}

std::string windowName(const testing::TestParamInfo<WindowLayout::ParamType>& info) {
  return std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(English, WindowLayout,
                         testing::Combine(testing::Values(kLanguageEnglish),
                                          testing::ValuesIn(kWindows)),
                         windowName);
// Run in a process of its own (the calculator is made once per process, in the language then
// selected).
INSTANTIATE_TEST_SUITE_P(German, WindowLayout,
                         testing::Combine(testing::Values(kLanguageGerman),
                                          testing::ValuesIn(kWindows)),
                         windowName);

}  // namespace
}  // namespace orv

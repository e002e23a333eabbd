// The calculator window and its variables window, driven through their real controls.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/app_error.h"
#include "app/settings.h"
#include "app/shell_win.h"
#include "app/ui_text.h"
#include "numbers/decimal/number_text.h"
#include "tools/calculator/calculator_cases.h"
#include "tools/calculator/calculator_page.h"
#include "ui/window/composite_controls.h"
#include "ui/window/guitest_support.h"
#include "ui/window/soft_breaks.h"
#include "ui/window/window_library.h"

namespace orv {
namespace {

using guitest::text;

// Shared by the tests of the process: recordMessage adds to it and SetUp empties it, so a size
// checked in a test counts the messages of that test alone.
std::vector<std::u16string> gMessages;  // what the error display was asked to show

// Answers IDOK at once instead of opening a message box, which would wait for a user and block the
// test thread.
int recordMessage(const char16_t* message, const char16_t*) {
  gMessages.emplace_back(message);
  return IDOK;
}

// Finds direct children only: each search resumes after the window found last, so the handles come
// in sibling order. Callers rely on that order when they pick an edit field or a key by index.
std::vector<HWND> children(HWND parent, const wchar_t* className) {
  std::vector<HWND> found;
  for (HWND w = FindWindowExW(parent, nullptr, className, nullptr); w;
       w = FindWindowExW(parent, w, className, nullptr))
    found.push_back(w);
  return found;
}

// Compares the whole caption and returns the first match, or null when no button has it. A caption
// that changes at run time can be found only under its current text.
HWND childWithText(HWND parent, const std::u16string& label) {
  for (HWND w : children(parent, L"button"))
    if (text(w) == label) return w;
  return nullptr;
}

// Runs the thread's messages until done() or the timeout.
template <typename Done>
bool pumpUntil(Done done, DWORD timeout = 20000) {
  // The unsigned difference of two tick counts stays right when the counter wraps to 0 during the
  // wait.
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > timeout) return false;
    MSG msg;
    // Empties the queue before done() and the timeout are looked at again, so a state that exists
    // only between two messages can be missed.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    // Gives the processor away between rounds, so that the wait does not compete with a running
    // calculation.
    Sleep(2);
  }
  return true;
}

// Keeps the window responsive for the given time. The default timeout of pumpUntil also applies
// here, so a wait beyond 20 seconds would be cut short.
void pumpFor(DWORD milliseconds) {
  const DWORD start = GetTickCount();
  pumpUntil([&] { return GetTickCount() - start >= milliseconds; });
}

// Handles of both windows and the controls the tests use, collected once by calculator() and
// shared by the tests. They hold only while the windows are hidden and not destroyed.
struct Calculator {
  HWND page = nullptr;
  HWND input = nullptr;
  HWND result = nullptr;
  HWND container = nullptr;
  HWND variables = nullptr;
  HWND base = nullptr;
  HWND digits = nullptr;
  std::vector<HWND> keys;  // positions 0..66

  // Does no range check; SetUp asserts that there are 67 keys before a test uses a position.
  HWND key(int position) const { return keys[static_cast<std::size_t>(position)]; }
  HWND option(const char16_t* label) const { return childWithText(container, label); }
  bool running() const { return !IsWindowEnabled(option(u"real")); }
};

// Builds the windows on the first call and returns the same object afterwards. The error display
// is replaced before the windows exist, so nothing they report can open a real message box.
Calculator& calculator() {
  static Calculator c;
  if (c.page) return c;
  guitest::ensureUiStarted();
  setErrorDisplay(recordMessage);
  c.page = createCalculatorWindow(nullptr);
  c.variables = createVariablesWindow(c.page);
  c.input = calculatorInputLine();
  // The page has more than one edit field; the second in sibling order is taken as the result box.
  // Changing the creation order of the page's controls would break this.
  const std::vector<HWND> edits = children(c.page, L"edit");
  c.result = edits.size() > 1 ? edits[1] : nullptr;
  c.container = FindWindowExW(c.page, nullptr, L"SciCalcContainerControl", nullptr);
  c.base = FindWindowExW(c.container, nullptr, kNumberBaseClass, nullptr);
  c.digits = digitCountValueBox(FindWindowExW(c.container, nullptr, kDigitCountClass, nullptr));
  // The low four bits of a button's style hold its kind. Only owner-drawn buttons count as keys,
  // which keeps the option buttons in the same container out of the positions.
  for (HWND b : children(c.container, L"button"))
    if ((GetWindowLongW(b, GWL_STYLE) & 0xF) == BS_OWNERDRAW) c.keys.push_back(b);
  return c;
}

class CalculatorWindow : public ::testing::Test {
 protected:
  // Brings the shared window to a known start: real numbers, no result, no messages. Digit count,
  // output base, angle unit and hexadecimal case are not reset here, so a test that changes one
  // must put it back.
  void SetUp() override {
    c = &calculator();
    ASSERT_TRUE(c->page && c->result && c->container);
    ASSERT_EQ(c->keys.size(), 67u);
    ShowWindow(c->page, SW_SHOW);
    resetNumberTextSettings();
    gMessages.clear();
    choose(u"real");
    click(c->key(0));  // CA
    // Moves the focus to "=", out of the input line, so that a test starts without a caret in the
    // line.
    SetFocus(c->key(30));
  }
  // The windows live on for the process: hidden again, as the program keeps them.
  void TearDown() override {
    ShowWindow(c->variables, SW_HIDE);
    ShowWindow(c->page, SW_HIDE);
  }
  // BM_CLICK is sent, so the click's handler has returned when the call does; the short pump then
  // delivers what the handler posted.
  void click(HWND w) {
    SendMessageW(w, BM_CLICK, 0, 0);
    pumpFor(1);
  }
  void choose(const char16_t* option) { click(c->option(option)); }
  // Replaces the whole line in one step. The cast is possible because wchar_t has 16 bits on
  // Windows.
  void type(const std::u16string& formula) {
    SetFocus(c->input);
    SetWindowTextW(c->input, reinterpret_cast<const wchar_t*>(formula.c_str()));
  }
  // Enter in the input line, then waits for the calculation to end.
  std::u16string enter(const std::u16string& formula) {
    type(formula);
    guitest::pressKey(VK_RETURN);
    // EXPECT and not ASSERT, since ASSERT can be used only in functions returning void. After a
    // timeout the test goes on and compares whatever the box shows.
    EXPECT_TRUE(pumpUntil([&] { return !c->running(); }));
    pumpFor(1);
    return unbrokenText(c->result);
  }
  // Calculates the line as it stands, for tests that built it up with keys; enter() would
  // overwrite it.
  std::u16string equalsKey() {
    click(c->key(30));
    EXPECT_TRUE(pumpUntil([&] { return !c->running(); }));
    return unbrokenText(c->result);
  }
  // Selects the entry and then sends the CBN_CLOSEUP that closing the list by hand would cause, so
  // that the page acts on the new base.
  void setBase(int base) {
    selectNumberBase(c->base, base);
    SendMessageW(c->base, WM_COMMAND, MAKEWPARAM(0, CBN_CLOSEUP),
                 reinterpret_cast<LPARAM>(numberBaseList(c->base)));
  }
  Calculator* c = nullptr;
};

TEST_F(CalculatorWindow, EnterClosesTheParenthesesAndCalculates) {
  EXPECT_EQ(enter(u"sqrt(2"), u"1.414213562");
  EXPECT_EQ(unbrokenText(c->input), u"sqrt(2)");
  EXPECT_TRUE(IsWindowEnabled(c->key(31)));  // "ans" now has a value
  EXPECT_TRUE(gMessages.empty());
  // The "-" after "*" is the third character, hence position 3 in the message. The box still reads
  // 1.414213562, so enter() returns the old text.
  EXPECT_EQ(enter(u"2*-3"), u"1.414213562");  // a failure keeps the result, grey
  ASSERT_EQ(gMessages.size(), 1u);
  EXPECT_EQ(gMessages[0], u"Error in mathematical formula: Syntax error at character position 3!");
  EXPECT_FALSE(IsWindowEnabled(c->key(56)));  // "F↔S" needs a shown result
}

TEST_F(CalculatorWindow, AKeyAfterAResultStartsANewInputUnlessTheLineWasClicked) {
  EXPECT_EQ(enter(u"2+3"), u"5");
  // With the focus on a key and the line not edited since the result, "5" replaces "2+3" instead
  // of being added to it.
  SetFocus(c->key(30));
  click(c->key(12));  // "5"
  EXPECT_EQ(unbrokenText(c->input), u"5");
  EXPECT_EQ(enter(u"2+3"), u"5");
  // Clicking into the line (here the one that still has the focus) marks it edited.
  SendMessageW(c->input, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  SendMessageW(c->input, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  // Puts the caret behind the first character, so the key turns "2+3" into "25+3".
  SendMessageW(c->input, EM_SETSEL, 1, 1);
  click(c->key(12));
  EXPECT_EQ(unbrokenText(c->input), u"25+3");
  click(c->key(1));  // "←" takes the last character
  EXPECT_EQ(unbrokenText(c->input), u"25+");
  // Wraps the whole line, incomplete as it is: "25+" becomes "(25+)".
  click(c->key(27));  // "(..)"
  EXPECT_EQ(unbrokenText(c->input), u"(25+)");
  SetFocus(c->input);
  guitest::pressKey(VK_ESCAPE);  // Escape clears the line as "CF" does
  EXPECT_EQ(unbrokenText(c->input), u"");
}

TEST_F(CalculatorWindow, LowerCaseHexadecimalAndTheDigitsBox) {
  choose(u"uint");
  EXPECT_EQ(text(c->key(32)), u"A");
  EXPECT_FALSE(IsWindowVisible(c->option(u"deg")));
  EXPECT_TRUE(IsWindowVisible(c->base));
  setBase(16);
  // The caption of key 32 tells the current case. "Aa" is a toggle, so it is clicked only if the
  // digits are still upper case.
  if (text(c->key(32)) == u"A") click(c->option(u"Aa"));
  EXPECT_EQ(text(c->key(32)), u"a");
  EXPECT_EQ(enter(u"255"), u"0xff");
  // The digits box counts the digits without the prefix: 0xff has 2. The trailing space is part of
  // the box's text.
  EXPECT_EQ(text(c->digits), u"2 ");
  EXPECT_FALSE(IsWindowEnabled(c->key(56)));  // "F↔S" only in base 10
  // "ans" carries the shown text 0xff, prefix included, so this also checks that such text can be
  // read back: 255+1 = 256 = 0x100.
  EXPECT_EQ(enter(u"ans+1"), u"0x100");
  EXPECT_EQ(text(c->digits), u"3 ");
  // A new base rewrites the shown result without another calculation: 256 is 2^8, a 1 followed by
  // eight zeros.
  setBase(2);
  EXPECT_EQ(unbrokenText(c->result), u"0y100000000");
  setBase(10);
  // Returns to upper case, because the setting outlives this test.
  click(c->option(u"Aa"));
  EXPECT_EQ(enter(u"7/2"), u"3");
  // The marker is found by its caption. It is visible for 7/2, where the integer result 3 drops a
  // remainder, and hidden for 8/2, which divides evenly.
  HWND marker = FindWindowExW(c->container, nullptr, L"static", L"[ ]");
  ASSERT_NE(marker, nullptr);
  EXPECT_TRUE(IsWindowVisible(marker));
  EXPECT_EQ(enter(u"8/2"), u"4");
  EXPECT_FALSE(IsWindowVisible(marker));
}

TEST_F(CalculatorWindow, KeypadFollowsTheNumberTypeAndAngleUnit) {
  choose(u"cplx");
  EXPECT_EQ(text(c->key(8)), u"i");
  click(c->option(u"deg"));
  EXPECT_EQ(text(c->key(17)), u"argd");
  EXPECT_EQ(text(c->key(32)), u"sind");
  // Goes back to radians for the tests that follow; the angle unit is not reset by SetUp.
  click(c->option(u"rad"));
  EXPECT_EQ(text(c->key(32)), u"sin");
  choose(u"rat");
  // Position 8 changes its meaning with the number type: "i" for complex numbers, the switch
  // between fraction and mixed number for rationals.
  EXPECT_EQ(text(c->key(8)), u"R\u2194M");
  EXPECT_FALSE(IsWindowEnabled(c->key(32)));
  EXPECT_FALSE(IsWindowVisible(c->option(u"deg")));
  EXPECT_EQ(enter(u"7/3"), u"7/3");
  click(c->key(8));
  EXPECT_EQ(unbrokenText(c->result), u"2+1/3");
  // sin has no exact value: the page calculates it as a real and stays real.
  EXPECT_EQ(enter(u"sin(1)"), u"0.8414709848");
  // The fallback must reach both the option button and the stored settings, where 1 stands for
  // real, and mark the settings as changed.
  EXPECT_EQ(SendMessageW(c->option(u"real"), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(settings().numberType, 1u);
  EXPECT_TRUE(settings().changed);
}

TEST_F(CalculatorWindow, FixedScientificKeyCycles) {
  EXPECT_EQ(enter(u"1/3"), u"0.3333333333");
  // The first press goes to the notation not yet on display. 1/3 starts out fixed, so it turns
  // scientific; 10^20 starts out scientific, so it turns into a 1 with twenty zeros.
  click(c->key(56));
  EXPECT_EQ(unbrokenText(c->result), u"3.333333333e-1");
  click(c->key(56));
  EXPECT_EQ(unbrokenText(c->result), u"0.3333333333");
  EXPECT_EQ(enter(u"10^20"), u"1e+20");
  click(c->key(56));
  EXPECT_EQ(unbrokenText(c->result), u"100000000000000000000");
  click(c->key(56));
  EXPECT_EQ(unbrokenText(c->result), u"1e+20");
}

TEST_F(CalculatorWindow, ALongCalculationShowsStopAndStopsSilently) {
  // Leaves a known result in the box, so that its survival after the stop can be checked.
  EXPECT_EQ(enter(u"2+2"), u"4");
  // A second top-level window, there only to show that it is disabled during the run and enabled
  // again afterwards.
  HWND other = createDialogWindow(nullptr, 50, 50, L"other", nullptr, 0, 0);
  type(u"fact(1e6)");
  SendMessageW(upDownEdit(FindWindowExW(c->container, nullptr, kNumericUpDownClass, nullptr)), WM_SETTEXT, 0,
               reinterpret_cast<LPARAM>(L"10000"));
  // Makes the control take over the text just set; the next line checks that it reached the
  // settings. With 10000 digits the factorial runs long enough to be stopped.
  refreshUpDown(FindWindowExW(c->container, nullptr, kNumericUpDownClass, nullptr), false, true);
  EXPECT_EQ(settings().decimalPrecision, 10000);
  click(c->key(30));
  EXPECT_TRUE(c->running());
  EXPECT_FALSE(IsWindowEnabled(other));  // every other window waits
  // Waits for the caption, which need not change at the moment the run starts. The same key then
  // serves to stop it.
  ASSERT_TRUE(pumpUntil([&] { return text(c->key(0)) == u"Stop"; }));
  EXPECT_FALSE(IsWindowEnabled(c->key(12)));
  click(c->key(0));
  ASSERT_TRUE(pumpUntil([&] { return !c->running(); }));
  EXPECT_EQ(text(c->key(0)), u"CA");
  EXPECT_EQ(unbrokenText(c->result), u"4");
  EXPECT_FALSE(IsWindowEnabled(c->key(56)));  // the old result is grey
  // A stop ends the run without a result but is not reported to the user, unlike a syntax error.
  EXPECT_TRUE(gMessages.empty());
  EXPECT_TRUE(IsWindowEnabled(other));
  DestroyWindow(other);
  // Puts the digit count back to 10; later tests expect results of ten digits.
  HWND precision = FindWindowExW(c->container, nullptr, kNumericUpDownClass, nullptr);
  SendMessageW(upDownEdit(precision), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"10"));
  refreshUpDown(precision, false, true);
}

// Runs the shared table through the real window, one formula after another without clearing, so
// each shown text must replace the one before.
TEST_F(CalculatorWindow, SharedCasesShowWhatTheToolPrints) {
  for (const calculator_cases::Case& k : calculator_cases::kCases) {
    const std::string type = k.type;
    // The table's type names match the option captions; a name that is none of the first three
    // selects "uint".
    choose(type == "real" ? u"real" : type == "cplx" ? u"cplx" : type == "rat" ? u"rat" : u"uint");
    EXPECT_EQ(enter(k.formula), k.shown) << type;
  }
}

TEST_F(CalculatorWindow, ResultBoxCopiesEverythingWhenNothingIsSelected) {
  EXPECT_EQ(enter(u"1/4"), u"0.25");
  // An empty selection, in which case Ctrl+C must copy the whole result.
  SendMessageW(c->result, EM_SETSEL, 0, 0);
  SendMessageW(c->result, WM_CHAR, 3, 1);  // Ctrl+C
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(std::u16string(static_cast<const char16_t*>(GlobalLock(data))), u"0.25");
  // The memory belongs to the clipboard, so it is unlocked but not freed.
  GlobalUnlock(data);
  CloseClipboard();
  SendMessageW(c->result, WM_CHAR, 'x', 1);  // read only
  EXPECT_EQ(unbrokenText(c->result), u"0.25");
}

HWND precisionField(const Calculator& c) {
  return FindWindowExW(c.container, nullptr, kNumericUpDownClass, nullptr);
}

// Returns an empty string both when the clipboard cannot be opened and when it holds no text. The
// text is copied before the memory is unlocked, since the pointer is not valid after that.
std::u16string clipboard() {
  std::u16string copied;
  if (!OpenClipboard(nullptr)) return copied;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    copied = static_cast<const char16_t*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return copied;
}

// A failed ASSERT leaves only this helper; the calling test continues.
void putOnClipboard(const std::u16string& text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // The clipboard requires movable memory, and the extra character is the terminating zero by
  // which readers find the end.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t));
  std::copy(text.c_str(), text.c_str() + text.size() + 1, static_cast<char16_t*>(GlobalLock(memory)));
  GlobalUnlock(memory);
  // On success the system takes over the memory, so it is not freed here.
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
}

// Measures elapsed time, not processor time, so waiting and message handling inside the action
// count too.
template <typename Action>
double secondsFor(Action action) {
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  action();
  QueryPerformanceCounter(&end);
  return static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The longest numbers and formulas show at once, the window repaints and scrolls at once, and
// what is copied has no line breaks. The bounds are generous (shared machines); the figures are
// printed.
TEST_F(CalculatorWindow, LongNumbersAndFormulasShowAtOnce) {
  static constexpr double kBound = 10.0;
  // Prints before it checks, so the figure appears whether or not the bound is met, and a slow
  // step does not keep the later ones from being measured.
  const auto report = [](const char* what, double seconds) {
    std::printf("[  timing  ] %s: %.3f s\n", what, seconds);
    EXPECT_LT(seconds, kBound) << what;
  };
  choose(u"uint");
  std::u16string shown;
  report("uint 2^66439 from Enter to 20001 digits shown", secondsFor([&] { shown = enter(u"2^66439"); }));
  // 66439 times log10(2) is about 20000.13, so the power has 20001 digits.
  ASSERT_EQ(shown.size(), 20001u);
  EXPECT_EQ(shown.substr(0, 6), u"135482");  // 2^66439 = 1.35482...e20000
  EXPECT_EQ(text(c->digits), u"20001 ");
  report("repaint of the window", secondsFor([&] {
           RedrawWindow(c->page, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
         }));
  report("scroll to the end", secondsFor([&] {
           SendMessageW(c->result, WM_VSCROLL, SB_BOTTOM, 0);
           // Forces the repaint to happen inside the measured time instead of at some later
           // message.
           UpdateWindow(c->result);
         }));
  SendMessageW(c->result, EM_SETSEL, 0, 0);
  report("copy", secondsFor([&] { SendMessageW(c->result, WM_CHAR, 3, 1); }));  // Ctrl+C
  EXPECT_EQ(clipboard(), shown);
  SendMessageW(c->result, EM_SETSEL, 0, 100);  // across soft breaks: copied without them
  SendMessageW(c->result, WM_COPY, 0, 0);
  const std::u16string part = clipboard();
  // The 100 selected characters include soft breaks, which the copy leaves out, so it must be
  // shorter than 100 and still a prefix of the number.
  EXPECT_LT(part.size(), 100u);
  EXPECT_EQ(part, shown.substr(0, part.size()));
  report("a narrower window, lines broken again", secondsFor([&] {
           RECT r;
           GetWindowRect(c->page, &r);
           SetWindowPos(c->page, nullptr, 0, 0, r.right - r.left - 60, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
           SetWindowPos(c->page, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
         }));
  EXPECT_EQ(unbrokenText(c->result), shown);

  std::u16string formula;
  // 49,999 pairs give 99,998 characters and a sum of 49,999; the closing "12" brings these to
  // 100,000 and 50,011.
  for (int i = 0; i < 49999; ++i) formula += u"1+";
  formula += u"12";  // 100,000 characters, the sum 50011
  putOnClipboard(formula);
  SetFocus(c->input);
  // Selects the old line, so that the paste replaces it.
  SendMessageW(c->input, EM_SETSEL, 0, -1);
  report("paste of a 100,000-character formula", secondsFor([&] { SendMessageW(c->input, WM_PASTE, 0, 0); }));
  EXPECT_EQ(unbrokenText(c->input), formula);
  report("its calculation", secondsFor([&] {
           guitest::pressKey(VK_RETURN);
           EXPECT_TRUE(pumpUntil([&] { return !c->running(); }));
         }));
  EXPECT_EQ(unbrokenText(c->result), u"50011");
  // The caret goes to the front, where an insertion moves all the text behind it and the lines
  // have to be broken again.
  SendMessageW(c->input, EM_SETSEL, 0, 0);
  report("typing into it", secondsFor([&] { SendMessageW(c->input, WM_CHAR, '7', 1); }));
  EXPECT_EQ(unbrokenText(c->input), u"7" + formula);

  choose(u"real");
  guitest::typeOver(upDownEdit(precisionField(*c)), u"10000");
  ASSERT_EQ(settings().decimalPrecision, 10000);
  report("pi at 10000 digits", secondsFor([&] { shown = enter(u"pi"); }));
  // 10000 digits and the decimal point.
  EXPECT_EQ(shown.size(), 10001u);
  EXPECT_EQ(shown.substr(0, 12), u"3.1415926535");
  choose(u"cplx");
  report("a complex number at 10000 digits", secondsFor([&] { shown = enter(u"pi+sqrt(2)*i"); }));
  // Two parts of 10001 characters each, plus the sign between them and the closing "i". The sign
  // therefore stands at index 10001, where the next check begins.
  EXPECT_EQ(shown.size(), 20004u);  // 3.14…+1.41…i
  EXPECT_EQ(shown.substr(10001, 13), u"+1.4142135623");
  choose(u"real");
  guitest::typeOver(upDownEdit(precisionField(*c)), u"10");
}

TEST_F(CalculatorWindow, PrecisionTakesTypedDigitsAndShowsThemWhole) {
  HWND precision = precisionField(*c);
  guitest::typeOver(upDownEdit(precision), u"10000");
  EXPECT_EQ(settings().decimalPrecision, 10000);
  EXPECT_EQ(text(upDownEdit(precision)), u"10000");
  // The field must be wide enough for the largest value, five digits.
  EXPECT_TRUE(guitest::textFits(upDownEdit(precision)));
  guitest::typeOver(upDownEdit(precision), u"12345");  // beyond the range: the largest value
  EXPECT_EQ(settings().decimalPrecision, 10000);
  EXPECT_EQ(text(upDownEdit(precision)), u"10000");
  guitest::typeOver(upDownEdit(precision), u"10");
  EXPECT_EQ(settings().decimalPrecision, 10);
}

TEST_F(CalculatorWindow, EscapeClearsTheLineAndCtrlZBringsItBack) {
  type(u"1+2");
  guitest::pressKey(VK_ESCAPE);
  EXPECT_EQ(unbrokenText(c->input), u"");
  // 0x1A is the character Ctrl+Z produces; clearing with Escape has to be a step that undo can
  // take back.
  SendMessageW(c->input, WM_CHAR, 0x1A, 1);  // Ctrl+Z
  EXPECT_EQ(unbrokenText(c->input), u"1+2");
  EXPECT_EQ(enter(u"1+2"), u"3");
}

TEST_F(CalculatorWindow, TheCloseBoxHidesTheWindowAndStopsACalculation) {
  EXPECT_EQ(enter(u"2+2"), u"4");
  // Posted like a real click on the close box, then delivered by the pump. The window is only
  // hidden, so its handle can be shown again below.
  PostMessageW(c->page, WM_SYSCOMMAND, SC_CLOSE, 0);
  pumpFor(20);
  EXPECT_FALSE(IsWindowVisible(c->page));
  ShowWindow(c->page, SW_SHOW);
  guitest::typeOver(upDownEdit(precisionField(*c)), u"10000");
  type(u"fact(1e6)");
  click(c->key(30));
  ASSERT_TRUE(c->running());
  PostMessageW(c->page, WM_SYSCOMMAND, SC_CLOSE, 0);
  // Closing during a run must also end it; the wait covers the time the calculation needs to
  // notice the stop.
  ASSERT_TRUE(pumpUntil([&] { return !c->running(); }));
  EXPECT_FALSE(IsWindowVisible(c->page));
  EXPECT_TRUE(gMessages.empty());  // stopped silently
  EXPECT_EQ(unbrokenText(c->result), u"4");
  ShowWindow(c->page, SW_SHOW);
  guitest::typeOver(upDownEdit(precisionField(*c)), u"10");
}

TEST_F(CalculatorWindow, CtrlUpAndDownRecallFormulas) {
  enter(u"1+1");
  enter(u"2+2");
  SetFocus(c->input);
  // Lives to the end of the test, so Ctrl counts as held for all three arrow keys.
  guitest::HeldKeys ctrl{VK_CONTROL};
  // Recall runs from the newest formula to older ones: Up gives 2+2, then 1+1, and Down returns to
  // 2+2.
  guitest::pressKey(VK_UP);
  EXPECT_EQ(unbrokenText(c->input), u"2+2");
  guitest::pressKey(VK_UP);
  EXPECT_EQ(unbrokenText(c->input), u"1+1");
  guitest::pressKey(VK_DOWN);
  EXPECT_EQ(unbrokenText(c->input), u"2+2");
}

TEST_F(CalculatorWindow, SplitterResizesBothBoxesDownToTheirMinimum) {
  HWND splitter = FindWindowExW(c->page, nullptr, kSplitterClass, nullptr);
  ASSERT_NE(splitter, nullptr);
  const SIZE input = guitest::windowSize(c->input);
  const SIZE result = guitest::windowSize(c->result);
  SendMessageW(splitter, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 2));
  // From y 2 to y 12 is 10 pixels down: the input line gains what the result box loses.
  SendMessageW(splitter, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 12));
  EXPECT_EQ(guitest::windowSize(c->input).cy, input.cy + 10);
  EXPECT_EQ(guitest::windowSize(c->result).cy, result.cy - 10);
  // Far up: refused, both boxes keep at least 20 pixels.
  SendMessageW(splitter, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, -1000));
  EXPECT_EQ(guitest::windowSize(c->input).cy, input.cy + 10);
  // Each move is measured from the last mouse point, even if that move was refused: from -1000 to
  // -1010 is 10 up, which is allowed and restores the first heights.
  SendMessageW(splitter, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, -1010));  // 10 up from the last point
  SendMessageW(splitter, WM_LBUTTONUP, 0, MAKELPARAM(5, 2));
  EXPECT_EQ(guitest::windowSize(c->input).cy, input.cy);
  EXPECT_EQ(guitest::windowSize(c->result).cy, result.cy);
}

// --- the variables window -----------------------------------------------------------------------

class VariablesWindow : public CalculatorWindow {
 protected:
  // Runs the base setup first, which provides c, then deletes the variables left by earlier tests,
  // because the store lives as long as the windows. The name field is expected before the value
  // field.
  void SetUp() override {
    CalculatorWindow::SetUp();
    list = FindWindowExW(c->variables, nullptr, L"listbox", nullptr);
    const std::vector<HWND> edits = children(c->variables, L"edit");
    ASSERT_EQ(edits.size(), 2u);
    name = edits[0];
    value = edits[1];
    while (SendMessageW(list, LB_GETCOUNT, 0, 0) > 0) click(button(u"Delete variable"));
  }
  HWND button(const char16_t* label) { return childWithText(c->variables, label); }
  // The buffer starts zeroed, so an index without an entry gives an empty string; 64 characters
  // leave ample room for names of at most 10.
  std::u16string entry(int index) {
    wchar_t buffer[64] = {};
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
    return reinterpret_cast<const char16_t*>(buffer);
  }
  // Types into a field and moves the focus on, which stores the field.
  void typeInto(HWND field, const wchar_t* typed) {
    SetFocus(field);
    SendMessageW(field, EM_SETSEL, 0, -1);
    SendMessageW(field, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(typed));
    // Leaving the field is what stores its text, so the focus has to move before a test looks at
    // the list.
    SetFocus(list);
    pumpFor(1);
  }
  HWND list = nullptr;
  HWND name = nullptr;
  HWND value = nullptr;
};

TEST_F(VariablesWindow, VarKeyPlacesTheWindowBelowTheInputLine) {
  click(c->key(10));
  EXPECT_TRUE(IsWindowVisible(c->variables));
  RECT line;
  RECT window;
  GetWindowRect(c->input, &line);
  GetWindowRect(c->variables, &window);
  EXPECT_EQ(window.top, line.bottom);
  EXPECT_EQ(window.left, line.left);
  // Closing must hide this window and not destroy it, since later tests use the same handles.
  SendMessageW(c->variables, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindowVisible(c->variables));
}

TEST_F(VariablesWindow, AddNamesTheFirstGapAndDeleteMovesTheSelection) {
  EXPECT_FALSE(IsWindowEnabled(button(u"Delete variable")));
  click(button(u"Add variable"));
  click(button(u"Add variable"));
  click(button(u"Add variable"));
  EXPECT_EQ(entry(2), u"var02");
  SendMessageW(list, LB_SETCURSEL, 1, 0);
  // LB_SETCURSEL does not notify the parent, so the message a user's click would cause is sent by
  // hand.
  SendMessageW(c->variables, WM_COMMAND, MAKEWPARAM(0, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  click(button(u"Delete variable"));
  // Deleting var01 at index 1 moves var02 up into its place, and the selection stays on that
  // index.
  EXPECT_EQ(text(name), u"var02");  // the same index
  click(button(u"Add variable"));
  // The smallest free number is 01 again, but the new entry goes to the end of the list, not into
  // the gap.
  EXPECT_EQ(entry(2), u"var01");
  EXPECT_EQ(GetFocus(), name);
  click(button(u"Delete variable"));  // the last one: the new last is selected
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 1);
  click(button(u"Delete variable"));
  click(button(u"Delete variable"));
  EXPECT_FALSE(IsWindowEnabled(button(u"Delete variable")));
  EXPECT_FALSE(IsWindowEnabled(button(u"Take name")));
  EXPECT_TRUE(IsWindowEnabled(button(u"Add variable")));
}

TEST_F(VariablesWindow, InvalidNamesAreReportedAndKept) {
  click(button(u"Add variable"));
  // A name may not begin with a digit. It is reported, yet stays in the list for the user to
  // correct.
  typeInto(name, L"2x");
  EXPECT_EQ(entry(0), u"2x");
  ASSERT_EQ(gMessages.size(), 1u);
  EXPECT_NE(gMessages[0].find(u"2x"), std::u16string::npos);
  gMessages.clear();
  typeInto(name, L"x2");
  EXPECT_EQ(entry(0), u"x2");
  EXPECT_TRUE(gMessages.empty());
}

TEST_F(VariablesWindow, ValuesNamesAndResultsReachTheCalculator) {
  // The value is typed with a decimal comma and viewed with a point, which shows that the store
  // does not depend on the separator in use.
  setDecimalSeparator(u",");
  click(button(u"Add variable"));
  typeInto(name, L"x");
  typeInto(value, L"1,5");
  setDecimalSeparator(u".");
  SendMessageW(c->variables, WM_COMMAND, MAKEWPARAM(0, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  EXPECT_EQ(text(value), u"1.5");  // stored in standard notation
  type(u"2*");
  // "Take name" inserts at the caret, here behind the "*".
  SendMessageW(c->input, EM_SETSEL, 2, 2);
  click(button(u"Take name"));
  EXPECT_EQ(unbrokenText(c->input), u"2*x");
  // 2 times 1.5; the key is used because the line was put together from typed text and an inserted
  // name.
  EXPECT_EQ(equalsKey(), u"3");
  click(button(u"Add variable"));
  click(button(u"Assign result"));
  EXPECT_EQ(text(value), u"3");
  click(button(u"Add variable"));
  typeInto(value, L"x+1");  // variables are evaluated without variables
  typeInto(name, L"y");
  // The value "x+1" refers to another variable and cannot be evaluated, so the calculation fails
  // and the box still shows the 3 from before.
  EXPECT_EQ(enter(u"y"), u"3");
  ASSERT_EQ(gMessages.size(), 1u);
  EXPECT_NE(gMessages[0].find(u"could not"), std::u16string::npos);
}

// A value of 10,000 digits (a box that wrapped its lines itself took 21 s to show it, and nearly
// as long at every resize) is shown in lines of the box's width, and stored, shown again after
// a resize and copied without their breaks.
TEST_F(VariablesWindow, ALongValueIsShownInLinesAndKeptWhole) {
  std::u16string digits;
  // The digits run from 1 to 9 and start over, so neighbours differ and a lost or doubled piece
  // would show in the comparison.
  for (int i = 0; i < 10000; ++i) digits += static_cast<char16_t>(u'1' + i % 9);
  click(button(u"Add variable"));
  typeInto(name, L"big");
  typeInto(value, reinterpret_cast<const wchar_t*>(digits.c_str()));
  EXPECT_GT(SendMessageW(value, EM_GETLINECOUNT, 0, 0), 20);
  // Selecting a second entry and then the first again makes the value come back from the store
  // instead of from what was typed.
  click(button(u"Add variable"));
  SendMessageW(list, LB_SETCURSEL, 0, 0);
  SendMessageW(c->variables, WM_COMMAND, MAKEWPARAM(0, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  EXPECT_EQ(unbrokenText(value), digits);
  type(u"big-big");
  EXPECT_EQ(equalsKey(), u"0");
  RECT r{};
  GetWindowRect(c->variables, &r);
  // Doubling the width makes the box break its lines anew; the text without breaks must stay the
  // same.
  SetWindowPos(c->variables, nullptr, 0, 0, (r.right - r.left) * 2, r.bottom - r.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(unbrokenText(value), digits);
  SendMessageW(value, EM_SETSEL, 0, -1);
  SendMessageW(value, WM_COPY, 0, 0);
  EXPECT_EQ(clipboardText(nullptr), digits);
  // Restores the width, since the window is shared with other tests.
  SetWindowPos(c->variables, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(gMessages.empty());
}

}  // namespace
}  // namespace orv

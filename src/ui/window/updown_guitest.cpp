// The numeric up-down field: its range, and each new value reported once.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ui/window/guitest_support.h"
#include "ui/window/window_library.h"

namespace orv {
namespace {

using namespace guitest;

std::vector<std::pair<HWND, int>> gReports;
int gDefaultClicks;
std::size_t gReportsAtClick;  // how many values had been reported when the button was clicked

void recordChange(HWND control, int value) { gReports.emplace_back(control, value); }

LRESULT countClicks(HWND, UINT message, WPARAM wParam, LPARAM, bool*) {
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    ++gDefaultClicks;
    gReportsAtClick = gReports.size();
  }
  return 0;
}

class UpDown : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureUiStarted();
    gReports.clear();
    gDefaultClicks = 0;
    dialog = createDialogWindow(nullptr, 300, 100, L"updown", countClicks, WS_VISIBLE, 0);
    field = createNumericUpDown(dialog, 10, 10, 60, 23);
    ASSERT_NE(field, nullptr);
    edit = upDownEdit(field);
    other = createEdit(dialog, 100, 10, 80, 23, L"", 0, 0);
    // The default button is there to catch an Enter that escapes from the field: it would be
    // clicked and counted.
    setDefaultButton(dialog, createButton(dialog, 200, 10, 70, 25, L"OK", 0));
    setUpDownHandler(field, recordChange);
    // The keyboard focus belongs to the active window, so the dialog is activated before a test
    // moves the focus.
    SetActiveWindow(dialog);
  }
  // Destroying the dialog takes its child controls with it.
  void TearDown() override { DestroyWindow(dialog); }

  using Reports = std::vector<std::pair<HWND, int>>;
  HWND dialog{}, field{}, edit{}, other{};
};

// With a range of 5 to 50, 20 stays as it is, 80 is cut to 50 and -3 is raised to 5; the text has
// to follow each time.
TEST_F(UpDown, StartsAtZeroAndKeepsToItsRange) {
  EXPECT_EQ(upDownValue(field), 0);
  setUpDownRange(field, 5, 50);
  struct Case {
    int set, expected;
    const char16_t* shown;
  };
  for (const Case& c : {Case{20, 20, u"20"}, Case{80, 50, u"50"}, Case{-3, 5, u"5"}}) {
    setUpDownValue(field, c.set);
    EXPECT_EQ(upDownValue(field), c.expected);
    EXPECT_EQ(text(edit), c.shown);
  }
  EXPECT_TRUE(gReports.empty());  // setting is not a user's change
}

// The field holds a 32-bit value with its sign; a paste of many digits is cut to that at once
// (and further to what the box shows).
TEST_F(UpDown, ALongPasteIsCutToElevenCharacters) {
  SetFocus(edit);
  const std::wstring digits(20000, L'7');
  SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(digits.c_str()));
  EXPECT_GT(text(edit).size(), 0u);
  EXPECT_LE(text(edit).size(), 11u);
}

// Enter takes the typed value, then clicks the default button (the page starts with the value
// it was given), and the focus stays in the field.
TEST_F(UpDown, EnterCommitsTypedValueOnceThenClicksTheDefaultButton) {
  SetFocus(edit);
  SetWindowTextW(edit, L"42");
  pressKey(VK_RETURN);
  EXPECT_EQ(gReports, (Reports{{field, 42}}));
  EXPECT_EQ(text(edit), u"42");  // no line break
  EXPECT_EQ(gDefaultClicks, 1);
  EXPECT_EQ(gReportsAtClick, 1u);
  EXPECT_EQ(GetFocus(), edit);
  pressKey(VK_RETURN);
  EXPECT_EQ(gReports.size(), 1u);
  EXPECT_EQ(gDefaultClicks, 2);
}

TEST_F(UpDown, FocusLossCommitsTypedValueOnce) {
  SetFocus(edit);
  SetWindowTextW(edit, L"17");
  // SetFocus sends WM_KILLFOCUS before it returns, so the report can be checked at once.
  SetFocus(other);
  EXPECT_EQ(gReports, (Reports{{field, 17}}));
  SetFocus(edit);
  SetFocus(other);
  EXPECT_EQ(gReports.size(), 1u);

  // A value set by the page is reported by the next user action, being new to the handler.
  setUpDownValue(field, 30);
  SetFocus(edit);
  SetFocus(other);
  EXPECT_EQ(gReports, (Reports{{field, 17}, {field, 30}}));
}

// The starting 10 is set silently, and VK_UP then reports 11. On the way down 10 is reported as
// well, because the comparison is with the last reported value, 11, not with what was set earlier.
TEST_F(UpDown, ArrowKeysStepAndReport) {
  setUpDownValue(field, 10);
  SetFocus(edit);
  pressKey(VK_UP);
  EXPECT_EQ(upDownValue(field), 11);
  EXPECT_EQ(gReports, (Reports{{field, 11}}));
  pressKey(VK_DOWN);
  pressKey(VK_DOWN);
  EXPECT_EQ(upDownValue(field), 9);
  EXPECT_EQ(text(edit), u"9");
  EXPECT_EQ(gReports, (Reports{{field, 11}, {field, 10}, {field, 9}}));
}

// Typed digits scroll the field rather than stop at its width; a number beyond the range becomes
// the end the arrows stop at, anything else leaves the value as it was.
TEST_F(UpDown, TypedNumbersOfAnyLengthAreClampedToTheRange) {
  HWND narrow = createNumericUpDown(dialog, 10, 40, 30, 23);
  setUpDownRange(narrow, 1, 10000);
  setUpDownHandler(narrow, recordChange);
  HWND box = upDownEdit(narrow);
  struct Case {
    const char16_t* typed;
    int value;
  };
  for (const Case& c : {Case{u"10001", 10000}, Case{u"9999", 9999}, Case{u"abc", 9999},
                        Case{u"-5", 1}, Case{u"99999999999", 10000}, Case{u"12a", 10000},
                        Case{u" ", 10000}, Case{u" 42 ", 42}}) {
    SetFocus(box);
    SendMessageW(box, EM_SETSEL, 0, -1);
    for (const char16_t* p = c.typed; *p; ++p) SendMessageW(box, WM_CHAR, *p, 1);
    EXPECT_EQ(text(box), c.typed);  // nothing typed is lost to the field's width
    pressKey(VK_RETURN);
    EXPECT_EQ(upDownValue(narrow), c.value) << reinterpret_cast<const wchar_t*>(c.typed);
    const std::string shown = std::to_string(c.value);
    EXPECT_EQ(text(box), std::u16string(shown.begin(), shown.end()));
  }
  EXPECT_EQ(gReports, (Reports{{narrow, 10000}, {narrow, 9999}, {narrow, 1}, {narrow, 10000}, {narrow, 42}}));
}

TEST_F(UpDown, RefreshAndEnable) {
  SetWindowTextW(edit, L"7");
  // With both flags false nothing is reported and the last reported value stays 0, so the next
  // call still finds 7 to be new.
  refreshUpDown(field, false, false);
  EXPECT_TRUE(gReports.empty());
  refreshUpDown(field, true, true);
  EXPECT_EQ(gReports, (Reports{{field, 7}}));
  refreshUpDown(field, true, true);
  EXPECT_EQ(gReports.size(), 1u);

  // EnableWindow sends WM_ENABLE before it returns, and the control passes the state to both
  // parts.
  EnableWindow(field, FALSE);
  EXPECT_FALSE(IsWindowEnabled(edit));
  // The arrows are created after the edit under the same parent, which makes them its next
  // sibling.
  EXPECT_FALSE(IsWindowEnabled(GetWindow(edit, GW_HWNDNEXT)));
  EnableWindow(field, TRUE);
  EXPECT_TRUE(IsWindowEnabled(edit));
}

}  // namespace
}  // namespace orv

// Keyboard behaviour of dialog windows, driven by key messages to real controls.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <vector>

#include "ui/window/guitest_support.h"
#include "ui/window/window_library.h"

namespace orv {
namespace {

using namespace guitest;

std::vector<HWND> gClicked;  // senders of BN_CLICKED, to the dialog or the group box
HWND gMoveFocusOnClick = nullptr;

LRESULT recordClicks(HWND, UINT message, WPARAM wParam, LPARAM lParam, bool*) {
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    gClicked.push_back(reinterpret_cast<HWND>(lParam));
    if (gMoveFocusOnClick) SetFocus(gMoveFocusOnClick);
  }
  return 0;
}

// In creation order: an edit box, a hidden one, a disabled one, a label; a group box with three
// option buttons (the middle one hidden) and a check box; a tab control with two pages and an
// edit box on each (the second page hidden); a multi-line edit box; OK (default) and Cancel.
class Keyboard : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureUiStarted();
    gClicked.clear();
    gMoveFocusOnClick = nullptr;
    dialog = createDialogWindow(nullptr, 400, 300, L"keyboard", recordClicks, WS_SYSMENU, 0);
    ASSERT_NE(dialog, nullptr);
    first = createEdit(dialog, 10, 10, 100, 20, L"", ES_AUTOHSCROLL, 0);
    hidden = createEdit(dialog, 120, 10, 100, 20, L"", 0, 0);
    ShowWindow(hidden, SW_HIDE);
    disabled = createEdit(dialog, 230, 10, 100, 20, L"", 0, 0);
    EnableWindow(disabled, FALSE);
    createLabel(dialog, 10, 35, 100, 17, L"label", 0);

    group = createGroupBox(dialog, 10, 55, 300, 50, L"group", recordClicks);
    r1 = createRadioButton(group, 10, 20, 60, 20, L"one");
    r2 = createRadioButton(group, 80, 20, 60, 20, L"two");
    ShowWindow(r2, SW_HIDE);
    r3 = createRadioButton(group, 150, 20, 60, 20, L"three");
    check = createCheckBox(group, 220, 20, 70, 20, L"check");

    tabs = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 110,
                           300, 80, dialog, nullptr, uiInstance(), nullptr);
    subclassControl(tabs, nullptr);
    pageA = addTabPage(tabs, L"A");
    pageB = addTabPage(tabs, L"B");
    editA = createEdit(pageA, 5, 5, 100, 20, L"", 0, 0);
    editB = createEdit(pageB, 5, 5, 100, 20, L"", 0, 0);

    multi = createEdit(dialog, 10, 200, 200, 40, L"", ES_MULTILINE | ES_WANTRETURN, 0);
    ok = createButton(dialog, 220, 250, 70, 25, L"OK", 0);
    cancel = createButton(dialog, 300, 250, 70, 25, L"Cancel", BS_AUTOCHECKBOX);
    ASSERT_TRUE(setDefaultButton(dialog, ok));

    ShowWindow(dialog, SW_SHOW);
    SetForegroundWindow(dialog);
    SetActiveWindow(dialog);
  }
  void TearDown() override { DestroyWindow(dialog); }

  static DWORD buttonType(HWND button) {
    return static_cast<DWORD>(GetWindowLongW(button, GWL_STYLE)) & 0xF;
  }
  static bool checked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

  HWND dialog{}, first{}, hidden{}, disabled{}, group{}, r1{}, r2{}, r3{}, check{}, tabs{};
  HWND pageA{}, pageB{}, editA{}, editB{}, multi{}, ok{}, cancel{};
};

TEST_F(Keyboard, FirstActivationFocusesFirstTabStop) { EXPECT_EQ(GetFocus(), first); }

// Hidden, disabled and non-tab-stop windows are passed over, also inside the group box and the
// tab pages; an option group is one stop; the walk wraps around at both ends.
TEST_F(Keyboard, TabAndShiftTabCycle) {
  const std::vector<HWND> forward = {r1, check, tabs, editA, multi, ok, cancel, first};
  SetFocus(first);
  for (HWND expected : forward) {
    pressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), expected);
  }
  EXPECT_TRUE(checked(r1));  // tabbing into a group with nothing checked checks its first button

  HeldKeys shift{VK_SHIFT};
  for (auto it = forward.rbegin() + 1; it != forward.rend(); ++it) {
    pressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), *it);
  }
  pressKey(VK_TAB);
  EXPECT_EQ(GetFocus(), first);
}

TEST_F(Keyboard, TabIntoGroupFocusesCheckedButton) {
  SendMessageW(r3, BM_SETCHECK, BST_CHECKED, 0);
  SetFocus(first);
  pressKey(VK_TAB);
  EXPECT_EQ(GetFocus(), r3);
  EXPECT_FALSE(checked(r1));
  pressKey(VK_TAB);  // out of the group in one step
  EXPECT_EQ(GetFocus(), check);
  {
    HeldKeys shift{VK_SHIFT};
    pressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), r3);
    pressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), first);
  }
}

TEST_F(Keyboard, CtrlTabIsLeftToTheControl) {
  SetFocus(first);
  HeldKeys ctrl{VK_CONTROL};
  pressKey(VK_TAB);
  EXPECT_EQ(GetFocus(), first);
}

// Arrows move the check within the group, over the hidden button, without wrapping around; a
// move notifies the group box as a click does.
TEST_F(Keyboard, ArrowsInOptionGroup) {
  struct Step {
    HWND from;
    UINT key;
    HWND expected;
  };
  const Step steps[] = {
      {r1, VK_RIGHT, r3}, {r3, VK_RIGHT, r3}, {r3, VK_DOWN, r3}, {r3, VK_LEFT, r1},
      {r1, VK_UP, r1},    {r1, VK_DOWN, r3},  {r3, VK_UP, r1},
  };
  SendMessageW(r1, BM_SETCHECK, BST_CHECKED, 0);
  for (const Step& step : steps) {
    SetFocus(step.from);
    gClicked.clear();
    pressKey(step.key);
    EXPECT_EQ(GetFocus(), step.expected);
    EXPECT_TRUE(checked(step.expected));
    const std::vector<HWND> clicks =
        step.expected == step.from ? std::vector<HWND>{} : std::vector<HWND>{step.expected};
    EXPECT_EQ(gClicked, clicks);
  }
}

TEST_F(Keyboard, EnterGoesToDefaultButtonAndFocusStays) {
  SetFocus(first);
  pressKey(VK_RETURN);
  EXPECT_EQ(gClicked, std::vector<HWND>{ok});
  EXPECT_EQ(GetFocus(), first);
  EXPECT_EQ(text(first), u"");
}

TEST_F(Keyboard, EnterWhoseClickMovesTheFocusRemembersTheField) {
  gMoveFocusOnClick = multi;
  SetFocus(first);
  pressKey(VK_RETURN);
  EXPECT_EQ(gClicked, std::vector<HWND>{ok});
  EXPECT_EQ(GetFocus(), multi);
  EXPECT_EQ(reinterpret_cast<HWND>(dialogSlot(dialog, kSlotFocusMemory)), first);
}

// Enter reaches the control itself in a multi-line box that wants it, in a combo box with its
// list open and with Ctrl held; on a push button it clicks that button.
TEST_F(Keyboard, EnterLeftToControlOrClicksFocusedButton) {
  SetFocus(multi);
  pressKey(VK_RETURN);
  EXPECT_EQ(text(multi), u"\r\n");
  EXPECT_TRUE(gClicked.empty());

  SetFocus(first);
  {
    HeldKeys ctrl{VK_CONTROL};
    pressKey(VK_RETURN);
  }
  EXPECT_TRUE(gClicked.empty());

  SetFocus(cancel);
  pressKey(VK_RETURN);
  EXPECT_EQ(gClicked, std::vector<HWND>{cancel});

  // A combo box wants Enter only while its list is open.
  HWND combo = createComboBox(dialog, 10, 250, 100, 100);
  SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"item"));
  SetFocus(combo);
  SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
  pressKey(VK_RETURN);
  EXPECT_EQ(gClicked, std::vector<HWND>{cancel});
  SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
  SetFocus(combo);
  pressKey(VK_RETURN);
  EXPECT_EQ(gClicked, (std::vector<HWND>{cancel, ok}));
  EXPECT_EQ(GetFocus(), combo);
}

TEST_F(Keyboard, DefaultButtonLook) {
  EXPECT_EQ(buttonType(cancel), static_cast<DWORD>(BS_PUSHBUTTON));  // whatever style was asked for
  EXPECT_EQ(buttonType(ok), static_cast<DWORD>(BS_DEFPUSHBUTTON));
  SetFocus(cancel);
  EXPECT_EQ(buttonType(cancel), static_cast<DWORD>(BS_DEFPUSHBUTTON));
  EXPECT_EQ(buttonType(ok), static_cast<DWORD>(BS_PUSHBUTTON));
  SetFocus(first);
  EXPECT_EQ(buttonType(cancel), static_cast<DWORD>(BS_PUSHBUTTON));
  EXPECT_EQ(buttonType(ok), static_cast<DWORD>(BS_DEFPUSHBUTTON));

  EXPECT_FALSE(setDefaultButton(dialog, check));
  EXPECT_FALSE(setDefaultButton(dialog, r1));
  EXPECT_EQ(reinterpret_cast<HWND>(dialogSlot(dialog, kSlotDefaultButton)), ok);
  EXPECT_EQ(buttonType(check), static_cast<DWORD>(BS_AUTOCHECKBOX));
  EXPECT_TRUE(setDefaultButton(dialog, cancel));
  EXPECT_EQ(buttonType(cancel), static_cast<DWORD>(BS_DEFPUSHBUTTON));
  EXPECT_EQ(buttonType(ok), static_cast<DWORD>(BS_PUSHBUTTON));
}

TEST_F(Keyboard, ReactivationRestoresFocus) {
  SetFocus(editA);
  HWND other = createDialogWindow(nullptr, 100, 50, L"other", nullptr, WS_VISIBLE, 0);
  SetActiveWindow(other);
  EXPECT_NE(GetFocus(), editA);
  SetActiveWindow(dialog);
  EXPECT_EQ(GetFocus(), editA);
  DestroyWindow(other);
}

}  // namespace
}  // namespace orv

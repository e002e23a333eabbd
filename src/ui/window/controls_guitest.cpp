// Creation operations, handlers, dialog geometry, tab pages and group boxes.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "ui/window/guitest_support.h"
#include "ui/window/window_library.h"

namespace orv {
namespace {

using namespace guitest;

// Checks the control creators and dialog creation against real windows. Each test gets a fresh
// dialog, never shown by the fixture, and destroying it in TearDown also destroys the controls
// made on it. Results are read back through window styles, sizes, texts and messages rather than
// from the library's own state, apart from the control record. Tests that change the library's dpi
// or system version put the old value back, since that state is shared by the tests that follow.
class Controls : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureUiStarted();
    dialog = createDialogWindow(nullptr, 400, 300, L"controls", nullptr, 0, 0);
    ASSERT_NE(dialog, nullptr);
  }
  void TearDown() override { DestroyWindow(dialog); }

  static DWORD style(HWND window) { return static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)); }
  HWND dialog{};
};

// Every control is subclassed (its record keeps the previous procedure) and has the dialog font.
TEST_F(Controls, CreationStylesRecordAndFont) {
  struct Case {
    HWND control;
    // Only the bits in mask are compared, so a case can check the type field and one more flag
    // while ignoring the rest.
    DWORD mask, bits;
    bool tabStop;
  };
  // The order matters: entries 7 and 8, the edit box and the track bar, are picked by index after
  // the loop. The first button and the first label ask for a type that the creator must replace.
  const Case cases[] = {
      {createButton(dialog, 0, 0, 50, 20, L"b", BS_AUTOCHECKBOX | BS_CENTER), 0xF | BS_CENTER,
       BS_PUSHBUTTON | BS_CENTER, true},
      {createCheckBox(dialog, 0, 0, 50, 20, L"c"), 0xF, BS_AUTOCHECKBOX, true},
      {createRadioButton(dialog, 0, 0, 50, 20, L"r"), 0xF, BS_AUTORADIOBUTTON, true},
      {createComboBox(dialog, 0, 0, 50, 100), 0xF, CBS_DROPDOWNLIST, true},
      {createLabel(dialog, 0, 0, 50, 20, L"l", SS_ICON | SS_SUNKEN), 0x1F | SS_SUNKEN,
       SS_LEFT | SS_SUNKEN, false},
      {createLabel(dialog, 0, 0, 50, 20, L"l", SS_RIGHT), 0x1F, SS_RIGHT, false},
      {createLabel(dialog, 0, 0, 50, 20, L"l", SS_LEFTNOWORDWRAP), 0x1F, SS_LEFTNOWORDWRAP, false},
      {createEdit(dialog, 0, 0, 50, 20, L"e", ES_RIGHT, 0), ES_RIGHT, ES_RIGHT, true},
      {createTrackBar(dialog, 0, 100), TBS_BOTH | TBS_NOTICKS, TBS_BOTH | TBS_NOTICKS, true},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.control, nullptr);
    EXPECT_EQ(style(c.control) & c.mask, c.bits);
    EXPECT_EQ((style(c.control) & WS_TABSTOP) != 0, c.tabStop);
    EXPECT_TRUE(style(c.control) & WS_VISIBLE);
    const auto* record = static_cast<ControlRecord*>(GetPropW(c.control, kControlDataProperty));
    ASSERT_NE(record, nullptr);
    EXPECT_NE(record->previous, nullptr);
    if (!hasClass(c.control, TRACKBAR_CLASSW)) {  // a track bar shows no text, keeps no font
      EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(c.control, WM_GETFONT, 0, 0)), uiDialogFont());
    }
  }
  HWND edit = cases[7].control;
  EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
  EXPECT_EQ(positionInParent(cases[8].control).y, 15);  // a track bar always sits at y 15
  // This is an unscaled height, so it equals the pixels only at 96 dpi; at 120 dpi it would be 26.
  EXPECT_EQ(windowSize(cases[8].control).cy, 21);
}

// Only WM_SETTEXT is stopped. For other messages callDefault is left as it came, so the control
// goes on working normally.
LRESULT refuseText(HWND, UINT message, WPARAM, LPARAM, bool* callDefault) {
  if (message == WM_SETTEXT) {
    *callDefault = false;
    return 7;
  }
  return 0;
}

TEST_F(Controls, HandlerResultIsFinalWhenItStopsDefault) {
  HWND label = createLabel(dialog, 0, 0, 50, 20, L"before", 0);
  setControlHandler(label, refuseText);
  // Ordinary handling of WM_SETTEXT returns TRUE, so 7 can be told apart from it and must have
  // come from the handler.
  EXPECT_EQ(SendMessageW(label, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"after")), 7);
  EXPECT_EQ(text(label), u"before");
  setControlHandler(label, nullptr);
  SetWindowTextW(label, L"after");
  EXPECT_EQ(text(label), u"after");
}

TEST_F(Controls, DialogClientSizeAndCentre) {
  // The scope must begin before the dialog is created, because sizes are scaled at creation. Units
  // grow by 120/96, or 1.25.
  DpiScope dpi(120);
  HWND sized = createDialogWindow(nullptr, 200, 100, L"sized", nullptr,
                                  WS_SYSMENU | kClientSize | kCenterOnScreen, 0);
  ASSERT_NE(sized, nullptr);
  RECT client, window;
  GetClientRect(sized, &client);
  GetWindowRect(sized, &window);
  EXPECT_EQ(client.right, 250);  // 200 units at 120 dpi
  EXPECT_EQ(client.bottom, 125);
  // The measured window includes its frame, so this also shows that centring used the size reached
  // after the client area was enlarged.
  EXPECT_EQ(window.left, (GetSystemMetrics(SM_CXSCREEN) - (window.right - window.left)) / 2);
  EXPECT_EQ(window.top, (GetSystemMetrics(SM_CYSCREEN) - (window.bottom - window.top)) / 2);
  // The caption was not asked for; createDialogWindow adds it to whatever style it gets.
  EXPECT_TRUE(style(sized) & WS_CAPTION);
  EXPECT_FALSE(IsWindowVisible(sized));
  DestroyWindow(sized);
}

TEST_F(Controls, ShowAndSize) {
  DpiScope dpi(120);
  HWND edit = createEdit(dialog, 0, 0, 20, 20, L"", 0, 0);
  resizeControl(edit, 50, 30);
  // 50 units give 62.5 pixels and 30 give 37.5; both are rounded up.
  EXPECT_EQ(windowSize(edit).cx, 63);
  EXPECT_EQ(windowSize(edit).cy, 38);
  setControlWidth(edit, 40);
  EXPECT_EQ(windowSize(edit).cx, 50);
  EXPECT_EQ(windowSize(edit).cy, 38);
  showControl(edit, false);
  // The style bit is tested because IsWindowVisible also looks at the parents, and would stay
  // false here while the dialog itself is hidden.
  EXPECT_FALSE(style(edit) & WS_VISIBLE);
  showControl(edit, true);
  EXPECT_TRUE(style(edit) & WS_VISIBLE);
}

std::wstring tabText(HWND tabs, int index) {
  wchar_t buffer[32] = {};
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = buffer;
  item.cchTextMax = 32;
  SendMessageW(tabs, TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  return buffer;
}

TEST_F(Controls, TabPages) {
  // Created directly, so its geometry is in pixels and it is not subclassed; addTabPage needs only
  // a tab control's handle.
  HWND tabs = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200,
                              dialog, nullptr, uiInstance(), nullptr);
  HWND first = addTabPage(tabs, L"First");
  HWND second = addTabPage(tabs, L"Second");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(style(first) & WS_VISIBLE);
  EXPECT_FALSE(style(second) & WS_VISIBLE);  // only the selected tab's page shows
  EXPECT_EQ(tabIndexOfPage(tabs, first), 0);
  EXPECT_EQ(tabIndexOfPage(tabs, second), 1);
  EXPECT_EQ(tabIndexOfPage(tabs, dialog), -1);
  // The tab was inserted without text, so this caption can only have come through the page's
  // WM_SETTEXT.
  EXPECT_EQ(tabText(tabs, 1), L"Second");
  SetWindowTextW(second, L"Renamed");
  EXPECT_EQ(tabText(tabs, 1), L"Renamed");
  EXPECT_EQ(text(second), u"Renamed");
}

// Before Vista a group box is a container holding the real group box frame.
TEST_F(Controls, GroupBoxOnOlderSystems) {
  const unsigned saved = uiSystemVersion();
  setUiSystemVersion(0x501);
  HWND group = createGroupBox(dialog, 0, 0, 100, 60, L"Old", nullptr);
  // Restored right after the creation, before the first assertion that could leave the test early.
  setUiSystemVersion(saved);
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(hasClass(group, kXpGroupBoxClass));
  HWND frame = GetWindow(group, GW_CHILD);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(style(frame) & 0xF, static_cast<DWORD>(BS_GROUPBOX));
  EXPECT_EQ(text(frame), u"Old");
  SetWindowTextW(group, L"Renamed");
  EXPECT_EQ(text(frame), u"Renamed");
  // The frame is not made through makeControl, so it has this font only because the container
  // forwards WM_SETFONT.
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(frame, WM_GETFONT, 0, 0)), uiDialogFont());

  // Relies on the restored version being 0x600 or later; below that, this call would make a
  // container again.
  HWND modern = createGroupBox(dialog, 0, 0, 100, 60, L"New", nullptr);
  EXPECT_TRUE(hasClass(modern, L"button"));
  EXPECT_EQ(style(modern) & 0xF, static_cast<DWORD>(BS_GROUPBOX));
}

}  // namespace
}  // namespace orv

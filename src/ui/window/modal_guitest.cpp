// The modal run: other windows disabled while it runs, and the ways it ends.
#include <windows.h>

#include <gtest/gtest.h>

#include "ui/window/guitest_support.h"
#include "ui/window/window_library.h"

namespace orv {
namespace {

using namespace guitest;

// Posted to the dialog before the run starts, so it waits in the thread's queue until runModal's
// own message loop dispatches it. The probe therefore sees the windows as they are during the run.
constexpr UINT kProbe = WM_APP + 20;
HWND gOwner, gOther, gAlreadyDisabled;
bool gOwnerEnabledInRun, gOtherEnabledInRun, gAlreadyDisabledEnabledInRun;

// Looks at the other windows from inside the run, then closes itself.
LRESULT probeThenClose(HWND dialog, UINT message, WPARAM, LPARAM, bool* callDefault) {
  if (message == kProbe) {
    gOwnerEnabledInRun = IsWindowEnabled(gOwner);
    gOtherEnabledInRun = IsWindowEnabled(gOther);
    gAlreadyDisabledEnabledInRun = IsWindowEnabled(gAlreadyDisabled);
    // Posted, not handled on the spot, so the close arrives as a message of its own after the
    // probe has returned.
    PostMessageW(dialog, WM_CLOSE, 0, 0);
  } else if (message == WM_CLOSE) {
    // The dialog is hidden but kept: with *callDefault false the default handling of WM_CLOSE,
    // which destroys a window, is skipped. The test can then still ask about its visibility and
    // its modal slot.
    ShowWindow(dialog, SW_HIDE);  // as the tool windows do
    *callDefault = false;
  }
  return 0;
}

class Modal : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureUiStarted();
    gOwner = createDialogWindow(nullptr, 100, 50, L"owner", nullptr, WS_VISIBLE, 0);
    gOther = createDialogWindow(nullptr, 100, 50, L"other", nullptr, WS_VISIBLE, 0);
    // Disabled before the run begins, this window shows whether the run enables again only what it
    // disabled itself.
    gAlreadyDisabled = createDialogWindow(nullptr, 100, 50, L"disabled", nullptr, WS_VISIBLE, 0);
    EnableWindow(gAlreadyDisabled, FALSE);
  }
  void TearDown() override {
    DestroyWindow(gOwner);
    DestroyWindow(gOther);
    DestroyWindow(gAlreadyDisabled);
  }
};

TEST_F(Modal, DisablesOtherWindowsUntilHiddenOnClose) {
  HWND dialog = createDialogWindow(gOwner, 200, 100, L"modal", probeThenClose, WS_SYSMENU, 0);
  ASSERT_NE(dialog, nullptr);
  // Preset to true so that the checks below fail if the probe never ran.
  gOwnerEnabledInRun = gOtherEnabledInRun = gAlreadyDisabledEnabledInRun = true;
  PostMessageW(dialog, kProbe, 0, 0);

  EXPECT_TRUE(runModal(dialog));
  EXPECT_FALSE(gOwnerEnabledInRun);
  EXPECT_FALSE(gOtherEnabledInRun);
  EXPECT_FALSE(gAlreadyDisabledEnabledInRun);
  EXPECT_TRUE(IsWindowEnabled(gOwner));
  EXPECT_TRUE(IsWindowEnabled(gOther));
  EXPECT_FALSE(IsWindowEnabled(gAlreadyDisabled));  // it was not disabled by the run
  EXPECT_FALSE(IsWindowVisible(dialog));
  EXPECT_EQ(GetFocus(), gOwner);
  EXPECT_EQ(dialogSlot(dialog, kSlotModal), 0);
  DestroyWindow(dialog);
}

// With no handler, WM_CLOSE takes its default course and destroys the dialog inside the run, so
// there is nothing left to destroy here.
TEST_F(Modal, DestroyedOnCloseEndsToo) {
  HWND dialog = createDialogWindow(gOwner, 200, 100, L"modal", nullptr, WS_SYSMENU, 0);
  PostMessageW(dialog, WM_CLOSE, 0, 0);
  EXPECT_TRUE(runModal(dialog));
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_TRUE(IsWindowEnabled(gOther));
}

// A button is a valid window but not a dialog, and null is no window. Both must be refused without
// leaving the other windows disabled.
TEST_F(Modal, RefusesWindowsOfOtherClasses) {
  HWND button = createButton(gOwner, 0, 0, 50, 20, L"x", 0);
  EXPECT_FALSE(runModal(button));
  EXPECT_FALSE(runModal(nullptr));
  EXPECT_TRUE(IsWindowEnabled(gOther));
}

}  // namespace
}  // namespace orv

// The process-wide values the window library reads, and the manifest's common controls.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include "ui/window/guitest_support.h"
#include "ui/window/window_library.h"

namespace orv {
namespace {

using namespace guitest;

TEST(Startup, ValuesAndCommonControls6) {
  ensureUiStarted();
  EXPECT_EQ(uiInstance(), GetModuleHandleW(nullptr));
  EXPECT_NE(uiDialogFont(), nullptr);
  EXPECT_NE(uiAppIconLarge(), nullptr);
  EXPECT_GT(uiDpi(), 0);

  // Only the buttons of common controls version 6, which the manifest asks for, know their
  // ideal size.
  HWND dialog = createDialogWindow(nullptr, 100, 50, L"startup", nullptr, 0, 0);
  HWND button = createButton(dialog, 0, 0, 50, 20, L"OK", 0);
  SIZE ideal{};
  EXPECT_TRUE(SendMessageW(button, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)));
  EXPECT_GT(ideal.cx, 0);
  DestroyWindow(dialog);
}

}  // namespace
}  // namespace orv

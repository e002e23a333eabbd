// A page's record kept with its window: found from the window and from its controls' top-level
// window, seen by the handler until WM_NCDESTROY, released once with the window.
#include <windows.h>

#include <gtest/gtest.h>

#include "ui/window/guitest_support.h"
#include "ui/window/window_library.h"

namespace orv {
namespace {

using namespace guitest;

int gReleased = 0;
bool gSeenAtNcDestroy = false;

struct Counted {
  int value = 7;
  ~Counted() { ++gReleased; }
};

LRESULT lookAtRecord(HWND window, UINT message, WPARAM, LPARAM, bool*) {
  if (message == WM_NCDESTROY) {
    const Counted* record = pageRecord<Counted>(window);
    gSeenAtNcDestroy = record != nullptr && record->value == 7;
  }
  return 0;
}

TEST(PageRecord, FoundFromTheWindowAndReleasedWithIt) {
  ensureUiStarted();
  gReleased = 0;
  gSeenAtNcDestroy = false;
  HWND window = createDialogWindow(nullptr, 100, 50, L"page", lookAtRecord, 0, 0);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(pageRecord<Counted>(window), nullptr);
  Counted& record = newPageRecord<Counted>(window);
  EXPECT_EQ(pageRecord<Counted>(window), &record);
  HWND button = createButton(window, 5, 5, 40, 20, L"b", 0);
  EXPECT_EQ(pageRecord<Counted>(GetAncestor(button, GA_ROOT)), &record);

  DestroyWindow(window);
  EXPECT_TRUE(gSeenAtNcDestroy);
  EXPECT_EQ(gReleased, 1);
}

TEST(PageRecord, ARecordWithoutReleaseOutlivesItsWindow) {
  ensureUiStarted();
  gReleased = 0;
  Counted kept;
  HWND window = createDialogWindow(nullptr, 100, 50, L"page", nullptr, 0, 0);
  ASSERT_NE(window, nullptr);
  attachPageRecord(window, &kept, nullptr);
  EXPECT_EQ(pageRecord<Counted>(window), &kept);
  DestroyWindow(window);
  EXPECT_EQ(gReleased, 0);
}

}  // namespace
}  // namespace orv

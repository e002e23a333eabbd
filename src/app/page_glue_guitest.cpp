// The Win32 glue the pages share: worker messages to a real window, the output box, the running
// state.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "app/page_win.h"
#include "app/runner.h"
#include "ui/window/guitest_support.h"
#include "ui/window/window_library.h"
#include "ui/window/window_text.h"

namespace orv {
namespace {

// A page that writes progress texts into its output box and notes the end.
HWND gOutput = nullptr;
// Plain bools suffice although a worker is involved: Windows runs the handler on the thread that
// owns the window, which is also the test's thread.
bool gEnded = false;
bool gTextAfterEnd = false;

// Receives both worker codes. A text that comes after the end code is still appended, but recorded
// in gTextAfterEnd.
LRESULT pageHandler(HWND, UINT message, WPARAM wParam, LPARAM lParam, bool* callDefault) {
  if (message != kWorkerMessage) return 0;
  *callDefault = false;
  if (wParam == kWorkerProgress) {
    if (gEnded) gTextAfterEnd = true;
    appendToEdit(gOutput, reinterpret_cast<const wchar_t*>(lParam));
  } else if (wParam == kWorkerEnded) {
    gEnded = true;
  }
  return 0;
}

TEST(PageGlue, WorkerTextsArriveInOrderBeforeTheEnd) {
  guitest::ensureUiStarted();
  HWND page = createDialogWindow(nullptr, 200, 100, L"page", pageHandler, 0, 0);
  gOutput = createEdit(page, 0, 0, 190, 90, L"", ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, 0);
  gEnded = gTextAfterEnd = false;
  const WorkerPage worker = windowWorkerPage(page);
  // The outer lambda copies the WorkerPage because the detached thread may run after this
  // statement. The inner one may refer to that copy, since runWorkerBody calls it before
  // returning.
  startWorker([worker] {
    runWorkerBody(worker, [&worker] {
      char16_t text[8] = u"line 0\n";
      for (char16_t digit = u'0'; digit <= u'4'; ++digit) {
        text[5] = digit;
        reportProgress(worker, text);  // the same buffer each time: the page must copy it
      }
    });
  });
  MSG msg;
  const DWORD start = GetTickCount();
  // Messages must be retrieved here, or the worker would stay blocked in its first SendMessageW.
  // The unsigned difference holds even if the tick count wraps, and the limit of 20 seconds turns
  // a hang into a failure.
  while (!gEnded && GetTickCount() - start < 20000) {
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    } else {
      // Wakes for new messages, sent ones included, and after 50 ms at the latest, so that the
      // time limit is looked at again.
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
  }
  EXPECT_TRUE(gEnded);
  EXPECT_FALSE(gTextAfterEnd);
  EXPECT_EQ(getWindowText16(gOutput), u"line 0\nline 1\nline 2\nline 3\nline 4\n");
  DestroyWindow(page);
}

TEST(PageGlue, AppendGoesToTheEndWhereverTheSelectionIs) {
  guitest::ensureUiStarted();
  HWND page = createDialogWindow(nullptr, 200, 100, L"page", nullptr, 0, 0);
  HWND edit = createEdit(page, 0, 0, 190, 90, L"first\r\nsecond", ES_MULTILINE, 0);
  SendMessageW(edit, EM_SETSEL, 1, 3);  // the user selected "ir"
  appendToEdit(edit, L" more");
  EXPECT_EQ(getWindowText16(edit), u"first\r\nsecond more");
  DWORD from = 0, to = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  // 5 for "first", 2 for the line break, 6 for "second" and 5 for " more" make 18: the caret
  // stands at the end with nothing selected.
  EXPECT_EQ(from, 18u);
  EXPECT_EQ(to, 18u);
  DestroyWindow(page);
}

TEST(PageGlue, RunningDisablesTheOtherWindowsAndEnablesExactlyThoseAgain) {
  guitest::ensureUiStarted();
  HWND page = createDialogWindow(nullptr, 100, 50, L"page", nullptr, WS_VISIBLE, 0);
  HWND other = createDialogWindow(nullptr, 100, 50, L"other", nullptr, WS_VISIBLE, 0);
  HWND hidden = createDialogWindow(nullptr, 100, 50, L"hidden", nullptr, 0, 0);
  HWND disabled = createDialogWindow(nullptr, 100, 50, L"disabled", nullptr, WS_VISIBLE, 0);
  EnableWindow(disabled, FALSE);

  EXPECT_FALSE(isRunning(page));
  setRunning(page, true);
  EXPECT_TRUE(isRunning(page));
  EXPECT_TRUE(IsWindowEnabled(page));
  EXPECT_FALSE(IsWindowEnabled(other));
  EXPECT_FALSE(IsWindowEnabled(hidden));
  setRunning(page, true);  // a second entry changes nothing
  EnableWindow(disabled, FALSE);
  // Only another page's run keeps a page from starting, also while this one still runs.
  EXPECT_FALSE(otherPageRunning(page));
  EXPECT_TRUE(otherPageRunning(other));
  setRunning(other, true);
  EXPECT_TRUE(otherPageRunning(page));
  setRunning(other, false);

  setRunning(page, false);
  EXPECT_FALSE(isRunning(page));
  EXPECT_TRUE(IsWindowEnabled(other));
  EXPECT_TRUE(IsWindowEnabled(hidden));
  EXPECT_FALSE(IsWindowEnabled(disabled));  // was disabled before: stays so
  setRunning(page, false);                  // leaving twice is harmless
  EXPECT_TRUE(IsWindowEnabled(other));

  for (HWND w : {page, other, hidden, disabled}) DestroyWindow(w);
}

}  // namespace
}  // namespace orv

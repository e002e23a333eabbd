#pragma once
// What the tool windows' tests share: the page's controls found as a user sees them (by class,
// top to bottom, or by caption), the output box's text with plain line feeds, and the messages
// the page reports collected instead of shown in a message box.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_error.h"
#include "app/unicode.h"
#include "numbers/decimal/context.h"
#include "numbers/decimal/number_text.h"
#include "numbers/integer/scratch.h"
#include "numbers/integer/width.h"
#include "ui/window/guitest_support.h"
#include "ui/window/window_library.h"

namespace orv::guitest {

// The page's direct children of one class, top to bottom, then left to right.
inline std::vector<HWND> children(HWND parent, const wchar_t* className) {
  std::vector<HWND> found;
  for (HWND c = GetWindow(parent, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
    if (hasClass(c, className)) found.push_back(c);
  std::sort(found.begin(), found.end(), [](HWND a, HWND b) {
    const POINT pa = positionInParent(a), pb = positionInParent(b);
    return pa.y != pb.y ? pa.y < pb.y : pa.x < pb.x;
  });
  return found;
}

inline HWND buttonCaptioned(HWND parent, const std::u16string& caption) {
  for (HWND b : children(parent, L"button"))
    if (text(b) == caption) return b;
  return nullptr;
}

// A box's text as the command-line tool prints it: "\r\n" becomes "\n".
inline std::string printedText(HWND box) {
  std::string out = utf16ToUtf8(text(box));
  for (std::size_t at; (at = out.find("\r\n")) != std::string::npos;) out.erase(at, 1);
  return out;
}

// The messages reportPendingError would have shown (install with setErrorDisplay).
inline std::vector<std::u16string>& shownMessages() {
  static std::vector<std::u16string> shown;
  return shown;
}
inline int recordMessage(const char16_t* message, const char16_t*) {
  shownMessages().emplace_back(message);
  return IDOK;
}

// One tool window, made by Create and shown, for a whole test suite, with this thread's heap;
// each test starts with the page's messages recorded, none yet.
template <HWND (*Create)(HWND)>
class ToolWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ensureUiStarted();
    if (!heapExists()) heapCreate();
    window_ = Create(nullptr);
    ShowWindow(window_, SW_SHOW);
  }
  static void TearDownTestSuite() {
    DestroyWindow(window_);
    heapDestroy();
    resetArithmeticContext();
    resetIntegerWidth();
    resetNumberTextSettings();
  }
  void SetUp() override {
    ASSERT_NE(window_, nullptr);
    setErrorDisplay(recordMessage);
    shownMessages().clear();
  }

  static inline HWND window_ = nullptr;
};

}  // namespace orv::guitest

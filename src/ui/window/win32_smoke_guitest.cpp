// Proves that real Win32 windows can be created and driven with messages in the test run.
#include <windows.h>

#include <gtest/gtest.h>

#include "ui/window/window_text.h"

namespace orv {
namespace {

constexpr int kButtonId = 101;

// The button copies the edit's text, upper-cased, into the window title.
LRESULT CALLBACK smokeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == kButtonId && HIWORD(wParam) == BN_CLICKED) {
    std::u16string text = getWindowText16(GetDlgItem(window, 100));
    for (char16_t& c : text)
      if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    setWindowText16(window, text);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST(Win32Smoke, TypeIntoEditAndClickButton) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW wc{};
  wc.lpfnWndProc = smokeProc;
  wc.hInstance = instance;
  wc.lpszClassName = L"OrvSmokeTest";
  ASSERT_NE(RegisterClassW(&wc), 0);

  HWND window = CreateWindowExW(0, L"OrvSmokeTest", L"smoke", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                10, 10, 300, 120, nullptr, nullptr, instance, nullptr);
  ASSERT_NE(window, nullptr);
  HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200, 24,
                              window, reinterpret_cast<HMENU>(100), instance, nullptr);
  HWND button = CreateWindowExW(0, L"BUTTON", L"Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 40,
                                80, 24, window, reinterpret_cast<HMENU>(kButtonId), instance, nullptr);
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(button, nullptr);

  // Typed as key characters, the way a user's keystrokes arrive.
  for (wchar_t c : std::wstring(L"pi*2"))
    SendMessageW(edit, WM_CHAR, static_cast<WPARAM>(c), 0);
  EXPECT_EQ(getWindowText16(edit), u"pi*2");

  SendMessageW(button, BM_CLICK, 0, 0);
  EXPECT_EQ(getWindowText16(window), u"PI*2");

  DestroyWindow(window);
  UnregisterClassW(L"OrvSmokeTest", instance);
}

}  // namespace
}  // namespace orv

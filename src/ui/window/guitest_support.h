#pragma once
// Helpers of the window library's tests: start-up once, keys as a user's keystrokes arrive, and
// modifier keys held through the thread's keyboard state.
#include <windows.h>

#include <initializer_list>
#include <string>
#include <string>

#include "app/ui_text.h"
#include "ui/window/ui_startup.h"
#include "ui/window/window_library.h"
#include "ui/window/window_text.h"

namespace orv::guitest {

inline void ensureUiStarted() {
  static bool started = false;
  if (started) return;
  startUserInterface(GetModuleHandleW(nullptr));
  selectLanguage(kLanguageEnglish);
  started = true;
}

// Key-down, the character TranslateMessage would make of it, key-up: sent to the window that
// has the focus at each step, as the message loop would deliver them.
inline void pressKey(UINT key) {
  HWND target = GetFocus();
  SendMessageW(target, WM_KEYDOWN, key, 1);
  if (key == VK_RETURN || key == VK_TAB)
    SendMessageW(target, WM_CHAR, key == VK_RETURN ? 13 : 9, 1);
  SendMessageW(GetFocus(), WM_KEYUP, key, 0xC0000001);
}

// Shift or Ctrl held for the scope (GetKeyState sees them).
class HeldKeys {
 public:
  HeldKeys(std::initializer_list<int> keys) {
    for (int key : keys)
      if (count_ < 4) keys_[count_++] = key;
    set(0x80);
  }
  ~HeldKeys() { set(0); }
  HeldKeys(const HeldKeys&) = delete;
  HeldKeys& operator=(const HeldKeys&) = delete;

 private:
  void set(BYTE value) {
    BYTE state[256];
    GetKeyboardState(state);
    for (int i = 0; i < count_; ++i) state[keys_[i]] = value;
    SetKeyboardState(state);
  }
  int keys_[4] = {};
  int count_ = 0;
};

// The screen's dpi as the library sees it, for the scope.
class DpiScope {
 public:
  explicit DpiScope(int dpi) : saved_(uiDpi()) { setUiDpi(dpi); }
  ~DpiScope() { setUiDpi(saved_); }
  DpiScope(const DpiScope&) = delete;
  DpiScope& operator=(const DpiScope&) = delete;

 private:
  int saved_;
};

inline SIZE windowSize(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return {r.right - r.left, r.bottom - r.top};
}

// Position in the parent's client coordinates.
inline POINT positionInParent(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top};
}

inline std::u16string text(HWND window) { return getWindowText16(window); }

// Types text into an edit box character by character, as a user does, after selecting what it
// holds; then Enter.
inline void typeOver(HWND edit, const std::u16string& typed) {
  SetFocus(edit);
  SendMessageW(edit, EM_SETSEL, 0, -1);
  for (char16_t c : typed) SendMessageW(edit, WM_CHAR, c, 1);
  pressKey(VK_RETURN);
}

// Whether an edit box's whole text fits the box's formatting rectangle in the box's font.
inline bool textFits(HWND edit) {
  const std::u16string shown = getWindowText16(edit);
  HDC dc = GetDC(edit);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(edit, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(shown.c_str()),
                        static_cast<int>(shown.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(edit, dc);
  RECT r{};
  SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
  return size.cx <= r.right - r.left;
}

// Typing the largest value into a numeric field sets it and shows it whole; one more is taken
// as the largest, as the arrows stop there.
inline void expectTypedMaximum(HWND field, int maximum) {
  const auto digits = [](long long value) {
    const std::string n = std::to_string(value);
    return std::u16string(n.begin(), n.end());
  };
  HWND edit = upDownEdit(field);
  typeOver(edit, digits(maximum));
  EXPECT_EQ(upDownValue(field), maximum);
  EXPECT_EQ(getWindowText16(edit), digits(maximum));
  EXPECT_TRUE(textFits(edit)) << "the field cuts " << maximum;
  typeOver(edit, digits(maximum + 1LL));
  EXPECT_EQ(upDownValue(field), maximum);
  EXPECT_EQ(getWindowText16(edit), digits(maximum));
}

}  // namespace orv::guitest

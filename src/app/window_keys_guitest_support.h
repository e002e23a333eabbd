#pragma once
// Escape and F1 pressed in a window as a user presses them, with the focus on its first control:
// whether the window is gone, and which help page the browser was asked to open.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/help.h"
#include "app/tool_windows_win.h"
#include "ui/window/guitest_support.h"
#include "ui/window/layout_check.h"
#include "ui/window/window_library.h"

namespace orv::guitest {

inline std::vector<std::u16string>& openedAddresses() {
  static std::vector<std::u16string> opened;
  return opened;
}
inline void recordOpenedAddress(const char16_t* url) { openedAddresses().emplace_back(url); }

inline void focusFirstControl(HWND window) {
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  SetFocus(nextTabStop(window, true));
}

// The file name of the page F1 opens ("primes_en.html"), empty when none or several opened. The
// window stands in the tool table's row of command meanwhile (0: no row).
inline std::u16string helpPageOnF1(HWND window, int command) {
  ToolWindowEntry* row = nullptr;
  for (ToolWindowEntry& entry : toolWindowTable())
    if (command != 0 && entry.command == command) row = &entry;
  const HWND saved = row != nullptr ? row->window : nullptr;
  if (row != nullptr) row->window = window;
  openedAddresses().clear();
  setBrowserOpen(recordOpenedAddress);
  installHelpKey();
  focusFirstControl(window);
  pressKey(VK_F1);
  setBrowserOpen(nullptr);
  if (row != nullptr) row->window = saved;
  if (openedAddresses().size() != 1) return u"";
  std::u16string url = openedAddresses()[0];
  if (!url.empty() && url.back() == u'"') url.pop_back();
  return url.substr(url.rfind(u'\\') + 1);
}

// True when Escape closed (hid) the window.
inline bool escapeCloses(HWND window) {
  focusFirstControl(window);
  pressKey(VK_ESCAPE);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  return !IsWindowVisible(window);
}

// Whether a label shows all of its text (broken into lines at its width, in its font) and lies
// clear of the control below it.
inline ::testing::AssertionResult labelFitsAbove(HWND label, HWND below) {
  const std::u16string shown = text(label);
  RECT client;
  GetClientRect(label, &client);
  HDC dc = GetDC(label);
  const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
  RECT needed{0, 0, client.right, 0};
  DrawTextW(dc, reinterpret_cast<const wchar_t*>(shown.c_str()), -1, &needed,
            DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
  SelectObject(dc, previous);
  ReleaseDC(label, dc);
  const RECT a = rectInParent(label), b = rectInParent(below);
  RECT overlap;
  if (needed.bottom > client.bottom)
    return ::testing::AssertionFailure() << "text needs " << needed.bottom << " pixels, label has "
                                         << client.bottom;
  if (IntersectRect(&overlap, &a, &b))
    return ::testing::AssertionFailure() << "label ends at " << a.bottom << ", next starts at "
                                         << b.top;
  return ::testing::AssertionSuccess();
}

}  // namespace orv::guitest

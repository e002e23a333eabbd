#pragma once
// What a window test checks of a window's layout as a user sees it: every visible control inside
// its parent's client area, no two visible siblings on top of each other (group boxes and tab
// controls frame others by design), every text whole in its control (measured with the
// control's own font), and push buttons painted (their face on the screen holds more than one
// colour). Each fault is one line naming the control by class and text.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "app/unicode.h"
#include "ui/window/ui_startup.h"
#include "ui/window/window_library.h"
#include "ui/window/window_text.h"

namespace orv::guitest {

inline std::string controlName(HWND control) {
  wchar_t className[64] = {};
  GetClassNameW(control, className, 64);
  std::string name;
  for (const wchar_t* c = className; *c; ++c) name += static_cast<char>(*c < 128 ? *c : '?');
  return name + " \"" + utf16ToUtf8(getWindowText16(control)) + "\"";
}

inline RECT rectInParent(HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

inline std::string rectText(const RECT& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" +
         std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

inline DWORD buttonType(HWND control) {
  return static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE)) & BS_TYPEMASK;
}

// Frames that hold other controls on purpose.
inline bool framesOthers(HWND control) {
  if (hasClass(control, L"SysTabControl32") || hasClass(control, kXpGroupBoxClass)) return true;
  return hasClass(control, L"button") && buttonType(control) == BS_GROUPBOX;
}

// The extent of a text drawn with the control's font, the prefix "&" taken out; with a width
// limit the text is broken into lines there (a word wider than the limit stays whole, as a
// static control draws it).
inline SIZE textExtent(HWND control, const std::wstring& text, int wrapWidth) {
  HDC dc = GetDC(control);
  auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  RECT r{0, 0, wrapWidth > 0 ? wrapWidth : 0, 0};
  UINT format = DT_CALCRECT | DT_EXPANDTABS;
  format |= wrapWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE;
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return {r.right - r.left, r.bottom - r.top};
}

inline std::wstring wideText(HWND control) {
  const std::u16string t = getWindowText16(control);
  return std::wstring(t.begin(), t.end());
}

// A text cut by its control: the reason, or empty.
inline std::string cutText(HWND control) {
  RECT r;
  GetClientRect(control, &r);
  const int width = r.right;
  const int height = r.bottom;
  const std::wstring text = wideText(control);
  const int margin = scaleToPixels(4);
  // The last pixel row of a line is the font's spacing below the descenders: losing it cuts
  // nothing.
  auto fault = [&](SIZE need, int roomX, int roomY) -> std::string {
    if (need.cx <= roomX && need.cy - 1 <= roomY) return {};
    return "needs " + std::to_string(need.cx) + "x" + std::to_string(need.cy) + ", has " +
           std::to_string(roomX) + "x" + std::to_string(roomY);
  };
  if (hasClass(control, L"button")) {
    if (text.empty()) return {};
    const DWORD type = buttonType(control);
    const bool multiline = GetWindowLongW(control, GWL_STYLE) & BS_MULTILINE;
    switch (type) {
      case BS_PUSHBUTTON:
      case BS_DEFPUSHBUTTON: {
        // Inside the button's edge.
        const int room = width - 4;
        return fault(textExtent(control, text, multiline ? room : 0), room, height - 4);
      }
      case BS_CHECKBOX:
      case BS_AUTOCHECKBOX:
      case BS_RADIOBUTTON:
      case BS_AUTORADIOBUTTON:
      case BS_3STATE:
      case BS_AUTO3STATE: {
        const int room = width - scaleToPixels(13) - margin;
        return fault(textExtent(control, text, multiline ? room : 0), room, height);
      }
      case BS_GROUPBOX:
        return fault(textExtent(control, text, 0), width - 2 * margin - 2, height);
      default:
        return {};
    }
  }
  if (hasClass(control, L"static")) {
    const DWORD style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
    const DWORD type = style & SS_TYPEMASK;
    if (text.empty()) return {};
    if (type == SS_LEFTNOWORDWRAP || (style & SS_ENDELLIPSIS))
      return fault(textExtent(control, text, 0), width, height);
    if (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT)
      return fault(textExtent(control, text, width), width, height);
    return {};
  }
  if (hasClass(control, L"combobox")) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (!GetComboBoxInfo(control, &info)) return {};
    const int room = info.rcItem.right - info.rcItem.left;
    const int count = static_cast<int>(SendMessageW(control, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      const int length = static_cast<int>(SendMessageW(control, CB_GETLBTEXTLEN, i, 0));
      if (length <= 0) continue;
      std::wstring item(static_cast<std::size_t>(length) + 1, L'\0');
      SendMessageW(control, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()));
      item.resize(static_cast<std::size_t>(length));
      const SIZE need = textExtent(control, item, 0);
      if (need.cx > room)
        return "item \"" + utf16ToUtf8(std::u16string(item.begin(), item.end())) + "\" needs " +
               std::to_string(need.cx) + ", has " + std::to_string(room);
    }
  }
  return {};
}

// Whether the control's face on the screen, its edge left out, shows more than one colour:
// a key or a button left unpainted is one flat colour.
inline bool paintedOnScreen(HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  const int inset = 3;
  const int w = r.right - r.left - 2 * inset;
  const int h = r.bottom - r.top - 2 * inset;
  if (w <= 0 || h <= 0) return false;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, w, h, screen, r.left + inset, r.top + inset, SRCCOPY);
  std::map<COLORREF, int> colours;
  for (int y = 0; y < h; y += 1)
    for (int x = 0; x < w; x += 1) ++colours[GetPixel(memory, x, y)];
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return colours.size() > 1;
}

// Runs the queued messages, paints included.
inline void pumpAllMessages() {
  MSG msg;
  for (int round = 0; round < 3; ++round) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(20);
  }
}

inline void collectLayoutFaults(HWND parent, std::vector<std::string>& faults) {
  RECT client;
  GetClientRect(parent, &client);
  std::vector<HWND> visible;
  for (HWND c = GetWindow(parent, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
    if (IsWindowVisible(c)) visible.push_back(c);
  for (std::size_t i = 0; i < visible.size(); ++i) {
    HWND c = visible[i];
    const RECT r = rectInParent(c);
    // A combo box's height is the system's, whatever its parent was given.
    const int slack = hasClass(c, L"combobox") ? 2 : 0;
    if (r.left < 0 || r.top < 0 || r.right > client.right || r.bottom > client.bottom + slack)
      faults.push_back(controlName(c) + " at " + rectText(r) + " leaves its parent's " +
                       std::to_string(client.right) + "x" + std::to_string(client.bottom));
    if (!framesOthers(c))
      for (std::size_t j = i + 1; j < visible.size(); ++j) {
        HWND d = visible[j];
        // Arrows sit on their edit box's edge by design.
        if (framesOthers(d) || hasClass(c, L"msctls_updown32") || hasClass(d, L"msctls_updown32"))
          continue;
        RECT both;
        const RECT s = rectInParent(d);
        if (IntersectRect(&both, &r, &s))
          faults.push_back(controlName(c) + " at " + rectText(r) + " overlaps " + controlName(d) +
                           " at " + rectText(s));
      }
    const std::string cut = cutText(c);
    if (!cut.empty()) faults.push_back(controlName(c) + " is cut: " + cut);
    if (hasClass(c, L"button")) {
      const DWORD type = buttonType(c);
      if ((type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW) &&
          GetWindowTextLengthW(c) > 0 && !paintedOnScreen(c))
        faults.push_back(controlName(c) + " is not painted");
    }
    if (!hasClass(c, L"combobox") && !hasClass(c, L"edit")) collectLayoutFaults(c, faults);
  }
}

inline std::vector<std::string> layoutFaults(HWND window) {
  std::vector<std::string> faults;
  collectLayoutFaults(window, faults);
  return faults;
}

}  // namespace orv::guitest

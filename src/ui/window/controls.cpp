// Creation of the standard controls, group boxes and tab pages, and their showing and sizing.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <string>

#include "ui/window/window_library.h"

namespace orv {
namespace {

// Builds the child controls of dialogs. Each creator picks a window class and style bits, then
// hands over to makeControl, which scales the geometry, creates the window and subclasses it. Tab
// pages take their own route, because their area is measured from the tab control in pixels; each
// tab item keeps its page's handle, and that link carries a page's text to its tab. A group box is
// a plain button or a container with a frame inside, depending on the system version. The flags
// here remember which of the two private window classes are registered.
bool gTabPageClassRegistered = false;
bool gXpGroupBoxClassRegistered = false;

// Position and size come in unscaled units and become pixels here, so callers must not scale them
// first. At 120 dpi a width of 200 becomes 250. A failed creation returns null.
HWND makeControl(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style,
                 DWORD extendedStyle, int x, int y, int width, int height) {
  HWND control = CreateWindowExW(extendedStyle, className, text, WS_CHILD | WS_VISIBLE | style,
                                 scaleToPixels(x), scaleToPixels(y), scaleToPixels(width),
                                 scaleToPixels(height), parent, nullptr, uiInstance(), nullptr);
  if (control) subclassControl(control, nullptr);
  return control;
}

void addStyle(HWND window, DWORD bits) {
  SetWindowLongW(window, GWL_STYLE, GetWindowLongW(window, GWL_STYLE) | static_cast<LONG>(bits));
}

// A tab page's text is the caption of its tab.
LRESULT CALLBACK tabPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETTEXT) {
    HWND tabControl = GetParent(page);
    const int index = tabIndexOfPage(tabControl, page);
    // A page whose handle is not yet stored in a tab item gives -1; then only the page's own text
    // changes.
    if (index >= 0) {
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = const_cast<wchar_t*>(reinterpret_cast<const wchar_t*>(lParam));
      SendMessageW(tabControl, TCM_SETITEMW, static_cast<WPARAM>(index),
                   reinterpret_cast<LPARAM>(&item));
    }
  }
  return DefWindowProcW(page, message, wParam, lParam);
}

// Older systems draw a group box that is itself the parent of its controls badly, so there a
// plain container holds the group box and the controls.
LRESULT CALLBACK xpGroupBoxProc(HWND container, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      RECT client;
      GetClientRect(container, &client);
      HWND frame = CreateWindowExW(0, L"button", create->lpszName,
                                   WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 0, 0, client.right,
                                   client.bottom, container, nullptr, uiInstance(), nullptr);
      // The frame's handle lives in the window's extra bytes, which registration sizes for one
      // LONG_PTR. They start as zero, so text or font messages arriving earlier are not forwarded.
      SetWindowLongPtrW(container, 0, reinterpret_cast<LONG_PTR>(frame));
      return 0;
    }
    case WM_SETTEXT:
    case WM_SETFONT:
      // The frame draws the caption, so it needs the text and the font. The break then lets the
      // container keep the text as well.
      if (auto frame = reinterpret_cast<HWND>(GetWindowLongPtrW(container, 0)))
        SendMessageW(frame, message, wParam, lParam);
      break;
    default:
      break;
  }
  return DefWindowProcW(container, message, wParam, lParam);
}

}  // namespace

// The caller owns the flag. It becomes true only after a successful registration, so a failed
// attempt is repeated on the next call.
bool registerWindowClass(bool* registered, const wchar_t* name, WNDPROC procedure, UINT classStyle,
                   int extraBytes, HBRUSH background) {
  if (*registered) return true;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = classStyle;
  wc.lpfnWndProc = procedure;
  wc.cbWndExtra = extraBytes;
  wc.hInstance = uiInstance();
  // Callers pass a system colour index plus one, cast to a brush, which a window class accepts in
  // place of a real brush handle.
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  *registered = RegisterClassExW(&wc) != 0;
  return *registered;
}

HWND createButton(HWND parent, int x, int y, int width, int height, const wchar_t* text,
                  DWORD style) {
  // The low four bits hold the button type, and zero is BS_PUSHBUTTON. BS_AUTOCHECKBOX | BS_CENTER
  // is 0x303 and leaves 0x300: a centred push button.
  return makeControl(parent, L"button", text, (style & ~0xFu) | WS_TABSTOP, 0, x, y, width, height);
}

HWND createCheckBox(HWND parent, int x, int y, int width, int height, const wchar_t* text) {
  return makeControl(parent, L"button", text, BS_AUTOCHECKBOX | WS_TABSTOP, 0, x, y, width, height);
}

HWND createRadioButton(HWND parent, int x, int y, int width, int height, const wchar_t* text) {
  return makeControl(parent, L"button", text, BS_AUTORADIOBUTTON | WS_TABSTOP, 0, x, y, width,
                     height);
}

// For a drop-down list the height covers the opened list too, not just the closed box.
HWND createComboBox(HWND parent, int x, int y, int width, int height) {
  HWND combo = makeControl(parent, L"combobox", nullptr, CBS_DROPDOWNLIST, 0, x, y, width, height);
  if (!combo) return nullptr;
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  // If the query fails the combo box is still returned, but without the tab stop added below.
  if (!SendMessageW(combo, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info))) return combo;
  // A drop-down list has no edit box of its own: the combo box takes the tab stop.
  HWND item = info.hwndItem;
  if (!item || item == combo) {
    if (GetWindowLongW(combo, GWL_STYLE) & WS_CHILD) addStyle(combo, WS_TABSTOP);
  } else {
    subclassControl(item, nullptr);
    if (GetWindowLongW(item, GWL_STYLE) & WS_CHILD) addStyle(item, WS_TABSTOP);
  }
  return combo;
}

HWND createLabel(HWND parent, int x, int y, int width, int height, const wchar_t* text,
                 DWORD style) {
  // The low five bits hold the static control's type. Types other than the four text ones fall
  // back to SS_LEFT, which is zero; SS_ICON | SS_SUNKEN, 0x1003, becomes 0x1000.
  const DWORD type = style & 0x1F;
  if (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT && type != SS_LEFTNOWORDWRAP)
    style &= ~0x1Fu;
  return makeControl(parent, L"static", text, style, 0, x, y, width, height);
}

HWND createEdit(HWND parent, int x, int y, int width, int height, const wchar_t* text, DWORD style,
                DWORD extendedStyle) {
  HWND edit = makeControl(parent, L"edit", text, style | WS_TABSTOP, extendedStyle, x, y, width,
                          height);
  // Without this, typing stops at the edit control's much smaller default limit.
  if (edit) SendMessageW(edit, EM_SETLIMITTEXT, 0x7FFFFFFE, 0);
  return edit;
}

HWND createGroupBox(HWND parent, int x, int y, int width, int height, const wchar_t* text,
                    MessageHandler handler) {
  HWND group;
  if (uiSystemVersion() < 0x600) {
    if (!registerWindowClass(&gXpGroupBoxClassRegistered, kXpGroupBoxClass, xpGroupBoxProc,
                       CS_HREDRAW | CS_VREDRAW, sizeof(LONG_PTR),
                       reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)))
      return nullptr;
    group = makeControl(parent, kXpGroupBoxClass, text, 0, 0, x, y, width, height);
  } else {
    group = makeControl(parent, L"button", text, BS_GROUPBOX, 0, x, y, width, height);
  }
  // The handler is attached after creation, so it does not see the messages sent while the window
  // is being made.
  if (group) setControlHandler(group, handler);
  return group;
}

HWND createTrackBar(HWND parent, int x, int width) {
  return makeControl(parent, TRACKBAR_CLASSW, nullptr, TBS_BOTH | TBS_NOTICKS | WS_TABSTOP, 0, x,
                     15, width, 21);
}

void showControl(HWND control, bool show) {
  ShowWindow(control, show ? SW_SHOW : SW_HIDE);
  // What lay under a hidden control, group boxes included, is painted again.
  HWND root = GetAncestor(control, GA_ROOT);
  RECT area;
  GetWindowRect(control, &area);
  // RedrawWindow expects client coordinates of the root, while GetWindowRect gives screen ones.
  // The count of 2 converts the rectangle's two corners as points.
  MapWindowPoints(nullptr, root, reinterpret_cast<POINT*>(&area), 2);
  RedrawWindow(root, &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void moveControl(HWND control, int x, int y) {
  SetWindowPos(control, nullptr, scaleToPixels(x), scaleToPixels(y), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void placeControl(HWND control, int x, int y, int width, int height) {
  MoveWindow(control, scaleToPixels(x), scaleToPixels(y), scaleToPixels(width),
             scaleToPixels(height), TRUE);
}

void resizeControl(HWND control, int width, int height) {
  SetWindowPos(control, nullptr, 0, 0, scaleToPixels(width), scaleToPixels(height),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS | SWP_NOOWNERZORDER);
}

// Only the width is scaled. The height is read back in pixels, and scaling it again would turn 38
// into 48 at 120 dpi.
void setControlWidth(HWND control, int width) {
  RECT r;
  GetWindowRect(control, &r);
  SetWindowPos(control, nullptr, 0, 0, scaleToPixels(width), r.bottom - r.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS | SWP_NOOWNERZORDER);
}

int controlTextWidth(HWND control) {
  const int length = GetWindowTextLengthW(control);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  GetWindowTextW(control, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  HDC dc = GetDC(control);
  auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  RECT r{};
  DrawTextW(dc, text.c_str(), length, &r, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  int margin = 0;  // in layout units
  if (hasClass(control, L"button")) {
    const DWORD type = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE)) & BS_TYPEMASK;
    margin = type == BS_GROUPBOX ? 20 : (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) ? 10 : 18;
  }
  const int dpi = uiDpi() > 0 ? uiDpi() : 96;
  return (r.right * 96 + dpi - 1) / dpi + margin;
}

int widenToText(HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  const int width = scaleToUnits(r.right - r.left);
  const int needed = controlTextWidth(control);
  if (needed <= width) return width;
  setControlWidth(control, needed);
  return needed;
}

// Keeps a margin on both sides of the widest entry before the arrow (at 40 units "16" touched it
// at every dpi, and "Approximation" at 96).
int widenListToEntries(HWND list) {
  RECT r;
  GetWindowRect(list, &r);
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  if (!GetComboBoxInfo(list, &info)) return scaleToUnits(r.right - r.left);
  HDC dc = GetDC(list);
  auto font = reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0));
  HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  int widest = 0;
  const int count = static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    const LRESULT length = SendMessageW(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
    if (length <= 0) continue;
    std::wstring entry(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(entry.data()));
    SIZE size{};
    GetTextExtentPoint32W(dc, entry.c_str(), static_cast<int>(length), &size);
    widest = std::max(widest, static_cast<int>(size.cx));
  }
  SelectObject(dc, old);
  ReleaseDC(list, dc);
  const int room = info.rcItem.right - info.rcItem.left;
  // The list draws its text a pixel or two into the item's rectangle: a clear gap needs more.
  const int needed = widest + 2 * scaleToPixels(5);
  if (needed > room)
    SetWindowPos(list, nullptr, 0, 0, r.right - r.left + needed - room, r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  GetWindowRect(list, &r);
  return scaleToUnits(r.right - r.left);
}

HWND addTabPage(HWND tabControl, const wchar_t* title) {
  TCITEMW item{};
  // The huge position appends the tab, and the result is its real index. The tab starts without
  // text or page.
  const LRESULT index =
      SendMessageW(tabControl, TCM_INSERTITEMW, 0x7FFFFFFF, reinterpret_cast<LPARAM>(&item));
  if (index < 0) return nullptr;
  if (!registerWindowClass(&gTabPageClassRegistered, kTabPageClass, tabPageProc, CS_HREDRAW | CS_VREDRAW,
                     0, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)))
    return nullptr;
  RECT area;
  GetClientRect(tabControl, &area);
  // Shrinks the client rectangle to the display area beside the tabs. The result is already in
  // pixels, so makeControl, which would scale it again, is not used.
  SendMessageW(tabControl, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  HWND page = CreateWindowExW(0, kTabPageClass, L"", WS_CHILD | WS_VISIBLE, area.left, area.top,
                              area.right - area.left, area.bottom - area.top, tabControl, nullptr,
                              uiInstance(), nullptr);
  if (!page) return nullptr;
  subclassControl(page, nullptr);
  // The first tab added to an empty control becomes the selected one, so its page stays visible;
  // pages of later tabs start hidden.
  if (SendMessageW(tabControl, TCM_GETCURSEL, 0, 0) != index) showControl(page, false);
  item.mask = TCIF_PARAM;
  item.lParam = reinterpret_cast<LPARAM>(page);
  // The handle must be stored before the title is set: tabPageProc finds the tab through it, and
  // the caption would otherwise stay empty.
  SendMessageW(tabControl, TCM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  SetWindowTextW(page, title);
  return page;
}

int tabIndexOfPage(HWND tabControl, HWND page) {
  const int count = static_cast<int>(SendMessageW(tabControl, TCM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    TCITEMW item{};
    item.mask = TCIF_PARAM;
    if (SendMessageW(tabControl, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item)) &&
        item.lParam == reinterpret_cast<LPARAM>(page))
      return i;
  }
  return -1;
}

void setWindowNumber(HWND window, int value, const wchar_t* suffix) {
  // An int takes at most 11 characters, so with the terminator there is room for a suffix of 12.
  wchar_t text[24];
  std::swprintf(text, 24, L"%d%ls", value, suffix);
  SetWindowTextW(window, text);
}

}  // namespace orv

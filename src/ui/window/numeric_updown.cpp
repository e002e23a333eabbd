// A numeric field: an edit box with up-down arrows that reports each new value once.
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "ui/window/window_library.h"
#include "ui/window/window_text.h"

namespace orv {
namespace {

// The numbers index the window's extra memory. createNumericUpDown reserves four pointer-sized
// slots, so a new entry here needs a larger reservation there.
enum UpDownSlot : int { kEdit = 0, kArrows = 1, kChangeHandler = 2, kLastValue = 3 };

bool gUpDownClassRegistered = false;
constexpr WPARAM kNumberCharacters = 11;  // "-2147483648"

LONG_PTR slot(HWND control, UpDownSlot index) { return windowSlot(control, index); }
void setSlot(HWND control, UpDownSlot index, LONG_PTR value) { setWindowSlot(control, index, value); }
HWND arrowsOf(HWND control) { return reinterpret_cast<HWND>(slot(control, kArrows)); }

// Reports v to the change handler when it differs from the last value reported.
void reportValue(HWND control, int value) {
  // The slot starts at 0, so a first value of 0 is not reported. After 42 was reported, a second
  // Enter compares 42 with 42 and stops here.
  if (static_cast<int>(slot(control, kLastValue)) == value) return;
  if (auto handler = reinterpret_cast<UpDownChangeHandler>(slot(control, kChangeHandler)))
    handler(control, value);
  // Stored even when no handler is set, so a handler installed later is not told of this value.
  // While the handler runs, the slot still holds the previous one.
  setSlot(control, kLastValue, value);
}

// A typed whole number outside the range becomes the nearer end of it, where the arrows stop;
// anything else typed leaves the value as it was.
void takeTypedNumber(HWND control) {
  const std::u16string typed = getWindowText16(upDownEdit(control));
  std::size_t i = 0;
  while (i < typed.size() && typed[i] == u' ') ++i;
  const bool negative = i < typed.size() && typed[i] == u'-';
  if (i < typed.size() && (typed[i] == u'-' || typed[i] == u'+')) ++i;
  const std::size_t digits = i;
  long long value = 0;
  for (; i < typed.size() && typed[i] >= u'0' && typed[i] <= u'9'; ++i)
    if (value < (1LL << 40)) value = 10 * value + (typed[i] - u'0');
  while (i < typed.size() && typed[i] == u' ') ++i;
  if (i == digits || i != typed.size()) return;
  if (negative) value = -value;
  int minimum = 0;
  int maximum = 0;
  SendMessageW(arrowsOf(control), UDM_GETRANGE32, reinterpret_cast<WPARAM>(&minimum),
               reinterpret_cast<LPARAM>(&maximum));
  if (value < minimum) value = minimum;
  if (value > maximum) value = maximum;
  setUpDownValue(control, static_cast<int>(value));
}

// The typed number counts when the focus leaves the field or Enter is pressed; the field is
// rewritten with the value taken. Enter then starts what the dialog's default button starts, as
// in every other field.
LRESULT editHandler(HWND edit, UINT message, WPARAM wParam, LPARAM, bool* callDefault) {
  HWND control = GetParent(edit);
  switch (message) {
    case WM_KILLFOCUS:
      takeTypedNumber(control);
      refreshUpDown(control, true, true);
      return 0;
    case WM_CHAR:
      if (wParam != 13) return 0;
      takeTypedNumber(control);
      refreshUpDown(control, true, true);
      clickDefaultButton(edit);
      *callDefault = false;
      return 0;
    case WM_LBUTTONDOWN:
      SetFocus(control);
      return 0;
    default:
      return 0;
  }
}

// The arrows are at least three quarters of a scroll bar wide (the system's own width for them
// may be that of 96 dpi at any dpi) and sit at the container's right edge, which has no
// background of its own: the edit box takes the rest.
void placeArrows(HWND control, HWND edit, HWND arrows) {
  RECT client;
  RECT e;
  RECT a;
  GetClientRect(control, &client);
  GetWindowRect(edit, &e);
  GetWindowRect(arrows, &a);
  MapWindowPoints(nullptr, control, reinterpret_cast<POINT*>(&e), 2);
  MapWindowPoints(nullptr, control, reinterpret_cast<POINT*>(&a), 2);
  const int least = GetSystemMetrics(SM_CXVSCROLL) * 3 / 4;
  const int width = a.right - a.left < least ? least : a.right - a.left;
  const int left = client.right - width;
  if (left == a.left && width == a.right - a.left) return;
  // The edit box keeps its overlap with the arrows (they sit on its edge).
  SetWindowPos(edit, nullptr, 0, 0, e.right - e.left + (left - a.left), e.bottom - e.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(arrows, nullptr, left, a.top, width, a.bottom - a.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK upDownProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      HWND edit = createEdit(control, 0, 0, scaleToUnits(create->cx), scaleToUnits(create->cy), L"",
                             ES_RIGHT | ES_WANTRETURN | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
      // A 32-bit value with its sign. Without the limit a long paste into a box that does not
      // scroll is cut back to what fits one character at a time: minutes for 8,000 digits.
      SendMessageW(edit, EM_SETLIMITTEXT, kNumberCharacters, 0);
      HWND arrows = CreateWindowExW(
          0, UPDOWN_CLASSW, nullptr,
          WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS,
          0, 0, 0, 0, control, nullptr, uiInstance(), nullptr);
      if (arrows) {
        subclassControl(arrows, nullptr);
        SendMessageW(arrows, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
        SetWindowLongW(arrows, GWL_STYLE, GetWindowLongW(arrows, GWL_STYLE) & ~WS_TABSTOP);
        placeArrows(control, edit, arrows);
      }
      setSlot(control, kEdit, reinterpret_cast<LONG_PTR>(edit));
      setSlot(control, kArrows, reinterpret_cast<LONG_PTR>(arrows));
      setSlot(control, kChangeHandler, 0);
      setSlot(control, kLastValue, 0);
      SendMessageW(arrows, UDM_SETRANGE32, 0, 100);
      SendMessageW(arrows, UDM_SETPOS32, 0, 0);
      setControlHandler(edit, editHandler);
      // Narrow margins: the field is for a few digits beside the arrows.
      const int margin = scaleToPixels(2);
      SendMessageW(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(margin, margin));
      break;
    }
    case WM_ENABLE:
      EnableWindow(upDownEdit(control), static_cast<BOOL>(wParam));
      EnableWindow(arrowsOf(control), static_cast<BOOL>(wParam));
      break;
    case WM_VSCROLL:
    case WM_HSCROLL:
      if (reinterpret_cast<HWND>(lParam) == arrowsOf(control) && lParam != 0) {
        reportValue(control, upDownValue(control));
        HWND edit = upDownEdit(control);
        const int length = GetWindowTextLengthW(edit);
        SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(length), length);
        HideCaret(edit);
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(control, message, wParam, lParam);
}

}  // namespace

HWND createNumericUpDown(HWND parent, int x, int y, int width, int height) {
  if (!registerWindowClass(&gUpDownClassRegistered, kNumericUpDownClass, upDownProc, 0,
                           4 * sizeof(LONG_PTR), nullptr))
    return nullptr;
  HWND control = CreateWindowExW(0, kNumericUpDownClass, L"", WS_CHILD | WS_VISIBLE,
                                 scaleToPixels(x), scaleToPixels(y), scaleToPixels(width),
                                 scaleToPixels(height), parent, nullptr, uiInstance(), nullptr);
  if (control) subclassControl(control, nullptr);
  return control;
}

HWND upDownEdit(HWND control) { return reinterpret_cast<HWND>(slot(control, kEdit)); }

// Because of UDS_SETBUDDYINT the arrows take their position from the edit's text when asked. This
// is how a typed number becomes the value: with "42" in the field and a range of 0 to 100 the
// result is 42.
int upDownValue(HWND control) {
  return static_cast<int>(SendMessageW(arrowsOf(control), UDM_GETPOS32, 0, 0));
}

// The field is rewritten with the value read back under the new range; the change handler is not
// called.
void setUpDownRange(HWND control, int minimum, int maximum) {
  SendMessageW(arrowsOf(control), UDM_SETRANGE32, static_cast<WPARAM>(minimum), maximum);
  setWindowNumber(upDownEdit(control), upDownValue(control));
}

// The arrows limit the value to their range, so 80 in a range of 5 to 50 becomes 50, and they
// update the text themselves. Nothing is reported now, but kLastValue is left as it was, so the
// next commit reports the value if it differs.
void setUpDownValue(HWND control, int value) {
  SendMessageW(arrowsOf(control), UDM_SETPOS32, 0, value);
}

// The value is read once, before the text is overwritten, because the read is what picks up the
// typed number.
void refreshUpDown(HWND control, bool updateText, bool notify) {
  const int value = upDownValue(control);
  if (updateText) setWindowNumber(upDownEdit(control), value);
  if (notify) reportValue(control, value);
}

void setUpDownHandler(HWND control, UpDownChangeHandler handler) {
  setSlot(control, kChangeHandler, reinterpret_cast<LONG_PTR>(handler));
}

}  // namespace orv

#include "ui/window/composite_controls.h"

#include <algorithm>
#include <cwchar>

#include "app/ui_text.h"
#include "app/unicode.h"
#include "ui/window/window_library.h"

namespace orv {
namespace {

bool gBaseRegistered = false, gTypeRegistered = false, gDigitsRegistered = false,
     gSplitterRegistered = false;
// One variable serves all splitters: the mouse capture belongs to one window at a time, and a
// button press sets the point anew before any step is measured.
POINT gLastDragPoint{};  // during a drag, in the parent's client coordinates

constexpr wchar_t kOrientationProperty[] = L"Orientation";
constexpr wchar_t kMovingEventProperty[] = L"SplitterMovingEvent";

LONG_PTR slot(HWND control, int index) { return windowSlot(control, index); }
void setSlot(HWND control, int index, LONG_PTR value) { setWindowSlot(control, index, value); }
HWND slotWindow(HWND control, int index) { return reinterpret_cast<HWND>(slot(control, index)); }

HWND createContainer(bool* registered, const wchar_t* name, WNDPROC procedure, int slots,
                     HWND parent, int x, int y, int width, int height, DWORD style) {
  // The dialog's face where the parts leave gaps (unerased, they stay black at high DPI).
  if (!registerWindowClass(registered, name, procedure, 0, slots * static_cast<int>(sizeof(LONG_PTR)),
                           reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)))
    return nullptr;
  HWND control = CreateWindowExW(0, name, L"", style | WS_CHILD | WS_VISIBLE, scaleToPixels(x),
                                 scaleToPixels(y), scaleToPixels(width), scaleToPixels(height),
                                 parent, nullptr, uiInstance(), nullptr);
  if (control) subclassControl(control, nullptr);
  return control;
}

// --- number base -------------------------------------------------------------------------------
enum BaseSlot { kBaseLabel = 0, kBaseList = 1, kBaseHandler = 2 };
constexpr int kBaseCaptionGap = 4;  // between the list and a caption beside it

LRESULT CALLBACK numberBaseProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    const DWORD style = reinterpret_cast<const CREATESTRUCTW*>(lParam)->style;
    HWND list = createComboBox(control, 0, 0, 40, 100);
    HWND label = createLabel(control, 0, 0, 40, 0, L"", 0);
    if (style & kBaseOfferBinary) SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"2"));
    if (style & kBaseOfferOctal) SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"8"));
    SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"10"));
    SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"16"));
    widenListToEntries(list);
    setSlot(control, kBaseLabel, reinterpret_cast<LONG_PTR>(label));
    setSlot(control, kBaseList, reinterpret_cast<LONG_PTR>(list));
    setSlot(control, kBaseHandler, 0);
  } else if (message == WM_COMMAND && HIWORD(wParam) == CBN_CLOSEUP &&
             reinterpret_cast<HWND>(lParam) == slotWindow(control, kBaseList) && lParam != 0) {
    // Every close of the list reports the shown base, changed or not.
    if (auto handler = reinterpret_cast<NumberBaseHandler>(slot(control, kBaseHandler))) {
      wchar_t text[20] = {};
      GetWindowTextW(reinterpret_cast<HWND>(lParam), text, 20);
      const int base = static_cast<int>(std::wcstol(text, nullptr, 10));
      if (base != 0) handler(base);
    }
  }
  return DefWindowProcW(control, message, wParam, lParam);
}

// --- number type -------------------------------------------------------------------------------
enum TypeSlot { kTypeList = 0, kTypeHandler = 1 };

LRESULT CALLBACK numberTypeProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    // CREATESTRUCT holds the size in pixels while createComboBox takes layout units, so the size
    // is converted back. The list thereby fills the whole control.
    HWND list = createComboBox(control, 0, 0, scaleToUnits(create->cx), scaleToUnits(create->cy));
    struct Entry {
      DWORD bit;
      int slot;
      int type;
    };
    // Each row ties a style bit to the text slot of its caption and to the type number that the
    // handler receives.
    static constexpr Entry kEntries[] = {{kTypeOfferRational, kSlotTypeRational, 11},
                                         {kTypeOfferReal, kSlotTypeReal, 1},
                                         {kTypeOfferComplex, kSlotTypeComplex, 2}};
    for (const Entry& entry : kEntries) {
      if (!(create->style & entry.bit)) continue;
      // The type number is stored under the index the list returns, so reports do not depend on
      // the entry's position. A negative result means the entry was not added, and there is
      // nothing to attach a number to.
      const LRESULT index =
          SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(asWide(uiText(entry.slot))));
      if (index >= 0)
        SendMessageW(list, CB_SETITEMDATA, static_cast<WPARAM>(index), entry.type);
    }
    setSlot(control, kTypeList, reinterpret_cast<LONG_PTR>(list));
    setSlot(control, kTypeHandler, 0);
  } else if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE &&
             reinterpret_cast<HWND>(lParam) == slotWindow(control, kTypeList) && lParam != 0) {
    if (auto handler = reinterpret_cast<NumberTypeHandler>(slot(control, kTypeHandler))) {
      HWND list = reinterpret_cast<HWND>(lParam);
      // CB_GETCURSEL gives a negative value when nothing is selected, which becomes type 0.
      const LRESULT index = SendMessageW(list, CB_GETCURSEL, 0, 0);
      const int type =
          index >= 0 ? static_cast<int>(SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(index), 0))
                     : 0;
      handler(control, type);
    }
  }
  return DefWindowProcW(control, message, wParam, lParam);
}

// --- digit count -------------------------------------------------------------------------------
enum DigitSlot { kDigitLabel = 0, kDigitValue = 1 };

LRESULT CALLBACK digitCountProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    // In two rows the caption is at (0, 0) with the value box below it at y 17. In one row the
    // value box comes first, 40 units wide, and the caption follows at x 45.
    const bool twoRows = reinterpret_cast<const CREATESTRUCTW*>(lParam)->style & kDigitsCaptionAbove;
    HWND label = createLabel(control, twoRows ? 0 : 45, twoRows ? 0 : 1, 40, 20, L"", 0);
    HWND value = createLabel(control, 0, twoRows ? 17 : 0, 40, 17, L"", SS_RIGHT | SS_SUNKEN);
    setSlot(control, kDigitLabel, reinterpret_cast<LONG_PTR>(label));
    setSlot(control, kDigitValue, reinterpret_cast<LONG_PTR>(value));
    // The blank is appended to the number, so a new control already shows "0 " before
    // setDigitCount is called.
    setWindowNumber(value, 0, L" ");
  }
  return DefWindowProcW(control, message, wParam, lParam);
}

// --- splitter ----------------------------------------------------------------------------------
bool isVerticalBar(HWND splitter) {
  return reinterpret_cast<INT_PTR>(GetPropW(splitter, kOrientationProperty)) == 1;
}

void setSplitterCursor(HWND splitter) {
  SetCursor(LoadCursorW(nullptr, isVerticalBar(splitter) ? IDC_SIZEWE : IDC_SIZENS));
}

// Steps are measured in the parent because the bar moves under the pointer, which would shift its
// own client coordinates. The casts to short keep the sign: with the mouse captured the pointer
// can be left of the bar, and -3 arrives as 65533 in the low word.
POINT pointerInParent(HWND splitter, LPARAM lParam) {
  POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  MapWindowPoints(splitter, GetParent(splitter), &p, 1);
  return p;
}

LRESULT CALLBACK splitterProc(HWND splitter, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      setSplitterCursor(splitter);
      SetCapture(splitter);
      gLastDragPoint = pointerInParent(splitter, lParam);
      break;
    case WM_MOUSEMOVE: {
      setSplitterCursor(splitter);
      // Without the capture, a move just sets the cursor; the capture is what marks a drag.
      if (GetCapture() != splitter) break;
      const POINT p = pointerInParent(splitter, lParam);
      const bool vertical = isVerticalBar(splitter);
      const int delta = vertical ? p.x - gLastDragPoint.x : p.y - gLastDragPoint.y;
      auto handler = reinterpret_cast<SplitterMovingEvent>(GetPropW(splitter, kMovingEventProperty));
      // The order of the tests matters: a move purely along the bar has delta 0 and does not reach
      // the handler, and without a handler the bar stays put. The handler is called while the bar
      // is still at its old place.
      if (delta != 0 && handler && handler(splitter, delta)) {
        HWND parent = GetParent(splitter);
        RECT r;
        GetWindowRect(splitter, &r);
        // SetWindowPos expects a child's position in parent coordinates, so the screen rectangle
        // is converted as two points. A vertical bar at x 100 with delta 10 then goes to 110 and
        // keeps its y.
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
        SetWindowPos(splitter, nullptr, r.left + (vertical ? delta : 0), r.top + (vertical ? 0 : delta),
                     0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      // The next step is measured from here, whether the bar followed or not.
      gLastDragPoint = p;
      break;
    }
    case WM_LBUTTONUP:
      ReleaseCapture();
      break;
    case WM_MOUSELEAVE:
      SetCursor(LoadCursorW(nullptr, IDC_ARROW));
      ReleaseCapture();
      break;
    // WM_NCDESTROY is the last message a window receives, and its properties have to be removed
    // before it is gone.
    case WM_NCDESTROY:
      RemovePropW(splitter, kOrientationProperty);
      RemovePropW(splitter, kMovingEventProperty);
      break;
    default:
      break;
  }
  return DefWindowProcW(splitter, message, wParam, lParam);
}

// A composite control ends where its widest part does (its caption sized to the text).
void fitToParts(HWND control) {
  RECT all{};
  for (HWND part = GetWindow(control, GW_CHILD); part; part = GetWindow(part, GW_HWNDNEXT)) {
    RECT r;
    GetWindowRect(part, &r);
    MapWindowPoints(nullptr, control, reinterpret_cast<POINT*>(&r), 2);
    if (r.right > all.right) all.right = r.right;
    if (r.bottom > all.bottom) all.bottom = r.bottom;
  }
  SetWindowPos(control, nullptr, 0, 0, all.right, all.bottom,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

HWND createNumberBaseControl(HWND parent, int x, int y, DWORD style) {
  return createContainer(&gBaseRegistered, kNumberBaseClass, numberBaseProc, 3, parent, x, y, 98,
                         42, style);
}

HWND numberBaseList(HWND control) { return slotWindow(control, kBaseList); }
HWND numberBaseLabel(HWND control) { return slotWindow(control, kBaseLabel); }

void setNumberBaseCaption(HWND control, const wchar_t* text) {
  const DWORD style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
  HWND label = numberBaseLabel(control), list = numberBaseList(control);
  const int labelY = (style & kBaseTwoLineCaption) ? 2 : (style & kBaseCaptionAbove) ? 0 : 10;
  RECT window, client;
  GetWindowRect(list, &window);
  const int besideList = window.right - window.left + scaleToPixels(kBaseCaptionGap);
  SetWindowPos(label, nullptr, (style & kBaseCaptionAbove) ? 0 : besideList,
               scaleToPixels(labelY), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  GetWindowRect(label, &window);
  GetClientRect(label, &client);
  const int nonClient = (window.bottom - window.top) - client.bottom;
  int height = scaleToPixels((style & kBaseTwoLineCaption) ? 30 : 15);
  if (style & kBaseTwoLineCaption) {
    // Two lines of a font wider or taller than Segoe UI may need more.
    HDC dc = GetDC(label);
    auto font = reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0));
    HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
    RECT need{0, 0, client.right, 0};
    DrawTextW(dc, text, -1, &need, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    if (need.bottom > height) height = need.bottom;
  }
  SetWindowPos(label, nullptr, 0, 0, window.right - window.left, height + nonClient,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  GetWindowRect(list, &window);
  MapWindowPoints(nullptr, control, reinterpret_cast<POINT*>(&window), 2);
  SetWindowPos(list, nullptr, window.left, scaleToPixels((style & kBaseCaptionAbove) ? 18 : 6), 0,
               0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowTextW(label, text);
  if (!(style & kBaseTwoLineCaption)) {
    setControlWidth(label, 40);
    widenToText(label);
  }
  fitToParts(control);
}

// Searches by text and leaves the selection alone when the base is not in the list. CB_SETCURSEL
// sends no notification, so the handler stays silent.
void selectNumberBase(HWND control, int base) {
  HWND list = numberBaseList(control);
  if (base < 0) {
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    return;
  }
  // Twelve characters hold the longest int, -2147483648, with its terminator.
  wchar_t wanted[12];
  std::swprintf(wanted, 12, L"%d", base);
  const int count = static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    // A longer entry would overrun the buffer and could not match anyway.
    if (SendMessageW(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0) >= 12) continue;
    wchar_t entry[12] = {};
    SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(entry));
    if (std::wcscmp(entry, wanted) == 0) {
      SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
      return;
    }
  }
}

void setNumberBaseHandler(HWND control, NumberBaseHandler handler) {
  setSlot(control, kBaseHandler, reinterpret_cast<LONG_PTR>(handler));
}

HWND createNumberTypeControl(HWND parent, int x) {
  return createContainer(&gTypeRegistered, kNumberTypeClass, numberTypeProc, 2, parent, x, 29, 82,
                         23, kTypeOfferRational | kTypeOfferReal | kTypeOfferComplex);
}

HWND numberTypeList(HWND control) { return slotWindow(control, kTypeList); }

// Looks for item data 1 rather than a fixed index, so the order of the entries does not matter.
// Nothing changes if no such entry exists.
void selectRealNumberType(HWND control) {
  HWND list = numberTypeList(control);
  const int count = static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i)
    if (SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == 1) {
      SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
      return;
    }
}

void setNumberTypeHandler(HWND control, NumberTypeHandler handler) {
  setSlot(control, kTypeHandler, reinterpret_cast<LONG_PTR>(handler));
}

HWND createDigitCountControl(HWND parent, int x, int y, DWORD style) {
  return createContainer(&gDigitsRegistered, kDigitCountClass, digitCountProc, 2, parent, x, y, 98,
                         (style & kDigitsCaptionAbove) ? 35 : 21, style);
}

HWND digitCountValueBox(HWND control) { return slotWindow(control, kDigitValue); }

void setDigitCountCaption(HWND control, const wchar_t* text) {
  HWND label = slotWindow(control, kDigitLabel);
  SetWindowTextW(label, text);
  setControlWidth(label, 40);
  widenToText(label);
  fitToParts(control);
}

void setDigitCount(HWND control, int count) { setWindowNumber(digitCountValueBox(control), count, L" "); }

void fitDigitCountTo(HWND control, int largest) {
  HWND value = digitCountValueBox(control);
  wchar_t shown[16] = {};
  GetWindowTextW(value, shown, 16);
  setWindowNumber(value, largest, L" ");
  const int needed = controlTextWidth(value) + 3;  // the sunken edge, and a pixel to spare
  SetWindowTextW(value, shown);
  RECT r;
  GetWindowRect(value, &r);
  if (needed <= scaleToUnits(r.right - r.left)) return;
  setControlWidth(value, needed);
  if (!(GetWindowLongW(control, GWL_STYLE) & kDigitsCaptionAbove)) {
    HWND label = slotWindow(control, kDigitLabel);
    GetWindowRect(label, &r);
    MapWindowPoints(nullptr, control, reinterpret_cast<POINT*>(&r), 2);
    SetWindowPos(label, nullptr, scaleToPixels(needed + 5), r.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  fitToParts(control);
}

// The splitter asks for no slots, since its settings are window properties. A system colour passed
// as a class brush has to be its index plus one.
bool registerSplitterClass() {
  return registerWindowClass(&gSplitterRegistered, kSplitterClass, splitterProc, 0, 0,
                             reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
}

// The number itself is stored as the property value, so there is no memory to free later.
void setSplitterOrientation(HWND splitter, int orientation) {
  SetPropW(splitter, kOrientationProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(orientation)));
}

void setSplitterMovingEvent(HWND splitter, SplitterMovingEvent handler) {
  SetPropW(splitter, kMovingEventProperty, reinterpret_cast<HANDLE>(handler));
}

}  // namespace orv

#pragma once
// Small controls several pages share: the output number base selector, the number type
// selector, the digit count box and the splitter bar between two panes. Positions are in
// layout units; the select and set operations never call a handler.
#include <windows.h>

namespace orv {

inline constexpr wchar_t kNumberBaseClass[] = L"NumberBaseControl";
inline constexpr wchar_t kNumberTypeClass[] = L"NumberTypeControl";
inline constexpr wchar_t kDigitCountClass[] = L"DigitCountControl";
inline constexpr wchar_t kSplitterClass[] = L"SplitterControl";

// Number base selector styles.
inline constexpr DWORD kBaseTwoLineCaption = 1;
inline constexpr DWORD kBaseOfferBinary = 2;
inline constexpr DWORD kBaseOfferOctal = 4;
inline constexpr DWORD kBaseCaptionAbove = 8;

// Number type selector styles.
inline constexpr DWORD kTypeOfferRational = 1;
inline constexpr DWORD kTypeOfferReal = 2;
inline constexpr DWORD kTypeOfferComplex = 4;

// Digit count box style.
inline constexpr DWORD kDigitsCaptionAbove = 1;

// Called each time the base list closes with an entry shown (base 2, 8, 10 or 16).
using NumberBaseHandler = void (*)(int base);
HWND createNumberBaseControl(HWND parent, int x, int y, DWORD style);
void setNumberBaseCaption(HWND control, const wchar_t* text);
void selectNumberBase(HWND control, int base);  // a negative base clears the selection
void setNumberBaseHandler(HWND control, NumberBaseHandler handler);
HWND numberBaseList(HWND control);
HWND numberBaseLabel(HWND control);

// Called with the chosen type (11 rational, 1 real, 2 complex) or 0 when nothing is selected.
using NumberTypeHandler = void (*)(HWND control, int type);
HWND createNumberTypeControl(HWND parent, int x);  // at y 29, all three types offered
void selectRealNumberType(HWND control);
void setNumberTypeHandler(HWND control, NumberTypeHandler handler);
HWND numberTypeList(HWND control);

HWND createDigitCountControl(HWND parent, int x, int y, DWORD style);
void setDigitCountCaption(HWND control, const wchar_t* text);
void setDigitCount(HWND control, int count);
// Widens the value box, the caption beside it moving along, so that counts up to largest show
// whole in the box's font.
void fitDigitCountTo(HWND control, int largest);
HWND digitCountValueBox(HWND control);

// The splitter: its user registers the class, creates it as a child (WS_CHILD + WS_VISIBLE)
// and sets both properties before it can be dragged. Orientation 1 is a vertical bar moving
// left and right, anything else a horizontal bar moving up and down. The handler receives each
// drag step in pixels and answers whether the bar follows.
using SplitterMovingEvent = bool (*)(HWND splitter, int delta);
bool registerSplitterClass();
void setSplitterOrientation(HWND splitter, int orientation);
void setSplitterMovingEvent(HWND splitter, SplitterMovingEvent handler);

}  // namespace orv

#pragma once
// The program's dialog windows and controls over plain Win32: creation at positions in layout
// units, the dialog font on every control, and the keyboard behaviour (Tab, Shift+Tab, Enter,
// arrows in option-button groups) done by subclassing, because the program's message loop does
// no dialog-message filtering.
#include <windows.h>

#include "ui/window/ui_startup.h"

namespace orv {

// The behaviour of a dialog window, or extra behaviour of a control. *callDefault is true on
// entry; setting it false makes the return value the result of the message.
using MessageHandler = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   bool* callDefault);

// Low bits of the style given to createDialogWindow.
inline constexpr DWORD kClientSize = 1;      // width and height are those of the client area
inline constexpr DWORD kCenterOnScreen = 2;  // centred on the screen when created
// The main window and every tool window: system menu, sizing frame, minimize and maximize boxes,
// sized by the client area, centred (the library adds the caption).
inline constexpr DWORD kToolWindowStyle =
    WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | kClientSize | kCenterOnScreen;

inline constexpr wchar_t kControlDataProperty[] = L"cwl_ControlData";
inline constexpr wchar_t kDialogWindowClass[] = L"cwl_DialogWindow";
inline constexpr wchar_t kTabPageClass[] = L"cwl_TabPage";
inline constexpr wchar_t kXpGroupBoxClass[] = L"cwl_WinXpGroupBox";
inline constexpr wchar_t kNumericUpDownClass[] = L"cwl_NumericUpDown";

// What a subclassed control carries as the property "cwl_ControlData".
struct ControlRecord {
  WNDPROC previous;
  MessageHandler handler;
};

// Window extra memory read as pointer-sized slots, numbered from 0.
LONG_PTR windowSlot(HWND window, int index);
void setWindowSlot(HWND window, int index, LONG_PTR value);

// Dialog window extra memory, one pointer-sized slot each.
enum DialogSlot : int {
  kSlotHandler = 0,
  kSlotFocusMemory = 1,
  kSlotDefaultButton = 2,
  kSlotModal = 3,
  kSlotMinimumSize = 4,  // client width and height in layout units, 16 bits each; 0 for none
};
LONG_PTR dialogSlot(HWND dialog, DialogSlot slot);
void setDialogSlot(HWND dialog, DialogSlot slot, LONG_PTR value);

// A page's own record, kept with its window (the property "cwl_PageRecord"), so that each handler
// finds its state from the window it is given: the page window or any control in it. Null until
// attached. When the window is destroyed, after its handler has seen WM_NCDESTROY, release (when
// given) is called with the record.
inline constexpr wchar_t kPageRecordProperty[] = L"cwl_PageRecord";
void attachPageRecord(HWND window, void* record, void (*release)(void* record));
void* pageRecordOf(HWND window);
template <class Record>
Record* pageRecord(HWND window) {
  return static_cast<Record*>(pageRecordOf(window));
}
// A dialog window's handler that is handed its page record; messages that come before the record
// is attached (while the window is being created) get the default handling.
template <class Record, LRESULT (*handler)(Record&, HWND, UINT, WPARAM, LPARAM, bool*)>
LRESULT withPageRecord(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool* callDefault) {
  Record* record = pageRecord<Record>(window);
  return record != nullptr ? handler(*record, window, message, wParam, lParam, callDefault) : 0;
}
// A new record of the window's own, deleted with the window.
template <class Record>
Record& newPageRecord(HWND window) {
  auto* record = new Record{};
  attachPageRecord(window, record, [](void* r) { delete static_cast<Record*>(r); });
  return *record;
}

// --- dialog windows ---------------------------------------------------------------------------
HWND createDialogWindow(HWND owner, int width, int height, const wchar_t* title,
                        MessageHandler handler, DWORD style, DWORD extendedStyle);
// A dialog window with a new page record of its own (its member window set), which handler is
// handed with every message; null when the window cannot be created.
template <class Record, LRESULT (*handler)(Record&, HWND, UINT, WPARAM, LPARAM, bool*)>
Record* createPageWindow(HWND owner, int width, int height, const wchar_t* title, DWORD style,
                         DWORD extendedStyle) {
  HWND window = createDialogWindow(owner, width, height, title, withPageRecord<Record, handler>,
                                   style, extendedStyle);
  if (window == nullptr) return nullptr;
  Record& record = newPageRecord<Record>(window);
  record.window = window;
  return &record;
}
// The smallest client area the user can size the window to, in layout units (scaled by the dpi
// when asked). A sizable window starts with the size it was created with.
void setMinimumClientSize(HWND dialog, int width, int height);
// Shows the dialog and runs messages until it closes, with the thread's other windows disabled.
bool runModal(HWND dialog);
bool setDefaultButton(HWND dialog, HWND button);
// Enter in a field of the dialog that holds control: its default button is clicked, and the
// focus stays in the field unless the click moved it on.
void clickDefaultButton(HWND control);

// Escape asks the dialog that holds the focus to close (WM_CLOSE: every dialog and tool window
// treats it as Cancel or Close) unless the control uses the key itself (an open list) or the
// dialog is the program's main window (it has a menu bar); F1 calls
// the help handler with that dialog. Null (the default) leaves F1 alone.
using HelpKeyHandler = void (*)(HWND dialog);
void setHelpKeyHandler(HelpKeyHandler handler);
// What Escape and F1 do in a dialog whose window or control has the focus; true when the key
// was one of them.
bool handleDialogKey(HWND dialog, UINT message, WPARAM key);

// --- controls (positions and sizes in layout units) --------------------------------------------
void subclassControl(HWND control, MessageHandler handler);
void setControlHandler(HWND control, MessageHandler handler);

HWND createButton(HWND parent, int x, int y, int width, int height, const wchar_t* text, DWORD style);
HWND createCheckBox(HWND parent, int x, int y, int width, int height, const wchar_t* text);
HWND createRadioButton(HWND parent, int x, int y, int width, int height, const wchar_t* text);
HWND createComboBox(HWND parent, int x, int y, int width, int height);
HWND createLabel(HWND parent, int x, int y, int width, int height, const wchar_t* text, DWORD style);
HWND createEdit(HWND parent, int x, int y, int width, int height, const wchar_t* text, DWORD style,
                DWORD extendedStyle);
HWND createGroupBox(HWND parent, int x, int y, int width, int height, const wchar_t* text,
                    MessageHandler handler);
HWND createTrackBar(HWND parent, int x, int width);
HWND createNumericUpDown(HWND parent, int x, int y, int width, int height);

void showControl(HWND control, bool show);
// Moves a control without resizing it, or resizes it without moving it; placeControl does both and
// repaints it.
void moveControl(HWND control, int x, int y);
void resizeControl(HWND control, int width, int height);
void placeControl(HWND control, int x, int y, int width, int height);
void setControlWidth(HWND control, int width);
// The width in layout units (rounded up) a control needs to show its text whole in its own font
// on one line: the text alone for a label, with the box and its gap for a check box or option
// button, with the edge and margins for a push button or a group box's caption.
int controlTextWidth(HWND control);
// Widens a control to controlTextWidth when it is narrower; returns its width in layout units.
int widenToText(HWND control);
// Widens a drop-down list so that its widest entry shows whole beside the arrow; returns its width
// in layout units.
int widenListToEntries(HWND list);

// Pages of a system tab control; showing the page of the selected tab is the owner's work.
HWND addTabPage(HWND tabControl, const wchar_t* title);
int tabIndexOfPage(HWND tabControl, HWND page);

// --- numeric up-down --------------------------------------------------------------------------
using UpDownChangeHandler = void (*)(HWND control, int value);
void setUpDownRange(HWND control, int minimum, int maximum);
void setUpDownValue(HWND control, int value);
int upDownValue(HWND control);
void refreshUpDown(HWND control, bool updateText, bool notify);
void setUpDownHandler(HWND control, UpDownChangeHandler handler);
HWND upDownEdit(HWND control);

// --- helpers the keyboard behaviour is built from (also used by the composite controls) --------
bool hasClass(HWND window, const wchar_t* className);  // whole name, ASCII case ignored
bool isPushButton(HWND window);
bool isOptionButton(HWND window);
bool wantsEnter(HWND window);
HWND radioGroupEnd(HWND control, bool forward);
HWND nextTabStop(HWND start, bool forward);
void focusControl(HWND window);
// The default look (BS_DEFPUSHBUTTON) or the plain one; a button redraws only when it changes.
void setButtonLook(HWND button, bool asDefault);

// Registers a window class of the program once; a failed registration is tried again at the next
// call. No icons, no cursor.
bool registerWindowClass(bool* registered, const wchar_t* name, WNDPROC procedure, UINT classStyle,
                         int extraBytes, HBRUSH background);

// Sets a window's text to a number formatted "%d" followed by suffix.
void setWindowNumber(HWND window, int value, const wchar_t* suffix = L"");

}  // namespace orv

// Subclassing of controls and the keyboard behaviour it gives them.
#include <new>

#include "ui/window/window_library.h"

namespace orv {
namespace {

// The low four bits of a button's style hold its type as one number, so types are compared after
// masking and not tested as single flags.
constexpr DWORD kButtonTypeMask = 0xF;

// Null for a window that was not subclassed, or whose record has already been removed.
ControlRecord* recordOf(HWND control) {
  return static_cast<ControlRecord*>(GetPropW(control, kControlDataProperty));
}

// The high bit tells whether the key is down; the low bit is the toggle state and is ignored.
bool keyHeld(int key) { return (GetKeyState(key) & 0x8000) != 0; }

HelpKeyHandler gHelpKeyHandler = nullptr;

// An open list closes on Escape rather than its window.
bool wantsEscape(HWND control) {
  HWND combo = hasClass(control, L"combobox") ? control : GetParent(control);
  return combo != nullptr && hasClass(combo, L"combobox") &&
         SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) == 1;
}

bool isDialogWindow(HWND window) { return window && hasClass(window, kDialogWindowClass); }

void showFocusRectangles(HWND window) {
  SendMessageW(window, WM_UPDATEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
}

// The focus moved to control inside dialog root: remember it, and show as default either the
// focused push button or else the dialog's default button.
void followFocus(HWND root, HWND control) {
  // The old value has to be read before it is overwritten, because that button may have to lose
  // its default look. With OK as default, focusing Cancel moves the look to Cancel; focusing a
  // text field afterwards gives it back to OK.
  const auto previous = reinterpret_cast<HWND>(dialogSlot(root, kSlotFocusMemory));
  setDialogSlot(root, kSlotFocusMemory, reinterpret_cast<LONG_PTR>(control));
  const auto defaultButton = reinterpret_cast<HWND>(dialogSlot(root, kSlotDefaultButton));
  if (isPushButton(control)) {
    if (isPushButton(previous)) setButtonLook(previous, false);
    if (defaultButton != control && isPushButton(defaultButton)) setButtonLook(defaultButton, false);
    setButtonLook(control, true);
  } else {
    if (previous != defaultButton && isPushButton(previous)) setButtonLook(previous, false);
    if (isPushButton(defaultButton)) setButtonLook(defaultButton, true);
  }
}

// A radio group counts as one stop: the search starts at the group's end in the direction of
// travel, so its other buttons are passed over.
void moveByTab(HWND control, bool forward) {
  HWND start = isOptionButton(control) ? radioGroupEnd(control, forward) : control;
  HWND target = nextTabStop(start, forward);
  focusControl(target);
  showFocusRectangles(target);
}

void pressEnter(HWND control) {
  if (isPushButton(control)) {
    SendMessageW(control, BM_CLICK, 0, 0);
    return;
  }
  clickDefaultButton(control);
}

}  // namespace

void clickDefaultButton(HWND control) {
  HWND root = GetAncestor(control, GA_ROOT);
  if (!isDialogWindow(root)) return;
  const auto defaultButton = reinterpret_cast<HWND>(dialogSlot(root, kSlotDefaultButton));
  if (!defaultButton) return;
  HWND focused = GetFocus();
  SendMessageW(defaultButton, BM_CLICK, 0, 0);
  // The click took the focus; the user typing in a field keeps typing there.
  if (GetFocus() == defaultButton)
    focusControl(focused);
  else
    setDialogSlot(root, kSlotFocusMemory, reinterpret_cast<LONG_PTR>(focused));
}

namespace {

bool isVisibleOptionButton(HWND w) {
  return isOptionButton(w) && (GetWindowLongW(w, GWL_STYLE) & WS_VISIBLE);
}

// Moves the check to the nearest visible option button in the direction; no wrap-around.
void moveInGroup(HWND control, bool forward) {
  for (HWND w = GetWindow(control, forward ? GW_HWNDNEXT : GW_HWNDPREV); w;
       w = GetWindow(w, forward ? GW_HWNDNEXT : GW_HWNDPREV)) {
    // A group is an unbroken run of option buttons among the siblings, so the first other window
    // ends it. Hidden buttons are skipped without ending it.
    if (!isOptionButton(w)) return;
    if (!isVisibleOptionButton(w)) continue;
    SendMessageW(w, BM_CLICK, 0, 0);
    SetFocus(w);
    showFocusRectangles(w);
    return;
  }
}

// Windows visible up to their root: a control on a hidden page or in a hidden group is not.
bool visibleInRoot(HWND window) {
  for (HWND w = window; w; w = GetAncestor(w, GA_PARENT)) {
    const LONG style = GetWindowLongW(w, GWL_STYLE);
    // The first window that is not a child ends the climb and counts as visible, whatever its own
    // style says.
    if (!(style & WS_CHILD)) return true;
    if (!(style & WS_VISIBLE)) return false;
  }
  return true;
}

bool isTabStop(HWND window) {
  const LONG style = GetWindowLongW(window, GWL_STYLE);
  return (style & WS_CHILD) && (style & WS_TABSTOP) && !(style & WS_DISABLED) &&
         visibleInRoot(window);
}

// Goes to the last child again and again, which yields the last window of the subtree in
// pre-order. A window without children is returned itself.
HWND lastDescendant(HWND window) {
  for (HWND child; (child = GetWindow(window, GW_CHILD)) != nullptr;)
    window = GetWindow(child, GW_HWNDLAST);
  return window;
}

// One step of the pre-order walk over the root's window tree. The root closes the cycle in
// both directions: after the last window comes the root, then its first child.
HWND preorderStep(HWND window, HWND root, bool forward) {
  if (forward) {
    if (HWND child = GetWindow(window, GW_CHILD)) return child;
    // Climbs to the nearest ancestor with a next sibling and stops at the root, so the walk does
    // not leave the tree. For a root with A (holding a1 and a2) and B, the order is A, a1, a2, B,
    // root.
    for (HWND w = window; w && w != root; w = GetAncestor(w, GA_PARENT))
      if (HWND next = GetWindow(w, GW_HWNDNEXT)) return next;
    return root;
  }
  if (window == root) return lastDescendant(root);
  // Backwards, the window before B in that tree is a2, the last descendant of B's previous
  // sibling. A first child is preceded by its parent.
  if (HWND previous = GetWindow(window, GW_HWNDPREV)) return lastDescendant(previous);
  HWND parent = GetAncestor(window, GA_PARENT);
  return parent ? parent : root;
}

// Checks the button itself and those before it, then those after it. A hidden button is not
// returned even if it is checked.
HWND checkedInGroup(HWND button) {
  for (HWND w = button; w && isOptionButton(w); w = GetWindow(w, GW_HWNDPREV))
    if (isVisibleOptionButton(w) && SendMessageW(w, BM_GETCHECK, 0, 0) != 0) return w;
  for (HWND w = GetWindow(button, GW_HWNDNEXT); w && isOptionButton(w); w = GetWindow(w, GW_HWNDNEXT))
    if (isVisibleOptionButton(w) && SendMessageW(w, BM_GETCHECK, 0, 0) != 0) return w;
  return nullptr;
}

// Tab, Enter and the arrows on option buttons; true when the key was used up here.
bool handleKey(HWND control, UINT message, WPARAM key) {
  const bool down = message == WM_KEYDOWN;
  switch (key) {
    case VK_TAB:
      if (keyHeld(VK_CONTROL)) return false;
      if (down) moveByTab(control, !keyHeld(VK_SHIFT));
      return true;
    case VK_RETURN:
      if (keyHeld(VK_CONTROL) || wantsEnter(control)) return false;
      if (down) pressEnter(control);
      return true;
    case VK_ESCAPE:
    case VK_F1: {
      if (key == VK_ESCAPE && wantsEscape(control)) return false;
      HWND root = GetAncestor(control, GA_ROOT);
      return isDialogWindow(root) && handleDialogKey(root, message, key);
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      if (!isOptionButton(control)) return false;
      if (down) moveInGroup(control, key == VK_RIGHT || key == VK_DOWN);
      return true;
    default:
      return false;
  }
}

LRESULT CALLBACK controlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  ControlRecord* record = recordOf(control);
  const WNDPROC previous =
      record ? record->previous : reinterpret_cast<WNDPROC>(GetClassLongPtrW(control, GCLP_WNDPROC));
  LRESULT handled = 0;
  if (record && record->handler) {
    bool callDefault = true;
    handled = record->handler(control, message, wParam, lParam, &callDefault);
    if (!callDefault) return handled;
  }

  switch (message) {
    case WM_SETFOCUS: {
      HWND root = GetAncestor(control, GA_ROOT);
      if (isDialogWindow(root)) followFocus(root, control);
      break;
    }
    case WM_NCDESTROY:
      if (record) {
        RemovePropW(control, kControlDataProperty);
        delete record;
      }
      break;
    case WM_KEYDOWN:
    case WM_KEYUP:
      if (handleKey(control, message, wParam)) return handled;
      break;
    case WM_CHAR:
      if (wParam == 9 || (wParam == 13 && !wantsEnter(control))) return handled;
      if (wParam == 27 && !wantsEscape(control)) return handled;
      break;
    default:
      break;
  }
  return CallWindowProcW(previous, control, message, wParam, lParam);
}

}  // namespace

void setHelpKeyHandler(HelpKeyHandler handler) { gHelpKeyHandler = handler; }

bool handleDialogKey(HWND dialog, UINT message, WPARAM key) {
  if (key != VK_ESCAPE && key != VK_F1) return false;
  if (message != WM_KEYDOWN) return true;
  // The window with the menu bar is the program's main window: closing it ends the program.
  if (key == VK_ESCAPE && GetMenu(dialog) == nullptr)
    SendMessageW(dialog, WM_CLOSE, 0, 0);
  else if (gHelpKeyHandler != nullptr)
    gHelpKeyHandler(dialog);
  return true;
}

// Replaces the button's type, so it is meant for push buttons; another kind of button would turn
// into one. followFocus checks with isPushButton first.
void setButtonLook(HWND button, bool asDefault) {
  const DWORD style = static_cast<DWORD>(GetWindowLongW(button, GWL_STYLE));
  const DWORD wanted = (style & ~kButtonTypeMask) | (asDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
  // Avoids a needless repaint when the look is already right.
  if (wanted == style) return;
  SendMessageW(button, BM_SETSTYLE, wanted & 0xFFFF, FALSE);
  SetWindowLongW(button, GWL_STYLE, static_cast<LONG>(wanted));
  InvalidateRect(button, nullptr, FALSE);
}

// Compares without regard to case for A to Z, so a window of class "Button" matches "button". Both
// names must end together: "edit" does not match a longer name that begins with it.
bool hasClass(HWND window, const wchar_t* className) {
  wchar_t name[257];  // class names have at most 256 characters
  const int length = GetClassNameW(window, name, 257);
  if (length <= 0) return false;
  int i = 0;
  for (; i < length && className[i]; ++i) {
    wchar_t a = name[i], b = className[i];
    if (a >= L'A' && a <= L'Z') a = static_cast<wchar_t>(a - L'A' + L'a');
    if (b >= L'A' && b <= L'Z') b = static_cast<wchar_t>(b - L'A' + L'a');
    if (a != b) return false;
  }
  return i == length && className[i] == 0;
}

// Check boxes, option buttons and group boxes share the class "button", so the type bits have to
// be tested too.
bool isPushButton(HWND window) {
  if (!window || !hasClass(window, L"button")) return false;
  const DWORD type = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)) & kButtonTypeMask;
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

bool isOptionButton(HWND window) {
  if (!window || !hasClass(window, L"button")) return false;
  const DWORD type = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)) & kButtonTypeMask;
  return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

bool wantsEnter(HWND window) {
  if (hasClass(window, L"edit") || hasClass(window, L"richedit")) {
    // The edit field inside a combo box follows the list: Enter belongs to it while the list is
    // open and otherwise goes to the dialog.
    HWND parent = GetParent(window);
    if (parent && hasClass(parent, L"combobox"))
      return SendMessageW(parent, CB_GETDROPPEDSTATE, 0, 0) == 1;
    return (GetWindowLongW(window, GWL_STYLE) & ES_WANTRETURN) != 0;
  }
  if (hasClass(window, L"combobox")) return SendMessageW(window, CB_GETDROPPEDSTATE, 0, 0) == 1;
  return false;
}

// Returns the farthest visible button of the group in that direction, or control itself when there
// is none beyond it.
HWND radioGroupEnd(HWND control, bool forward) {
  HWND end = control;
  for (HWND w = GetWindow(control, forward ? GW_HWNDNEXT : GW_HWNDPREV); w && isOptionButton(w);
       w = GetWindow(w, forward ? GW_HWNDNEXT : GW_HWNDPREV))
    if (isVisibleOptionButton(w)) end = w;
  return end;
}

HWND nextTabStop(HWND start, bool forward) {
  HWND root = GetAncestor(start, GA_ROOT);
  if (!root) return start;
  // The walk is a cycle through the root, so it comes back to start when no other window
  // qualifies, and start is returned.
  for (HWND w = preorderStep(start, root, forward); w && w != start;
       w = preorderStep(w, root, forward))
    if (isTabStop(w)) return w;
  return start;
}

void focusControl(HWND window) {
  if (isOptionButton(window)) {
    HWND target = checkedInGroup(window);
    // With nothing checked, the first visible button of the group is checked and focused.
    // BM_SETCHECK does not notify the parent, unlike the BM_CLICK in moveInGroup.
    if (!target) {
      target = radioGroupEnd(window, false);
      SendMessageW(target, BM_SETCHECK, BST_CHECKED, 0);
    }
    window = target;
  }
  SetFocus(window);
}

// Call it once per control: a second call would store controlProc as its own predecessor. If
// memory runs out, the control keeps its original procedure.
void subclassControl(HWND control, MessageHandler handler) {
  auto* record = new (std::nothrow) ControlRecord;
  if (!record) return;
  record->previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(control, GWLP_WNDPROC));
  record->handler = handler;
  // The record is attached before the procedure is swapped, so the first message through
  // controlProc already finds it.
  SetPropW(control, kControlDataProperty, record);
  SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&controlProc));
  if (HFONT font = uiDialogFont())
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

// Does nothing for a control that was not subclassed; a null handler leaves just the standard
// behaviour.
void setControlHandler(HWND control, MessageHandler handler) {
  if (ControlRecord* record = recordOf(control)) record->handler = handler;
}

}  // namespace orv

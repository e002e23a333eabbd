// The top-level dialog window: its class, creation, modal run and default button.
#include <cstddef>
#include <new>

#include "ui/window/window_library.h"

namespace orv {
namespace {

// Runs the library's top-level dialogs. createDialogWindow registers the class when first needed
// and passes the handler along with the creation data; dialogProc stores it and offers it messages
// before the default handling. runModal disables the thread's other enabled windows and pumps
// messages until closing the dialog posts kEndModal. The handler, modal flag, remembered focus and
// default button are kept in each window's extra bytes, so several dialogs can exist side by side.
constexpr UINT kEndModal = WM_APP + 1;
bool gDialogClassRegistered = false;

struct PageRecordHolder {
  void* record;
  void (*release)(void* record);
};

void releasePageRecord(HWND window) {
  auto* holder = static_cast<PageRecordHolder*>(RemovePropW(window, kPageRecordProperty));
  if (holder == nullptr) return;
  if (holder->release != nullptr) holder->release(holder->record);
  delete holder;
}

LRESULT CALLBACK dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      setDialogSlot(dialog, kSlotHandler, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
      break;
    }
    case WM_CREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      const DWORD style = static_cast<DWORD>(GetWindowLongW(dialog, GWL_STYLE));
      // A sizable window is never made smaller than it was built: its layout holds from there.
      if (style & WS_THICKFRAME)
        setMinimumClientSize(dialog, scaleToUnits(create->cx), scaleToUnits(create->cy));
      if (style & kClientSize) {
        RECT window, client;
        GetWindowRect(dialog, &window);
        GetClientRect(dialog, &client);
        SetWindowPos(dialog, nullptr, 0, 0,
                     window.right - window.left - client.right + create->cx,
                     window.bottom - window.top - client.bottom + create->cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      if (style & kCenterOnScreen) {
        RECT window;
        GetWindowRect(dialog, &window);
        SetWindowPos(dialog, nullptr,
                     (GetSystemMetrics(SM_CXSCREEN) - (window.right - window.left)) / 2,
                     (GetSystemMetrics(SM_CYSCREEN) - (window.bottom - window.top)) / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      break;
    }
    case WM_CLOSE:
      if (dialogSlot(dialog, kSlotModal) == 1) {
        HWND owner = GetWindow(dialog, GW_OWNER);
        if (owner && IsWindowVisible(owner)) {
          if (!IsWindowEnabled(owner)) EnableWindow(owner, TRUE);
          SetFocus(owner);
        }
        PostThreadMessageW(GetCurrentThreadId(), kEndModal, reinterpret_cast<WPARAM>(dialog), 0);
      }
      break;
    default:
      break;
  }

  if (message == WM_GETMINMAXINFO) {
    const LONG_PTR minimum = dialogSlot(dialog, kSlotMinimumSize);
    if (minimum != 0) {
      RECT r{0, 0, scaleToPixels(static_cast<int>(minimum & 0xFFFF)),
             scaleToPixels(static_cast<int>((minimum >> 16) & 0xFFFF))};
      AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      info->ptMinTrackSize = {r.right - r.left, r.bottom - r.top};
    }
  }

  if (auto handler = reinterpret_cast<MessageHandler>(dialogSlot(dialog, kSlotHandler))) {
    bool callDefault = true;
    const LRESULT result = handler(dialog, message, wParam, lParam, &callDefault);
    if (message == WM_SIZE && wParam != SIZE_MINIMIZED) {
      // Controls moved by the layout may carry the picture of where they were, or none (the
      // system copies their old pixels): everything is painted anew.
      RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    if (!callDefault) return result;
  }

  // With no control to take them, the window's own keys.
  if ((message == WM_KEYDOWN || message == WM_KEYUP) && handleDialogKey(dialog, message, wParam))
    return 0;
  if (message == WM_SETFOCUS) {
    auto target = reinterpret_cast<HWND>(dialogSlot(dialog, kSlotFocusMemory));
    if (!target) target = nextTabStop(dialog, true);
    if (target != dialog) {
      focusControl(target);
      InvalidateRect(target, nullptr, FALSE);
    }
  }
  if (message == WM_NCDESTROY) releasePageRecord(dialog);
  return DefWindowProcW(dialog, message, wParam, lParam);
}

bool registerDialogClass() {
  if (gDialogClassRegistered) return true;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = dialogProc;
  wc.cbWndExtra = 5 * sizeof(LONG_PTR);
  wc.hInstance = uiInstance();
  wc.hIcon = uiAppIconLarge();
  wc.hIconSm = uiAppIconSmall();
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kDialogWindowClass;
  gDialogClassRegistered = RegisterClassExW(&wc) != 0;
  return gDialogClassRegistered;
}

// The enabled top-level windows of the thread other than the dialog: counted on a first pass
// (no list yet), stored up to that count on the second.
struct ThreadWindows {
  HWND dialog;
  HWND* list;
  std::size_t count;
  std::size_t capacity;
};

BOOL CALLBACK collectEnabled(HWND window, LPARAM context) {
  auto* others = reinterpret_cast<ThreadWindows*>(context);
  // Windows that are already disabled are left out, so that runModal does not enable them when it
  // finishes.
  if (window == others->dialog || !IsWindowEnabled(window)) return TRUE;
  if (!others->list) {
    ++others->count;
  } else if (others->count < others->capacity) {
    others->list[others->count++] = window;
  }
  return TRUE;
}

}  // namespace

void attachPageRecord(HWND window, void* record, void (*release)(void* record)) {
  releasePageRecord(window);
  SetPropW(window, kPageRecordProperty, new PageRecordHolder{record, release});
}

void* pageRecordOf(HWND window) {
  const auto* holder =
      static_cast<PageRecordHolder*>(GetPropW(GetAncestor(window, GA_ROOT), kPageRecordProperty));
  return holder != nullptr ? holder->record : nullptr;
}

LONG_PTR windowSlot(HWND window, int index) {
  // Slots are numbered, but Windows wants a byte offset: slot 3 is at byte 24 in a 64-bit build
  // and 12 in a 32-bit one.
  return GetWindowLongPtrW(window, index * static_cast<int>(sizeof(LONG_PTR)));
}

void setWindowSlot(HWND window, int index, LONG_PTR value) {
  SetWindowLongPtrW(window, index * static_cast<int>(sizeof(LONG_PTR)), value);
}

LONG_PTR dialogSlot(HWND dialog, DialogSlot slot) { return windowSlot(dialog, slot); }

void setDialogSlot(HWND dialog, DialogSlot slot, LONG_PTR value) { setWindowSlot(dialog, slot, value); }

// The dialog stays hidden unless style contains WS_VISIBLE. It starts at the screen's corner, and
// kCenterOnScreen or kClientSize adjust it during WM_CREATE.
HWND createDialogWindow(HWND owner, int width, int height, const wchar_t* title,
                        MessageHandler handler, DWORD style, DWORD extendedStyle) {
  if (!registerDialogClass()) return nullptr;
  return CreateWindowExW(extendedStyle, kDialogWindowClass, title, style | WS_CAPTION, 0, 0,
                         scaleToPixels(width), scaleToPixels(height), owner, nullptr, uiInstance(),
                         reinterpret_cast<void*>(handler));
}

void setMinimumClientSize(HWND dialog, int width, int height) {
  setDialogSlot(dialog, kSlotMinimumSize, (static_cast<LONG_PTR>(height & 0xFFFF) << 16) | (width & 0xFFFF));
}

bool runModal(HWND dialog) {
  // Other window classes are refused because their extra bytes do not hold these slots.
  if (!dialog || !hasClass(dialog, kDialogWindowClass)) return false;
  setDialogSlot(dialog, kSlotModal, 1);
  ShowWindow(dialog, SW_SHOWNORMAL);
  SetForegroundWindow(dialog);
  if (!IsWindowVisible(dialog)) {
    setDialogSlot(dialog, kSlotModal, 0);
    return false;
  }

  ThreadWindows others{dialog, nullptr, 0, 0};
  EnumThreadWindows(GetCurrentThreadId(), collectEnabled, reinterpret_cast<LPARAM>(&others));
  others.list = new (std::nothrow) HWND[others.count + 1];
  if (!others.list) {
    setDialogSlot(dialog, kSlotModal, 0);
    return false;
  }
  // The second pass may store no more than the first one counted; count restarts at zero as the
  // write position.
  others.capacity = others.count;
  others.count = 0;
  EnumThreadWindows(GetCurrentThreadId(), collectEnabled, reinterpret_cast<LPARAM>(&others));
  for (std::size_t i = 0; i < others.count; ++i) EnableWindow(others.list[i], FALSE);

  MSG msg;
  int got;
  // Zero means WM_QUIT and a negative value an error; both end the loop.
  while ((got = GetMessageW(&msg, nullptr, 0, 0)) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    if (msg.message == kEndModal && msg.wParam == reinterpret_cast<WPARAM>(dialog)) break;
  }
  // A quit request belongs to the program's own loop, which must still see it.
  if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));

  for (std::size_t i = 0; i < others.count; ++i) EnableWindow(others.list[i], TRUE);
  delete[] others.list;
  setDialogSlot(dialog, kSlotModal, 0);
  // True says only that the modal loop ran, even if a quit request ended it; it carries no choice
  // made by the user.
  return true;
}

bool setDefaultButton(HWND dialog, HWND button) {
  if (!isPushButton(button)) return false;
  auto current = reinterpret_cast<HWND>(dialogSlot(dialog, kSlotDefaultButton));
  // The old default is reset before the new one is marked, so naming the same button again leaves
  // it with the default look.
  if (isPushButton(current)) setButtonLook(current, false);
  setButtonLook(button, true);
  setDialogSlot(dialog, kSlotDefaultButton, reinterpret_cast<LONG_PTR>(button));
  return true;
}

}  // namespace orv

// The program's life: start-up, the main window with its menu, the message loop and the exit.
#include "app/shell_win.h"

#include <cstdlib>
#include <string>

#include "app/app_error.h"
#include "app/page_win.h"
#include "app/settings.h"
#include "app/tool_windows_win.h"
#include "app/ui_text.h"
#include "app/unicode.h"
#include "app/version.h"
#include "numbers/decimal/context.h"
#include "numbers/decimal/number_text.h"
#include "numbers/integer/scratch.h"
#include "numbers/integer/width.h"
#include "ui/grid/grid.h"
#include "ui/window/window_library.h"

namespace orv {

namespace {

// Created once and kept by closeProgramWindowsForTest, so a second runProgram in the same process
// uses it again.
HWND gOwnerWindow = nullptr;
HWND gMainWindow = nullptr;
std::u16string gHelpFolder;

constexpr DWORD kMainWindowExStyle = 0x00040000;  // WS_EX_APPWINDOW: shown in the task bar
constexpr std::size_t kMaxPathCharacters = 259;

// --- minimize and restore -------------------------------------------------------------------
// The top-level windows of the thread when the main window was minimized, with the show state
// each had (1 normal, 3 maximized, 0 invisible).
struct RecordedWindow {
  HWND window;
  UINT showState;
};
// Recording stops at this many windows. Those beyond it are neither hidden nor brought back.
constexpr int kMaxRecorded = 100;
RecordedWindow gRecorded[kMaxRecorded];
int gRecordedCount = 0;

// Returning FALSE ends the enumeration when the array is full. State 0 stands for an invisible
// window and also for one whose placement could not be read; both are then left alone.
BOOL CALLBACK recordWindow(HWND window, LPARAM) {
  if (gRecordedCount >= kMaxRecorded) return FALSE;
  UINT state = 0;
  if (IsWindowVisible(window)) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (GetWindowPlacement(window, &placement)) state = placement.showCmd;
  }
  gRecorded[gRecordedCount++] = {window, state};
  return TRUE;
}

bool shownState(UINT state) {
  return state == SW_SHOWNORMAL || state == SW_SHOWMAXIMIZED;
}

// Starts a new record, then hides in a second pass, so no window changes while the enumeration is
// running. A tool window that is itself minimized has state 2, fails shownState and is left as it
// is.
void hideToolWindows() {
  gRecordedCount = 0;
  EnumThreadWindows(GetCurrentThreadId(), recordWindow, 0);
  for (int i = 0; i < gRecordedCount; ++i)
    if (gRecorded[i].window != gMainWindow && shownState(gRecorded[i].showState))
      ShowWindow(gRecorded[i].window, SW_HIDE);
}

// The recorded state doubles as the ShowWindow command, so 3 brings a window back maximized.
// IsWindow skips those destroyed in the meantime. Clearing the count matters because WM_SIZE also
// arrives on ordinary resizing, which must not reopen windows closed since.
void restoreToolWindows() {
  for (int i = 0; i < gRecordedCount; ++i)
    if (gRecorded[i].window != gMainWindow && shownState(gRecorded[i].showState) &&
        IsWindow(gRecorded[i].window))
      ShowWindow(gRecorded[i].window, static_cast<int>(gRecorded[i].showState));
  gRecordedCount = 0;
}

// --- the menu ---------------------------------------------------------------------------------
struct MenuItem {
  int command;  // 0 starts a new popup whose title is the slot
  int slot;
};
constexpr MenuItem kMenu[] = {
    {0, kSlotMenuApplication},
    {kCommandOptions, kSlotMenuOptions},
    {kCommandExit, kSlotMenuExit},
    {0, kSlotMenuAlgebra},
    {kCommandCalculator, kSlotMenuCalculator},
    {kCommandEquations, kSlotMenuEquations},
    {kCommandLinear, kSlotMenuLinear},
    {kCommandPolynomials, kSlotMenuPolynomials},
    {kCommandPrimeNumbers, kSlotMenuPrimeNumbers},
    {kCommandPrimeFactors, kSlotMenuPrimeFactors},
    {kCommandGraph, kSlotMenuGraph},
    {0, kSlotMenuHelp},
    {kCommandShowHelp, kSlotMenuShowHelp},
    {kCommandAbout, kSlotMenuAbout},
};

// A popup is attached to the bar only when the next heading or the end of the table is reached.
// For the first heading there is no popup yet, so closePopup does nothing; the call after the loop
// attaches the last one, Help. The texts are in the language selected at this moment.
HMENU buildMenu() {
  HMENU bar = CreateMenu();
  HMENU popup = nullptr;
  int popupSlot = 0;
  auto closePopup = [&] {
    if (popup)
      AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup),
                  asWide(uiText(popupSlot)));
  };
  for (const MenuItem& item : kMenu) {
    if (item.command == 0) {
      closePopup();
      popup = CreatePopupMenu();
      popupSlot = item.slot;
    } else {
      AppendMenuW(popup, MF_STRING, static_cast<UINT_PTR>(item.command), asWide(uiText(item.slot)));
    }
  }
  closePopup();
  return bar;
}

ToolWindowEntry* toolEntry(int command) {
  for (ToolWindowEntry& entry : toolWindowTable())
    if (entry.command == command) return &entry;
  return nullptr;
}

HWND toolWindow(int command) {
  const ToolWindowEntry* entry = toolEntry(command);
  return entry != nullptr ? entry->window : nullptr;
}

// Exit goes through WM_CLOSE, so the menu and the close box end the program the same way. A
// command whose window was not created finds a null handle and does nothing.
void runCommand(int command) {
  switch (command) {
    case kCommandExit:
      SendMessageW(gMainWindow, WM_CLOSE, 0, 0);
      return;
    case kCommandShowHelp:
      if (gShowHelp != nullptr) gShowHelp();
      return;
    case kCommandAbout:
      if (HWND about = toolWindow(kCommandAbout)) runModal(about);
      return;
    default:
      if (HWND window = toolWindow(command)) showToolWindow(window);
      return;
  }
}

LRESULT mainWindowHandler(HWND, UINT message, WPARAM wParam, LPARAM lParam, bool* callDefault) {
  switch (message) {
    case WM_COMMAND:
      // A control's message carries its handle in lParam, and an accelerator has 1 in the high
      // word; neither is taken as a menu choice.
      if (lParam == 0 && HIWORD(wParam) == 0) runCommand(LOWORD(wParam));  // menu only
      *callDefault = false;
      return 0;
    case WM_CLOSE:
      // Default handling would destroy the window here. It is left standing, and runProgram goes
      // on to save the settings once the loop has ended.
      PostQuitMessage(0);  // the loop ends; the window is not hidden first
      *callDefault = false;
      return 0;
    case WM_SIZE:
      if (wParam == SIZE_MINIMIZED)
        hideToolWindows();
      else if (wParam == SIZE_RESTORED || wParam == SIZE_MAXIMIZED)
        restoreToolWindows();
      return 0;
    default:
      return 0;
  }
}

// --- start-up steps ---------------------------------------------------------------------------
void startArithmetic() {
  resetArithmeticContext();  // precision 16, switches, error code and cancel token cleared
  resetNumberTextSettings();
  resetIntegerWidth();  // 19 digits, one limb
  installPlatformSources();
}

void buildHelpFolder() {
  wchar_t module[32768] = {};
  const DWORD length = GetModuleFileNameW(nullptr, module, 32768);
  // A return value equal to the buffer size means the path was cut. It is then treated as empty,
  // as on failure, and the folder becomes just "\HtmlBrowserHelpFiles".
  std::u16string folder(asU16(module), length < 32768 ? length : 0);
  const std::size_t slash = folder.find_last_of(u'\\');
  folder.resize(slash == std::u16string::npos ? 0 : slash);
  folder += u"\\HtmlBrowserHelpFiles";
  if (folder.size() > kMaxPathCharacters) {
    folder.resize(kMaxPathCharacters);
    folder.back() = u'\u2026';
    raiseAppError(kAppErrStringBufferOverflow);
  }
  gHelpFolder = folder;
}

void createMainWindow() {
  std::u16string title = u16FromAscii(kProductName);
  title += u' ';
  title += u16FromAscii(kVersionNumberText);
  gMainWindow = createDialogWindow(gOwnerWindow, 370, 40, asWide(title.c_str()), mainWindowHandler,
                                   kToolWindowStyle, kMainWindowExStyle);
  // The window owns the menu from here on, and destroying the window destroys the menu too.
  if (gMainWindow) SetMenu(gMainWindow, buildMenu());
}

void giveClassTheLargeIcon() {
  auto large =
      static_cast<HICON>(LoadImageW(uiInstance(), L"!AppIcon", IMAGE_ICON,
                                    GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
  if (!large || !gMainWindow) return;
  setUiAppIcons(large, nullptr);
  // This changes the window class, not one window, so every window of that class without an icon
  // of its own shows it.
  SetClassLongPtrW(gMainWindow, GCLP_HICON, reinterpret_cast<LONG_PTR>(large));
  SetClassLongPtrW(gMainWindow, GCLP_HICONSM, 0);
}

void createToolWindows() {
  for (ToolWindowEntry& entry : toolWindowTable()) {
    if (entry.create == nullptr) continue;
    HWND owner = gOwnerWindow;
    if (entry.owner == ToolOwner::kMainWindow) owner = gMainWindow;
    if (entry.owner == ToolOwner::kCalculatorWindow) {
      // Works only if the calculator's entry comes earlier in the table, since its window must
      // already exist. Without a calculator, the window that depends on it is not created.
      owner = toolWindow(kCommandCalculator);
      if (owner == nullptr) continue;  // it belongs to the calculator
    }
    entry.window = entry.create(owner);
  }
}

// The flag is tested again after the box because it may have been cleared while the box was open;
// settings are marked changed only if it is cleared here. It is cleared even when there is no
// about window.
void showWelcome() {
  if (!settings().showWelcome) return;
  if (HWND about = toolWindow(kCommandAbout)) runModal(about);
  if (settings().showWelcome) {
    settings().showWelcome = false;
    settings().changed = true;
  }
}

}  // namespace

int runProgram(HINSTANCE instance) {
  // Screen, fonts and the arithmetic first; then the settings, which choose the separators and
  // the language every window's texts come from; then the windows.
  startUserInterface(instance);
  startArithmetic();
  const ThreadHeapScope heap;
  registerGridClass(instance);
  loadSettings();
  applyStartupSeparatorChoices();
  selectLanguage(settings().language);
  buildHelpFolder();
  if (!gOwnerWindow) gOwnerWindow = createDialogWindow(nullptr, 10, 10, L"", nullptr, 0, 0);
  createMainWindow();
  if (!gMainWindow) {  // nothing to show and no way to end: give up at once
    return 1;
  }
  giveClassTheLargeIcon();
  createToolWindows();
  ShowWindow(gMainWindow, SW_SHOW);
  // A settings file that could not be read completely (or a loaded variable no formula can
  // use) is told once, over the main window.
  while (raiseSettingsLoadProblem()) reportPendingError();
  showWelcome();

  MSG msg{};
  int exitCode = 0;
  for (;;) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      if (got == 0) exitCode = static_cast<int>(msg.wParam);
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }

  // A computation still running ends before the program does (within a bound).
  const bool workerEnded = endWorkerAtExit();
  // A failed save is told; the program still ends, and the old file is as it was.
  clearAppError();
  if (!saveSettingsIfChanged()) reportPendingError();
  // A worker that would not end in time must not meet the static destructors.
  if (!workerEnded) std::_Exit(exitCode);
  return exitCode;
}

HWND ownerWindow() {
  return gOwnerWindow;
}
HWND mainWindow() {
  return gMainWindow;
}

const wchar_t* helpFolder() {
  if (gHelpFolder.empty()) buildHelpFolder();  // windows made without the program's start-up
  return asWide(gHelpFolder.c_str());
}

void showToolWindow(HWND window) {
  if (!window) return;
  if (IsIconic(window))
    ShowWindow(window, SW_RESTORE);  // back to normal or maximized, as it was
  else
    ShowWindow(window, SW_SHOW);  // keeps a maximized window maximized
  SetForegroundWindow(window);
}

// Clears the handles as well as destroying the windows, so the next run's lookups cannot find old
// ones. The tool windows go before the main window, which owns some of them.
void closeProgramWindowsForTest() {
  for (ToolWindowEntry& entry : toolWindowTable()) {
    if (entry.window) DestroyWindow(entry.window);
    entry.window = nullptr;
  }
  if (gMainWindow) DestroyWindow(gMainWindow);
  gMainWindow = nullptr;
  gRecordedCount = 0;
}

}  // namespace orv

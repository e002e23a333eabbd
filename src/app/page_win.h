#pragma once
// The Win32 glue every page shares: the window side of the worker, the running state, the output
// box, and the platform sources the portable core reads (locale separators, default language,
// message display).
#include <windows.h>

#include <span>
#include <string>

#include "app/runner.h"

namespace orv {

// A WorkerPage whose progress texts are sent to page as WM_APP + 100 (wParam 101, lParam the
// text) and whose end is posted as WM_APP + 100 (wParam 100).
WorkerPage windowWorkerPage(HWND page);

// Appends text at the end of an edit control with the caret moved there, wherever the user has
// put the selection or scrolled.
void appendToEdit(HWND edit, const wchar_t* text);

// A read-only output box for texts of any length (a listing of millions of primes). The system's
// word wrap lays a paragraph out again in time growing with the cube of its length whenever the
// box is resized (a listing of 40,000 characters: three minutes under Wine), so the box wraps
// nothing itself: the glue breaks its lines with soft breaks as text arrives and when the box is
// resized, and its readers (copying, outputBoxText) never see them. Sizes in layout units.
HWND createOutputBox(HWND page, int x, int y, int width, int height);
void appendToOutputBox(HWND box, const wchar_t* text);
void resizeOutputBox(HWND box, int width, int height);
std::u16string outputBoxText(HWND box);

// At the program's exit: asks a running worker to stop and waits for it a few seconds, letting
// the texts it sends to its page through meanwhile. False when it is still running.
bool endWorkerAtExit();

// Entering the running state disables every other enabled top-level window of this thread and
// remembers which; leaving re-enables exactly those. The page's own controls are its own work.
void setRunning(HWND page, bool running);
bool isRunning(HWND page);
// Whether any page is in the running state: the one worker and the arithmetic are taken.
bool anyPageRunning();
// Whether a page other than this one is: then this one starts nothing (its input may still
// arrive while it is disabled, and a second job would wait on the worker that is sending to it).
bool otherPageRunning(HWND page);

// The height in layout units that a label needs for text broken into lines at width units, in
// the label's font.
int labelTextHeight(HWND label, const char16_t* text, int width);

// A left-aligned label showing a text slot (layout units).
HWND createSlotLabel(HWND parent, int x, int y, int width, int height, int slot);

// A tool window's close request: the window is hidden, not destroyed, so that the menu shows it
// again with its contents. next, when given, is activated first, so that the focus goes there
// rather than to whichever window the system picks.
void hideToolWindow(HWND window, HWND next);

// A page's data grid of text columns, without letters or numbers in the titles; Tab and Shift+Tab
// leave it as they leave every control. Sizes in layout units unless said otherwise.
struct PageGridColumn {
  std::u16string title;
  int width = 0;  // 1/96 inch; 0 keeps the grid's own
  bool hidden = false;
};
struct PageGridSetup {
  int x = 0, y = 0, width = 0, height = 0;
  DWORD style = 0;  // added to WS_CHILD | WS_VISIBLE | WS_TABSTOP: the scroll bars
  DWORD extendedStyle = 0;
  bool resizableColumns = false;
  bool fillLastColumn = false;
  int rowTitleWidth = 0;  // 1/96 inch
};
// Null when the grid cannot be created.
HWND createPageGrid(HWND page, const PageGridSetup& setup, std::span<const PageGridColumn> columns);

// Installs the Windows sources of the portable core: GetLocaleInfoEx separators,
// GetUserDefaultLangID, and reportPendingError shown by MessageBoxW owned by the active window.
void installPlatformSources();

}  // namespace orv

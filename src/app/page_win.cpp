#include "app/page_win.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_error.h"
#include "app/help.h"
#include "app/ui_text.h"
#include "app/unicode.h"
#include "numbers/decimal/number_text.h"
#include "ui/grid/grid.h"
#include "ui/window/soft_breaks.h"
#include "ui/window/window_library.h"
#include "ui/window/window_text.h"

namespace orv {

namespace {

// Returns after the page's handler has taken the text, so the page's thread must keep handling
// messages while a worker runs.
void sendProgress(void* page, const char16_t* text) {
  SendMessageW(static_cast<HWND>(page), kWorkerMessage, kWorkerProgress,
               reinterpret_cast<LPARAM>(text));
}

void postEnded(void* page) {
  PostMessageW(static_cast<HWND>(page), kWorkerMessage, kWorkerEnded, 0);
}

// One record per page in the running state: the windows it disabled, to enable exactly those
// again. At most one page runs at a time, so the list stays tiny.
struct RunningPage {
  HWND page;
  std::vector<HWND> disabled;
};
std::vector<RunningPage> gRunning;

struct DisableWalk {
  HWND keep;
  std::vector<HWND>* disabled;
};

// Only collects; the disabling follows once the enumeration is over. Windows already disabled are
// passed over, so leaving does not enable them.
BOOL CALLBACK disableOther(HWND window, LPARAM parameter) {
  auto* walk = reinterpret_cast<DisableWalk*>(parameter);
  if (window != walk->keep && IsWindowEnabled(window)) walk->disabled->push_back(window);
  return TRUE;
}

// Gives at most three characters and a terminating zero; false on failure or for an empty
// separator.
bool localeSeparator(LocaleSeparator which, char16_t out[4]) {
  // Room for any locale text; only the first three characters are used.
  wchar_t text[16] = {};
  const LCTYPE type = which == LocaleSeparator::kDecimal ? LOCALE_SDECIMAL : LOCALE_STHOUSAND;
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, text, 16) <= 0) return false;
  int length = 0;
  while (length < 3 && text[length] != 0) {
    out[length] = static_cast<char16_t>(text[length]);
    ++length;
  }
  out[length] = 0;
  return length > 0;
}

std::uint16_t userDefaultLanguage() {
  return GetUserDefaultLangID();
}

int showErrorBox(const char16_t* text, const char16_t* title) {
  const int answer = MessageBoxW(GetActiveWindow(), reinterpret_cast<const wchar_t*>(text),
                                 reinterpret_cast<const wchar_t*>(title), MB_OK | MB_ICONERROR);
  // The box enables its owner when it closes, also one that a page started meanwhile keeps
  // disabled while it runs (the box had disabled it first, so the page did not record it).
  for (RunningPage& entry : gRunning) {
    std::vector<HWND> enabled;
    DisableWalk walk{entry.page, &enabled};
    EnumThreadWindows(GetCurrentThreadId(), disableOther, reinterpret_cast<LPARAM>(&walk));
    for (HWND window : enabled) {
      EnableWindow(window, FALSE);
      entry.disabled.push_back(window);
    }
  }
  return answer;
}

}  // namespace

WorkerPage windowWorkerPage(HWND page) {
  return WorkerPage{page, sendProgress, postEnded};
}

bool endWorkerAtExit() {
  constexpr std::chrono::seconds kBound{5};
  return endWorker(kBound, [] {
    // Delivers the messages sent to this thread (the worker's progress) and takes nothing from
    // the queue.
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
  });
}

void appendToEdit(HWND edit, const wchar_t* text) {
  // A word-wrapped box lays out one inserted run in time that grows with the square of its
  // length (minutes for the 60,000 characters of a long prime listing under Wine), so long
  // texts go in as runs of a few thousand characters.
  constexpr std::size_t kRun = 2048;
  std::wstring_view rest(text);
  while (!rest.empty()) {
    std::size_t length = std::min(rest.size(), kRun);
    // Neither a surrogate pair nor a line end is cut in two.
    if (length < rest.size() && ((rest[length] >= 0xDC00 && rest[length] <= 0xDFFF) ||
                                 (rest[length] == L'\n' && rest[length - 1] == L'\r')))
      --length;
    const std::wstring run(rest.substr(0, length));
    const int end = GetWindowTextLengthW(edit);
    SendMessageW(edit, EM_SETSEL, end, end);
    SendMessageW(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(run.c_str()));
    rest.remove_prefix(length);
  }
  SendMessageW(edit, EM_SCROLLCARET, 0, 0);
}

namespace {

// Copying takes the text without its soft breaks; nothing else may change it.
LRESULT outputBoxHandler(HWND box, UINT message, WPARAM, LPARAM, bool* callDefault) {
  if (message == WM_COPY) {
    *callDefault = false;
    const std::u16string selected = unbrokenSelectedText(box, false);
    if (!selected.empty()) copyTextToClipboard(box, selected);
  }
  if (message == WM_PASTE || message == WM_CLEAR || message == WM_CUT) *callDefault = false;
  return 0;
}

int formatWidth(HWND box) {
  RECT r{};
  SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
  return static_cast<int>(r.right - r.left);
}

}  // namespace

HWND createOutputBox(HWND page, int x, int y, int width, int height) {
  HWND box = createEdit(page, x, y, width, height, L"",
                        ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL,
                        WS_EX_CLIENTEDGE);
  if (box != nullptr) setControlHandler(box, outputBoxHandler);
  return box;
}

void appendToOutputBox(HWND box, const wchar_t* text) {
  if (*text == 0) return;
  // Only the last line changes: it is broken again together with the new text.
  const LRESULT lines = SendMessageW(box, EM_GETLINECOUNT, 0, 0);
  const auto start = static_cast<int>(SendMessageW(box, EM_LINEINDEX, lines - 1, 0));
  const int end = GetWindowTextLengthW(box);
  const int length = end - start;
  std::u16string last;
  if (length >= 0xFFFF) {
    last = getWindowText16(box).substr(static_cast<std::size_t>(start));
  } else if (length > 0) {
    // EM_GETLINE: the buffer's first word tells its size.
    last.assign(static_cast<std::size_t>(length) + 1, u'\0');
    last[0] = static_cast<char16_t>(last.size());
    const LRESULT copied = SendMessageW(box, EM_GETLINE, static_cast<WPARAM>(lines - 1),
                                        reinterpret_cast<LPARAM>(last.data()));
    last.resize(static_cast<std::size_t>(std::clamp<LRESULT>(copied, 0, length)));
  }
  const std::u16string broken = breakIntoLines(box, last + asU16(text));
  SendMessageW(box, EM_SETSEL, start, end);
  SendMessageW(box, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(broken.c_str()));
  SendMessageW(box, EM_SCROLLCARET, 0, 0);
}

void resizeOutputBox(HWND box, int width, int height) {
  const int before = formatWidth(box);
  resizeControl(box, width, height);
  if (formatWidth(box) != before) rebreakLines(box);
}

std::u16string outputBoxText(HWND box) {
  return unbrokenText(box);
}

void setRunning(HWND page, bool running) {
  auto found = gRunning.begin();
  while (found != gRunning.end() && found->page != page) ++found;
  if (running) {
    if (found != gRunning.end()) return;  // already running: the list is already taken
    RunningPage entry{page, {}};
    DisableWalk walk{page, &entry.disabled};
    EnumThreadWindows(GetCurrentThreadId(), disableOther, reinterpret_cast<LPARAM>(&walk));
    for (HWND window : entry.disabled) EnableWindow(window, FALSE);
    gRunning.push_back(std::move(entry));
  } else {
    if (found == gRunning.end()) return;
    const std::vector<HWND> disabled = std::move(found->disabled);
    // The record goes first, because EnableWindow sends messages whose handlers may ask isRunning.
    gRunning.erase(found);
    // A window may have been destroyed during the run.
    for (HWND window : disabled)
      if (IsWindow(window)) EnableWindow(window, TRUE);
  }
}

bool isRunning(HWND page) {
  for (const RunningPage& entry : gRunning)
    if (entry.page == page) return true;
  return false;
}

bool anyPageRunning() {
  return !gRunning.empty();
}

bool otherPageRunning(HWND page) {
  for (const RunningPage& entry : gRunning)
    if (entry.page != page) return true;
  return false;
}

HWND createSlotLabel(HWND parent, int x, int y, int width, int height, int slot) {
  return createLabel(parent, x, y, width, height, asWide(uiText(slot)), SS_LEFT);
}

void hideToolWindow(HWND window, HWND next) {
  if (next != nullptr) SetActiveWindow(next);
  ShowWindow(window, SW_HIDE);
}

HWND createPageGrid(HWND page, const PageGridSetup& setup, std::span<const PageGridColumn> columns) {
  if (!registerGridClass(uiInstance())) return nullptr;
  HWND grid = CreateWindowExW(setup.extendedStyle, kGridClassName, L"",
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | setup.style,
                              scaleToPixels(setup.x), scaleToPixels(setup.y),
                              scaleToPixels(setup.width), scaleToPixels(setup.height), page, nullptr,
                              uiInstance(), nullptr);
  if (grid == nullptr) return nullptr;
  subclassControl(grid, nullptr);
  SendMessageW(grid, GRIDM_SETCOLUMNRESIZE, setup.resizableColumns ? 1 : 0, 0);
  SendMessageW(grid, GRIDM_SETCOLUMNLETTERS, 0, 0);
  SendMessageW(grid, GRIDM_SETROWNUMBERS, 0, 0);
  SendMessageW(grid, GRIDM_SETFILLLASTCOLUMN, setup.fillLastColumn ? 1 : 0, 0);
  SendMessageW(grid, GRIDM_SETROWHEADERWIDTH, 0, setup.rowTitleWidth);
  for (const PageGridColumn& c : columns) {
    const int index = addGridColumn(grid, c.title);
    if (index < 0) continue;
    if (c.width > 0) setGridColumnWidth(grid, index, c.width);
    if (c.hidden) hideGridColumn(grid, index, true);
  }
  return grid;
}

int labelTextHeight(HWND label, const char16_t* text, int width) {
  HDC dc = GetDC(label);
  if (dc == nullptr) return 0;
  const auto font = reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0));
  const HGDIOBJ previous = font != nullptr ? SelectObject(dc, font) : nullptr;
  RECT r{0, 0, scaleToPixels(width), 0};
  DrawTextW(dc, asWide(text), -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
  if (previous != nullptr) SelectObject(dc, previous);
  ReleaseDC(label, dc);
  return scaleToUnits(r.bottom) + 1;  // rounded up
}

void installPlatformSources() {
  setLocaleSeparatorSource(localeSeparator);
  setDefaultLanguageQuery(userDefaultLanguage);
  setErrorDisplay(showErrorBox);
  installHelpKey();
}

}  // namespace orv

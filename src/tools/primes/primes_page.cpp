// The two windows of the prime tools: "Prime numbers" (test, next prime, the primes of an
// interval) and "Prime factors and divisors" (factors or divisors of a run of integers). Both read
// a start number and a count in base 10 or 16, start the job on the worker thread and stream its
// text into a read-only output box; the reading, the jobs and their end are the tool's logic.
#include <windows.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>

#include "app/app_error.h"
#include "app/page_win.h"
#include "app/runner.h"
#include "app/settings.h"
#include "app/shell_win.h"
#include "app/text_buffer.h"
#include "app/ui_text.h"
#include "app/unicode.h"
#include "tools/primes/factor_job.h"
#include "tools/primes/primality.h"
#include "tools/primes/prime_inputs.h"
#include "tools/primes/prime_search.h"
#include "ui/window/composite_controls.h"
#include "ui/window/window_library.h"
#include "ui/window/window_text.h"

namespace orv {
namespace {

// Output is shown at most this often while pieces stream in; the rest waits in the page's
// buffer, so that a long listing costs a bounded number of edit-control updates.
constexpr ULONGLONG kOutputInterval = 100;  // milliseconds
constexpr UINT_PTR kOutputTimer = 1;

// Layout units.
constexpr int kMargin = 15;       // the contents from the window's left and right edges
constexpr int kGap = 6;           // between two groups
constexpr int kInset = 9;         // a group's contents from its left and right edges
constexpr int kGroupHeight = 85;  // the input/output and mode groups
constexpr int kBelowGroups = 7;   // from the lowest group to the output box
constexpr int kBelowOutput = 48;  // from the output box to the bottom edge
constexpr int kMinOutputHeight = 60;

struct PrimeWindow {
  PrimePage kind;
  int width, height;           // client size in layout units as designed
  int groupTop, startHeight;   // where the groups start; the start box's height
  HWND window = nullptr;
  HWND startBox = nullptr, digits = nullptr, base = nullptr, output = nullptr;
  HWND startButton = nullptr, stopButton = nullptr, closeButton = nullptr;
  HWND intervalBox = nullptr;
  int startLeft = 47;  // the start box, right of its label
  // The input/output and mode groups side by side; the third (the method, or the factors'
  // interval size) beside them when the window is wide enough, else below the first.
  HWND ioGroup = nullptr, modeGroup = nullptr, thirdGroup = nullptr;
  int ioWidth = 0, modeWidth = 0, thirdWidth = 0, thirdHeight = 0, closeWidth = 0;
  // Prime numbers page.
  HWND intervalMode = nullptr, nextMode = nullptr, testMode = nullptr;
  HWND exactMethod = nullptr;
  // Prime factors page.
  HWND factorsMode = nullptr, divisorsMode = nullptr, countDivisors = nullptr;

  unsigned currentBase = 10;
  unsigned char* startTop = nullptr;  // the NumberHeap top taken at Start
  std::u16string pending{};           // output received but not yet in the box
  ULONGLONG lastShown = 0;
};

// Each is its window's page record. The base handlers, which are not told the control, name
// theirs.
PrimeWindow gPrimes{PrimePage::kPrimeNumbers, 650, 368, 83, 61};
PrimeWindow gFactors{PrimePage::kPrimeFactors, 562, 316, 43, 21};

const wchar_t* text(int slot) { return asWide(uiText(slot)); }

bool checked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }
void check(HWND button) { SendMessageW(button, BM_SETCHECK, BST_CHECKED, 0); }

// A group and everything in it, so that disabled controls look disabled.
void enableGroup(HWND group, bool enable) {
  EnableWindow(group, enable);
  for (HWND child = GetWindow(group, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
    EnableWindow(child, enable);
}

// --- output ---------------------------------------------------------------------------------

void showPendingOutput(PrimeWindow& p) {
  KillTimer(p.window, kOutputTimer);
  p.lastShown = GetTickCount64();
  if (p.pending.empty()) return;
  appendToOutputBox(p.output, asWide(p.pending.c_str()));
  p.pending.clear();
}

// A piece from the worker, which waits until this returns: kept in order, shown at once when
// the box has not been updated for a while, otherwise by the timer.
void receivePiece(PrimeWindow& p, const char16_t* piece) {
  p.pending += piece;
  if (GetTickCount64() - p.lastShown >= kOutputInterval)
    showPendingOutput(p);
  else
    SetTimer(p.window, kOutputTimer, static_cast<UINT>(kOutputInterval), nullptr);
}

// --- the start box and the running state ---------------------------------------------------

// The digits of the value; while a worker runs (it reads the integer width) the characters.
void showDigitCount(PrimeWindow& p) {
  const std::u16string start = getWindowText16(p.startBox);
  const std::int64_t count = isRunning(p.window) ? countDigitCharacters(start)
                                                 : startDigitCount(start, p.kind, p.currentBase);
  setDigitCount(p.digits, static_cast<int>(count));
}

// A multi-line box does not report a change made by setting its text.
void setStartText(PrimeWindow& p, const std::u16string& text) {
  setWindowText16(p.startBox, text);
  showDigitCount(p);
}

void setBusy(PrimeWindow& p, bool busy) {
  setRunning(p.window, busy);
  // The focus moves with the enabled button, so that the keyboard still reaches it.
  const HWND from = busy ? p.startButton : p.stopButton;
  const HWND to = busy ? p.stopButton : p.startButton;
  EnableWindow(to, TRUE);
  if (GetFocus() == from) SetFocus(to);
  EnableWindow(from, FALSE);
  // The base switch sets the process-wide integer width, which the worker reads: no switching
  // while it runs.
  EnableWindow(p.base, !busy);
  EnableWindow(numberBaseList(p.base), !busy);
  if (p.kind == PrimePage::kPrimeNumbers) {
    enableGroup(p.modeGroup, !busy);
    enableGroup(p.thirdGroup, !busy);
  }
}

void startJob(PrimeWindow& p, const std::function<bool(std::function<void()>&)>& prepare) {
  if (otherPageRunning(p.window)) return;
  clearAppError();
  p.startTop = heapTop();
  SetWindowTextW(p.output, L"");
  p.pending.clear();
  std::function<void()> worker;
  if (!prepare(worker)) {
    heapRestore(p.startTop);
    reportPendingError();
    return;
  }
  setBusy(p, true);
  p.lastShown = GetTickCount64();
  startWorker(std::move(worker));
}

void startPrimes(PrimeWindow& p) {
  const std::uint32_t mode = checked(p.intervalMode) ? kPrimeModeInterval
                             : checked(p.nextMode)   ? kPrimeModeNextPrime
                                                     : kPrimeModeTest;
  const std::u16string start = getWindowText16(p.startBox);
  const std::u16string interval = getWindowText16(p.intervalBox);
  startJob(p, [&](std::function<void()>& worker) {
    const PrimeStartRequest request{
        checked(p.exactMethod) ? kPrimeMethodExact : kPrimeMethodProbabilistic,
        mode, p.currentBase, settings().groupPrimes, start, interval};
    std::u16string startBack, intervalBack;
    PrimeJob job;
    const bool ok = preparePrimeJob(request, job, &startBack, &intervalBack);
    if (!startBack.empty()) setStartText(p, startBack);
    if (!intervalBack.empty()) setWindowText16(p.intervalBox, intervalBack);
    if (!ok) return false;
    job.page = windowWorkerPage(p.window);
    worker = [job] { runPrimeJob(job); };
    return true;
  });
}

void startFactors(PrimeWindow& p) {
  const std::u16string start = getWindowText16(p.startBox);
  const std::u16string count = getWindowText16(p.intervalBox);
  startJob(p, [&](std::function<void()>& worker) {
    const FactorStartRequest request{checked(p.divisorsMode), checked(p.countDivisors),
                                     p.currentBase, settings().groupPrimes, start, count};
    std::u16string startBack, countBack;
    FactorJob job;
    const bool ok = prepareFactorJob(request, job, &startBack, &countBack);
    if (!startBack.empty()) setStartText(p, startBack);
    if (!countBack.empty()) setWindowText16(p.intervalBox, countBack);
    if (!ok) return false;
    job.page = windowWorkerPage(p.window);
    worker = [job] { runFactorJob(job); };
    return true;
  });
}

void jobEnded(PrimeWindow& p) {
  showPendingOutput(p);
  takeStopRequest();
  finishPrimeJob(p.kind, p.startTop);
  setBusy(p, false);
  reportPendingError();
}

void stopJob() { requestStop(); }

void closePage(PrimeWindow& p) {
  if (isRunning(p.window)) stopJob();
  hideToolWindow(p.window, mainWindow());
}

// --- inputs ---------------------------------------------------------------------------------


// The box's text in the new base; false when it stays as it is.
bool rewriteInBase(PrimeWindow& p, HWND box, unsigned newBase, std::u16string& content) {
  content = getWindowText16(box);
  return switchInputBase(content, p.kind, p.currentBase, newBase, settings().groupPrimes);
}

void switchBase(PrimeWindow& p, int base) {
  const unsigned newBase = base == 16 ? 16 : 10;
  if (newBase == p.currentBase || isRunning(p.window)) return;
  clearAppError();
  std::u16string content;
  if (rewriteInBase(p, p.startBox, newBase, content)) setStartText(p, content);
  if (rewriteInBase(p, p.intervalBox, newBase, content)) setWindowText16(p.intervalBox, content);
  p.currentBase = newBase;
  reportPendingError();
}

void onPrimesBase(int base) { switchBase(gPrimes, base); }
void onFactorsBase(int base) { switchBase(gFactors, base); }

// "Number of divisors" only counts with the divisors; its check mark stays while disabled.
LRESULT factorsModeHandler(HWND group, UINT message, WPARAM wParam, LPARAM, bool*) {
  const PrimeWindow* p = pageRecord<PrimeWindow>(group);
  if (p != nullptr && message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED)
    EnableWindow(p->countDivisors, !checked(p->factorsMode));
  return 0;
}

// --- layout ---------------------------------------------------------------------------------

struct GroupPlaces {
  int thirdX, thirdY, outputTop;
};

GroupPlaces groupPlaces(const PrimeWindow& p, int width) {
  const int beside = kMargin + p.ioWidth + kGap + p.modeWidth + kGap;
  if (beside + p.thirdWidth + kMargin <= width)
    return {beside, p.groupTop, p.groupTop + kGroupHeight + kBelowGroups};
  const int below = p.groupTop + kGroupHeight + kGap;
  return {kMargin, below, below + p.thirdHeight + kBelowGroups};
}

void layOut(PrimeWindow& p, int clientWidth, int clientHeight) {
  if (p.closeButton == nullptr) return;  // still being built
  const int width = scaleToUnits(clientWidth);
  const int height = scaleToUnits(clientHeight);
  const GroupPlaces places = groupPlaces(p, width);
  moveControl(p.thirdGroup, places.thirdX, places.thirdY);
  resizeControl(p.startBox, std::max(width - p.startLeft - kMargin, 0), p.startHeight);
  moveControl(p.output, kMargin, places.outputTop);
  resizeOutputBox(p.output, std::max(width - 32, 0),
                  std::max(height - places.outputTop - kBelowOutput, 0));
  moveControl(p.startButton, 15, height - 33);
  moveControl(p.stopButton, 100, height - 33);
  moveControl(p.closeButton, width - kMargin - p.closeWidth, height - 33);
}

LRESULT pageHandler(PrimeWindow& p, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                    bool* callDefault) {
  switch (message) {
    case WM_COMMAND: {
      const HWND from = reinterpret_cast<HWND>(lParam);
      const UINT code = HIWORD(wParam);
      if (from == p.startBox && code == EN_CHANGE) {
        showDigitCount(p);
      } else if (code == BN_CLICKED) {
        if (from == p.startButton && !isRunning(window)) {
          if (p.kind == PrimePage::kPrimeNumbers)
            startPrimes(p);
          else
            startFactors(p);
        } else if (from == p.stopButton) {
          stopJob();
        } else if (from == p.closeButton) {
          closePage(p);
        }
      }
      return 0;
    }
    case kWorkerMessage:
      *callDefault = false;
      if (wParam == kWorkerProgress)
        receivePiece(p, reinterpret_cast<const char16_t*>(lParam));
      else if (wParam == kWorkerEnded)
        jobEnded(p);
      return 0;
    case WM_TIMER:
      if (wParam == kOutputTimer) showPendingOutput(p);
      return 0;
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED) layOut(p, LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_CLOSE:
      *callDefault = false;
      closePage(p);
      return 0;
    default:
      return 0;
  }
}

// --- building -------------------------------------------------------------------------------
// Every group is as wide as its texts need in the window's font (and at least as designed), the
// interval boxes as wide as their largest count written with grouping; the window then takes the
// width that holds them in one row, or, where the screen is narrower (192 dpi), puts the third
// group in a second row.

// The record's window, which then holds the record; false when it cannot be created.
bool createWindowOf(PrimeWindow& p, HWND owner, int titleSlot) {
  p = PrimeWindow{p.kind, p.width, p.height, p.groupTop, p.startHeight};  // made anew: a new page
  p.window = createDialogWindow(owner, p.width, p.height, text(titleSlot),
                                withPageRecord<PrimeWindow, pageHandler>, kToolWindowStyle, 0);
  if (p.window == nullptr) return false;
  attachPageRecord(p.window, &p, nullptr);
  return true;
}

// The width in layout units an edit box needs to show text whole: the text in the box's font,
// and the box's edge and margins around its formatting rectangle.
int editWidthFor(HWND edit, const std::u16string& wanted) {
  const std::u16string kept = getWindowText16(edit);
  setWindowText16(edit, wanted);
  const int textWidth = controlTextWidth(edit);
  setWindowText16(edit, kept);
  RECT window;
  RECT format;
  GetWindowRect(edit, &window);
  SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  const int extra = static_cast<int>((window.right - window.left) - (format.right - format.left));
  return textWidth + scaleToUnits(extra + 1) + 1;
}

// The widest of the controls once each is widened to its text.
int widestOf(std::initializer_list<HWND> controls) {
  int widest = 0;
  for (HWND control : controls) widest = std::max(widest, widenToText(control));
  return widest;
}

int unitsWide(HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  return scaleToUnits(r.right - r.left);
}

// The parts both windows share: "Start" with its box, the input/output group, the output box
// and the three buttons.
constexpr int kInputOutputWidth = 110;

void buildCommon(PrimeWindow& p, DWORD startStyle, NumberBaseHandler onBase) {
  HWND w = p.window;
  HWND startLabel = createLabel(w, 13, 17, 30, 17, text(kSlotStartLabel), 0);
  p.startLeft = std::max(47, 13 + widenToText(startLabel) + 4);
  p.startBox = createEdit(w, p.startLeft, 15, p.width - p.startLeft - kMargin, p.startHeight, L"",
                          startStyle, WS_EX_CLIENTEDGE);

  p.ioGroup = createGroupBox(w, kMargin, p.groupTop, kInputOutputWidth, kGroupHeight,
                             text(kSlotInputOutput), nullptr);
  p.digits = createDigitCountControl(p.ioGroup, kInset, 24, 0);
  setDigitCountCaption(p.digits, text(kSlotDigits));
  p.base = createNumberBaseControl(p.ioGroup, kInset, 45, 0);
  setNumberBaseCaption(p.base, text(kSlotBase));
  selectNumberBase(p.base, 10);
  setNumberBaseHandler(p.base, onBase);
  p.ioWidth = std::max({kInputOutputWidth, widenToText(p.ioGroup),
                        kInset + std::max(unitsWide(p.digits), unitsWide(p.base)) + kInset});
  resizeControl(p.ioGroup, p.ioWidth, kGroupHeight);
}

void buildOutputAndButtons(PrimeWindow& p) {
  HWND w = p.window;
  const int outputTop = p.groupTop + kGroupHeight + kBelowGroups;
  p.output = createOutputBox(w, kMargin, outputTop, p.width - 32,
                             p.height - outputTop - kBelowOutput);
  const int buttonY = p.height - 33;
  p.startButton = createButton(w, 15, buttonY, 75, 25, text(kSlotStart), 0);
  p.stopButton = createButton(w, 100, buttonY, 75, 25, text(kSlotStop), 0);
  EnableWindow(p.stopButton, FALSE);
  p.closeButton = createButton(w, p.width - 100, buttonY, 85, 25, text(kSlotClose), 0);
  p.closeWidth = widenToText(p.closeButton);
  setDefaultButton(w, p.startButton);
}

// The mode group right of the input/output group, as wide as its contents.
void placeModeGroup(const PrimeWindow& p) {
  moveControl(p.modeGroup, kMargin + p.ioWidth + kGap, p.groupTop);
  resizeControl(p.modeGroup, p.modeWidth, kGroupHeight);
}

// The window's first size: as designed, or wider when its texts need it, within the screen's
// work area (the third group then goes below, and the window grows by that much); the smallest
// size it may be given holds its groups in two rows.
void sizeWindow(PrimeWindow& p) {
  RECT window;
  RECT client;
  GetWindowRect(p.window, &window);
  GetClientRect(p.window, &client);
  RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int workWidth = static_cast<int>(work.right - work.left);
  const int workHeight = static_cast<int>(work.bottom - work.top);
  const int frameWidth = static_cast<int>(window.right - window.left - client.right);
  const int frameHeight = static_cast<int>(window.bottom - window.top - client.bottom);
  // Whole layout units that fit.
  const int dpi = uiDpi() > 0 ? uiDpi() : 96;
  const int roomWidth = (workWidth - frameWidth) * 96 / dpi;
  const int roomHeight = (workHeight - frameHeight) * 96 / dpi;

  const int oneRow = kMargin + p.ioWidth + kGap + p.modeWidth + kGap + p.thirdWidth + kMargin;
  const int twoRows = std::max({kMargin + p.ioWidth + kGap + p.modeWidth + kMargin,
                                kMargin + p.thirdWidth + kMargin, 200 + p.closeWidth + kMargin});
  const int minimumHeight = groupPlaces(p, twoRows).outputTop + kMinOutputHeight + kBelowOutput;
  const int width = std::max(std::min(std::max(p.width, oneRow), roomWidth), twoRows);
  const int rowShift = groupPlaces(p, width).outputTop - groupPlaces(p, oneRow).outputTop;
  const int height = std::max(std::min(p.height + rowShift, roomHeight), minimumHeight);

  setMinimumClientSize(p.window, twoRows, minimumHeight);
  const int outerWidth = scaleToPixels(width) + frameWidth;
  const int outerHeight = scaleToPixels(height) + frameHeight;
  SetWindowPos(p.window, nullptr, work.left + std::max((workWidth - outerWidth) / 2, 0),
               work.top + std::max((workHeight - outerHeight) / 2, 0), outerWidth, outerHeight,
               SWP_NOZORDER | SWP_NOACTIVATE);
  GetClientRect(p.window, &client);
  layOut(p, client.right, client.bottom);
}

}  // namespace

HWND createPrimeNumbersWindow(HWND owner) {
  PrimeWindow& p = gPrimes;
  if (!createWindowOf(p, owner, kSlotPrimesTitle)) return nullptr;
  buildCommon(p, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, onPrimesBase);

  p.modeGroup = createGroupBox(p.window, kMargin + p.ioWidth + kGap, p.groupTop, 190, kGroupHeight,
                               text(kSlotMode), nullptr);
  p.intervalMode = createRadioButton(p.modeGroup, kInset, 20, 106, 18, text(kSlotIntervalSize));
  const int intervalLeft = kInset + widenToText(p.intervalMode) + 4;
  p.nextMode = createRadioButton(p.modeGroup, kInset, 41, 178, 18, text(kSlotNextPrimeMode));
  p.testMode = createRadioButton(p.modeGroup, kInset, 62, 178, 18, text(kSlotPrimeTest));
  check(p.intervalMode);
  // After the buttons, so that the three stay one group for the arrow keys.
  p.intervalBox = createEdit(p.modeGroup, intervalLeft, 18, 181 - intervalLeft, 21, L"100",
                             ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
  const int intervalWidth = std::max(
      181 - intervalLeft, editWidthFor(p.intervalBox, largestCountText(PrimePage::kPrimeNumbers)));
  resizeControl(p.intervalBox, intervalWidth, 21);
  p.modeWidth = std::max({190, widenToText(p.modeGroup), intervalLeft + intervalWidth + kInset,
                          kInset + widestOf({p.nextMode, p.testMode}) + kInset});
  placeModeGroup(p);

  p.thirdGroup = createGroupBox(p.window, kMargin + p.ioWidth + kGap + p.modeWidth + kGap,
                                p.groupTop, 308, 65, text(kSlotMethod), nullptr);
  char16_t label[80];
  formatInto(label, 79, uiText(kSlotExactMethod), static_cast<std::int32_t>(kExactMethodDigits),
             static_cast<std::int32_t>(kExactMethodMaxDigits));
  p.exactMethod = createRadioButton(p.thirdGroup, kInset, 20, 290, 18, asWide(label));
  formatInto(label, 79, uiText(kSlotProbabilisticMethod),
             static_cast<std::int32_t>(kProbabilisticMethodMaxDigits));
  HWND probabilistic = createRadioButton(p.thirdGroup, kInset, 41, 290, 18, asWide(label));
  check(p.exactMethod);
  p.thirdWidth = std::max({308, widenToText(p.thirdGroup),
                           kInset + widestOf({p.exactMethod, probabilistic}) + kInset});
  p.thirdHeight = 65;
  resizeControl(p.thirdGroup, p.thirdWidth, p.thirdHeight);

  buildOutputAndButtons(p);
  sizeWindow(p);
  return p.window;
}

HWND createPrimeFactorsWindow(HWND owner) {
  PrimeWindow& p = gFactors;
  if (!createWindowOf(p, owner, kSlotFactorsTitle)) return nullptr;
  buildCommon(p, ES_AUTOHSCROLL, onFactorsBase);

  p.modeGroup = createGroupBox(p.window, kMargin + p.ioWidth + kGap, p.groupTop, 165,
                               kGroupHeight, text(kSlotMode), factorsModeHandler);
  p.factorsMode = createRadioButton(p.modeGroup, kInset, 20, 147, 18, text(kSlotPrimeFactors));
  p.divisorsMode = createRadioButton(p.modeGroup, kInset, 41, 147, 18, text(kSlotDivisors));
  p.countDivisors = createCheckBox(p.modeGroup, kInset, 62, 147, 18, text(kSlotNumberOfDivisors));
  check(p.factorsMode);
  EnableWindow(p.countDivisors, FALSE);
  p.modeWidth = std::max({165, widenToText(p.modeGroup),
                          kInset + widestOf({p.factorsMode, p.divisorsMode, p.countDivisors}) +
                              kInset});
  placeModeGroup(p);

  p.thirdGroup = createGroupBox(p.window, kMargin + p.ioWidth + kGap + p.modeWidth + kGap,
                                p.groupTop, 100, 50, text(kSlotFactorsInterval), nullptr);
  p.intervalBox = createEdit(p.thirdGroup, kInset, 20, 100 - 2 * kInset, 21, L"", ES_AUTOHSCROLL,
                             WS_EX_CLIENTEDGE);
  p.thirdWidth = std::max(
      {100, widenToText(p.thirdGroup),
       kInset + editWidthFor(p.intervalBox, largestCountText(PrimePage::kPrimeFactors)) + kInset});
  p.thirdHeight = 50;
  resizeControl(p.thirdGroup, p.thirdWidth, p.thirdHeight);
  resizeControl(p.intervalBox, p.thirdWidth - 2 * kInset, 21);

  buildOutputAndButtons(p);
  sizeWindow(p);
  return p.window;
}

}  // namespace orv

// The two windows of the prime tools: "Prime numbers" (test, next prime, the primes of an
// interval) and "Prime factors and divisors" (factors or divisors of a run of integers). Both read
// a start number and a count in base 10 or 16, start the job on the worker thread and stream its
// text into a read-only output box; the reading, the jobs and their end are the tool's logic.
#include <windows.h>

#include <algorithm>
#include <functional>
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

struct PrimeWindow {
  PrimePage kind;
  int width, height;          // client size in layout units at creation
  int outputTop, startHeight;  // where the output box starts; the start box's height
  HWND window = nullptr;
  HWND startBox = nullptr, digits = nullptr, base = nullptr, output = nullptr;
  HWND startButton = nullptr, stopButton = nullptr, closeButton = nullptr;
  HWND intervalBox = nullptr;
  // Prime numbers page.
  HWND modeGroup = nullptr, methodGroup = nullptr;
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
PrimeWindow gPrimes{PrimePage::kPrimeNumbers, 650, 368, 175, 61};
PrimeWindow gFactors{PrimePage::kPrimeFactors, 562, 316, 135, 21};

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
    enableGroup(p.methodGroup, !busy);
  }
}

void startJob(PrimeWindow& p, const std::function<bool(std::function<void()>&)>& prepare) {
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
    std::u16string startBack;
    PrimeJob job;
    const bool ok = preparePrimeJob(request, job, &startBack);
    if (!startBack.empty()) setStartText(p, startBack);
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

void layOut(PrimeWindow& p, int clientWidth, int clientHeight) {
  if (p.closeButton == nullptr) return;  // still being built
  const int width = scaleToUnits(clientWidth);
  const int height = scaleToUnits(clientHeight);
  resizeControl(p.startBox, std::max(width - 62, 0), p.startHeight);
  resizeOutputBox(p.output, std::max(width - 32, 0), std::max(height - p.outputTop - 48, 0));
  moveControl(p.startButton, 15, height - 33);
  moveControl(p.stopButton, 100, height - 33);
  moveControl(p.closeButton, width - 100, height - 33);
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
// The "Start" label, the method group and the factors' mode group are wider than the texts need
// in the system font (the prime numbers' mode group gives the method group room), so that wider
// substitute fonts do not clip them.

// The record's window, which then holds the record; false when it cannot be created.
bool createWindowOf(PrimeWindow& p, HWND owner, int titleSlot) {
  p = PrimeWindow{p.kind, p.width, p.height, p.outputTop, p.startHeight};  // made anew: a new page
  p.window = createDialogWindow(owner, p.width, p.height, text(titleSlot),
                                withPageRecord<PrimeWindow, pageHandler>, kToolWindowStyle, 0);
  if (p.window == nullptr) return false;
  attachPageRecord(p.window, &p, nullptr);
  return true;
}

// The parts both windows share: "Start" with its box, the input/output group at y, the output
// box and the three buttons.
constexpr int kInputOutputWidth = 110;
constexpr int kRightOfInputOutput = 15 + kInputOutputWidth + 6;

void buildCommon(PrimeWindow& p, int groupY, DWORD startStyle, NumberBaseHandler onBase) {
  HWND w = p.window;
  createLabel(w, 13, 17, 34, 17, text(kSlotStartLabel), 0);
  p.startBox = createEdit(w, 47, 15, p.width - 62, p.startHeight, L"", startStyle, WS_EX_CLIENTEDGE);

  HWND io = createGroupBox(w, 15, groupY, kInputOutputWidth, 85, text(kSlotInputOutput), nullptr);
  p.digits = createDigitCountControl(io, 9, 24, 0);
  setDigitCountCaption(p.digits, text(kSlotDigits));
  p.base = createNumberBaseControl(io, 9, 45, 0);
  setNumberBaseCaption(p.base, text(kSlotBase));
  selectNumberBase(p.base, 10);
  setNumberBaseHandler(p.base, onBase);
}

void buildOutputAndButtons(PrimeWindow& p) {
  HWND w = p.window;
  p.output = createOutputBox(w, 15, p.outputTop, p.width - 32, p.height - p.outputTop - 48);
  const int buttonY = p.height - 33;
  p.startButton = createButton(w, 15, buttonY, 75, 25, text(kSlotStart), 0);
  p.stopButton = createButton(w, 100, buttonY, 75, 25, text(kSlotStop), 0);
  EnableWindow(p.stopButton, FALSE);
  p.closeButton = createButton(w, p.width - 100, buttonY, 85, 25, text(kSlotClose), 0);
  setDefaultButton(w, p.startButton);
}

}  // namespace

HWND createPrimeNumbersWindow(HWND owner) {
  PrimeWindow& p = gPrimes;
  if (!createWindowOf(p, owner, kSlotPrimesTitle)) return nullptr;
  buildCommon(p, 83, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, onPrimesBase);

  p.modeGroup = createGroupBox(p.window, kRightOfInputOutput, 83, 190, 85, text(kSlotMode), nullptr);
  p.intervalMode = createRadioButton(p.modeGroup, 9, 20, 106, 18, text(kSlotIntervalSize));
  const int intervalLeft = 9 + widenToText(p.intervalMode) + 2;
  p.nextMode = createRadioButton(p.modeGroup, 9, 41, 178, 18, text(kSlotNextPrimeMode));
  p.testMode = createRadioButton(p.modeGroup, 9, 62, 178, 18, text(kSlotPrimeTest));
  check(p.intervalMode);
  // After the buttons, so that the three stay one group for the arrow keys.
  p.intervalBox = createEdit(p.modeGroup, intervalLeft, 18, 181 - intervalLeft, 21, L"100",
                             ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);

  p.methodGroup = createGroupBox(p.window, kRightOfInputOutput + 196, 83, 308, 65,
                                 text(kSlotMethod), nullptr);
  char16_t label[80];
  formatInto(label, 79, uiText(kSlotExactMethod), static_cast<std::int32_t>(kExactMethodDigits),
             static_cast<std::int32_t>(kExactMethodMaxDigits));
  p.exactMethod = createRadioButton(p.methodGroup, 9, 20, 296, 18, asWide(label));
  formatInto(label, 79, uiText(kSlotProbabilisticMethod),
             static_cast<std::int32_t>(kProbabilisticMethodMaxDigits));
  createRadioButton(p.methodGroup, 9, 41, 296, 18, asWide(label));
  check(p.exactMethod);

  buildOutputAndButtons(p);
  return p.window;
}

HWND createPrimeFactorsWindow(HWND owner) {
  PrimeWindow& p = gFactors;
  if (!createWindowOf(p, owner, kSlotFactorsTitle)) return nullptr;
  buildCommon(p, 43, ES_AUTOHSCROLL, onFactorsBase);

  HWND mode = createGroupBox(p.window, kRightOfInputOutput, 43, 165, 85, text(kSlotMode),
                             factorsModeHandler);
  p.factorsMode = createRadioButton(mode, 9, 20, 150, 18, text(kSlotPrimeFactors));
  p.divisorsMode = createRadioButton(mode, 9, 41, 150, 18, text(kSlotDivisors));
  p.countDivisors = createCheckBox(mode, 9, 62, 150, 18, text(kSlotNumberOfDivisors));
  check(p.factorsMode);
  EnableWindow(p.countDivisors, FALSE);

  HWND interval = createGroupBox(p.window, kRightOfInputOutput + 171, 43, 100, 50,
                                 text(kSlotFactorsInterval), nullptr);
  const int intervalWidth = widenToText(interval);
  p.intervalBox = createEdit(interval, 9, 20, intervalWidth - 18, 21, L"", ES_AUTOHSCROLL,
                             WS_EX_CLIENTEDGE);

  buildOutputAndButtons(p);
  return p.window;
}

}  // namespace orv

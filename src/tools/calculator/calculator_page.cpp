// The scientific calculator window: the input line and the result box under a splitter, and
// below them the container with the selectors and the keypad. Every rule of what a key does and
// what the result says lives in the calculator's portable logic; this file wires it to windows.
#include "tools/calculator/calculator_page.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/app_error.h"
#include "app/page_win.h"
#include "app/runner.h"
#include "app/settings.h"
#include "app/shell_win.h"
#include "app/tool_links.h"
#include "app/ui_text.h"
#include "app/unicode.h"
#include "tools/calculator/calculator.h"
#include "tools/calculator/calculator_keys.h"
#include "tools/calculator/variable_store.h"
#include "ui/window/composite_controls.h"
#include "ui/window/soft_breaks.h"
#include "ui/window/window_library.h"
#include "ui/window/window_text.h"

namespace orv {

namespace {

constexpr wchar_t kContainerClass[] = L"SciCalcContainerControl";
constexpr UINT_PTR kStopTimer = 1;   // shows Stop when a calculation runs this long
constexpr UINT_PTR kGraceTimer = 2;  // keys stay inert this long after a stopped-looking run
// Milliseconds. A calculation that ends sooner never shows Stop, so short ones do not make the
// keypad flicker.
constexpr UINT kStopDelay = 100;
// Milliseconds. Stop occupies the place of "CA", so a click meant for Stop that arrives just after
// the end would otherwise clear everything.
constexpr UINT kGraceDelay = 200;

// Layout units.
constexpr int kPageWidth = 370;
constexpr int kPageHeight = 355;
constexpr int kKeyWidth = 38;
constexpr int kKeyHeight = 25;
constexpr int kKeyPitchX = 39;
constexpr int kKeyPitchY = 26;
constexpr int kKeyLeft = 10;
constexpr int kKeyTop = 40;
constexpr int kContainerHeight = kKeyTop + kKeyRows * kKeyPitchY + 4;
constexpr int kMargin = 5;
constexpr int kSplitterHeight = 6;
constexpr int kMinPaneHeight = 20;
constexpr int kLargestDigitCount = 99999;  // room for five digits: an integer has up to 20,001
constexpr int kOptionGap = 6;  // between an option's text and the next option's circle

// Indexed by the key's group, so the order must follow the group numbers; drawKey maps anything
// outside 0 to 6 to the first entry.
constexpr COLORREF kGroupColours[] = {
    RGB(0, 0, 0),    // blank
    RGB(0, 100, 0),  // 1 digits
    RGB(0, 100, 0),  // 2 operators
    RGB(255, 0, 0),  // 3 clearing
    RGB(0, 0, 255),  // 4 functions
    RGB(0, 0, 0),    // 5 commands
    RGB(128, 0, 0),  // 6 complex functions
};
constexpr COLORREF kSelectedOption = RGB(139, 0, 0);

// A run goes from Idle to Running. If it ends before the stop timer fires, it returns straight to
// Idle; otherwise it passes through RunningWithStop and Grace. Keys and selectors act only in
// Idle, with one exception: key 0 in RunningWithStop asks the worker to stop.
enum class RunState { Idle, Running, RunningWithStop, Grace };

// The index is that of the option button, so this order must match the labels given to typeOptions
// in buildContainer.
const NumberType kTypeOrder[] = {NumberType::UnsignedInteger, NumberType::Rational, NumberType::Real,
                                 NumberType::Complex};
// Must stay in the order of the unit values 1 to 3, because window creation checks the option at
// angleUnit - 1.
const int kUnitOrder[] = {kAngleDegrees, kAngleRadians, kAngleGrads};

struct Page {
  HWND window = nullptr;
  HWND input = nullptr;
  HWND result = nullptr;
  HWND splitter = nullptr;
  int inputHeight = 0;  // the input line's height as built or as the splitter last set it (pixels)
  HWND container = nullptr;
  HWND keys[kKeyPositions] = {};
  int codes[kKeyPositions] = {};
  int groups[kKeyPositions] = {};
  KeyFont fonts[kKeyPositions] = {};
  HWND typeOptions[4] = {};
  HWND unitOptions[3] = {};
  HWND precisionLabel = nullptr;
  HWND precision = nullptr;
  HWND base = nullptr;
  HWND digits = nullptr;
  HWND caseKey = nullptr;
  HWND marker = nullptr;
  HFONT boxFont = nullptr;
  HFONT keyFont[3] = {};
  CalculatorPage state;
  FormulaHistory history;
  RunState run = RunState::Idle;
  std::u16string stopLabel;  // key 0's label while it shows Stop
  bool disabledForStop[kKeyPositions] = {};
  bool settingText = false;  // the page itself changes the input line
  // Where the running calculation's result arrives; read at completion only.
  std::shared_ptr<CalculationResult> pendingResult;
};

// The one calculator window, for those that are not told a window: the variables window and the
// output-base selector.
HWND gCalculator = nullptr;
Page* calculator() {
  return gCalculator != nullptr ? pageRecord<Page>(gCalculator) : nullptr;
}

Settings& record() { return settings(); }

void markSettingsChanged() { record().changed = true; }

// --- the input line -----------------------------------------------------------------------------

// Both boxes hold their text broken into lines by the page (soft breaks), which the formula and
// the copied text never contain.
InputLine readInputLine(const Page& w) {
  InputLine line;
  line.text = unbrokenText(w.input);
  unbrokenSelection(w.input, &line.selectionStart, &line.selectionEnd);
  return line;
}

// A changed text replaces the old as one step that Ctrl+Z takes back (a cleared line included).
void writeInputLine(Page& w, const InputLine& line) {
  w.settingText = true;
  const bool changed = unbrokenText(w.input) != line.text;
  setUnbrokenText(w.input, line.text, line.selectionStart, line.selectionEnd, changed);
  w.settingText = false;
}

void rebreakInputLine(Page& w) {
  if (w.settingText) return;
  w.settingText = true;
  rebreakLines(w.input);
  w.settingText = false;
}

void showResultText(const Page& w, const std::u16string& text) {
  setUnbrokenText(w.result, text, 0, 0, false);
}

// --- showing --------------------------------------------------------------------------------------

void refreshResultColour(const Page& w) {
  InvalidateRect(w.result, nullptr, TRUE);
}

void turnGrey(Page& w) {
  w.state.resultShown = false;
  refreshResultColour(w);
}

void updateKeyEnabling(const Page& w) {
  for (int p = 0; p < kKeyPositions; ++p) {
    if (!w.keys[p]) continue;
    const bool enabled = w.run == RunState::Idle ? isKeyEnabled(w.codes[p], w.state)
                                                 : IsWindowEnabled(w.keys[p]) != 0;
    EnableWindow(w.keys[p], enabled);
  }
  EnableWindow(w.marker, w.state.resultShown);
}

void showResult(Page& w) {
  CalculatorPage& s = w.state;
  s.settings.groupDigits = record().groupCalculator;
  showStoredResult(s);
  showResultText(w, s.resultBox);
  if (s.digitsShown >= 0) setDigitCount(w.digits, static_cast<int>(s.digitsShown));
  refreshResultColour(w);
}

void rebuildKeys(Page& w) {
  const CalculatorSettings& s = w.state.settings;
  const bool oldSystem = uiSystemVersion() != 0 && uiSystemVersion() < 0x600;
  for (int p = 0; p < kKeyPositions; ++p) {
    if (!w.keys[p]) continue;
    const CalculatorKey key = calculatorKey(p, s.numberType, s.angleUnit, s.lowerCaseHex, oldSystem);
    w.codes[p] = key.code;
    w.groups[p] = key.group;
    w.fonts[p] = key.font;
    setWindowText16(w.keys[p], key.label);
    InvalidateRect(w.keys[p], nullptr, FALSE);
  }
}

// Unchecks all the options but the chosen one, since these buttons do not do it themselves. Each
// is repainted because the checked one has its own text colour.
void checkOption(HWND const* options, int count, int chosen) {
  for (int i = 0; i < count; ++i) {
    SendMessageW(options[i], BM_SETCHECK, i == chosen ? BST_CHECKED : BST_UNCHECKED, 0);
    InvalidateRect(options[i], nullptr, TRUE);
  }
}

int typeIndex(NumberType type) {
  for (int i = 0; i < 4; ++i)
    if (kTypeOrder[i] == type) return i;
  // The index of Real in kTypeOrder, used for a type that has no option button.
  return 2;
}

// Everything that depends on the number type: keys, which selectors show, the options.
void applyNumberType(Page& w) {
  CalculatorSettings& s = w.state.settings;
  applyCalculatorSettings(s);
  const bool integer = s.numberType == NumberType::UnsignedInteger;
  const bool decimal = s.numberType == NumberType::Real || s.numberType == NumberType::Complex;
  checkOption(w.typeOptions, 4, typeIndex(s.numberType));
  rebuildKeys(w);
  showControl(w.precisionLabel, !integer);
  showControl(w.precision, !integer);
  for (HWND o : w.unitOptions) showControl(o, decimal);
  showControl(w.digits, integer);
  showControl(w.base, integer);
  showControl(w.caseKey, integer);
  if (integer) setDigitCount(w.digits, 0);
  turnGrey(w);
  updateKeyEnabling(w);
}

// --- running --------------------------------------------------------------------------------------

void enableSelectors(const Page& w, bool enable) {
  for (HWND o : w.typeOptions) EnableWindow(o, enable);
  for (HWND o : w.unitOptions) EnableWindow(o, enable);
  EnableWindow(w.precision, enable);
  EnableWindow(upDownEdit(w.precision), enable);
  EnableWindow(w.base, enable);
  EnableWindow(numberBaseList(w.base), enable);
  EnableWindow(w.caseKey, enable);
}

void enterIdle(Page& w) {
  KillTimer(w.window, kStopTimer);
  KillTimer(w.window, kGraceTimer);
  w.run = RunState::Idle;
  enableSelectors(w, true);
  setRunning(w.window, false);
  updateKeyEnabling(w);
}

void showStopKey(Page& w) {
  w.stopLabel = getWindowText16(w.keys[kStopKeyPosition]).substr(0, 7);
  setWindowText16(w.keys[kStopKeyPosition], uiText(kSlotStop));
  for (int p = 0; p < kKeyPositions; ++p) {
    if (p == kStopKeyPosition) continue;
    w.disabledForStop[p] = w.keys[p] && IsWindowEnabled(w.keys[p]);
    if (w.disabledForStop[p]) EnableWindow(w.keys[p], FALSE);
  }
  InvalidateRect(w.keys[kStopKeyPosition], nullptr, FALSE);
  w.run = RunState::RunningWithStop;
}

void restoreFromStop(const Page& w) {
  setWindowText16(w.keys[kStopKeyPosition], w.stopLabel);
  for (int p = 0; p < kKeyPositions; ++p)
    if (w.disabledForStop[p]) EnableWindow(w.keys[p], TRUE);
  InvalidateRect(w.keys[kStopKeyPosition], nullptr, FALSE);
}

void startCalculating(Page& w) {
  if (otherPageRunning(w.window)) return;
  InputLine line = readInputLine(w);
  const std::u16string formula = startCalculation(w.state, line);
  writeInputLine(w, line);
  refreshResultColour(w);
  rememberFormula(w.history, formula);
  w.run = RunState::Running;
  enableSelectors(w, false);
  setRunning(w.window, true);
  SetTimer(w.window, kStopTimer, kStopDelay, nullptr);
  w.pendingResult = startJob<CalculationResult>(
      windowWorkerPage(w.window), prepareCalculation(w.state, formula, variableStore().records),
      runCalculation);
}

void completeCalculating(Page& w) {
  CalculatorPage& s = w.state;
  KillTimer(w.window, kStopTimer);
  const std::shared_ptr<CalculationResult> result = std::move(w.pendingResult);
  const NumberType typeAtStart = s.settings.numberType;
  if (!takeStopRequest() && result) applyCalculation(s, *result);
  s.settings.groupDigits = record().groupCalculator;
  if (finishCalculation(s)) {
    showResultText(w, s.resultBox);
    if (s.digitsShown >= 0) setDigitCount(w.digits, static_cast<int>(s.digitsShown));
    showControl(w.marker, s.resultInexact);
  }
  refreshResultColour(w);
  if (s.settings.numberType != typeAtStart) {
    // A rational formula that needed reals: the page stays real.
    record().numberType = static_cast<std::uint32_t>(s.settings.numberType);
    markSettingsChanged();
    const bool shown = s.resultShown;
    applyNumberType(w);
    s.resultShown = shown;
  }
  if (w.run == RunState::RunningWithStop) {
    restoreFromStop(w);
    w.run = RunState::Grace;
    SetTimer(w.window, kGraceTimer, kGraceDelay, nullptr);
  } else {
    enterIdle(w);
  }
  updateKeyEnabling(w);
  reportPendingError();
}

// --- keys -----------------------------------------------------------------------------------------

// A key by its code, whether clicked or standing for Enter or Escape in the input line.
void pressKey(Page& w, int code) {
  if (w.run != RunState::Idle) {
    if (code == w.codes[kStopKeyPosition] && w.run == RunState::RunningWithStop) requestStop();
    return;
  }
  CalculatorPage& s = w.state;
  applyCalculatorSettings(s.settings);
  clearAppError();
  InputLine line = readInputLine(w);
  switch (pressCalculatorKey(s, line, code)) {
    case KeyOutcome::Edited:
      writeInputLine(w, line);
      if (code == kKeyClearAll) {
        showResultText(w, u"");
        showControl(w.marker, false);
        if (s.settings.numberType == NumberType::UnsignedInteger) setDigitCount(w.digits, 0);
      }
      refreshResultColour(w);
      break;
    case KeyOutcome::Calculate:
      startCalculating(w);
      return;
    case KeyOutcome::ShowAgain:
      showResult(w);
      break;
    case KeyOutcome::ShowVariables: showVariablesWindow(); break;
    case KeyOutcome::Unknown: break;
  }
  updateKeyEnabling(w);
  reportPendingError();
}

int keyPosition(const Page& w, HWND key) {
  for (int p = 0; p < kKeyPositions; ++p)
    if (w.keys[p] == key) return p;
  return -1;
}

void drawKey(const Page& w, const DRAWITEMSTRUCT& item) {
  const int p = keyPosition(w, item.hwndItem);
  if (p < 0) return;
  RECT r = item.rcItem;
  UINT state = DFCS_BUTTONPUSH;
  if (item.itemState & ODS_SELECTED) state |= DFCS_PUSHED;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  DrawFrameControl(item.hDC, &r, DFC_BUTTON, state);
  const std::u16string label = getWindowText16(item.hwndItem);
  if (!label.empty()) {
    SetBkMode(item.hDC, TRANSPARENT);
    const int group = w.groups[p] >= 0 && w.groups[p] <= 6 ? w.groups[p] : 0;
    SetTextColor(item.hDC, disabled ? GetSysColor(COLOR_GRAYTEXT) : kGroupColours[group]);
    HGDIOBJ old = SelectObject(item.hDC, w.keyFont[w.fonts[p]]);
    RECT text = r;
    if (item.itemState & ODS_SELECTED) OffsetRect(&text, 1, 1);
    const LONG style = GetWindowLongW(item.hwndItem, GWL_STYLE);
    UINT align = DT_CENTER;
    if ((style & BS_CENTER) == BS_LEFT) align = DT_LEFT;
    if ((style & BS_CENTER) == BS_RIGHT) align = DT_RIGHT;
    DrawTextW(item.hDC, asWide(label.c_str()), -1, &text, align | DT_VCENTER | DT_SINGLELINE);
    SelectObject(item.hDC, old);
  }
  if (item.itemState & ODS_FOCUS) {
    RECT focus = r;
    InflateRect(&focus, -3, -3);
    DrawFocusRect(item.hDC, &focus);
  }
}

// --- selectors ------------------------------------------------------------------------------------

void chooseNumberType(Page& w, int index) {
  if (w.run != RunState::Idle) return;
  CalculatorSettings& s = w.state.settings;
  applyCalculatorSettings(s);
  s.numberType = kTypeOrder[index];
  record().numberType = static_cast<std::uint32_t>(s.numberType);
  markSettingsChanged();
  applyNumberType(w);
}

void chooseAngleUnit(Page& w, int index) {
  if (w.run != RunState::Idle) return;
  CalculatorSettings& s = w.state.settings;
  applyCalculatorSettings(s);
  s.angleUnit = kUnitOrder[index];
  record().angleUnit = static_cast<std::uint32_t>(s.angleUnit);
  markSettingsChanged();
  checkOption(w.unitOptions, 3, index);
  rebuildKeys(w);
}

void precisionChanged(HWND control, int value) {
  Page& w = *pageRecord<Page>(control);
  if (w.run != RunState::Idle) return;
  CalculatorSettings& s = w.state.settings;
  if (value < 1 || value > kCalculatorMaxDigits) return;
  s.digitCount = value;
  applyCalculatorSettings(s);
  record().decimalPrecision = value;
  markSettingsChanged();
  turnGrey(w);
  updateKeyEnabling(w);
}

void outputBaseChanged(int base) {
  Page* found = calculator();
  if (found == nullptr || found->run != RunState::Idle) return;
  Page& w = *found;
  CalculatorSettings& s = w.state.settings;
  applyCalculatorSettings(s);
  s.outputBase = base;
  record().outputBase = base;
  markSettingsChanged();
  if (w.state.resultShown) showResult(w);
  updateKeyEnabling(w);
}

void toggleLetterCase(Page& w) {
  if (w.run != RunState::Idle) return;
  CalculatorSettings& s = w.state.settings;
  applyCalculatorSettings(s);
  s.lowerCaseHex = !s.lowerCaseHex;
  record().lowerCaseHex = s.lowerCaseHex;
  markSettingsChanged();
  rebuildKeys(w);
  if (w.state.resultShown && outputBaseOf(s) == 16) showResult(w);
  updateKeyEnabling(w);
}

// --- handlers -------------------------------------------------------------------------------------

LRESULT CALLBACK containerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Page* found = pageRecord<Page>(window);
  if (found == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  Page& w = *found;
  switch (message) {
    case WM_COMMAND: {
      const auto from = reinterpret_cast<HWND>(lParam);
      if (HIWORD(wParam) != BN_CLICKED) break;
      const int p = keyPosition(w, from);
      if (p >= 0) {
        pressKey(w, w.codes[p]);
        return 0;
      }
      for (int i = 0; i < 4; ++i)
        if (from == w.typeOptions[i]) chooseNumberType(w, i);
      for (int i = 0; i < 3; ++i)
        if (from == w.unitOptions[i]) chooseAngleUnit(w, i);
      if (from == w.caseKey) toggleLetterCase(w);
      return 0;
    }
    case WM_DRAWITEM:
      drawKey(w, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      const auto control = reinterpret_cast<HWND>(lParam);
      const auto dc = reinterpret_cast<HDC>(wParam);
      SetBkMode(dc, TRANSPARENT);
      if (isOptionButton(control) && SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED)
        SetTextColor(dc, kSelectedOption);
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    default: break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// The input line: Enter calculates, Escape clears it, Ctrl+Up and Ctrl+Down recall formulas;
// what changes its text turns a shown result grey; the focus marks it edited.
LRESULT inputHandler(HWND input, UINT message, WPARAM wParam, LPARAM, bool* callDefault) {
  Page& w = *pageRecord<Page>(input);
  const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  switch (message) {
    case WM_KEYDOWN:
      if (wParam == VK_RETURN && !ctrl) {
        *callDefault = false;
        pressKey(w, kKeyEquals);
        return 0;
      }
      if (wParam == VK_ESCAPE) {
        *callDefault = false;
        pressKey(w, kKeyClearFormula);
        return 0;
      }
      if (ctrl && (wParam == VK_UP || wParam == VK_DOWN)) {
        *callDefault = false;
        std::u16string formula;
        if (w.run == RunState::Idle && recallFormula(w.history, wParam == VK_UP, formula)) {
          InputLine line{formula, formula.size(), formula.size()};
          writeInputLine(w, line);
          w.state.inputEdited = true;
          turnGrey(w);
          updateKeyEnabling(w);
        }
        return 0;
      }
      if (wParam == VK_DELETE) turnGrey(w);
      break;
    case WM_KEYUP:
      if (wParam == VK_RETURN || wParam == VK_ESCAPE) *callDefault = false;
      break;
    case WM_CHAR:
      if (wParam == 13 || wParam == 27) {
        *callDefault = false;
        return 0;
      }
      if (wParam >= 32 || wParam == 8 || wParam == 0x16 || wParam == 0x18) {
        turnGrey(w);
        w.history.position = -1;  // an edited recall is a new input
        updateKeyEnabling(w);
      }
      break;
    case WM_COPY:
    case WM_CUT:
    case WM_PASTE: {
      // The page edits the unbroken text itself: pasted into one line, a long formula would
      // take the box minutes to lay out.
      *callDefault = false;
      if (message != WM_PASTE) {
        const std::u16string selected = unbrokenSelectedText(input, false);
        if (!selected.empty()) copyTextToClipboard(input, selected);
        if (message == WM_COPY || selected.empty()) return 0;
      }
      InputLine line = readInputLine(w);
      const std::size_t from = std::min(line.selectionStart, line.selectionEnd);
      const std::size_t to = std::max(line.selectionStart, line.selectionEnd);
      const std::u16string inserted = message == WM_PASTE ? clipboardText(input) : std::u16string();
      line.text.replace(from, to - from, inserted);
      line.selectionStart = line.selectionEnd = from + inserted.size();
      writeInputLine(w, line);
      turnGrey(w);
      w.history.position = -1;
      updateKeyEnabling(w);
      return 0;
    }
    case WM_CLEAR:
      turnGrey(w);
      updateKeyEnabling(w);
      break;
    case WM_SETFOCUS:
    case WM_LBUTTONDOWN:  // also a click into the line that already has the focus
      w.state.inputEdited = true;
      break;
    default: break;
  }
  return 0;
}

// The result box is read only; copying with nothing selected takes the whole result.
LRESULT resultHandler(HWND box, UINT message, WPARAM, LPARAM, bool* callDefault) {
  if (message == WM_COPY) {
    *callDefault = false;
    copyTextToClipboard(box, unbrokenSelectedText(box, true));
  }
  if (message == WM_PASTE || message == WM_CLEAR || message == WM_CUT) *callDefault = false;
  return 0;
}

void layoutPage(Page& w) {
  RECT client;
  GetClientRect(w.window, &client);
  const int margin = scaleToPixels(kMargin);
  const int width = client.right - 2 * margin;
  const int containerHeight = scaleToPixels(kContainerHeight);
  const int top = client.bottom - containerHeight;
  MoveWindow(w.container, 0, top, client.right, containerHeight, TRUE);
  // The input line keeps the height it was given, as far as the window leaves room for it (a
  // smaller window squeezes it only until the window grows again); the result box takes the
  // rest, each at least the minimum.
  const int minimum = scaleToPixels(kMinPaneHeight);
  const int splitter = scaleToPixels(kSplitterHeight);
  const int panes = top - 2 * margin - splitter;
  int inputHeight = w.inputHeight;
  if (inputHeight > panes - minimum) inputHeight = panes - minimum;
  if (inputHeight < minimum) inputHeight = minimum;
  const int resultHeight = panes - inputHeight > minimum ? panes - inputHeight : minimum;
  MoveWindow(w.input, margin, margin, width, inputHeight, TRUE);
  MoveWindow(w.splitter, margin, margin + inputHeight, width, splitter, TRUE);
  MoveWindow(w.result, margin, margin + inputHeight + splitter, width, resultHeight, TRUE);
  rebreakInputLine(w);
  rebreakLines(w.result);
}

bool splitterMoving(HWND splitter, int delta) {
  Page& w = *pageRecord<Page>(splitter);
  RECT a;
  RECT b;
  GetWindowRect(w.input, &a);
  GetWindowRect(w.result, &b);
  const int inputHeight = a.bottom - a.top + delta;
  const int resultHeight = b.bottom - b.top - delta;
  const int minimum = scaleToPixels(kMinPaneHeight);
  if (inputHeight < minimum || resultHeight < minimum) return false;
  w.inputHeight = inputHeight;
  MapWindowPoints(nullptr, w.window, reinterpret_cast<POINT*>(&b), 2);
  SetWindowPos(w.input, nullptr, 0, 0, a.right - a.left, inputHeight, SWP_NOMOVE | SWP_NOZORDER);
  SetWindowPos(w.result, nullptr, b.left, b.top + delta, b.right - b.left, resultHeight,
               SWP_NOZORDER);
  rebreakInputLine(w);  // a scroll bar may have come or gone
  rebreakLines(w.result);
  return true;
}

LRESULT pageHandler(Page& w, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                    bool* callDefault) {
  switch (message) {
    case WM_SIZE:
      if (w.container) layoutPage(w);
      break;
    case WM_TIMER:
      if (wParam == kStopTimer) {
        KillTimer(window, kStopTimer);
        if (w.run == RunState::Running) showStopKey(w);
        *callDefault = false;
      } else if (wParam == kGraceTimer) {
        if (w.run == RunState::Grace) enterIdle(w);
        *callDefault = false;
      }
      break;
    case WM_CTLCOLORSTATIC:
      if (reinterpret_cast<HWND>(lParam) == w.result) {
        // Read-only boxes ask for the static colours: black for the current result, grey else.
        *callDefault = false;
        const auto dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, w.state.resultShown ? RGB(0, 0, 0) : GetSysColor(COLOR_GRAYTEXT));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
      }
      break;
    case WM_COMMAND:
      // What the user typed may have made a line longer than the box.
      if (reinterpret_cast<HWND>(lParam) == w.input && HIWORD(wParam) == EN_CHANGE)
        rebreakInputLine(w);
      break;
    case WM_CLOSE:
      // Closing stops a running calculation; its end is handled when the worker reports it.
      *callDefault = false;
      if (w.run == RunState::RunningWithStop || w.run == RunState::Running) requestStop();
      hideToolWindow(window, nullptr);
      return 0;
    default:
      if (message == kWorkerMessage && wParam == kWorkerEnded) {
        *callDefault = false;
        completeCalculating(w);
        return 0;
      }
      break;
  }
  return 0;
}

// The negative height asks for the size of the characters themselves, without the internal leading
// of the line.
HFONT makeFont(const wchar_t* face, int units) {
  return CreateFontW(-scaleToPixels(units), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH, face);
}

// The page checks its options itself: the system's automatic option buttons would treat all
// option buttons of the container as one group.
HWND optionButton(HWND parent, int x, int y, const wchar_t* label) {
  HWND option = createRadioButton(parent, x, y, 46, 16, label);
  // The low four bits hold the button type; the other style bits are kept.
  SetWindowLongW(option, GWL_STYLE, (GetWindowLongW(option, GWL_STYLE) & ~0xF) | BS_RADIOBUTTON);
  return option;
}

bool gContainerRegistered = false;

void buildContainer(Page& w) {
  registerWindowClass(&gContainerRegistered, kContainerClass, containerProc, 0, 0,
                      reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  w.container = CreateWindowExW(WS_EX_CONTROLPARENT, kContainerClass, L"", WS_CHILD | WS_VISIBLE, 0,
                                0, scaleToPixels(kPageWidth), scaleToPixels(kContainerHeight),
                                w.window, nullptr, uiInstance(), nullptr);
  subclassControl(w.container, nullptr);
  HWND c = w.container;
  // Row 1: the number types; row 2: the angle units, or for integers "Aa" and the digit count.
  const int typeSlots[] = {0, kSlotCalculatorRational, kSlotCalculatorReal, kSlotCalculatorComplex};
  int typesEnd = kKeyLeft;
  for (int i = 0; i < 4; ++i) {
    w.typeOptions[i] =
        optionButton(c, typesEnd, 2, i == 0 ? L"uint" : asWide(uiText(typeSlots[i])));
    typesEnd += widenToText(w.typeOptions[i]) + kOptionGap;
  }
  // The label above the field, right of the number types, so that longer translations have the
  // row's free width.
  const int precisionLeft = typesEnd > 200 ? typesEnd : 200;
  w.precisionLabel = createLabel(c, precisionLeft, 2, 350 - precisionLeft, 15,
                                 asWide(uiText(kSlotPrecision)), SS_RIGHT);
  const wchar_t* units[] = {L"deg", L"rad", L"gon"};
  int unitsEnd = kKeyLeft;
  for (int i = 0; i < 3; ++i) {
    w.unitOptions[i] = optionButton(c, unitsEnd, 19, units[i]);
    unitsEnd += widenToText(w.unitOptions[i]) + kOptionGap;
  }
  w.precision = createNumericUpDown(c, 275, 17, 75, 20);  // "10000" whole in wider fonts too
  setUpDownRange(w.precision, 1, static_cast<int>(kCalculatorMaxDigits));
  setUpDownHandler(w.precision, precisionChanged);
  // Both end above the keys.
  w.caseKey = createButton(c, kKeyLeft, 19, 30, 20, L"Aa", 0);
  w.digits = createDigitCountControl(c, 50, 18, 0);
  setDigitCountCaption(w.digits, asWide(uiText(kSlotDigits)));
  fitDigitCountTo(w.digits, kLargestDigitCount);
  // Shown for integers in the place of the precision, also right of the number types.
  w.base = createNumberBaseControl(c, precisionLeft, 0,
                                   kBaseTwoLineCaption | kBaseOfferBinary | kBaseOfferOctal);
  resizeControl(w.base, 120, 36);  // the keypad starts below; the caption needs the width
  setControlWidth(numberBaseLabel(w.base), 70);
  setNumberBaseCaption(w.base, asWide(uiText(kSlotOutputBase)));
  setNumberBaseHandler(w.base, outputBaseChanged);
  for (int p = 0; p < kKeyCount; ++p) {
    const int row = p / kKeyColumns;
    const int column = p % kKeyColumns;
    HWND key = createButton(c, kKeyLeft + column * kKeyPitchX, kKeyTop + row * kKeyPitchY, kKeyWidth,
                            kKeyHeight, L"", BS_CENTER);
    SetWindowLongW(key, GWL_STYLE, (GetWindowLongW(key, GWL_STYLE) & ~0xF) | BS_OWNERDRAW);
    w.keys[p] = key;
  }
  // The inexact marker sits in the free cells after the last key.
  w.marker = createLabel(c, kKeyLeft + 4 * kKeyPitchX + 6, kKeyTop + 7 * kKeyPitchY + 5, 30, 16,
                         L"[ ]", SS_LEFT);
  showControl(w.marker, false);
}

}  // namespace

HWND calculatorInputLine() {
  const Page* w = calculator();
  return w != nullptr ? w->input : nullptr;
}

const std::u16string& calculatorAnswerText() {
  static const std::u16string kNone;
  const Page* w = calculator();
  return w != nullptr ? w->state.answerText : kNone;
}

void markCalculatorInputEdited() {
  Page* found = calculator();
  if (found == nullptr) return;
  Page& w = *found;
  w.state.inputEdited = true;
  turnGrey(w);
  updateKeyEnabling(w);
}

// "ans" and the variables as they stand, saved or not, for the graph window's formulas.
std::vector<NamedValue> currentNamedValues() {
  std::vector<NamedValue> list;
  for (CalculatorVariable& v : calculationVariables(calculatorAnswerText(), variableStore().records))
    list.push_back({std::move(v.name), std::move(v.value)});
  return list;
}

HWND createCalculatorWindow(HWND owner) {
  if (gCalculator && IsWindow(gCalculator)) return gCalculator;  // made anew once destroyed
  setNamedValueSource(currentNamedValues);
  Page* created = createPageWindow<Page, pageHandler>(
      owner, kPageWidth, kPageHeight, asWide(uiText(kSlotCalculatorTitle)), kToolWindowStyle, 0);
  if (created == nullptr) return nullptr;
  Page& w = *created;
  gCalculator = w.window;
  w.boxFont = makeFont(L"Verdana", 19);
  w.keyFont[kKeyFontVerdana] = makeFont(L"Verdana", 11);
  w.keyFont[kKeyFontConsolas] = makeFont(L"Consolas", 15);
  w.keyFont[kKeyFontConsolasLarge] = makeFont(L"Consolas", 19);
  const DWORD boxStyle = ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL;
  w.input = createEdit(w.window, kMargin, kMargin, kPageWidth - 2 * kMargin, 40, L"", boxStyle,
                       WS_EX_CLIENTEDGE);
  w.inputHeight = scaleToPixels(40);
  registerSplitterClass();
  w.splitter = CreateWindowExW(0, kSplitterClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                               w.window, nullptr, uiInstance(), nullptr);
  setSplitterOrientation(w.splitter, 0);
  setSplitterMovingEvent(w.splitter, splitterMoving);
  w.result = createEdit(w.window, kMargin, 60, kPageWidth - 2 * kMargin, 40, L"",
                        boxStyle | ES_READONLY, WS_EX_CLIENTEDGE);
  for (HWND box : {w.input, w.result})
    SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(w.boxFont), FALSE);
  setControlHandler(w.input, inputHandler);
  setControlHandler(w.result, resultHandler);
  buildContainer(w);

  CalculatorSettings& s = w.state.settings;
  s = calculatorSettingsFrom(record());
  checkOption(w.unitOptions, 3, s.angleUnit - 1);
  setUpDownValue(w.precision, static_cast<int>(s.digitCount));
  refreshUpDown(w.precision, true, false);
  selectNumberBase(w.base, s.outputBase);
  applyNumberType(w);
  InputLine empty;
  pressCalculatorKey(w.state, empty, kKeyClearAll);
  updateKeyEnabling(w);
  layoutPage(w);
  return w.window;
}

}  // namespace orv

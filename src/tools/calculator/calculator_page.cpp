// The scientific calculator window: the input line and the result box under a splitter, and
// below them the container with the selectors and the keypad. Every rule of what a key does and
// what the result says lives in the calculator's portable logic; this file wires it to windows.
#include "tools/calculator/calculator_page.h"

#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <vector>

#include "app/app_error.h"
#include "app/page_win.h"
#include "app/runner.h"
#include "app/settings.h"
#include "app/shell_win.h"
#include "app/ui_text.h"
#include "app/unicode.h"
#include "tools/calculator/calculator.h"
#include "tools/calculator/calculator_keys.h"
#include "tools/calculator/variable_store.h"
#include "ui/window/composite_controls.h"
#include "ui/window/window_library.h"
#include "ui/window/window_text.h"

namespace orv {

namespace {

constexpr wchar_t kContainerClass[] = L"SciCalcContainerControl";
constexpr UINT_PTR kStopTimer = 1;   // shows Stop when a calculation runs this long
constexpr UINT_PTR kGraceTimer = 2;  // keys stay inert this long after a stopped-looking run
constexpr UINT kStopDelay = 100;
constexpr UINT kGraceDelay = 200;

// Layout units.
constexpr int kPageWidth = 370;
constexpr int kPageHeight = 355;
constexpr int kKeyWidth = 38;
constexpr int kKeyHeight = 25;
constexpr int kKeyPitchX = 39;
constexpr int kKeyPitchY = 26;
constexpr int kKeyLeft = 10;
constexpr int kKeyTop = 38;
constexpr int kContainerHeight = kKeyTop + kKeyRows * kKeyPitchY + 4;
constexpr int kMargin = 5;
constexpr int kSplitterHeight = 6;
constexpr int kMinPaneHeight = 20;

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

enum class RunState { Idle, Running, RunningWithStop, Grace };

const NumberType kTypeOrder[] = {NumberType::UnsignedInteger, NumberType::Rational, NumberType::Real,
                                 NumberType::Complex};
const int kUnitOrder[] = {kAngleDegrees, kAngleRadians, kAngleGrads};

struct Page {
  HWND window = nullptr;
  HWND input = nullptr;
  HWND result = nullptr;
  HWND splitter = nullptr;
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

Page gPage;

Settings& record() { return settings(); }

void markSettingsChanged() { record().changed = true; }

// --- the input line -----------------------------------------------------------------------------

InputLine readInputLine() {
  InputLine line;
  line.text = getWindowText16(gPage.input);
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(gPage.input, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  line.selectionStart = start;
  line.selectionEnd = end;
  return line;
}

void writeInputLine(const InputLine& line) {
  gPage.settingText = true;
  if (getWindowText16(gPage.input) != line.text) setWindowText16(gPage.input, line.text);
  SendMessageW(gPage.input, EM_SETSEL, line.selectionStart, line.selectionEnd);
  SendMessageW(gPage.input, EM_SCROLLCARET, 0, 0);
  gPage.settingText = false;
}

// --- showing --------------------------------------------------------------------------------------

void refreshResultColour() { InvalidateRect(gPage.result, nullptr, TRUE); }

void turnGrey() {
  gPage.state.resultShown = false;
  refreshResultColour();
}

void updateKeyEnabling() {
  for (int p = 0; p < kKeyPositions; ++p) {
    if (!gPage.keys[p]) continue;
    const bool enabled = gPage.run == RunState::Idle ? isKeyEnabled(gPage.codes[p], gPage.state)
                                                     : IsWindowEnabled(gPage.keys[p]) != 0;
    EnableWindow(gPage.keys[p], enabled);
  }
  EnableWindow(gPage.marker, gPage.state.resultShown);
}

void showResult() {
  CalculatorPage& s = gPage.state;
  s.settings.groupDigits = record().groupCalculator;
  showStoredResult(s);
  setWindowText16(gPage.result, s.resultBox);
  if (s.digitsShown >= 0) setDigitCount(gPage.digits, static_cast<int>(s.digitsShown));
  refreshResultColour();
}

void rebuildKeys() {
  const CalculatorSettings& s = gPage.state.settings;
  const bool oldSystem = uiSystemVersion() != 0 && uiSystemVersion() < 0x600;
  for (int p = 0; p < kKeyPositions; ++p) {
    if (!gPage.keys[p]) continue;
    const CalculatorKey key = calculatorKey(p, s.numberType, s.angleUnit, s.lowerCaseHex, oldSystem);
    gPage.codes[p] = key.code;
    gPage.groups[p] = key.group;
    gPage.fonts[p] = key.font;
    setWindowText16(gPage.keys[p], key.label);
    InvalidateRect(gPage.keys[p], nullptr, FALSE);
  }
}

void checkOption(HWND const* options, int count, int chosen) {
  for (int i = 0; i < count; ++i) {
    SendMessageW(options[i], BM_SETCHECK, i == chosen ? BST_CHECKED : BST_UNCHECKED, 0);
    InvalidateRect(options[i], nullptr, TRUE);
  }
}

int typeIndex(NumberType type) {
  for (int i = 0; i < 4; ++i)
    if (kTypeOrder[i] == type) return i;
  return 2;
}

// Everything that depends on the number type: keys, which selectors show, the options.
void applyNumberType() {
  CalculatorSettings& s = gPage.state.settings;
  applyCalculatorSettings(s);
  const bool integer = s.numberType == NumberType::UnsignedInteger;
  const bool decimal = s.numberType == NumberType::Real || s.numberType == NumberType::Complex;
  checkOption(gPage.typeOptions, 4, typeIndex(s.numberType));
  rebuildKeys();
  showControl(gPage.precisionLabel, !integer);
  showControl(gPage.precision, !integer);
  for (HWND o : gPage.unitOptions) showControl(o, decimal);
  showControl(gPage.digits, integer);
  showControl(gPage.base, integer);
  showControl(gPage.caseKey, integer);
  if (integer) setDigitCount(gPage.digits, 0);
  turnGrey();
  updateKeyEnabling();
}

// --- running --------------------------------------------------------------------------------------

void enableSelectors(bool enable) {
  for (HWND o : gPage.typeOptions) EnableWindow(o, enable);
  for (HWND o : gPage.unitOptions) EnableWindow(o, enable);
  EnableWindow(gPage.precision, enable);
  EnableWindow(upDownEdit(gPage.precision), enable);
  EnableWindow(gPage.base, enable);
  EnableWindow(numberBaseList(gPage.base), enable);
  EnableWindow(gPage.caseKey, enable);
}

void enterIdle() {
  KillTimer(gPage.window, kStopTimer);
  KillTimer(gPage.window, kGraceTimer);
  gPage.run = RunState::Idle;
  enableSelectors(true);
  setRunning(gPage.window, false);
  updateKeyEnabling();
}

void showStopKey() {
  gPage.stopLabel = getWindowText16(gPage.keys[0]).substr(0, 7);
  setWindowText16(gPage.keys[0], uiText(kSlotStop));
  for (int p = 1; p < kKeyPositions; ++p) {
    gPage.disabledForStop[p] = gPage.keys[p] && IsWindowEnabled(gPage.keys[p]);
    if (gPage.disabledForStop[p]) EnableWindow(gPage.keys[p], FALSE);
  }
  InvalidateRect(gPage.keys[0], nullptr, FALSE);
  gPage.run = RunState::RunningWithStop;
}

void restoreFromStop() {
  setWindowText16(gPage.keys[0], gPage.stopLabel);
  for (int p = 1; p < kKeyPositions; ++p)
    if (gPage.disabledForStop[p]) EnableWindow(gPage.keys[p], TRUE);
  InvalidateRect(gPage.keys[0], nullptr, FALSE);
}

void startCalculating() {
  InputLine line = readInputLine();
  const std::u16string formula = startCalculation(gPage.state, line);
  writeInputLine(line);
  refreshResultColour();
  rememberFormula(gPage.history, formula);
  gPage.run = RunState::Running;
  enableSelectors(false);
  setRunning(gPage.window, true);
  SetTimer(gPage.window, kStopTimer, kStopDelay, nullptr);
  gPage.pendingResult = startJob<CalculationResult>(
      windowWorkerPage(gPage.window),
      prepareCalculation(gPage.state, formula, variableStore().records), runCalculation);
}

void completeCalculating() {
  CalculatorPage& s = gPage.state;
  KillTimer(gPage.window, kStopTimer);
  const std::shared_ptr<CalculationResult> result = std::move(gPage.pendingResult);
  const NumberType typeAtStart = s.settings.numberType;
  if (!takeStopRequest() && result) applyCalculation(s, *result);
  s.settings.groupDigits = record().groupCalculator;
  if (finishCalculation(s)) {
    setWindowText16(gPage.result, s.resultBox);
    if (s.digitsShown >= 0) setDigitCount(gPage.digits, static_cast<int>(s.digitsShown));
    showControl(gPage.marker, s.resultInexact);
  }
  refreshResultColour();
  if (s.settings.numberType != typeAtStart) {
    // A rational formula that needed reals: the page stays real.
    record().numberType = static_cast<std::uint32_t>(s.settings.numberType);
    markSettingsChanged();
    const bool shown = s.resultShown;
    applyNumberType();
    s.resultShown = shown;
  }
  if (gPage.run == RunState::RunningWithStop) {
    restoreFromStop();
    gPage.run = RunState::Grace;
    SetTimer(gPage.window, kGraceTimer, kGraceDelay, nullptr);
  } else {
    enterIdle();
  }
  updateKeyEnabling();
  reportPendingError();
}

// --- keys -----------------------------------------------------------------------------------------

// A key by its code, whether clicked or standing for Enter or Escape in the input line.
void pressKey(int code) {
  if (gPage.run != RunState::Idle) {
    if (code == kKeyClearAll && gPage.run == RunState::RunningWithStop) requestStop();
    return;
  }
  CalculatorPage& s = gPage.state;
  applyCalculatorSettings(s.settings);
  clearAppError();
  InputLine line = readInputLine();
  switch (pressCalculatorKey(s, line, code)) {
    case KeyOutcome::Edited:
      writeInputLine(line);
      if (code == kKeyClearAll) {
        setWindowText16(gPage.result, u"");
        showControl(gPage.marker, false);
        if (s.settings.numberType == NumberType::UnsignedInteger) setDigitCount(gPage.digits, 0);
      }
      refreshResultColour();
      break;
    case KeyOutcome::Calculate: startCalculating(); return;
    case KeyOutcome::ShowAgain: showResult(); break;
    case KeyOutcome::ShowVariables: showVariablesWindow(); break;
    case KeyOutcome::Unknown: break;
  }
  updateKeyEnabling();
  reportPendingError();
}

int keyPosition(HWND key) {
  for (int p = 0; p < kKeyPositions; ++p)
    if (gPage.keys[p] == key) return p;
  return -1;
}

void drawKey(const DRAWITEMSTRUCT& item) {
  const int p = keyPosition(item.hwndItem);
  if (p < 0) return;
  RECT r = item.rcItem;
  UINT state = DFCS_BUTTONPUSH;
  if (item.itemState & ODS_SELECTED) state |= DFCS_PUSHED;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  DrawFrameControl(item.hDC, &r, DFC_BUTTON, state);
  const std::u16string label = getWindowText16(item.hwndItem);
  if (!label.empty()) {
    SetBkMode(item.hDC, TRANSPARENT);
    const int group = gPage.groups[p] >= 0 && gPage.groups[p] <= 6 ? gPage.groups[p] : 0;
    SetTextColor(item.hDC, disabled ? GetSysColor(COLOR_GRAYTEXT) : kGroupColours[group]);
    HGDIOBJ old = SelectObject(item.hDC, gPage.keyFont[gPage.fonts[p]]);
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

void chooseNumberType(int index) {
  if (gPage.run != RunState::Idle) return;
  CalculatorSettings& s = gPage.state.settings;
  applyCalculatorSettings(s);
  s.numberType = kTypeOrder[index];
  record().numberType = static_cast<std::uint32_t>(s.numberType);
  markSettingsChanged();
  applyNumberType();
}

void chooseAngleUnit(int index) {
  if (gPage.run != RunState::Idle) return;
  CalculatorSettings& s = gPage.state.settings;
  applyCalculatorSettings(s);
  s.angleUnit = kUnitOrder[index];
  record().angleUnit = static_cast<std::uint32_t>(s.angleUnit);
  markSettingsChanged();
  checkOption(gPage.unitOptions, 3, index);
  rebuildKeys();
}

void precisionChanged(HWND, int value) {
  if (gPage.run != RunState::Idle) return;
  CalculatorSettings& s = gPage.state.settings;
  if (value < 1 || value > kCalculatorMaxDigits) return;
  s.digitCount = value;
  applyCalculatorSettings(s);
  record().decimalPrecision = value;
  markSettingsChanged();
  turnGrey();
  updateKeyEnabling();
}

void outputBaseChanged(int base) {
  if (gPage.run != RunState::Idle) return;
  CalculatorSettings& s = gPage.state.settings;
  applyCalculatorSettings(s);
  s.outputBase = base;
  record().outputBase = base;
  markSettingsChanged();
  if (gPage.state.resultShown) showResult();
  updateKeyEnabling();
}

void toggleLetterCase() {
  if (gPage.run != RunState::Idle) return;
  CalculatorSettings& s = gPage.state.settings;
  applyCalculatorSettings(s);
  s.lowerCaseHex = !s.lowerCaseHex;
  record().lowerCaseHex = s.lowerCaseHex;
  markSettingsChanged();
  rebuildKeys();
  if (gPage.state.resultShown && outputBaseOf(s) == 16) showResult();
  updateKeyEnabling();
}

// --- handlers -------------------------------------------------------------------------------------

LRESULT CALLBACK containerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      const auto from = reinterpret_cast<HWND>(lParam);
      if (HIWORD(wParam) != BN_CLICKED) break;
      const int p = keyPosition(from);
      if (p >= 0) {
        pressKey(gPage.codes[p]);
        return 0;
      }
      for (int i = 0; i < 4; ++i)
        if (from == gPage.typeOptions[i]) chooseNumberType(i);
      for (int i = 0; i < 3; ++i)
        if (from == gPage.unitOptions[i]) chooseAngleUnit(i);
      if (from == gPage.caseKey) toggleLetterCase();
      return 0;
    }
    case WM_DRAWITEM:
      drawKey(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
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
LRESULT inputHandler(HWND, UINT message, WPARAM wParam, LPARAM, bool* callDefault) {
  const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  switch (message) {
    case WM_KEYDOWN:
      if (wParam == VK_RETURN && !ctrl) {
        *callDefault = false;
        pressKey(kKeyEquals);
        return 0;
      }
      if (wParam == VK_ESCAPE) {
        *callDefault = false;
        pressKey(kKeyClearFormula);
        return 0;
      }
      if (ctrl && (wParam == VK_UP || wParam == VK_DOWN)) {
        *callDefault = false;
        std::u16string formula;
        if (gPage.run == RunState::Idle && recallFormula(gPage.history, wParam == VK_UP, formula)) {
          InputLine line{formula, formula.size(), formula.size()};
          writeInputLine(line);
          gPage.state.inputEdited = true;
          turnGrey();
          updateKeyEnabling();
        }
        return 0;
      }
      if (wParam == VK_DELETE) turnGrey();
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
        turnGrey();
        gPage.history.position = -1;  // an edited recall is a new input
        updateKeyEnabling();
      }
      break;
    case WM_PASTE:
    case WM_CLEAR:
    case WM_CUT:
      turnGrey();
      updateKeyEnabling();
      break;
    case WM_SETFOCUS:
    case WM_LBUTTONDOWN:  // also a click into the line that already has the focus
      gPage.state.inputEdited = true;
      break;
    default: break;
  }
  return 0;
}

void copyToClipboard(HWND owner, const std::u16string& text) {
  if (!OpenClipboard(owner)) return;
  EmptyClipboard();
  const std::size_t bytes = (text.size() + 1) * sizeof(char16_t);
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    if (void* target = GlobalLock(memory)) {
      CopyMemory(target, text.c_str(), bytes);
      GlobalUnlock(memory);
      if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
    } else {
      GlobalFree(memory);
    }
  }
  CloseClipboard();
}

// The result box is read only; copying with nothing selected takes the whole result.
LRESULT resultHandler(HWND box, UINT message, WPARAM, LPARAM, bool* callDefault) {
  if (message == WM_COPY) {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    if (start == end) {
      *callDefault = false;
      copyToClipboard(box, getWindowText16(box));
    }
  }
  if (message == WM_PASTE || message == WM_CLEAR || message == WM_CUT) *callDefault = false;
  return 0;
}

void layoutPage() {
  RECT client;
  GetClientRect(gPage.window, &client);
  const int margin = scaleToPixels(kMargin);
  const int width = client.right - 2 * margin;
  const int containerHeight = scaleToPixels(kContainerHeight);
  const int top = client.bottom - containerHeight;
  MoveWindow(gPage.container, 0, top, client.right, containerHeight, TRUE);
  // The input line keeps its height; the result box takes the rest, each at least the minimum.
  RECT inputRect;
  GetWindowRect(gPage.input, &inputRect);
  const int minimum = scaleToPixels(kMinPaneHeight);
  const int splitter = scaleToPixels(kSplitterHeight);
  const int panes = top - 2 * margin - splitter;
  int inputHeight = inputRect.bottom - inputRect.top;
  if (inputHeight > panes - minimum) inputHeight = panes - minimum;
  if (inputHeight < minimum) inputHeight = minimum;
  const int resultHeight = panes - inputHeight > minimum ? panes - inputHeight : minimum;
  MoveWindow(gPage.input, margin, margin, width, inputHeight, TRUE);
  MoveWindow(gPage.splitter, margin, margin + inputHeight, width, splitter, TRUE);
  MoveWindow(gPage.result, margin, margin + inputHeight + splitter, width, resultHeight, TRUE);
}

bool splitterMoving(HWND, int delta) {
  RECT a;
  RECT b;
  GetWindowRect(gPage.input, &a);
  GetWindowRect(gPage.result, &b);
  const int inputHeight = a.bottom - a.top + delta;
  const int resultHeight = b.bottom - b.top - delta;
  const int minimum = scaleToPixels(kMinPaneHeight);
  if (inputHeight < minimum || resultHeight < minimum) return false;
  MapWindowPoints(nullptr, gPage.window, reinterpret_cast<POINT*>(&b), 2);
  SetWindowPos(gPage.input, nullptr, 0, 0, a.right - a.left, inputHeight, SWP_NOMOVE | SWP_NOZORDER);
  SetWindowPos(gPage.result, nullptr, b.left, b.top + delta, b.right - b.left, resultHeight, SWP_NOZORDER);
  return true;
}

LRESULT pageHandler(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool* callDefault) {
  switch (message) {
    case WM_SIZE:
      if (gPage.container) layoutPage();
      break;
    case WM_TIMER:
      if (wParam == kStopTimer) {
        KillTimer(window, kStopTimer);
        if (gPage.run == RunState::Running) showStopKey();
        *callDefault = false;
      } else if (wParam == kGraceTimer) {
        if (gPage.run == RunState::Grace) enterIdle();
        *callDefault = false;
      }
      break;
    case WM_CTLCOLORSTATIC:
      if (reinterpret_cast<HWND>(lParam) == gPage.result) {
        // Read-only boxes ask for the static colours: black for the current result, grey else.
        *callDefault = false;
        const auto dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, gPage.state.resultShown ? RGB(0, 0, 0) : GetSysColor(COLOR_GRAYTEXT));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
      }
      break;
    case WM_CLOSE:
      *callDefault = false;
      if (gPage.run == RunState::Idle) hideToolWindow(window, nullptr);
      return 0;
    default:
      if (message == kWorkerMessage && wParam == kWorkerEnded) {
        *callDefault = false;
        completeCalculating();
        return 0;
      }
      break;
  }
  return 0;
}

HFONT makeFont(const wchar_t* face, int units) {
  return CreateFontW(-scaleToPixels(units), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH, face);
}

// The page checks its options itself: the system's automatic option buttons would treat all
// option buttons of the container as one group.
HWND optionButton(HWND parent, int x, int y, const wchar_t* label) {
  HWND option = createRadioButton(parent, x, y, 46, 16, label);
  SetWindowLongW(option, GWL_STYLE, (GetWindowLongW(option, GWL_STYLE) & ~0xF) | BS_RADIOBUTTON);
  return option;
}

bool gContainerRegistered = false;

void buildContainer() {
  registerWindowClass(&gContainerRegistered, kContainerClass, containerProc, 0, 0,
                      reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  gPage.container = CreateWindowExW(WS_EX_CONTROLPARENT, kContainerClass, L"", WS_CHILD | WS_VISIBLE,
                                    0, 0, scaleToPixels(kPageWidth), scaleToPixels(kContainerHeight),
                                    gPage.window, nullptr, uiInstance(), nullptr);
  subclassControl(gPage.container, nullptr);
  HWND c = gPage.container;
  // Row 1: the number types; row 2: the angle units, or for integers "Aa" and the digit count.
  const int typeSlots[] = {0, kSlotCalculatorRational, kSlotCalculatorReal, kSlotCalculatorComplex};
  for (int i = 0; i < 4; ++i)
    gPage.typeOptions[i] = optionButton(c, kKeyLeft + 47 * i, 2, i == 0 ? L"uint" : asWide(uiText(typeSlots[i])));
  gPage.precisionLabel = createLabel(c, 200, 4, 86, 15, asWide(uiText(kSlotPrecision)), SS_RIGHT);
  const wchar_t* units[] = {L"deg", L"rad", L"gon"};
  for (int i = 0; i < 3; ++i) gPage.unitOptions[i] = optionButton(c, kKeyLeft + 47 * i, 19, units[i]);
  gPage.precision = createNumericUpDown(c, 290, 1, 60, 21);
  setUpDownRange(gPage.precision, 1, static_cast<int>(kCalculatorMaxDigits));
  setUpDownHandler(gPage.precision, precisionChanged);
  gPage.caseKey = createButton(c, kKeyLeft, 19, 30, 17, L"Aa", 0);
  gPage.digits = createDigitCountControl(c, 50, 19, 0);
  setDigitCountCaption(gPage.digits, asWide(uiText(kSlotDigits)));
  gPage.base = createNumberBaseControl(c, 200, 0, kBaseTwoLineCaption | kBaseOfferBinary | kBaseOfferOctal);
  resizeControl(gPage.base, 120, 36);  // the keypad starts below; the caption needs the width
  setNumberBaseCaption(gPage.base, asWide(uiText(kSlotOutputBase)));
  setControlWidth(numberBaseLabel(gPage.base), 70);
  setNumberBaseHandler(gPage.base, outputBaseChanged);
  for (int p = 0; p < kKeyCount; ++p) {
    const int row = p / kKeyColumns;
    const int column = p % kKeyColumns;
    HWND key = createButton(c, kKeyLeft + column * kKeyPitchX, kKeyTop + row * kKeyPitchY, kKeyWidth,
                            kKeyHeight, L"", BS_CENTER);
    SetWindowLongW(key, GWL_STYLE, (GetWindowLongW(key, GWL_STYLE) & ~0xF) | BS_OWNERDRAW);
    gPage.keys[p] = key;
  }
  // The inexact marker sits in the free cells after the last key.
  gPage.marker = createLabel(c, kKeyLeft + 4 * kKeyPitchX + 6, kKeyTop + 7 * kKeyPitchY + 5, 30, 16,
                             L"[ ]", SS_LEFT);
  showControl(gPage.marker, false);
}

}  // namespace

HWND calculatorInputLine() { return gPage.input; }
const std::u16string& calculatorAnswerText() { return gPage.state.answerText; }
void markCalculatorInputEdited() {
  gPage.state.inputEdited = true;
  turnGrey();
  updateKeyEnabling();
}

HWND createCalculatorWindow(HWND owner) {
  if (gPage.window) return gPage.window;
  gPage.window = createDialogWindow(owner, kPageWidth, kPageHeight,
                                    asWide(uiText(kSlotCalculatorTitle)), pageHandler, kToolWindowStyle, 0);
  if (!gPage.window) return nullptr;
  gPage.boxFont = makeFont(L"Verdana", 19);
  gPage.keyFont[kKeyFontVerdana] = makeFont(L"Verdana", 11);
  gPage.keyFont[kKeyFontConsolas] = makeFont(L"Consolas", 15);
  gPage.keyFont[kKeyFontConsolasLarge] = makeFont(L"Consolas", 19);
  const DWORD boxStyle = ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL;
  gPage.input = createEdit(gPage.window, kMargin, kMargin, kPageWidth - 2 * kMargin, 40, L"", boxStyle,
                           WS_EX_CLIENTEDGE);
  registerSplitterClass();
  gPage.splitter = CreateWindowExW(0, kSplitterClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                                   gPage.window, nullptr, uiInstance(), nullptr);
  setSplitterOrientation(gPage.splitter, 0);
  setSplitterMovingEvent(gPage.splitter, splitterMoving);
  gPage.result = createEdit(gPage.window, kMargin, 60, kPageWidth - 2 * kMargin, 40, L"",
                            boxStyle | ES_READONLY, WS_EX_CLIENTEDGE);
  for (HWND box : {gPage.input, gPage.result})
    SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(gPage.boxFont), FALSE);
  setControlHandler(gPage.input, inputHandler);
  setControlHandler(gPage.result, resultHandler);
  buildContainer();

  CalculatorSettings& s = gPage.state.settings;
  s = calculatorSettingsFrom(record());
  checkOption(gPage.unitOptions, 3, s.angleUnit - 1);
  setUpDownValue(gPage.precision, static_cast<int>(s.digitCount));
  refreshUpDown(gPage.precision, true, false);
  selectNumberBase(gPage.base, s.outputBase);
  applyNumberType();
  InputLine empty;
  pressCalculatorKey(gPage.state, empty, kKeyClearAll);
  updateKeyEnabling();
  layoutPage();
  return gPage.window;
}

}  // namespace orv

// The window "Solve algebraic equations": degree, mode, result type, precision and multiplicity
// controls, the coefficient grid (a_n on top) and the results box. Start, the worker and the
// result lines are the portable page logic's; this file only moves texts between it and the
// controls and runs the worker through the shared page glue.
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/app_error.h"
#include "app/page_win.h"
#include "app/runner.h"
#include "app/settings.h"
#include "app/shell_win.h"
#include "app/ui_text.h"
#include "app/unicode.h"
#include "tools/equations/equation_graph.h"
#include "tools/equations/equation_page_logic.h"
#include "ui/grid/grid.h"
#include "ui/window/window_library.h"
#include "ui/window/window_text.h"

namespace orv {
namespace {

constexpr int kClientWidth = 505;
constexpr int kClientHeight = 390;
constexpr int kInitialDegree = 2;
constexpr int kInitialDigits = 10;
constexpr UINT_PTR kIdleTimer = 1000;
constexpr UINT kIdleDelay = 200;  // ms after completion before Solve is offered again
constexpr int kComboListHeight = 100;
// Wider than the 105 units the texts need with Segoe UI: "Näherungswert" in Wine's substitute
// font needs 132; the labels beside the combo boxes and the grid move right by 30.
constexpr int kComboWidth = 132;

struct EquationsWindow {
  HWND window = nullptr;
  HWND degree = nullptr;
  HWND mode = nullptr;
  HWND resultType = nullptr;
  HWND precision = nullptr;
  HWND multiplicity = nullptr;
  HWND prompt = nullptr;
  HWND grid = nullptr;
  HWND results = nullptr;
  HWND solve = nullptr;
  HWND clear = nullptr;
  HWND graph = nullptr;
  HWND close = nullptr;
  int gridLeft = 0;    // right of the labels beside the controls, at least the layout's
  int closeWidth = 0;  // as wide as "Close" needs in the window's language
  int gridDegree = -1;
  // "Graph" in the complex mode solves first; the roots go to the graph window once idle.
  bool graphAfterSolve = false;
  std::vector<std::u16string> solvedCells;
  std::unique_ptr<GraphRequest> graphRequest;
  EquationRun run;
  std::shared_ptr<RootList> pendingRoots;  // the worker's result; read at completion only
};

void placeInBox(HWND control, const LayoutBox& box) {
  placeControl(control, box.x, box.y, box.width, box.height);
}

// The prompt gets the height of its longest text at any degree, in the window's language and
// width; the grid starts below it.
void fitPrompt(const EquationsWindow& w, EquationLayout& l) {
  int needed = 0;
  char16_t prompt[kPromptCapacity + 1];
  for (int degree = 1; degree <= kMaxEquationDegree; ++degree) {
    equationPrompt(degree, prompt);
    needed = std::max(needed, labelTextHeight(w.prompt, prompt, l.prompt.width));
  }
  const int extra = std::max(needed - l.prompt.height, 0);
  l.prompt.height += extra;
  // One unit more below a taller prompt, so that it and the grid stay apart in pixels.
  const int push = extra > 0 ? extra + 1 : 0;
  l.grid.y += push;
  l.grid.height = std::max(l.grid.height - push, 40);
}

// A box moved right to x, keeping its right edge.
void startAt(LayoutBox& box, int x) {
  box.width -= x - box.x;
  box.x = x;
}

void layout(const EquationsWindow& w, int widthPixels, int heightPixels) {
  const int width = scaleToUnits(widthPixels);
  EquationLayout l = equationLayout(width, scaleToUnits(heightPixels));
  startAt(l.prompt, std::max(l.prompt.x, w.gridLeft));
  startAt(l.grid, std::max(l.grid.x, w.gridLeft));
  fitPrompt(w, l);
  placeInBox(w.prompt, l.prompt);
  placeInBox(w.grid, l.grid);
  placeInBox(w.results, l.results);
  moveControl(w.solve, 10, l.buttonTop);
  moveControl(w.clear, 90, l.buttonTop);
  moveControl(w.graph, 170, l.buttonTop);
  moveControl(w.close, std::min(l.closeLeft, width - 10 - w.closeWidth), l.buttonTop);
  InvalidateRect(w.window, nullptr, TRUE);
}

// The degree control's change: rows come and go at the top, the prompt and the precision limit
// follow.
void rebuildGrid(EquationsWindow& w, int degree) {
  if (degree == w.gridDegree) return;
  char16_t prompt[kPromptCapacity + 1];
  equationPrompt(degree, prompt);
  SetWindowTextW(w.prompt, asWide(prompt));
  char16_t name[kRowHeaderCapacity + 1];
  for (const CoefficientRowStep& step : coefficientRowSteps(w.gridDegree, degree)) {
    if (step.insert) {
      coefficientName(step.k, name);
      insertGridRow(w.grid, 0, name);
    } else {
      deleteGridRow(w.grid, 0);
    }
  }
  const int upper = static_cast<int>(precisionUpperLimit(degree));
  const int digits = upDownValue(w.precision);
  setUpDownRange(w.precision, static_cast<int>(kMinEquationDigits), upper);
  if (digits > upper) {
    setUpDownValue(w.precision, upper);
    refreshUpDown(w.precision, true, false);
  }
  w.gridDegree = degree;
  refreshGrid(w.grid);
  if (appErrorCode() == kAppErrStringBufferOverflow) reportPendingError();  // a cut text
}

void degreeChanged(HWND control, int value) {
  rebuildGrid(*pageRecord<EquationsWindow>(control), value);
}

void setButtonText(HWND button, int slot) {
  SetWindowTextW(button, asWide(uiText(slot)));
}

// While the worker runs nothing that reads or reports the error record may be used: the inputs
// are disabled, the results box stays readable.
void enableInputs(const EquationsWindow& w, bool enable) {
  for (HWND control : {w.degree, upDownEdit(w.degree), w.mode, w.resultType, w.precision,
                       upDownEdit(w.precision), w.multiplicity, w.grid, w.clear, w.graph})
    EnableWindow(control, enable);
}

void start(EquationsWindow& w) {
  if (otherPageRunning(w.window)) return;
  SetWindowTextW(w.results, L"");
  EquationSettings settings;
  settings.exact = SendMessageW(w.resultType, CB_GETCURSEL, 0, 0) == 1;
  settings.degree = upDownValue(w.degree);
  settings.complexMode = SendMessageW(w.mode, CB_GETCURSEL, 0, 0) == 1;
  settings.digits = upDownValue(w.precision);
  settings.multiplicity = SendMessageW(w.multiplicity, BM_GETCHECK, 0, 0) == BST_CHECKED;
  settings.groupDigits = orv::settings().groupEquations;
  // The grid may still hold rows of another degree when the up-down's text was typed.
  rebuildGrid(w, settings.degree);
  std::vector<std::u16string> cells;
  for (int row = 0; row <= settings.degree; ++row) cells.push_back(gridCellText(w.grid, 0, row));
  w.solvedCells = cells;
  const std::vector<std::u16string_view> views(cells.begin(), cells.end());
  if (startEquation(w.run, settings, views.data())) {
    setRunning(w.window, true);
    setButtonText(w.solve, kSlotStop);
    enableInputs(w, false);
    w.pendingRoots = startJob<RootList>(windowWorkerPage(w.window), w.run, runEquationWorker);
    return;
  }
  w.graphAfterSolve = false;
  reportPendingError();
}

// The polynomial of the grid in the graph window; in the complex mode its roots in the plane,
// after solving.
void showGraph(EquationsWindow& w) {
  if (SendMessageW(w.mode, CB_GETCURSEL, 0, 0) == 1) {
    w.graphAfterSolve = true;
    start(w);
    return;
  }
  std::vector<std::u16string> cells;
  const int degree = std::min(upDownValue(w.degree), gridRowCount(w.grid) - 1);
  for (int row = 0; row <= degree; ++row) cells.push_back(gridCellText(w.grid, 0, row));
  requestGraph(equationGraphRequest(cells));
}

void completion(EquationsWindow& w) {
  const std::shared_ptr<RootList> roots = std::move(w.pendingRoots);
  const bool stopped = takeStopRequest();
  if (!stopped && roots) w.run.roots = *roots;
  if (w.graphAfterSolve && !stopped && roots && appErrorCode() == 0)
    w.graphRequest = std::make_unique<GraphRequest>(equationPlaneRequest(w.solvedCells, w.run));
  w.graphAfterSolve = false;
  std::u16string results;
  completeEquation(w.run, results);
  appendToEdit(w.results, asWide(results.c_str()));
  reportPendingError();
  SetTimer(w.window, kIdleTimer, kIdleDelay, nullptr);
}

void becomeIdle(EquationsWindow& w) {
  KillTimer(w.window, kIdleTimer);
  setRunning(w.window, false);
  setButtonText(w.solve, kSlotSolve);
  enableInputs(w, true);
  if (const std::unique_ptr<GraphRequest> request = std::move(w.graphRequest)) requestGraph(*request);
}

void clearPage(const EquationsWindow& w) {
  const int degree = upDownValue(w.degree);
  for (int row = 0; row <= degree && row < gridRowCount(w.grid); ++row)
    setGridCellText(w.grid, 0, row, u"");
  refreshGrid(w.grid);
  SetWindowTextW(w.results, L"");
}

LRESULT pageHandler(EquationsWindow& w, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                    bool* callDefault) {
  switch (message) {
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED && w.close != nullptr) layout(w, LOWORD(lParam), HIWORD(lParam));
      break;
    case WM_CLOSE:
      if (isRunning(window)) requestStop();
      hideToolWindow(window, mainWindow());
      *callDefault = false;
      return 0;
    case WM_COMMAND: {
      if (HIWORD(wParam) != BN_CLICKED) break;
      const auto control = reinterpret_cast<HWND>(lParam);
      if (control == w.solve) {
        if (isRunning(window))
          requestStop();
        else
          start(w);
      } else if (control == w.clear) {
        clearPage(w);
      } else if (control == w.graph) {
        if (!isRunning(window)) showGraph(w);
      } else if (control == w.close) {
        PostMessageW(window, WM_CLOSE, 0, 0);
      }
      break;
    }
    case kWorkerMessage:
      if (wParam == kWorkerEnded) completion(w);
      *callDefault = false;
      return 0;
    case WM_TIMER:
      if (wParam != kIdleTimer) break;
      becomeIdle(w);
      *callDefault = false;
      return 0;
    default:
      break;
  }
  return 0;
}

// The order of the two entries matters: start takes index 1 as complex mode or as exact result.
HWND comboBox(HWND parent, int y, int first, int second) {
  HWND combo = createComboBox(parent, 10, y, kComboWidth, kComboListHeight);
  SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(asWide(uiText(first))));
  SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(asWide(uiText(second))));
  SendMessageW(combo, CB_SETCURSEL, 0, 0);
  return combo;
}

// One column of coefficients, a_n on top; the rows follow the degree.
HWND createGrid(HWND parent) {
  const LayoutBox box = equationLayout(kClientWidth, kClientHeight).grid;
  const PageGridColumn column[] = {{}};
  return createPageGrid(parent,
                        {.x = box.x,
                         .y = box.y,
                         .width = box.width,
                         .height = box.height,
                         .fillLastColumn = true,
                         .rowTitleWidth = 40},
                        column);
}

}  // namespace

HWND createEquationsWindow(HWND owner) {
  constexpr DWORD kStyle = kToolWindowStyle | WS_CLIPCHILDREN;
  EquationsWindow* created = createPageWindow<EquationsWindow, pageHandler>(
      owner, kClientWidth, kClientHeight, asWide(uiText(kSlotEquationsTitle)), kStyle, 0);
  if (created == nullptr) return nullptr;
  EquationsWindow& w = *created;
  HWND page = w.window;

  // The numeric fields are wide enough for their largest value in wider fonts too.
  w.degree = createNumericUpDown(page, 10, 10, 48, 20);
  setUpDownRange(w.degree, 1, kMaxEquationDegree);
  setUpDownValue(w.degree, kInitialDegree);
  refreshUpDown(w.degree, true, false);
  HWND degreeLabel = createSlotLabel(page, 62, 12, 70, 20, kSlotDegree);
  w.mode = comboBox(page, 42, kSlotEquationsReal, kSlotEquationsComplex);
  w.resultType = comboBox(page, 76, kSlotApproximation, kSlotExactValue);
  // Both lists as wide as the wider one needs, their labels beside them.
  const int comboWidth = std::max(widenListToEntries(w.mode), widenListToEntries(w.resultType));
  setControlWidth(w.mode, comboWidth);
  setControlWidth(w.resultType, comboWidth);
  const int comboLabelX = 10 + comboWidth + 3;
  HWND modeLabel = createSlotLabel(page, comboLabelX, 45, 84, 20, kSlotEquationsMode);
  HWND resultTypeLabel = createSlotLabel(page, comboLabelX, 79, 84, 20, kSlotResultType);
  w.precision = createNumericUpDown(page, 10, 110, 66, 20);
  setUpDownRange(w.precision, static_cast<int>(kMinEquationDigits), 2000);
  setUpDownValue(w.precision, kInitialDigits);
  refreshUpDown(w.precision, true, false);
  HWND precisionLabel = createSlotLabel(page, 80, 112, 100, 20, kSlotPrecision);
  w.multiplicity = createCheckBox(page, 10, 140, 120, 20, asWide(uiText(kSlotMultiplicity)));
  widenToText(w.multiplicity);
  SendMessageW(w.multiplicity, BM_SETCHECK, BST_CHECKED, 0);
  w.prompt = createLabel(page, 230, 10, 265, 38, L"", SS_LEFT);
  w.grid = createGrid(page);
  w.results = createEdit(page, 10, 166, 485, 177, L"",
                         ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL,
                         WS_EX_CLIENTEDGE);
  w.solve = createButton(page, 10, 357, 75, 25, asWide(uiText(kSlotSolve)), BS_PUSHBUTTON);
  w.clear = createButton(page, 90, 357, 75, 25, asWide(uiText(kSlotClear)), BS_PUSHBUTTON);
  w.graph = createButton(page, 170, 357, 75, 25, asWide(uiText(kSlotGraphButton)), BS_PUSHBUTTON);
  w.close = createButton(page, 420, 357, 75, 25, asWide(uiText(kSlotClose)), BS_PUSHBUTTON);
  w.closeWidth = widenToText(w.close);
  // The prompt and the grid keep a gap from the longest label's text ("Ergebnistyp").
  const struct {
    HWND label;
    int x;
  } labels[] = {{degreeLabel, 62}, {modeLabel, comboLabelX}, {resultTypeLabel, comboLabelX}, {precisionLabel, 80}};
  for (const auto& l : labels) {
    widenToText(l.label);
    w.gridLeft = std::max(w.gridLeft, l.x + controlTextWidth(l.label) + 8);
  }
  // Enter in a field solves, as Start does in the other tools.
  setDefaultButton(page, w.solve);

  rebuildGrid(w, kInitialDegree);
  setUpDownHandler(w.degree, degreeChanged);
  RECT client;
  GetClientRect(page, &client);
  layout(w, client.right, client.bottom);
  return page;
}

}  // namespace orv

// The window "Solve algebraic equations": degree, mode, result type, precision and multiplicity
// controls, the coefficient grid (a_n on top) and the results box. Start, the worker and the
// result lines are the portable page logic's; this file only moves texts between it and the
// controls and runs the worker through the shared page glue.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_error.h"
#include "app/page_win.h"
#include "app/runner.h"
#include "app/shell_win.h"
#include "app/ui_text.h"
#include "app/unicode.h"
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
// Wider than the 105 units the texts need with Segoe UI: "Approximation" in Wine's substitute
// font needs 128; the labels beside the combo boxes and the grid move right by 30.
constexpr int kComboWidth = 128;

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
  HWND close = nullptr;
  int gridDegree = -1;
  EquationRun run;
  std::shared_ptr<RootList> pendingRoots;  // the worker's result; read at completion only
};

EquationsWindow gPage;

void placeInBox(HWND control, const LayoutBox& box) {
  placeControl(control, box.x, box.y, box.width, box.height);
}

void layout(int widthPixels, int heightPixels) {
  const EquationLayout l = equationLayout(scaleToUnits(widthPixels), scaleToUnits(heightPixels));
  placeInBox(gPage.prompt, l.prompt);
  placeInBox(gPage.grid, l.grid);
  placeInBox(gPage.results, l.results);
  moveControl(gPage.solve, 10, l.buttonTop);
  moveControl(gPage.clear, 90, l.buttonTop);
  moveControl(gPage.close, l.closeLeft, l.buttonTop);
  InvalidateRect(gPage.window, nullptr, TRUE);
}

// The degree control's change: rows come and go at the top, the prompt and the precision limit
// follow.
void rebuildGrid(int degree) {
  if (degree == gPage.gridDegree) return;
  char16_t prompt[kPromptCapacity + 1];
  equationPrompt(degree, prompt);
  SetWindowTextW(gPage.prompt, asWide(prompt));
  char16_t name[kRowHeaderCapacity + 1];
  for (const CoefficientRowStep& step : coefficientRowSteps(gPage.gridDegree, degree)) {
    if (step.insert) {
      coefficientName(step.k, name);
      insertGridRow(gPage.grid, 0, name);
    } else {
      deleteGridRow(gPage.grid, 0);
    }
  }
  const int upper = static_cast<int>(precisionUpperLimit(degree));
  const int digits = upDownValue(gPage.precision);
  setUpDownRange(gPage.precision, static_cast<int>(kMinEquationDigits), upper);
  if (digits > upper) {
    setUpDownValue(gPage.precision, upper);
    refreshUpDown(gPage.precision, true, false);
  }
  gPage.gridDegree = degree;
  refreshGrid(gPage.grid);
  if (appErrorCode() == kAppErrStringBufferOverflow) reportPendingError();  // a cut text
}

void degreeChanged(HWND, int value) {
  rebuildGrid(value);
}

void setButtonText(HWND button, int slot) {
  SetWindowTextW(button, asWide(uiText(slot)));
}

// While the worker runs nothing that reads or reports the error record may be used: the inputs
// are disabled, the results box stays readable.
void enableInputs(bool enable) {
  for (HWND control : {gPage.degree, upDownEdit(gPage.degree), gPage.mode, gPage.resultType,
                       gPage.precision, upDownEdit(gPage.precision), gPage.multiplicity,
                       gPage.grid, gPage.clear})
    EnableWindow(control, enable);
}

void start() {
  SetWindowTextW(gPage.results, L"");
  EquationSettings settings;
  settings.exact = SendMessageW(gPage.resultType, CB_GETCURSEL, 0, 0) == 1;
  settings.degree = upDownValue(gPage.degree);
  settings.complexMode = SendMessageW(gPage.mode, CB_GETCURSEL, 0, 0) == 1;
  settings.digits = upDownValue(gPage.precision);
  settings.multiplicity = SendMessageW(gPage.multiplicity, BM_GETCHECK, 0, 0) == BST_CHECKED;
  // The grid may still hold rows of another degree when the up-down's text was typed.
  rebuildGrid(settings.degree);
  std::vector<std::u16string> cells;
  for (int row = 0; row <= settings.degree; ++row)
    cells.push_back(gridCellText(gPage.grid, 0, row));
  const std::vector<std::u16string_view> views(cells.begin(), cells.end());
  if (startEquation(gPage.run, settings, views.data())) {
    setRunning(gPage.window, true);
    setButtonText(gPage.solve, kSlotStop);
    enableInputs(false);
    gPage.pendingRoots =
        startJob<RootList>(windowWorkerPage(gPage.window), gPage.run, runEquationWorker);
    return;
  }
  reportPendingError();
}

void completion() {
  const std::shared_ptr<RootList> roots = std::move(gPage.pendingRoots);
  if (!takeStopRequest() && roots) gPage.run.roots = *roots;
  std::u16string results;
  completeEquation(gPage.run, results);
  appendToEdit(gPage.results, asWide(results.c_str()));
  reportPendingError();
  SetTimer(gPage.window, kIdleTimer, kIdleDelay, nullptr);
}

void becomeIdle() {
  KillTimer(gPage.window, kIdleTimer);
  setRunning(gPage.window, false);
  setButtonText(gPage.solve, kSlotSolve);
  enableInputs(true);
}

void clearPage() {
  const int degree = upDownValue(gPage.degree);
  for (int row = 0; row <= degree && row < gridRowCount(gPage.grid); ++row)
    setGridCellText(gPage.grid, 0, row, u"");
  refreshGrid(gPage.grid);
  SetWindowTextW(gPage.results, L"");
}

LRESULT pageHandler(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool* callDefault) {
  switch (message) {
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED && gPage.close != nullptr)
        layout(LOWORD(lParam), HIWORD(lParam));
      break;
    case WM_CLOSE:
      if (isRunning(window)) requestStop();
      hideToolWindow(window, mainWindow());
      *callDefault = false;
      return 0;
    case WM_COMMAND: {
      if (HIWORD(wParam) != BN_CLICKED) break;
      const auto control = reinterpret_cast<HWND>(lParam);
      if (control == gPage.solve) {
        if (isRunning(window))
          requestStop();
        else
          start();
      } else if (control == gPage.clear) {
        clearPage();
      } else if (control == gPage.close) {
        PostMessageW(window, WM_CLOSE, 0, 0);
      }
      break;
    }
    case kWorkerMessage:
      if (wParam == kWorkerEnded) completion();
      *callDefault = false;
      return 0;
    case WM_TIMER:
      if (wParam != kIdleTimer) break;
      becomeIdle();
      *callDefault = false;
      return 0;
    default:
      break;
  }
  return 0;
}

HWND label(HWND parent, int x, int y, int width, int height, int slot) {
  return createLabel(parent, x, y, width, height, asWide(uiText(slot)), SS_LEFT);
}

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
                        {.x = box.x, .y = box.y, .width = box.width, .height = box.height,
                         .fillLastColumn = true, .rowTitleWidth = 40},
                        column);
}

}  // namespace

HWND createEquationsWindow(HWND owner) {
  constexpr DWORD kStyle = kToolWindowStyle | WS_CLIPCHILDREN;
  HWND page = createDialogWindow(owner, kClientWidth, kClientHeight,
                                 asWide(uiText(kSlotEquationsTitle)), pageHandler, kStyle, 0);
  if (page == nullptr) return nullptr;
  gPage = EquationsWindow{};
  gPage.window = page;

  gPage.degree = createNumericUpDown(page, 10, 10, 40, 20);
  setUpDownRange(gPage.degree, 1, kMaxEquationDegree);
  setUpDownValue(gPage.degree, kInitialDegree);
  refreshUpDown(gPage.degree, true, false);
  label(page, 55, 12, 70, 20, kSlotDegree);
  gPage.mode = comboBox(page, 42, kSlotEquationsReal, kSlotEquationsComplex);
  label(page, 143, 45, 85, 20, kSlotEquationsMode);
  gPage.resultType = comboBox(page, 76, kSlotApproximation, kSlotExactValue);
  label(page, 143, 79, 85, 20, kSlotResultType);
  gPage.precision = createNumericUpDown(page, 10, 110, 53, 20);
  setUpDownRange(gPage.precision, static_cast<int>(kMinEquationDigits), 2000);
  setUpDownValue(gPage.precision, kInitialDigits);
  refreshUpDown(gPage.precision, true, false);
  label(page, 65, 112, 65, 20, kSlotPrecision);
  gPage.multiplicity = createCheckBox(page, 10, 140, 120, 20, asWide(uiText(kSlotMultiplicity)));
  SendMessageW(gPage.multiplicity, BM_SETCHECK, BST_CHECKED, 0);
  gPage.prompt = createLabel(page, 230, 10, 265, 38, L"", SS_LEFT);
  gPage.grid = createGrid(page);
  gPage.results = createEdit(
      page, 10, 166, 485, 177, L"",
      ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL, WS_EX_CLIENTEDGE);
  gPage.solve = createButton(page, 10, 357, 75, 25, asWide(uiText(kSlotSolve)), BS_PUSHBUTTON);
  gPage.clear = createButton(page, 90, 357, 75, 25, asWide(uiText(kSlotClear)), BS_PUSHBUTTON);
  gPage.close = createButton(page, 420, 357, 75, 25, asWide(uiText(kSlotClose)), BS_PUSHBUTTON);
  setDefaultButton(page, gPage.close);

  rebuildGrid(kInitialDegree);
  setUpDownHandler(gPage.degree, degreeChanged);
  RECT client;
  GetClientRect(page, &client);
  layout(client.right, client.bottom);
  return page;
}

}  // namespace orv

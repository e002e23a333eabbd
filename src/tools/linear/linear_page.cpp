// The window "Systems of linear equations": equation count, number type, precision, a grid of
// coefficients, the result box, and Solve, Clear, Load, Save as and Close. The page copies the
// grid into the portable cell model and lets the tool's logic solve, load and save, so the window
// shows what `orvandel linear` prints.
#include <windows.h>

#include <commdlg.h>

#include <string>
#include <vector>

#include "app/app_error.h"
#include "app/page_win.h"
#include "app/settings.h"
#include "app/shell_win.h"
#include "app/ui_text.h"
#include "app/unicode.h"
#include "tools/linear/linear.h"
#include "tools/linear/linear_page.h"
#include "ui/grid/grid.h"
#include "ui/window/composite_controls.h"
#include "ui/window/window_library.h"

namespace orv {
namespace {

constexpr int kPageWidth = 505;
constexpr int kPageHeight = 420;
// Room for the instructions in three lines (the German text needs them at the initial width),
// and for "Speichern als" on its button.
constexpr int kInstructionsTop = 56;
constexpr int kInstructionsHeight = 54;
constexpr int kGridTop = kInstructionsTop + kInstructionsHeight + 2;
constexpr int kSaveWidth = 100;
constexpr int kButtonRowOffset = 33;  // from the bottom
constexpr int kColumnWidth = 80;
constexpr int kRowHeaderWidth = 22;
constexpr int kNameCapacity = 260;

struct LinearWindow {
  HWND window, count, type, precisionLabel, precision, instructions, grid, result;
  HWND solve, clear, load, save, close;
  int closeWidth;  // as wide as "Close" needs in the window's language
};

// Remembered for the life of the process, as the dialogs show them next time.
int gOpenFilterIndex = 1;
int gSaveFilterIndex = 1;
std::u16string gSaveName;
LinearFileDialog gFileDialog = nullptr;

bool commonFileDialog(bool save, OPENFILENAMEW& dialog) {
  return (save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog)) != FALSE;
}

void layout(const LinearWindow& w) {
  RECT client;
  GetClientRect(w.window, &client);
  const int width = scaleToUnits(client.right);
  const int height = scaleToUnits(client.bottom);
  const int half = (height - kGridTop - 40) / 2;
  placeControl(w.instructions, 10, kInstructionsTop, width - 20, kInstructionsHeight);
  placeControl(w.grid, 10, kGridTop, width - 20, half - 5);
  placeControl(w.result, 10, kGridTop + half, width - 20, half - 5);
  const int buttonY = height - kButtonRowOffset;
  placeControl(w.solve, 10, buttonY, 75, 25);
  placeControl(w.clear, 90, buttonY, 75, 25);
  placeControl(w.load, 170, buttonY, 75, 25);
  placeControl(w.save, 250, buttonY, kSaveWidth, 25);
  placeControl(w.close, width - 10 - w.closeWidth, buttonY, w.closeWidth, 25);
}

// Rows are numbered from 1.
std::u16string rowTitle(int row) { return u16FromAscii(std::to_string(row + 1)); }

// Rows deleted from the end or added until there are n; a1..an and b shown; first cell current.
void applyEquationCount(const LinearWindow& w, int n) {
  const LinearGridShape shape = linearGridShape(n);
  HWND grid = w.grid;
  for (int rows = gridRowCount(grid); rows > shape.rows; --rows) deleteGridRow(grid, rows - 1);
  for (int rows = gridRowCount(grid); rows < shape.rows; ++rows) addGridRow(grid, rowTitle(rows));
  for (int k = 0; k < kLinearGridColumns; ++k) hideGridColumn(grid, k, shape.hidden[k]);
  selectGridCell(grid, 0, 0);
  refreshGrid(grid);
}

void onEquationCount(HWND control, int value) {
  applyEquationCount(*pageRecord<LinearWindow>(control), value);
}

NumberType selectedType(const LinearWindow& w) {
  HWND list = numberTypeList(w.type);
  const LRESULT index = SendMessageW(list, CB_GETCURSEL, 0, 0);
  if (index < 0) return NumberType::Real;
  return static_cast<NumberType>(SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

void onNumberType(HWND control, int type) {
  const LinearWindow& w = *pageRecord<LinearWindow>(control);
  const bool decimal = type == static_cast<int>(NumberType::Real) ||
                       type == static_cast<int>(NumberType::Complex);
  EnableWindow(w.precisionLabel, decimal);
  EnableWindow(w.precision, decimal);
}

// The page's choices and the grid's cells as the tool's logic reads them.
LinearPage readPage(const LinearWindow& w) {
  LinearPage page;
  page.equationCount = upDownValue(w.count);
  page.numberType = selectedType(w);
  page.digits = upDownValue(w.precision);
  page.groupDigits = settings().groupEquations;
  const int rows = gridRowCount(w.grid);
  setLinearRowCount(page.cells, rows);
  for (int r = 0; r < rows && r < kLinearMaxEquations; ++r)
    for (int c = 0; c < kLinearGridColumns; ++c) page.cells.cell[r][c] = gridCellText(w.grid, c, r);
  return page;
}

void setResult(const LinearWindow& w, const std::u16string& text) {
  SetWindowTextW(w.result, L"");
  if (!text.empty()) appendToEdit(w.result, asWide(text.c_str()));
}

void onSolve(const LinearWindow& w) {
  HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  setResult(w, u"");
  LinearPage page = readPage(w);
  solveLinearPage(page);
  setResult(w, page.result);
  SetCursor(previous);
  reportPendingError();
}

// Many cells set at once: the grid neither repaints nor redraws its scroll bars for each one.
void holdGridDrawing(const LinearWindow& w, bool hold) {
  SendMessageW(w.grid, WM_SETREDRAW, hold ? FALSE : TRUE, 0);
  if (!hold)
    RedrawWindow(w.grid, nullptr, nullptr,
                 RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void onClear(const LinearWindow& w) {
  holdGridDrawing(w, true);
  const int rows = gridRowCount(w.grid);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c <= kLinearColumnB; ++c) setGridCellText(w.grid, c, r, u"");
  holdGridDrawing(w, false);
  setResult(w, u"");
}

// "CSV files", "*.csv", "All files", "*.*", each ended by a zero, and a final zero.
std::wstring dialogFilter() {
  std::wstring filter;
  filter += asWide(uiText(kSlotCsvFiles));
  filter.append(L"\0*.csv\0", 7);
  filter += asWide(uiText(kSlotAllFiles));
  filter.append(L"\0*.*\0", 5);
  return filter;
}

bool runFileDialog(const LinearWindow& w, bool save, int* filterIndex, wchar_t* name) {
  const std::wstring filter = dialogFilter();
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = w.window;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = static_cast<DWORD>(*filterIndex);
  dialog.lpstrFile = name;
  dialog.nMaxFile = kNameCapacity;
  dialog.Flags = OFN_HIDEREADONLY | (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
  // The dialog appends ".csv" by the same rule as the page, before it asks about overwriting, so
  // the question is about the file that is then written.
  if (save) dialog.lpstrDefExt = L"csv";
  if (!(gFileDialog != nullptr ? gFileDialog : commonFileDialog)(save, dialog)) return false;
  *filterIndex = static_cast<int>(dialog.nFilterIndex);
  return true;
}

void onSave(const LinearWindow& w) {
  clearAppError();
  wchar_t name[kNameCapacity] = {};
  gSaveName.copy(reinterpret_cast<char16_t*>(name), kNameCapacity - 1);
  if (!runFileDialog(w, true, &gSaveFilterIndex, name)) return;
  const std::u16string chosen(reinterpret_cast<const char16_t*>(name));
  const std::u16string saved = linearSaveName(chosen);
  gSaveName = saved.empty() ? chosen : saved;
  saveLinearCsv(readPage(w), chosen);
  reportPendingError();
}

// The grid is replaced only when the whole file was read and holds a system.
void onLoad(const LinearWindow& w) {
  clearAppError();
  wchar_t name[kNameCapacity] = {};
  if (!runFileDialog(w, false, &gOpenFilterIndex, name)) return;
  LinearPage page = readPage(w);
  if (loadLinearCsv(page, std::u16string(reinterpret_cast<const char16_t*>(name)))) {
    const int n = static_cast<int>(page.equationCount);
    holdGridDrawing(w, true);
    setUpDownValue(w.count, n);
    refreshUpDown(w.count, true, true);
    applyEquationCount(w, n);
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < kLinearGridColumns; ++c)
        setGridCellText(w.grid, c, r, page.cells.cell[r][c]);
    holdGridDrawing(w, false);
    setResult(w, u"");
  }
  reportPendingError();
}

LRESULT linearHandler(LinearWindow& w, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                      bool* callDefault) {
  switch (message) {
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED && w.grid != nullptr) layout(w);
      break;
    case WM_CLOSE:
      hideToolWindow(window, nullptr);
      *callDefault = false;
      return 0;
    case WM_COMMAND: {
      if (HIWORD(wParam) != BN_CLICKED) break;
      const HWND from = reinterpret_cast<HWND>(lParam);
      if (from == w.solve) onSolve(w);
      else if (from == w.clear) onClear(w);
      else if (from == w.load) onLoad(w);
      else if (from == w.save) onSave(w);
      else if (from == w.close) SendMessageW(window, WM_CLOSE, 0, 0);
      else break;
      *callDefault = false;
      return 0;
    }
    default:
      break;
  }
  return 0;
}

// The columns a1 .. an and b, the unused ones hidden; two equations to start with.
HWND createGrid(HWND page) {
  std::vector<PageGridColumn> columns;
  for (int k = 0; k < kLinearGridColumns; ++k) {
    const bool used = k <= kLinearColumnB;
    columns.push_back({used ? linearColumnName(k) : u"", kColumnWidth, !used});
  }
  HWND grid = createPageGrid(page,
                             {.style = WS_HSCROLL | WS_VSCROLL, .extendedStyle = WS_EX_CLIENTEDGE,
                              .resizableColumns = true, .rowTitleWidth = kRowHeaderWidth},
                             columns);
  for (int r = 0; r < 2; ++r) addGridRow(grid, rowTitle(r));
  return grid;
}

const wchar_t* text(int slot) { return asWide(uiText(slot)); }

}  // namespace

void setLinearFileDialog(LinearFileDialog dialog) { gFileDialog = dialog; }

HWND createLinearWindow(HWND owner) {
  LinearWindow* created = createPageWindow<LinearWindow, linearHandler>(
      owner, kPageWidth, kPageHeight, text(kSlotLinearTitle), kToolWindowStyle, 0);
  if (created == nullptr) return nullptr;
  LinearWindow& w = *created;
  HWND page = w.window;
  // The controls of the number type and the precision stand 20 further right than the first
  // plan had them, so that "Anzahl Gleichungen" fits on one line and is not covered.
  createLabel(page, 10, 10, 150, 20, text(kSlotEquationCount), 0);
  w.count = createNumericUpDown(page, 10, 30, 48, 20);  // the largest count whole in wider fonts
  // Wide enough for "Number type" on one line (70 wraps it), short of the precision label.
  createLabel(page, 160, 10, 95, 18, text(kSlotNumberType), 0);
  w.type = createNumberTypeControl(page, 160);
  w.precisionLabel = createLabel(page, 260, 10, 100, 20, text(kSlotPrecision), 0);
  w.precision = createNumericUpDown(page, 260, 30, 66, 20);
  w.instructions = createLabel(page, 10, kInstructionsTop, kPageWidth - 20, kInstructionsHeight,
                               text(kSlotLinearInstructions), 0);
  w.grid = createGrid(page);
  w.result = createEdit(
      page, 10, 0, 0, 0, L"",
      ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL,
      WS_EX_CLIENTEDGE);
  w.solve = createButton(page, 10, 0, 75, 25, text(kSlotSolve), 0);
  w.clear = createButton(page, 90, 0, 75, 25, text(kSlotClear), 0);
  w.load = createButton(page, 170, 0, 75, 25, text(kSlotLoad), 0);
  w.save = createButton(page, 250, 0, kSaveWidth, 25, text(kSlotSaveAs), 0);
  w.close = createButton(page, 0, 0, 75, 25, text(kSlotClose), 0);
  w.closeWidth = widenToText(w.close);
  // Enter in a field solves, as it starts the other tools.
  setDefaultButton(page, w.solve);

  setUpDownRange(w.count, 2, kLinearMaxEquations);
  setUpDownValue(w.count, 2);
  setUpDownHandler(w.count, onEquationCount);
  refreshUpDown(w.count, true, true);
  setUpDownRange(w.precision, 5, 1000);
  setUpDownValue(w.precision, 10);
  selectRealNumberType(w.type);
  setNumberTypeHandler(w.type, onNumberType);
  layout(w);
  return page;
}

}  // namespace orv

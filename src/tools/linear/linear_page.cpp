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
  HWND page, count, type, precisionLabel, precision, instructions, grid, result;
  HWND solve, clear, load, save, close;
};
LinearWindow gWindow{};

// Remembered for the life of the process, as the dialogs show them next time.
int gOpenFilterIndex = 1;
int gSaveFilterIndex = 1;
std::u16string gSaveName;
LinearFileDialog gFileDialog = nullptr;

bool commonFileDialog(bool save, OPENFILENAMEW& dialog) {
  return (save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog)) != FALSE;
}

void layout() {
  RECT client;
  GetClientRect(gWindow.page, &client);
  const int width = scaleToUnits(client.right);
  const int height = scaleToUnits(client.bottom);
  const int half = (height - kGridTop - 40) / 2;
  placeControl(gWindow.instructions, 10, kInstructionsTop, width - 20, kInstructionsHeight);
  placeControl(gWindow.grid, 10, kGridTop, width - 20, half - 5);
  placeControl(gWindow.result, 10, kGridTop + half, width - 20, half - 5);
  const int buttonY = height - kButtonRowOffset;
  placeControl(gWindow.solve, 10, buttonY, 75, 25);
  placeControl(gWindow.clear, 90, buttonY, 75, 25);
  placeControl(gWindow.load, 170, buttonY, 75, 25);
  placeControl(gWindow.save, 250, buttonY, kSaveWidth, 25);
  placeControl(gWindow.close, width - 85, buttonY, 75, 25);
}

// Rows are numbered from 1.
std::u16string rowTitle(int row) { return u16FromAscii(std::to_string(row + 1)); }

// Rows deleted from the end or added until there are n; a1..an and b shown; first cell current.
void applyEquationCount(int n) {
  const LinearGridShape shape = linearGridShape(n);
  HWND grid = gWindow.grid;
  for (int rows = gridRowCount(grid); rows > shape.rows; --rows) deleteGridRow(grid, rows - 1);
  for (int rows = gridRowCount(grid); rows < shape.rows; ++rows) addGridRow(grid, rowTitle(rows));
  for (int k = 0; k < kLinearGridColumns; ++k) hideGridColumn(grid, k, shape.hidden[k]);
  selectGridCell(grid, 0, 0);
  refreshGrid(grid);
}

void onEquationCount(HWND, int value) { applyEquationCount(value); }

NumberType selectedType() {
  HWND list = numberTypeList(gWindow.type);
  const LRESULT index = SendMessageW(list, CB_GETCURSEL, 0, 0);
  if (index < 0) return NumberType::Real;
  return static_cast<NumberType>(SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

void onNumberType(HWND, int type) {
  const bool decimal = type == static_cast<int>(NumberType::Real) ||
                       type == static_cast<int>(NumberType::Complex);
  EnableWindow(gWindow.precisionLabel, decimal);
  EnableWindow(gWindow.precision, decimal);
}

// The page's choices and the grid's cells as the tool's logic reads them.
LinearPage readPage() {
  LinearPage page;
  page.equationCount = upDownValue(gWindow.count);
  page.numberType = selectedType();
  page.digits = upDownValue(gWindow.precision);
  page.groupDigits = settings().groupEquations;
  const int rows = gridRowCount(gWindow.grid);
  setLinearRowCount(page.cells, rows);
  for (int r = 0; r < rows && r < kLinearMaxEquations; ++r)
    for (int c = 0; c < kLinearGridColumns; ++c) page.cells.cell[r][c] = gridCellText(gWindow.grid, c, r);
  return page;
}

void setResult(const std::u16string& text) {
  SetWindowTextW(gWindow.result, L"");
  if (!text.empty()) appendToEdit(gWindow.result, asWide(text.c_str()));
}

void onSolve() {
  HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  setResult(u"");
  LinearPage page = readPage();
  solveLinearPage(page);
  setResult(page.result);
  SetCursor(previous);
  reportPendingError();
}

// Many cells set at once: the grid neither repaints nor redraws its scroll bars for each one.
void holdGridDrawing(bool hold) {
  SendMessageW(gWindow.grid, WM_SETREDRAW, hold ? FALSE : TRUE, 0);
  if (!hold)
    RedrawWindow(gWindow.grid, nullptr, nullptr,
                 RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void onClear() {
  holdGridDrawing(true);
  const int rows = gridRowCount(gWindow.grid);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c <= kLinearColumnB; ++c) setGridCellText(gWindow.grid, c, r, u"");
  holdGridDrawing(false);
  setResult(u"");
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

bool runFileDialog(bool save, int* filterIndex, wchar_t* name) {
  const std::wstring filter = dialogFilter();
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = gWindow.page;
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

void onSave() {
  clearAppError();
  wchar_t name[kNameCapacity] = {};
  gSaveName.copy(reinterpret_cast<char16_t*>(name), kNameCapacity - 1);
  if (!runFileDialog(true, &gSaveFilterIndex, name)) return;
  const std::u16string chosen(reinterpret_cast<const char16_t*>(name));
  const std::u16string saved = linearSaveName(chosen);
  gSaveName = saved.empty() ? chosen : saved;
  saveLinearCsv(readPage(), chosen);
  reportPendingError();
}

// The grid is replaced only when the whole file was read and holds a system.
void onLoad() {
  clearAppError();
  wchar_t name[kNameCapacity] = {};
  if (!runFileDialog(false, &gOpenFilterIndex, name)) return;
  LinearPage page = readPage();
  if (loadLinearCsv(page, std::u16string(reinterpret_cast<const char16_t*>(name)))) {
    const int n = static_cast<int>(page.equationCount);
    holdGridDrawing(true);
    setUpDownValue(gWindow.count, n);
    refreshUpDown(gWindow.count, true, true);
    applyEquationCount(n);
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < kLinearGridColumns; ++c) setGridCellText(gWindow.grid, c, r, page.cells.cell[r][c]);
    holdGridDrawing(false);
    setResult(u"");
  }
  reportPendingError();
}

LRESULT linearHandler(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool* callDefault) {
  switch (message) {
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED && gWindow.grid != nullptr) layout();
      break;
    case WM_CLOSE:
      hideToolWindow(window, nullptr);
      *callDefault = false;
      return 0;
    case WM_COMMAND: {
      if (HIWORD(wParam) != BN_CLICKED) break;
      const HWND from = reinterpret_cast<HWND>(lParam);
      if (from == gWindow.solve) onSolve();
      else if (from == gWindow.clear) onClear();
      else if (from == gWindow.load) onLoad();
      else if (from == gWindow.save) onSave();
      else if (from == gWindow.close) SendMessageW(window, WM_CLOSE, 0, 0);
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
  gWindow = {};
  HWND page = createDialogWindow(owner, kPageWidth, kPageHeight, text(kSlotLinearTitle),
                                 linearHandler, kToolWindowStyle, 0);
  if (page == nullptr) return nullptr;
  gWindow.page = page;
  // The controls of the number type and the precision stand 20 further right than the first
  // plan had them, so that "Anzahl Gleichungen" fits on one line and is not covered.
  createLabel(page, 10, 10, 150, 20, text(kSlotEquationCount), 0);
  gWindow.count = createNumericUpDown(page, 10, 30, 40, 20);
  // Wide enough for "Number type" on one line (70 wraps it), short of the precision label.
  createLabel(page, 160, 10, 95, 20, text(kSlotNumberType), 0);
  gWindow.type = createNumberTypeControl(page, 160);
  gWindow.precisionLabel = createLabel(page, 260, 10, 100, 20, text(kSlotPrecision), 0);
  gWindow.precision = createNumericUpDown(page, 260, 30, 55, 20);
  gWindow.instructions = createLabel(page, 10, kInstructionsTop, kPageWidth - 20,
                                     kInstructionsHeight, text(kSlotLinearInstructions), 0);
  gWindow.grid = createGrid(page);
  gWindow.result = createEdit(page, 10, 0, 0, 0, L"",
                              ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL |
                                  WS_VSCROLL | WS_HSCROLL,
                              WS_EX_CLIENTEDGE);
  gWindow.solve = createButton(page, 10, 0, 75, 25, text(kSlotSolve), 0);
  gWindow.clear = createButton(page, 90, 0, 75, 25, text(kSlotClear), 0);
  gWindow.load = createButton(page, 170, 0, 75, 25, text(kSlotLoad), 0);
  gWindow.save = createButton(page, 250, 0, kSaveWidth, 25, text(kSlotSaveAs), 0);
  gWindow.close = createButton(page, 0, 0, 75, 25, text(kSlotClose), 0);

  setUpDownRange(gWindow.count, 2, kLinearMaxEquations);
  setUpDownValue(gWindow.count, 2);
  setUpDownHandler(gWindow.count, onEquationCount);
  refreshUpDown(gWindow.count, true, true);
  setUpDownRange(gWindow.precision, 5, 1000);
  setUpDownValue(gWindow.precision, 10);
  selectRealNumberType(gWindow.type);
  setNumberTypeHandler(gWindow.type, onNumberType);
  layout();
  return page;
}

}  // namespace orv

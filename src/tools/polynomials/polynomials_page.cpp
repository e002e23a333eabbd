// The window "Polynomial calculation": count, maximum degree, number type and digits, the grid
// of coefficient texts (one row per polynomial, a20 .. a0), the operator buttons and the output
// box. Everything is computed on this thread by the portable page record; the grid is the
// record's cells as the user sees them.
#include <windows.h>

#include <string>
#include <vector>

#include "app/app_error.h"
#include "app/page_win.h"
#include "app/settings.h"
#include "app/shell_win.h"
#include "app/ui_text.h"
#include "app/unicode.h"
#include "tools/polynomials/polynomials.h"
#include "ui/grid/grid.h"
#include "ui/window/composite_controls.h"
#include "ui/window/window_library.h"

namespace orv {
namespace {

constexpr int kClientWidth = 505;
constexpr int kClientHeight = 420;
constexpr int kColumnWidth = 80;
// Wider than the page was drawn for with Segoe UI, so that Wine's substitute font fits too:
// row titles "P10(x)", the labels above the top row, the result and clear buttons.
constexpr int kRowTitleWidth = 50;
constexpr int kMaxDegreeLeft = 140;
constexpr int kNumberTypeLeft = 245;
constexpr int kDigitsLeft = 345;
constexpr int kResultLeft = 100;
constexpr int kResultWidth = 90;
constexpr int kClearLeft = 195;
constexpr int kClearAllLeft = 275;
constexpr int kClearAllWidth = 132;
constexpr int kOperatorFontHeight = 13;

struct OperatorButton {
  int x;
  int row;  // 0 first, 1 second
  const wchar_t* text;
  PolynomialOperation operation;
};
constexpr OperatorButton kOperators[] = {
    {10, 0, L"+", PolynomialOperation::Sum},
    {40, 0, L"\u2013", PolynomialOperation::Difference},
    {70, 0, L"^", PolynomialOperation::Power},
    {10, 1, L"*", PolynomialOperation::Product},
    {40, 1, L"/", PolynomialOperation::Division},
};
constexpr int kOperatorCount = sizeof kOperators / sizeof kOperators[0];

struct PolynomialsWindow {
  HWND window = nullptr;
  HWND count = nullptr;
  HWND maxDegree = nullptr;
  HWND numberType = nullptr;
  HWND digitsLabel = nullptr;
  HWND digits = nullptr;
  HWND instructions = nullptr;
  HWND grid = nullptr;
  HWND output = nullptr;
  HWND operators[kOperatorCount] = {};
  HWND resultTo[2] = {};
  HWND clearRow[2] = {};
  HWND clearAll = nullptr;
  HWND close = nullptr;
  HFONT operatorFont = nullptr;
  PolynomialPage page;
};

PolynomialsWindow gPage;

HWND operatorButton(PolynomialOperation operation) {
  for (int i = 0; i < kOperatorCount; ++i)
    if (kOperators[i].operation == operation) return gPage.operators[i];
  return nullptr;
}

int rowTop(int row, const PolynomialLayout& l) {
  return row == 0 ? l.firstRowTop : l.secondRowTop;
}

void layout(int widthPixels, int heightPixels) {
  const PolynomialLayout l =
      polynomialLayout(scaleToUnits(widthPixels), scaleToUnits(heightPixels));
  resizeControl(gPage.instructions, l.width, 40);
  resizeControl(gPage.grid, l.width, l.gridHeight);
  placeControl(gPage.output, 10, l.outputTop, l.width, l.outputHeight);
  for (int i = 0; i < kOperatorCount; ++i)
    moveControl(gPage.operators[i], kOperators[i].x, rowTop(kOperators[i].row, l));
  for (int row = 0; row < 2; ++row) {
    moveControl(gPage.resultTo[row], kResultLeft, rowTop(row, l));
    moveControl(gPage.clearRow[row], kClearLeft, rowTop(row, l));
  }
  moveControl(gPage.clearAll, kClearAllLeft, l.firstRowTop);
  moveControl(gPage.close, l.closeLeft, l.secondRowTop);
  InvalidateRect(gPage.window, nullptr, TRUE);
}

void enableResultButtons(bool enable) {
  for (HWND button : gPage.resultTo) EnableWindow(button, enable ? TRUE : FALSE);
}

void countChanged(HWND, int count) {
  gPage.page.count = count;
  while (gridRowCount(gPage.grid) > count) deleteGridRow(gPage.grid, gridRowCount(gPage.grid) - 1);
  while (gridRowCount(gPage.grid) < count)
    addGridRow(gPage.grid, polynomialName(gridRowCount(gPage.grid)));
  const BOOL twoOperands = divisionAndPowerEnabled(count) ? TRUE : FALSE;
  EnableWindow(operatorButton(PolynomialOperation::Division), twoOperands);
  EnableWindow(operatorButton(PolynomialOperation::Power), twoOperands);
  refreshGrid(gPage.grid);
}

void showDegree(int degree) {
  gPage.page.maxDegree = degree;
  for (int k = kMaxPolynomialDegree; k >= 0; --k)
    hideGridColumn(gPage.grid, coefficientColumn(k), k > degree);
  selectGridCell(gPage.grid, coefficientColumn(degree), 0);
  refreshGrid(gPage.grid);
  char16_t instructions[kInstructionsCapacity + 1];
  polynomialInstructions(instructions, degree);
  SetWindowTextW(gPage.instructions, asWide(instructions));
  if (appErrorCode() == kAppErrStringBufferOverflow) reportPendingError();  // a cut text
}

void degreeChanged(HWND, int degree) {
  showDegree(degree);
}

void typeChanged(HWND, int type) {
  if (type == 0) return;
  const BOOL decimal = digitsEnabled(static_cast<NumberType>(type)) ? TRUE : FALSE;
  EnableWindow(gPage.digits, decimal);
  EnableWindow(upDownEdit(gPage.digits), decimal);
  EnableWindow(gPage.digitsLabel, decimal);
}

// The selected number type, the current one when nothing is selected.
NumberType selectedType() {
  HWND list = numberTypeList(gPage.numberType);
  const LRESULT index = SendMessageW(list, CB_GETCURSEL, 0, 0);
  if (index < 0) return currentNumberType();
  return static_cast<NumberType>(SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

void readGrid() {
  for (int row = 0; row < gPage.page.count; ++row)
    for (int column = 0; column < kPolynomialCoefficients; ++column)
      gPage.page.cells[row][column] = gridCellText(gPage.grid, column, row);
}

void writeGridRow(int row) {
  setGridRow(gPage.grid, row, gPage.page.cells[row], kPolynomialCoefficients);
  refreshGrid(gPage.grid);
}

void calculate(PolynomialOperation operation) {
  PolynomialPage& page = gPage.page;
  page.count = upDownValue(gPage.count);
  page.maxDegree = upDownValue(gPage.maxDegree);
  page.type = selectedType();
  page.digits = upDownValue(gPage.digits);
  page.groupDigits = settings().groupEquations;
  readGrid();
  runPolynomialOperation(page, operation);
  SetWindowTextW(gPage.output, L"");
  appendToEdit(gPage.output, asWide(page.output.c_str()));
  enableResultButtons(page.resultReady);
  reportPendingError();
}

void copyResult(int row) {
  readGrid();
  if (copyResultToRow(gPage.page, row)) {
    setUpDownValue(gPage.maxDegree, gPage.page.maxDegree);
    refreshUpDown(gPage.maxDegree, true, false);
    showDegree(gPage.page.maxDegree);
  }
  writeGridRow(row);
}

void clearRow(int row) {
  clearPolynomialRow(gPage.page, row);
  writeGridRow(row);
}

void clearAll() {
  clearPolynomialRows(gPage.page);
  for (int row = 0; row < gridRowCount(gPage.grid); ++row)
    setGridRow(gPage.grid, row, gPage.page.cells[row], kPolynomialCoefficients);
  refreshGrid(gPage.grid);
}

void command(HWND control) {
  for (int i = 0; i < kOperatorCount; ++i)
    if (control == gPage.operators[i]) return calculate(kOperators[i].operation);
  for (int row = 0; row < 2; ++row) {
    if (control == gPage.resultTo[row]) return copyResult(row);
    if (control == gPage.clearRow[row]) return clearRow(row);
  }
  if (control == gPage.clearAll) return clearAll();
  if (control == gPage.close) PostMessageW(gPage.window, WM_CLOSE, 0, 0);
}

LRESULT pageHandler(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool* callDefault) {
  switch (message) {
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED && gPage.close != nullptr)
        layout(LOWORD(lParam), HIWORD(lParam));
      break;
    case WM_CLOSE:
      hideToolWindow(window, mainWindow());
      *callDefault = false;
      return 0;
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED && lParam != 0) command(reinterpret_cast<HWND>(lParam));
      break;
    case WM_DESTROY:
      if (gPage.operatorFont != nullptr) DeleteObject(gPage.operatorFont);
      gPage.operatorFont = nullptr;
      break;
    default:
      break;
  }
  return 0;
}

HWND label(HWND parent, int x, int y, int width, int height, int slot) {
  return createLabel(parent, x, y, width, height, asWide(uiText(slot)), SS_LEFT);
}

// The coefficients a20 .. a0, then one hidden column.
HWND createGrid(HWND parent) {
  std::vector<PageGridColumn> columns;
  for (int k = kMaxPolynomialDegree; k >= 0; --k) columns.push_back({coefficientName(k), kColumnWidth});
  columns.push_back({u"", 0, true});
  return createPageGrid(parent,
                        {.x = 10, .y = kPolynomialGridTop, .width = 485, .height = 83,
                         .resizableColumns = true, .rowTitleWidth = kRowTitleWidth},
                        columns);
}

HWND upDown(HWND parent, int x, int width, int minimum, int maximum, int value) {
  HWND control = createNumericUpDown(parent, x, 30, width, 20);
  setUpDownRange(control, minimum, maximum);
  setUpDownValue(control, value);
  refreshUpDown(control, true, false);
  return control;
}

std::u16string titleFor(int slot, int row) {
  char16_t text[40];
  formatInto(text, 39, uiText(slot), polynomialName(row).substr(0, 2).c_str());
  return text;
}

}  // namespace

HWND createPolynomialsWindow(HWND owner) {
  constexpr DWORD kStyle = kToolWindowStyle | WS_CLIPCHILDREN;
  HWND window = createDialogWindow(owner, kClientWidth, kClientHeight,
                                   asWide(uiText(kSlotPolynomialsTitle)), pageHandler, kStyle, 0);
  if (window == nullptr) return nullptr;
  gPage = PolynomialsWindow{};
  gPage.window = window;

  label(window, 10, 10, kMaxDegreeLeft - 15, 20, kSlotPolynomialCount);
  gPage.count = upDown(window, 10, 40, kMinPolynomialCount, kMaxPolynomialCount, 2);
  label(window, kMaxDegreeLeft, 10, kNumberTypeLeft - kMaxDegreeLeft - 5, 20, kSlotMaxDegree);
  gPage.maxDegree =
      upDown(window, kMaxDegreeLeft, 40, kMinPolynomialDegree, kMaxPolynomialDegree, 2);
  label(window, kNumberTypeLeft, 10, kDigitsLeft - kNumberTypeLeft - 5, 20, kSlotNumberType);
  gPage.numberType = createNumberTypeControl(window, kNumberTypeLeft);
  selectRealNumberType(gPage.numberType);
  gPage.digitsLabel = label(window, kDigitsLeft, 10, 100, 20, kSlotPrecision);
  gPage.digits = upDown(window, kDigitsLeft, 55, static_cast<int>(kMinPolynomialDigits),
                        static_cast<int>(kMaxPolynomialDigits), 10);
  gPage.instructions = createLabel(window, 10, 65, 485, 40, L"", SS_LEFT);
  gPage.grid = createGrid(window);
  gPage.output = createEdit(
      window, 10, 193, 485, 151, L"",
      ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL, WS_EX_CLIENTEDGE);

  gPage.operatorFont = CreateFontW(-MulDiv(kOperatorFontHeight, uiDpi(), 96), 0, 0, 0, FW_NORMAL,
                                   FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Verdana");
  for (int i = 0; i < kOperatorCount; ++i) {
    const int y = kOperators[i].row == 0 ? 357 : 387;
    gPage.operators[i] =
        createButton(window, kOperators[i].x, y, 25, 25, kOperators[i].text, BS_PUSHBUTTON);
    if (gPage.operatorFont != nullptr)
      SendMessageW(gPage.operators[i], WM_SETFONT, reinterpret_cast<WPARAM>(gPage.operatorFont),
                   FALSE);
  }
  for (int row = 0; row < 2; ++row) {
    const int y = row == 0 ? 357 : 387;
    gPage.resultTo[row] = createButton(window, kResultLeft, y, kResultWidth, 25,
                                       asWide(titleFor(kSlotResultTo, row).c_str()), BS_PUSHBUTTON);
    gPage.clearRow[row] =
        createButton(window, kClearLeft, y, 75, 25,
                     asWide(titleFor(kSlotClearPolynomial, row).c_str()), BS_PUSHBUTTON);
  }
  gPage.clearAll = createButton(window, kClearAllLeft, 357, kClearAllWidth, 25,
                                asWide(uiText(kSlotClearPolynomials)), BS_PUSHBUTTON);
  gPage.close = createButton(window, 420, 387, 75, 25, asWide(uiText(kSlotClose)), BS_PUSHBUTTON);
  enableResultButtons(false);

  countChanged(gPage.count, 2);
  showDegree(2);
  typeChanged(gPage.numberType, static_cast<int>(NumberType::Real));
  setUpDownHandler(gPage.count, countChanged);
  setUpDownHandler(gPage.maxDegree, degreeChanged);
  setNumberTypeHandler(gPage.numberType, typeChanged);
  RECT client;
  GetClientRect(window, &client);
  layout(client.right, client.bottom);
  return window;
}

}  // namespace orv

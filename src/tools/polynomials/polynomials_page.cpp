// The window "Polynomial calculation": count, maximum degree, number type and digits, the grid
// of coefficient texts (one row per polynomial, a20 .. a0), the operator buttons and the output
// box. Everything is computed on this thread by the portable page record; the grid is the
// record's cells as the user sees them.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/app_error.h"
#include "app/page_win.h"
#include "app/settings.h"
#include "app/shell_win.h"
#include "app/ui_text.h"
#include "app/unicode.h"
#include "tools/polynomials/polynomial_graph.h"
#include "tools/polynomials/polynomials.h"
#include "ui/grid/grid.h"
#include "ui/window/composite_controls.h"
#include "ui/window/window_library.h"

namespace orv {
namespace {

constexpr int kClientWidth = 505;
constexpr int kClientHeight = 420;
constexpr int kInstructionsTop = 65;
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

// The position of an entry in kOperators is also the index of its button in
// PolynomialsWindow::operators. Creation, layout, command and operatorButton all rely on that
// pairing.
struct OperatorButton {
  int x;
  int row;  // 0 first, 1 second
  const wchar_t* text;
  PolynomialOperation operation;
};
// Buttons are 25 units wide and 30 apart, so the last of the first row ends at 70 + 25 = 95, five
// units before the result buttons at kResultLeft.
constexpr OperatorButton kOperators[] = {
    {10, 0, L"+", PolynomialOperation::Sum},
    {40, 0, L"\u2013", PolynomialOperation::Difference},
    {70, 0, L"^", PolynomialOperation::Power},
    {10, 1, L"*", PolynomialOperation::Product},
    {40, 1, L"/", PolynomialOperation::Division},
};
constexpr int kOperatorCount = sizeof kOperators / sizeof kOperators[0];

// The state of one window: its control handles, the button positions measured at creation, and the
// page record on which the operations run. The handlers get back to it from a control through
// pageRecord.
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
  HWND graph = nullptr;  // the result in the graph window
  HWND close = nullptr;
  // The button rows as wide as their texts need in the window's language.
  int clearLeft = kClearLeft, clearAllLeft = kClearAllLeft, closeWidth = 75;
  HFONT operatorFont = nullptr;
  PolynomialPage page;
};

HWND operatorButton(const PolynomialsWindow& w, PolynomialOperation operation) {
  for (int i = 0; i < kOperatorCount; ++i)
    if (kOperators[i].operation == operation) return w.operators[i];
  return nullptr;
}

int rowTop(int row, const PolynomialLayout& l) {
  return row == 0 ? l.firstRowTop : l.secondRowTop;
}

// The instructions get the height of their longest text at any degree, in the window's language
// and width (at least the 40 units between them and the grid); the grid starts below them.
int instructionsHeight(const PolynomialsWindow& w, int width) {
  int needed = kPolynomialGridTop - kInstructionsTop;
  char16_t instructions[kInstructionsCapacity + 1];
  // Measuring each degree, not just the current one, lets showDegree replace the text without a
  // new layout.
  for (int degree = kMinPolynomialDegree; degree <= kMaxPolynomialDegree; ++degree) {
    polynomialInstructions(instructions, degree);
    needed = std::max(needed, labelTextHeight(w.instructions, instructions, width));
  }
  return needed;
}

// Sizes arrive in pixels and are turned into units first; the positions below are all in units. It
// needs the controls to exist and clearLeft, clearAllLeft and closeWidth to be final, so creation
// calls it last.
void layout(const PolynomialsWindow& w, int widthPixels, int heightPixels) {
  const PolynomialLayout l =
      polynomialLayout(scaleToUnits(widthPixels), scaleToUnits(heightPixels));
  const int height = instructionsHeight(w, l.width);
  // A taller text pushes the grid down, one unit more so that the two stay apart once each is
  // rounded to pixels.
  const int grown = height - (kPolynomialGridTop - kInstructionsTop);
  // A text of 52 units is 12 taller than the 40 available, so the grid moves down by 13; a text
  // that fits moves it by 0.
  const int extra = grown > 0 ? grown + 1 : 0;
  resizeControl(w.instructions, l.width, height);
  // The grid loses in height what it moves down, which keeps its bottom edge in place: a height of
  // 83 with an extra of 13 becomes 70. It is not made lower than 40.
  placeControl(w.grid, 10, kPolynomialGridTop + extra, l.width, std::max(l.gridHeight - extra, 40));
  placeControl(w.output, 10, l.outputTop, l.width, l.outputHeight);
  for (int i = 0; i < kOperatorCount; ++i)
    moveControl(w.operators[i], kOperators[i].x, rowTop(kOperators[i].row, l));
  for (int row = 0; row < 2; ++row) {
    moveControl(w.resultTo[row], kResultLeft, rowTop(row, l));
    moveControl(w.clearRow[row], w.clearLeft, rowTop(row, l));
  }
  moveControl(w.clearAll, w.clearAllLeft, l.firstRowTop);
  moveControl(w.graph, w.clearAllLeft, l.secondRowTop);
  // The right edge of the content is l.width + 10. At a width of 485 a button 75 wide may start at
  // 420 at most, and one widened to 90 at 405, so a longer text grows to the left instead of past
  // the edge.
  moveControl(w.close, std::min(l.closeLeft, l.width + 10 - w.closeWidth), l.secondRowTop);
  InvalidateRect(w.window, nullptr, TRUE);
}

void enableResultButtons(const PolynomialsWindow& w, bool enable) {
  for (HWND button : w.resultTo) EnableWindow(button, enable ? TRUE : FALSE);
  EnableWindow(w.graph, enable ? TRUE : FALSE);
}

// Handler of the count field, also called directly at creation. It adds or removes rows at the end
// of the grid, so the remaining rows keep their places. A new row takes its name from the row
// count before it is added, which is its own index.
void countChanged(HWND control, int count) {
  PolynomialsWindow& w = *pageRecord<PolynomialsWindow>(control);
  w.page.count = count;
  while (gridRowCount(w.grid) > count) deleteGridRow(w.grid, gridRowCount(w.grid) - 1);
  while (gridRowCount(w.grid) < count) addGridRow(w.grid, polynomialName(gridRowCount(w.grid)));
  const BOOL twoOperands = divisionAndPowerEnabled(count) ? TRUE : FALSE;
  EnableWindow(operatorButton(w, PolynomialOperation::Division), twoOperands);
  EnableWindow(operatorButton(w, PolynomialOperation::Power), twoOperands);
  refreshGrid(w.grid);
}

// Brings the page, the grid columns and the instructions to one degree. With degree 2 the columns
// a20 to a3 are hidden and a2, a1 and a0 remain; the selection then goes to a2 in the first row,
// which is a visible cell.
void showDegree(PolynomialsWindow& w, int degree) {
  w.page.maxDegree = degree;
  for (int k = kMaxPolynomialDegree; k >= 0; --k)
    hideGridColumn(w.grid, coefficientColumn(k), k > degree);
  selectGridCell(w.grid, coefficientColumn(degree), 0);
  refreshGrid(w.grid);
  char16_t instructions[kInstructionsCapacity + 1];
  polynomialInstructions(instructions, degree);
  SetWindowTextW(w.instructions, asWide(instructions));
  // Only the overflow that a long text may leave behind is reported here; another pending error
  // stays for its own caller to report.
  if (appErrorCode() == kAppErrStringBufferOverflow) reportPendingError();  // a cut text
}

void degreeChanged(HWND control, int degree) {
  showDegree(*pageRecord<PolynomialsWindow>(control), degree);
}

void typeChanged(HWND control, int type) {
  // Type 0 leaves the digit controls as they are.
  if (type == 0) return;
  const PolynomialsWindow& w = *pageRecord<PolynomialsWindow>(control);
  const BOOL decimal = digitsEnabled(static_cast<NumberType>(type)) ? TRUE : FALSE;
  EnableWindow(w.digits, decimal);
  // The edit inside the up-down control is a window of its own and has to be enabled or disabled
  // along with it.
  EnableWindow(upDownEdit(w.digits), decimal);
  EnableWindow(w.digitsLabel, decimal);
}

// The selected number type, the current one when nothing is selected.
NumberType selectedType(const PolynomialsWindow& w) {
  HWND list = numberTypeList(w.numberType);
  const LRESULT index = SendMessageW(list, CB_GETCURSEL, 0, 0);
  // CB_GETCURSEL returns CB_ERR, which is -1, when no entry is selected.
  if (index < 0) return currentNumberType();
  // The type is stored as the data of the entry, so the order of the list need not follow the
  // values of NumberType.
  return static_cast<NumberType>(SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

// Reads as many rows as page.count says, so that count must already match the grid. Coefficients
// in hidden columns are read too.
void readGrid(PolynomialsWindow& w) {
  for (int row = 0; row < w.page.count; ++row)
    for (int column = 0; column < kPolynomialCoefficients; ++column)
      w.page.cells[row][column] = gridCellText(w.grid, column, row);
}

void writeGridRow(const PolynomialsWindow& w, int row) {
  setGridRow(w.grid, row, w.page.cells[row], kPolynomialCoefficients);
  refreshGrid(w.grid);
}

// Collects all inputs from the controls into the page before running the operation, which sees
// nothing but the page. The count is set before readGrid because it limits the rows read.
void calculate(PolynomialsWindow& w, PolynomialOperation operation) {
  PolynomialPage& page = w.page;
  page.count = upDownValue(w.count);
  page.maxDegree = upDownValue(w.maxDegree);
  page.type = selectedType(w);
  page.digits = upDownValue(w.digits);
  page.groupDigits = settings().groupEquations;
  readGrid(w);
  runPolynomialOperation(page, operation);
  // The text below is appended, so without this the output of the previous calculation would stay
  // above it.
  SetWindowTextW(w.output, L"");
  appendToEdit(w.output, asWide(page.output.c_str()));
  enableResultButtons(w, page.resultReady);
  // Reported last, when the output and the buttons already show the state of this calculation.
  reportPendingError();
}

void copyResult(PolynomialsWindow& w, int row) {
  // Takes over what the user has typed since the last read, so that the page holds the current
  // texts when the result is copied in.
  readGrid(w);
  // A true return means that the maximum degree has to follow the page: the field gets the new
  // value and showDegree adjusts the columns. The row itself is written back in either case.
  if (copyResultToRow(w.page, row)) {
    setUpDownValue(w.maxDegree, w.page.maxDegree);
    refreshUpDown(w.maxDegree, true, false);
    showDegree(w, w.page.maxDegree);
  }
  writeGridRow(w, row);
}

// The grid is not read first, so other rows of the page may be older than what the user sees. That
// does no harm as long as only the cleared row is written back.
void clearRow(PolynomialsWindow& w, int row) {
  clearPolynomialRow(w.page, row);
  writeGridRow(w, row);
}

void clearAll(PolynomialsWindow& w) {
  clearPolynomialRows(w.page);
  // Writes the rows directly instead of through writeGridRow, so the grid is refreshed once and
  // not after each row.
  for (int row = 0; row < gridRowCount(w.grid); ++row)
    setGridRow(w.grid, row, w.page.cells[row], kPolynomialCoefficients);
  refreshGrid(w.grid);
}

// Buttons are told apart by window handle, not by control identifier; a click from a control not
// listed here does nothing.
void command(PolynomialsWindow& w, HWND control) {
  for (int i = 0; i < kOperatorCount; ++i)
    if (control == w.operators[i]) return calculate(w, kOperators[i].operation);
  for (int row = 0; row < 2; ++row) {
    if (control == w.resultTo[row]) return copyResult(w, row);
    if (control == w.clearRow[row]) return clearRow(w, row);
  }
  if (control == w.clearAll) return clearAll(w);
  if (control == w.graph) {
    // The graph is built from the page as it stands, without reading the grid again. Its button is
    // enabled only while the last calculation has left a result.
    requestGraph(polynomialGraphRequest(w.page));
    return;
  }
  // Posting lets the click finish before the window is hidden, and takes the same path as closing
  // from the title bar.
  if (control == w.close) PostMessageW(w.window, WM_CLOSE, 0, 0);
}

LRESULT pageHandler(PolynomialsWindow& w, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                    bool* callDefault) {
  switch (message) {
    case WM_SIZE:
      // The close button is the last control created, so its handle tells that the others exist;
      // sizes reported earlier are ignored. A minimized window has no useful client size to lay
      // out.
      if (wParam != SIZE_MINIMIZED && w.close != nullptr) layout(w, LOWORD(lParam), HIWORD(lParam));
      break;
    case WM_CLOSE:
      // Closing only hides the window, so its inputs and output are still there afterwards.
      // Clearing callDefault matters because the default handling of WM_CLOSE destroys the window.
      hideToolWindow(window, mainWindow());
      *callDefault = false;
      return 0;
    case WM_COMMAND:
      // lParam holds the handle of the control; it is zero for menu and accelerator commands.
      if (HIWORD(wParam) == BN_CLICKED && lParam != 0) command(w, reinterpret_cast<HWND>(lParam));
      break;
    case WM_DESTROY:
      // WM_SETFONT does not hand the font over to the buttons, so the window has to delete it.
      if (w.operatorFont != nullptr) DeleteObject(w.operatorFont);
      w.operatorFont = nullptr;
      break;
    default:
      break;
  }
  return 0;
}

// The coefficients a20 .. a0, then one hidden column.
HWND createGrid(HWND parent) {
  // The order of insertion fixes the column indexes: a20 is column 0 and a0 column 20, the order
  // in which the cells of a page row are read and written.
  std::vector<PageGridColumn> columns;
  for (int k = kMaxPolynomialDegree; k >= 0; --k) columns.push_back({coefficientName(k), kColumnWidth});
  columns.push_back({u"", 0, true});
  return createPageGrid(parent,
                        {.x = 10, .y = kPolynomialGridTop, .width = 485, .height = 83,
                         .resizableColumns = true, .rowTitleWidth = kRowTitleWidth},
                        columns);
}

// The initial value is set before creation attaches any handler, so building a field calls none of
// the change functions.
HWND upDown(HWND parent, int x, int width, int minimum, int maximum, int value) {
  HWND control = createNumericUpDown(parent, x, 30, width, 20);
  setUpDownRange(control, minimum, maximum);
  setUpDownValue(control, value);
  refreshUpDown(control, true, false);
  return control;
}

std::u16string titleFor(int slot, int row) {
  char16_t text[40];
  // Two characters of the name are enough for the rows 0 and 1 that are passed here; from "P10(x)"
  // they would leave only "P1".
  formatInto(text, 39, uiText(slot), polynomialName(row).substr(0, 2).c_str());
  return text;
}

}  // namespace

HWND createPolynomialsWindow(HWND owner) {
  constexpr DWORD kStyle = kToolWindowStyle | WS_CLIPCHILDREN;
  PolynomialsWindow* created = createPageWindow<PolynomialsWindow, pageHandler>(
      owner, kClientWidth, kClientHeight, asWide(uiText(kSlotPolynomialsTitle)), kStyle, 0);
  if (created == nullptr) return nullptr;
  PolynomialsWindow& w = *created;
  HWND window = w.window;

  createSlotLabel(window, 10, 10, kMaxDegreeLeft - 15, 20, kSlotPolynomialCount);
  // The numeric fields are wide enough for their largest value in wider fonts too.
  w.count = upDown(window, 10, 48, kMinPolynomialCount, kMaxPolynomialCount, 2);
  createSlotLabel(window, kMaxDegreeLeft, 10, kNumberTypeLeft - kMaxDegreeLeft - 5, 20,
                  kSlotMaxDegree);
  w.maxDegree = upDown(window, kMaxDegreeLeft, 48, kMinPolynomialDegree, kMaxPolynomialDegree, 2);
  createSlotLabel(window, kNumberTypeLeft, 10, kDigitsLeft - kNumberTypeLeft - 5, 18,
                  kSlotNumberType);
  w.numberType = createNumberTypeControl(window, kNumberTypeLeft);
  selectRealNumberType(w.numberType);
  w.digitsLabel = createSlotLabel(window, kDigitsLeft, 10, 100, 20, kSlotPrecision);
  w.digits = upDown(window, kDigitsLeft, 66, static_cast<int>(kMinPolynomialDigits),
                    static_cast<int>(kMaxPolynomialDigits), 10);
  w.instructions = createLabel(window, 10, kInstructionsTop, 485,
                               kPolynomialGridTop - kInstructionsTop, L"", SS_LEFT);
  w.grid = createGrid(window);
  w.output = createEdit(window, 10, 193, 485, 151, L"",
                        ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL,
                        WS_EX_CLIENTEDGE);

  // A negative height asks for the height of the characters without internal leading. The 13 units
  // are scaled by hand: at 192 dpi they become 26 pixels.
  w.operatorFont = CreateFontW(-MulDiv(kOperatorFontHeight, uiDpi(), 96), 0, 0, 0, FW_NORMAL, FALSE,
                               FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Verdana");
  for (int i = 0; i < kOperatorCount; ++i) {
    const int y = kOperators[i].row == 0 ? 357 : 387;
    w.operators[i] =
        createButton(window, kOperators[i].x, y, 25, 25, kOperators[i].text, BS_PUSHBUTTON);
    // If the font could not be created, the buttons keep the one they have.
    if (w.operatorFont != nullptr)
      SendMessageW(w.operators[i], WM_SETFONT, reinterpret_cast<WPARAM>(w.operatorFont), FALSE);
  }
  for (int row = 0; row < 2; ++row) {
    const int y = row == 0 ? 357 : 387;
    w.resultTo[row] = createButton(window, kResultLeft, y, kResultWidth, 25,
                                   asWide(titleFor(kSlotResultTo, row).c_str()), BS_PUSHBUTTON);
    w.clearRow[row] =
        createButton(window, kClearLeft, y, 75, 25,
                     asWide(titleFor(kSlotClearPolynomial, row).c_str()), BS_PUSHBUTTON);
  }
  w.clearAll = createButton(window, kClearAllLeft, 357, kClearAllWidth, 25,
                            asWide(uiText(kSlotClearPolynomials)), BS_PUSHBUTTON);
  w.graph = createButton(window, kClearAllLeft, 387, 75, 25, asWide(uiText(kSlotGraphButton)),
                         BS_PUSHBUTTON);
  w.close = createButton(window, 420, 387, 75, 25, asWide(uiText(kSlotClose)), BS_PUSHBUTTON);
  // Both rows share one left edge, set by the wider of their two buttons plus a gap of 5. A width
  // of 90 gives 100 + 90 + 5 = 195, the value of kClearLeft; a width of 110 moves the clear
  // buttons to 215. The next column is then derived from this one in the same way.
  w.clearLeft = kResultLeft + std::max(widenToText(w.resultTo[0]), widenToText(w.resultTo[1])) + 5;
  w.clearAllLeft = w.clearLeft + std::max(widenToText(w.clearRow[0]), widenToText(w.clearRow[1])) + 5;
  widenToText(w.clearAll);
  w.closeWidth = widenToText(w.close);
  enableResultButtons(w, false);

  // The handlers are attached only further down, so these direct calls bring rows, columns,
  // instructions and enabled states in line with the initial values. They use the grid and the
  // operator buttons, which must exist by now.
  countChanged(w.count, 2);
  showDegree(w, 2);
  typeChanged(w.numberType, static_cast<int>(NumberType::Real));
  setUpDownHandler(w.count, countChanged);
  setUpDownHandler(w.maxDegree, degreeChanged);
  setNumberTypeHandler(w.numberType, typeChanged);
  RECT client;
  GetClientRect(window, &client);
  // The final arrangement, now with the measured button widths; the coordinates given at creation
  // are only starting points.
  layout(w, client.right, client.bottom);
  return window;
}

}  // namespace orv

// The grid's window procedure, its record and the data messages.
#include "ui/grid/grid.h"

#include <windows.h>
#include <windowsx.h>

#include <algorithm>
#include <cstddef>
#include <new>

#include "app/unicode.h"
#include "ui/grid/grid_internal.h"

namespace orv {
namespace grid {
namespace {

// Implements a table control as a window class. gridProc finds the window's heap-allocated record
// through a window property, passes the grid's own messages to handleGridMessage and the others to
// the painting, keyboard, mouse and scrolling functions. Callers count data cells from 0 and use
// -1 for titles, whereas the record keeps row titles in column 0 and column titles in row 0, so
// indexes are shifted by one on the way in and out. Every column holds the same number of cells,
// and column 0 has to exist always, since the row count is read from it. The class must be
// registered before a grid is created.
constexpr wchar_t kInstanceProperty[] = L"lpInsData";
constexpr int kDefaultColumnWidth = 50;  // 1/96 inch
constexpr int kDefaultRowHeight = 21;

// Shared by all grids and replaced in registerGridClass when the screen reports a resolution; 96
// makes grid units equal pixels.
int gDpi = 96;

// Lets a handler set the last error and return its failure value in one expression. Most callers
// use -1, because 0 already means success or a valid index.
LRESULT fail(DWORD code, LRESULT result = -1) {
  SetLastError(code);
  return result;
}

// Going through the signed INT_PTR and keeping the low 32 bits brings a -1 sent in the unsigned
// WPARAM back as -1, so range checks can reject it or treat it as a title.
int toInt(WPARAM value) {
  return static_cast<int>(static_cast<INT_PTR>(value));
}
int toInt(LPARAM value) {
  return static_cast<int>(value);
}

// A null pointer counts as empty text, so a caller can clear a title by passing 0.
std::u16string textFrom(LPARAM text) {
  const wchar_t* wide = reinterpret_cast<const wchar_t*>(text);
  return wide ? std::u16string(asU16(wide)) : std::u16string();
}

// Internal cell of data indexes, allowing -1 for the titles; false when out of range.
bool internalCell(const Instance& g, int column, int row, int& c, int& r) {
  // Data cell (0, -1) becomes internal (1, 0), the first column's title, and (-1, -1) becomes the
  // corner (0, 0). Both outputs are written even when the result is false.
  c = column + 1;
  r = row + 1;
  return c >= 0 && c < static_cast<int>(g.columns.size()) && r >= 0 && r <= rowCount(g);
}

// Unlike internalCell, this check and validDataRow refuse -1, so they suit operations that make no
// sense on titles.
bool validDataColumn(const Instance& g, int column) {
  return column >= 0 && column < columnCount(g);
}

bool validDataRow(const Instance& g, int row) {
  return row >= 0 && row < rowCount(g);
}

// The data column or the row title of a message's index; null, with the last error set, when
// the index is out of range.
Column* columnAt(Instance& g, WPARAM index) {
  if (!validDataColumn(g, toInt(index))) {
    SetLastError(ERROR_INVALID_INDEX);
    return nullptr;
  }
  // The pointer refers into the vector and is good only until columns are added or removed.
  return &g.columns[static_cast<std::size_t>(toInt(index)) + 1];
}

Cell* rowTitleAt(Instance& g, WPARAM index) {
  if (!validDataRow(g, toInt(index))) {
    SetLastError(ERROR_INVALID_INDEX);
    return nullptr;
  }
  return &g.columns[0].cells[static_cast<std::size_t>(toInt(index)) + 1];
}

// No buffer size is passed, so the caller must provide room for the text and its terminator. The
// matching length messages return the count without the terminator: for a length of 5, the buffer
// needs 6 units.
LRESULT copyText(const std::u16string& text, LPARAM buffer) {
  if (!buffer) return fail(ERROR_INVALID_DATA);
  char16_t* out = asU16(reinterpret_cast<wchar_t*>(buffer));
  std::copy(text.begin(), text.end(), out);
  out[text.size()] = u'\0';
  return 0;
}

void repaint(Instance& g) {
  // FALSE because the background is not erased separately; see WM_ERASEBKGND.
  InvalidateRect(g.window, nullptr, FALSE);
}

// To be called after anything that changes sizes, counts or visibility. The scroll bars are
// updated first, then an open editor is moved to where its cell now lies, then the window is
// marked for painting.
void relayout(Instance& g) {
  updateScrollBars(g);
  if (g.editing) placeEditor(g);
  repaint(g);
}

Column newColumn(std::int32_t type, int rows) {
  Column column;
  column.type = type;
  column.width = gridUnitsToPixels(kDefaultColumnWidth);
  // One cell more than there are rows, for the column title in cell 0. Passing the present row
  // count keeps the new column as long as the others.
  column.cells.resize(static_cast<std::size_t>(rows) + 1);
  return column;
}

LRESULT addColumn(Instance& g, LPARAM lParam) {
  const auto* definition = reinterpret_cast<const GridColumnDefinition*>(lParam);
  if (!definition) return fail(ERROR_INVALID_DATA);
  // The count includes the row title column, so the limit leaves room for one data column fewer.
  if (static_cast<int>(g.columns.size()) >= kGridColumnLimit) return fail(ERROR_OUTOFMEMORY);
  g.columns.push_back(newColumn(definition->type, rowCount(g)));
  if (definition->title) g.columns.back().cells[0].text = asU16(definition->title);
  relayout(g);
  // The data index of the new column, which is the last one.
  return columnCount(g) - 1;
}

LRESULT insertRow(Instance& g, int index, LPARAM title) {
  // An index equal to the row count is allowed and appends, which is how GRIDM_ADDROW uses this
  // method.
  if (index < 0 || index > rowCount(g)) return fail(ERROR_INVALID_INDEX);
  // The editor remembers its cell by row number, so it is closed before the insertion shifts the
  // rows below.
  closeEditor(g, true);
  const auto at = static_cast<std::ptrdiff_t>(index) + 1;
  // Each column gets its cell at the same place, the title column included; skipping one would
  // misalign the table and break the shared row count.
  for (Column& column : g.columns) column.cells.insert(column.cells.begin() + at, Cell{});
  g.columns[0].cells[static_cast<std::size_t>(at)].text = textFrom(title);
  relayout(g);
  return index;
}

LRESULT deleteRow(Instance& g, int index) {
  if (!validDataRow(g, index)) return fail(ERROR_INVALID_INDEX);
  closeEditor(g, false);
  const auto at = static_cast<std::ptrdiff_t>(index) + 1;
  for (Column& column : g.columns) column.cells.erase(column.cells.begin() + at);
  // Deleting the last of three rows while it is current moves the current row from 3 to 2. With no
  // rows left it stays at 1, so code that uses it must still check that the row exists.
  g.currentRow = std::clamp(g.currentRow, 1, std::max(1, rowCount(g)));
  relayout(g);
  // Success returns the number of rows left, so 0 here means an empty grid and not a failure.
  return rowCount(g);
}

void reset(Instance& g) {
  closeEditor(g, false);
  // Column 0 and its corner cell survive, because rowCount and columnCount depend on them.
  // Colours, fonts, sizes and option flags are kept as well.
  g.columns.resize(1);
  g.columns[0].cells.resize(1);
  g.currentRow = g.currentColumn = 1;
  g.firstRow = g.firstColumn = 1;
  g.rowSelected = false;
  relayout(g);
}

LRESULT selectCell(Instance& g, int column, int row) {
  if (!validDataColumn(g, column) || !validDataRow(g, row)) return fail(ERROR_INVALID_INDEX);
  // An editor already open on the requested cell stays open, so selecting that cell again does not
  // interrupt typing. For another cell it is closed before the current position changes.
  if (g.editing && (g.editColumn != column + 1 || g.editRow != row + 1)) closeEditor(g, true);
  g.currentColumn = column + 1;
  g.currentRow = row + 1;
  scrollIntoView(g, g.currentColumn, g.currentRow);
  repaint(g);
  return 0;
}

LRESULT editCell(Instance& g, WPARAM flag, LPARAM lParam) {
  const auto* cell = reinterpret_cast<const GridCell*>(lParam);
  if (!cell) return fail(ERROR_INVALID_DATA);
  // selectCell does the range check and has set the last error by the time it returns -1. It also
  // moves the current cell, which the lines below then read as internal indexes.
  if (selectCell(g, cell->column, cell->row) != 0) return -1;
  // A locked cell, a column that does not hold text or whole-row selection only prevents the
  // editor from opening; the cell is still selected and the result is 0.
  if (isEditableCell(g, g.currentColumn, g.currentRow) && !g.rowSelected) {
    const Cell& target = g.columns[static_cast<std::size_t>(g.currentColumn)]
                             .cells[static_cast<std::size_t>(g.currentRow)];
    // Flag 0 edits the existing text, any other value starts with an empty box.
    openEditor(g, flag == 0 ? target.text : std::u16string());
  }
  return 0;
}

// Accepts titles as well as data cells and hands back the internal indexes with the pointer. The
// pointer lasts only until rows or columns change.
Cell* cellOf(Instance& g, LPARAM lParam, int& c, int& r) {
  const auto* cell = reinterpret_cast<const GridCell*>(lParam);
  if (!cell) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  if (!internalCell(g, cell->column, cell->row, c, r)) {
    SetLastError(ERROR_INVALID_INDEX);
    return nullptr;
  }
  return &g.columns[static_cast<std::size_t>(c)].cells[static_cast<std::size_t>(r)];
}

// The record types share their leading {column, row}, so one lookup serves them all.
static_assert(offsetof(GridCellText, column) == offsetof(GridCell, column) &&
              offsetof(GridCellText, row) == offsetof(GridCell, row) &&
              offsetof(GridCellValue, column) == offsetof(GridCell, column) &&
              offsetof(GridCellValue, row) == offsetof(GridCell, row));

LRESULT setCellText(Instance& g, LPARAM lParam) {
  int c = 0, r = 0;
  // Called for its range check and indexes only; storeCellText finds the cell again and applies
  // the rule for column types.
  if (!cellOf(g, lParam, c, r)) return -1;
  const auto* record = reinterpret_cast<const GridCellText*>(lParam);
  storeCellText(g, c, r, textFrom(reinterpret_cast<LPARAM>(record->text)), g.autoSize);
  return 0;
}

LRESULT getCellText(Instance& g, LPARAM lParam) {
  int c = 0, r = 0;
  const Cell* cell = cellOf(g, lParam, c, r);
  if (!cell) return -1;
  // Here the record's text field is the caller's output buffer, not a source.
  return copyText(cell->text,
                  reinterpret_cast<LPARAM>(reinterpret_cast<const GridCellText*>(lParam)->text));
}

LRESULT getCellTextLength(Instance& g, int column, int row) {
  int c = 0, r = 0;
  // Failure returns 0, the same as for an empty cell; only the last error tells them apart.
  if (!internalCell(g, column, row, c, r)) return fail(ERROR_INVALID_INDEX, 0);
  // Cells of other column types hold the empty text, so this is 0 for them; their titles have a
  // length like any other, and GRIDM_GETCELLTEXT copies that many units.
  return static_cast<LRESULT>(
      g.columns[static_cast<std::size_t>(c)].cells[static_cast<std::size_t>(r)].text.size());
}

LRESULT setCellValue(Instance& g, LPARAM lParam, bool locked) {
  int c = 0, r = 0;
  Cell* cell = cellOf(g, lParam, c, r);
  if (!cell) return -1;
  // The same record carries either a lock state or an alignment; the flag picks the field that
  // receives it.
  const std::uint32_t value = reinterpret_cast<const GridCellValue*>(lParam)->value;
  (locked ? cell->locked : cell->alignment) = value;
  // Only the value 1 locks a cell, matching the test in isEditableCell. Locking the cell being
  // edited closes its editor, so typing cannot go on in it.
  if (locked && value == 1 && g.editing && g.editColumn == c && g.editRow == r)
    closeEditor(g, true);
  repaint(g);
  return 0;
}

LRESULT setTitleText(Instance& g, LPARAM lParam) {
  g.title = textFrom(lParam);
  if (g.title.empty()) {
    // An empty title takes no space at all.
    g.titleHeight = 0;
  } else {
    // Lines are counted by their line feeds, so a title without one has one line.
    const auto lines = static_cast<int>(std::count(g.title.begin(), g.title.end(), u'\n')) + 1;
    HDC dc = GetDC(g.window);
    HGDIOBJ old = SelectObject(dc, fontOrDefault(g.titleFont));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(g.window, dc);
    // Each line gets 1.2 times the font height, and the fraction is dropped at the end: two lines
    // of a 16 pixel font give 38.4, stored as 38.
    g.titleHeight = static_cast<int>(metrics.tmHeight * 1.2 * lines);
  }
  relayout(g);
  return 0;
}

// The flag is a reference to a field of the same record. Options that affect the layout ask for it
// to be redone; the others take effect when they are next read.
void setFlag(Instance& g, bool& flag, WPARAM value, bool repaintAfter) {
  flag = value != 0;
  if (repaintAfter) relayout(g);
}

void setColor(Instance& g, COLORREF& color, WPARAM value) {
  color = static_cast<COLORREF>(value);
  repaint(g);
}

bool create(HWND window, const CREATESTRUCTW& creation) {
  Instance* g = new (std::nothrow) Instance;
  if (!g) return false;
  g->window = window;
  g->parent = creation.hwndParent;
  g->controlId = static_cast<int>(reinterpret_cast<INT_PTR>(creation.hMenu));
  // The defaults are in 1/96 inch and are converted here, so the record itself holds pixels.
  g->rowHeight = gridUnitsToPixels(kDefaultRowHeight);
  g->headerHeight = gridUnitsToPixels(kDefaultRowHeight);
  g->lockedColor = GetSysColor(COLOR_WINDOW);
  g->highlightColor = GetSysColor(COLOR_HIGHLIGHT);
  g->gridLineColor = GetSysColor(COLOR_BTNFACE);
  g->highlightTextColor = GetSysColor(COLOR_HIGHLIGHTTEXT);
  g->cellColor = GetSysColor(COLOR_WINDOW);
  // Column 0 has to be in place before anything asks for the row count.
  g->columns.push_back(newColumn(kGridRowTitleColumn, 0));
  // From here on the property owns the route to the record, and destroy frees it. If the property
  // cannot be set, nothing could find the record again, so it is freed at once.
  if (!SetPropW(window, kInstanceProperty, g)) {
    delete g;
    return false;
  }
  RECT client{};
  GetClientRect(window, &client);
  g->clientWidth = client.right;
  g->clientHeight = client.bottom;
  // The window's creation text serves as the title. It is applied last because it triggers a
  // layout, which needs the client size and the columns.
  if (creation.lpszName && *creation.lpszName)
    setTitleText(*g, reinterpret_cast<LPARAM>(creation.lpszName));
  return true;
}

void destroy(HWND window) {
  Instance* g = instanceOf(window);
  if (!g) return;
  // The property is removed before the record is freed, so a message that arrives later finds null
  // instead of a dangling pointer.
  RemovePropW(window, kInstanceProperty);
  delete g;
}

// Indexes in these messages are data indexes. Unless a case does its own conversion, the helper it
// calls checks the range and shifts by one.
LRESULT handleGridMessage(Instance& g, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case GRIDM_ADDCOLUMN:
      return addColumn(g, lParam);
    case GRIDM_ADDROW:
      return insertRow(g, rowCount(g), lParam);
    case GRIDM_INSERTROW:
      return insertRow(g, toInt(wParam), lParam);
    case GRIDM_DELETEROW:
      return deleteRow(g, toInt(wParam));
    case GRIDM_RESET:
      reset(g);
      return 0;
    case GRIDM_GETCOLUMNCOUNT:
      return columnCount(g);
    case GRIDM_GETROWCOUNT:
      return rowCount(g);
    case GRIDM_GETCOLUMNTITLE: {
      const Column* column = columnAt(g, wParam);
      return column ? copyText(column->cells[0].text, lParam) : -1;
    }
    case GRIDM_GETCOLUMNTITLELENGTH: {
      const Column* column = columnAt(g, wParam);
      return column ? static_cast<LRESULT>(column->cells[0].text.size()) : -1;
    }
    case GRIDM_SETCOLUMNTITLE:
      if (!columnAt(g, wParam)) return -1;
      // columnAt has already refused an invalid index, which storeCellText relies on, as it does
      // no range check.
      storeCellText(g, toInt(wParam) + 1, 0, textFrom(lParam), g.autoSize);
      return 0;
    case GRIDM_GETCOLUMNTYPE: {
      const Column* column = columnAt(g, wParam);
      // An invalid index returns 0 here, not -1; the last error is set by columnAt.
      return column ? column->type : 0;
    }
    case GRIDM_GETCOLUMNWIDTH: {
      const Column* column = columnAt(g, wParam);
      // A hidden column reports 0 although its width is kept, so that showing it again restores
      // the old size.
      return !column ? -1 : column->hidden == 1 ? 0 : column->width;
    }
    case GRIDM_SETCOLUMNWIDTH: {
      Column* column = columnAt(g, wParam);
      if (!column) return -1;
      // Widths arrive in 1/96 inch but are stored and reported in pixels: at 144 dpi, setting 100
      // reads back as 150. Negative values become 0, which isShown treats as not shown.
      column->width = std::max(0, gridUnitsToPixels(toInt(lParam)));
      relayout(g);
      return 0;
    }
    case GRIDM_HIDECOLUMN: {
      Column* column = columnAt(g, wParam);
      if (!column) return -1;
      column->hidden = lParam != 0 ? 1 : 0;
      // An editor must not stay open over a column whose visibility changes, so it is closed
      // before the new layout.
      if (g.editing && g.editColumn == toInt(wParam) + 1) closeEditor(g, true);
      relayout(g);
      return 0;
    }
    case GRIDM_GETROWTITLE: {
      const Cell* title = rowTitleAt(g, wParam);
      return title ? copyText(title->text, lParam) : -1;
    }
    case GRIDM_GETROWTITLELENGTH: {
      const Cell* title = rowTitleAt(g, wParam);
      return title ? static_cast<LRESULT>(title->text.size()) : -1;
    }
    case GRIDM_SETROWTITLE:
      if (!rowTitleAt(g, wParam)) return -1;
      storeCellText(g, 0, toInt(wParam) + 1, textFrom(lParam), g.autoSize);
      return 0;
    case GRIDM_GETCURRENTCOLUMN:
      // Converts to a data index. In a grid without data columns this still gives 0, because the
      // current column never goes below 1 here.
      return g.currentColumn - 1;
    case GRIDM_GETCURRENTROW:
      return g.currentRow - 1;
    case GRIDM_GETHEADERHEIGHT:
      return g.headerHeight;
    case GRIDM_GETROWHEIGHT:
      return g.rowHeight;
    case GRIDM_SETHEADERHEIGHT:
      // Heights are taken as pixels without conversion, unlike the column widths.
      g.headerHeight = std::max(0, toInt(wParam));
      relayout(g);
      return 0;
    case GRIDM_SETROWHEIGHT:
      // At least 1 pixel, whereas the header and the title may be reduced to 0.
      g.rowHeight = std::max(1, toInt(wParam));
      relayout(g);
      return 0;
    case GRIDM_SETTITLEHEIGHT:
      g.titleHeight = std::max(0, toInt(wParam));
      relayout(g);
      return 0;
    case GRIDM_SETROWHEADERWIDTH:
      // The row titles are column 0, so their width is set there; the value comes in lParam, as
      // for other columns.
      g.columns[0].width = std::max(0, gridUnitsToPixels(toInt(lParam)));
      relayout(g);
      return 0;
    case GRIDM_GETCELLTEXT:
      return getCellText(g, lParam);
    case GRIDM_SETCELLTEXT:
      return setCellText(g, lParam);
    case GRIDM_GETCELLTEXTLENGTH:
      return getCellTextLength(g, toInt(wParam), toInt(lParam));
    case GRIDM_SETCELLALIGNMENT:
      return setCellValue(g, lParam, false);
    case GRIDM_SETCELLLOCKED:
      return setCellValue(g, lParam, true);
    case GRIDM_GETCELLLOCKED: {
      int c = 0, r = 0;
      const Cell* cell = cellOf(g, lParam, c, r);
      return cell ? static_cast<LRESULT>(cell->locked) : -1;
    }
    case GRIDM_SELECTCELL:
      return selectCell(g, toInt(wParam), toInt(lParam));
    case GRIDM_EDITCELL:
      return editCell(g, wParam, lParam);
    case GRIDM_REFRESH:
      // UpdateWindow paints before the message returns, while the other handlers only mark the
      // window and wait for the next WM_PAINT.
      InvalidateRect(g.window, nullptr, FALSE);
      UpdateWindow(g.window);
      return 0;
    case GRIDM_SETEDITABLE:
      setFlag(g, g.editable, wParam, false);
      return 0;
    case GRIDM_SETFILLLASTCOLUMN:
      setFlag(g, g.fillLastColumn, wParam, true);
      return 0;
    case GRIDM_SETCOLUMNRESIZE:
      setFlag(g, g.columnResize, wParam, false);
      return 0;
    case GRIDM_SETAUTOSIZE:
      setFlag(g, g.autoSize, wParam, false);
      return 0;
    case GRIDM_SETDOUBLEBUFFER:
      setFlag(g, g.doubleBuffer, wParam, false);
      return 0;
    case GRIDM_SETSINGLELINE:
      setFlag(g, g.singleLine, wParam, true);
      return 0;
    case GRIDM_SETCOLUMNLETTERS:
      g.columnLetters = wParam != 0;
      // The current column is 1 even when there are no data columns, so its existence is checked
      // before it is measured.
      if (g.currentColumn < static_cast<int>(g.columns.size())) measureCell(g, g.currentColumn, 0);
      relayout(g);
      return 0;
    case GRIDM_SETROWNUMBERS:
      g.rowNumbers = wParam != 0;
      // The flag is set first because measureCell asks shownTitle for the text, which then is the
      // number. Every row is measured, since higher numbers are wider.
      for (int row = 1; row <= rowCount(g); ++row) measureCell(g, 0, row);
      relayout(g);
      return 0;
    case GRIDM_SETSELECTIONMODE:
      g.selectionMode = wParam;
      // Mode 3 selects whole rows. Editing is off in that state, so an open editor is closed and
      // editCell will not open one.
      g.rowSelected = wParam == 3;
      if (g.rowSelected) closeEditor(g, true);
      repaint(g);
      return 0;
    case GRIDM_SETGRIDLINECOLOR:
      setColor(g, g.gridLineColor, wParam);
      return 0;
    case GRIDM_SETHIGHLIGHTCOLOR:
      setColor(g, g.highlightColor, wParam);
      return 0;
    case GRIDM_SETHIGHLIGHTTEXTCOLOR:
      setColor(g, g.highlightTextColor, wParam);
      return 0;
    case GRIDM_SETLOCKEDCOLOR:
      setColor(g, g.lockedColor, wParam);
      return 0;
    case GRIDM_SETHEADERFONT:
      g.headerFont = reinterpret_cast<HFONT>(wParam);
      relayout(g);
      return 0;
    case GRIDM_SETTITLEFONT:
      g.titleFont = reinterpret_cast<HFONT>(wParam);
      relayout(g);
      return 0;
    default:
      // Numbers in the grid's range without a case of their own fall through to the system's
      // default handling.
      return DefWindowProcW(g.window, message, wParam, lParam);
  }
}

LRESULT CALLBACK gridProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Handled before the lookup because the record does not exist yet. Returning -1 makes the window
  // creation fail.
  if (message == WM_CREATE)
    return create(window, *reinterpret_cast<const CREATESTRUCTW*>(lParam)) ? 0 : -1;
  Instance* g = instanceOf(window);
  // Reached by messages sent before WM_CREATE and by those after WM_DESTROY, such as WM_NCDESTROY,
  // when there is no record to work on.
  if (!g) return DefWindowProcW(window, message, wParam, lParam);
  // The client size is refreshed before each message, so the handlers below can use the stored
  // values even if a size change has not been handled yet.
  if (message != WM_DESTROY && message != WM_NCDESTROY) {
    RECT client{};
    GetClientRect(window, &client);
    g->clientWidth = client.right;
    g->clientHeight = client.bottom;
  }
  if (message > WM_USER && message <= WM_USER + 53)
    return handleGridMessage(*g, message, wParam, lParam);
  switch (message) {
    case WM_DESTROY:
      // Frees the record, so nothing after this line may use g.
      destroy(window);
      return 0;
    case WM_SIZE:
      relayout(*g);
      return 0;
    case WM_SETFOCUS:
      g->hasFocus = true;
      repaint(*g);
      notifyParent(*g, GRIDN_GOTFOCUS);
      return 0;
    case WM_KILLFOCUS:
      g->hasFocus = false;
      repaint(*g);
      notifyParent(*g, GRIDN_LOSTFOCUS);
      return 0;
    case WM_ENABLE:
      repaint(*g);
      return 0;
    case WM_SETTEXT:
      setTitleText(*g, lParam);
      // The default procedure also stores the text, so that the window text and the drawn title
      // agree.
      return DefWindowProcW(window, message, wParam, lParam);
    case WM_SETFONT: {
      // Both comparisons must be made before the cell font is replaced. A header or title font
      // that was the same as the cell font follows it to the new one; a font chosen separately
      // stays.
      const bool ownHeader = g->headerFont == g->cellFont;
      const bool ownTitle = g->titleFont == g->cellFont;
      g->cellFont = reinterpret_cast<HFONT>(wParam);
      if (!g->headerFont || ownHeader) g->headerFont = g->cellFont;
      if (!g->titleFont || ownTitle) g->titleFont = g->cellFont;
      if (g->editor) SendMessageW(g->editor, WM_SETFONT, wParam, FALSE);
      // The low word says whether to redraw; a caller that sets up several things can pass 0 and
      // avoid the layout.
      if (LOWORD(lParam)) relayout(*g);
      return 0;
    }
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(g->cellFont);
    case WM_GETDLGCODE:
      // Tells a dialog to leave Tab, Enter and the arrow keys to the grid, which therefore has to
      // handle moving the focus itself.
      return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB;
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      HDC dc = BeginPaint(window, &ps);
      paint(*g, dc);
      EndPaint(window, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      // Claims the background is erased, which avoids flicker; paint has to cover the whole area
      // itself.
      return 1;
    case WM_KEYDOWN:
      onKeyDown(*g, wParam, lParam);
      return 0;
    case WM_COMMAND:
      // A menu or accelerator command has a null lParam, which would equal a null editor handle;
      // the second test keeps it from matching when no editor is open.
      if (reinterpret_cast<HWND>(lParam) == g->editor && g->editor &&
          HIWORD(wParam) == EN_KILLFOCUS)
        closeEditor(*g, true);
      return 0;
    case WM_HSCROLL:
      onScroll(*g, SB_HORZ, wParam);
      return 0;
    case WM_VSCROLL:
      onScroll(*g, SB_VERT, wParam);
      return 0;
    case WM_MOUSEWHEEL:
      onMouseWheel(*g, GET_WHEEL_DELTA_WPARAM(wParam));
      return 0;
    case WM_MOUSEMOVE:
      // The signed macros matter during a drag: with the mouse captured, positions left of or
      // above the window are negative.
      onMouseMove(*g, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_LBUTTONDOWN:
      onButtonDown(*g, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_LBUTTONUP:
      onButtonUp(*g);
      return 0;
    case WM_SETCURSOR:
      // The class has no cursor: the pointer shows what a click would do here.
      if (reinterpret_cast<HWND>(wParam) != window || LOWORD(lParam) != HTCLIENT)
        return DefWindowProcW(window, message, wParam, lParam);
      SetCursor(LoadCursorW(nullptr, g->sizingCursor || g->dragging ? IDC_SIZEWE : IDC_ARROW));
      return TRUE;
    case WM_CAPTURECHANGED:
      // Capture can be taken away without a button release, for example by another window; the
      // drag must end then too.
      g->dragging = false;
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

Instance* instanceOf(HWND window) {
  // Null before WM_CREATE has stored the record and after destroy has removed it.
  return static_cast<Instance*>(GetPropW(window, kInstanceProperty));
}

int dpi() {
  return gDpi;
}

int rowCount(const Instance& g) {
  // Cell 0 is the column title and is not counted; every column has the same length, so column 0
  // speaks for all.
  return static_cast<int>(g.columns[0].cells.size()) - 1;
}

int columnCount(const Instance& g) {
  return static_cast<int>(g.columns.size()) - 1;
}

bool isShown(const Column& column) {
  return column.hidden != 1 && column.width > 0;
}

bool isEditableCell(const Instance& g, int column, int row) {
  // Takes internal indexes, so 0 means a title, which cannot be edited. The range check also
  // covers a current cell that does not exist in an empty grid.
  if (!g.editable || column < 1 || column >= static_cast<int>(g.columns.size()) || row < 1 ||
      row > rowCount(g))
    return false;
  const Column& target = g.columns[static_cast<std::size_t>(column)];
  return target.type == kGridTextColumn && target.cells[static_cast<std::size_t>(row)].locked != 1;
}

void notifyParent(Instance& g, UINT code, UINT virtualKey) {
  // A grid without a parent has nobody to notify.
  if (!g.parent) return;
  GridNotification note{};
  note.header.hwndFrom = g.window;
  note.header.idFrom = static_cast<UINT_PTR>(g.controlId);
  note.header.code = code;
  note.column = g.currentColumn - 1;
  note.row = g.currentRow - 1;
  // In a grid without data columns the current column does not exist, so its type is reported as 0
  // instead of being read past the end.
  note.columnType = g.currentColumn < static_cast<int>(g.columns.size())
                        ? g.columns[static_cast<std::size_t>(g.currentColumn)].type
                        : 0;
  note.virtualKey = code == GRIDN_KEYDOWN ? virtualKey : 0;
  // Sent synchronously, so the record on the stack lives until the parent returns; a parent that
  // needs the data later must copy it. The parent may send messages back to the grid meanwhile.
  SendMessageW(g.parent, WM_NOTIFY, static_cast<WPARAM>(g.controlId),
               reinterpret_cast<LPARAM>(&note));
}

// Takes internal indexes and does not check them, so callers must have validated the cell. Row 0
// is exempt from the clearing below, since every column may have a title.
void storeCellText(Instance& g, int column, int row, std::u16string text, bool measure) {
  Column& target = g.columns[static_cast<std::size_t>(column)];
  // Cells of columns that are neither text nor row titles hold no text.
  if (target.type != kGridTextColumn && target.type != kGridRowTitleColumn && row > 0) text.clear();
  target.cells[static_cast<std::size_t>(row)].text = std::move(text);
  if (measure) measureCell(g, column, row);
  relayout(g);
}

std::u16string shownTitle(const Instance& g, int column, int row) {
  if (row == 0 && column > 0 && g.columnLetters) {
    std::u16string letters = gridColumnLetters(column - 1);
    // Short names are padded on the left to four units, so column 0 shows three spaces and an A,
    // and both A and AA occupy four places.
    if (letters.size() < 4) letters.insert(0, 4 - letters.size(), u' ');
    return letters;
  }
  // Letters and numbers only replace what is shown; the stored titles stay and return when the
  // option is switched off.
  if (column == 0 && row > 0 && g.rowNumbers) return u16FromAscii(std::to_string(row));
  return g.columns[static_cast<std::size_t>(column)].cells[static_cast<std::size_t>(row)].text;
}

void measureCell(Instance& g, int column, int row) {
  const bool isTitle = row == 0 || column == 0;
  const std::u16string text =
      isTitle
          ? shownTitle(g, column, row)
          : g.columns[static_cast<std::size_t>(column)].cells[static_cast<std::size_t>(row)].text;
  HDC dc = GetDC(g.window);
  HGDIOBJ old = SelectObject(dc, fontOrDefault(isTitle ? g.headerFont : g.cellFont));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  int widest = 0;
  int lines = 0;
  std::size_t start = 0;
  // Measures line by line. Empty text still counts as one line, and a line feed at the end adds an
  // empty line, so "a" followed by one gives two.
  while (true) {
    const std::size_t end = std::min(text.find(u'\n', start), text.size());
    SIZE extent{};
    GetTextExtentPoint32W(dc, asWide(text.data() + start), static_cast<int>(end - start), &extent);
    widest = std::max(widest, static_cast<int>(extent.cx));
    ++lines;
    if (end == text.size()) break;
    start = end + 1;
  }
  SelectObject(dc, old);
  ReleaseDC(g.window, dc);

  Column& target = g.columns[static_cast<std::size_t>(column)];
  // The text's insets are added, so an auto-sized text shows whole rather than cut short.
  target.width = std::max(target.width, widest + kTextInsetLeft + kTextInsetRight);
  // Single-line mode limits cells only; titles keep all their lines.
  if (g.singleLine && !isTitle) lines = 1;
  const int height = metrics.tmHeight * lines + 5;
  // All data rows share one height, so a tall cell raises every row. Row 0, the corner included,
  // raises the header instead.
  int& rowHeight = row == 0 ? g.headerHeight : g.rowHeight;
  // Like the width above, the height only grows here: shorter text does not shrink a row or column
  // that is already large enough.
  rowHeight = std::max(rowHeight, height);
}

}  // namespace grid

// Has to run before the first grid is created, both for the class and because the default sizes
// are converted with the resolution read here.
bool registerGridClass(HINSTANCE instance) {
  HDC screen = GetDC(nullptr);
  if (screen) {
    const int dpiY = GetDeviceCaps(screen, LOGPIXELSY);
    // If no screen context or usable value is available, the 96 set at the start remains.
    if (dpiY > 0) grid::gDpi = dpiY;
    ReleaseDC(nullptr, screen);
  }
  WNDCLASSW windowClass{};
  windowClass.style = CS_BYTEALIGNCLIENT;
  windowClass.lpfnWndProc = grid::gridProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kGridClassName;
  // A class that is already registered counts as success, so each user of the grid can call this
  // without knowing whether another one did.
  return RegisterClassW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

int gridUnitsToPixels(int units) {
  // MulDiv rounds to the nearest pixel: 21 units at 120 dpi are 26.25 and become 26; 50 units at
  // 144 dpi become 75.
  return MulDiv(units, grid::gDpi, 96);
}

std::u16string gridColumnLetters(int dataColumn) {
  std::u16string letters;
  // Counts in base 26 without a zero digit, hence the n - 1 in both places. Column 25 gives n =
  // 26, which is Z and ends the loop; column 27 gives n = 28, which yields B, then n = 1, which
  // puts A in front: AB. Column -1 gives empty text.
  for (int n = dataColumn + 1; n > 0; n = (n - 1) / 26)
    letters.insert(letters.begin(), static_cast<char16_t>(u'A' + (n - 1) % 26));
  return letters;
}

}  // namespace orv

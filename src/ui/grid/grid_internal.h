#pragma once
// The grid's instance record and the helpers its files share (not for pages: they use grid.h).
// Internal indexes: column 0 holds the row titles and row 0 of every column the column titles.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/grid/grid.h"

namespace orv::grid {

// Cell text keeps this far from the left and right borders.
inline constexpr int kTextInsetLeft = 5;
inline constexpr int kTextInsetRight = 2;

struct Cell {
  std::u16string text;
  std::uint32_t alignment = 1;
  std::uint32_t locked = 0;
};

struct Column {
  std::int32_t type = kGridTextColumn;
  int width = 0;  // pixels
  std::vector<Cell> cells;
  std::uint32_t hidden = 0;
};

struct Instance {
  HWND window = nullptr;
  HWND parent = nullptr;
  int controlId = 0;

  HWND editor = nullptr;  // made on first use, then hidden and shown again
  bool editing = false;   // the editor is open on (editColumn, editRow)
  int editColumn = 0;
  int editRow = 0;

  std::vector<Column> columns;
  std::u16string title;

  int clientWidth = 0;
  int clientHeight = 0;
  int firstRow = 1;
  int firstColumn = 1;
  int rowHeight = 0;
  int headerHeight = 0;
  int titleHeight = 0;
  int currentRow = 1;
  int currentColumn = 1;
  int wheelAccumulator = 0;

  COLORREF lockedColor = 0;
  COLORREF highlightColor = 0;
  COLORREF gridLineColor = 0;
  COLORREF highlightTextColor = 0;
  COLORREF cellColor = 0;

  WPARAM selectionMode = 0;
  bool rowSelected = false;
  bool hasFocus = false;

  HFONT cellFont = nullptr;
  HFONT headerFont = nullptr;
  HFONT titleFont = nullptr;

  bool rowNumbers = true;
  bool columnLetters = true;
  bool editable = true;
  bool fillLastColumn = true;
  bool verticalBarShown = false;
  bool horizontalBarShown = false;
  bool singleLine = true;
  bool autoSize = false;
  bool columnResize = false;
  bool doubleBuffer = true;

  bool sizingCursor = false;  // the pointer is on a column border of the title row
  bool dragging = false;
  int dragStartX = 0;
  int dragColumn = 0;
  int dragStartWidth = 0;

  bool updatingScrollBars = false;
};

Instance* instanceOf(HWND window);

// --- data (grid.cpp) ----------------------------------------------------------------------------
int rowCount(const Instance& g);     // data rows
int columnCount(const Instance& g);  // data columns
bool isShown(const Column& column);  // neither hidden nor of width 0
bool isEditableCell(const Instance& g, int column, int row);
void notifyParent(Instance& g, UINT code, UINT virtualKey = 0);
void storeCellText(Instance& g, int column, int row, std::u16string text, bool measure);
// Widens the column and heightens the rows so the cell's text fits.
void measureCell(Instance& g, int column, int row);
// The text a title cell shows: letters or row numbers when those are on, else its own text.
std::u16string shownTitle(const Instance& g, int column, int row);

// --- geometry and painting (grid_paint.cpp) -----------------------------------------------------
int dpi();
HFONT fontOrDefault(HFONT font);
int rowsThatFit(const Instance& g);
struct ColumnSpan {
  int column;
  int left;
  int right;
};
// Every column that is not hidden and starts inside the client area, row titles first.
std::vector<ColumnSpan> visibleColumns(const Instance& g);
int rowTop(const Instance& g, int row);
bool cellRect(const Instance& g, int column, int row, RECT& rect);
// The cell under a client point; false outside every cell.
bool cellAt(const Instance& g, int x, int y, int& column, int& row);
void paint(Instance& g, HDC dc);

// --- scrolling (grid_scroll.cpp) ----------------------------------------------------------------
void updateScrollBars(Instance& g);
void scrollIntoView(Instance& g, int column, int row);
void onScroll(Instance& g, int bar, WPARAM wParam);
void onMouseWheel(Instance& g, int delta);

// --- editor, keyboard and mouse (grid_input.cpp) ------------------------------------------------
void openEditor(Instance& g, const std::u16string& text);
void closeEditor(Instance& g, bool store);
void placeEditor(Instance& g);
void onKeyDown(Instance& g, WPARAM key, LPARAM flags);
void onMouseMove(Instance& g, int x, int y);
void onButtonDown(Instance& g, int x, int y);
void onButtonUp(Instance& g);

}  // namespace orv::grid

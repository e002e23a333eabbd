// Typed access over the grid's messages.
#include <string>

#include "app/unicode.h"
#include "ui/grid/grid.h"

namespace orv {

// These functions turn typed cell access into synchronous messages to the grid window. Reading
// takes two of them, the length first and then the text into a buffer of that size; writing takes
// one, whose record points at a local wide copy that lives until the grid has answered.
std::u16string gridCellText(HWND grid, int column, int row) {
  const LRESULT length = SendMessageW(grid, GRIDM_GETCELLTEXTLENGTH, static_cast<WPARAM>(column),
                                      static_cast<LPARAM>(row));
  if (length <= 0) return {};
  std::wstring buffer(static_cast<std::size_t>(length) + 1, L'\0');
  GridCellText cell{column, row, buffer.data()};
  if (SendMessageW(grid, GRIDM_GETCELLTEXT, 0, reinterpret_cast<LPARAM>(&cell)) == -1) return {};
  // Drops the terminator slot from the string: for "1.5" the buffer holds four characters and the
  // result must hold three.
  buffer.resize(wcsnlen(buffer.c_str(), buffer.size()));
  return std::u16string(buffer.begin(), buffer.end());
}

bool setGridCellText(HWND grid, int column, int row, const std::u16string& text) {
  std::wstring wide(text.begin(), text.end());
  GridCellText cell{column, row, wide.data()};
  return SendMessageW(grid, GRIDM_SETCELLTEXT, 0, reinterpret_cast<LPARAM>(&cell)) != -1;
}

void setGridRow(HWND grid, int row, const std::u16string* texts, int count) {
  for (int column = 0; column < count; ++column) setGridCellText(grid, column, row, texts[column]);
}

int gridRowCount(HWND grid) { return static_cast<int>(SendMessageW(grid, GRIDM_GETROWCOUNT, 0, 0)); }

int gridColumnCount(HWND grid) {
  return static_cast<int>(SendMessageW(grid, GRIDM_GETCOLUMNCOUNT, 0, 0));
}

int addGridColumn(HWND grid, const std::u16string& title) {
  const GridColumnDefinition column{kGridTextColumn, asWide(title.c_str())};
  return static_cast<int>(SendMessageW(grid, GRIDM_ADDCOLUMN, 0, reinterpret_cast<LPARAM>(&column)));
}

void setGridColumnWidth(HWND grid, int column, int width) {
  SendMessageW(grid, GRIDM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), width);
}

void hideGridColumn(HWND grid, int column, bool hide) {
  SendMessageW(grid, GRIDM_HIDECOLUMN, static_cast<WPARAM>(column), hide ? 1 : 0);
}

int insertGridRow(HWND grid, int index, const std::u16string& title) {
  return static_cast<int>(SendMessageW(grid, GRIDM_INSERTROW, static_cast<WPARAM>(index),
                                       reinterpret_cast<LPARAM>(asWide(title.c_str()))));
}

int addGridRow(HWND grid, const std::u16string& title) {
  return static_cast<int>(
      SendMessageW(grid, GRIDM_ADDROW, 0, reinterpret_cast<LPARAM>(asWide(title.c_str()))));
}

void deleteGridRow(HWND grid, int index) {
  SendMessageW(grid, GRIDM_DELETEROW, static_cast<WPARAM>(index), 0);
}

void selectGridCell(HWND grid, int column, int row) {
  SendMessageW(grid, GRIDM_SELECTCELL, static_cast<WPARAM>(column), row);
}

void refreshGrid(HWND grid) { SendMessageW(grid, GRIDM_REFRESH, 0, 0); }

}  // namespace orv

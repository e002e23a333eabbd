// Where the grid's cells lie, and drawing them.
#include <algorithm>

#include "app/unicode.h"
#include "ui/grid/grid_internal.h"

namespace orv::grid {

// Works out where cells lie from the scroll position, sizes and hidden flags, and draws them.
// visibleColumns gives the horizontal spans and rowTop the vertical positions; cellRect, cellAt
// and the drawing all build on these two, so hit tests, the editor and the picture agree. Nothing
// is cached, so a change to a width or to the first row takes effect at the next call. Column 0
// must exist, as its cells also give the number of rows. Painting goes through an off-screen
// bitmap when that is on and possible.
HFONT fontOrDefault(HFONT font) {
  return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// Counts whole rows only, and at least 1 so that paging still moves in a tiny window. A client
// height of 200 with a header of 20 and rows of 25 gives 180 / 25 = 7. The inner max avoids
// dividing by a row height of 0.
int rowsThatFit(const Instance& g) {
  return std::max(1, (g.clientHeight - g.titleHeight - g.headerHeight) / std::max(1, g.rowHeight));
}

// The row titles come first and stay put; data columns follow from firstColumn until the client
// width is used up. Zero-width columns get a span with equal edges, so callers that draw or
// hit-test must expect empty ones.
std::vector<ColumnSpan> visibleColumns(const Instance& g) {
  std::vector<ColumnSpan> spans;
  const int titleWidth = g.columns[0].hidden == 1 ? 0 : g.columns[0].width;
  spans.push_back({0, 0, titleWidth});
  int lastShown = 0;
  for (int c = static_cast<int>(g.columns.size()) - 1; c > 0 && !lastShown; --c)
    if (isShown(g.columns[static_cast<std::size_t>(c)])) lastShown = c;
  int left = titleWidth;
  for (int c = std::max(1, g.firstColumn);
       c < static_cast<int>(g.columns.size()) && left < g.clientWidth; ++c) {
    const Column& column = g.columns[static_cast<std::size_t>(c)];
    if (column.hidden == 1) continue;
    int right = left + column.width;
    // Stretches the span, not the stored width. With titles of 40, two columns of 100 and a client
    // width of 300, the last span runs from 140 to 300.
    if (c == lastShown && g.fillLastColumn) right = std::max(right, g.clientWidth);
    spans.push_back({c, left, right});
    left = right;
  }
  return spans;
}

// Row 0 stays fixed below the title while data rows scroll. With title 30, header 20, row height
// 18 and firstRow 5, row 7 starts at 30 + 20 + 2 * 18 = 86. Rows before firstRow get positions
// above their area, so callers must rule them out.
int rowTop(const Instance& g, int row) {
  if (row == 0) return g.titleHeight;
  return g.titleHeight + g.headerHeight + (row - g.firstRow) * g.rowHeight;
}

// True when some part of the cell can show; a row cut off by the bottom edge still counts. The
// rectangle may have been filled in even when the result is false.
bool cellRect(const Instance& g, int column, int row, RECT& rect) {
  if (row > 0 && row < g.firstRow) return false;
  for (const ColumnSpan& span : visibleColumns(g)) {
    if (span.column != column) continue;
    rect = {span.left, rowTop(g, row), span.right,
            rowTop(g, row) + (row == 0 ? g.headerHeight : g.rowHeight)};
    return span.right > span.left && rect.top < g.clientHeight;
  }
  return false;
}

// On failure column is left as the caller set it, which onColumnBorder depends on, but row may
// already have changed.
bool cellAt(const Instance& g, int x, int y, int& column, int& row) {
  if (y < g.titleHeight) return false;
  if (y < g.titleHeight + g.headerHeight) {
    row = 0;
  } else {
    row = g.firstRow + (y - g.titleHeight - g.headerHeight) / std::max(1, g.rowHeight);
    if (row > static_cast<int>(g.columns[0].cells.size()) - 1) return false;
  }
  for (const ColumnSpan& span : visibleColumns(g)) {
    // The right edge is exclusive, so neighbours do not overlap and a zero-width span cannot be
    // hit.
    if (x >= span.left && x < span.right) {
      column = span.column;
      return true;
    }
  }
  return false;
}

namespace {

void fill(HDC dc, const RECT& rect, COLORREF color) {
  SetBkColor(dc, color);
  // An opaque text call without text paints the rectangle in the background colour and saves
  // creating a brush.
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

// DT_NOPREFIX shows an ampersand as it is instead of underlining the next letter.
void drawText(HDC dc, const std::u16string& text, RECT rect, UINT format) {
  DrawTextW(dc, asWide(text.c_str()), static_cast<int>(text.size()), &rect,
            format | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void drawTitleCell(const Instance& g, HDC dc, RECT rect, const std::u16string& text, UINT format) {
  fill(dc, rect, GetSysColor(COLOR_BTNFACE));
  DrawEdge(dc, &rect, EDGE_ETCHED, BF_RECT);
  SetTextColor(dc, GetSysColor(IsWindowEnabled(g.window) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  rect = {rect.left + kTextInsetLeft, rect.top + 2, rect.right - kTextInsetRight, rect.bottom - 2};
  drawText(dc, text, rect, format);
}

void drawDataCell(const Instance& g, HDC dc, int column, int row, const RECT& rect) {
  const Cell& cell =
      g.columns[static_cast<std::size_t>(column)].cells[static_cast<std::size_t>(row)];
  // The highlight needs the focus and wins over the locked colour. With rowSelected, each cell in
  // the current row gets it.
  const bool current =
      g.hasFocus && row == g.currentRow && (g.rowSelected || column == g.currentColumn);
  const COLORREF background = current            ? g.highlightColor
                              : cell.locked == 1 ? g.lockedColor
                                                 : g.cellColor;
  HPEN pen = CreatePen(PS_SOLID, 1, g.gridLineColor);
  HBRUSH brush = CreateSolidBrush(background);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  // One pixel wider and taller, so neighbouring cells share their border lines.
  Rectangle(dc, rect.left, rect.top, rect.right + 1, rect.bottom + 1);
  // GDI objects must be out of the device context before they are deleted.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);

  const bool highDpi = dpi() >= 120;
  RECT textRect{rect.left + kTextInsetLeft, rect.top + (highDpi ? 3 : 2),
                rect.right - kTextInsetRight, rect.bottom - (highDpi ? 1 : 2)};
  SetTextColor(dc, current ? g.highlightTextColor : GetSysColor(COLOR_WINDOWTEXT));
  UINT format = g.singleLine ? DT_SINGLELINE | DT_VCENTER : DT_WORDBREAK;
  if (cell.alignment == kGridAlignRight) format |= DT_RIGHT;
  drawText(dc, cell.text, textRect, format);
}

void paintInto(Instance& g, HDC dc) {
  const RECT client{0, 0, g.clientWidth, g.clientHeight};
  fill(dc, client, GetSysColor(COLOR_APPWORKSPACE));
  SetBkMode(dc, TRANSPARENT);

  if (g.titleHeight > 0) {
    RECT band{0, 0, g.clientWidth, g.titleHeight};
    HGDIOBJ old = SelectObject(dc, fontOrDefault(g.titleFont));
    drawTitleCell(g, dc, band, g.title, DT_CENTER | DT_WORDBREAK);
    SelectObject(dc, old);
  }

  const int rows = static_cast<int>(g.columns[0].cells.size()) - 1;
  // Includes a partly visible last row, unlike rowsThatFit. With a height of 200, header 20 and
  // rows of 25, row 8 starts at 195 and is still drawn although only 7 fit. With no rows, the row
  // loops below do not run.
  int lastRow = g.firstRow - 1;
  while (lastRow < rows && rowTop(g, lastRow + 1) < g.clientHeight) ++lastRow;

  for (const ColumnSpan& span : visibleColumns(g)) {
    if (span.right <= span.left) continue;
    RECT title{span.left, rowTop(g, 0), span.right, rowTop(g, 0) + g.headerHeight};
    // Keeps the context's original font; the later switch to the cell font must not overwrite it,
    // as it is restored at the end of the column.
    HGDIOBJ old = SelectObject(dc, fontOrDefault(g.headerFont));
    if (span.column == 0) {
      drawTitleCell(g, dc, title, std::u16string(), 0);
      const UINT format = DT_SINGLELINE | DT_VCENTER | (g.rowNumbers ? DT_RIGHT : DT_LEFT);
      for (int row = g.firstRow; row <= lastRow; ++row) {
        RECT rect{span.left, rowTop(g, row), span.right, rowTop(g, row) + g.rowHeight};
        drawTitleCell(g, dc, rect, shownTitle(g, 0, row), format);
      }
      SelectObject(dc, old);
      continue;
    }
    drawTitleCell(g, dc, title, shownTitle(g, span.column, 0), DT_CENTER | DT_WORDBREAK);
    SelectObject(dc, fontOrDefault(g.cellFont));
    for (int row = g.firstRow; row <= lastRow; ++row) {
      RECT rect{span.left, rowTop(g, row), span.right, rowTop(g, row) + g.rowHeight};
      drawDataCell(g, dc, span.column, row, rect);
    }
    SelectObject(dc, old);
  }
}

}  // namespace

void paint(Instance& g, HDC dc) {
  // An empty client area cannot have a bitmap, so it is painted directly, as is the case where one
  // cannot be made.
  if (!g.doubleBuffer || g.clientWidth <= 0 || g.clientHeight <= 0) {
    paintInto(g, dc);
    return;
  }
  HDC memory = CreateCompatibleDC(dc);
  // Made from dc, not memory: a new memory context holds a monochrome bitmap, and one compatible
  // with it would lose the colours.
  HBITMAP bitmap = CreateCompatibleBitmap(dc, g.clientWidth, g.clientHeight);
  if (!memory || !bitmap) {
    if (bitmap) DeleteObject(bitmap);
    if (memory) DeleteDC(memory);
    paintInto(g, dc);
    return;
  }
  HGDIOBJ old = SelectObject(memory, bitmap);
  paintInto(g, memory);
  BitBlt(dc, 0, 0, g.clientWidth, g.clientHeight, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

}  // namespace orv::grid

// Scroll bars and the wheel. The vertical bar's position is the first row shown; the horizontal
// bar counts only the columns that are shown, so position k starts the view at the k-th of them.
#include <algorithm>

#include "ui/grid/grid_internal.h"

namespace orv::grid {
namespace {

// Keeps firstRow, firstColumn and the two scroll bars in step with the data and the window size.
// Scroll messages and the wheel work out a target and pass it to scrollTo, while moves of the
// current cell use scrollIntoView; both end in updateScrollBars, which corrects the first row and
// column before setting the bars. Columns are handled as positions in the ascending list of shown
// columns and turned back into indexes at the end. Scrolling by bar or wheel stores and closes an
// open editor, whereas scrollIntoView moves it along.
std::vector<int> shownDataColumns(const Instance& g) {
  std::vector<int> shown;
  for (int c = 1; c < static_cast<int>(g.columns.size()); ++c)
    if (isShown(g.columns[static_cast<std::size_t>(c)])) shown.push_back(c);
  return shown;
}

int columnWidth(const Instance& g, int column) {
  return g.columns[static_cast<std::size_t>(column)].width;
}

// 1-based position of the first column shown, counting shown columns only.
int horizontalPosition(const Instance& g, const std::vector<int>& shown) {
  // A first column that is no longer shown counts as the next shown one. With columns 1, 3 and 4
  // shown, first column 2 or 3 gives position 2. Past the last one the result is count + 1, so
  // callers clamp it.
  const auto at = std::lower_bound(shown.begin(), shown.end(), g.firstColumn);
  return static_cast<int>(at - shown.begin()) + 1;
}

void setBar(HWND window, int bar, bool show, int count, int page, int position) {
  ShowScrollBar(window, bar, show ? TRUE : FALSE);
  if (!show) return;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  // Windows stops the thumb at nMax - nPage + 1, so 100 rows with a page of 10 end at position 91,
  // the same limit updateOnce uses for firstRow.
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 1;
  info.nMax = count;
  info.nPage = static_cast<UINT>(page);
  info.nPos = position;
  SetScrollInfo(window, bar, &info, TRUE);
}

void updateOnce(Instance& g) {
  const int rows = rowCount(g);
  const int fit = rowsThatFit(g);
  g.verticalBarShown = rows > fit;
  const int lastFirstRow = g.verticalBarShown ? rows - fit + 1 : 1;
  // Pulls the view back when rows were removed or the window grew, so no gap stays below the last
  // row.
  g.firstRow = std::clamp(g.firstRow, 1, lastFirstRow);
  setBar(g.window, SB_VERT, g.verticalBarShown, rows, fit, g.firstRow);

  const std::vector<int> shown = shownDataColumns(g);
  const int count = static_cast<int>(shown.size());
  const int available = g.clientWidth - (g.columns[0].hidden == 1 ? 0 : g.columns[0].width);
  // The last useful start: the first column from which all remaining columns fit.
  int lastStart = count;
  for (int used = 0; lastStart > 0; --lastStart) {
    // Adds widths from the right. Three columns of 100 in 250 pixels reach 300 at the first one
    // and stop there; the step back up gives start 2. If all fit, the loop runs down to 0, the
    // start becomes 1 and no bar is needed. A last column too wide by itself still leaves the
    // start at count.
    used += columnWidth(g, shown[static_cast<std::size_t>(lastStart) - 1]);
    if (used > available) break;
  }
  lastStart = std::min(count, lastStart + 1);
  g.horizontalBarShown = lastStart > 1;
  int position = g.horizontalBarShown ? std::clamp(horizontalPosition(g, shown), 1, lastStart) : 1;
  // Also moves firstColumn off a hidden or zero-width column, and falls back to 1 when none is
  // shown.
  g.firstColumn = count > 0 ? shown[static_cast<std::size_t>(position) - 1] : 1;
  setBar(g.window, SB_HORZ, g.horizontalBarShown, count, count - lastStart + 1, position);
}

void scrollTo(Instance& g, int firstColumn, int firstRow) {
  // Returning early leaves an open editor alone when the view is already at its limit.
  if (firstColumn == g.firstColumn && firstRow == g.firstRow) return;
  closeEditor(g, true);
  g.firstColumn = firstColumn;
  g.firstRow = firstRow;
  updateScrollBars(g);
  InvalidateRect(g.window, nullptr, FALSE);
}

}  // namespace

void updateScrollBars(Instance& g) {
  // Showing or hiding a bar resizes the client area and can send WM_SIZE during the call, so a
  // nested update has to be turned away.
  if (g.updatingScrollBars) return;
  g.updatingScrollBars = true;
  // Showing or hiding one bar changes the client area, which may change what the other needs.
  for (int pass = 0; pass < 3; ++pass) {
    updateOnce(g);
    RECT client{};
    GetClientRect(g.window, &client);
    if (client.right == g.clientWidth && client.bottom == g.clientHeight) break;
    g.clientWidth = client.right;
    g.clientHeight = client.bottom;
  }
  g.updatingScrollBars = false;
}

void scrollIntoView(Instance& g, int column, int row) {
  if (row >= 1) {
    const int fit = rowsThatFit(g);
    if (row < g.firstRow) g.firstRow = row;
    // Makes the row the last whole one: with 7 fitting from row 1, row 10 moves the first row to
    // 4.
    if (row >= g.firstRow + fit) g.firstRow = row - fit + 1;
  }
  if (column >= 1 && column < static_cast<int>(g.columns.size()) &&
      isShown(g.columns[static_cast<std::size_t>(column)])) {
    if (column < g.firstColumn) {
      g.firstColumn = column;
    } else {
      const std::vector<int> shown = shownDataColumns(g);
      const int titleWidth = g.columns[0].hidden == 1 ? 0 : g.columns[0].width;
      auto first = std::lower_bound(shown.begin(), shown.end(), g.firstColumn);
      const auto target = std::lower_bound(shown.begin(), shown.end(), column);
      int right = titleWidth;
      // Adds up the widths from the first column to the target, then drops columns on the left
      // until the target's right edge fits. With titles of 40, columns of 100 and a width of 300,
      // going from column 1 to 4 gives 440, then 340, then 240, so column 3 comes first. The
      // target itself is not dropped, even when wider than the window.
      for (auto it = first; it <= target; ++it) right += columnWidth(g, *it);
      while (right > g.clientWidth && first < target) right -= columnWidth(g, *first++);
      g.firstColumn = *first;
    }
  }
  updateScrollBars(g);
  // Comes after the bars are updated, since that can still change the first row, first column and
  // client size.
  if (g.editing) placeEditor(g);
  InvalidateRect(g.window, nullptr, FALSE);
}

void onScroll(Instance& g, int bar, WPARAM wParam) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  // Read from the bar because the message itself carries only 16 bits of the thumb position, too
  // few for long tables.
  GetScrollInfo(g.window, bar, &info);
  if (bar == SB_VERT) {
    const int fit = rowsThatFit(g);
    int row = g.firstRow;
    switch (LOWORD(wParam)) {
      case SB_LINEUP:
        row -= 1;
        break;
      case SB_LINEDOWN:
        row += 1;
        break;
      case SB_PAGEUP:
        row -= fit;
        break;
      case SB_PAGEDOWN:
        row += fit;
        break;
      case SB_TOP:
        row = 1;
        break;
      case SB_BOTTOM:
        row = rowCount(g);
        break;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION:
        row = info.nTrackPos;
        break;
      default:
        return;
    }
    // The inner max keeps the upper bound at 1 or more when all rows fit, as std::clamp needs
    // ordered bounds.
    scrollTo(g, g.firstColumn, std::clamp(row, 1, std::max(1, rowCount(g) - fit + 1)));
    return;
  }
  const std::vector<int> shown = shownDataColumns(g);
  if (shown.empty()) return;
  int position = horizontalPosition(g, shown);
  switch (LOWORD(wParam)) {
    case SB_LINELEFT:
    // Paging sideways moves by one column, just like a line step.
    case SB_PAGELEFT:
      position -= 1;
      break;
    case SB_LINERIGHT:
    case SB_PAGERIGHT:
      position += 1;
      break;
    case SB_LEFT:
      position = 1;
      break;
    case SB_RIGHT:
      position = static_cast<int>(shown.size());
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      position = info.nTrackPos;
      break;
    default:
      return;
  }
  const int last = info.nMax - static_cast<int>(info.nPage) + 1;
  position = std::clamp(position, 1, std::max(1, std::min(last, static_cast<int>(shown.size()))));
  scrollTo(g, shown[static_cast<std::size_t>(position) - 1], g.firstRow);
}

void onMouseWheel(Instance& g, int delta) {
  if (!g.verticalBarShown) return;
  // Fine wheels send fractions of a notch, so the rest is carried over. Three deltas of -50 make
  // -150: one row down, with -30 kept for the next message.
  g.wheelAccumulator += delta;
  int row = g.firstRow;
  for (; g.wheelAccumulator >= WHEEL_DELTA; g.wheelAccumulator -= WHEEL_DELTA) --row;
  for (; g.wheelAccumulator <= -WHEEL_DELTA; g.wheelAccumulator += WHEEL_DELTA) ++row;
  scrollTo(g, g.firstColumn, std::clamp(row, 1, std::max(1, rowCount(g) - rowsThatFit(g) + 1)));
}

}  // namespace orv::grid

// The in-place editor, the keyboard and the mouse.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>

#include "app/unicode.h"
#include "ui/grid/grid_internal.h"

namespace orv::grid {
namespace {

// Runs the grid's in-place editor and turns keys and mouse actions into moves of the current cell,
// column resizing and edits. Keys typed in the editor reach its subclass procedure first, which
// leaves them to the edit control or hands them to the grid window, storing the text beforehand
// when the key moves to another cell. A move closes the editor, changes the current cell, then
// scrolls to it and may open the editor again. The editor keeps its own cell in editColumn and
// editRow, copied from the current cell on opening, so its text is stored where editing began.
constexpr UINT_PTR kEditorSubclassId = 1;
constexpr int kBorderReach = 10;  // pixels from a column border that still grab it

Cell& textCell(Instance& g, int column, int row) {
  return g.columns[static_cast<std::size_t>(column)].cells[static_cast<std::size_t>(row)];
}

// Looks for the next shown column in the direction of step (1 or -1), passing over hidden and
// zero-width ones. With column 3 hidden, a step of 1 from column 2 finds 4. Column 0, the row
// titles, is out of reach, and found is left untouched when there is nothing to find.
bool hasColumnTowards(const Instance& g, int step, int& found) {
  for (int c = g.currentColumn + step; c >= 1 && c < static_cast<int>(g.columns.size());
       c += step) {
    if (isShown(g.columns[static_cast<std::size_t>(c)])) {
      found = c;
      return true;
    }
  }
  return false;
}

// After the current cell moved: show it and, where allowed, edit it.
void afterMove(Instance& g) {
  scrollIntoView(g, g.currentColumn, g.currentRow);
  if (!g.rowSelected && isEditableCell(g, g.currentColumn, g.currentRow))
    openEditor(g, textCell(g, g.currentColumn, g.currentRow).text);
}

// Moves by step rows but stops at the first or last data row: from row 8 of 10, a step of 5 lands
// on row 10. When the clamp leaves the row unchanged, it returns before touching the editor.
void moveToRow(Instance& g, int step) {
  const int rows = rowCount(g);
  if (rows == 0) return;
  const int wanted = g.currentRow + step;
  const int row = std::clamp(wanted, 1, rows);
  if (row == g.currentRow) return;
  // Passing false discards the text of an editor that is still open; on the way here from the
  // editor's own arrow keys the text has already been stored.
  closeEditor(g, false);
  g.currentRow = row;
  if (row == wanted) notifyParent(g, GRIDN_CURRENTCELLCHANGED);
  afterMove(g);
}

void moveToColumn(Instance& g, int step) {
  int column = 0;
  if (!hasColumnTowards(g, step, column)) return;
  closeEditor(g, false);
  g.currentColumn = column;
  notifyParent(g, GRIDN_CURRENTCELLCHANGED);
  afterMove(g);
}

bool ignoredKey(WPARAM key) {
  switch (key) {
    case VK_TAB:
    case VK_RETURN:
    case VK_CONTROL:
    case VK_MENU:
    case VK_PAUSE:
    case VK_INSERT:
    case VK_LWIN:
    case VK_RWIN:
    case VK_APPS:
    case VK_NUMLOCK:
      return true;
    default:
      return key >= VK_F1 && key <= VK_F24;
  }
}

// The characters a key gives with the current keyboard state (at most 5).
std::u16string charactersOf(WPARAM key, LPARAM flags) {
  // ToUnicode needs the state of all 256 keys to take Shift, AltGr and Caps Lock into account, and
  // the scan code, which sits in bits 16 to 23 of the key message's lParam. A dead key gives a
  // negative count, so the loop below adds nothing and the text stays empty.
  BYTE state[256]{};
  GetKeyboardState(state);
  wchar_t characters[6]{};
  const UINT scanCode = (static_cast<UINT>(flags) >> 16) & 0xFF;
  const int count = ToUnicode(static_cast<UINT>(key), scanCode, state, characters, 5, 0);
  std::u16string text;
  // Escape and Backspace translate to control characters, which a cell must not receive.
  for (int i = 0; i < std::min(count, 5); ++i)
    if (characters[i] >= 0x20 && characters[i] != 0x7F)
      text.push_back(static_cast<char16_t>(characters[i]));
  return text;
}

// A selection counts as neither end, so Left and Right first collapse it inside the editor instead
// of leaving the cell.
bool caretAt(HWND editor, bool atEnd) {
  DWORD start = 0, end = 0;
  SendMessageW(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  if (start != end) return false;
  return atEnd ? end == static_cast<DWORD>(GetWindowTextLengthW(editor)) : end == 0;
}

// Keys the editor passes to the grid after storing its text; false leaves the key to the editor.
bool leavesEditor(Instance& g, HWND editor, WPARAM key) {
  int column = 0;
  switch (key) {
    case VK_UP:
    case VK_PRIOR:
      return g.currentRow > 1;
    case VK_DOWN:
    case VK_NEXT:
      return g.currentRow < rowCount(g);
    case VK_LEFT:
      return caretAt(editor, false) && hasColumnTowards(g, -1, column);
    case VK_RIGHT:
      return caretAt(editor, true) && hasColumnTowards(g, 1, column);
    default:
      return false;
  }
}

LRESULT CALLBACK editorProc(HWND editor, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                            DWORD_PTR) {
  HWND window = GetParent(editor);
  Instance* g = instanceOf(window);
  switch (message) {
    case WM_NCDESTROY:
      // The subclass has to come off before the window is gone; the message still goes on to the
      // edit control below.
      RemoveWindowSubclass(editor, editorProc, kEditorSubclassId);
      break;
    case WM_GETDLGCODE:
      // Claims Tab, Enter and the arrows, which a dialog's message loop would otherwise use to
      // move between controls.
      return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB;
    case WM_CHAR:
      // Enter, Escape and Tab act on key-down; their characters must not reach the text.
      if (wParam == L'\r' || wParam == L'\n' || wParam == 0x1B || wParam == L'\t') return 0;
      break;
    case WM_KEYDOWN:
      if (!g) break;
      if (wParam == VK_RETURN) {
        closeEditor(*g, true);
        SetFocus(window);
        return 0;
      }
      if (wParam == VK_ESCAPE) {
        // Close before moving the focus: an editor that loses the focus while still open stores
        // its text, which would undo the cancel.
        closeEditor(*g, false);
        SetFocus(window);
        return 0;
      }
      if (wParam == VK_TAB) return SendMessageW(window, WM_KEYDOWN, wParam, lParam);
      if (leavesEditor(*g, editor, wParam)) {
        // The text is stored and the focus returned before the key is forwarded, because the
        // grid's handling may move the current cell and open the editor there, taking the focus
        // again.
        closeEditor(*g, true);
        SetFocus(window);
        return SendMessageW(window, WM_KEYDOWN, wParam, lParam);
      }
      break;
    case WM_MOUSEWHEEL:
      if (!g) break;
      closeEditor(*g, true);
      SetFocus(window);
      return SendMessageW(window, message, wParam, lParam);
    default:
      break;
  }
  return DefSubclassProc(editor, message, wParam, lParam);
}

int columnWithBorderNear(const Instance& g, int x) {
  // The last column (in order) whose right border is nearest, so a column dragged to width 0
  // can be pulled open again.
  int best = -1;
  int bestDistance = kBorderReach + 1;
  for (const ColumnSpan& span : visibleColumns(g)) {
    // Distance is measured to the right border only. With two borders both at 200 and the pointer
    // at 198, each is 2 away and the later column wins because the comparison accepts ties.
    const int distance = std::abs(x - span.right);
    if (distance <= bestDistance) {
      best = span.column;
      bestDistance = distance;
    }
  }
  return best;
}

// Probes the column header band at x - 10, x and x + 10. A border is near when the three points do
// not share one column: with a border at 200 and x at 195, the probes at 185 and 205 fall on
// different sides. A probe outside every column keeps its -1, so the outer edge of the last column
// counts too.
bool onColumnBorder(const Instance& g, int x, int y) {
  if (!g.columnResize || y < g.titleHeight || y >= g.titleHeight + g.headerHeight) return false;
  int column[3] = {-1, -1, -1};
  int row = 0;
  for (int i = 0; i < 3; ++i) cellAt(g, x + (i - 1) * kBorderReach, y, column[i], row);
  return !(column[0] == column[1] && column[1] == column[2]) && columnWithBorderNear(g, x) >= 0;
}

}  // namespace

void placeEditor(Instance& g) {
  if (!g.editor) return;
  RECT cell{};
  if (!cellRect(g, g.editColumn, g.editRow, cell)) {
    // A cell scrolled out of view shrinks the editor to nothing instead of hiding it, so it keeps
    // the focus and its text.
    SetWindowPos(g.editor, nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  const int d = dpi();
  // The two margins add up to 3 pixels at each DPI level; only the split between top and bottom
  // changes.
  const int top = d < 120 ? 2 : d < 144 ? 1 : 0;
  const int bottom = d < 120 ? 1 : d < 144 ? 2 : 3;
  const int width = std::max(0, static_cast<int>(cell.right - cell.left) - 2);
  const int height = std::max(0, static_cast<int>(cell.bottom - cell.top) - top - bottom);
  SetWindowPos(g.editor, nullptr, cell.left + 1, cell.top + top, width, height,
               SWP_NOZORDER | SWP_NOACTIVATE);

  HDC dc = GetDC(g.editor);
  HGDIOBJ old = SelectObject(dc, fontOrDefault(g.cellFont));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(g.editor, dc);
  // Centres one line of text: a height of 17 with a font 13 high gives a top of 2. The left inset
  // of 4 plus the editor's own offset of 1 equals kTextInsetLeft, so the text does not jump
  // sideways when editing starts.
  const int lineTop = std::max(0, (height - static_cast<int>(metrics.tmHeight)) / 2);
  RECT format{4, lineTop, width, lineTop + metrics.tmHeight};
  // Edit controls honour this message only when multiline, which is why the editor is created with
  // ES_MULTILINE.
  SendMessageW(g.editor, EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&format));
}

void openEditor(Instance& g, const std::u16string& text) {
  if (!g.editor) {
    g.editor = CreateWindowExW(
        0, L"EDIT", L"", WS_CHILD | ES_MULTILINE | ES_AUTOHSCROLL, 0, 0, 0, 0, g.window,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kGridEditorId)),
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(g.window, GWLP_HINSTANCE)), nullptr);
    if (!g.editor) return;
    SetWindowSubclass(g.editor, editorProc, kEditorSubclassId, 0);
  }
  // Sent at each opening, since the window is reused and the cell font may differ from last time.
  SendMessageW(g.editor, WM_SETFONT, reinterpret_cast<WPARAM>(fontOrDefault(g.cellFont)), FALSE);
  // Set before placeEditor, which reads these two fields to find the cell.
  g.editColumn = g.currentColumn;
  g.editRow = g.currentRow;
  placeEditor(g);
  SetWindowTextW(g.editor, asWide(text.c_str()));
  g.editing = true;
  ShowWindow(g.editor, SW_SHOW);
  SetFocus(g.editor);
  const auto end = static_cast<WPARAM>(text.size());
  // An empty selection at the end puts the caret behind the text, so typing continues it.
  SendMessageW(g.editor, EM_SETSEL, end, static_cast<LPARAM>(end));
  notifyParent(g, GRIDN_EDITBEGIN);
}

// Does nothing unless an edit is open, so callers can call it freely before a move. Storing ends
// with GRIDN_EDITEND, sent once the text is in the cell; discarding sends no notification.
void closeEditor(Instance& g, bool store) {
  if (!g.editing) return;
  // Cleared first: hiding the editor moves the focus, which would close it a second time.
  g.editing = false;
  if (store) {
    const int length = GetWindowTextLengthW(g.editor);
    // One unit longer for the terminator that GetWindowTextW writes. The reported length can
    // exceed the real one, so the string is then cut to what was copied.
    std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
    const int copied = GetWindowTextW(g.editor, asWide(text.data()), length + 1);
    text.resize(static_cast<std::size_t>(std::max(0, copied)));
    const bool title = g.editColumn == 0 || g.editRow == 0;
    storeCellText(g, g.editColumn, g.editRow, std::move(text), g.autoSize || title);
  }
  ShowWindow(g.editor, SW_HIDE);
  InvalidateRect(g.window, nullptr, FALSE);
  if (store) notifyParent(g, GRIDN_EDITEND);
}

void onKeyDown(Instance& g, WPARAM key, LPARAM flags) {
  // The parent hears of the key before the grid acts on it, including keys that the grid goes on
  // to ignore.
  notifyParent(g, GRIDN_KEYDOWN, static_cast<UINT>(key));
  switch (key) {
    case VK_UP:
      moveToRow(g, -1);
      return;
    case VK_DOWN:
      moveToRow(g, 1);
      return;
    case VK_PRIOR:
      moveToRow(g, -rowsThatFit(g));
      return;
    case VK_NEXT:
      moveToRow(g, rowsThatFit(g));
      return;
    case VK_LEFT:
      moveToColumn(g, -1);
      return;
    case VK_RIGHT:
      // With a whole row selected, Right only returns to the single current cell; the next press
      // moves.
      if (g.rowSelected) {
        g.rowSelected = false;
        InvalidateRect(g.window, nullptr, FALSE);
        return;
      }
      moveToColumn(g, 1);
      return;
    default:
      break;
  }
  if (ignoredKey(key) || g.rowSelected || !isEditableCell(g, g.currentColumn, g.currentRow)) return;
  // Bit 29 is set while Alt is down. Alt opens the editor on the existing text, while other keys
  // replace it with what they type, so Backspace opens it empty.
  const bool withAlt = (flags & (1 << 29)) != 0;
  scrollIntoView(g, g.currentColumn, g.currentRow);
  openEditor(g,
             withAlt ? textCell(g, g.currentColumn, g.currentRow).text : charactersOf(key, flags));
}

void onMouseMove(Instance& g, int x, int y) {
  // The bounds check covers columns that disappear during a drag.
  if (g.dragging && g.dragColumn < static_cast<int>(g.columns.size())) {
    Column& column = g.columns[static_cast<std::size_t>(g.dragColumn)];
    // Computed from where the drag began, so rounding or lost moves do not add up. A width of 80
    // grabbed at x 200 becomes 110 at 230, and 0 at 100 or further left.
    column.width = std::max(0, g.dragStartWidth + x - g.dragStartX);
    updateScrollBars(g);
    InvalidateRect(g.window, nullptr, FALSE);
    return;
  }
  g.sizingCursor = onColumnBorder(g, x, y);
  SetCursor(LoadCursorW(nullptr, g.sizingCursor ? IDC_SIZEWE : IDC_ARROW));
}

void onButtonDown(Instance& g, int x, int y) {
  // Taking the focus makes an open editor store its text.
  SetFocus(g.window);
  closeEditor(g, true);
  // Relies on the last mouse move having set sizingCursor; the column itself is looked up again
  // from x.
  if (g.sizingCursor && g.columnResize) {
    const int column = columnWithBorderNear(g, x);
    if (column >= 0) {
      g.dragging = true;
      g.dragColumn = column;
      g.dragStartX = x;
      g.dragStartWidth = g.columns[static_cast<std::size_t>(column)].width;
      // Capture keeps the moves and the button release coming when the pointer leaves the window.
      SetCapture(g.window);
      return;
    }
  }
  int column = 0, row = 0;
  if (!cellAt(g, x, y, column, row) || row == 0) return;
  if (column == 0) {
    // A click on a row title selects the row in selection mode 1 only, and leaves currentColumn as
    // it was.
    if (g.selectionMode != 1) return;
    const bool changed = row != g.currentRow;
    g.currentRow = row;
    g.rowSelected = true;
    if (changed) notifyParent(g, GRIDN_CURRENTCELLCHANGED);
    scrollIntoView(g, g.currentColumn, g.currentRow);
    return;
  }
  const bool changed = column != g.currentColumn || row != g.currentRow;
  g.currentColumn = column;
  g.currentRow = row;
  g.rowSelected = false;
  if (changed) notifyParent(g, GRIDN_CURRENTCELLCHANGED);
  afterMove(g);
}

void onButtonUp(Instance& g) {
  if (!g.dragging) return;
  // Cleared first, because ReleaseCapture sends WM_CAPTURECHANGED before it returns.
  g.dragging = false;
  ReleaseCapture();
}

}  // namespace orv::grid

#pragma once
// The editable data grid, window class "SimpleGridCtl": a title band, a row of column titles, a
// column of row titles and a matrix of text cells edited in place. Pages drive it only through
// the messages below and hear back through WM_NOTIFY with a GridNotification.
//
// Indexes in messages are data indexes: data column 0 is the first column after the row titles
// and data row 0 the first row below the column titles. The cell messages that take a record
// (GRIDM_GETCELLTEXT, GRIDM_SETCELLTEXT, GRIDM_SETCELLALIGNMENT, GRIDM_SETCELLLOCKED,
// GRIDM_GETCELLLOCKED) and GRIDM_GETCELLTEXTLENGTH also accept -1 for the row-title column or for
// the column-title row. A failing message returns -1 (0 for the length and count queries) and
// sets the thread's last-error code: ERROR_INVALID_INDEX (1413) for an index out of range,
// ERROR_INVALID_DATA (13) for a missing record or buffer, ERROR_OUTOFMEMORY (14) when the column
// limit is reached.
#include <windows.h>

#include <cstdint>
#include <string>

namespace orv {

inline constexpr wchar_t kGridClassName[] = L"SimpleGridCtl";

// Registers the class once per process and reads the screen's vertical DPI, which every size
// conversion of the grid uses from then on. True when the class is (or already was) registered.
bool registerGridClass(HINSTANCE instance);

// Pixels for a length in 1/96 inch at the DPI read at registration, rounded to nearest.
int gridUnitsToPixels(int units);

// The letter name of a data column: 0 is "A", 25 "Z", 26 "AA", 701 "ZZ", 702 "AAA".
std::u16string gridColumnLetters(int dataColumn);

// Column types.
inline constexpr std::int32_t kGridRowTitleColumn = -1;
inline constexpr std::int32_t kGridTextColumn = 1;

// Cell alignment value that right-aligns; every other value left-aligns.
inline constexpr std::uint32_t kGridAlignRight = 3;

// Columns a grid can hold, the row-title column included.
inline constexpr int kGridColumnLimit = 475255;

// The in-place editor's control identifier.
inline constexpr int kGridEditorId = 2001;

enum GridMessage : UINT {
  GRIDM_ADDCOLUMN = WM_USER + 1,          // lParam GridColumnDefinition*; returns the index
  GRIDM_ADDROW = WM_USER + 2,             // lParam row title (const wchar_t*); returns the index
  GRIDM_SETEDITABLE = WM_USER + 3,        // wParam 0/1
  GRIDM_SETFILLLASTCOLUMN = WM_USER + 4,  // wParam 0/1
  GRIDM_GETCOLUMNCOUNT = WM_USER + 5,
  GRIDM_GETCOLUMNTITLE = WM_USER + 6,        // wParam column, lParam wchar_t buffer of length + 1
  GRIDM_GETCOLUMNTITLELENGTH = WM_USER + 7,  // wParam column
  GRIDM_GETCOLUMNTYPE = WM_USER + 8,         // wParam column; 0 when absent
  GRIDM_GETCOLUMNWIDTH = WM_USER + 9,        // wParam column; pixels, 0 when hidden
  GRIDM_GETCURRENTCOLUMN = WM_USER + 10,
  GRIDM_GETCURRENTROW = WM_USER + 11,
  GRIDM_GETHEADERHEIGHT = WM_USER + 12,    // pixels
  GRIDM_GETCELLTEXT = WM_USER + 14,        // lParam GridCellText* (buffer of length + 1)
  GRIDM_GETCELLTEXTLENGTH = WM_USER + 15,  // wParam column, lParam row
  GRIDM_GETCELLLOCKED = WM_USER + 16,      // lParam GridCell*; the locked value
  GRIDM_GETROWCOUNT = WM_USER + 17,
  GRIDM_GETROWTITLE = WM_USER + 18,        // wParam row, lParam wchar_t buffer of length + 1
  GRIDM_GETROWTITLELENGTH = WM_USER + 19,  // wParam row
  GRIDM_GETROWHEIGHT = WM_USER + 20,       // pixels
  GRIDM_REFRESH = WM_USER + 21,
  GRIDM_RESET = WM_USER + 22,
  GRIDM_EDITCELL = WM_USER + 23,           // wParam 0 keeps the text, else empty; lParam GridCell*
  GRIDM_SETCOLUMNRESIZE = WM_USER + 24,    // wParam 0/1
  GRIDM_SETAUTOSIZE = WM_USER + 25,        // wParam 0/1
  GRIDM_SETCOLUMNLETTERS = WM_USER + 26,   // wParam 0/1
  GRIDM_SETCOLUMNTITLE = WM_USER + 27,     // wParam column, lParam text
  GRIDM_SETCOLUMNWIDTH = WM_USER + 28,     // wParam column, lParam width in 1/96 inch
  GRIDM_SELECTCELL = WM_USER + 29,         // wParam column, lParam row
  GRIDM_SETDOUBLEBUFFER = WM_USER + 30,    // wParam 0/1
  GRIDM_SETSINGLELINE = WM_USER + 31,      // wParam 0/1
  GRIDM_SETGRIDLINECOLOR = WM_USER + 32,   // wParam COLORREF
  GRIDM_SETHEADERHEIGHT = WM_USER + 33,    // wParam pixels
  GRIDM_SETHEADERFONT = WM_USER + 34,      // wParam HFONT
  GRIDM_SETHIGHLIGHTCOLOR = WM_USER + 35,  // wParam COLORREF
  GRIDM_SETHIGHLIGHTTEXTCOLOR = WM_USER + 36,  // wParam COLORREF
  GRIDM_SETCELLTEXT = WM_USER + 38,            // lParam GridCellText*
  GRIDM_SETCELLALIGNMENT = WM_USER + 39,       // lParam GridCellValue*
  GRIDM_SETCELLLOCKED = WM_USER + 40,          // lParam GridCellValue*
  GRIDM_SETLOCKEDCOLOR = WM_USER + 41,         // wParam COLORREF
  GRIDM_SETROWTITLE = WM_USER + 42,            // wParam row, lParam text
  GRIDM_SETROWHEADERWIDTH = WM_USER + 43,      // lParam width in 1/96 inch
  GRIDM_SETROWHEIGHT = WM_USER + 44,           // wParam pixels (0 means 1)
  GRIDM_SETROWNUMBERS = WM_USER + 45,          // wParam 0/1
  GRIDM_SETSELECTIONMODE = WM_USER + 46,       // wParam mode (3: the current row is selected)
  GRIDM_SETTITLEFONT = WM_USER + 47,           // wParam HFONT
  GRIDM_SETTITLEHEIGHT = WM_USER + 48,         // wParam pixels
  GRIDM_INSERTROW = WM_USER + 51,              // wParam index, lParam title; returns the index
  GRIDM_DELETEROW = WM_USER + 52,              // wParam index; returns the new row count
  GRIDM_HIDECOLUMN = WM_USER + 53,             // wParam column, lParam 1 hide / 0 show
};

// Notification codes (NMHDR::code of a GridNotification).
enum GridNotificationCode : UINT {
  GRIDN_CURRENTCELLCHANGED = 3,  // by keyboard or mouse
  GRIDN_EDITBEGIN = 4,           // the editor was opened
  GRIDN_EDITEND = 5,             // the editor was closed after storing its text
  GRIDN_KEYDOWN = 6,             // a key reached the grid, before it is handled
  GRIDN_GOTFOCUS = 18,
  GRIDN_LOSTFOCUS = 19,
};

struct GridColumnDefinition {
  std::int32_t type;     // kGridTextColumn; other values give cells that hold no text
  const wchar_t* title;  // may be null for an empty title
};

struct GridCell {
  int column;
  int row;
};

// GRIDM_GETCELLTEXT writes into text; GRIDM_SETCELLTEXT reads it (null means empty).
struct GridCellText {
  int column;
  int row;
  wchar_t* text;
};

struct GridCellValue {
  int column;
  int row;
  std::uint32_t value;
};

struct GridNotification {
  NMHDR header;  // hwndFrom the grid, idFrom its control ID, code a GridNotificationCode
  int column;    // current cell, data indexes
  int row;
  std::int32_t columnType;  // type of the current column, 0 when there is none
  UINT virtualKey;          // GRIDN_KEYDOWN only
};

// Typed access to the grid, so pages need no message casts. Indexes are data indexes (-1 for the
// title column or row where the messages accept it); failures are those of the messages.
std::u16string gridCellText(HWND grid, int column, int row);
bool setGridCellText(HWND grid, int column, int row, const std::u16string& text);
// Sets the cells of one row from column 0 on; count texts.
void setGridRow(HWND grid, int row, const std::u16string* texts, int count);
int gridRowCount(HWND grid);
int gridColumnCount(HWND grid);
// A text column at the end; its index, -1 when the limit is reached.
int addGridColumn(HWND grid, const std::u16string& title);
void setGridColumnWidth(HWND grid, int column, int width);  // 1/96 inch
void hideGridColumn(HWND grid, int column, bool hide);
// A row at the end or before index, with its title; its index, or -1.
int addGridRow(HWND grid, const std::u16string& title);
int insertGridRow(HWND grid, int index, const std::u16string& title);
void deleteGridRow(HWND grid, int index);
void selectGridCell(HWND grid, int column, int row);
// Repaints at once what changed.
void refreshGrid(HWND grid);

}  // namespace orv

// The data grid driven through its messages, as the pages drive it, with a parent window that
// records every notification.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/unicode.h"
#include "ui/grid/grid.h"

namespace orv {
namespace {

// Each fixture test creates a grid inside one shared parent window, sends it the same messages a
// page would, and checks the answers. Notifications travel the other way: the parent's window
// procedure appends them to a global list, which the tests read and empty between steps. Sizes are
// computed from the screen's DPI, so the expected pixels hold on differently scaled screens.
// Messages are sent directly and no message loop runs, so keys are never translated into
// characters and the tests send those to the editor themselves.
constexpr int kGridId = 77;
constexpr wchar_t kParentClass[] = L"OrvGridTestParent";

// Shared by all tests in the process. SetUp empties it once the grid has the focus, and codes()
// empties it after reading, so a test sees only what its own steps caused.
std::vector<GridNotification> gNotes;

LRESULT CALLBACK parentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY) {
    // The whole record is copied, because the pointer is good only while the message is being
    // handled. The cast holds as long as grids are the only children that notify this parent.
    gNotes.push_back(*reinterpret_cast<const GridNotification*>(lParam));
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

int screenDpi() {
  HDC dc = GetDC(nullptr);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(nullptr, dc);
  return dpi;
}

// Repeats the rounding promised by gridUnitsToPixels instead of calling it, so the tests check
// that function too. Adding 48, half of 96, rounds to nearest: at 120 DPI, 50 units give (6000 +
// 48) / 96 = 63, and 21 units give 2568 / 96 = 26.
int px(int units) {
  return (units * screenDpi() + 48) / 96;
}

// The parent outlives the tests while the grid is new for each of them, so columns, rows and modes
// set by one test cannot reach the next.
class GridTest : public ::testing::Test {
 protected:
  // One parent for the whole suite: without a window manager, Wine waits about two seconds for
  // every visible top-level window it takes down.
  static void SetUpTestSuite() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW wc{};
    wc.lpfnWndProc = parentProc;
    wc.hInstance = instance;
    wc.lpszClassName = kParentClass;
    RegisterClassW(&wc);
    // The parent has to be shown: IsWindowVisible also looks at the ancestors, so under a hidden
    // parent editorOpen() would be false even with the editor open.
    parent_ = CreateWindowExW(0, kParentClass, L"grid test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                              600, 400, nullptr, nullptr, instance, nullptr);
    SetForegroundWindow(parent_);
  }
  static void TearDownTestSuite() { DestroyWindow(parent_); }

  void SetUp() override {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    ASSERT_NE(parent_, nullptr);
    ASSERT_TRUE(registerGridClass(instance));
    // For a child window the menu argument carries the control identifier, which comes back as
    // idFrom in the notifications.
    grid_ =
        CreateWindowExW(0, kGridClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, 400, 200, parent_,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kGridId)), instance, nullptr);
    ASSERT_NE(grid_, nullptr);
    // Focus comes first and the clearing second, so that a focus notification from this step is
    // not counted in the test.
    SetFocus(grid_);
    gNotes.clear();
  }
  void TearDown() override {
    // A test may destroy the grid itself, provided it then sets grid_ to null.
    if (grid_) DestroyWindow(grid_);
  }

  LRESULT send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageW(grid_, message, wParam, lParam);
  }
  // Takes temporaries as well: a record built in the argument list lives until the full expression
  // ends, and SendMessageW returns before that.
  template <typename Record>
  LRESULT sendRecord(UINT message, const Record& record, WPARAM wParam = 0) {
    return send(message, wParam, reinterpret_cast<LPARAM>(&record));
  }
  // Needs an empty grid, since the returned indexes are expected to run from 0. Columns are titled
  // c0, c1 and so on, rows r0, r1. A failed assertion leaves only this helper, not the test that
  // called it.
  void build(int columns, int rows) {
    for (int c = 0; c < columns; ++c) {
      const std::wstring title = L"c" + std::to_wstring(c);
      ASSERT_EQ(sendRecord(GRIDM_ADDCOLUMN, GridColumnDefinition{kGridTextColumn, title.c_str()}),
                c);
    }
    for (int r = 0; r < rows; ++r) {
      const std::wstring title = L"r" + std::to_wstring(r);
      ASSERT_EQ(send(GRIDM_ADDROW, 0, reinterpret_cast<LPARAM>(title.c_str())), r);
    }
  }
  // The record has one pointer for both reading and writing, hence the const_cast; the set message
  // only reads through it.
  LRESULT setText(int column, int row, const wchar_t* text) {
    return sendRecord(GRIDM_SETCELLTEXT, GridCellText{column, row, const_cast<wchar_t*>(text)});
  }
  std::u16string text(int column, int row) {
    const LRESULT length = send(GRIDM_GETCELLTEXTLENGTH, static_cast<WPARAM>(column), row);
    // The filler shows whether the grid wrote its own terminator. For an empty cell the buffer is
    // a single '#', which would be returned as text if the grid left it untouched.
    std::wstring buffer(static_cast<std::size_t>(length) + 1, L'#');
    EXPECT_EQ(sendRecord(GRIDM_GETCELLTEXT, GridCellText{column, row, buffer.data()}), 0);
    return std::u16string(asU16(buffer.c_str()));
  }
  // Builds the lParam of a real key press: repeat count 1 in the low word and the scan code from
  // bit 16 up. The extra bits are for flags such as bit 29, which is set while Alt is down.
  void key(HWND target, WPARAM virtualKey, LPARAM extra = 0) {
    const LPARAM scan =
        static_cast<LPARAM>(MapVirtualKeyW(static_cast<UINT>(virtualKey), MAPVK_VK_TO_VSC));
    SendMessageW(target, WM_KEYDOWN, virtualKey, (scan << 16) | 1 | extra);
  }
  // Reads and empties the list in one go, so a second call returns only what arrived after the
  // first. Call it for its effect alone to drop the notes of a preparation step.
  std::vector<UINT> codes() {
    std::vector<UINT> result;
    for (const GridNotification& note : gNotes) result.push_back(note.header.code);
    gNotes.clear();
    return result;
  }
  std::pair<int, int> current() {
    return {static_cast<int>(send(GRIDM_GETCURRENTCOLUMN)),
            static_cast<int>(send(GRIDM_GETCURRENTROW))};
  }
  HWND editor() { return GetDlgItem(grid_, kGridEditorId); }
  // An editor window that exists but is hidden counts as closed.
  bool editorOpen() { return editor() && IsWindowVisible(editor()); }
  std::u16string editorText() {
    wchar_t buffer[64]{};
    GetWindowTextW(editor(), buffer, 64);
    return asU16(buffer);
  }
  // Coordinates are client pixels of the grid. The real cursor does not move, so only the
  // positions in the messages count.
  void click(int x, int y) {
    send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    send(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  }

  static inline HWND parent_ = nullptr;
  HWND grid_ = nullptr;
};

// The cases sit on both sides of each change in length. There are 26 + 676 + 17576 = 18278 names
// of up to three letters, so index 18277 is "ZZZ" and 18278 starts the four-letter ones. The last
// case, 475253, is the highest data column that kGridColumnLimit allows once the row-title column
// is taken off.
TEST(GridLetters, NamesColumnsLikeASpreadsheet) {
  const struct {
    int column;
    const char16_t* letters;
  } cases[] = {{0, u"A"},    {25, u"Z"},    {26, u"AA"},     {51, u"AZ"},      {52, u"BA"},
               {701, u"ZZ"}, {702, u"AAA"}, {18277, u"ZZZ"}, {18278, u"AAAA"}, {475253, u"ZZZZ"}};
  for (const auto& c : cases) EXPECT_EQ(gridColumnLetters(c.column), c.letters) << c.column;
}

TEST_F(GridTest, NewGridIsEmptyAndEveryColumnGetsACellForEveryRow) {
  EXPECT_EQ(send(GRIDM_GETCOLUMNCOUNT), 0);
  EXPECT_EQ(send(GRIDM_GETROWCOUNT), 0);
  build(26, 3);
  EXPECT_EQ(send(GRIDM_GETCOLUMNCOUNT), 26);
  EXPECT_EQ(send(GRIDM_GETROWCOUNT), 3);
  for (int c = 0; c < 26; ++c)
    for (int r = 0; r < 3; ++r) EXPECT_EQ(text(c, r), u"") << c << "," << r;
  // A column added after the rows gets empty cells for them too.
  EXPECT_EQ(sendRecord(GRIDM_ADDCOLUMN, GridColumnDefinition{kGridTextColumn, nullptr}), 26);
  // Row 2 existed before this column did, so reading it shows that the new column was filled up to
  // the current row count.
  EXPECT_EQ(text(26, 2), u"");
  EXPECT_EQ(text(26, -1), u"");

  wchar_t title[8]{};
  EXPECT_EQ(send(GRIDM_GETCOLUMNTITLELENGTH, 25), 3);
  EXPECT_EQ(send(GRIDM_GETCOLUMNTITLE, 25, reinterpret_cast<LPARAM>(title)), 0);
  EXPECT_EQ(std::wstring(title), L"c25");
  EXPECT_EQ(send(GRIDM_GETROWTITLELENGTH, 2), 2);
  EXPECT_EQ(send(GRIDM_GETROWTITLE, 2, reinterpret_cast<LPARAM>(title)), 0);
  EXPECT_EQ(std::wstring(title), L"r2");
  EXPECT_EQ(send(GRIDM_GETCOLUMNTYPE, 3), kGridTextColumn);

  // A reset removes the columns as well as the rows, not just the texts.
  send(GRIDM_RESET);
  EXPECT_EQ(send(GRIDM_GETCOLUMNCOUNT), 0);
  EXPECT_EQ(send(GRIDM_GETROWCOUNT), 0);
}

TEST_F(GridTest, CellTextsTitlesAndCellsOfOtherColumnTypes) {
  build(2, 3);
  // Any type other than kGridTextColumn would do here; 7 gives cells that hold no text.
  ASSERT_EQ(sendRecord(GRIDM_ADDCOLUMN, GridColumnDefinition{7, L"other"}), 2);
  const struct {
    int column, row;
    const wchar_t* stored;
    const char16_t* read;
  } cases[] = {
      {0, 0, L"1.5", u"1.5"},    {1, 2, L"sqrt(2)*π", u"sqrt(2)*π"},
      {1, 1, nullptr, u""},      {-1, 1, L"row title", u"row title"},
      {0, -1, L"a1", u"a1"},     {2, 0, L"dropped", u""},
      {2, -1, L"kept", u"kept"},
  };
  // Each case is read back straight after it is written. The two cases for column 2 show the
  // difference: its cell accepts the text with result 0 but reads back empty, while its title at
  // row -1 keeps what was set.
  for (const auto& c : cases) {
    EXPECT_EQ(setText(c.column, c.row, c.stored), 0);
    EXPECT_EQ(text(c.column, c.row), c.read) << c.column << "," << c.row;
  }
  EXPECT_EQ(send(GRIDM_GETCELLTEXTLENGTH, 2, 0), 0);
  EXPECT_EQ(send(GRIDM_GETCOLUMNTYPE, 2), 7);

  // The title messages and the cell messages with index -1 reach the same text, so a title set one
  // way can be read the other way.
  send(GRIDM_SETROWTITLE, 0, reinterpret_cast<LPARAM>(L"a2"));
  EXPECT_EQ(text(-1, 0), u"a2");
  send(GRIDM_SETCOLUMNTITLE, 1, reinterpret_cast<LPARAM>(L"b"));
  EXPECT_EQ(text(1, -1), u"b");
}

TEST_F(GridTest, InvalidIndexesFailWithTheLastErrorAndChangeNothing) {
  build(2, 3);
  wchar_t buffer[16]{};
  const GridCellText outside{0, 5, const_cast<wchar_t*>(L"x")};
  const GridCellText right{2, 0, const_cast<wchar_t*>(L"x")};
  const GridCellText below{0, 3, buffer};
  const GridCell noCell{0, 3};
  const GridCell lockedOutside{2, 0};
  const auto buf = reinterpret_cast<LPARAM>(buffer);
  // Each case has one fault: an index just past the end or further out, a -1 where titles are not
  // accepted, or a missing record or buffer. Text length and column type answer 0 on failure, the
  // others -1. Inserting at row 4 fails with three rows, whereas 3 would append.
  const struct {
    const char* what;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result;
    DWORD error;
  } cases[] = {
      {"set text below", GRIDM_SETCELLTEXT, 0, reinterpret_cast<LPARAM>(&outside), -1,
       ERROR_INVALID_INDEX},
      {"set text right", GRIDM_SETCELLTEXT, 0, reinterpret_cast<LPARAM>(&right), -1,
       ERROR_INVALID_INDEX},
      {"set text no record", GRIDM_SETCELLTEXT, 0, 0, -1, ERROR_INVALID_DATA},
      {"get text", GRIDM_GETCELLTEXT, 0, reinterpret_cast<LPARAM>(&below), -1, ERROR_INVALID_INDEX},
      {"text length", GRIDM_GETCELLTEXTLENGTH, 5, 0, 0, ERROR_INVALID_INDEX},
      {"column title", GRIDM_GETCOLUMNTITLE, 2, buf, -1, ERROR_INVALID_INDEX},
      {"column title length", GRIDM_GETCOLUMNTITLELENGTH, static_cast<WPARAM>(-1), 0, -1,
       ERROR_INVALID_INDEX},
      {"column title no buffer", GRIDM_GETCOLUMNTITLE, 0, 0, -1, ERROR_INVALID_DATA},
      {"set column title", GRIDM_SETCOLUMNTITLE, 2, buf, -1, ERROR_INVALID_INDEX},
      {"column type", GRIDM_GETCOLUMNTYPE, 9, 0, 0, ERROR_INVALID_INDEX},
      {"column width", GRIDM_GETCOLUMNWIDTH, 2, 0, -1, ERROR_INVALID_INDEX},
      {"set column width", GRIDM_SETCOLUMNWIDTH, 2, 80, -1, ERROR_INVALID_INDEX},
      {"hide column", GRIDM_HIDECOLUMN, 2, 1, -1, ERROR_INVALID_INDEX},
      {"row title", GRIDM_GETROWTITLE, 3, buf, -1, ERROR_INVALID_INDEX},
      {"row title length", GRIDM_GETROWTITLELENGTH, static_cast<WPARAM>(-1), 0, -1,
       ERROR_INVALID_INDEX},
      {"set row title", GRIDM_SETROWTITLE, 3, buf, -1, ERROR_INVALID_INDEX},
      {"select below", GRIDM_SELECTCELL, 0, 3, -1, ERROR_INVALID_INDEX},
      {"select row titles", GRIDM_SELECTCELL, static_cast<WPARAM>(-1), 0, -1, ERROR_INVALID_INDEX},
      {"edit cell", GRIDM_EDITCELL, 0, reinterpret_cast<LPARAM>(&noCell), -1, ERROR_INVALID_INDEX},
      {"edit cell no record", GRIDM_EDITCELL, 0, 0, -1, ERROR_INVALID_DATA},
      {"locked value", GRIDM_GETCELLLOCKED, 0, reinterpret_cast<LPARAM>(&lockedOutside), -1,
       ERROR_INVALID_INDEX},
      {"delete row", GRIDM_DELETEROW, 3, 0, -1, ERROR_INVALID_INDEX},
      {"insert row", GRIDM_INSERTROW, 4, 0, -1, ERROR_INVALID_INDEX},
      {"add column no record", GRIDM_ADDCOLUMN, 0, 0, -1, ERROR_INVALID_DATA},
  };
  for (const auto& c : cases) {
    // Cleared before each message, so an error code left by the previous case cannot pass for this
    // one.
    SetLastError(0);
    EXPECT_EQ(send(c.message, c.wParam, c.lParam), c.result) << c.what;
    EXPECT_EQ(GetLastError(), c.error) << c.what;
  }
  // None of the failed messages may have left a trace: the counts, the texts and the current cell
  // are as they were after build().
  EXPECT_EQ(send(GRIDM_GETCOLUMNCOUNT), 2);
  EXPECT_EQ(send(GRIDM_GETROWCOUNT), 3);
  for (int c = 0; c < 2; ++c)
    for (int r = 0; r < 3; ++r) EXPECT_EQ(text(c, r), u"");
  EXPECT_EQ(current(), std::make_pair(0, 0));
}

TEST_F(GridTest, InsertedAndDeletedRowsMoveTheTextsWithThem) {
  build(1, 2);
  setText(0, 0, L"first");
  setText(0, 1, L"second");
  EXPECT_EQ(send(GRIDM_INSERTROW, 0, reinterpret_cast<LPARAM>(L"a2")), 0);
  // After the first insertion there are three rows, so index 3 equals the count and the row goes
  // at the end.
  EXPECT_EQ(send(GRIDM_INSERTROW, 3, reinterpret_cast<LPARAM>(L"end")), 3);
  const char16_t* expected[][2] = {
      {u"a2", u""}, {u"r0", u"first"}, {u"r1", u"second"}, {u"end", u""}};
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(text(-1, r), expected[r][0]);
    EXPECT_EQ(text(0, r), expected[r][1]);
  }
  // Removes r0 with its text "first", so "second" moves up from row 2 to row 1. The result is the
  // number of rows left, which is why the later calls count down to 0.
  EXPECT_EQ(send(GRIDM_DELETEROW, 1), 3);
  EXPECT_EQ(text(0, 1), u"second");
  EXPECT_EQ(send(GRIDM_DELETEROW, 0), 2);
  EXPECT_EQ(send(GRIDM_DELETEROW, 0), 1);
  EXPECT_EQ(send(GRIDM_DELETEROW, 0), 0);
  // With no rows left even index 0 is out of range.
  EXPECT_EQ(send(GRIDM_DELETEROW, 0), -1);
}

TEST_F(GridTest, ColumnWidthsHiddenColumnsAndHeights) {
  build(3, 2);
  EXPECT_EQ(send(GRIDM_GETCOLUMNWIDTH, 0), px(50));
  EXPECT_EQ(send(GRIDM_SETCOLUMNWIDTH, 1, 80), 0);
  EXPECT_EQ(send(GRIDM_GETCOLUMNWIDTH, 1), px(80));
  EXPECT_EQ(send(GRIDM_HIDECOLUMN, 1, 1), 0);
  // Hiding reports a width of 0 but does not overwrite the stored one, which is back two lines
  // later when the column is shown again.
  EXPECT_EQ(send(GRIDM_GETCOLUMNWIDTH, 1), 0);
  EXPECT_EQ(send(GRIDM_HIDECOLUMN, 1, 0), 0);
  EXPECT_EQ(send(GRIDM_GETCOLUMNWIDTH, 1), px(80));

  EXPECT_EQ(send(GRIDM_GETROWHEIGHT), px(21));
  EXPECT_EQ(send(GRIDM_GETHEADERHEIGHT), px(21));
  // Row and header heights are given in pixels and used unscaled, unlike the column width above. A
  // row height of 0 is raised to 1.
  send(GRIDM_SETROWHEIGHT, 0);
  EXPECT_EQ(send(GRIDM_GETROWHEIGHT), 1);
  send(GRIDM_SETROWHEIGHT, 30);
  EXPECT_EQ(send(GRIDM_GETROWHEIGHT), 30);
  send(GRIDM_SETHEADERHEIGHT, 25);
  EXPECT_EQ(send(GRIDM_GETHEADERHEIGHT), 25);
}

TEST_F(GridTest, AutoSizeWidensTheColumnAndHeightensTheRowsToFit) {
  build(2, 2);
  // The grid got no font, so it measures in the default GUI font.
  HDC dc = GetDC(grid_);
  HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  // Only the longest line is measured, because a cell with several lines is as wide as its widest
  // one.
  SIZE wide{};
  GetTextExtentPoint32W(dc, L"1234567890123456789012345", 25, &wide);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  // The previous font must be selected again before the device context is released.
  SelectObject(dc, old);
  ReleaseDC(grid_, dc);

  setText(0, 0, L"1234567890123456789012345");
  EXPECT_EQ(send(GRIDM_GETCOLUMNWIDTH, 0), px(50)) << "no auto-size, no change";

  send(GRIDM_SETAUTOSIZE, 1);
  // The message switches auto-sizing on, and storing a text is what then measures the cell. This
  // text has three lines but the grid is still in single-line mode, so it affects the width and
  // not the height.
  setText(0, 0, L"12\n1234567890123456789012345\n1");
  EXPECT_EQ(send(GRIDM_GETCOLUMNWIDTH, 0), wide.cx + 5 + 2) << "the text and its insets";
  EXPECT_EQ(send(GRIDM_GETROWHEIGHT), px(21)) << "single line: one line high";
  setText(1, 0, L"1");
  EXPECT_EQ(send(GRIDM_GETCOLUMNWIDTH, 1), px(50)) << "never narrower";

  send(GRIDM_SETSINGLELINE, 0);
  setText(1, 1, L"1\n2\n3");
  // All rows share one height, so a single cell of three lines raises it for the whole grid: three
  // line heights plus 5 pixels.
  EXPECT_EQ(send(GRIDM_GETROWHEIGHT), 3 * metrics.tmHeight + 5);

  // A font given by WM_SETFONT measures the cells and, while no header font is set, the titles.
  HFONT large =
      CreateFontW(-40, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
  dc = GetDC(grid_);
  old = SelectObject(dc, large);
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(grid_, dc);
  send(WM_SETFONT, reinterpret_cast<WPARAM>(large), 0);
  EXPECT_EQ(send(WM_GETFONT), reinterpret_cast<LRESULT>(large));
  send(GRIDM_SETSINGLELINE, 1);
  // Storing a text again makes the grid measure with the new font.
  setText(1, 0, L"x");
  EXPECT_EQ(send(GRIDM_GETROWHEIGHT), metrics.tmHeight + 5);
  send(GRIDM_SETCOLUMNLETTERS, 0);  // titles show their own text, not the letters
  send(GRIDM_SETCOLUMNTITLE, 1, reinterpret_cast<LPARAM>(L"a\nb"));
  EXPECT_EQ(send(GRIDM_GETHEADERHEIGHT), 2 * metrics.tmHeight + 5) << "titles are never one line";
  // The grid still uses the font, which it does not own, so the window goes first and the font
  // after it. The null keeps TearDown from destroying the window a second time.
  DestroyWindow(grid_);
  grid_ = nullptr;
  DeleteObject(large);
}

TEST_F(GridTest, KeysMoveTheCurrentCellOverShownColumnsWithinTheRows) {
  build(3, 3);
  send(GRIDM_SETEDITABLE, 0);
  // With column 1 hidden, VK_RIGHT from column 0 has to land on column 2, and VK_LEFT has to come
  // back the same way.
  send(GRIDM_HIDECOLUMN, 1, 1);
  ASSERT_EQ(send(GRIDM_SELECTCELL, 0, 0), 0);
  // The two outcomes in the table. The page keys are expected to give only the key notification
  // even when they change the row, as from row 1 to row 2 with VK_NEXT.
  const std::vector<UINT> moved = {GRIDN_KEYDOWN, GRIDN_CURRENTCELLCHANGED};
  const std::vector<UINT> still = {GRIDN_KEYDOWN};
  const struct {
    WPARAM key;
    int column, row;
    std::vector<UINT> codes;
  } steps[] = {
      {VK_DOWN, 0, 1, moved},  {VK_RIGHT, 2, 1, moved},
      {VK_RIGHT, 2, 1, still}, {VK_LEFT, 0, 1, moved},
      {VK_LEFT, 0, 1, still},  {VK_NEXT, 0, 2, still},  // clamped to the last row
      {VK_NEXT, 0, 2, still},  {VK_UP, 0, 1, moved},
      {VK_PRIOR, 0, 0, still},  // clamped to the first
      {VK_UP, 0, 0, still},    {VK_TAB, 0, 0, still},
      {'7', 0, 0, still},  // not editable
  };
  // The steps form one path, each starting at the cell where the previous one ended, so their
  // order matters. The first also shows that GRIDM_SELECTCELL sends no notification, since its
  // note would still be in the list.
  for (const auto& step : steps) {
    key(grid_, step.key);
    EXPECT_EQ(current(), std::make_pair(step.column, step.row)) << "key " << step.key;
    EXPECT_EQ(codes(), step.codes) << "key " << step.key;
  }
  EXPECT_FALSE(editorOpen());
}

TEST_F(GridTest, NotificationsCarryTheGridTheCellAndTheKey) {
  build(2, 2);
  ASSERT_EQ(sendRecord(GRIDM_ADDCOLUMN, GridColumnDefinition{5, L""}), 2);
  send(GRIDM_SETEDITABLE, 0);
  send(GRIDM_SELECTCELL, 1, 1);
  key(grid_, VK_RIGHT);
  // Asserted, not just expected, because the next lines index into the list.
  ASSERT_EQ(gNotes.size(), 2u);
  EXPECT_EQ(gNotes[0].header.hwndFrom, grid_);
  EXPECT_EQ(gNotes[0].header.idFrom, static_cast<UINT_PTR>(kGridId));
  EXPECT_EQ(gNotes[0].virtualKey, static_cast<UINT>(VK_RIGHT));
  // The key notification is sent before the key is handled and so names the old column 1; the
  // change notification names the new column 2.
  EXPECT_EQ(gNotes[0].column, 1);
  EXPECT_EQ(gNotes[1].column, 2);
  EXPECT_EQ(gNotes[1].row, 1);
  EXPECT_EQ(gNotes[1].columnType, 5);
  gNotes.clear();

  // The focus leaves and returns, and the two codes must arrive in that order.
  SetFocus(parent_);
  SetFocus(grid_);
  EXPECT_EQ(codes(), (std::vector<UINT>{GRIDN_LOSTFOCUS, GRIDN_GOTFOCUS}));
}

TEST_F(GridTest, TypingOpensTheEditorEscapeDiscardsEnterStores) {
  build(2, 2);
  setText(0, 0, L"old");
  send(GRIDM_SELECTCELL, 0, 0);
  codes();

  key(grid_, '7');
  ASSERT_TRUE(editorOpen());
  EXPECT_EQ(editorText(), u"7");
  EXPECT_EQ(GetFocus(), editor());
  const std::vector<UINT> opened = codes();
  EXPECT_EQ(opened.front(), GRIDN_KEYDOWN);
  // Searched for rather than compared as a full list, since opening the editor also moves the
  // focus and other notes may come with it.
  EXPECT_NE(std::find(opened.begin(), opened.end(), GRIDN_EDITBEGIN), opened.end());

  key(editor(), VK_ESCAPE);
  EXPECT_FALSE(editorOpen());
  EXPECT_EQ(GetFocus(), grid_);
  EXPECT_EQ(text(0, 0), u"old");
  const std::vector<UINT> discarded = codes();
  // Escape must not report an end of editing: that code means the text was stored.
  EXPECT_EQ(std::find(discarded.begin(), discarded.end(), GRIDN_EDITEND), discarded.end());

  // The typed 7 replaces "old" instead of being added to it, and the 5 sent to the editor follows
  // it, so Enter stores "75".
  key(grid_, '7');
  SendMessageW(editor(), WM_CHAR, L'5', 1);
  key(editor(), VK_RETURN);
  EXPECT_FALSE(editorOpen());
  EXPECT_EQ(GetFocus(), grid_);
  EXPECT_EQ(text(0, 0), u"75");
  const std::vector<UINT> stored = codes();
  EXPECT_NE(std::find(stored.begin(), stored.end(), GRIDN_EDITEND), stored.end());

  // A key that gives no character (or a control character) opens the editor empty; with the
  // Alt bit it keeps the text.
  for (WPARAM noCharacter : {VK_DELETE, VK_BACK, VK_ESCAPE}) {
    key(grid_, noCharacter);
    EXPECT_TRUE(editorOpen()) << noCharacter;
    EXPECT_EQ(editorText(), u"") << noCharacter;
    key(editor(), VK_ESCAPE);
  }
  // Bit 29 marks Alt as held, so the X opens the editor without becoming part of the text.
  key(grid_, 'X', 1 << 29);
  EXPECT_EQ(editorText(), u"75");
  key(editor(), VK_ESCAPE);
}

TEST_F(GridTest, EditorKeysStoreAndMoveAtTheEdgesOfTheText) {
  build(2, 2);
  setText(0, 1, L"below");
  const GridCell first{0, 0};
  // The nonzero wParam opens the editor empty, so the 8 becomes the whole text.
  ASSERT_EQ(sendRecord(GRIDM_EDITCELL, first, 1), 0);
  ASSERT_TRUE(editorOpen());
  SendMessageW(editor(), WM_CHAR, L'8', 1);

  key(editor(), VK_DOWN);  // stores, moves down and edits the cell there
  EXPECT_EQ(text(0, 0), u"8");
  EXPECT_EQ(current(), std::make_pair(0, 1));
  ASSERT_TRUE(editorOpen());
  EXPECT_EQ(editorText(), u"below");

  key(editor(), VK_DOWN);  // last row: the key stays in the text
  EXPECT_EQ(current(), std::make_pair(0, 1));
  key(editor(), VK_LEFT);  // caret at the end, not at 0: moves inside the text
  EXPECT_EQ(current(), std::make_pair(0, 1));
  key(editor(), VK_RIGHT);  // moves the caret back to the end
  EXPECT_EQ(current(), std::make_pair(0, 1));
  // The caret started after the five characters of "below", went left to 4 and right to 5, so this
  // press is the first one made at the end of the text.
  key(editor(), VK_RIGHT);  // caret at the end: stores and moves right
  EXPECT_EQ(current(), std::make_pair(1, 1));
  EXPECT_EQ(text(0, 1), u"below");

  // GRIDM_EDITCELL with flag 0 starts from the cell's text.
  ASSERT_EQ(sendRecord(GRIDM_EDITCELL, first, 0), 0);
  // This is the 8 that leaving the cell with VK_DOWN stored.
  EXPECT_EQ(editorText(), u"8");
  key(editor(), VK_ESCAPE);
}

TEST_F(GridTest, LockedCellsAndSelectedRowsAreNotEdited) {
  build(2, 2);
  ASSERT_EQ(sendRecord(GRIDM_SETCELLLOCKED, GridCellValue{0, 0, 1}), 0);
  EXPECT_EQ(sendRecord(GRIDM_GETCELLLOCKED, GridCell{0, 0}), 1);
  EXPECT_EQ(sendRecord(GRIDM_GETCELLLOCKED, GridCell{1, 0}), 0);
  send(GRIDM_SELECTCELL, 0, 0);
  key(grid_, '1');
  EXPECT_FALSE(editorOpen());

  // Cell (1, 1) is not locked, so the next refusal to edit can come only from the selection mode.
  send(GRIDM_SELECTCELL, 1, 1);
  send(GRIDM_SETSELECTIONMODE, 3);
  key(grid_, '1');
  EXPECT_FALSE(editorOpen());
  key(grid_, VK_RIGHT);  // only ends the row selection
  EXPECT_EQ(current(), std::make_pair(1, 1));
  key(grid_, '1');
  EXPECT_TRUE(editorOpen());
  key(editor(), VK_ESCAPE);
}

TEST_F(GridTest, ClicksSelectCellsAndDragsResizeColumns) {
  build(3, 3);
  // Sizes of a grid with default widths and no title band. At 96 DPI the first click is at x = 50
  // + 50 + 25 = 125 and y = 21 + 21 + 10 = 52, the middle of cell (1, 1).
  const int title = px(50), column = px(50), header = px(21), row = px(21);
  click(title + column + column / 2, header + row + row / 2);  // cell (1, 1)
  EXPECT_EQ(current(), std::make_pair(1, 1));
  EXPECT_TRUE(editorOpen());
  const std::vector<UINT> clicked = codes();
  EXPECT_NE(std::find(clicked.begin(), clicked.end(), GRIDN_CURRENTCELLCHANGED), clicked.end());
  click(title / 2, header + row / 2);  // a row title: no row selection in mode 0
  EXPECT_EQ(current(), std::make_pair(1, 1));

  send(GRIDM_SETSELECTIONMODE, 1);
  click(title / 2, header + 2 * row + row / 2);
  // Clicking a row title moves only the row; the column stays 1.
  EXPECT_EQ(current(), std::make_pair(1, 2));
  EXPECT_FALSE(editorOpen());

  // Drag the right border of data column 0 by 30 pixels; off the title row nothing resizes.
  const int border = title + column;
  send(GRIDM_SETCOLUMNRESIZE, 1);
  // The drag starts 4 pixels beside the border, which still has to count as on it. The width grows
  // by the distance moved, 34 - 4 = 30, and not by the distance from the border.
  send(WM_MOUSEMOVE, 0, MAKELPARAM(border + 4, header / 2));
  send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(border + 4, header / 2));
  send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(border + 34, header / 2));
  send(WM_LBUTTONUP, 0, MAKELPARAM(border + 34, header / 2));
  EXPECT_EQ(send(GRIDM_GETCOLUMNWIDTH, 0), column + 30);
  // The border is now 30 pixels further right. This drag starts exactly on it, but at the height
  // of the first data row, so the width must stay as it is.
  send(WM_MOUSEMOVE, 0, MAKELPARAM(border + 30, header + row / 2));
  send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(border + 30, header + row / 2));
  send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(border + 60, header + row / 2));
  send(WM_LBUTTONUP, 0, MAKELPARAM(border + 60, header + row / 2));
  EXPECT_EQ(send(GRIDM_GETCOLUMNWIDTH, 0), column + 30);
}

TEST_F(GridTest, TheTitleBandIsOneAndAFifthLinesHighPerLine) {
  build(2, 3);
  send(GRIDM_SETEDITABLE, 0);
  HDC dc = GetDC(grid_);
  HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(grid_, dc);
  // The middle of data column 0: the row titles take the first px(50) pixels and half a column
  // follows.
  const int x = px(50) + px(25), header = px(21), row = px(21);
  // The fraction is cut off after multiplying by the number of lines. With a text height of 13,
  // two lines give 31.2, so 31 pixels, and one line gives 15. An empty title has no band.
  const struct {
    const wchar_t* title;
    int height;
  } cases[] = {{L"Coefficients\nof P(x)", static_cast<int>(metrics.tmHeight * 1.2 * 2)},
               {L"One line", static_cast<int>(metrics.tmHeight * 1.2)},
               {L"", 0}};
  for (const auto& c : cases) {
    SetWindowTextW(grid_, c.title);
    // Puts the current cell at (1, 2), away from both targets, so the clicks have to move it.
    send(GRIDM_SELECTCELL, 1, 2);
    click(x, c.height + header + row / 2);
    EXPECT_EQ(current(), std::make_pair(0, 0)) << c.height;
    click(x, c.height + header + row + row / 2);
    EXPECT_EQ(current(), std::make_pair(0, 1)) << c.height;
  }
}

TEST_F(GridTest, ScrollBarsAndTheWheelMoveTheView) {
  build(3, 30);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  // Fills the shared info as well as returning the position, so info.nMax further down belongs to
  // the bar asked for last.
  const auto position = [&](int bar) {
    GetScrollInfo(grid_, bar, &info);
    return info.nPos;
  };
  EXPECT_TRUE(GetWindowLongW(grid_, GWL_STYLE) & WS_VSCROLL);
  EXPECT_FALSE(GetWindowLongW(grid_, GWL_STYLE) & WS_HSCROLL) << "three columns fit";
  // Scroll positions count from 1, so the first row at the top is position 1.
  EXPECT_EQ(position(SB_VERT), 1);
  send(WM_VSCROLL, SB_LINEDOWN);
  EXPECT_EQ(position(SB_VERT), 2);
  send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)));
  EXPECT_EQ(position(SB_VERT), 3);
  // Partial wheel turns add up: 60 is half of WHEEL_DELTA and moves nothing, and the second 60
  // completes one step up.
  send(WM_MOUSEWHEEL, MAKEWPARAM(0, 60));
  EXPECT_EQ(position(SB_VERT), 3) << "half a notch does not scroll";
  send(WM_MOUSEWHEEL, MAKEWPARAM(0, 60));
  EXPECT_EQ(position(SB_VERT), 2);
  send(WM_VSCROLL, SB_LINEUP);
  send(WM_VSCROLL, SB_LINEUP);
  EXPECT_EQ(position(SB_VERT), 1) << "not before the first row";

  // Selecting the last row scrolls it into view at the bottom.
  RECT client{};
  GetClientRect(grid_, &client);
  // Counts whole rows below the header. At 96 DPI that is (200 - 21) / 21 = 8, so showing row 30
  // last puts row 30 - 8 + 1 = 23 at the top.
  const int fit = (client.bottom - px(21)) / px(21);
  send(GRIDM_SELECTCELL, 0, 29);
  EXPECT_EQ(position(SB_VERT), 30 - fit + 1);

  for (int c = 3; c < 12; ++c)
    sendRecord(GRIDM_ADDCOLUMN, GridColumnDefinition{kGridTextColumn, L""});
  // Twelve columns exist after the loop, and hiding one leaves eleven to scroll over.
  send(GRIDM_HIDECOLUMN, 0, 1);
  EXPECT_TRUE(GetWindowLongW(grid_, GWL_STYLE) & WS_HSCROLL);
  EXPECT_EQ(position(SB_HORZ), 1);
  EXPECT_EQ(info.nMax, 11) << "hidden columns are not counted";
  send(WM_HSCROLL, SB_PAGERIGHT);
  EXPECT_EQ(position(SB_HORZ), 2);
  // Data column 1 is the first shown one now that column 0 is hidden, so its scroll position is 1
  // and not 2.
  send(GRIDM_SELECTCELL, 1, 0);  // the first shown column
  EXPECT_EQ(position(SB_HORZ), 1);
}

}  // namespace
}  // namespace orv

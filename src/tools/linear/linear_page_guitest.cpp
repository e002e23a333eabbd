// The window "Systems of linear equations" driven through its real controls: set-up, equation
// count, number type, Solve, Clear, Load and Save as (the file dialogs replaced by a recorder),
// and the layout when resized.
#include <windows.h>

#include <commdlg.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/app_error.h"
#include "app/file_replace.h"
#include "app/settings.h"
#include "app/shell_win.h"
#include "app/unicode.h"
#include "tools/linear/linear.h"
#include "tools/linear/linear_page.h"
#include "tools/linear/linear_test_files.h"
#include "ui/grid/grid.h"
#include "ui/window/composite_controls.h"
#include "ui/window/guitest_support.h"
#include "ui/window/window_library.h"

namespace orv {
namespace {

using namespace guitest;

// What the page asked of its file dialogs, and what the recorder answers.
struct DialogCall {
  // Each field is read from the OPENFILENAMEW record as the page filled it, before the recorder
  // writes its answer into that record.
  bool save;
  std::wstring filter;  // with its zeros
  // capacity is nMaxFile, the size in characters of the name buffer, which recordDialog uses as
  // its limit when it writes a name back.
  DWORD filterIndex, flags, capacity;
  std::wstring initialName;
  std::wstring defaultExtension;
};
std::vector<DialogCall> gDialogCalls;
std::wstring gAnswerName;  // empty: the user cancels
DWORD gAnswerFilter = 1;

// Stands in for both dialogs. The call is recorded even when the answer is a cancel, so a test can
// check what the page proposed without loading or saving anything.
bool recordDialog(bool save, OPENFILENAMEW& dialog) {
  // lpstrFile is both input and output: the proposed name has to be copied here, before the answer
  // overwrites the same buffer. The values follow the member order of DialogCall; the filter
  // starts empty and is built by the loop below.
  DialogCall call{save, {}, dialog.nFilterIndex, dialog.Flags, dialog.nMaxFile, dialog.lpstrFile,
                  dialog.lpstrDefExt != nullptr ? dialog.lpstrDefExt : L""};
  // The filter is a run of zero-terminated strings closed by an empty one. Each string is appended
  // together with its zero, while the closing empty string is left out, so two pairs such as "CSV
  // files", "*.csv", "All files", "*.*" give 10 + 6 + 10 + 4 = 30 characters.
  for (const wchar_t* p = dialog.lpstrFilter; *p != 0; p += wcslen(p) + 1) call.filter.append(p, wcslen(p) + 1);
  gDialogCalls.push_back(call);
  if (gAnswerName.empty()) return false;
  // For a shorter name wcsncpy fills the rest of the range with zeros, so nothing of the proposed
  // name remains behind the answer.
  wcsncpy(dialog.lpstrFile, gAnswerName.c_str(), dialog.nMaxFile - 1);
  dialog.nFilterIndex = gAnswerFilter;
  return true;
}

std::vector<std::u16string> gShownErrors;
// Returns at once instead of waiting for a user, so a sent click that ends in an error still comes
// back to the test. Texts pile up until a test clears the list, which is why size checks follow a
// clear or count from SetUp.
int recordError(const char16_t* text, const char16_t*) {
  gShownErrors.emplace_back(text);
  return IDOK;
}

// Every test gets a window, a recorder state and a temporary folder of its own. googletest builds
// a new fixture object for each test, so the handles start as null and the button list starts
// empty, which the child walk in SetUp relies on.
class LinearWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureUiStarted();
    gDialogCalls.clear();
    gShownErrors.clear();
    gAnswerName.clear();
    gAnswerFilter = 1;
    // Both hooks are set before the window is created and taken back in TearDown, so no real
    // dialog or message box can halt a test.
    setLinearFileDialog(recordDialog);
    setErrorDisplay(recordError);
    page = createLinearWindow(nullptr);
    ASSERT_NE(page, nullptr);
    ShowWindow(page, SW_SHOWNORMAL);
    for (HWND c = GetWindow(page, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
      // Two children share this class and are told apart by their order alone: the first one met
      // becomes count, the next precision. Changing the order of the page's controls would swap
      // them silently.
      if (hasClass(c, kNumericUpDownClass)) (count == nullptr ? count : precision) = c;
      else if (hasClass(c, kNumberTypeClass)) type = c;
      else if (hasClass(c, kGridClassName)) grid = c;
      else if (hasClass(c, L"edit")) result = c;
      else if (hasClass(c, L"button")) buttons.push_back(c);
    }
    // The tests address buttons by position: 0 Solve, 1 Clear, 2 Load, 3 Save as, 4 Close. A
    // button added to the page would shift these numbers, so the number of buttons is checked
    // first.
    ASSERT_EQ(buttons.size(), 5u);
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    // Process id and test name together make the folder name, which keeps test processes running
    // at the same time out of each other's files.
    const char* testName = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dir = std::wstring(folder) + L"orv_linear_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
          std::wstring(testName, testName + strlen(testName));
    CreateDirectoryW(dir.c_str(), nullptr);
    // The backslash is added only after the folder exists, so that the helpers can append a bare
    // file name to dir.
    dir += L"\\";
  }
  void TearDown() override {
    DestroyWindow(page);
    setLinearFileDialog(nullptr);
    setErrorDisplay(nullptr);
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((dir + L"*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
      // The pattern also finds "." and "..". DeleteFileW fails on directories and its result is
      // ignored, so these two entries do no harm.
      do DeleteFileW((dir + found.cFileName).c_str());
      while (FindNextFileW(find, &found));
      FindClose(find);
    }
    // RemoveDirectoryW needs an empty folder, hence the deletions first and the search handle
    // closed before this call.
    RemoveDirectoryW(dir.c_str());
  }

  HWND button(int i) const { return buttons[static_cast<std::size_t>(i)]; }  // Solve..Close
  // SendMessageW returns after the button's handler has run, so the caller can check the result
  // text, files and errors on the next line.
  void click(int i) { SendMessageW(button(i), BM_CLICK, 0, 0); }
  // As a user types a count and presses Enter in the field.
  void setCount(int n) {
    HWND edit = upDownEdit(count);
    SetWindowTextW(edit, std::to_wstring(n).c_str());
    SetFocus(edit);
    // 13 is the carriage return that Enter produces. Setting the text alone is not the whole of a
    // user's entry; this key completes it.
    SendMessageW(edit, WM_CHAR, 13, 1);
  }
  void chooseType(int chosen) {
    // Entries are found by their item data, not by their position, so the order of the list does
    // not matter. The values used by the tests are 1 for real, 2 for complex and 11 for rational.
    HWND list = numberTypeList(type);
    const int entries = static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < entries; ++i)
      if (SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == chosen)
        SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
    // CB_SETCURSEL sends no notification to the parent, so the one a user's choice would cause is
    // sent by hand.
    SendMessageW(type, WM_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  }
  // As Load fills the grid: its drawing held until all cells are set.
  void fill(const std::vector<std::vector<std::u16string>>& rows) {
    SendMessageW(grid, WM_SETREDRAW, FALSE, 0);
    const int n = static_cast<int>(rows.size());
    // Each of the n rows has n + 1 texts. The last goes to the fixed column b and not to column n:
    // with three equations rows[r][3] lands in grid column 25. The row count is not changed here,
    // so callers set it first.
    for (int r = 0; r < n; ++r)
      for (int c = 0; c <= n; ++c) setGridCellText(grid, c == n ? kLinearColumnB : c, r, rows[r][c]);
    SendMessageW(grid, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(grid, nullptr, FALSE);
  }
  std::string resultText() const { return utf16ToUtf8(text(result)); }
  std::string cell(int column, int row) const { return utf16ToUtf8(gridCellText(grid, column, row)); }
  void writeFile(const std::wstring& name, const std::string& bytes) {
    std::FILE* f = _wfopen((dir + name).c_str(), L"wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  // A file that cannot be opened gives an empty string, the same as an empty file, so comparisons
  // should expect some content.
  std::string readFile(const std::wstring& name) {
    std::string bytes;
    if (std::FILE* f = _wfopen((dir + name).c_str(), L"rb")) {
      char block[512];
      std::size_t n;
      while ((n = std::fread(block, 1, sizeof block, f)) > 0) bytes.append(block, n);
      std::fclose(f);
    }
    return bytes;
  }
  std::string folder() const { return utf16ToUtf8(reinterpret_cast<const char16_t*>(dir.c_str())); }
  void load(const std::wstring& name) {
    // The name stays set after the call. A test that wants a cancelled dialog later has to clear
    // gAnswerName itself.
    gAnswerName = dir + name;
    click(2);
  }
  // Shown columns as a string: 'x' shown (80 pixels at 96 dpi), '.' hidden.
  std::string shownColumns() const {
    std::string shown;
    for (int k = 0; k < kLinearGridColumns; ++k) {
      // A width that is neither zero nor the scaled 80 pixels becomes '?', so a wrongly sized
      // column fails the string comparison instead of passing as shown.
      const LRESULT width = SendMessageW(grid, GRIDM_GETCOLUMNWIDTH, static_cast<WPARAM>(k), 0);
      shown += width == 0 ? '.' : width == scaleToPixels(80) ? 'x' : '?';
    }
    return shown;
  }

  HWND page{}, count{}, precision{}, type{}, grid{}, result{};
  std::vector<HWND> buttons;
  std::wstring dir;
};

TEST_F(LinearWindowTest, GridSetUpAndEquationCount) {
  EXPECT_EQ(text(page), u"Systems of linear equations");
  // 25 coefficient columns, then b at index 25, then one column without a title at index 26 that
  // stays hidden in all the patterns below.
  ASSERT_EQ(gridColumnCount(grid), 27);
  for (int k = 0; k < 27; ++k) {
    const std::wstring title(static_cast<std::size_t>(SendMessageW(grid, GRIDM_GETCOLUMNTITLELENGTH, k, 0)), L' ');
    std::vector<wchar_t> buffer(title.size() + 1);
    SendMessageW(grid, GRIDM_GETCOLUMNTITLE, k, reinterpret_cast<LPARAM>(buffer.data()));
    const std::string expected = k < 25 ? "a" + std::to_string(k + 1) : k == 25 ? "b" : "";
    // The buffer has one place more than the title for the closing zero, which is dropped here
    // before comparing.
    EXPECT_EQ(utf16ToUtf8(std::u16string(buffer.begin(), buffer.end() - 1)), expected) << k;
  }
  EXPECT_EQ(upDownValue(count), 2);
  EXPECT_EQ(upDownValue(precision), 10);
  EXPECT_EQ(gridRowCount(grid), 2);
  EXPECT_EQ(shownColumns(), "xx.......................x.");

  setGridCellText(grid, 1, 1, u"keep");
  // The selection is moved away from the first cell so that the checks after setCount(4) show that
  // a new count puts it back to column 0, row 0.
  SendMessageW(grid, GRIDM_SELECTCELL, 1, 1);
  setCount(4);
  EXPECT_EQ(gridRowCount(grid), 4);
  EXPECT_EQ(shownColumns(), "xxxx.....................x.");
  // Column -1 holds the row headings, which count from 1: row 3 reads "4".
  EXPECT_EQ(gridCellText(grid, -1, 3), u"4");
  EXPECT_EQ(SendMessageW(grid, GRIDM_GETCURRENTCOLUMN, 0, 0), 0);
  EXPECT_EQ(SendMessageW(grid, GRIDM_GETCURRENTROW, 0, 0), 0);
  EXPECT_EQ(cell(1, 1), "keep");
  setGridCellText(grid, 0, 3, u"gone");
  setCount(3);
  setCount(25);
  EXPECT_EQ(gridRowCount(grid), 25);
  EXPECT_EQ(cell(0, 3), "");  // the row was deleted and added anew
  EXPECT_EQ(gridCellText(grid, -1, 24), u"25");
  EXPECT_EQ(shownColumns(), "xxxxxxxxxxxxxxxxxxxxxxxxxx.");
  setCount(26);  // the field keeps to its range
  EXPECT_EQ(gridRowCount(grid), 25);

  // The precision is for the decimal types only.
  HWND precisionLabel = GetWindow(precision, GW_HWNDPREV);
  // The exact type 11 comes before each of the decimal types 2 and 1, so both have to enable the
  // controls again after they were disabled.
  for (const auto& [chosen, enabled] : {std::pair{11, false}, {2, true}, {11, false}, {1, true}}) {
    chooseType(chosen);
    EXPECT_EQ(IsWindowEnabled(precision) != FALSE, enabled) << chosen;
    EXPECT_EQ(IsWindowEnabled(precisionLabel) != FALSE, enabled) << chosen;
  }
}

TEST_F(LinearWindowTest, TypedLargestCountAndPrecisionAreTakenAndShownWhole) {
  expectTypedMaximum(count, static_cast<int>(kLinearMaxEquations));
  EXPECT_EQ(gridRowCount(grid), 25);
  expectTypedMaximum(precision, 1000);
}

TEST_F(LinearWindowTest, SolvesRationalAndLargeRealSystems) {
  setCount(3);
  chooseType(11);
  // x1 + x2 + x3 = 1, x1 + 2x2 + 3x3 = 0, x1 + 2x3 = 1, worked by hand.
  fill({{u"1", u"1", u"1", u"1"}, {u"1", u"2", u"3", u"0"}, {u"1", u"", u"2", u"1"}});
  // Text put in beforehand shows that Solve replaces the result and does not append to it.
  SetWindowTextW(result, L"old text");
  click(0);
  EXPECT_EQ(resultText(), "x1 = 5/3\r\nx2 = -1/3\r\nx3 = -1/3\r\n");
  EXPECT_TRUE(gShownErrors.empty());

  // 2x_i - x_(i-1) - x_(i+1) = b_i with b = 0 except b_25 = 26 has the solution x_i = i.
  setCount(25);
  chooseType(1);
  // Cells left as empty strings count as zero, so only the three diagonals and b_25 need a text.
  // The last equation checks by hand: 2*25 - 24 = 26.
  std::vector<std::vector<std::u16string>> rows(25, std::vector<std::u16string>(26));
  for (int i = 0; i < 25; ++i) {
    rows[i][i] = u"2";
    if (i > 0) rows[i][i - 1] = u"-1";
    if (i < 24) rows[i][i + 1] = u"-1";
  }
  rows[24][25] = u"26";
  fill(rows);
  click(0);
  std::string expected;
  for (int i = 1; i <= 25; ++i) expected += "x" + std::to_string(i) + " = " + std::to_string(i) + "\r\n";
  EXPECT_EQ(resultText(), expected);
  EXPECT_TRUE(gShownErrors.empty());

  // A cell that is no formula: the error names the equation and column, the result stays empty.
  setGridCellText(grid, 3, 4, u"2+");
  click(0);
  EXPECT_EQ(resultText(), "");
  ASSERT_EQ(gShownErrors.size(), 1u);
  // rfind with start 0 matches only at the beginning, so this is a "starts with" test. Grid
  // indexes count from 0: column 3, row 4 is named as column "a4" of equation 5.
  EXPECT_EQ(utf16ToUtf8(gShownErrors[0]).rfind("Error evaluating coefficient in equation 5, column \"a4\"", 0), 0u)
      << utf16ToUtf8(gShownErrors[0]);

  // The thousands-separator option of the equation pages groups the digits of the result.
  setCount(2);
  fill({{u"1", u"0", u"1234567"}, {u"0", u"1", u"1"}});
  // The setting is global to the process. It is put back right after the click, before the check,
  // so that it does not reach other tests.
  settings().groupEquations = true;
  click(0);
  settings().groupEquations = false;
  EXPECT_EQ(resultText(), "x1 = 1'234'567\r\nx2 = 1\r\n");
}

TEST_F(LinearWindowTest, SharedFilesGiveTheCommandsText) {
  for (const test::LinearTestFile& f : test::kLinearTestFiles) {
    const std::wstring name(f.name, f.name + strlen(f.name));
    writeFile(name, f.bytes);
    load(name);
    // The type is chosen after loading and before solving, since the same grid texts are evaluated
    // in whichever number type is current.
    chooseType(std::string(f.type) == "rational" ? 11 : std::string(f.type) == "complex" ? 2 : 1);
    click(0);
    EXPECT_EQ(resultText(), f.result) << f.name;
  }
  EXPECT_TRUE(gShownErrors.empty());
  // The last line of the spreadsheet file had no line feed.
  load(L"sheet.csv");
  EXPECT_EQ(cell(25, 1), "");
  EXPECT_EQ(cell(0, 1), "1");
  EXPECT_EQ(cell(25, 0), "3");
  EXPECT_EQ(shownColumns(), "xx.......................x.");
}

TEST_F(LinearWindowTest, SaveClearAndLoadBack) {
  setCount(3);
  fill({{u"1", u"2", u"", u"4"}, {u"1/3", u"2*pi", u"sqrt(2)", u"-1"}, {u"0", u"0", u"1e-3", u"π"}});
  // The recorder hands back the bare name "sys", so the ".csv" found on disk below is added after
  // the dialog has closed. Filter 2 is answered to see whether the choice is remembered.
  gAnswerName = dir + L"sys";
  gAnswerFilter = 2;
  click(3);
  ASSERT_EQ(gDialogCalls.size(), 1u);
  const DialogCall& saved = gDialogCalls[0];
  EXPECT_TRUE(saved.save);
  // The explicit length is needed because the literal contains zeros; without it the string would
  // end after "CSV files".
  EXPECT_EQ(saved.filter, std::wstring(L"CSV files\0*.csv\0All files\0*.*\0", 30));
  EXPECT_EQ(saved.filterIndex, 1u);
  EXPECT_EQ(saved.capacity, 260u);
  EXPECT_EQ(saved.flags & (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT), DWORD{OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT});
  EXPECT_EQ(saved.defaultExtension, L"csv");
  // An empty cell is written as nothing between two separators, and π, which the file's encoding
  // does not hold, becomes "?".
  EXPECT_EQ(readFile(L"sys.csv"), "a1;a2;a3;b\r\n1;2;;4\r\n1/3;2*pi;sqrt(2);-1\r\n0;0;1e-3;?\r\n");
  EXPECT_TRUE(gShownErrors.empty());
  // Solved after saving, while the grid still holds π. This text is the reference for the system
  // once it has been loaded back and repaired.
  click(0);
  const std::string solved = resultText();

  click(1);  // Clear
  EXPECT_EQ(resultText(), "");
  for (int r = 0; r < 3; ++r)
    for (int c : {0, 1, 2, 25}) EXPECT_EQ(cell(c, r), "") << r << " " << c;
  EXPECT_EQ(gridRowCount(grid), 3);

  // A count other than the file's is set first, so that the 3 found after loading must come from
  // the file.
  setCount(2);
  load(L"sys.csv");
  ASSERT_EQ(gDialogCalls.size(), 2u);
  EXPECT_FALSE(gDialogCalls[1].save);
  // The name and filter used by the save do not appear in the load dialog, although the save came
  // just before.
  EXPECT_EQ(gDialogCalls[1].initialName, L"");
  EXPECT_EQ(gDialogCalls[1].filterIndex, 1u);
  EXPECT_EQ(gDialogCalls[1].flags & (OFN_HIDEREADONLY | OFN_FILEMUSTEXIST), DWORD{OFN_HIDEREADONLY | OFN_FILEMUSTEXIST});
  EXPECT_EQ(upDownValue(count), 3);
  EXPECT_EQ(gridRowCount(grid), 3);
  EXPECT_EQ(cell(1, 1), "2*pi");
  EXPECT_EQ(cell(25, 2), "?");
  // The "?" that stands for π does not evaluate: the saved file is not the system that was solved.
  click(0);
  ASSERT_EQ(gShownErrors.size(), 1u);
  EXPECT_NE(utf16ToUtf8(gShownErrors[0]).find("equation 3, column \"b\""), std::string::npos);
  setGridCellText(grid, 25, 2, u"π");
  click(0);
  EXPECT_EQ(resultText(), solved);

  // The save dialog comes back with the name as saved and the filter last chosen.
  gAnswerName.clear();
  click(3);
  ASSERT_EQ(gDialogCalls.size(), 3u);
  EXPECT_EQ(gDialogCalls[2].initialName, dir + L"sys.csv");
  EXPECT_EQ(gDialogCalls[2].filterIndex, 2u);

  // A save that fails half-way names the file and leaves the one saved before.
  const std::string before = readFile(L"sys.csv");
  // With two equations the new file would differ from the old one, so equal bytes at the end prove
  // that the old file was kept.
  setCount(2);
  gAnswerName = dir + L"sys.csv";
  gShownErrors.clear();
  // The header for two equations, "a1;a2;b" with its line end, is 9 bytes long, so a limit of 8
  // stops the write inside the first line.
  setReplaceFailureAfterBytesForTest(8);
  click(3);
  // Reset before the ASSERT below, which leaves the test on failure and would otherwise carry the
  // limit into later saves.
  setReplaceFailureAfterBytesForTest(-1);
  ASSERT_EQ(gShownErrors.size(), 1u);
  EXPECT_NE(utf16ToUtf8(gShownErrors[0]).find("Error when accessing file \"" + folder() + "sys.csv\""),
            std::string::npos) << utf16ToUtf8(gShownErrors[0]);
  EXPECT_EQ(readFile(L"sys.csv"), before);
}

TEST_F(LinearWindowTest, FailedLoadsLeaveTheGrid) {
  setCount(3);
  fill({{u"1", u"2", u"3", u"4"}, {u"5", u"6", u"7", u"8"}, {u"9", u"10", u"11", u"12"}});
  click(0);
  const std::string before = resultText();
  writeFile(L"one.csv", "a1;b\r\n1;2\r\n");
  // The length is given because of the zero byte inside: 9 bytes of header and 7 of the second
  // line make 16. Without it the string would end at the zero.
  writeFile(L"binary.csv", std::string("a1;a2;b\r\n1;\0;3\r\n", 16));
  writeFile(L"extra.csv", "a1;a2;b\r\n1;0;1\r\n0;1;1\r\n1;1;5\r\n");
  struct Case {
    std::wstring name;
    std::string message;
  };
  const Case cases[] = {
      {L"one.csv", "The number of equation variables has to be between 2 and 25!"},
      {L"binary.csv", folder() + "binary.csv"},
      {L"extra.csv", "Line 4 of the file \"" + folder() +
                         "extra.csv\" is one equation more than the system has unknowns (2)!"},
      {L"missing.csv", folder() + "missing.csv\" was not found"},
  };
  // The cases run one after another in the same window, so each must leave count, cells and the
  // earlier result untouched for the next one's checks to hold.
  for (const Case& c : cases) {
    gShownErrors.clear();
    load(c.name);
    ASSERT_EQ(gShownErrors.size(), 1u);
    EXPECT_NE(utf16ToUtf8(gShownErrors[0]).find(c.message), std::string::npos) << utf16ToUtf8(gShownErrors[0]);
    EXPECT_EQ(upDownValue(count), 3);
    EXPECT_EQ(gridRowCount(grid), 3);
    EXPECT_EQ(cell(1, 2), "10");
    EXPECT_EQ(cell(25, 2), "12");
    EXPECT_EQ(resultText(), before);
  }
  // A cancelled dialog does nothing.
  gAnswerName.clear();
  gShownErrors.clear();
  click(2);
  EXPECT_TRUE(gShownErrors.empty());
  EXPECT_EQ(cell(0, 0), "1");
}

TEST_F(LinearWindowTest, LayoutFollowsTheSize) {
  // The wanted client area, enlarged by the next call to the outer size that SetWindowPos expects.
  RECT frame{0, 0, scaleToPixels(700), scaleToPixels(600)};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(page, GWL_STYLE)), FALSE, 0);
  SetWindowPos(page, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT client;
  GetClientRect(page, &client);
  // The client size is read back and not assumed to be 700 by 600, since scaling rounds and the
  // system may limit a window's size.
  const int w = scaleToUnits(client.right), h = scaleToUnits(client.bottom);
  const int top = 112;  // the grid's
  // Grid and result share the height between the top part and the button row. For h = 600 half is
  // 224: the grid takes 112 to 331, the result 336 to 555, and the buttons start at 567.
  const int half = (h - top - 40) / 2;
  struct Case {
    HWND control;
    int x, y, width, height;
  };
  const Case cases[] = {
      {grid, 10, top, w - 20, half - 5},        {result, 10, top + half, w - 20, half - 5},
      {button(0), 10, h - 33, 75, 25},          {button(3), 250, h - 33, 100, 25},
      {button(4), w - 85, h - 33, 75, 25},
  };
  for (const Case& c : cases) {
    const POINT at = positionInParent(c.control);
    const SIZE size = windowSize(c.control);
    EXPECT_EQ(at.x, scaleToPixels(c.x));
    EXPECT_EQ(at.y, scaleToPixels(c.y));
    EXPECT_EQ(size.cx, scaleToPixels(c.width));
    EXPECT_EQ(size.cy, scaleToPixels(c.height));
  }
  // Closing hides the window; it is not destroyed.
  ShowWindow(page, SW_SHOW);
  click(4);
  EXPECT_TRUE(IsWindow(page));
  EXPECT_FALSE(IsWindowVisible(page));
}

}  // namespace
}  // namespace orv

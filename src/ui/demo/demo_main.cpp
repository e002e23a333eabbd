// A dialog window with every kind of control of the window library, for looking at them during
// development (make screenshot-demo). Not part of the program.
#include <windows.h>

#include <commctrl.h>

#include <initializer_list>

#include "app/ui_text.h"
#include "ui/grid/grid.h"
#include "ui/window/composite_controls.h"
#include "ui/window/window_library.h"

namespace {

using namespace orv;

// Builds one dialog that holds the library's controls and runs it until it is closed. wWinMain
// creates the dialog, fills it through buildLeftColumn and buildRightColumn, then pumps messages.
// Controls report back by two routes: standard buttons and the tab control through demoHandler,
// the library's composite controls through callbacks that write a line to the status label. All of
// them find their windows through the single gDemo record, so a handle has to be stored there
// before an event that uses it can arrive.
struct Demo {
  HWND dialog, tabs, pages[2], status, ok, cancel, splitter;
} gDemo{};

// A small coefficient grid as the equation page shows one: three columns, three rows.
void addDemoGrid(HWND parent, int x, int y, int width, int height) {
  registerGridClass(uiInstance());
  HWND grid = CreateWindowExW(WS_EX_CLIENTEDGE, kGridClassName, L"Coefficients",
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_HSCROLL | WS_VSCROLL,
                              scaleToPixels(x), scaleToPixels(y), scaleToPixels(width),
                              scaleToPixels(height), parent, reinterpret_cast<HMENU>(300),
                              uiInstance(), nullptr);
  SendMessageW(grid, WM_SETFONT, reinterpret_cast<WPARAM>(uiDialogFont()), FALSE);
  // The grid is a plain window class of its own, so it is handed to the window library separately,
  // as the tab control is in buildTabs.
  subclassControl(grid, nullptr);
  // Columns may be added before or after rows, since the grid gives a new column a cell for each
  // existing row.
  for (const wchar_t* title : {L"x\u00B2", L"x", L"1"}) {
    GridColumnDefinition column{kGridTextColumn, title};
    SendMessageW(grid, GRIDM_ADDCOLUMN, 0, reinterpret_cast<LPARAM>(&column));
  }
  const wchar_t* cells[3][3] = {{L"1", L"-3", L"2"}, {L"2/3", L"pi", L"sqrt(2)"}, {L"", L"1e-5", L""}};
  for (int row = 0; row < 3; ++row) {
    // The row has to exist before its cells are set, because GRIDM_SETCELLTEXT rejects a row index
    // outside the current rows. The empty title is replaced on screen by the row number switched
    // on below.
    SendMessageW(grid, GRIDM_ADDROW, 0, reinterpret_cast<LPARAM>(L""));
    for (int column = 0; column < 3; ++column) {
      // The record's text pointer is not const because GRIDM_GETCELLTEXT writes through the same
      // field; setting a cell only reads it, so the cast does not lead to a write into a literal.
      GridCellText cell{column, row, const_cast<wchar_t*>(cells[row][column])};
      SendMessageW(grid, GRIDM_SETCELLTEXT, 0, reinterpret_cast<LPARAM>(&cell));
    }
  }
  // Sent once all rows are in, because the grid measures the numbers of the rows present at that
  // moment to widen the title column.
  SendMessageW(grid, GRIDM_SETROWNUMBERS, 1, 0);
}

void showStatus(const wchar_t* text) { SetWindowTextW(gDemo.status, text); }

void onBase(int base) {
  // Forty units are enough for any int: the fixed words take 19 and the longest number, with its
  // sign, takes 11.
  wchar_t text[40];
  wsprintfW(text, L"Output base %d chosen", base);
  showStatus(text);
}

void onType(HWND, int type) {
  wchar_t text[40];
  wsprintfW(text, L"Number type %d chosen", type);
  showStatus(text);
}

void onDigits(HWND, int value) {
  wchar_t text[40];
  wsprintfW(text, L"Digits set to %d", value);
  showStatus(text);
}

// The bar may move while both the tab control above and the area below keep some height.
bool onSplitterMove(HWND splitter, int delta) {
  RECT bar;
  GetWindowRect(splitter, &bar);
  // GetWindowRect gives screen coordinates. Mapping both corners into the dialog's client area
  // makes bar.top comparable with the scaled layout limits.
  MapWindowPoints(nullptr, gDemo.dialog, reinterpret_cast<POINT*>(&bar), 2);
  const int top = bar.top + delta;
  // Returning false refuses the move and leaves the tab control untouched. With one pixel per
  // layout unit the bar starts at 166, so a delta of -50 would give 116, below 120, and is
  // refused, while 20 gives 186 and is accepted.
  if (top < scaleToPixels(120) || top > scaleToPixels(240)) return false;
  RECT tabs;
  GetWindowRect(gDemo.tabs, &tabs);
  // The tab control's height changes by the same delta as the bar, so the gap between them stays
  // constant: 150 becomes 170 for a delta of 20. Its corner stays put because of SWP_NOMOVE.
  SetWindowPos(gDemo.tabs, nullptr, 0, 0, tabs.right - tabs.left, tabs.bottom - tabs.top + delta,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

LRESULT demoHandler(HWND, UINT message, WPARAM wParam, LPARAM lParam, bool*) {
  switch (message) {
    case WM_COMMAND:
      // Buttons are told apart by window handle, not by control identifier. The notification code
      // is checked too, since a button can send others.
      if (reinterpret_cast<HWND>(lParam) == gDemo.ok && HIWORD(wParam) == BN_CLICKED)
        showStatus(L"OK clicked");
      else if (reinterpret_cast<HWND>(lParam) == gDemo.cancel && HIWORD(wParam) == BN_CLICKED)
        PostMessageW(gDemo.dialog, WM_CLOSE, 0, 0);
      return 0;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      // The grid also sends WM_NOTIFY to the dialog, so the sender is checked before the code.
      if (header->hwndFrom == gDemo.tabs && header->code == TCN_SELCHANGE) {
        const int selected = static_cast<int>(SendMessageW(gDemo.tabs, TCM_GETCURSEL, 0, 0));
        // The tab index doubles as the index into pages, which is why buildTabs has to store the
        // pages in the order it adds them.
        for (int i = 0; i < 2; ++i) showControl(gDemo.pages[i], i == selected);
      }
      return 0;
    }
    case WM_DESTROY:
      // Ends the message loop in wWinMain; the 0 becomes the exit code.
      PostQuitMessage(0);
      return 0;
    default:
      return 0;
  }
}

void buildLeftColumn(HWND d) {
  createLabel(d, 12, 15, 72, 17, L"Formula:", 0);
  createEdit(d, 88, 12, 172, 23, L"sqrt(2)*pi", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
  createLabel(d, 12, 45, 72, 17, L"Notes:", 0);
  createEdit(d, 88, 42, 172, 52, L"A multi-line box:\r\nEnter breaks lines.",
             ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL, WS_EX_CLIENTEDGE);

  // The radio buttons are created with the group box as parent, so their coordinates count from
  // its corner and not from the dialog's.
  HWND angles = createGroupBox(d, 12, 102, 248, 50, L"Angle unit", nullptr);
  createRadioButton(angles, 8, 20, 82, 20, L"Degrees");
  HWND radians = createRadioButton(angles, 92, 20, 82, 20, L"Radians");
  createRadioButton(angles, 176, 20, 66, 20, L"Grads");
  SendMessageW(radians, BM_SETCHECK, BST_CHECKED, 0);

  HWND grouping = createCheckBox(d, 12, 160, 248, 20, L"Group digits in threes");
  SendMessageW(grouping, BM_SETCHECK, BST_CHECKED, 0);

  createLabel(d, 12, 193, 74, 17, L"Precision:", 0);
  HWND precision = createComboBox(d, 88, 190, 120, 120);
  for (const wchar_t* item : {L"16 digits", L"32 digits", L"100 digits", L"1000 digits"})
    SendMessageW(precision, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  SendMessageW(precision, CB_SETCURSEL, 1, 0);

  HWND speed = createGroupBox(d, 12, 222, 248, 46, L"Animation speed", nullptr);
  HWND track = createTrackBar(speed, 8, 232);
  // The range goes in first, because a track bar limits a position to the range it has at that
  // moment.
  SendMessageW(track, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
  SendMessageW(track, TBM_SETPOS, TRUE, 4);

  createLabel(d, 12, 281, 74, 17, L"Disabled:", 0);
  EnableWindow(createEdit(d, 88, 278, 172, 23, L"not reachable by Tab", ES_AUTOHSCROLL,
                          WS_EX_CLIENTEDGE),
               FALSE);
}

void buildTabs(HWND d) {
  gDemo.tabs = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP |
                                                           WS_CLIPSIBLINGS,
                               scaleToPixels(280), scaleToPixels(12), scaleToPixels(348),
                               scaleToPixels(150), d, nullptr, uiInstance(), nullptr);
  subclassControl(gDemo.tabs, nullptr);
  gDemo.pages[0] = addTabPage(gDemo.tabs, L"Numbers");
  gDemo.pages[1] = addTabPage(gDemo.tabs, L"Types");

  HWND numbers = gDemo.pages[0];
  createLabel(numbers, 10, 13, 60, 17, L"Digits:", 0);
  HWND digits = createNumericUpDown(numbers, 72, 10, 70, 23);
  setUpDownRange(digits, 1, 10000);
  setUpDownValue(digits, 32);
  // Attached after the range and starting value are set, so that setup cannot call onDigits while
  // the status label does not exist yet. The base and type controls below follow the same order.
  setUpDownHandler(digits, onDigits);
  HWND base = createNumberBaseControl(numbers, 160, 4, kBaseOfferBinary | kBaseOfferOctal);
  setNumberBaseCaption(base, L"Base");
  selectNumberBase(base, 10);
  setNumberBaseHandler(base, onBase);
  createCheckBox(numbers, 10, 50, 140, 20, L"Show exponent");

  HWND types = gDemo.pages[1];
  createLabel(types, 10, 10, 120, 17, L"Number type:", 0);
  HWND type = createNumberTypeControl(types, 10);
  selectRealNumberType(type);
  setNumberTypeHandler(type, onType);
  HWND count = createDigitCountControl(types, 120, 10, kDigitsCaptionAbove);
  setDigitCountCaption(count, L"Digits:");
  setDigitCount(count, 1234);
  // The second digit count control is created without kDigitsCaptionAbove, so that both caption
  // layouts can be seen.
  HWND inline_count = createDigitCountControl(types, 120, 56, 0);
  setDigitCountCaption(inline_count, L"digits");
}

void buildRightColumn(HWND d) {
  buildTabs(d);
  // If the class cannot be registered, the splitter is left out and the rest of the column is
  // still built.
  if (registerSplitterClass()) {
    gDemo.splitter = CreateWindowExW(0, kSplitterClass, L"", WS_CHILD | WS_VISIBLE,
                                     scaleToPixels(280), scaleToPixels(166), scaleToPixels(348),
                                     scaleToPixels(6), d, nullptr, uiInstance(), nullptr);
    setSplitterOrientation(gDemo.splitter, 0);
    // onSplitterMove resizes gDemo.tabs, so buildTabs has to run before this.
    setSplitterMovingEvent(gDemo.splitter, onSplitterMove);
  }

  addDemoGrid(d, 280, 176, 348, 128);

  gDemo.status = createLabel(d, 12, 318, 440, 17, L"Ready", 0);
  gDemo.ok = createButton(d, 468, 314, 75, 25, L"OK", 0);
  gDemo.cancel = createButton(d, 553, 314, 75, 25, L"Cancel", 0);
  setDefaultButton(d, gDemo.ok);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  if (!startUserInterface(instance)) return 1;
  selectLanguage(kLanguageEnglish);
  // The width follows from the columns: the right one starts at 280 and is 348 wide, ending at
  // 628, which leaves the same margin of 12 as on the left.
  gDemo.dialog = createDialogWindow(nullptr, 640, 350, L"Orvandel UI demo", demoHandler,
                                    WS_SYSMENU | kClientSize | kCenterOnScreen, 0);
  if (!gDemo.dialog) return 1;
  buildLeftColumn(gDemo.dialog);
  buildRightColumn(gDemo.dialog);
  // Shown only now, so the dialog appears with its controls in place.
  ShowWindow(gDemo.dialog, SW_SHOWNORMAL);

  MSG msg;
  // GetMessageW returns 0 for WM_QUIT and -1 on an error; comparing with 0 ends the loop in both
  // cases.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}

// The "Calculator variables" window: the list of names, the name and value fields of the
// selected entry and five buttons. The rules of the store are the calculator's portable logic;
// this file shows them and commits the fields' edits.
#include <windows.h>

#include <vector>

#include "app/app_error.h"
#include "app/page_win.h"
#include "app/settings.h"
#include "app/shell_win.h"
#include "app/ui_text.h"
#include "app/unicode.h"
#include "tools/calculator/calculator_page.h"
#include "tools/calculator/variable_store.h"
#include "ui/window/soft_breaks.h"
#include "ui/window/window_library.h"
#include "ui/window/window_text.h"

namespace orv {

namespace {

// Layout units.
constexpr int kWidth = 330;
constexpr int kHeight = 330;
constexpr int kMargin = 6;
constexpr int kListWidth = 130;
// 6 + 130 + 10 = 146: the name, the value and the buttons share this left edge.
constexpr int kRightX = kMargin + kListWidth + 10;
constexpr int kButtonHeight = 24;
constexpr int kButtonPitch = 28;
constexpr int kButtonCount = 5;

// The values index Window::buttons and give the order from top to bottom; the slots in
// createVariablesWindow must follow the same order.
enum Button { kAssign, kTakeName, kAdd, kInsert, kDelete };

struct Window {
  HWND window = nullptr;
  HWND list = nullptr;
  HWND name = nullptr;
  HWND value = nullptr;
  HWND valueLabel = nullptr;
  HWND buttons[kButtonCount] = {};
  // While it is set, the handler ignores the notifications of the list and the fields, so a text
  // set by the program does not count as an edit.
  bool filling = false;  // the window itself sets the fields' texts
  bool unshown = true;   // the selection waits for the first showing: a long value is slow to lay out
};

// The one variables window, for the calculator and the settings, which are not told it.
HWND gVariables = nullptr;
// Null as long as no window has been made.
Window* variables() {
  return gVariables != nullptr ? pageRecord<Window>(gVariables) : nullptr;
}

void setField(Window& win, HWND field, const std::u16string& text) {
  win.filling = true;
  setWindowText16(field, text);
  const auto end = static_cast<WPARAM>(text.size());
  // Puts the caret behind the last character.
  SendMessageW(field, EM_SETSEL, end, static_cast<LPARAM>(end));
  win.filling = false;
}

// The value box breaks its lines itself (soft breaks, which its readers never see): the system's
// word wrap laid out a value of 10,000 digits in 21 s, and again at every resize.
void setValueField(Window& win, const std::u16string& text) {
  win.filling = true;
  setUnbrokenText(win.value, text, text.size(), text.size(), false);
  win.filling = false;
}

void rebreakValue(Window& win) {
  win.filling = true;
  // Breaking lines anew changes the box's text; without the guard the EN_CHANGE from it would mark
  // an edit and call this function again.
  rebreakLines(win.value);
  win.filling = false;
}

// Copying and cutting take the value without its soft breaks.
LRESULT valueHandler(HWND box, UINT message, WPARAM, LPARAM, bool* callDefault) {
  // Other messages leave callDefault alone and so get their usual handling.
  if (message != WM_COPY && message != WM_CUT) return 0;
  *callDefault = false;
  const std::u16string selected = unbrokenSelectedText(box, false);
  // With nothing selected the clipboard keeps what it has.
  if (selected.empty()) return 0;
  copyTextToClipboard(box, selected);
  // Replacing the selection with nothing sends EN_CHANGE, so a cut is marked as an edit like
  // typing; TRUE lets it be undone.
  if (message == WM_CUT) SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L""));
  return 0;
}

// A list box cannot rename an entry, so the entry is deleted and inserted at the same index.
// Deleting it loses the selection, which is set again.
void replaceListEntry(Window& win, std::int64_t index, const std::u16string& name) {
  const auto i = static_cast<WPARAM>(index);
  win.filling = true;
  SendMessageW(win.list, LB_DELETESTRING, i, 0);
  SendMessageW(win.list, LB_INSERTSTRING, i, reinterpret_cast<LPARAM>(asWide(name.c_str())));
  SendMessageW(win.list, LB_SETCURSEL, i, 0);
  win.filling = false;
}

void commitName(Window& win) {
  VariableStore& store = variableStore();
  if (!store.nameEdited) return;
  // Cleared before the work: should the error report below take the focus from the name field, its
  // EN_KILLFOCUS comes back here and must find nothing to do.
  store.nameEdited = false;
  const std::int64_t index = store.selection;
  // Only an error raised by this name may be reported at the end.
  clearAppError();
  storeVariableName(store, index, getWindowText16(win.name));
  // The list shows the name as stored, which may be shorter than the typed one. The index is -1
  // when nothing is selected.
  if (index >= 0 && index < static_cast<std::int64_t>(store.records.size()))
    replaceListEntry(win, index, store.records[static_cast<std::size_t>(index)].name);
  reportPendingError();
}

// Like commitName it writes to store.selection, so it has to run before the selection moves. The
// soft breaks are taken out first.
void commitValue(const Window& win) {
  VariableStore& store = variableStore();
  if (!store.valueEdited) return;
  store.valueEdited = false;
  storeVariableValue(store, store.selection, unbrokenText(win.value));
}

// Shows the entry at index (committing the edits of the one shown before).
void showSelection(Window& win, std::int64_t index, bool commit) {
  VariableStore& store = variableStore();
  // The edits belong to the entry still selected in the store, so they are committed before
  // anything changes. Callers pass false when the store has already moved its selection, as the
  // fields then hold another entry's text.
  if (commit) {
    commitName(win);
    commitValue(win);
  }
  const bool valid = index >= 0 && index < static_cast<std::int64_t>(store.records.size());
  win.filling = true;
  // An index of -1 takes the selection away.
  SendMessageW(win.list, LB_SETCURSEL, valid ? static_cast<WPARAM>(index) : static_cast<WPARAM>(-1),
               0);
  win.filling = false;
  if (valid) {
    const CalculatorVariable& v = store.records[static_cast<std::size_t>(index)];
    setField(win, win.name, v.name);
    setValueField(win, shownVariableValue(v.value));
  } else {
    setField(win, win.name, u"");
    setValueField(win, u"");
  }
  // "Add" is not among them: it needs no selection and must work on an empty list.
  for (Button b : {kInsert, kDelete, kAssign, kTakeName}) EnableWindow(win.buttons[b], valid);
  store.selection = valid ? index : -1;
  // The fields now show what the store holds, so nothing is left to commit.
  store.nameEdited = store.valueEdited = false;
}

// The entries go in in record order, so an index in the list is also the index in the store.
void fillList(Window& win) {
  win.filling = true;
  SendMessageW(win.list, LB_RESETCONTENT, 0, 0);
  for (const CalculatorVariable& v : variableStore().records)
    SendMessageW(win.list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(asWide(v.name.c_str())));
  win.filling = false;
}

void addOrInsert(Window& win, bool atEnd) {
  VariableStore& store = variableStore();
  // Both commits come first because insertVariable moves the selection to the new entry.
  commitName(win);
  commitValue(win);
  // With three entries and the second selected, "Add" takes position 3 and "Insert" position 1.
  const std::int64_t position = atEnd ? static_cast<std::int64_t>(store.records.size()) : store.selection;
  const std::int64_t index = insertVariable(store, position);
  if (index < 0) return;
  const std::u16string& name = store.records[static_cast<std::size_t>(index)].name;
  SendMessageW(win.list, LB_INSERTSTRING, static_cast<WPARAM>(index),
               reinterpret_cast<LPARAM>(asWide(name.c_str())));
  showSelection(win, index, false);
  SetFocus(win.name);
  // Selects the whole generated name, so that typing replaces it.
  SendMessageW(win.name, EM_SETSEL, 0, -1);
}

void deleteSelected(Window& win) {
  VariableStore& store = variableStore();
  // Read before the deletion, which may move the selection: deleting the last of three removes
  // list entry 2 and then shows entry 1.
  const std::int64_t index = store.selection;
  if (!deleteSelectedVariable(store)) return;
  SendMessageW(win.list, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
  showSelection(win, store.selection, false);
}

void assignResult(Window& win) {
  VariableStore& store = variableStore();
  if (store.selection < 0) return;
  // Only the name is committed; a typed value is about to be replaced by the result, and clearing
  // valueEdited below keeps it from being stored later.
  commitName(win);
  const std::u16string shown = assignResultToVariable(store, store.selection, calculatorAnswerText());
  setValueField(win, shown);
  store.valueEdited = false;
}

void takeName(Window& win) {
  VariableStore& store = variableStore();
  if (store.selection < 0) return;
  // Committed first, so the calculator gets the name as stored. It replaces the selection in the
  // input line or goes in at the caret.
  commitName(win);
  const std::u16string& name = store.records[static_cast<std::size_t>(store.selection)].name;
  SendMessageW(calculatorInputLine(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(asWide(name.c_str())));
  markCalculatorInputEdited();
}

void layout(Window& win) {
  RECT client;
  GetClientRect(win.window, &client);
  const int m = scaleToPixels(kMargin);
  const int rightX = scaleToPixels(kRightX);
  const int rightWidth = client.right - rightX - m;
  // The buttons hang on the bottom edge: 5 * 28 - 4 = 136 units, five buttons of 24 and four gaps
  // of 4. The value box takes the height left above them.
  const int buttonsTop = client.bottom - m - scaleToPixels(kButtonCount * kButtonPitch - 4);
  const int listTop = scaleToPixels(22);
  MoveWindow(win.list, m, listTop, scaleToPixels(kListWidth), client.bottom - listTop - m, TRUE);
  const int valueTop = scaleToPixels(70);
  MoveWindow(win.value, rightX, valueTop, rightWidth, buttonsTop - m - valueTop, TRUE);
  // The soft breaks depend on the box's width, so they are set anew after the move.
  rebreakValue(win);
  MoveWindow(win.name, rightX, listTop, rightWidth, scaleToPixels(21), TRUE);
  for (int b = 0; b < kButtonCount; ++b)
    MoveWindow(win.buttons[b], rightX, buttonsTop + scaleToPixels(b * kButtonPitch), rightWidth,
               scaleToPixels(kButtonHeight), TRUE);
}

LRESULT handler(Window& win, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                bool* callDefault) {
  switch (message) {
    case WM_SIZE:
      // WM_SIZE can arrive during creation, before there are controls to place.
      if (win.list) layout(win);
      break;
    case WM_SHOWWINDOW:
      // Only the first showing fills the fields; later ones find them as they were left.
      if (wParam && win.unshown) {
        win.unshown = false;
        showSelection(win, variableStore().selection, false);
      }
      break;
    case WM_CLOSE:
      *callDefault = false;
      // Closing only hides the window; the default handling would destroy it together with its
      // fields.
      hideToolWindow(window, GetWindow(window, GW_OWNER));
      return 0;
    case WM_COMMAND: {
      const auto from = reinterpret_cast<HWND>(lParam);
      const int code = HIWORD(wParam);
      if (from == win.list && code == LBN_SELCHANGE && !win.filling) {
        // The user has chosen another entry while the fields still hold the edits of the old one,
        // so they are committed.
        showSelection(win, SendMessageW(win.list, LB_GETCURSEL, 0, 0), true);
      } else if (from == win.name && !win.filling) {
        // Typing only sets a mark; the store changes when the field loses the focus or another
        // action commits it.
        if (code == EN_CHANGE) variableStore().nameEdited = true;
        if (code == EN_KILLFOCUS) commitName(win);
      } else if (from == win.value && !win.filling) {
        if (code == EN_CHANGE) {
          variableStore().valueEdited = true;
          rebreakValue(win);  // what was typed may have made a line longer than the box
        }
        if (code == EN_KILLFOCUS) commitValue(win);
      } else if (code == BN_CLICKED) {
        if (from == win.buttons[kAdd]) addOrInsert(win, true);
        if (from == win.buttons[kInsert]) addOrInsert(win, false);
        if (from == win.buttons[kDelete]) deleteSelected(win);
        if (from == win.buttons[kAssign]) assignResult(win);
        if (from == win.buttons[kTakeName]) takeName(win);
      }
      break;
    }
    default: break;
  }
  return 0;
}

// At exit: the list goes into the settings when it changed.
void storeVariablesIfChanged() {
  VariableStore& store = variableStore();
  // The program may end with the focus still in a field, so its edit is taken in first; this can
  // be what sets store.changed.
  if (Window* win = variables()) {
    commitName(*win);
    commitValue(*win);
  }
  if (!store.changed) return;
  Settings& r = settings();
  r.variables.clear();
  for (const CalculatorVariable& v : store.records) {
    // Entries past the settings' limit are left out, the first ones in list order kept.
    if (r.variables.size() >= static_cast<std::size_t>(kMaxSettingsVariables)) break;
    r.variables.push_back(SettingsVariable{v.name, v.value});
  }
  r.changed = true;
  // The change is now the settings' to save; a second call without new edits does nothing.
  store.changed = false;
}

}  // namespace

HWND variablesWindow() {
  return gVariables;
}

void showVariablesWindow() {
  if (!gVariables) return;
  RECT line;
  GetWindowRect(calculatorInputLine(), &line);
  // Opens under the calculator's input line each time, keeping the size the window has.
  SetWindowPos(gVariables, HWND_TOP, line.left, line.bottom, 0, 0, SWP_NOSIZE);
  ShowWindow(gVariables, SW_SHOW);
  SetForegroundWindow(gVariables);
}

HWND createVariablesWindow(HWND calculatorWindow) {
  if (gVariables && IsWindow(gVariables)) return gVariables;  // made anew once destroyed
  Window* created = createPageWindow<Window, handler>(calculatorWindow, kWidth, kHeight,
                                                      asWide(uiText(kSlotVariablesTitle)), 0xD0001,
                                                      WS_EX_TOOLWINDOW);
  if (created == nullptr) return nullptr;
  Window& win = *created;
  gVariables = win.window;
  HWND w = win.window;
  createLabel(w, kMargin, 5, kListWidth, 15, asWide(uiText(kSlotVariables)), 0);
  // Without LBS_SORT the list keeps the order of the records, on which all the shared indexes
  // rest. LBS_NOTIFY is needed for LBN_SELCHANGE. The sizes given here are replaced by layout.
  win.list = CreateWindowExW(
      WS_EX_CLIENTEDGE, L"listbox", L"",
      WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 0, 0, 10,
      10, w, nullptr, uiInstance(), nullptr);
  subclassControl(win.list, nullptr);
  createLabel(w, kRightX, 5, 150, 15, asWide(uiText(kSlotVariablesName)), 0);
  win.name = createEdit(w, kRightX, 22, 150, 21, L"", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
  // This limits typing only; texts set by the program are not held to it.
  SendMessageW(win.name, EM_SETLIMITTEXT, kVariableNameCapacity, 0);
  win.valueLabel = createLabel(w, kRightX, 52, 150, 15, asWide(uiText(kSlotVariablesValue)), 0);
  // ES_AUTOHSCROLL turns off the system's word wrap, leaving the line breaks to the soft breaks.
  win.value = createEdit(w, kRightX, 70, 150, 80, L"",
                         ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL, WS_EX_CLIENTEDGE);
  setControlHandler(win.value, valueHandler);
  const int slots[kButtonCount] = {kSlotVariablesAssign, kSlotVariablesTakeName, kSlotVariablesAdd,
                                   kSlotVariablesInsert, kSlotVariablesDelete};
  for (int b = 0; b < kButtonCount; ++b)
    win.buttons[b] = createButton(w, kRightX, 200 + b * kButtonPitch, 150, kButtonHeight,
                                  asWide(uiText(slots[b])), 0);

  std::vector<CalculatorVariable> loaded;
  for (const SettingsVariable& v : settings().variables) loaded.push_back(CalculatorVariable{v.name, v.value});
  // Loading selects the first entry in the store, but the fields stay empty until the first
  // WM_SHOWWINDOW.
  loadVariables(variableStore(), loaded);
  fillList(win);
  win.unshown = true;
  setSettingsSaveHook(storeVariablesIfChanged);
  layout(win);
  return w;
}

}  // namespace orv

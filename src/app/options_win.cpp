// The options dialog: separators, digit grouping and language on two tab pages. The decisions
// are options_logic's; this file moves values between the controls and the settings record.
#include "app/options_win.h"

#include <commctrl.h>

#include "app/app_error.h"
#include "app/options_logic.h"
#include "app/page_win.h"
#include "app/settings.h"
#include "app/shell_win.h"
#include "app/ui_text.h"
#include "app/unicode.h"
#include "ui/window/window_library.h"

namespace orv {

namespace {

// Handles of the one options dialog. createOptionsWindow fills them, and the handlers recognise a
// sender by comparing its handle with these.
OptionsWindowControls gControls{};

// A combo box's height includes its drop-down list: room for the four thousands separators.
constexpr int kListHeight = 110;
// Sizes in layout units. The dialog is wider than the texts need in Segoe UI, so that the
// German texts also fit in the wider fonts other systems substitute for it.
constexpr int kDialogWidth = 480;
constexpr int kDialogHeight = 330;
// The widths follow from the dialog's: tab 480 - 12 = 468, group 468 - 20 = 448, list 448 - 185 -
// 8 = 255, which leaves 8 units at the group's right edge.
constexpr int kTabWidth = kDialogWidth - 12;
constexpr int kGroupWidth = kTabWidth - 20;
constexpr int kLabelWidth = 170;
constexpr int kListX = 185;
constexpr int kListWidth = kGroupWidth - kListX - 8;
constexpr int kCheckBoxWidth = 300;
constexpr int kLanguageGroupWidth = 250;
constexpr int kButtonWidth = 90;

void startWithCreateProcess(const wchar_t* programFile) {
  STARTUPINFOW startup{};
  // CreateProcessW reads the structure's size from here; the zeroed rest asks for default window
  // settings.
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (CreateProcessW(programFile, nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                     &process)) {
    // Closing the handles only gives up this process's references; the new instance runs on.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
}
// Never null, because setInstanceStart replaces null by the default, so restartForLanguage calls
// it unchecked.
InstanceStart gInstanceStart = startWithCreateProcess;

const wchar_t* text(int slot) { return asWide(uiText(slot)); }

bool checked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }
void setChecked(HWND button, bool on) {
  SendMessageW(button, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Works from the box's present state, so it has to run after each change of it, by a click or by
// fillFromSettings.
void enableSeparatorLists() {
  const bool enabled = !checked(gControls.automatic);
  for (HWND w : {gControls.decimalLabel, gControls.decimalList, gControls.thousandsLabel,
                 gControls.thousandsList})
    EnableWindow(w, enabled);
}

// Runs whenever the dialog is shown, so edits abandoned with Cancel are gone the next time. The
// automatic box is set before enableSeparatorLists, which reads it.
void fillFromSettings() {
  const OptionsControls c = optionsControlsFor(settings());
  setChecked(gControls.automatic, c.automaticSeparators);
  // CB_SETCURSEL clears the selection when the index is outside the list; that is how a separator
  // the list lacks appears.
  SendMessageW(gControls.decimalList, CB_SETCURSEL, static_cast<WPARAM>(c.decimalIndex), 0);
  SendMessageW(gControls.thousandsList, CB_SETCURSEL, static_cast<WPARAM>(c.thousandsIndex), 0);
  enableSeparatorLists();
  setChecked(gControls.groupCalculator, c.groupCalculator);
  setChecked(gControls.groupEquations, c.groupEquations);
  setChecked(gControls.groupPrimes, c.groupPrimes);
  // In the order of the language codes: 1 automatic, 2 English, 3 German.
  HWND languages[] = {gControls.languageAutomatic, gControls.languageEnglish,
                      gControls.languageGerman};
  // BM_SETCHECK does not uncheck the other radio buttons of a group, so all are cleared before one
  // is set.
  for (HWND button : languages) setChecked(button, false);
  // Needs a code from 1 to 3; code 3 picks element 2, the German button.
  setChecked(languages[c.languageButton - 1], true);
}

OptionsControls readControls() {
  OptionsControls c;
  c.automaticSeparators = checked(gControls.automatic);
  // CB_GETCURSEL gives -1 for a list without a selection; applyOptions decides whether that is
  // acceptable.
  c.decimalIndex = static_cast<int>(SendMessageW(gControls.decimalList, CB_GETCURSEL, 0, 0));
  c.thousandsIndex = static_cast<int>(SendMessageW(gControls.thousandsList, CB_GETCURSEL, 0, 0));
  c.groupCalculator = checked(gControls.groupCalculator);
  c.groupEquations = checked(gControls.groupEquations);
  c.groupPrimes = checked(gControls.groupPrimes);
  // Automatic is the fallback, so the result is 1, 2 or 3 even if no button is checked.
  c.languageButton = checked(gControls.languageEnglish)  ? 2
                     : checked(gControls.languageGerman) ? 3
                                                         : 1;
  return c;
}

// OK, Cancel and the close button all end here. The window is only hidden, so the handles in
// gControls stay valid for the next showing.
void closeDialog(HWND dialog) { hideToolWindow(dialog, GetWindow(dialog, GW_OWNER)); }

// The new language takes effect in a new instance: the settings are saved first, so that it
// starts with them, and this instance ends by closing the main window.
void restartForLanguage(HWND dialog) {
  // The new language is already in the settings record by now. Cancel only declines the restart.
  if (MessageBoxW(dialog, text(kSlotRestartNotice), text(kSlotHint),
                  MB_OKCANCEL | MB_ICONINFORMATION) == IDCANCEL)
    return;
  // A new instance would start without the new language: a failed save is told and this one
  // stays, with its changes still to be saved at exit.
  if (!saveSettingsIfChanged()) return;
  wchar_t programFile[MAX_PATH];
  // A path that does not fit is cut and reported with the buffer's size as its length, so a length
  // of MAX_PATH is not a usable path.
  const DWORD length = GetModuleFileNameW(nullptr, programFile, MAX_PATH);
  if (length > 0 && length < MAX_PATH) gInstanceStart(programFile);
  // Posted rather than sent, so that this function returns to apply before the main window handles
  // its closing.
  if (HWND main = GetWindow(dialog, GW_OWNER)) PostMessageW(main, WM_CLOSE, 0, 0);
}

// applyOptions refuses bad separators with both change flags false, so control goes straight to
// the error report and the dialog stays open for a correction. New separators take effect before
// the restart question, so they hold in this instance even if the user declines.
void apply(HWND dialog) {
  const OptionsApplied applied = applyOptions(readControls(), settings());
  if (applied.separatorsChanged)
    applySeparatorChoices(settings().decimalSeparator, settings().thousandsSeparator);
  if (applied.languageChanged) restartForLanguage(dialog);
  reportPendingError();
  if (applied.valid) closeDialog(dialog);
}

// The check box sits in the separator group, whose handler receives its clicks.
LRESULT separatorGroupHandler(HWND, UINT message, WPARAM wParam, LPARAM lParam, bool*) {
  // For a control's WM_COMMAND, lParam is the control's handle and the high word of wParam its
  // notification. The grouping boxes are in this group too, hence the comparison of handles.
  if (message == WM_COMMAND && reinterpret_cast<HWND>(lParam) == gControls.automatic &&
      HIWORD(wParam) == BN_CLICKED)
    enableSeparatorLists();
  return 0;
}

// The tab item's lParam carries its page's handle. With no tab selected the index is -1, the query
// fails and the result is null.
HWND pageOfTab(int index) {
  TCITEMW item{};
  item.mask = TCIF_PARAM;
  if (!SendMessageW(gControls.tabs, TCM_GETITEMW, static_cast<WPARAM>(index),
                    reinterpret_cast<LPARAM>(&item)))
    return nullptr;
  return reinterpret_cast<HWND>(item.lParam);
}

// Called for the dialog's own messages. Clicks inside the separator group go to that group's
// handler, so WM_COMMAND matters here for OK and Cancel.
LRESULT optionsHandler(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, bool* callDefault) {
  switch (message) {
    case WM_SHOWWINDOW:
      // wParam is zero when the window is being hidden; there is nothing to fill then.
      if (wParam) fillFromSettings();
      return 0;
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) {
        if (reinterpret_cast<HWND>(lParam) == gControls.ok) apply(dialog);
        else if (reinterpret_cast<HWND>(lParam) == gControls.cancel) closeDialog(dialog);
      }
      return 0;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->hwndFrom != gControls.tabs) return 0;
      // TCN_SELCHANGING comes while the old tab is still current and TCN_SELCHANGE after the
      // switch, so the same query yields first the page to hide and then the page to show.
      const int current = static_cast<int>(SendMessageW(gControls.tabs, TCM_GETCURSEL, 0, 0));
      if (HWND page = pageOfTab(current)) {
        if (header->code == TCN_SELCHANGING) showControl(page, false);
        else if (header->code == TCN_SELCHANGE) showControl(page, true);
      }
      // Zero also lets the tab change proceed; a nonzero answer to TCN_SELCHANGING would prevent
      // it.
      return 0;
    }
    case WM_CLOSE:
      // Default handling of WM_CLOSE would destroy the window, and with it the controls gControls
      // refers to.
      closeDialog(dialog);
      *callDefault = false;
      return 0;
    default:
      return 0;
  }
}

// The controls are children of the group box, not of the page, so their positions count from the
// group's corner.
void buildNumberPage(HWND page) {
  HWND group =
      createGroupBox(page, 5, 5, kGroupWidth, 190, text(kSlotSeparators), separatorGroupHandler);
  gControls.automatic =
      createCheckBox(group, 8, 20, kCheckBoxWidth, 20, text(kSlotSeparatorsAutomatic));
  gControls.decimalLabel =
      createLabel(group, 8, 47, kLabelWidth, 20, text(kSlotDecimalSeparator), 0);
  gControls.decimalList = createComboBox(group, kListX, 45, kListWidth, kListHeight);
  gControls.thousandsLabel =
      createLabel(group, 8, 72, kLabelWidth, 20, text(kSlotThousandsSeparator), 0);
  gControls.thousandsList = createComboBox(group, kListX, 70, kListWidth, kListHeight);
  // The item index is the separator choice code.
  for (int slot : {kSlotPoint, kSlotComma})
    SendMessageW(gControls.decimalList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text(slot)));
  // Keep this order: stored settings hold these positions, so moving an entry would change what a
  // saved choice means.
  for (int slot : {kSlotPoint, kSlotComma, kSlotApostrophe, kSlotNarrowSpace})
    SendMessageW(gControls.thousandsList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text(slot)));
  createLabel(group, 8, 105, kGroupWidth - 16, 20, text(kSlotThousandsUsedWith), 0);
  gControls.groupCalculator =
      createCheckBox(group, 8, 125, kCheckBoxWidth, 20, text(kSlotThousandsCalculator));
  gControls.groupEquations =
      createCheckBox(group, 8, 145, kCheckBoxWidth, 20, text(kSlotThousandsEquations));
  gControls.groupPrimes =
      createCheckBox(group, 8, 165, kCheckBoxWidth, 20, text(kSlotThousandsPrimes));
}

// The group needs no handler because a click changes nothing else on the page; readControls asks
// the buttons when OK is pressed.
void buildLanguagePage(HWND page) {
  HWND group =
      createGroupBox(page, 5, 5, kLanguageGroupWidth, 87, text(kSlotLanguageGroup), nullptr);
  gControls.languageAutomatic =
      createRadioButton(group, 8, 20, kLanguageGroupWidth - 20, 20, text(kSlotLanguageAutomatic));
  gControls.languageEnglish =
      createRadioButton(group, 8, 40, kLanguageGroupWidth - 20, 20, text(kSlotEnglish));
  gControls.languageGerman =
      createRadioButton(group, 8, 60, kLanguageGroupWidth - 20, 20, text(kSlotGerman));
}

}  // namespace

// Refers to the live record, so the handles seen through it change when the dialog is created
// again.
const OptionsWindowControls& optionsWindowControls() { return gControls; }

void setInstanceStart(InstanceStart start) {
  gInstanceStart = start ? start : startWithCreateProcess;
}

// Builds from the outside in, since each control needs its parent: dialog, tabs, pages, groups.
// The values are not set here but by optionsHandler when the window is shown.
HWND createOptionsWindow(HWND mainWindow) {
  HWND dialog = createDialogWindow(mainWindow, kDialogWidth, kDialogHeight, text(kSlotOptionsTitle),
                                   optionsHandler, 0x00080003, 0);
  if (!dialog) return nullptr;
  // Drops the handles of any earlier dialog, but only once the new one exists.
  gControls = OptionsWindowControls{};
  gControls.dialog = dialog;
  gControls.tabs = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP |
                                                               WS_CLIPSIBLINGS,
                                   scaleToPixels(5), scaleToPixels(8), scaleToPixels(kTabWidth),
                                   scaleToPixels(280), dialog, nullptr, uiInstance(), nullptr);
  subclassControl(gControls.tabs, nullptr);
  // The system's room around a tab's title is that of 96 dpi at any dpi.
  SendMessageW(gControls.tabs, TCM_SETPADDING, 0, MAKELPARAM(scaleToPixels(8), scaleToPixels(3)));
  gControls.numberPage = addTabPage(gControls.tabs, text(kSlotNumberPresentation));
  gControls.languagePage = addTabPage(gControls.tabs, text(kSlotLanguageTab));
  buildNumberPage(gControls.numberPage);
  buildLanguagePage(gControls.languagePage);

  // The buttons are placed from the measured client area, converted from pixels to the layout
  // units createButton takes. A client height of 300 units puts them at 267, and with their height
  // of 25 they end 8 above the bottom edge.
  RECT client;
  GetClientRect(dialog, &client);
  const int w = scaleToUnits(client.right);
  const int h = scaleToUnits(client.bottom);
  gControls.ok = createButton(dialog, 5, h - 33, kButtonWidth, 25, text(kSlotOk), 0);
  gControls.cancel =
      createButton(dialog, w - 9 - kButtonWidth, h - 33, kButtonWidth, 25, text(kSlotCancel), 0);
  setDefaultButton(dialog, gControls.ok);
  return dialog;
}

}  // namespace orv

// The options dialog driven through its controls: shown from the settings, the automatic box,
// OK with valid and invalid separators, Cancel, the tabs, and the language restart with its
// hint box answered both ways.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "app/app_error.h"
#include "app/file_replace.h"
#include "app/options_win.h"
#include "app/tool_windows_win.h"
#include "app/window_keys_guitest_support.h"
#include "app/settings.h"
#include "numbers/decimal/number_text.h"
#include "app/shell_win.h"
#include "ui/window/guitest_support.h"
#include "ui/window/window_library.h"

namespace orv {
namespace {

using namespace guitest;

// What the callbacks below saw during one test. They are plain functions without a context
// argument, so their results go through the global gRecorded, which SetUp replaces with a fresh
// one.
struct Recorded {
  int starts = 0;
  std::wstring program;
  int mainCloses = 0;
  int errors = 0;
  std::u16string errorText;
  std::u16string hintText, hintTitle;
  // The one input among the results: a test sets it before its click on OK, and answerHintBox
  // reads it when the box is up.
  int hintAnswer = IDOK;
};
Recorded gRecorded;

void recordStart(const wchar_t* program) {
  ++gRecorded.starts;
  gRecorded.program = program;
}

// Takes the place of the error box, so a refused OK returns at once with IDOK instead of waiting
// for someone to press a button.
int recordError(const char16_t* text, const char16_t*) {
  ++gRecorded.errors;
  gRecorded.errorText = text;
  return IDOK;
}

// Counts the request to close and clears callDefault, since the default handling of WM_CLOSE would
// destroy the window. So main_ still exists when TearDown destroys it.
LRESULT recordMainClose(HWND, UINT message, WPARAM, LPARAM, bool* callDefault) {
  if (message == WM_CLOSE) {
    ++gRecorded.mainCloses;
    *callDefault = false;
  }
  return 0;
}

// Answers the hint box once it is up: reads its texts, then presses the chosen button.
BOOL CALLBACK answerHintBox(HWND window, LPARAM) {
  // Class names longer than 15 characters arrive cut off, which does no harm: they still cannot
  // equal the six characters of the dialog box class compared here.
  wchar_t className[16];
  if (!IsWindowVisible(window) || !GetClassNameW(window, className, 16) ||
      std::wstring(className) != L"#32770")
    return TRUE;
  gRecorded.hintTitle = getWindowText16(window);
  // An icon in the box is a static control too, but has no text. Skipping empty ones keeps it from
  // replacing the message.
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (hasClass(child, L"static") && !getWindowText16(child).empty())
      gRecorded.hintText = getWindowText16(child);
  // Posted, not sent, so the box handles its button only after this enumeration is over. Returning
  // FALSE then ends the enumeration and tells hintTimer that the box was answered.
  PostMessageW(window, WM_COMMAND, gRecorded.hintAnswer, 0);
  return FALSE;
}
void CALLBACK hintTimer(HWND, UINT, UINT_PTR id, DWORD) {
  // EnumThreadWindows hands back the FALSE of answerHintBox. Until the box is visible the result
  // is TRUE and the timer stays, so the next tick tries again.
  if (!EnumThreadWindows(GetCurrentThreadId(), answerHintBox, 0)) KillTimer(nullptr, id);
}

// Runs the messages already queued (the posted close of the main window).
void pumpMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

bool checked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }
// Without a selection the list answers CB_ERR, which is -1 like kNoSelection.
int selection(HWND list) { return static_cast<int>(SendMessageW(list, CB_GETCURSEL, 0, 0)); }
// CB_SETCURSEL sends the parent no selection notification, and an index of -1 empties the
// selection.
void select(HWND list, int index) { SendMessageW(list, CB_SETCURSEL, index, 0); }
// BM_CLICK returns only after the dialog has handled the click. When OK brings up the hint box,
// this call lasts until the box is answered, so hintTimer must be set beforehand.
void click(HWND button) { SendMessageW(button, BM_CLICK, 0, 0); }

// Gives each test its own main window, options dialog, default settings and settings file path.
// The dialog is created without being shown, so a test can first write to settings() and then let
// show() fill the controls from them.
class OptionsDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureUiStarted();
    dpi_.emplace(96);
    gRecorded = Recorded{};
    resetSettingsForTest();
    // applyOptions writes nothing while an error is pending, so one left by an earlier test would
    // make OK store nothing here.
    clearAppError();
    setErrorDisplay(recordError);
    setInstanceStart(recordStart);
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // GetTempPathW ends the path with a backslash, so the file name can follow directly. The casts
    // rely on wchar_t having 16 bits on Windows.
    settingsFile_ = reinterpret_cast<const char16_t*>(temp);
    settingsFile_ += u"orv_options_test.ini";
    // A file left by an interrupted run would break the tests that take an empty
    // settingsFileText() as proof that nothing was saved.
    DeleteFileW(reinterpret_cast<const wchar_t*>(settingsFile_.c_str()));
    setSettingsPathForTest(settingsFile_);
    main_ = createDialogWindow(nullptr, 200, 100, L"main", recordMainClose, WS_VISIBLE, 0);
    dialog_ = createOptionsWindow(main_);
    // A failure here skips the test body, but TearDown still runs.
    ASSERT_NE(dialog_, nullptr);
  }
  void TearDown() override {
    // The dialog goes before main_, because destroying a window also destroys the windows it owns,
    // and dialog_ would then be a dead handle.
    DestroyWindow(dialog_);
    DestroyWindow(main_);
    setInstanceStart(nullptr);
    setErrorDisplay(nullptr);
    resetSettingsForTest();
    DeleteFileW(reinterpret_cast<const wchar_t*>(settingsFile_.c_str()));
    setSettingsPathForTest(u"");
  }
  // The settings file as text (UTF-16 little-endian after the byte-order mark).
  std::u16string settingsFileText() const {
    std::u16string text;
    HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(settingsFile_.c_str()), GENERIC_READ,
                              FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    // A missing file gives an empty text, which the tests read as "not saved".
    if (file == INVALID_HANDLE_VALUE) return text;
    char16_t buffer[2048];
    DWORD read = 0;
    // One read of at most 4096 bytes; the rest of a longer file is left out. ReadFile counts
    // bytes, so half of that is the number of UTF-16 units. The byte-order mark stays in front,
    // which is why tests search the text instead of comparing it.
    if (ReadFile(file, buffer, sizeof buffer, &read, nullptr)) text.assign(buffer, read / 2);
    CloseHandle(file);
    return text;
  }
  void show() { ShowWindow(dialog_, SW_SHOW); }
  const OptionsWindowControls& c() const { return optionsWindowControls(); }

  std::optional<DpiScope> dpi_;  // at 96 dpi layout units are pixels
  HWND main_ = nullptr;
  HWND dialog_ = nullptr;
  std::u16string settingsFile_;
};

TEST_F(OptionsDialog, ControlsSitWhereTheLayoutPutsThem) {
  EXPECT_EQ(text(dialog_), u"Options");
  RECT client;
  GetClientRect(dialog_, &client);
  EXPECT_EQ(client.right, 480);  // wider than 370, for German texts in substituted fonts
  EXPECT_EQ(client.bottom, 330);
  EXPECT_EQ(positionInParent(c().tabs).x, 5);
  EXPECT_EQ(positionInParent(c().tabs).y, 8);
  EXPECT_EQ(windowSize(c().tabs).cx, 468);
  EXPECT_EQ(positionInParent(c().decimalList).x, 185);
  EXPECT_EQ(positionInParent(c().decimalList).y, 45);
  EXPECT_EQ(positionInParent(c().groupPrimes).y, 165);
  EXPECT_EQ(positionInParent(c().languageGerman).y, 60);
  EXPECT_EQ(positionInParent(c().ok).x, 5);
  EXPECT_EQ(positionInParent(c().ok).y, 330 - 33);
  // The button starts at 381 and is 90 wide, so it ends at 471 and leaves 9 pixels to the right
  // edge.
  EXPECT_EQ(positionInParent(c().cancel).x, 480 - 99);
  EXPECT_EQ(windowSize(c().cancel).cx, 90);
  EXPECT_EQ(text(c().languagePage), u"Language");
  // The counts must match listIndexOf in the dialog logic, where an item's index is also its
  // stored code: four thousands choices, but only the first two for decimals.
  EXPECT_EQ(SendMessageW(c().thousandsList, CB_GETCOUNT, 0, 0), 4);
  EXPECT_EQ(SendMessageW(c().decimalList, CB_GETCOUNT, 0, 0), 2);
}

TEST_F(OptionsDialog, ShowFillsTheControlsFromTheSettings) {
  settings().decimalSeparator = 1;
  settings().thousandsSeparator = 3;
  settings().groupEquations = true;
  settings().language = 3;
  show();
  EXPECT_FALSE(checked(c().automatic));
  EXPECT_EQ(selection(c().decimalList), 1);
  EXPECT_EQ(selection(c().thousandsList), 3);
  EXPECT_TRUE(IsWindowEnabled(c().decimalList));
  EXPECT_TRUE(IsWindowEnabled(c().thousandsLabel));
  EXPECT_FALSE(checked(c().groupCalculator));
  EXPECT_TRUE(checked(c().groupEquations));
  EXPECT_FALSE(checked(c().groupPrimes));
  EXPECT_FALSE(checked(c().languageAutomatic));
  EXPECT_FALSE(checked(c().languageEnglish));
  EXPECT_TRUE(checked(c().languageGerman));
}

TEST_F(OptionsDialog, AutomaticBoxDisablesTheListsAndOkStoresAutomatic) {
  settings().decimalSeparator = 0;
  settings().thousandsSeparator = 2;
  show();
  click(c().automatic);
  for (HWND w : {c().decimalLabel, c().decimalList, c().thousandsLabel, c().thousandsList})
    EXPECT_FALSE(IsWindowEnabled(w));
  click(c().ok);
  // The lists still hold 0 and 2 behind the checked box, but applyOptions ignores them and stores
  // automatic for both.
  EXPECT_EQ(settings().decimalSeparator, kSeparatorAutomatic);
  EXPECT_EQ(settings().thousandsSeparator, kSeparatorAutomatic);
  EXPECT_TRUE(settings().changed);
  EXPECT_FALSE(IsWindowVisible(dialog_));
  EXPECT_EQ(gRecorded.errors, 0);
}

TEST_F(OptionsDialog, EqualOrMissingSeparatorsAreRefusedAndNothingChanges) {
  struct Case {
    int decimal, thousands;
  };
  // First a comma in both lists, then a decimal point with nothing selected for thousands.
  for (Case bad : {Case{1, 1}, Case{0, -1}}) {
    resetSettingsForTest();
    gRecorded.errors = 0;
    show();
    click(c().automatic);  // unchecks it
    select(c().decimalList, bad.decimal);
    select(c().thousandsList, bad.thousands);
    click(c().groupCalculator);
    click(c().languageGerman);
    click(c().ok);
    EXPECT_EQ(gRecorded.errors, 1);
    EXPECT_EQ(gRecorded.errorText,
              u"Decimal and thousands separator must not be the same and they must not be undefined.");
    // The dialog stays open for a correction. The grouping flag and the language were edited
    // validly, yet stay unstored too, because the separators are checked before the first write.
    EXPECT_TRUE(IsWindowVisible(dialog_));
    EXPECT_EQ(settings().decimalSeparator, kSeparatorAutomatic);
    EXPECT_FALSE(settings().groupCalculator);
    EXPECT_EQ(settings().language, 1u);
    EXPECT_FALSE(settings().changed);
    EXPECT_EQ(gRecorded.starts, 0);
    click(c().cancel);
  }
}

TEST_F(OptionsDialog, OkStoresChosenSeparatorsAndFlags) {
  show();
  click(c().automatic);
  select(c().decimalList, 1);
  select(c().thousandsList, 3);
  click(c().groupPrimes);
  click(c().ok);
  EXPECT_EQ(settings().decimalSeparator, 1u);
  EXPECT_EQ(settings().thousandsSeparator, 3u);
  EXPECT_TRUE(settings().groupPrimes);
  EXPECT_FALSE(settings().groupCalculator);
  EXPECT_TRUE(settings().changed);
  EXPECT_FALSE(IsWindowVisible(dialog_));
  EXPECT_EQ(gRecorded.starts, 0);
  // OK also put the chosen separators into effect outside the settings record, so they are set
  // back to automatic for the tests that follow.
  applySeparatorChoices(kSeparatorAutomatic, kSeparatorAutomatic);
}

// Unchecking the automatic box starts from the separators in effect: OK at once keeps them.
TEST_F(OptionsDialog, UncheckingAutomaticShowsTheSeparatorsInEffect) {
  // Fixed separators make the expected items independent of the machine's locale: the comma is
  // item 1, the narrow space item 3. The stored choices stay automatic.
  setDecimalSeparator(u",");
  setGroupSeparator(u"\u202F");
  show();
  ASSERT_TRUE(checked(c().automatic));
  click(c().automatic);
  EXPECT_EQ(selection(c().decimalList), 1);
  EXPECT_EQ(selection(c().thousandsList), 3);
  click(c().ok);
  EXPECT_EQ(gRecorded.errors, 0);
  EXPECT_EQ(settings().decimalSeparator, 1u);
  EXPECT_EQ(settings().thousandsSeparator, 3u);
  applySeparatorChoices(kSeparatorAutomatic, kSeparatorAutomatic);
}

TEST_F(OptionsDialog, CancelAndCloseBoxApplyNothingAndReopeningShowsTheStoredSettings) {
  setDecimalSeparator(u".");
  for (bool useCloseBox : {false, true}) {
    show();
    click(c().automatic);
    select(c().decimalList, 1);
    select(c().thousandsList, 0);
    click(c().groupCalculator);
    click(c().languageEnglish);
    if (useCloseBox) SendMessageW(dialog_, WM_CLOSE, 0, 0);
    else click(c().cancel);
    EXPECT_FALSE(IsWindowVisible(dialog_));
    // Closing only hides the dialog; the same window is shown again below and must be refilled
    // from the settings.
    EXPECT_TRUE(IsWindow(dialog_));
    EXPECT_FALSE(settings().changed);
    EXPECT_EQ(settings().language, 1u);

    show();
    EXPECT_TRUE(checked(c().automatic));
    EXPECT_FALSE(IsWindowEnabled(c().decimalList));
    EXPECT_EQ(selection(c().decimalList), 0);  // the point in effect, not the abandoned comma
    EXPECT_FALSE(checked(c().groupCalculator));
    EXPECT_TRUE(checked(c().languageAutomatic));
    EXPECT_FALSE(checked(c().languageEnglish));
    click(c().cancel);
  }
}

TEST_F(OptionsDialog, EscapeCancelsAndF1OpensItsHelp) {
  EXPECT_EQ(guitest::helpPageOnF1(dialog_, kCommandOptions), u"options_en.html");
  EXPECT_TRUE(guitest::escapeCloses(dialog_));
}

TEST_F(OptionsDialog, TabsShowTheirOwnPage) {
  show();
  EXPECT_TRUE(IsWindowVisible(c().numberPage));
  EXPECT_FALSE(IsWindowVisible(c().languagePage));
  SetFocus(c().tabs);
  // The arrow key makes the tab control change its own selection and notify its parent, which is
  // what switches the pages. Setting the selection by TCM_SETCURSEL would send no such
  // notification.
  SendMessageW(c().tabs, WM_KEYDOWN, VK_RIGHT, 1);
  SendMessageW(c().tabs, WM_KEYUP, VK_RIGHT, 0xC0000001);
  EXPECT_EQ(SendMessageW(c().tabs, TCM_GETCURSEL, 0, 0), 1);
  EXPECT_FALSE(IsWindowVisible(c().numberPage));
  EXPECT_TRUE(IsWindowVisible(c().languagePage));
}

TEST_F(OptionsDialog, ConfirmedLanguageChangeRestartsTheProgram) {
  show();
  click(c().languageGerman);
  gRecorded.hintAnswer = IDOK;
  // Without a window the passed id is ignored and the system picks one; hintTimer receives it and
  // uses it to stop the timer. The ticks are dispatched by the message loop of the hint box while
  // click is still waiting.
  SetTimer(nullptr, 0, 20, hintTimer);
  click(c().ok);
  // The close of the main window is posted, so it is counted only once the queue has been run.
  pumpMessages();

  EXPECT_EQ(gRecorded.hintTitle, u"Hint");
  EXPECT_EQ(gRecorded.hintText,
            u"The change of the language setting will only take effect after a restart of the "
            u"application. Therefore, the application will be restarted now.");
  EXPECT_EQ(settings().language, 3u);
  // Saved before the new instance starts, so that it starts in German.
  EXPECT_NE(settingsFileText().find(u"\r\nlanguage = German\r\n"), std::u16string::npos);
  EXPECT_FALSE(settings().changed);
  EXPECT_EQ(gRecorded.starts, 1);
  wchar_t program[MAX_PATH];
  GetModuleFileNameW(nullptr, program, MAX_PATH);
  EXPECT_EQ(gRecorded.program, program);
  EXPECT_EQ(gRecorded.mainCloses, 1);
  EXPECT_FALSE(IsWindowVisible(dialog_));
  EXPECT_EQ(gRecorded.errors, 0);
}

// A restart after a failed save would start without the new language: the failure is told and
// this instance stays, its change still to be saved.
TEST_F(OptionsDialog, AFailedSaveBeforeTheRestartIsToldAndNothingRestarts) {
  show();
  click(c().languageGerman);
  gRecorded.hintAnswer = IDOK;
  SetTimer(nullptr, 0, 20, hintTimer);
  // Makes the write of the settings break off after 10 bytes. The setting outlives the click, so
  // it is taken back before the checks.
  setReplaceFailureAfterBytesForTest(10);
  click(c().ok);
  pumpMessages();
  setReplaceFailureAfterBytesForTest(-1);

  EXPECT_EQ(gRecorded.errors, 1);
  EXPECT_EQ(gRecorded.errorText, u"The settings could not be saved to the file \"" +
                                     settingsFile_ + u"\": No space left on device");
  // The part already written must not show up under the real name; SetUp deleted the file, so it
  // is still missing.
  EXPECT_TRUE(settingsFileText().empty());
  EXPECT_TRUE(settings().changed);
  EXPECT_EQ(gRecorded.starts, 0);
  EXPECT_EQ(gRecorded.mainCloses, 0);
}

TEST_F(OptionsDialog, CancelledRestartKeepsTheLanguageForTheNextStart) {
  show();
  click(c().languageEnglish);
  gRecorded.hintAnswer = IDCANCEL;
  SetTimer(nullptr, 0, 20, hintTimer);
  click(c().ok);
  pumpMessages();

  EXPECT_EQ(gRecorded.hintTitle, u"Hint");
  // The language is stored before the question is asked, so Cancel declines only the restart and
  // not the new language.
  EXPECT_EQ(settings().language, 2u);
  EXPECT_TRUE(settings().changed);  // written at exit
  EXPECT_TRUE(settingsFileText().empty());
  EXPECT_EQ(gRecorded.starts, 0);
  EXPECT_EQ(gRecorded.mainCloses, 0);
  EXPECT_FALSE(IsWindowVisible(dialog_));
}

}  // namespace
}  // namespace orv

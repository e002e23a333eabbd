// The program's start-up, menu, minimize and restore, and the settings written at exit, run in
// this process with a private settings folder and tool windows made by the test.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/app_error.h"
#include "app/file_replace.h"
#include "app/page_win.h"
#include "app/runner.h"
#include "app/settings.h"
#include "app/shell_win.h"
#include "app/tool_windows_win.h"
#include "app/ui_text.h"
#include "numbers/cancel.h"
#include "numbers/decimal/number_text.h"
#include "ui/window/guitest_support.h"
#include "ui/window/window_library.h"
#include "ui/window/window_text.h"

namespace orv {
namespace {

// Tool windows as a page makes them: hidden, hiding again on close.
LRESULT hideOnClose(HWND window, UINT message, WPARAM, LPARAM, bool* callDefault) {
  // Clearing callDefault keeps the default close handling from destroying the window, so its
  // handle stays valid and a menu command can show the same window again.
  if (message == WM_CLOSE) {
    ShowWindow(window, SW_HIDE);
    *callDefault = false;
  }
  return 0;
}

// What one test creator was given and what it made. The tests compare owner with the window the
// shell should have passed, and use window to check the result without searching the table.
struct Made {
  HWND owner = nullptr;
  HWND window = nullptr;
};
Made gCalculator, gEquations, gAbout, gVariables;
// Counts the welcome boxes tick has closed. SetUp clears it but run() does not, so a test with two
// runs sees their total.
int gAboutShown = 0;

HWND make(Made& made, HWND owner, const wchar_t* title) {
  made.owner = owner;
  made.window = createDialogWindow(owner, 200, 100, title, hideOnClose, 0xF0003, 0);
  return made.window;
}
HWND makeCalculator(HWND owner) {
  return make(gCalculator, owner, L"test calculator");
}
HWND makeEquations(HWND owner) {
  return make(gEquations, owner, L"test equations");
}
HWND makeAbout(HWND owner) {
  return make(gAbout, owner, L"test about");
}
HWND makeVariables(HWND owner) {
  return make(gVariables, owner, L"test variables");
}

// What runs inside the program's message loop once start-up is done (the welcome box, when
// shown, is closed first and counted).
std::function<void()> gScript;

// Message boxes the program shows (its error display): their texts, each answered with OK.
std::vector<std::u16string> gBoxTexts;
BOOL CALLBACK answerBox(HWND window, LPARAM) {
  wchar_t className[16] = {};
  if (!IsWindowVisible(window) || !GetClassNameW(window, className, 16) ||
      std::wstring(className) != L"#32770")
    return TRUE;
  std::u16string text;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t childClass[16] = {};
    GetClassNameW(child, childClass, 16);
    if (std::wstring(childClass) == L"Static") text += getWindowText16(child);
  }
  gBoxTexts.push_back(text);
  PostMessageW(window, WM_COMMAND, IDOK, 0);
  return TRUE;
}
void CALLBACK answerBoxes(HWND, UINT, UINT_PTR, DWORD) {
  EnumThreadWindows(GetCurrentThreadId(), answerBox, 0);
}

bool boxShown() {
  return !EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM) -> BOOL {
        wchar_t className[16] = {};
        return !(IsWindowVisible(window) && GetClassNameW(window, className, 16) &&
                 std::wstring(className) == L"#32770");
      },
      0);
}

// Looks in the table instead of gAbout, so it also finds the window when a test has put the real
// creators back.
HWND aboutWindow() {
  for (const ToolWindowEntry& entry : toolWindowTable())
    if (entry.command == kCommandAbout) return entry.window;
  return nullptr;
}

void CALLBACK tick(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  HWND about = aboutWindow();
  if (about && IsWindowVisible(about) && dialogSlot(about, kSlotModal)) {
    ++gAboutShown;
    PostMessageW(about, WM_CLOSE, 0, 0);
    SetTimer(nullptr, 0, 20, tick);
    return;
  }
  if (boxShown()) {  // answered by answerBoxes first
    SetTimer(nullptr, 0, 20, tick);
    return;
  }
  if (gScript) gScript();
  PostMessageW(mainWindow(), WM_CLOSE, 0, 0);
}

// Fires only when a run lasts 30 seconds. Quit code 1 differs from the 0 the tests expect, so a
// hang ends as a failure instead of blocking the whole test program.
void CALLBACK giveUp(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  ADD_FAILURE() << "the program did not end";
  PostQuitMessage(1);
}

int gHookCalls = 0;
// Installed as the save hook, it marks the settings as changed at the moment of saving, so a run
// in which nothing else changed still has something to write.
void markChanged() {
  ++gHookCalls;
  settings().changed = true;
}

class Shell : public ::testing::Test {
 protected:
  void SetUp() override {
    guitest::ensureUiStarted();
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    folder_ =
        std::filesystem::path(temp) / (L"orv_shell_" + std::to_wstring(GetCurrentProcessId()) +
                                       L"_" + std::to_wstring(GetTickCount()));
    std::filesystem::create_directories(folder_);
    file_ = folder_ / L"UserSettings_3.8.ini";
    setSettingsPathForTest(file_.u16string());

    auto table = toolWindowTable();
    saved_.assign(table.begin(), table.end());
    for (ToolWindowEntry& entry : table) {
      entry.create = nullptr;  // only the test's own windows, unless a test wants the real ones
      if (entry.command == kCommandCalculator) entry.create = makeCalculator;
      if (entry.command == kCommandEquations) entry.create = makeEquations;
      if (entry.command == kCommandAbout) entry.create = makeAbout;
      if (entry.owner == ToolOwner::kCalculatorWindow) entry.create = makeVariables;
    }
    gCalculator = gEquations = gAbout = gVariables = Made{};
    gAboutShown = 0;
    gHookCalls = 0;
    gScript = nullptr;
    gBoxTexts.clear();
    boxTimer_ = SetTimer(nullptr, 0, 100, answerBoxes);
  }

  void TearDown() override {
    KillTimer(nullptr, boxTimer_);
    closeProgramWindowsForTest();
    std::copy(saved_.begin(), saved_.end(), toolWindowTable().begin());
    setSettingsPathForTest(u"");
    setSettingsSaveHook(nullptr);
    setReplaceFailureAfterBytesForTest(-1);
    // What the program installed for itself: back to the quiet defaults of the other tests.
    setErrorDisplay(nullptr);
    setLocaleSeparatorSource(nullptr);
    resetNumberTextSettings();
    clearAppError();
    resetSettingsForTest();
    selectLanguage(kLanguageEnglish);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  // One run of the program: start-up, then the script inside its message loop, then close.
  int run(std::function<void()> script) {
    gScript = std::move(script);
    // Started before the program, but a timer is only delivered by a message loop, so the script
    // cannot run before start-up reaches one.
    SetTimer(nullptr, 0, 50, tick);
    const UINT_PTR guard = SetTimer(nullptr, 0, 30000, giveUp);
    const int code = runProgram(GetModuleHandleW(nullptr));
    // Without this, the guard would still be pending and could end a later run on the same thread.
    KillTimer(nullptr, guard);
    closeProgramWindowsForTest();
    return code;
  }

  // Binary mode keeps the bytes exactly as given; text mode would turn each line feed into a
  // carriage return and line feed.
  void writeFile(const std::string& bytes) { std::ofstream(file_, std::ios::binary) << bytes; }
  std::string fileContents() const {
    std::ifstream in(file_, std::ios::binary | std::ios::ate);
    if (!in) return "<none>";
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
  }

  std::filesystem::path folder_, file_;
  std::vector<ToolWindowEntry> saved_;
  UINT_PTR boxTimer_ = 0;
};

// A settings file as a user might have edited it: readable, but not as the program writes it,
// so any rewrite shows.
std::string handWrittenFile() {
  const std::u16string text =
      u"[options]\r\nlanguage   =   English\r\n[hints]\r\nshow_welcome_hint = 0\r\n";
  std::string bytes("\xFF\xFE", 2);
  // Low byte first, to match the byte order mark above: the letter o, U+006F, becomes 6F 00.
  for (char16_t c : text) bytes += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  return bytes;
}

std::wstring menuText(HMENU menu, UINT position) {
  wchar_t text[128] = {};
  GetMenuStringW(menu, position, text, 128, MF_BYPOSITION);
  return text;
}

// No file is written before the first run, so the default settings apply and the box appears. The
// second file has the hint switched off, so the count stays at 1, and its odd spacing would be
// lost if the program saved it.
TEST_F(Shell, FirstStartShowsTheWelcomeBoxOnceAndWritesTheFile) {
  ASSERT_EQ(run([] {}), 0);
  EXPECT_EQ(gAboutShown, 1);
  const Settings written = readSettingsText(fileContents());
  EXPECT_FALSE(written.showWelcome);

  // Second start: no welcome box, and nothing changed, so the file is not written.
  writeFile(handWrittenFile());
  ASSERT_EQ(run([] {}), 0);
  EXPECT_EQ(gAboutShown, 1);
  EXPECT_EQ(fileContents(), handWrittenFile());
}

TEST_F(Shell, MainWindowMenuAndCommands) {
  writeFile(handWrittenFile());
  bool ran = false;
  // A failed ASSERT inside the script leaves only the lambda, and tick still closes the program.
  // The ran flag proves that the script was reached at all, since its checks would otherwise be
  // skipped unnoticed.
  ASSERT_EQ(run([&] {
              ran = true;
              HWND main = mainWindow();
              EXPECT_EQ(getWindowText16(main), u"Orvandel 3.9");
              EXPECT_EQ(GetWindowLongW(main, GWL_STYLE) & 0x000F0000, 0x000F0000);
              EXPECT_EQ(GetWindowLongW(main, GWL_EXSTYLE) & WS_EX_APPWINDOW, WS_EX_APPWINDOW);
              EXPECT_EQ(GetWindow(main, GW_OWNER), ownerWindow());
              EXPECT_TRUE(IsWindowVisible(main));

              HMENU menu = GetMenu(main);
              ASSERT_EQ(GetMenuItemCount(menu), 3);
              EXPECT_EQ(menuText(menu, 0), L"Application");
              EXPECT_EQ(menuText(menu, 1), L"Algebra");
              EXPECT_EQ(menuText(menu, 2), L"Help");
              struct Item {
                int popup, position;
                UINT id;
                const wchar_t* text;
              };
              // Popup index, position in it, command number and text. The doubled ampersand is the
              // menu's way to show a single one, and GetMenuStringW returns it still doubled.
              const Item items[] = {{0, 0, 101, L"Options"},
                                    {0, 1, 102, L"Exit"},
                                    {1, 0, 201, L"Scientific Calculator"},
                                    {1, 1, 202, L"Algebraic Equations"},
                                    {1, 2, 203, L"Systems of Linear Equations"},
                                    {1, 3, 204, L"Polynomial Calculation"},
                                    {1, 4, 205, L"Prime Numbers"},
                                    {1, 5, 206, L"Prime Factors && Divisors"},
                                    {2, 0, 301, L"Show Help"},
                                    {2, 1, 302, L"Info ..."}};
              for (const Item& item : items) {
                HMENU popup = GetSubMenu(menu, item.popup);
                EXPECT_EQ(GetMenuItemID(popup, item.position), item.id) << item.text;
                EXPECT_EQ(menuText(popup, item.position), item.text);
              }

              // Owners as the table says; the tool windows start hidden.
              EXPECT_EQ(gCalculator.owner, ownerWindow());
              EXPECT_EQ(gAbout.owner, main);
              EXPECT_EQ(gVariables.owner, gCalculator.window);
              EXPECT_FALSE(IsWindowVisible(gCalculator.window));

              SendMessageW(main, WM_COMMAND, 201, 0);
              EXPECT_TRUE(IsWindowVisible(gCalculator.window));
              EXPECT_FALSE(IsWindowVisible(gEquations.window));
              // Commands of pages that do not exist, and help without help, do nothing.
              for (WPARAM command : {101, 203, 204, 205, 206, 301, 999})
                SendMessageW(main, WM_COMMAND, command, 0);
              EXPECT_TRUE(IsWindowEnabled(main));

              // Closed with its close box, a tool window comes back from the menu.
              SendMessageW(gCalculator.window, WM_CLOSE, 0, 0);
              EXPECT_FALSE(IsWindowVisible(gCalculator.window));
              SendMessageW(main, WM_COMMAND, 201, 0);
              EXPECT_TRUE(IsWindowVisible(gCalculator.window));
              // This only posts the quit message, so the script returns normally and the loop ends
              // afterwards.
              SendMessageW(main, WM_COMMAND, 102, 0);  // Exit
            }),
            0);
  EXPECT_TRUE(ran);
  EXPECT_EQ(gAboutShown, 0);
}

// The three windows cover the three recorded states: calculator normal (1), equations maximized
// (3), variables invisible (0). ShowWindow delivers WM_SIZE to the main window before it returns,
// so the results can be checked on the next line.
TEST_F(Shell, MinimizeHidesTheOpenToolWindowsAndRestoreBringsBackExactlyThose) {
  writeFile(handWrittenFile());
  ASSERT_EQ(run([] {
              HWND main = mainWindow();
              SendMessageW(main, WM_COMMAND, 201, 0);
              SendMessageW(main, WM_COMMAND, 202, 0);
              ShowWindow(gEquations.window, SW_MAXIMIZE);
              ASSERT_TRUE(IsWindowVisible(gCalculator.window));
              ASSERT_TRUE(IsZoomed(gEquations.window));

              ShowWindow(main, SW_MINIMIZE);
              EXPECT_FALSE(IsWindowVisible(gCalculator.window));
              EXPECT_FALSE(IsWindowVisible(gEquations.window));
              EXPECT_FALSE(IsWindowVisible(gVariables.window));

              ShowWindow(main, SW_RESTORE);
              EXPECT_TRUE(IsWindowVisible(gCalculator.window));
              EXPECT_FALSE(IsZoomed(gCalculator.window));
              EXPECT_TRUE(IsWindowVisible(gEquations.window));
              EXPECT_TRUE(IsZoomed(gEquations.window));
              EXPECT_FALSE(IsWindowVisible(gVariables.window));  // was not open

              // The record is spent: restoring again brings back nothing that was closed since.
              ShowWindow(gCalculator.window, SW_HIDE);
              ShowWindow(main, SW_RESTORE);
              EXPECT_FALSE(IsWindowVisible(gCalculator.window));
            }),
            0);
}

TEST_F(Shell, ClosingWritesTheSettingsOnlyWhenChanged) {
  writeFile(handWrittenFile());
  // Here the script closes the window itself, and the close that tick posts afterwards merely asks
  // for the same quit code 0 again.
  ASSERT_EQ(run([] { SendMessageW(mainWindow(), WM_CLOSE, 0, 0); }), 0);
  EXPECT_EQ(fileContents(), handWrittenFile());

  setSettingsSaveHook(markChanged);  // as the calculator does when its variables changed
  ASSERT_EQ(run([] {}), 0);
  // One call means that a whole run saves exactly once, at its exit.
  EXPECT_EQ(gHookCalls, 1);
  const std::string written = fileContents();
  EXPECT_NE(written, handWrittenFile());
  const Settings back = readSettingsText(written);
  EXPECT_EQ(back.language, 2u);
  EXPECT_FALSE(back.showWelcome);
}

TEST_F(Shell, AnInterruptedSaveIsToldAndLeavesThePreviousFile) {
  writeFile(handWrittenFile());
  setSettingsSaveHook(markChanged);
  setReplaceFailureAfterBytesForTest(40);
  ASSERT_EQ(run([] {}), 0);
  EXPECT_EQ(gHookCalls, 1);
  EXPECT_EQ(fileContents(), handWrittenFile());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);
  ASSERT_EQ(gBoxTexts.size(), 1u);
  EXPECT_EQ(gBoxTexts[0], u"The settings could not be saved to the file \"" + file_.u16string() +
                              u"\": No space left on device");
  EXPECT_TRUE(settings().changed);  // a later save tries again
}

// A file saved by an editor as UTF-8 reads; a damaged one is kept beside the new one and told
// once, in the language of the settings.
TEST_F(Shell, AnUnreadableFileIsKeptAndToldOnce) {
  writeFile("[options]\r\nlanguage = German\r\n[hints]\r\nshow_welcome_hint = 0\r\n");
  ASSERT_EQ(run([] {}), 0);
  EXPECT_TRUE(gBoxTexts.empty());
  EXPECT_EQ(activeLanguage(), kLanguageGerman);

  const std::string damaged = handWrittenFile().substr(0, 41);  // cut inside a line
  writeFile(damaged);
  ASSERT_EQ(run([] {}), 0);
  const std::filesystem::path kept = folder_ / L"UserSettings_3.8.ini.bad";
  ASSERT_EQ(gBoxTexts.size(), 1u);
  EXPECT_EQ(gBoxTexts[0], u"The settings file \"" + file_.u16string() +
                              u"\" could not be read completely. It has been kept as \"" +
                              kept.u16string() +
                              u"\"; the settings that could not be read have their default "
                              u"values.");
  std::ifstream in(kept, std::ios::binary | std::ios::ate);
  EXPECT_EQ(static_cast<std::size_t>(in.tellg()), damaged.size());
  bool allUsed = false;
  readSettingsText(fileContents(), &allUsed);  // replaced by a readable file
  EXPECT_TRUE(allUsed);

  gBoxTexts.clear();
  ASSERT_EQ(run([] {}), 0);  // told once: the next start reads the new file
  EXPECT_TRUE(gBoxTexts.empty());
}

// The tool windows the program really has (none until their pages exist): created hidden,
// shown by their menu commands.
TEST_F(Shell, TheRealToolWindowsAreCreatedHiddenAndShownFromTheMenu) {
  // Undoes the replacement made in SetUp, so this run calls the program's own creators.
  std::copy(saved_.begin(), saved_.end(), toolWindowTable().begin());
  writeFile(handWrittenFile());
  ASSERT_EQ(run([] {
              for (const ToolWindowEntry& entry : toolWindowTable()) {
                if (entry.create == nullptr) continue;
                ASSERT_NE(entry.window, nullptr) << entry.command;
                EXPECT_FALSE(IsWindowVisible(entry.window)) << entry.command;
                // Command 0 has no menu item to send. The about window runs modally, so sending
                // its command would not return to this loop until the box was closed.
                if (entry.command == 0 || entry.command == kCommandAbout) continue;
                SendMessageW(mainWindow(), WM_COMMAND, entry.command, 0);
                EXPECT_TRUE(IsWindowVisible(entry.window)) << entry.command;
                SendMessageW(entry.window, WM_CLOSE, 0, 0);
                EXPECT_FALSE(IsWindowVisible(entry.window)) << entry.command;
              }
            }),
            0);
}

// A computation still running when the program closes is stopped and its thread joined before
// runProgram returns; the texts it sends to its page meanwhile still get through.
TEST_F(Shell, ExitStopsAndJoinsARunningWorker) {
  writeFile(handWrittenFile());
  std::atomic<bool> finished{false};
  ASSERT_EQ(run([&finished] {
              const WorkerPage page = windowWorkerPage(gCalculator.window);
              startWorker([page, &finished] {
                runWorkerBody(page, [&page] {
                  while (!computationCancel().requested()) reportProgress(page, u"x");
                });
                finished.store(true);
              });
            }),
            0);
  EXPECT_TRUE(finished.load());
  EXPECT_TRUE(endWorker(std::chrono::milliseconds(0), nullptr));  // no thread left
}

TEST_F(Shell, AnyFileContentStartsTheProgram) {
  std::string noise("\xFF\xFE", 2);
  // A fixed formula instead of random numbers, so a failure can be repeated: i = 0, 1, 2 give 0,
  // 138, 25. The largest product, 3999 * 7919, still fits an int.
  for (int i = 0; i < 4000; ++i) noise += static_cast<char>((i * 7919) % 251);
  // The length 4 is needed because the second string contains a zero byte. After the byte order
  // mark it holds one lone surrogate, D800, which is not valid UTF-16 text.
  for (const std::string& bytes :
       {std::string("garbage"), std::string("\xFF\xFE\x00\xD8", 4), noise}) {
    writeFile(bytes);
    EXPECT_EQ(run([] { EXPECT_NE(mainWindow(), nullptr); }), 0);
  }
}

// A saved variable that nests a million parentheses: the real windows start without laying it
// out or evaluating it, and the one message names it. (Before, 10,000 levels kept the main
// window away for 20 s.)
TEST_F(Shell, AVariableNestedTooDeeplyIsNamedAndTheStartDoesNotWaitForIt) {
  std::copy(saved_.begin(), saved_.end(), toolWindowTable().begin());
  const std::u16string text = u"[scientific_calculator]\r\nvariable00 = deep;" +
                              std::u16string(1000000, u'(') + u"1" +
                              std::u16string(1000000, u')') +
                              u"\r\n[hints]\r\nshow_welcome_hint = 0\r\n";
  std::string bytes("\xFF\xFE", 2);
  for (char16_t c : text) bytes += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  writeFile(bytes);
  const DWORD start = GetTickCount();
  ASSERT_EQ(run([] {}), 0);
  std::printf("start and exit with a million levels: %lu ms\n",
              static_cast<unsigned long>(GetTickCount() - start));
  ASSERT_EQ(gBoxTexts.size(), 1u);
  EXPECT_EQ(gBoxTexts[0],
            u"The value of the variable \"deep\" nests more than 49 parentheses, more than a "
            u"formula may. It is kept as text, but a formula that uses it fails.");
}

}  // namespace
}  // namespace orv

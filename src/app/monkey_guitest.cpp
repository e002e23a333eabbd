// The random-input test of the windows. The real program runs in this process with a private
// settings folder; a timer inside its message loops clicks every enabled control, types into the
// edit boxes and grid cells, resizes, closes and reopens windows, presses Stop at random
// moments, changes the number types and the language (which restarts the program, here in the
// same process), and after each round of actions checks that the program still holds together:
// every window there and answering, at most one computation at a time with every other window
// disabled and everything enabled again after it, Stop offered only while something runs and
// ending it, no message box left open and none reporting an internal error, the settings file
// well formed after every end. A watchdog thread reports a user-interface thread that stops
// answering; a crash handler prints the seed and the last actions.
//
// `make test` runs one short round with a fixed seed (Monkey.*); `make monkey MINUTES=N` runs
// rounds with fresh seeds (MonkeyRun.*, driven by scripts/monkey.sh) and names the seed of every
// failing round, which `make monkey SEED=...` replays. The actions a seed draws do not depend on
// what the program does with them; how far a computation has got when the next action comes
// does, so a replay follows the same path but may not fail at the same step.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/app_error.h"
#include "app/help.h"
#include "app/monkey_support.h"
#include "app/options_win.h"
#include "app/page_win.h"
#include "app/settings.h"
#include "app/shell_win.h"
#include "app/tool_windows_win.h"
#include "app/ui_text.h"
#include "app/unicode.h"
#include "numbers/decimal/number_text.h"
#include "numbers/integer/scratch.h"
#include "tools/linear/linear_page.h"
#include "ui/window/guitest_support.h"
#include "ui/window/window_library.h"
#include "ui/window/window_text.h"

namespace orv {
namespace {

using namespace monkey;

constexpr ULONGLONG kStopLimitMs = 30000;      // Stop pressed: the computation ends within this
constexpr ULONGLONG kForceStopMs = 20000;      // a computation running this long is stopped
constexpr ULONGLONG kStuckMs = 150000;         // a page running this long is stuck
constexpr ULONGLONG kBoxLimitMs = 5000;        // an answered box is gone within this
constexpr ULONGLONG kStopOfferedAfterMs = 600;  // a running page offers Stop after this
constexpr int kActionsPerCheck = 20;
constexpr int kMaxDepth = 4;  // nested message loops (boxes, modal runs) the driver acts in

std::string envText(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// --- the program's windows ------------------------------------------------------------------------

std::vector<HWND> programWindows() {
  std::vector<HWND> list;
  if (mainWindow() != nullptr) list.push_back(mainWindow());
  for (const ToolWindowEntry& entry : toolWindowTable())
    if (entry.window != nullptr) list.push_back(entry.window);
  return list;
}

// A short name of a program window for the figures.
std::string windowName(HWND window) {
  if (window == mainWindow()) return "main";
  static const std::pair<int, const char*> kNames[] = {
      {kCommandCalculator, "calculator"}, {kCommandEquations, "equations"},
      {kCommandLinear, "linear"},         {kCommandPolynomials, "polynomials"},
      {kCommandPrimeNumbers, "primes"},   {kCommandPrimeFactors, "factors"},
      {kCommandOptions, "options"},       {kCommandAbout, "about"},
      {kCommandGraph, "graph"}};
  for (const ToolWindowEntry& entry : toolWindowTable())
    if (entry.window == window) {
      for (const auto& [command, name] : kNames)
        if (entry.command == command) return name;
      return "variables";
    }
  return "other";
}

HWND modalWindow();

// Every program window: shown, enabled, running; for a failure's report.
std::string windowStates() {
  std::string out = "windows:";
  for (HWND w : programWindows())
    out += " " + windowName(w) + (IsWindowVisible(w) ? "" : "/hidden") +
           (IsWindowEnabled(w) ? "" : "/disabled") + (isRunning(w) ? "/running" : "") +
           (IsIconic(w) ? "/minimized" : "");
  out += std::string("; boxes ") + std::to_string(messageBoxes().size()) + "; modal " +
         (modalWindow() != nullptr ? windowName(modalWindow()) : "none");
  return out;
}

bool usableTop(HWND top) {
  return IsWindow(top) && IsWindowVisible(top) && IsWindowEnabled(top) && !IsIconic(top);
}

// Visible, and neither it nor any window above it disabled: what a user can reach.
bool reachable(HWND control) {
  if (!IsWindowVisible(control)) return false;
  for (HWND w = control; w != nullptr; w = GetParent(w))
    if (!IsWindowEnabled(w)) return false;
  return true;
}

enum class Kind { kNone, kButton, kEdit, kCombo, kList, kGrid, kUpDown, kTabs, kTrackBar, kSplitter };

Kind kindOf(HWND control) {
  if (hasClass(control, L"button"))
    return (GetWindowLongW(control, GWL_STYLE) & 0xF) == BS_GROUPBOX ? Kind::kNone : Kind::kButton;
  if (hasClass(control, L"edit")) return Kind::kEdit;
  if (hasClass(control, L"combobox")) return Kind::kCombo;
  if (hasClass(control, L"listbox")) return Kind::kList;
  if (hasClass(control, L"SimpleGridCtl")) return Kind::kGrid;
  if (hasClass(control, L"msctls_updown32")) return Kind::kUpDown;
  if (hasClass(control, L"SysTabControl32")) return Kind::kTabs;
  if (hasClass(control, L"msctls_trackbar32")) return Kind::kTrackBar;
  if (hasClass(control, L"SplitterControl")) return Kind::kSplitter;
  return Kind::kNone;
}

std::vector<HWND> usableControls(HWND top) {
  std::vector<HWND> all;
  EnumChildWindows(
      top,
      [](HWND child, LPARAM list) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&all));
  std::vector<HWND> usable;
  for (HWND c : all)
    if (kindOf(c) != Kind::kNone && reachable(c)) usable.push_back(c);
  return usable;
}

HWND runningPage(int* count = nullptr) {
  HWND found = nullptr;
  int n = 0;
  for (const ToolWindowEntry& entry : toolWindowTable())
    if (entry.window != nullptr && isRunning(entry.window)) {
      found = entry.window;
      ++n;
    }
  if (count != nullptr) *count = n;
  return found;
}

HWND modalWindow() {
  for (HWND w : programWindows())
    if (dialogSlot(w, kSlotModal) != 0) return w;
  return nullptr;
}

std::vector<HWND> stopButtons(HWND page) {
  std::vector<HWND> found;
  const std::u16string stop = uiText(kSlotStop);
  EnumChildWindows(
      page,
      [](HWND child, LPARAM list) -> BOOL {
        if (hasClass(child, L"button")) reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  std::vector<HWND> offered;
  for (HWND b : found)
    if (reachable(b) && getWindowText16(b) == stop) offered.push_back(b);
  return offered;
}

bool reportsInternalError(const std::u16string& text) {
  for (const char16_t* sign : {u"Internal", u"Interne", u"Unknown error", u"Unbekannter Fehler"})
    if (text.find(sign) != std::u16string::npos) return true;
  return false;
}

// --- the figures of a run -------------------------------------------------------------------------

struct Figures {
  long actions = 0;
  long starts = 0;  // of the program, the language restarts and Exit included
  long computations = 0;
  long stops = 0;
  long boxes = 0;
  long languageRestarts = 0;
  std::map<std::string, long> byKind;
  std::map<std::string, long> msByKind;
  std::map<std::string, long> byWindow;  // control actions, by the window's menu command
  std::map<std::string, long> boxTexts;

  void add(const Figures& other) {
    actions += other.actions;
    starts += other.starts;
    computations += other.computations;
    stops += other.stops;
    boxes += other.boxes;
    languageRestarts += other.languageRestarts;
    for (const auto& [k, v] : other.byKind) byKind[k] += v;
    for (const auto& [k, v] : other.msByKind) msByKind[k] += v;
    for (const auto& [k, v] : other.byWindow) byWindow[k] += v;
    for (const auto& [k, v] : other.boxTexts) boxTexts[k] += v;
  }
};

// --- the driver -----------------------------------------------------------------------------------

class Driver;
Driver* gDriver = nullptr;
void CALLBACK tickProc(HWND, UINT, UINT_PTR, DWORD);

std::atomic<ULONGLONG> gHeartbeat{0};

class Driver {
 public:
  Driver(std::uint64_t seed, long budget, std::filesystem::path folder)
      : master_(seed), boxRandom_(seed ^ 0xB0C5), budget_(budget), folder_(std::move(folder)) {}

  Figures figures;
  std::vector<std::string> failures;
  bool fatal = false;  // the round cannot go on (a computation that would not stop)

  bool done() const { return figures.actions >= budget_ || fatal; }

  void programStarting() {
    ++figures.starts;
    endExpected_ = false;
    restartAnswered_ = false;
    heapBase_ = nullptr;
    running_ = {};
    answered_.clear();
    shownBoxes_.clear();
    sleepUntil_ = 0;
    startedWithLanguage_ = settings().language;
  }

  // After runProgram returned: how it ended and the file it left.
  void programEnded(int code) {
    if (code != 0) fail("the program ended with exit code " + std::to_string(code));
    if (!endExpected_ && !done())
      fail("the program ended by itself (no Exit, close or language change asked for it)");
    if (restartAnswered_) ++figures.languageRestarts;
    checkSettingsFile();
  }

  void tick() {
    gHeartbeat = GetTickCount64();
    if (depth_ >= kMaxDepth + 2) return;  // deeper than any loop the driver itself opened
    ++depth_;
    tickBody();
    --depth_;
  }

  Random* actionRandom() { return current_; }

 private:
  struct RunningWatch {
    HWND page = nullptr;
    ULONGLONG since = 0;
    ULONGLONG stopAt = 0;
    bool reported = false;
  };

  HWND boxAboutToShow() {
    const std::vector<HWND> shown = messageBoxes();
    shownBoxes_.insert(shown.begin(), shown.end());
    if (!shown.empty()) return nullptr;
    for (HWND box : hiddenMessageBoxes())
      if (!shownBoxes_.contains(box)) return box;
    return nullptr;
  }

  void fail(const std::string& what) {
    for (const std::string& seen : failures)
      if (seen == what) return;  // once per round
    failures.push_back(what);
    journal().dump(what);
  }

  void note(const std::string& what) {
    lastNote_ = what;
    journal().note("#" + std::to_string(figures.actions) + " d" + std::to_string(depth_) + " " +
                   what);
  }

  void count(const char* kind) {
    ++figures.byKind[kind];
    lastKind_ = kind;
  }

  void tickBody() {
    if (heapBase_ == nullptr && heapExists()) heapBase_ = heapTop();
    const ULONGLONG now = GetTickCount64();
    // A box about to show: nothing is done until it does (the queue left empty shows it), unless
    // a box opened above it waits for an answer first.
    if (const HWND hidden = boxAboutToShow()) {
      if (hidden != hiddenBox_) {
        hiddenBox_ = hidden;
        hiddenSince_ = now;
      }
      if (now - hiddenSince_ < kBoxLimitMs) return;
      fail("a message box stays hidden");
    }
    handleBoxes(now);
    watchRunning(now);
    if (done()) {
      driveToEnd(now);
      return;
    }
    if (depth_ > kMaxDepth || now < sleepUntil_) return;
    // Inside a box's or a modal dialog's loop the driver acts less, so that nesting stays shallow.
    const int actions = depth_ == 1 ? 4 : 1;
    for (int i = 0; i < actions && !done() && !endExpected_; ++i) {
      if (!messageBoxes().empty() && depth_ > 1) break;
      const ULONGLONG began = GetTickCount64();
      lastKind_ = "other";
      act();
      figures.msByKind[lastKind_] += static_cast<long>(GetTickCount64() - began);
      if (GetTickCount64() - began > 300 && std::getenv("ORV_MONKEY_SLOW")) std::printf("slow %llu ms: %s\n", GetTickCount64() - began, lastNote_.c_str());
      ++figures.actions;
      watchRunning(GetTickCount64());
      if (depth_ == 1 && figures.actions % kActionsPerCheck == 0) checkRound();
      if (GetTickCount64() < sleepUntil_) break;
      // Messages posted by the action (a dialog's end, a close) come before a user's next input:
      // the loop takes them first.
      if (HIWORD(GetQueueStatus(QS_POSTMESSAGE)) != 0) break;
    }
  }

  // --- boxes ----------------------------------------------------------------------------------

  void handleBoxes(ULONGLONG now) {
    for (auto it = answered_.begin(); it != answered_.end();)
      it = IsWindow(it->first) && IsWindowVisible(it->first) ? std::next(it) : answered_.erase(it);
    for (HWND box : messageBoxes()) {
      const auto seen = answered_.find(box);
      if (seen != answered_.end()) {
        if (now - seen->second > kBoxLimitMs)
          fail("a message box stayed open after it was answered: \"" +
               shortText(boxText(box)) + "\"");
        continue;
      }
      // A user reads the box first, and may turn to another window meanwhile.
      if (!done() && depth_ <= kMaxDepth && boxRandom_.chance(30)) continue;
      const std::u16string text = boxText(box);
      ++figures.boxes;
      ++figures.boxTexts[shortText(text)];
      if (reportsInternalError(text)) fail("a message box reports an internal error: \"" + shortText(text) + "\"");
      Random r(boxRandom_.next());
      std::vector<HWND> buttons;
      for (HWND b : childrenOf(box, L"Button"))
        if (IsWindowVisible(b) && IsWindowEnabled(b)) buttons.push_back(b);
      if (isFileDialog(box)) {  // a file a window really opens or writes: always cancelled
        PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
        note("file dialog \"" + shortText(text) + "\" cancelled");
      } else if (done()) {  // ending: the way that changes least
        PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
        note("box \"" + shortText(text) + "\" cancelled");
      } else if (buttons.empty()) {
        PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
        note("box \"" + shortText(text) + "\" without buttons: cancelled");
      } else {
        const HWND b = r.of(buttons);
        const int id = GetDlgCtrlID(b);
        if (text == uiText(kSlotRestartNotice) && id == IDOK) restartAnswered_ = true;
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(b));
        note("box \"" + shortText(text) + "\" answered " + describe(b));
      }
      answered_[box] = now;
    }
    if (restartAnswered_) endExpected_ = true;
  }

  // --- computations -------------------------------------------------------------------------

  void watchRunning(ULONGLONG now) {
    int runningCount = 0;
    const HWND page = runningPage(&runningCount);
    if (runningCount > 1) fail(std::to_string(runningCount) + " pages in the running state at once");
    if (page != running_.page) {
      if (page != nullptr) {
        ++figures.computations;
        note("computation started in " + describe(page));
      } else if (running_.stopAt != 0) {
        note("stopped after " + std::to_string(now - running_.stopAt) + " ms");
      }
      running_ = RunningWatch{page, now, 0, false};
    }
    if (page == nullptr) return;
    if (running_.stopAt != 0 && now - running_.stopAt > kStopLimitMs && !running_.reported) {
      running_.reported = true;
      fail("Stop did not end the computation of " + describe(page) + " within " +
           std::to_string(kStopLimitMs / 1000) + " s");
    }
    if (now - running_.since > kStuckMs) {
      // Nothing more can be done in this process: the next round would start with a page that
      // still counts as running.
      // Whether its worker is still there (asked to stop, given a moment).
      const bool workerLeft = !endWorker(std::chrono::milliseconds(100), nullptr);
      fail(describe(page) + " has been in the running state for " +
           std::to_string((now - running_.since) / 1000) + " s (" +
           (workerLeft ? "its worker still runs" : "no worker runs") + "; message boxes hidden " +
           std::to_string(hiddenMessageBoxes().size()) + "); " + windowStates());
      TerminateProcess(GetCurrentProcess(), 3);
    }
    if (running_.stopAt == 0 && now - running_.since > kForceStopMs) pressStop("forced");
  }

  bool pressStop(const char* why) {
    const HWND page = running_.page;
    if (page == nullptr) return false;
    const std::vector<HWND> buttons = stopButtons(page);
    if (buttons.empty()) {
      if (!IsWindowVisible(page) && running_.stopAt == 0) running_.stopAt = GetTickCount64();
      return false;
    }
    if (running_.stopAt == 0) running_.stopAt = GetTickCount64();
    ++figures.stops;
    note(std::string("Stop (") + why + ") in " + describe(page));
    SendMessageW(buttons.front(), BM_CLICK, 0, 0);
    return true;
  }

  // --- the end of the round -------------------------------------------------------------------

  void driveToEnd(ULONGLONG now) {
    for (HWND box : messageBoxes())
      if (answered_.find(box) == answered_.end()) {
        PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
        answered_[box] = now;
      }
    if (!messageBoxes().empty()) return;
    if (HWND modal = modalWindow()) {
      PostMessageW(modal, WM_CLOSE, 0, 0);
      return;
    }
    if (running_.page != nullptr) {
      if (now - lastEndingStop_ > 1000) {
        lastEndingStop_ = now;
        if (!pressStop("ending")) PostMessageW(running_.page, WM_CLOSE, 0, 0);
      }
      return;
    }
    if (depth_ != 1 || endExpected_) return;
    endExpected_ = true;
    note("end of round: closing the main window");
    PostMessageW(mainWindow(), WM_CLOSE, 0, 0);
  }

  // --- the checks -----------------------------------------------------------------------------

  void checkRound() {
    // A box keeps its owner disabled, also while hidden (minimizing the main window hides every
    // other window).
    if (!messageBoxes().empty() || !hiddenMessageBoxes().empty() || endExpected_) return;
    for (const ToolWindowEntry& entry : toolWindowTable())
      if (entry.create != nullptr && !IsWindow(entry.window))
        fail("a tool window is gone (menu command " + std::to_string(entry.command) + ")");
    if (!IsWindow(mainWindow())) {
      fail("the main window is gone");
      return;
    }
    if (!IsWindow(ownerWindow())) fail("the owner window is gone");
    for (HWND w : programWindows()) {
      DWORD_PTR result = 0;
      if (!SendMessageTimeoutW(w, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &result))
        fail(describe(w) + " does not answer");
    }
    if (modalWindow() != nullptr) return;
    const HWND page = running_.page;
    if (page != nullptr) {
      for (HWND w : programWindows())
        if (w != page && IsWindowEnabled(w))
          fail(describe(w) + " is enabled while " + describe(page) + " computes");
      if (IsWindowVisible(page) && GetTickCount64() - running_.since > kStopOfferedAfterMs &&
          stopButtons(page).empty() && IsWindowEnabled(page))
        fail(describe(page) + " computes without offering Stop");
      return;
    }
    for (HWND w : programWindows()) {
      if (!IsWindowEnabled(w)) fail(describe(w) + " stays disabled after the computations ended");
      if (w != mainWindow() && !stopButtons(w).empty())
        fail(describe(w) + " offers Stop while nothing computes");
    }
    if (heapBase_ != nullptr && heapTop() != heapBase_)
      fail("the user-interface thread's number heap holds " +
           std::to_string(heapTop() - heapBase_) + " bytes while nothing computes");
    if (startedWithLanguage_ >= kLanguageEnglish && activeLanguage() != startedWithLanguage_)
      fail("the language in effect is not the one chosen");
  }

  void checkSettingsFile() {
    const std::filesystem::path file = folder_ / L"UserSettings_3.8.ini";
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
      fail("no settings file after the program ended");
      return;
    }
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bool allUsed = false;
    readSettingsText(bytes, &allUsed);
    if (bytes.size() < 2 || bytes[0] != '\xFF' || bytes[1] != '\xFE' || !allUsed)
      fail("the settings file is not well formed (" + std::to_string(bytes.size()) + " bytes)");
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
      if (entry.path().filename().u16string().find(u".bad") != std::u16string::npos)
        fail("the program kept its own settings file as unreadable");
  }

  // --- the actions ----------------------------------------------------------------------------

  void act() {
    Random r(master_.next());
    current_ = &r;
    if (running_.page != nullptr && r.chance(55)) {
      // Computing: mostly let it run, sometimes stop it.
      if (r.chance(12)) {
        if (pressStop("random")) count("stop");
      } else {
        count("wait");
        sleepUntil_ = GetTickCount64() + static_cast<ULONGLONG>(r.between(20, 400));
      }
      current_ = nullptr;
      return;
    }
    enum { kControl, kKeys, kType, kWindow, kMenu, kClose, kWait, kLanguage, kStop, kStart };
    const int weights[] = {430, 140, 110, 50, 80, 30, 60, 3, 30, 60};
    switch (r.weighted(weights)) {
      case kControl: controlAction(r); break;
      case kStart: startAction(r); break;
      case kKeys: keysAction(r); break;
      case kType: typeAction(r); break;
      case kWindow: windowAction(r); break;
      case kMenu: menuAction(r); break;
      case kClose: closeAction(r); break;
      case kWait:
        count("wait");
        sleepUntil_ = GetTickCount64() + static_cast<ULONGLONG>(r.between(5, 250));
        break;
      case kLanguage: languageAction(r); break;
      case kStop:
        if (pressStop("random")) count("stop");
        break;
    }
    current_ = nullptr;
  }

  std::vector<HWND> usableTops() {
    std::vector<HWND> tops;
    for (HWND w : programWindows())
      if (usableTop(w)) tops.push_back(w);
    return tops;
  }

  // A click on a window's caption: it becomes the active window.
  void activate(HWND top) {
    if (GetActiveWindow() != top) SetForegroundWindow(top);
  }

  // The usable windows other than the main window, whose only controls are its menu; the main
  // window itself when there is no other.
  std::vector<HWND> toolTops() {
    std::vector<HWND> tops = usableTops();
    if (tops.size() > 1) std::erase(tops, mainWindow());
    return tops;
  }

  void controlAction(Random& r) {
    const std::vector<HWND> tops = toolTops();
    if (tops.empty()) {
      count("idle");
      return;
    }
    const HWND top = r.of(tops);
    if (top == mainWindow()) {
      menuAction(r);
      return;
    }
    const std::vector<HWND> controls = usableControls(top);
    activate(top);
    if (controls.empty()) {
      count("click window");
      note("click into " + describe(top));
      clickSomewhere(top, r);
      return;
    }
    const HWND c = r.of(controls);
    note("control " + describe(c) + " in " + describe(top));
    ++figures.byWindow[windowName(top)];
    switch (kindOf(c)) {
      case Kind::kButton:
        count("button");
        if (r.chance(85)) {
          SendMessageW(c, BM_CLICK, 0, 0);
        } else {
          SetFocus(c);
          keystroke(VK_SPACE, L' ');
        }
        break;
      case Kind::kEdit:
        count("edit");
        clickSomewhere(c, r, r.chance(5));
        if (r.chance(60)) typeInto(r);
        else if (r.chance(50)) pressKeys(r);
        break;
      case Kind::kGrid:
        count("grid cell");
        clickSomewhere(c, r, r.chance(5));
        if (r.chance(70)) typeInto(r);
        if (r.chance(40)) pressKeys(r);
        break;
      case Kind::kCombo: {
        count("list choice");
        SetFocus(c);
        static const UINT kKeys[] = {VK_DOWN, VK_UP, VK_HOME, VK_END, VK_F4, VK_RETURN, VK_ESCAPE, VK_NEXT};
        for (int i = r.between(1, 3); i > 0 && GetFocus() != nullptr; --i) {
          const UINT key = kKeys[r.below(8)];
          keystroke(key, key == VK_RETURN ? 13 : key == VK_ESCAPE ? 27 : 0);
        }
        break;
      }
      case Kind::kList:
        count("list");
        clickSomewhere(c, r, r.chance(10));
        break;
      case Kind::kUpDown: {
        count("arrows");
        RECT client{};
        GetClientRect(c, &client);
        for (int i = r.between(1, 4); i > 0 && IsWindow(c); --i)
          click(c, client.right / 2, r.chance(50) ? client.bottom / 4 : client.bottom * 3 / 4);
        break;
      }
      case Kind::kTabs: {
        count("tab");
        const int tabs = static_cast<int>(SendMessageW(c, TCM_GETITEMCOUNT, 0, 0));
        RECT item{};
        if (tabs > 0 && SendMessageW(c, TCM_GETITEMRECT, static_cast<WPARAM>(r.below(tabs)),
                                     reinterpret_cast<LPARAM>(&item)))
          click(c, (item.left + item.right) / 2, (item.top + item.bottom) / 2);
        break;
      }
      case Kind::kTrackBar:
        count("track bar");
        SetFocus(c);
        pressKeys(r);
        break;
      case Kind::kSplitter: {
        count("splitter");
        RECT client{};
        GetClientRect(c, &client);
        const int x = client.right / 2, y = client.bottom / 2;
        SendMessageW(c, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        SendMessageW(c, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y + r.between(-300, 300)));
        SendMessageW(c, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        break;
      }
      case Kind::kNone: break;
    }
  }

  // The button that starts a page's computation, now and then after a plausible input in the
  // page's first edit box (the start number, the calculator's formula).
  void startAction(Random& r) {
    const std::u16string captions[] = {uiText(kSlotStart), uiText(kSlotSolve), u"="};
    std::vector<HWND> starts;
    for (HWND top : toolTops())
      for (HWND c : usableControls(top))
        if (kindOf(c) == Kind::kButton)
          for (const std::u16string& caption : captions)
            if (getWindowText16(c) == caption) starts.push_back(c);
    if (starts.empty()) {
      count("idle");
      return;
    }
    count("start");
    const HWND button = r.of(starts);
    const HWND top = GetAncestor(button, GA_ROOT);
    activate(top);
    if (r.chance(50)) {
      for (HWND c : usableControls(top))
        if (kindOf(c) == Kind::kEdit && !(GetWindowLongW(c, GWL_STYLE) & ES_READONLY)) {
          const std::u16string text = plausibleText(r);
          note("plausible \"" + shortText(text) + "\" into " + describe(c));
          SetFocus(c);
          SendMessageW(c, EM_SETSEL, 0, -1);
          typeText(text);
          break;
        }
    }
    note("start " + describe(button) + " in " + describe(top));
    SendMessageW(button, BM_CLICK, 0, 0);
  }

  void typeInto(Random& r) {
    const std::u16string text = randomText(r);
    // A box already holding a long text gets the new one in its place (see randomText).
    const HWND focus = GetFocus();
    if (focus != nullptr && GetWindowTextLengthW(focus) > 3000) SendMessageW(focus, EM_SETSEL, 0, -1);
    note("type \"" + shortText(text) + "\" into " + describe(GetFocus()));
    typeText(text);
    if (r.chance(30)) {
      const SpecialKey& k = specialKeys()[static_cast<std::size_t>(r.below(6))];  // Enter .. Delete
      note(std::string("key ") + k.name);
      keystroke(k.key, k.character, k.shift, k.ctrl);
    }
  }

  void pressKeys(Random& r) {
    for (int i = r.between(1, 4); i > 0 && GetFocus() != nullptr; --i) {
      const SpecialKey& k = r.of(specialKeys());
      note(std::string("key ") + k.name + " to " + describe(GetFocus()));
      keystroke(k.key, k.character, k.shift, k.ctrl);
    }
  }

  // Keys reach the focus only in a window a user can reach; otherwise a click on a window's
  // caption comes first.
  bool focusUsable(Random& r) {
    const HWND focus = GetFocus();
    const HWND root = focus != nullptr ? GetAncestor(focus, GA_ROOT) : nullptr;
    if (focus != nullptr && root != mainWindow() && usableTop(root) && reachable(focus)) return true;
    const std::vector<HWND> tops = toolTops();
    if (tops.empty()) return false;
    const HWND top = r.of(tops);
    note("activate " + describe(top));
    activate(top);
    return GetFocus() != nullptr;
  }

  void keysAction(Random& r) {
    count("keys");
    if (focusUsable(r)) pressKeys(r);
  }

  void typeAction(Random& r) {
    count("type");
    if (focusUsable(r)) typeInto(r);
  }

  void windowAction(Random& r) {
    std::vector<HWND> tops;
    for (HWND w : programWindows())
      if (IsWindowVisible(w) && IsWindowEnabled(w)) tops.push_back(w);
    if (tops.empty()) {
      count("idle");
      return;
    }
    const HWND top = r.of(tops);
    const LONG style = GetWindowLongW(top, GWL_STYLE);
    const int choice = r.below(100);
    if (IsIconic(top) || IsZoomed(top) ? choice < 50 : choice < 8) {
      count("restore");
      note("restore " + describe(top));
      ShowWindow(top, SW_RESTORE);
    } else if (choice < 60 && (style & WS_THICKFRAME)) {
      count("resize");
      const int width = r.chance(20) ? r.between(0, 200) : r.between(150, 1600);
      const int height = r.chance(20) ? r.between(0, 150) : r.between(100, 1100);
      note("resize " + describe(top) + " to " + std::to_string(width) + "x" + std::to_string(height));
      SetWindowPos(top, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    } else if (choice < 72 && (style & WS_MAXIMIZEBOX)) {
      count("maximize");
      note("maximize " + describe(top));
      ShowWindow(top, SW_MAXIMIZE);
    } else if (choice < 84 && (style & WS_MINIMIZEBOX)) {
      count("minimize");
      note("minimize " + describe(top));
      ShowWindow(top, SW_MINIMIZE);
    } else {
      count("move");
      const int x = r.between(-300, 1200), y = r.between(-100, 900);
      note("move " + describe(top));
      SetWindowPos(top, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
  }

  void menuAction(Random& r) {
    const HWND main = mainWindow();
    if (!usableTop(main)) {
      count("idle");
      return;
    }
    static const int kCommands[] = {kCommandCalculator, kCommandEquations,    kCommandLinear,
                                    kCommandPolynomials, kCommandPrimeNumbers, kCommandPrimeFactors,
                                    kCommandGraph,      kCommandOptions,      kCommandAbout,
                                    kCommandShowHelp,   kCommandExit};
    // ORV_MONKEY_GRAPH=0 leaves the graph window out.
    static const int graphWeight = envText("ORV_MONKEY_GRAPH") == "0" ? 0 : 12;
    const int weights[] = {12, 12, 12, 12, 12, 12, graphWeight, 6, 3, 2, 1};
    const int command = kCommands[r.weighted(weights)];
    count(command == kCommandExit ? "exit" : "menu");
    note("menu command " + std::to_string(command));
    if (command == kCommandExit) endExpected_ = true;
    activate(main);
    SendMessageW(main, WM_COMMAND, static_cast<WPARAM>(command), 0);
  }

  void closeAction(Random& r) {
    std::vector<HWND> tops = usableTops();
    if (tops.empty()) {
      count("idle");
      return;
    }
    HWND top = r.of(tops);
    if (top == mainWindow() && !r.chance(15)) return;  // ending the program: now and then
    count(top == mainWindow() ? "close program" : "close");
    note("close box of " + describe(top));
    if (top == mainWindow()) endExpected_ = true;
    activate(top);
    SendMessageW(top, WM_SYSCOMMAND, SC_CLOSE, 0);
  }

  // The options dialog's language page: a language chosen and OK pressed. A change asks to
  // restart, and the answer to that box decides.
  void languageAction(Random& r) {
    const HWND main = mainWindow();
    if (!usableTop(main)) {
      count("idle");
      return;
    }
    count("language");
    activate(main);
    SendMessageW(main, WM_COMMAND, kCommandOptions, 0);
    const OptionsWindowControls& o = optionsWindowControls();
    if (!usableTop(o.dialog)) return;
    RECT item{};
    if (SendMessageW(o.tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item)))
      click(o.tabs, (item.left + item.right) / 2, (item.top + item.bottom) / 2);
    const HWND choices[] = {o.languageAutomatic, o.languageEnglish, o.languageGerman};
    const HWND choice = choices[r.below(3)];
    note("language " + describe(choice));
    if (reachable(choice)) SendMessageW(choice, BM_CLICK, 0, 0);
    if (reachable(o.ok)) SendMessageW(o.ok, BM_CLICK, 0, 0);
  }

  Random master_;     // one draw per action, whatever the program does with it
  Random boxRandom_;  // when boxes are answered, and how
  long budget_;
  std::filesystem::path folder_;
  Random* current_ = nullptr;
  int depth_ = 0;
  ULONGLONG sleepUntil_ = 0;
  ULONGLONG lastEndingStop_ = 0;
  RunningWatch running_;
  std::map<HWND, ULONGLONG> answered_;
  std::set<HWND> shownBoxes_;  // boxes once shown: hidden again, they have ended
  HWND hiddenBox_ = nullptr;
  ULONGLONG hiddenSince_ = 0;
  unsigned char* heapBase_ = nullptr;
  bool endExpected_ = false;
  bool restartAnswered_ = false;
  std::uint32_t startedWithLanguage_ = 0;
  const char* lastKind_ = "other";
  std::string lastNote_;
};

void CALLBACK tickProc(HWND, UINT, UINT_PTR, DWORD) {
  if (gDriver != nullptr) gDriver->tick();
}

// --- the platform around the program ------------------------------------------------------------

std::atomic<long> gBrowserOpened{0};
void countBrowser(const char16_t*) { ++gBrowserOpened; }
void noInstance(const wchar_t*) {}  // the restart is the next runProgram of the round

std::filesystem::path gFolder;

// The open and save dialogs of the linear page: a random choice among good, bad and missing files.
bool fakeFileDialog(bool save, OPENFILENAMEW& dialog) {
  Random* r = gDriver != nullptr ? gDriver->actionRandom() : nullptr;
  if (r == nullptr || r->chance(25)) return false;  // cancelled
  static const wchar_t* const kOpen[] = {L"saved.csv", L"system.csv", L"garbage.csv", L"empty.csv",
                                         L"missing.csv", L"folder.csv", L"saved"};
  static const wchar_t* const kSave[] = {L"saved.csv", L"saved", L"readonly.csv",
                                         L"nofolder\\x.csv", L"folder.csv", L"saved.txt"};
  const std::wstring name =
      (gFolder / (save ? kSave[r->below(6)] : kOpen[r->below(7)])).wstring();
  if (name.size() + 1 > dialog.nMaxFile) return false;
  std::copy(name.begin(), name.end(), dialog.lpstrFile);
  dialog.lpstrFile[name.size()] = 0;
  dialog.nFilterIndex = static_cast<DWORD>(r->between(1, 2));
  return true;
}

void prepareFolder(const std::filesystem::path& folder, Random& r) {
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder / L"folder.csv");
  std::ofstream(folder / L"system.csv", std::ios::binary) << "a1;a2;a3;b\r\n1;2;3;4\r\n5;6;7;8\r\n9;10;12;1\r\n";
  std::ofstream(folder / L"empty.csv", std::ios::binary);
  {
    std::ofstream garbage(folder / L"garbage.csv", std::ios::binary);
    for (int i = r.between(1, 3000); i > 0; --i) garbage << static_cast<char>(r.below(256));
  }
  std::ofstream(folder / L"readonly.csv", std::ios::binary) << "a1;b\r\n1;2\r\n";
  SetFileAttributesW((folder / L"readonly.csv").c_str(), FILE_ATTRIBUTE_READONLY);
}

void removeFolder(const std::filesystem::path& folder) {
  SetFileAttributesW((folder / L"readonly.csv").c_str(), FILE_ATTRIBUTE_NORMAL);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

// Reports a user-interface thread that has not run the driver for too long.
class Watchdog {
 public:
  explicit Watchdog(ULONGLONG limitMs) : limit_(limitMs), thread_([this] { run(); }) {}
  ~Watchdog() {
    quit_ = true;
    thread_.join();
  }
  void arm(bool on) {
    gHeartbeat = GetTickCount64();
    uiThread_ = GetCurrentThreadId();
    armed_ = on;
  }

 private:
  void run() {
    while (!quit_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
      if (!armed_) continue;
      const ULONGLONG quiet = GetTickCount64() - gHeartbeat.load();
      if (quiet < limit_) continue;
      DWORD_PTR result = 0;
      const HWND main = mainWindow();
      const bool answers =
          main != nullptr &&
          SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, 2000, &result) != 0;
      journal().dump("hang: the user-interface thread has not run the test for " +
                     std::to_string(quiet / 1000) + " s; the main window " +
                     (answers ? "still answers (a loop that holds the input)" : "does not answer") +
                     "; " + stackOf(uiThread_));
      TerminateProcess(GetCurrentProcess(), 3);
    }
  }

  // Where the thread is: its instruction pointer and the words on its stack that point into the
  // program's code, innermost first (for addr2line -f -e on the test program).
  static std::string stackOf(DWORD threadId) {
    HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT, FALSE, threadId);
    if (thread == nullptr) return "no stack";
    std::string out = "stack:";
    if (SuspendThread(thread) != static_cast<DWORD>(-1)) {
      CONTEXT context{};
      context.ContextFlags = CONTEXT_FULL;
      if (GetThreadContext(thread, &context)) {
        // The program's code section.
        const auto image = reinterpret_cast<std::uintptr_t>(GetModuleHandleW(nullptr));
        const auto* header = reinterpret_cast<const IMAGE_NT_HEADERS*>(
            image + reinterpret_cast<const IMAGE_DOS_HEADER*>(image)->e_lfanew);
        std::uintptr_t base = 0, end = 0;
        const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(header);
        for (int n = 0; n < header->FileHeader.NumberOfSections; ++n, ++section)
          if (std::string_view(reinterpret_cast<const char*>(section->Name), 5) == ".text") {
            base = image + section->VirtualAddress;
            end = base + section->Misc.VirtualSize;
          }
        char word[24];
        std::snprintf(word, sizeof word, " %llx", static_cast<unsigned long long>(context.Rip));
        out += word;
        const auto* sp = reinterpret_cast<const std::uintptr_t*>(context.Rsp);
        for (int i = 0, found = 0; i < 4096 && found < 40; ++i) {
          MEMORY_BASIC_INFORMATION info{};
          if ((i & 511) == 0 && (!VirtualQuery(sp + i, &info, sizeof info) || info.State != MEM_COMMIT))
            break;
          if (sp[i] > base && sp[i] < end) {
            std::snprintf(word, sizeof word, " %llx", static_cast<unsigned long long>(sp[i]));
            out += word;
            ++found;
          }
        }
      }
      ResumeThread(thread);
    }
    CloseHandle(thread);
    return out;
  }

  ULONGLONG limit_;
  std::atomic<DWORD> uiThread_{0};
  std::atomic<bool> armed_{false};
  std::atomic<bool> quit_{false};
  std::thread thread_;
};

LONG WINAPI crashHandler(EXCEPTION_POINTERS* info) {
  char text[96];
  std::snprintf(text, sizeof text, "crash: exception 0x%08lX at %p",
                static_cast<unsigned long>(info->ExceptionRecord->ExceptionCode),
                info->ExceptionRecord->ExceptionAddress);
  journal().dump(text);
  return EXCEPTION_EXECUTE_HANDLER;
}

void abortHandler(int) {
  journal().dump("abort");
  TerminateProcess(GetCurrentProcess(), 3);
}

struct RoundResult {
  Figures figures;
  std::vector<std::string> failures;
};

// One round: the program started with a fresh settings folder, restarted whenever it ends,
// until the driver has made its actions and closed it.
RoundResult runRound(std::uint64_t seed, long actions, const std::string& reportFile) {
  guitest::ensureUiStarted();
  journal().beginRound(seed, reportFile);
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  gFolder = std::filesystem::path(temp) / (L"orv_monkey_" + std::to_wstring(GetCurrentProcessId()));
  Random setup(seed ^ 0x5EED);
  prepareFolder(gFolder, setup);
  // Whatever a window saves without asking where goes into the round's folder.
  wchar_t workingFolder[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, workingFolder);
  SetCurrentDirectoryW(gFolder.c_str());
  resetSettingsForTest();
  setSettingsPathForTest((gFolder / L"UserSettings_3.8.ini").u16string());
  setBrowserOpen(countBrowser);
  setInstanceStart(noInstance);
  setLinearFileDialog(fakeFileDialog);
  SetUnhandledExceptionFilter(crashHandler);
  std::signal(SIGABRT, abortHandler);

  Driver driver(seed, actions, gFolder);
  gDriver = &driver;
  {
    const int hangSeconds = std::atoi(envText("ORV_MONKEY_HANG_SECONDS").c_str());
    Watchdog watchdog(static_cast<ULONGLONG>(hangSeconds > 0 ? hangSeconds : 60) * 1000);
    while (true) {
      driver.programStarting();
      const UINT_PTR timer = SetTimer(nullptr, 0, 1, tickProc);
      watchdog.arm(true);
      const int code = runProgram(GetModuleHandleW(nullptr));
      watchdog.arm(false);
      KillTimer(nullptr, timer);
      closeProgramWindowsForTest();
      driver.programEnded(code);
      if (driver.done()) break;
    }
  }
  gDriver = nullptr;

  setLinearFileDialog(nullptr);
  setInstanceStart(nullptr);
  setBrowserOpen(nullptr);
  setSettingsPathForTest(u"");
  setErrorDisplay(nullptr);
  setLocaleSeparatorSource(nullptr);
  resetNumberTextSettings();
  clearAppError();
  resetSettingsForTest();
  selectLanguage(kLanguageEnglish);
  SetCurrentDirectoryW(workingFolder);
  removeFolder(gFolder);
  return {driver.figures, driver.failures};
}

std::string summary(const Figures& f, double seconds) {
  std::string s = std::to_string(f.actions) + " actions in " + std::to_string(static_cast<long>(seconds)) +
                  " s (" + std::to_string(static_cast<long>(f.actions * 60 / std::max(seconds, 1.0))) +
                  " a minute); " + std::to_string(f.starts) + " program starts, " +
                  std::to_string(f.languageRestarts) + " language restarts, " +
                  std::to_string(f.computations) + " computations, " + std::to_string(f.stops) +
                  " stops, " + std::to_string(f.boxes) + " message boxes\n  actions:";
  for (const auto& [kind, n] : f.byKind) s += " " + kind + "=" + std::to_string(n);
  s += "\n  control actions by window:";
  for (const auto& [window, n] : f.byWindow) s += " " + window + "=" + std::to_string(n);
  s += "\n  milliseconds:";
  for (const auto& [kind, n] : f.msByKind) s += " " + kind + "=" + std::to_string(n);
  std::vector<std::pair<long, std::string>> texts;
  for (const auto& [text, n] : f.boxTexts) texts.emplace_back(n, text);
  std::sort(texts.rbegin(), texts.rend());
  s += "\n  most frequent messages:";
  for (std::size_t i = 0; i < texts.size() && i < 12; ++i)
    s += "\n    " + std::to_string(texts[i].first) + "x " + texts[i].second;
  return s + "\n";
}

// The short round of `make test`: a fixed seed, some hundred actions.
TEST(Monkey, AFixedRoundThroughEveryWindow) {
  const auto begin = std::chrono::steady_clock::now();
  const RoundResult result = runRound(20270103, 600, "");
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  std::printf("%s", summary(result.figures, seconds).c_str());
  EXPECT_TRUE(result.failures.empty()) << result.failures.front();
  EXPECT_GT(result.figures.computations, 0);
  EXPECT_GT(result.figures.boxes, 0);
}

// The long run of `make monkey`: rounds with fresh seeds until ORV_MONKEY_MINUTES have passed,
// or the one round of ORV_MONKEY_SEED. Every failing round's seed goes to ORV_MONKEY_REPORT.
TEST(MonkeyRun, RandomRounds) {
  const std::string report = envText("ORV_MONKEY_REPORT");
  const std::string seedText = envText("ORV_MONKEY_SEED");
  const double minutes = std::atof(envText("ORV_MONKEY_MINUTES").c_str());
  const long asked = std::atol(envText("ORV_MONKEY_ACTIONS").c_str());
  const long actions = asked > 0 ? asked : 3000;
  if (seedText.empty() && minutes <= 0) GTEST_SKIP() << "ORV_MONKEY_MINUTES or ORV_MONKEY_SEED";
  std::uint64_t nextSeed = seedText.empty()
                               ? (static_cast<std::uint64_t>(GetTickCount64()) << 20) ^
                                     GetCurrentProcessId()
                               : std::strtoull(seedText.c_str(), nullptr, 10);
  const auto begin = std::chrono::steady_clock::now();
  auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  };
  Figures total;
  long rounds = 0, failed = 0;
  do {
    const std::uint64_t seed = nextSeed;
    Random next(seed);
    nextSeed = next.next() % 1000000000000ull;
    std::printf("round %ld seed=%llu\n", rounds + 1, static_cast<unsigned long long>(seed));
    std::fflush(stdout);
    const RoundResult result = runRound(seed, actions, report);
    total.add(result.figures);
    ++rounds;
    if (!result.failures.empty()) {
      ++failed;
      for (const std::string& f : result.failures) ADD_FAILURE() << "seed " << seed << ": " << f;
    }
    std::printf("round %ld done: %ld actions, %zu failures; %.0f s so far\n", rounds,
                result.figures.actions, result.failures.size(), elapsed());
    std::fflush(stdout);
  } while (seedText.empty() && elapsed() < minutes * 60);
  std::printf("MONKEY TOTAL: %ld rounds, %ld failed; %s", rounds, failed,
              summary(total, elapsed()).c_str());
}

// --- targeted sequences ---------------------------------------------------------------------

std::function<void()> gScript;
void CALLBACK scriptTick(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  if (HWND modal = modalWindow()) {  // the welcome box first
    PostMessageW(modal, WM_CLOSE, 0, 0);
    SetTimer(nullptr, 0, 20, scriptTick);
    return;
  }
  if (gScript) gScript();
  gScript = nullptr;
  if (IsWindow(mainWindow())) PostMessageW(mainWindow(), WM_CLOSE, 0, 0);
}

HWND toolWindowOf(int command) {
  for (const ToolWindowEntry& entry : toolWindowTable())
    if (entry.command == command) return entry.window;
  return nullptr;
}

void pump(DWORD ms) {
  const ULONGLONG end = GetTickCount64() + ms;
  MSG msg;
  while (GetTickCount64() < end) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
}

// Once, in German, Close in the linear window and then a click into the equations window ended
// the whole program without a message. The steps as a user takes them, in both languages and
// with the three ways to close the linear window; every window is there afterwards and the
// program ends only when its main window is closed.
TEST(Monkey, ClosingTheLinearWindowThenClickingIntoTheEquationsWindow) {
  guitest::ensureUiStarted();
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::filesystem::path folder = std::filesystem::path(temp) / L"orv_monkey_linear_close";
  std::filesystem::create_directories(folder);
  for (const char16_t* language : {u"German", u"English"})
    for (int way = 0; way < 3; ++way) {
      const std::u16string text = u"[options]\r\nlanguage = " + std::u16string(language) +
                                  u"\r\n[hints]\r\nshow_welcome_hint = 0\r\n";
      std::string bytes("\xFF\xFE", 2);
      for (char16_t c : text) bytes += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
      std::ofstream(folder / L"UserSettings_3.8.ini", std::ios::binary) << bytes;
      resetSettingsForTest();
      setSettingsPathForTest((folder / L"UserSettings_3.8.ini").u16string());
      setErrorDisplay(nullptr);
      bool checked = false;
      gScript = [&] {
        const HWND main = mainWindow();
        SendMessageW(main, WM_COMMAND, kCommandEquations, 0);
        SendMessageW(main, WM_COMMAND, kCommandLinear, 0);
        pump(100);
        const HWND linear = toolWindowOf(kCommandLinear);
        const HWND equations = toolWindowOf(kCommandEquations);
        SetActiveWindow(linear);
        if (way == 0) {
          for (HWND b : childrenOf(linear, L"button"))
            if (getWindowText16(b) == uiText(kSlotClose)) SendMessageW(b, BM_CLICK, 0, 0);
        } else if (way == 1) {
          SendMessageW(linear, WM_SYSCOMMAND, SC_CLOSE, 0);
        } else {
          keystroke(VK_ESCAPE, 27);
          if (IsWindowVisible(linear)) SendMessageW(linear, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        pump(100);
        EXPECT_FALSE(IsWindowVisible(linear));
        EXPECT_NE(GetActiveWindow(), ownerWindow());  // a hidden window would take the keys
        // A click into the equations window: it becomes active, then each of its controls.
        SetForegroundWindow(equations);
        Random r(static_cast<std::uint64_t>(way));
        for (HWND c : usableControls(equations)) {
          if (kindOf(c) == Kind::kButton) continue;  // Solve, Clear and Close do what they say
          clickSomewhere(c, r);
          pump(20);
        }
        clickSomewhere(equations, r);
        pump(100);
        EXPECT_TRUE(IsWindowVisible(main));
        EXPECT_TRUE(IsWindowVisible(equations));
        for (HWND w : programWindows()) EXPECT_TRUE(IsWindow(w));
        checked = true;
      };
      SetTimer(nullptr, 0, 50, scriptTick);
      EXPECT_EQ(runProgram(GetModuleHandleW(nullptr)), 0);
      closeProgramWindowsForTest();
      EXPECT_TRUE(checked) << "the program ended before its main window was closed";
    }
  setSettingsPathForTest(u"");
  setErrorDisplay(nullptr);
  setLocaleSeparatorSource(nullptr);
  resetNumberTextSettings();
  resetSettingsForTest();
  selectLanguage(kLanguageEnglish);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

}  // namespace
}  // namespace orv

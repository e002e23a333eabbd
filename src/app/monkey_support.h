#pragma once
// The pieces of the random-input test of the windows: a seeded generator whose stream is the same
// on every machine, the texts and keys a user might type, keystrokes and mouse clicks sent as the
// message loop would deliver them, the thread's message boxes read and answered, and the journal
// of the last actions that a failure prints, from the test itself, from a crash handler or from
// the watchdog thread.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "app/unicode.h"
#include "ui/window/soft_breaks.h"
#include "ui/window/window_library.h"
#include "ui/window/window_text.h"

namespace orv::monkey {

// splitmix64.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
  int between(int low, int high) { return low + below(high - low + 1); }
  bool chance(int percent) { return below(100) < percent; }
  template <typename T>
  const T& of(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(below(static_cast<int>(items.size())))];
  }
  // An index drawn with the given weights.
  template <std::size_t N>
  int weighted(const int (&weights)[N]) {
    int total = 0;
    for (int w : weights) total += w;
    int x = below(total);
    for (std::size_t i = 0; i < N; ++i) {
      if (x < weights[i]) return static_cast<int>(i);
      x -= weights[i];
    }
    return 0;
  }

 private:
  std::uint64_t state_;
};

// --- what a user types ----------------------------------------------------------------------------

inline std::u16string digitRun(Random& r, int count) {
  std::u16string s;
  s.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) s += static_cast<char16_t>(u'0' + r.below(10));
  return s;
}

// What a number field is usually given: a number or a short formula.
inline std::u16string plausibleText(Random& r) {
  static const std::vector<std::u16string> kOperators = {u"+", u"-", u"*", u"/", u"^"};
  static const std::vector<std::u16string> kFunctions = {u"sqrt(", u"sin(", u"ln(", u"fact(",
                                                         u"exp(", u"abs("};
  switch (r.below(7)) {
    case 0: return digitRun(r, r.between(1, 3));
    case 1: return digitRun(r, r.between(1, 25));
    case 2: return u"-" + digitRun(r, r.between(1, 4));
    case 3: return digitRun(r, r.between(1, 3)) + u"." + digitRun(r, r.between(1, 3));
    case 4: return digitRun(r, r.between(1, 4)) + r.of(kOperators) + digitRun(r, r.between(1, 3));
    case 5: return r.of(kFunctions) + digitRun(r, r.between(1, 3)) + u")";
    default: return u"2^" + digitRun(r, r.between(1, 3)) + u"-1";
  }
}

// Half plausible input, half nonsense: short formulas and numbers, sometimes odd characters,
// rarely something long or deeply nested. (Edit boxes that wrap lines lay out one long line in
// time that grows steeply with its length, so no piece is longer than 5,000 characters.)
inline std::u16string randomText(Random& r) {
  if (r.chance(45)) return plausibleText(r);
  static const std::vector<std::u16string> kOperators = {
      u"+", u"-", u"*", u"/", u"^", u"(", u")", u",", u".", u";", u"!", u"=", u"%", u" mod ",
      u"e", u"E-", u"i", u"'", u"\u202F"};
  static const std::vector<std::u16string> kNames = {
      u"sqrt(", u"sin(", u"cos(", u"tan(", u"ln(", u"log(", u"exp(", u"fact(", u"abs(",
      u"asin(", u"atan(", u"sinh(", u"gcd(", u"lcm(", u"bin(", u"sind(", u"cbrt(", u"sqrtc(",
      u"floor(", u"round(", u"pi", u"ans", u"x", u"var00", u"a", u"xyz", u"i"};
  static const std::vector<std::u16string> kOdd = {
      u"\u00E4", u"\u00DF", u"\u20AC", u"\u03C0", u"\u2212", u"\u00D7", u"\u00F7",
      u"\U0001F600", u"\uFFFD", u"\uFEFF", u"\t", u"\r\n", u"\"", u"\\", u"%s", u"%d", u"&&"};
  std::u16string s;
  const int pieces = r.chance(10) ? r.between(5, 40) : r.between(1, 6);
  for (int p = 0; p < pieces; ++p) {
    const int kind = r.below(100);
    if (kind < 36) {
      s += digitRun(r, r.between(1, 8));
    } else if (kind < 52) {
      s += r.of(kOperators);
    } else if (kind < 64) {
      s += r.of(kNames);
    } else if (kind < 69) {
      s += r.chance(50) ? u"0x" : u"0t";
      for (int i = r.between(1, 6); i > 0; --i) s += u"0123456789ABCDEFabcdef"[r.below(22)];
    } else if (kind < 73) {
      s += u' ';
    } else if (kind < 78) {
      for (int i = r.between(1, 4); i > 0; --i) s += static_cast<char16_t>(u'a' + r.below(26));
    } else if (kind < 83) {
      s += r.of(kOdd);
    } else if (kind < 86) {
      s += digitRun(r, r.between(20, 1300));
    } else if (kind < 87) {
      s += std::u16string(static_cast<std::size_t>(r.between(10, 300)), u'(');
    } else if (kind < 88) {
      s += digitRun(r, r.between(1300, 5000));
    } else {
      s += u"-";
      s += digitRun(r, r.between(1, 3));
    }
  }
  return s;
}

// --- input as the message loop delivers it --------------------------------------------------------

inline bool extendedKey(UINT key) {
  switch (key) {
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_HOME: case VK_END:
    case VK_PRIOR: case VK_NEXT: case VK_INSERT: case VK_DELETE:
      return true;
    default:
      return false;
  }
}

inline LPARAM keyFlags(UINT key, bool up) {
  const UINT scan = MapVirtualKeyW(key, 0 /* MAPVK_VK_TO_VSC */);
  LPARAM flags = 1 | static_cast<LPARAM>((scan & 0xFF) << 16);
  if (extendedKey(key)) flags |= 1 << 24;
  if (up) flags |= static_cast<LPARAM>(0xC0000000u);
  return flags;
}

// Shift and Ctrl as GetKeyState sees them, for the scope.
class Modifiers {
 public:
  Modifiers(bool shift, bool ctrl) {
    GetKeyboardState(saved_);
    BYTE state[256];
    CopyMemory(state, saved_, sizeof state);
    state[VK_SHIFT] = state[VK_LSHIFT] = shift ? 0x80 : 0;
    state[VK_CONTROL] = state[VK_LCONTROL] = ctrl ? 0x80 : 0;
    SetKeyboardState(state);
  }
  ~Modifiers() { SetKeyboardState(saved_); }
  Modifiers(const Modifiers&) = delete;
  Modifiers& operator=(const Modifiers&) = delete;

 private:
  BYTE saved_[256];
};

// Key-down and its character to the window that has the focus, key-up to the one that has it
// then: as TranslateMessage and the queue would deliver them.
inline void keystroke(UINT key, wchar_t character, bool shift = false, bool ctrl = false) {
  const Modifiers held(shift, ctrl);
  const HWND target = GetFocus();
  if (target == nullptr) return;
  SendMessageW(target, WM_KEYDOWN, key, keyFlags(key, false));
  if (character != 0 && IsWindow(target))
    SendMessageW(target, WM_CHAR, character, keyFlags(key, false));
  if (HWND now = GetFocus()) SendMessageW(now, WM_KEYUP, key, keyFlags(key, true));
}

inline void setClipboardText(const std::u16string& text) { copyTextToClipboard(nullptr, text); }

// Typed key by key (characters without a key arrive as an input method delivers them); a long
// text is pasted.
inline void typeText(const std::u16string& text) {
  if (text.size() > 120) {
    setClipboardText(text);
    keystroke('V', 0x16, false, true);
    return;
  }
  for (char16_t c : text) {
    if (GetFocus() == nullptr) return;
    if (c == u'\n') continue;
    if (c == u'\r') {
      keystroke(VK_RETURN, 13);
      continue;
    }
    const SHORT scan = VkKeyScanW(static_cast<wchar_t>(c));
    if (scan == -1 || (scan & 0x0600) != 0) {
      SendMessageW(GetFocus(), WM_CHAR, c, 1);
    } else {
      keystroke(static_cast<UINT>(scan & 0xFF), static_cast<wchar_t>(c), (scan & 0x100) != 0);
    }
  }
}

struct SpecialKey {
  UINT key;
  wchar_t character;
  bool shift, ctrl;
  const char* name;
};

inline const std::vector<SpecialKey>& specialKeys() {
  static const std::vector<SpecialKey> keys = {
      {VK_RETURN, 13, false, false, "Enter"},    {VK_ESCAPE, 27, false, false, "Escape"},
      {VK_TAB, 9, false, false, "Tab"},          {VK_TAB, 9, true, false, "Shift+Tab"},
      {VK_BACK, 8, false, false, "Backspace"},   {VK_DELETE, 0, false, false, "Delete"},
      {VK_LEFT, 0, false, false, "Left"},        {VK_RIGHT, 0, false, false, "Right"},
      {VK_UP, 0, false, false, "Up"},            {VK_DOWN, 0, false, false, "Down"},
      {VK_HOME, 0, false, false, "Home"},        {VK_END, 0, false, false, "End"},
      {VK_PRIOR, 0, false, false, "PageUp"},     {VK_NEXT, 0, false, false, "PageDown"},
      {VK_F1, 0, false, false, "F1"},            {VK_F4, 0, false, false, "F4"},
      {VK_SPACE, L' ', false, false, "Space"},   {'A', 1, false, true, "Ctrl+A"},
      {'C', 3, false, true, "Ctrl+C"},           {'V', 0x16, false, true, "Ctrl+V"},
      {'X', 0x18, false, true, "Ctrl+X"},        {'Z', 0x1A, false, true, "Ctrl+Z"},
      {VK_UP, 0, false, true, "Ctrl+Up"},        {VK_DOWN, 0, false, true, "Ctrl+Down"},
      {VK_RETURN, 10, false, true, "Ctrl+Enter"}, {VK_INSERT, 0, true, false, "Shift+Insert"},
  };
  return keys;
}

// A click at a point of a control's client area, with the move the pointer makes first.
inline void click(HWND control, int x, int y, bool twice = false) {
  const LPARAM at = MAKELPARAM(x, y);
  SendMessageW(control, WM_MOUSEMOVE, 0, at);
  if (!IsWindow(control)) return;
  SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
  if (IsWindow(control)) SendMessageW(control, WM_LBUTTONUP, 0, at);
  if (twice && IsWindow(control)) {
    SendMessageW(control, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    if (IsWindow(control)) SendMessageW(control, WM_LBUTTONUP, 0, at);
  }
}

inline void clickSomewhere(HWND control, Random& r, bool twice = false) {
  RECT client{};
  GetClientRect(control, &client);
  click(control, r.below(client.right + 1), r.below(client.bottom + 1), twice);
}

// --- message boxes --------------------------------------------------------------------------------

inline bool isMessageBox(HWND window) {
  return IsWindowVisible(window) && hasClass(window, L"#32770");
}

inline std::vector<HWND> threadWindows() {
  std::vector<HWND> all;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM list) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&all));
  return all;
}

// Boxes that exist but are not shown: those whose loop has not yet shown them (it does once the
// queue is first empty, which a driver acting on every tick of a short timer puts off, while
// the owner is already disabled), and those ended whose loop has not yet returned.
inline std::vector<HWND> hiddenMessageBoxes() {
  std::vector<HWND> hidden;
  for (HWND w : threadWindows())
    if (!IsWindowVisible(w) && hasClass(w, L"#32770")) hidden.push_back(w);
  return hidden;
}

inline std::vector<HWND> messageBoxes() {
  std::vector<HWND> boxes;
  for (HWND w : threadWindows())
    if (isMessageBox(w)) boxes.push_back(w);
  return boxes;
}

inline std::vector<HWND> childrenOf(HWND window, const wchar_t* className) {
  std::vector<HWND> found;
  for (HWND c = GetWindow(window, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
    if (className == nullptr || hasClass(c, className)) found.push_back(c);
  return found;
}

// The system's open and save dialogs are boxes too; unlike message boxes they hold a list of
// folders or file types.
inline bool isFileDialog(HWND box) {
  return !childrenOf(box, L"ComboBox").empty() || !childrenOf(box, L"ComboBoxEx32").empty();
}

inline std::u16string boxText(HWND box) {
  std::u16string text;
  for (HWND s : childrenOf(box, L"Static")) {
    const std::u16string part = getWindowText16(s);
    if (part.empty()) continue;
    if (!text.empty()) text += u' ';
    text += part;
  }
  return text;
}

// One of the box's buttons, pressed as a click would press it (the box's own loop handles it).
inline bool answerBox(HWND box, Random& r) {
  std::vector<HWND> buttons;
  for (HWND b : childrenOf(box, L"Button"))
    if (IsWindowVisible(b) && IsWindowEnabled(b)) buttons.push_back(b);
  if (buttons.empty()) return PostMessageW(box, WM_COMMAND, IDCANCEL, 0) != FALSE;
  const HWND b = r.of(buttons);
  return PostMessageW(box, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(b), BN_CLICKED),
                      reinterpret_cast<LPARAM>(b)) != FALSE;
}

// --- the journal ----------------------------------------------------------------------------------

// The seed of the round and its last actions, written out when something goes wrong. Read by
// the crash handler and the watchdog thread as well as by the test.
class Journal {
 public:
  void beginRound(std::uint64_t seed, const std::string& reportFile) {
    const std::lock_guard<std::mutex> lock(mutex_);
    seed_ = seed;
    report_ = reportFile;
    recent_.clear();
  }
  void note(std::string line) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (recent_.size() >= kKept) recent_.pop_front();
    recent_.push_back(std::move(line));
  }
  std::uint64_t seed() const { return seed_; }

  // The failure, the seed and the recent actions to standard error and, appended, to the report
  // file. The lock is only tried: a crash may come while the journal is being written.
  void dump(const std::string& reason) {
    const bool locked = mutex_.try_lock();
    std::string text = "MONKEY FAILURE seed=" + std::to_string(seed_) + ": " + reason + "\n";
    if (locked) {
      text += "  last actions, oldest first:\n";
      for (const std::string& line : recent_) text += "    " + line + "\n";
    }
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
    if (!report_.empty()) {
      if (FILE* f = std::fopen(report_.c_str(), "a")) {
        std::fputs(text.c_str(), f);
        std::fclose(f);
      }
    }
    if (locked) mutex_.unlock();
  }

 private:
  static constexpr std::size_t kKept = 120;
  std::mutex mutex_;
  std::deque<std::string> recent_;
  std::atomic<std::uint64_t> seed_{0};
  std::string report_;
};

inline Journal& journal() {
  static Journal j;
  return j;
}

inline std::string describe(HWND window) {
  if (window == nullptr) return "(none)";
  wchar_t className[64] = {};
  GetClassNameW(window, className, 64);
  std::string out = utf16ToUtf8(asU16(className));
  std::u16string caption = getWindowText16(window);
  if (caption.size() > 24) caption = caption.substr(0, 24) + u"...";
  if (!caption.empty()) out += " \"" + utf16ToUtf8(caption) + "\"";
  return out;
}

inline std::string shortText(const std::u16string& text) {
  std::u16string cut = text.size() > 40 ? text.substr(0, 40) : text;
  std::string out = utf16ToUtf8(cut);
  for (char& c : out)
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  if (text.size() > 40) out += "... (" + std::to_string(text.size()) + " characters)";
  return out;
}

}  // namespace orv::monkey

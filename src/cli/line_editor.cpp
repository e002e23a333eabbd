/*
 * Reads the lines of an interactive prompt, through libedit where ORV_HAVE_LIBEDIT is defined and
 * through std::getline otherwise. With libedit, read() leaves the prompt in a global and calls
 * el_gets, which calls back into promptText and readCharacter; the latter builds a character from
 * the bytes of readByte. A Ctrl-C seen there comes back to read() through a second global, as
 * el_gets reports no reason for a failure. These globals are shared by the editors of the process,
 * so two reads must not overlap. remember() extends the history and writes it out.
 */
#include "cli/line_editor.h"

#include <cstdlib>
#include <filesystem>

#include "cli/cli_common.h"

#ifdef ORV_HAVE_LIBEDIT
#include <histedit.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#endif

namespace orv {

std::string historyFilePath() {
  std::filesystem::path folder;
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // A relative XDG_DATA_HOME such as "data" is passed over in favour of HOME, so the history does
  // not depend on the working directory.
  if (data != nullptr && *data == '/')
    folder = data;
  else if (home != nullptr && *home != '\0')
    folder = std::filesystem::path(home) / ".local" / "share";
  else
    return {};
  return (folder / "orvandel" / "history").string();
}

#ifdef ORV_HAVE_LIBEDIT

namespace {

constexpr int kHistorySize = 1000;

bool gReadInterrupted = false;
const char* gPrompt = "";

extern "C" char* promptText(EditLine*) {
  return const_cast<char*>(gPrompt);
}

// One byte of standard input; 0 at its end, -1 on an error or at Ctrl-C. A Ctrl-C that comes
// between two reads interrupts none, so the wait for input looks at the flag now and then.
int readByte(unsigned char& byte) {
  for (;;) {
    if (InterruptGuard::takeInterrupt()) {
      gReadInterrupted = true;
      return -1;
    }
    pollfd input{STDIN_FILENO, POLLIN, 0};
    // The wait ends after 50 ms at the latest, which bounds how long a Ctrl-C that arrived just
    // before it goes unnoticed.
    if (::poll(&input, 1, 50) <= 0) continue;  // nothing yet, or a signal
    const ssize_t n = ::read(STDIN_FILENO, &byte, 1);
    if (n == 1) return 1;
    if (n == 0) return 0;
    if (errno != EINTR) return -1;
    if (InterruptGuard::takeInterrupt()) {
      gReadInterrupted = true;
      return -1;
    }
  }
}

// libedit's own reader retries a read that a signal interrupted; this one gives up, so that
// Ctrl-C drops the line typed. UTF-8 in, one character out.
extern "C" int readCharacter(EditLine*, wchar_t* c) {
  unsigned char b = 0;
  int r = readByte(b);
  if (r <= 0) return r;
  int more = b < 0x80             ? 0
             : (b & 0xE0) == 0xC0 ? 1
             : (b & 0xF0) == 0xE0 ? 2
             : (b & 0xF8) == 0xF0 ? 3
                                  : -1;
  if (more < 0) {
    *c = L'?';
    return 1;
  }
  // The mask keeps the payload bits of the lead byte. For the bytes E2 82 AC, more is 2 and the
  // mask 0x0F: the code goes from 0x2 to 0x82 to 0x20AC.
  std::uint32_t code = more == 0 ? b : b & (0x3F >> more);
  for (int i = 0; i < more; ++i) {
    r = readByte(b);
    if (r <= 0) return r;
    code = (code << 6) | (b & 0x3F);
  }
  *c = static_cast<wchar_t>(code);
  return 1;
}

}  // namespace

struct LineEditor::Editor {
  EditLine* el = nullptr;
  History* history = nullptr;
  std::string path;

  Editor(const char* name) {
    el = el_init(name, stdin, stdout, stderr);
    history = history_init();
    // path stays empty on this way out, which turns save() into a no-op.
    if (el == nullptr || history == nullptr) return;
    HistEvent ev;
    ::history(history, &ev, H_SETSIZE, kHistorySize);
    ::history(history, &ev, H_SETUNIQUE, 1);
    el_set(el, EL_EDITOR, "emacs");
    el_set(el, EL_PROMPT, promptText);
    el_set(el, EL_HIST, ::history, history);
    el_set(el, EL_GETCFN, readCharacter);
    // Comes after the settings above so that the user's file can override them, for example the
    // emacs key bindings.
    el_source(el, nullptr);  // the user's ~/.editrc
    path = historyFilePath();
    if (!path.empty()) ::history(history, &ev, H_LOAD, path.c_str());
  }
  ~Editor() {
    // The line editor was given the history to use, so it is ended first.
    if (el != nullptr) el_end(el);
    if (history != nullptr) history_end(history);
  }

  // The history file is replaced only by a complete one.
  void save() {
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    const std::string temporary = path + ".tmp";
    HistEvent ev;
    if (::history(history, &ev, H_SAVE, temporary.c_str()) < 0) return;
    std::filesystem::rename(temporary, path, ec);
  }
};

LineEditor::LineEditor(std::istream& in, std::ostream& out)
    : in_(in), out_(out), editor_(std::make_unique<Editor>("orvandel")) {}

LineEditor::~LineEditor() = default;

LineEditor::Read LineEditor::read(const char* prompt, std::string& line) {
  if (editor_->el == nullptr) return Read::End;
  // libedit writes to the C stdout, so text still held in the stream has to go out before the
  // prompt.
  out_.flush();
  gPrompt = prompt;
  gReadInterrupted = false;
  int count = 0;
  const char* text = el_gets(editor_->el, &count);
  if (text == nullptr || count <= 0) {
    if (gReadInterrupted) {
      el_reset(editor_->el);
      return Read::Interrupted;
    }
    return Read::End;
  }
  line.assign(text, static_cast<std::size_t>(count));
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return Read::Line;
}

void LineEditor::remember(const std::string& line) {
  HistEvent ev;
  ::history(editor_->history, &ev, H_ENTER, line.c_str());
  // Saving after every line keeps the file current even if the process is killed later.
  editor_->save();
}

#else

// The unique_ptr member needs a complete type to be destroyed, even though it stays null here.
struct LineEditor::Editor {};

LineEditor::LineEditor(std::istream& in, std::ostream& out) : in_(in), out_(out) {}
LineEditor::~LineEditor() = default;

LineEditor::Read LineEditor::read(const char* prompt, std::string& line) {
  out_ << prompt;
  out_.flush();
  if (std::getline(in_, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return InterruptGuard::takeInterrupt() ? Read::Interrupted : Read::Line;
  }
  if (InterruptGuard::takeInterruptAfterRead()) {
    // The interrupted read left the stream in a failed state, in which the next getline would fail
    // at once.
    in_.clear();
    return Read::Interrupted;
  }
  return Read::End;
}

void LineEditor::remember(const std::string&) {}

#endif

}  // namespace orv

#pragma once
// The input line of the interactive calculator: libedit's line editing with a history kept in
// the user's data folder where the build has libedit, plain lines with a prompt elsewhere (the
// Windows console, where the console itself edits the line).
#include <istream>
#include <memory>
#include <ostream>
#include <string>

namespace orv {

class LineEditor {
 public:
  LineEditor(std::istream& in, std::ostream& out);
  ~LineEditor();
  LineEditor(const LineEditor&) = delete;
  LineEditor& operator=(const LineEditor&) = delete;

  enum class Read { Line, Interrupted, End };
  // One line without its end; Interrupted when Ctrl-C came while it was typed, End at the end
  // of input (Ctrl-D).
  Read read(const char* prompt, std::string& line);
  // Adds a line to the history, which is saved as it grows.
  void remember(const std::string& line);

  struct Editor;

 private:
  std::istream& in_;
  std::ostream& out_;
  std::unique_ptr<Editor> editor_;
};

// $XDG_DATA_HOME/orvandel/history, else ~/.local/share/orvandel/history; empty without a home.
std::string historyFilePath();

}  // namespace orv

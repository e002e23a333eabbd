#pragma once
// Runs the command-line tool in-process with captured streams (standard input given as a text),
// then puts every process-wide setting a command may change back to its start-up value, so tests
// do not leak into each other.
#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/app_error.h"
#include "app/ui_text.h"
#include "cli/cli.h"
#include "numbers/decimal/context.h"
#include "numbers/decimal/number_text.h"
#include "numbers/integer/width.h"

namespace orv::test {

struct CliRun {
  int status;
  std::string out, err;
};

// Runs the tool with standard input read from input and standard output into out.
inline int runCliWithInput(const std::vector<std::string_view>& args, std::streambuf& input,
                           std::ostream& out, std::ostream& err) {
  std::streambuf* const standardInput = std::cin.rdbuf(&input);
  const int status = runCli(args, out, err);
  std::cin.rdbuf(standardInput);
  std::cin.clear();
  resetIntegerWidth();
  resetArithmeticContext();
  resetNumberTextSettings();
  selectLanguage(kLanguageEnglish);
  clearAppError();
  return status;
}

inline int runCliWith(const std::vector<std::string_view>& args, const std::string& input,
                      std::ostream& out, std::ostream& err) {
  std::istringstream in(input);
  return runCliWithInput(args, *in.rdbuf(), out, err);
}

inline CliRun runCliCaptured(const std::vector<std::string_view>& args,
                             const std::string& input = "") {
  std::ostringstream out, err;
  const int status = runCliWith(args, input, out, err);
  return {status, out.str(), err.str()};
}

#ifndef _WIN32
// Presses Ctrl-C once from a thread of its own, delay after the tool has taken the signal over
// (its handler installed), unless the tool has given it back by then; ending its scope ends the
// watch, pressed or not.
class CtrlCOnceListening {
 public:
  explicit CtrlCOnceListening(std::chrono::milliseconds delay)
      : thread_([this, delay] {
          while (!done_.load()) {
            if (listening()) {
              std::this_thread::sleep_for(delay);
              if (listening()) std::raise(SIGINT);
              return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
          }
        }) {}
  ~CtrlCOnceListening() {
    done_.store(true);
    thread_.join();
  }
  CtrlCOnceListening(const CtrlCOnceListening&) = delete;
  CtrlCOnceListening& operator=(const CtrlCOnceListening&) = delete;

 private:
  static bool listening() {
    struct sigaction current {};
    sigaction(SIGINT, nullptr, &current);
    return current.sa_handler != SIG_DFL;
  }

  std::atomic<bool> done_{false};
  std::thread thread_;
};
#endif

}  // namespace orv::test

#pragma once
// Runs the command-line tool in-process with captured streams (standard input given as a text),
// then puts every process-wide setting a command may change back to its start-up value, so tests
// do not leak into each other.
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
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

}  // namespace orv::test

#pragma once
// Runs the command-line tool in-process with captured streams, then puts every process-wide
// setting a command may change back to its start-up value, so tests do not leak into each other.
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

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

inline CliRun runCliCaptured(const std::vector<std::string_view>& args) {
  std::ostringstream out, err;
  const int status = runCli(args, out, err);
  resetIntegerWidth();
  resetArithmeticContext();
  resetNumberTextSettings();
  selectLanguage(kLanguageEnglish);
  return {status, out.str(), err.str()};
}

}  // namespace orv::test

// `orvandel linear`: loads a CSV file as the page's Load does, optionally writes it back as its
// Save does, and prints the result text of Solve. Errors are the page's messages.
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/app_error.h"
#include "app/ui_text.h"
#include "app/unicode.h"
#include "cli/cli_common.h"
#include "cli/cli_options.h"
#include "cli/cli_output.h"
#include "tools/linear/linear.h"

namespace orv {
namespace {

struct LinearOptions {
  NumberType type = NumberType::Real;
  std::int64_t digits = 10;
  std::string save;
  std::string file;
  bool group = false;
  bool json = false;
};

// Whether both names lead to one existing file, however they are spelled.
bool sameFile(const std::u16string& a, const std::u16string& b) {
  // An empty name stands for an unknown source, which matches nothing.
  if (a.empty() || b.empty()) return false;
  std::error_code ec;
  // With ec given, a failure such as an output file that does not exist yet returns false instead
  // of throwing.
  return std::filesystem::equivalent(std::filesystem::path(a), std::filesystem::path(b), ec);
}

int runLinear(LinearOptions& o, CliIo& io) {
  const std::string file = o.file.empty() ? std::string("-") : operandText(o.file);
  LinearPage page;
  page.numberType = o.type;
  page.digits = o.digits;
  page.groupDigits = o.group;
#ifdef _WIN32
  std::u16string loadedFrom;
#else
  std::u16string loadedFrom = u"/dev/stdin";  // the file standard input was redirected from
#endif
  if (file == "-") {
    // Read as the reader wants it: not past the first byte that makes it no system.
    clearAppError();
    LinearCsvReader reader;
    char block[256];
    bool more = true;
    while (more && (io.in.read(block, sizeof block) || io.in.gcount() > 0))
      more = feedLinearCsv(reader, reinterpret_cast<const unsigned char*>(block),
                           static_cast<std::size_t>(io.in.gcount()));
    if (more && inputFailed(io.in))
      raiseAppError(kAppErrFileAccess, u"-");
    else
      takeLinearCsv(page, reader, u"-");
  } else {
    std::optional<std::u16string> name = utf8ToUtf16(file);
    if (!name) return usageError(io.err, "linear", cliText(CliText::kLinearNameNotUtf8));
    loadLinearCsv(page, *name);
    loadedFrom = *name;
  }
  if (reportPendingError(io, o.json, "linear", file) != kExitOk) return kExitFailure;
  if (!o.save.empty()) {
    std::optional<std::u16string> save = utf8ToUtf16(o.save);
    if (!save) return usageError(io.err, "linear", cliText(CliText::kLinearNameNotUtf8));
    if (linearCellsCut(page) && sameFile(loadedFrom, linearSaveName(*save))) {
      io.err << "orvandel linear: "
             << cliTextWith(CliText::kLinearCutFields, std::to_string(kLinearFieldMaxLength))
             << '\n';
      return kExitFailure;
    }
    saveLinearCsv(page, *save);
    if (reportPendingError(io, o.json, "linear", file) != kExitOk) return kExitFailure;
  }
  solveLinearPage(page);
  if (o.json)
    writePageJson(io.out, "linear", file, page.result);
  else
    writePageText(io.out, page.result);
  // What the file holds is data, not an operand: its faults are failures (1).
  return reportPendingError(io, o.json, "linear", file) != kExitOk ? kExitFailure : kExitOk;
}

}  // namespace

CommandRun declareLinearCommand(CLI::App& command) {
  auto o = std::make_shared<LinearOptions>();
  command.footer(cliText(CliText::kLinearFooter));
  addTypeOption(command, o->type, {NumberType::Real, NumberType::Complex, NumberType::Rational});
  addDigitsOption(command, o->digits, 5, 1000);
  addGroupOption(command, o->group);
  command.add_option("--save", o->save, cliText(CliText::kLinearSave))->option_text("OUT.csv");
  addJsonOption(command, o->json);
  command.add_option("FILE", o->file, cliText(CliText::kLinearFile));
  return [o](CliIo& io) { return runLinear(*o, io); };
}

}  // namespace orv

// `orvandel linear`: loads a CSV file as the page's Load does, optionally writes it back as its
// Save does, and prints the result text of Solve. Errors are the page's messages.
#include "cli/linear_cli.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "app/app_error.h"
#include "app/ui_text.h"
#include "app/unicode.h"
#include "cli/cli_common.h"
#include "tools/linear/linear.h"

namespace orv {
namespace {

// The help text is in two parts because the shared --type line goes between them; its column 32
// matches the descriptions in the second part.
constexpr const char* kUsage =
    "Usage: orvandel linear [options] FILE.csv\n"
    "Solves the system of linear equations in FILE.csv (\"-\" reads standard input).\n"
    "Options:\n";
constexpr const char* kUsageOptions =
    "  --digits D                    precision, 5..1000 digits (default 10)\n"
    "  --lang en|de                  language of the texts\n"
    "  --save OUT.csv                write the loaded system (\".csv\" added without extension)\n";

struct LinearOptions {
  NumberType type = NumberType::Real;
  std::int64_t digits = 10;
  // 0 means that --lang was not given.
  std::uint32_t language = 0;
  std::optional<std::u16string> save;
  // Only a view of the argument, so the arguments must outlive these options.
  std::optional<std::string_view> file;
};

// Returns the first problem as text, or nothing when o is complete; on a problem o may be partly
// filled.
std::optional<std::string> parseOptions(CliArgs args, LinearOptions& o) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    // Only two dashes make an option, so "-" and a name such as "-x" both count as the file.
    if (a == "-" || !a.starts_with("--")) {
      if (o.file) return "more than one file given";
      o.file = a;
      continue;
    }
    if (i + 1 >= args.size()) return "option '" + std::string(a) + "' needs a value";
    // Each option takes one value, and stepping i past it keeps the value from being read as the
    // file name.
    const std::string_view v = args[++i];
    const std::string bad = "invalid value '" + std::string(v) + "' for " + std::string(a);
    std::string problem;
    if (a == "--type") {
      const std::optional<NumberType> type = readTypeOption(v, false, problem);
      if (!type) return problem;
      o.type = *type;
    } else if (a == "--digits") {
      const std::optional<std::int64_t> n = readDigitsOption(v, 5, 1000, problem);
      if (!n) return problem;
      o.digits = *n;
    } else if (a == "--lang") {
      const std::optional<std::uint32_t> language = readLanguageOption(v, problem);
      if (!language) return problem;
      o.language = *language;
    } else if (a == "--save") {
      std::optional<std::u16string> name = utf8ToUtf16(v);
      if (!name || name->empty()) return bad;
      o.save = *name;
    } else {
      return "unknown option '" + std::string(a) + "'";
    }
  }
  if (!o.file) return "no file given";
  return std::nullopt;
}

// Whether both names lead to one existing file, however they are spelled.
bool sameFile(const std::u16string& a, const std::u16string& b) {
  // An empty name stands for an unknown source, which matches nothing.
  if (a.empty() || b.empty()) return false;
  std::error_code ec;
  // With ec given, a failure such as an output file that does not exist yet returns false instead
  // of throwing.
  return std::filesystem::equivalent(std::filesystem::path(a), std::filesystem::path(b), ec);
}

}  // namespace

// Runs in a fixed order: options, load, check of the save target, save, solve. The input stream is
// a parameter, so "-" reads whatever the caller passes in.
int runLinear(CliArgs args, std::istream& input, std::ostream& out, std::ostream& err) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << kUsage << typeOptionHelp(false, 32) << kUsageOptions;
    return kExitOk;
  }
  LinearOptions o;
  if (std::optional<std::string> problem = parseOptions(args, o)) {
    err << "orvandel linear: " << *problem << " (try 'orvandel linear --help')\n";
    return kExitUsage;
  }
  // Without --lang a language already active stays; the automatic choice is made only when there
  // is none.
  if (o.language != 0) {
    selectLanguage(o.language);
  } else if (activeLanguage() == 0) {
    selectLanguage(kLanguageAutomatic);
  }
  LinearPage page;
  page.numberType = o.type;
  page.digits = o.digits;
#ifdef _WIN32
  std::u16string loadedFrom;
#else
  // Lets the check before saving notice that "- --save a.csv" was fed from a.csv itself.
  std::u16string loadedFrom = u"/dev/stdin";  // the file standard input was redirected from
#endif
  if (*o.file == "-") {
    // Read as the reader wants it: not past the first byte that makes it no system.
    clearAppError();
    LinearCsvReader reader;
    char block[256];
    // The last block is usually short: read then fails, but gcount still tells how many bytes
    // came, so 600 bytes arrive as 256, 256 and 88. more turns false as soon as the reader wants
    // nothing further.
    bool more = true;
    while (more && (input.read(block, sizeof block) || input.gcount() > 0))
      more = feedLinearCsv(reader, reinterpret_cast<const unsigned char*>(block),
                           static_cast<std::size_t>(input.gcount()));
    // A read error matters only if the reader still wanted data; half a system is then not passed
    // to the page.
    if (more && inputFailed(input))
      raiseAppError(kAppErrFileAccess, u"-");
    else
      takeLinearCsv(page, reader, u"-");
  } else {
    std::optional<std::u16string> name = utf8ToUtf16(*o.file);
    if (!name) {
      err << "orvandel linear: the file name is not UTF-8\n";
      return kExitUsage;
    }
    loadLinearCsv(page, *name);
    loadedFrom = *name;
  }
  // Both ways of loading report through the pending error, so one check serves them.
  if (printPendingError(err)) return kExitFailure;
  // Compares with the name that will really be written, and must come before the save, which would
  // overwrite the uncut fields. Saving cut fields to another file is allowed.
  if (o.save && linearCellsCut(page) && sameFile(loadedFrom, linearSaveName(*o.save))) {
    err << "orvandel linear: fields longer than " << kLinearFieldMaxLength
        << " characters were cut on loading; saving onto the file loaded would lose them\n";
    return kExitFailure;
  }
  // Saving comes before solving, so the file is written even if the system cannot be solved.
  if (o.save) {
    saveLinearCsv(page, *o.save);
    if (printPendingError(err)) return kExitFailure;
  }
  solveLinearPage(page);
  writePageText(out, page.result);
  // The result text is printed first; an error left by solving then decides the status.
  return printPendingError(err) ? kExitFailure : kExitOk;
}

int runLinearCommand(CliArgs args, std::ostream& out, std::ostream& err) {
  return runLinear(args, std::cin, out, err);
}

}  // namespace orv

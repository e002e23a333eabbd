// `orvandel linear`: loads a CSV file as the page's Load does, optionally writes it back as its
// Save does, and prints the result text of Solve. Errors are the page's messages.
#include "cli/linear_cli.h"

#include <iostream>
#include <optional>
#include <string>

#include "app/app_error.h"
#include "app/ui_text.h"
#include "app/unicode.h"
#include "numbers/decimal/context.h"
#include "numbers/integer/width.h"
#include "tools/linear/linear.h"

namespace orv {
namespace {

constexpr const char* kUsage =
    "Usage: orvandel linear [options] FILE.csv\n"
    "Solves the system of linear equations in FILE.csv (\"-\" reads standard input).\n"
    "Options:\n"
    "  --type rational|real|complex  number type (default real)\n"
    "  --digits D                    precision, 5..1000 digits (default 10)\n"
    "  --lang en|de                  language of the texts\n"
    "  --save OUT.csv                write the loaded system (\".csv\" added without extension)\n";

struct LinearOptions {
  NumberType type = NumberType::Real;
  std::int64_t digits = 10;
  std::uint32_t language = 0;
  std::optional<std::u16string> save;
  std::optional<std::string_view> file;
};

std::optional<std::string> parseOptions(CliArgs args, LinearOptions& o) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    if (a == "-" || !a.starts_with("--")) {
      if (o.file) return "more than one file given";
      o.file = a;
      continue;
    }
    if (i + 1 >= args.size()) return "option '" + std::string(a) + "' needs a value";
    const std::string_view v = args[++i];
    const std::string bad = "invalid value '" + std::string(v) + "' for " + std::string(a);
    if (a == "--type") {
      if (v == "rational") o.type = NumberType::Rational;
      else if (v == "real") o.type = NumberType::Real;
      else if (v == "complex") o.type = NumberType::Complex;
      else return bad;
    } else if (a == "--digits") {
      std::int64_t n = 0;
      if (v.empty() || v.size() > 4) return bad;
      for (char c : v) {
        if (c < '0' || c > '9') return bad;
        n = n * 10 + (c - '0');
      }
      if (n < 5 || n > 1000) return bad;
      o.digits = n;
    } else if (a == "--lang") {
      if (v == "en") o.language = kLanguageEnglish;
      else if (v == "de") o.language = kLanguageGerman;
      else return bad;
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

// Restores the process-wide settings the command changes, for callers that go on (tests).
class LinearContextScope {
 public:
  LinearContextScope() : decimal_(gDecimal), integer_(gInteger), language_(activeLanguage()) {}
  ~LinearContextScope() {
    gDecimal = decimal_;
    gInteger = integer_;
    if (language_ != 0 && language_ != activeLanguage()) selectLanguage(language_);
    clearAppError();
  }
  LinearContextScope(const LinearContextScope&) = delete;
  LinearContextScope& operator=(const LinearContextScope&) = delete;

 private:
  DecimalContext decimal_;
  IntegerContext integer_;
  std::uint32_t language_;
};

}  // namespace

int runLinear(CliArgs args, std::istream& input, std::ostream& out, std::ostream& err) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << kUsage;
    return kExitOk;
  }
  LinearOptions o;
  if (std::optional<std::string> problem = parseOptions(args, o)) {
    err << "orvandel linear: " << *problem << " (try 'orvandel linear --help')\n";
    return kExitUsage;
  }
  LinearContextScope scope;
  if (o.language != 0) {
    selectLanguage(o.language);
  } else if (activeLanguage() == 0) {
    selectLanguage(kLanguageAutomatic);
  }
  LinearPage page;
  page.numberType = o.type;
  page.digits = o.digits;
  if (*o.file == "-") {
    std::string bytes;
    char block[256];
    while (input.read(block, sizeof block) || input.gcount() > 0)
      bytes.append(block, static_cast<std::size_t>(input.gcount()));
    if (input.bad()) {
      clearAppError();
      raiseAppError(kAppErrFileAccess, u"-");
    } else {
      loadLinearCsvBytes(page, bytes, u"-");
    }
  } else {
    std::optional<std::u16string> name = utf8ToUtf16(*o.file);
    if (!name) {
      err << "orvandel linear: the file name is not UTF-8\n";
      return kExitUsage;
    }
    loadLinearCsv(page, *name);
  }
  if (printPendingError(err)) return kExitFailure;
  if (o.save) {
    saveLinearCsv(page, *o.save);
    if (printPendingError(err)) return kExitFailure;
  }
  solveLinearPage(page);
  writePageText(out, page.result);
  return printPendingError(err) ? kExitFailure : kExitOk;
}

int runLinearCommand(CliArgs args, std::ostream& out, std::ostream& err) {
  return runLinear(args, std::cin, out, err);
}

}  // namespace orv

/*
 * Picks the subcommand named by the first argument, runs it and turns the outcome into an exit
 * status. runCli hands the arguments to dispatch, which answers the general options itself or
 * looks the name up in kCommands, the table that the help text is also printed from. Afterwards
 * runCli checks the output stream, so a command need not report failed writes itself. Two helpers
 * write UTF-16 page text and pending errors as UTF-8.
 */
#include "cli/cli.h"

#include <iomanip>

#include "app/app_error.h"
#include "app/unicode.h"
#include "app/version.h"
#include "cli/calc_cli.h"

namespace orv {

// Each tool's subcommand lives in a file of its own.
int runEquationCommand(CliArgs args, std::ostream& out, std::ostream& err);
int runPrimesCommand(CliArgs args, std::ostream& out, std::ostream& err);
int runFactorsCommand(CliArgs args, std::ostream& out, std::ostream& err);
int runPolyCommand(CliArgs args, std::ostream& out, std::ostream& err);
int runLinearCommand(CliArgs args, std::ostream& out, std::ostream& err);

namespace {

// The help lists the commands in this order and pads names to 10 columns; a name that long would
// run into its summary.
constexpr CliCommand kCommands[] = {
    {"calc", "scientific calculator: evaluate formulas", runCalcCommand},
    {"equation", "roots of an algebraic equation of degree 1 to 10", runEquationCommand},
    {"linear", "solve a system of linear equations loaded from a CSV file", runLinearCommand},
    {"primes", "prime number test, next prime, primes in an interval", runPrimesCommand},
    {"factors", "prime factors, divisors and their number", runFactorsCommand},
    {"poly", "sum, difference, product, quotient with remainder and power of polynomials",
     runPolyCommand},
};

void printHelp(std::ostream& out) {
  out << kVersionText << " - mathematics workbench\n"
      << "\n"
      << "Usage: orvandel [--help | --version]\n"
      << "       orvandel COMMAND [ARGUMENTS...]\n";
  bool any = false;
  for (const CliCommand& c : kCommands) {
    if (!any) out << "\nCommands:\n";
    any = true;
    out << "  " << std::left << std::setw(10) << c.name << c.summary << '\n';
  }
  out << "\nOptions:\n"
      << "  --help     show this text\n"
      << "  --version  show the version\n";
}

}  // namespace

void writePageText(std::ostream& out, std::u16string_view text) {
  std::string utf8 = utf16ToUtf8(text);
  // Leaves bare line feeds from CR LF text. Erasing after the conversion is harmless, as no
  // multi-byte UTF-8 sequence contains the byte 0x0D.
  std::erase(utf8, '\r');
  out << utf8;
}

bool printPendingError(std::ostream& err) {
  ErrorMessage message;
  if (!takePendingError(message)) return false;
  err << utf16ToUtf8(message.title) << ": " << utf16ToUtf8(message.text) << '\n';
  return true;
}

namespace {

int dispatch(CliArgs args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    printHelp(out);
    return kExitOk;
  }
  const std::string_view first = args[0];
  if (first == "--help" || first == "-h") {
    printHelp(out);
    return kExitOk;
  }
  if (first == "--version") {
    out << kVersionText << '\n';
    return kExitOk;
  }
  for (const CliCommand& c : kCommands) {
    // The command's own name is cut off, so args[0] is the first real argument there, and the span
    // may be empty.
    if (first == c.name) return c.run(args.subspan(1), out, err);
  }
  if (first.starts_with("-"))
    err << "orvandel: unknown option '" << first << "' (try 'orvandel --help')\n";
  else
    err << "orvandel: unknown command '" << first << "' (try 'orvandel --help')\n";
  return kExitUsage;
}

}  // namespace

int runCli(CliArgs args, std::ostream& out, std::ostream& err) {
  int status = dispatch(args, out, err);
  // Output that could not be written (a full disk, a closed pipe) is a failure, not a success.
  out.flush();
  if (out.fail()) {
    err << "orvandel: the output could not be written\n";
    // A status that already tells of a failure, such as kExitInterrupted, is kept.
    if (status == kExitOk) status = kExitFailure;
  }
  return status;
}

}  // namespace orv

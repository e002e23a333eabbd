#include "cli/cli.h"

#include "app/version.h"

namespace orv {

int runPrimesCommand(CliArgs args, std::ostream& out, std::ostream& err);
int runFactorsCommand(CliArgs args, std::ostream& out, std::ostream& err);
int runCalcCommand(CliArgs args, std::ostream& out, std::ostream& err);
int runLinearCommand(CliArgs args, std::ostream& out, std::ostream& err);

namespace {

// Subcommands arrive with the tools; each is one row here.
constexpr CliCommand kCommands[] = {
    {"primes", "prime number test, next prime, primes in an interval", runPrimesCommand},
    {"factors", "prime factors, divisors and their number", runFactorsCommand},
    {"calc", "scientific calculator: evaluate formulas", runCalcCommand},
    {"linear", "systems of linear equations: solve a CSV file", runLinearCommand},
    {nullptr, nullptr, nullptr},
};

void printHelp(std::ostream& out) {
  out << kVersionText << " - mathematics workbench\n"
      << "\n"
      << "Usage: orvandel [--help | --version]\n"
      << "       orvandel COMMAND [ARGUMENTS...]\n";
  bool any = false;
  for (const CliCommand& c : kCommands) {
    if (c.name == nullptr) continue;
    if (!any) out << "\nCommands:\n";
    any = true;
    out << "  " << c.name << "  " << c.summary << '\n';
  }
  out << "\nOptions:\n"
      << "  --help     show this text\n"
      << "  --version  show the version\n";
}

}  // namespace

int runCli(CliArgs args, std::ostream& out, std::ostream& err) {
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
    if (c.name != nullptr && first == c.name) return c.run(args.subspan(1), out, err);
  }
  if (first.starts_with("-"))
    err << "orvandel: unknown option '" << first << "' (try 'orvandel --help')\n";
  else
    err << "orvandel: unknown command '" << first << "' (try 'orvandel --help')\n";
  return kExitUsage;
}

}  // namespace orv

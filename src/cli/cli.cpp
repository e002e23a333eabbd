#include "cli/cli.h"

#include "app/version.h"
#include "cli/calc_cli.h"
#include "cli/linear_cli.h"

namespace orv {
namespace {

// Subcommands arrive with the tools; each is one row here.
constexpr CliCommand kCommands[] = {
    {"calc", "scientific calculator: evaluate formulas", runCalcCommand},
    {"linear", "systems of linear equations: solve a CSV file", runLinearCommand},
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

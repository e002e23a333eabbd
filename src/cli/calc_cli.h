#pragma once
// `orvandel calc`: the scientific calculator from the command line.
#include <istream>
#include <ostream>

#include "cli/cli.h"

namespace orv {

// Formulas from the arguments, or one per line from input when there are none.
int runCalc(CliArgs args, std::istream& input, std::ostream& out, std::ostream& err);
// The kCommands entry: standard input as the source of formulas.
int runCalcCommand(CliArgs args, std::ostream& out, std::ostream& err);

}  // namespace orv

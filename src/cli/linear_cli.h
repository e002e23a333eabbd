#pragma once
// `orvandel linear`: a system of linear equations from a CSV file, solved as the page solves it.
#include <istream>
#include <ostream>

#include "cli/cli.h"

namespace orv {

// FILE "-" reads the system from input.
int runLinear(CliArgs args, std::istream& input, std::ostream& out, std::ostream& err);
// The kCommands entry: standard input for "-".
int runLinearCommand(CliArgs args, std::ostream& out, std::ostream& err);

}  // namespace orv

#pragma once
// The manual page and the bash completion of the tool, written from the command line's own
// declarations (buildCommandLine), so that they cannot drift from what the tool accepts. The
// build writes both through the hidden options --manual-page and --bash-completion.
#include <string>

#include "cli/cli_options.h"

namespace orv {

// The page in roff (man(7)), section 1.
std::string manualPage(const CommandLine& line);
// A bash completion script for `complete -F`.
std::string bashCompletion(const CommandLine& line);

}  // namespace orv

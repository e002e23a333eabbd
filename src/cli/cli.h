#pragma once
// The command-line tool `orvandel`: the same page logic as the Windows program, driven by
// arguments. Arguments and output are UTF-8.
#include <ostream>
#include <span>
#include <string_view>

namespace orv {

// Exit statuses shared by every subcommand.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // the computation reported an error
inline constexpr int kExitUsage = 2;    // the command line itself is wrong

using CliArgs = std::span<const std::string_view>;

struct CliCommand {
  const char* name;     // first argument that selects it
  const char* summary;  // one line for --help
  int (*run)(CliArgs args, std::ostream& out, std::ostream& err);
};

// Runs the tool with the arguments after the program name.
int runCli(CliArgs args, std::ostream& out, std::ostream& err);

}  // namespace orv

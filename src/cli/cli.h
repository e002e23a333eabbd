#pragma once
// The command-line tool `orvandel`: the same page logic as the Windows program, driven by
// arguments. Arguments and output are UTF-8.
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace orv {

// Exit statuses shared by every subcommand.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;        // the computation reported an error
inline constexpr int kExitUsage = 2;          // the command line itself is wrong
inline constexpr int kExitInterrupted = 130;  // stopped by Ctrl-C, as shells report an interrupt

using CliArgs = std::span<const std::string_view>;

// Writes a page's output text as UTF-8 with plain line feeds (the pages' boxes use CR LF).
void writePageText(std::ostream& out, std::u16string_view text);

// Shows the pending application error as "title: message" on err and clears it; false when
// nothing was pending.
bool printPendingError(std::ostream& err);

// Runs the tool with the arguments after the program name, reading standard input (std::cin)
// where a command reads input. terminal: standard input is a terminal, so `orvandel` and
// `orvandel calc` without formulas start the interactive calculator.
int runCli(CliArgs args, std::ostream& out, std::ostream& err, bool terminal = false);

}  // namespace orv

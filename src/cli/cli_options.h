#pragma once
// The command line on CLI11: the options several commands share, each declared here once (name,
// values, range and help), the language the texts are in, and what a command file hands to the
// dispatcher. A command's own options are declared in its file.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/cli_texts.h"
#include "numbers/decimal/number_value.h"

namespace orv {

// What a parsed command runs with.
struct CliIo {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  bool terminal = false;  // standard input and output are a terminal: calc becomes interactive
};

// A command declares its options and operands on its CLI::App and returns what runs once the
// command line is parsed, reading the values the declarations filled.
using CommandRun = std::function<int(CliIo& io)>;
struct CliCommandDeclaration {
  const char* name;
  CliText summary;
  CommandRun (*declare)(CLI::App& command);
};
std::span<const CliCommandDeclaration> cliCommands();

// The whole command line in the language of cliLanguage(): every command with its options, and
// what each runs. The manual page and the completion are written from it too.
struct CommandLine {
  std::unique_ptr<CLI::App> app;
  std::vector<std::pair<CLI::App*, CommandRun>> runs;
};
CommandLine buildCommandLine();

// --- the language of usage texts and results ------------------------------------------------
// The value of --lang among the arguments (before a "--"), else the language of LC_ALL,
// LC_MESSAGES or LANG (the first that is set): kLanguageEnglish or kLanguageGerman; else
// kLanguageAutomatic, the system's language where the platform tells it (Windows), else English.
std::uint32_t languageOfArguments(CliArgs args);
// The language the texts are written in until the next call.
void setCliLanguage(std::uint32_t language);
std::uint32_t cliLanguage();

// --- shared options ---------------------------------------------------------------------------
// -h and --help (on the tool; its commands take them over), and --version and --lang on the tool
// and on each command.
void addHelpOption(CLI::App& app);
void addCommonOptions(CLI::App& app);
// Whether an option is one of those every command has.
bool isCommonOption(const CLI::Option& option);
// CLI11's message for a bad command line in the language of the texts, with the operand marks
// taken out.
std::string parseProblem(const CLI::ParseError& e);
// An option that takes one of the names given, each standing for its value; a wrong value is
// refused with the list. Returns the option.
CLI::Option* choiceOf(CLI::Option* option, std::vector<std::pair<std::string, int>> choices);
// --type, offering the types listed (the first is the default), with the short names cplx, rat
// and integer accepted as well.
CLI::Option* addTypeOption(CLI::App& app, NumberType& type, std::vector<NumberType> offered);
// The name --type writes for a type ("real", "complex", "rational", "uint").
const char* typeOptionName(NumberType type);
// --digits N from min to max; rangeNote (may be empty) says more about the range.
CLI::Option* addDigitsOption(CLI::App& app, std::int64_t& digits, std::int64_t min,
                             std::int64_t max, const std::string& rangeNote = "");
// --base with the bases offered, and --hex for 16.
void addBaseOption(CLI::App& app, int& base, std::vector<int> offered);
CLI::Option* addGroupOption(CLI::App& app, bool& group);
CLI::Option* addJsonOption(CLI::App& app, bool& json);
// --var NAME=TEXT, repeatable, the arguments as given (calc and plot).
CLI::Option* addVariableOption(CLI::App& app, std::vector<std::string>& arguments);
// The --var arguments as names and formula texts in standard notation ("." the decimal point),
// in order; the message for the first that is not NAME=TEXT with a valid variable name.
struct CliVariable {
  std::u16string name;
  std::u16string value;
};
std::optional<std::string> readVariableArguments(const std::vector<std::string>& arguments,
                                                 std::vector<CliVariable>& variables);

// --- operands ---------------------------------------------------------------------------------
// A negative number or a formula such as -pi may start with "-": every argument after the command
// that names no option is an operand. Operands are read through operandText.
std::vector<std::string> markOperands(CliArgs args);
std::string operandText(const std::string& argument);
std::vector<std::string> operandTexts(const std::vector<std::string>& arguments);

// The values from standard input when a command got none: one per line, ends of line CR LF or
// LF, blank lines skipped. Calls each for every line as it is read, which returns its exit
// status; 130 (Ctrl-C) stops the reading. Returns the worst status: 1 also for a line with a
// zero character or a read error (with the message on err).
int forEachInputLine(CliIo& io, const char* command, const std::function<int(std::string&)>& each);

// A usage error found after parsing: "orvandel COMMAND: problem" and the hint; returns 2.
int usageError(std::ostream& err, const char* command, const std::string& problem);

}  // namespace orv

#include "cli/cli.h"

#include <iostream>

#include "app/app_error.h"
#include "app/ui_text.h"
#include "app/unicode.h"
#include "cli/cli_options.h"
#include "cli/cli_texts.h"
#include "cli/manual.h"

namespace orv {

// Each tool's command lives in a file of its own.
CommandRun declareCalcCommand(CLI::App& command);
CommandRun declareEquationCommand(CLI::App& command);
CommandRun declareLinearCommand(CLI::App& command);
CommandRun declarePrimesCommand(CLI::App& command);
CommandRun declareFactorsCommand(CLI::App& command);
CommandRun declarePolyCommand(CLI::App& command);
CommandRun declarePlotCommand(CLI::App& command);

namespace {

constexpr CliCommandDeclaration kCommands[] = {
    {"calc", CliText::kCalcSummary, declareCalcCommand},
    {"equation", CliText::kEquationSummary, declareEquationCommand},
    {"linear", CliText::kLinearSummary, declareLinearCommand},
    {"primes", CliText::kPrimesSummary, declarePrimesCommand},
    {"factors", CliText::kFactorsSummary, declareFactorsCommand},
    {"poly", CliText::kPolySummary, declarePolyCommand},
    {"plot", CliText::kPlotSummary, declarePlotCommand},
};

std::shared_ptr<CLI::Formatter> helpFormatter() {
  auto f = std::make_shared<CLI::Formatter>();
  f->column_width(30);
  f->label("Usage", cliText(CliText::kLabelUsage));
  f->label("OPTIONS", cliText(CliText::kLabelOptionsWord));
  f->label("Options", cliText(CliText::kLabelOptions));
  f->label("Positionals", cliText(CliText::kLabelPositionals));
  f->label("Subcommands", cliText(CliText::kLabelSubcommands));
  f->label("SUBCOMMAND", cliText(CliText::kLabelCommand));
  f->label("REQUIRED", cliText(CliText::kLabelRequired));
  f->label("Excludes", cliText(CliText::kLabelExcludes));
  f->label("Needs", cliText(CliText::kLabelNeeds));
  return f;
}

// The parsed command, or nullptr.
const CLI::App* parsedCommand(const CommandLine& line) {
  for (const auto& [command, run] : line.runs)
    if (command->parsed()) return command;
  return nullptr;
}

// The problem with a bad command line; the first argument that fits nowhere is named as an
// unknown option or argument.
std::string problemText(const CLI::ParseError& e, const CommandLine& line) {
  const CLI::App* command = parsedCommand(line);
  if (dynamic_cast<const CLI::ExtrasError*>(&e) != nullptr) {
    const std::vector<std::string> extras =
        (command != nullptr ? command : line.app.get())->remaining();
    if (!extras.empty()) {
      const std::string first = operandText(extras.front());
      return cliTextWith(first.starts_with("-") && first.size() > 1 ? CliText::kUnknownOption
                                                                    : CliText::kUnknownArgument,
                         first);
    }
  }
  return parseProblem(e);
}

int dispatch(CliArgs args, CliIo& io) {
  selectLanguage(languageOfArguments(args));
  setCliLanguage(activeLanguage());
  CommandLine line = buildCommandLine();
  // The build writes the manual page and the completion from the declarations (not in --help).
  if (args.size() == 1 && (args[0] == "--manual-page" || args[0] == "--bash-completion")) {
    io.out << (args[0] == "--manual-page" ? manualPage(line) : bashCompletion(line));
    return kExitOk;
  }
  const std::vector<std::string> marked = markOperands(args);
  std::vector<std::string> reversed(marked.rbegin(), marked.rend());  // as CLI11 takes them
  try {
    line.app->parse(reversed);
  } catch (const CLI::CallForHelp&) {
    io.out << line.app->help();
    return kExitOk;
  } catch (const CLI::CallForVersion& e) {
    io.out << e.what() << '\n';
    return kExitOk;
  } catch (const CLI::ParseError& e) {
    const CLI::App* command = parsedCommand(line);
    return usageError(io.err, command != nullptr ? command->get_name().c_str() : "",
                      problemText(e, line));
  }
  for (auto& [command, run] : line.runs)
    if (command->parsed()) return run(io);
  // No command: the calculator at a terminal, else the overview.
  if (io.terminal) {
    const std::string_view calc[] = {"calc"};
    return dispatch(calc, io);
  }
  io.out << line.app->help();
  return kExitOk;
}

}  // namespace

std::span<const CliCommandDeclaration> cliCommands() {
  return kCommands;
}

CommandLine buildCommandLine() {
  CommandLine line;
  line.app = std::make_unique<CLI::App>(cliText(CliText::kToolSummary), "orvandel");
  CLI::App& app = *line.app;
  // Before the commands, which take them over.
  app.formatter(helpFormatter());
  // An option given twice: the last one counts, as in most tools.
  app.option_defaults()->group(cliText(CliText::kLabelOptions))->multi_option_policy(
      CLI::MultiOptionPolicy::TakeLast);
  addHelpOption(app);
  app.require_subcommand(0, 1);
  app.footer(cliText(CliText::kToolFooter));
  addCommonOptions(app);
  for (const CliCommandDeclaration& c : kCommands) {
    CLI::App* command = app.add_subcommand(c.name, cliText(c.summary));
    command->group(cliText(CliText::kLabelSubcommands));
    addCommonOptions(*command);
    line.runs.emplace_back(command, c.declare(*command));
    // Operands are texts all: their help names them without a type.
    for (CLI::Option* operand :
         command->get_options([](const CLI::Option* o) { return o->get_positional(); }))
      operand->type_name("");
  }
  return line;
}

void writePageText(std::ostream& out, std::u16string_view text) {
  // Long listings come in large ASCII pieces: those are copied without decoding.
  if (std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; })) {
    std::string ascii(text.size(), '\0');
    std::size_t length = 0;
    for (char16_t c : text) {
      ascii[length] = static_cast<char>(c);
      length += c != u'\r';
    }
    out.write(ascii.data(), static_cast<std::streamsize>(length));
    return;
  }
  std::string utf8 = utf16ToUtf8(text);
  std::erase(utf8, '\r');
  out << utf8;
}

bool printPendingError(std::ostream& err) {
  ErrorMessage message;
  if (!takePendingError(message)) return false;
  err << utf16ToUtf8(message.title) << ": " << utf16ToUtf8(message.text) << '\n';
  return true;
}

int runCli(CliArgs args, std::ostream& out, std::ostream& err, bool terminal) {
  CliIo io{std::cin, out, err, terminal};
  int status = dispatch(args, io);
  // Output that could not be written (a full disk, a closed pipe) is a failure, not a success.
  out.flush();
  if (out.fail()) {
    err << "orvandel: " << cliText(CliText::kOutputUnwritable) << '\n';
    if (status == kExitOk) status = kExitFailure;
  }
  return status;
}

}  // namespace orv

/*
 * Declares the options that several commands share, prepares arguments for CLI11 and turns its
 * errors into messages, and reads values line by line from standard input. The arguments pass
 * through here twice: languageOfArguments picks the language from the raw ones, then markOperands
 * protects operands with a leading dash before CLI11 parses them. Text that CLI11 hands back may
 * still carry the mark, so it goes through operandText or parseProblem before anyone sees it. Help
 * texts are fetched while the options are declared, so setCliLanguage has to be called before
 * that.
 */
#include "cli/cli_options.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string_view>

#include "app/ui_text.h"
#include "app/unicode.h"
#include "app/version.h"
#include "cli/cli_common.h"
#include "cli/cli_texts.h"
#include "tools/calculator/calculator.h"

namespace orv {

namespace {

constexpr std::string_view kLangName = "--lang";

// An operand that starts with "-" carries this byte in front while CLI11 reads the command
// line, so that it is not taken for an option; an argument that starts with it gets a second.
constexpr char kOperandMark = '\x1f';

std::uint32_t gCliLanguage = kLanguageEnglish;

// The values of --lang.
const std::vector<std::pair<std::string, int>> kLanguageNames = {{"en", kLanguageEnglish},
                                                                 {"de", kLanguageGerman}};

std::optional<std::uint32_t> languageCode(std::string_view value) {
  for (const auto& [name, language] : kLanguageNames)
    if (value == name) return static_cast<std::uint32_t>(language);
  return std::nullopt;
}

// "de_DE.UTF-8", "de", "de_AT@euro": German; "C", "POSIX", anything else: English.
std::uint32_t languageOfLocale(std::string_view locale) {
  // The third character is checked so that a longer code does not count as German: "de_DE"
  // matches, "den" does not.
  return locale.substr(0, 2) == "de" &&
                 (locale.size() == 2 || locale[2] == '_' || locale[2] == '.' || locale[2] == '@')
             ? kLanguageGerman
             : kLanguageEnglish;
}

struct TypeName {
  const char* name;
  const char* alias;
  NumberType type;
};

// The order here is the order of the names in help texts and error lists, whatever order a command
// offers its types in. Aliases are accepted and appear in the error list, but not in the help.
constexpr TypeName kTypeNames[] = {
    {"real", nullptr, NumberType::Real},
    {"complex", "cplx", NumberType::Complex},
    {"rational", "rat", NumberType::Rational},
    {"uint", "integer", NumberType::UnsignedInteger},
};

}  // namespace

// The first valid --lang wins. An unknown value, as in "--lang fr", is passed over here and the
// environment decides, so that the refusal by the validator from addCommonOptions already has a
// language to be written in.
std::uint32_t languageOfArguments(CliArgs args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    if (a == "--") break;
    std::optional<std::uint32_t> given;
    if (a == kLangName && i + 1 < args.size()) given = languageCode(args[i + 1]);
    // For "--lang=de" the character at index 6 is "=" and the value starts at index 7. An argument
    // such as "--language" fails the test at index 6.
    if (a.size() > kLangName.size() && a.starts_with(kLangName) && a[kLangName.size()] == '=')
      given = languageCode(a.substr(kLangName.size() + 1));
    if (given) return *given;
  }
  // POSIX's order: LC_ALL overrides LC_MESSAGES, which overrides LANG.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset. The first one with a value decides even when it is not
    // German: LC_ALL=C with LANG=de_DE gives English.
    if (value != nullptr && *value != '\0') return languageOfLocale(value);
  }
  return kLanguageAutomatic;
}

void setCliLanguage(std::uint32_t language) {
  gCliLanguage = language;
}
std::uint32_t cliLanguage() {
  return gCliLanguage;
}

CLI::Option* choiceOf(CLI::Option* option, std::vector<std::pair<std::string, int>> choices) {
  // The validator replaces the name by its number as text, which CLI11 then converts to the
  // option's variable. A non-empty return value is the error message. The choices are captured by
  // copy because the validator runs long after this call has returned.
  return option->transform(CLI::Validator(
      [choices](std::string& value) -> std::string {
        for (const auto& [name, code] : choices) {
          if (value == name) {
            value = std::to_string(code);
            return {};
          }
        }
        std::string list;
        for (const auto& [name, code] : choices) list += (list.empty() ? "" : ", ") + name;
        return cliTextWith(CliText::kNeedsOneOf, list, operandText(value));
      },
      ""));
}

// offered must not be empty, since its first entry becomes the default. Real, Complex and Rational
// give the help text "real|complex|rational", while cplx and rat are accepted too.
CLI::Option* addTypeOption(CLI::App& app, NumberType& type, std::vector<NumberType> offered) {
  std::vector<std::pair<std::string, int>> choices;
  std::string list;
  for (const TypeName& t : kTypeNames) {
    if (std::find(offered.begin(), offered.end(), t.type) == offered.end()) continue;
    choices.emplace_back(t.name, static_cast<int>(t.type));
    if (t.alias != nullptr) choices.emplace_back(t.alias, static_cast<int>(t.type));
    if (!list.empty()) list += '|';
    list += t.name;
  }
  // Set before the option is added, because the help text names the default.
  type = offered.front();
  return choiceOf(
      app.add_option("--type", type, cliTextWith(CliText::kTypeOption, list, typeOptionName(type)))
          ->option_text(list),
      std::move(choices));
}

const char* typeOptionName(NumberType type) {
  for (const TypeName& t : kTypeNames)
    if (t.type == type) return t.name;
  return "real";
}

// digits must already hold its default, which the help text shows.
CLI::Option* addDigitsOption(CLI::App& app, std::int64_t& digits, std::int64_t min,
                             std::int64_t max, const std::string& rangeNote) {
  return app
      .add_option("--digits", digits,
                  cliTextWith(CliText::kDigitsOption, std::to_string(min), std::to_string(max),
                              std::to_string(digits)) +
                      rangeNote)
      ->option_text("N")
      ->check(CLI::Validator(
          [min, max](std::string& value) -> std::string {
            std::int64_t n = 0;
            // At most nine digits keep n at 999999999 or below, so the sum cannot overflow. Signs,
            // spaces and an empty value are refused here as well.
            bool ok = !value.empty() && value.size() <= 9;
            for (char c : value) {
              ok = ok && c >= '0' && c <= '9';
              if (ok) n = n * 10 + (c - '0');
            }
            if (ok && n >= min && n <= max) return {};
            return cliTextWith(CliText::kDigitsRange, std::to_string(min), std::to_string(max),
                               operandText(value));
          },
          ""));
}

void addBaseOption(CLI::App& app, int& base, std::vector<int> offered) {
  std::string list;
  std::vector<std::pair<std::string, int>> choices;
  for (int b : offered) {
    list += (list.empty() ? "" : "|") + std::to_string(b);
    choices.emplace_back(std::to_string(b), b);
  }
  choiceOf(app.add_option("--base", base, cliTextWith(CliText::kBaseOption, list))->option_text(list),
           std::move(choices));
  // The callback keeps a reference to base, which therefore has to live until the command line is
  // parsed.
  app.add_flag_callback("--hex", [&base] { base = 16; }, cliText(CliText::kHexOption));
}

CLI::Option* addGroupOption(CLI::App& app, bool& group) {
  return app.add_flag("--group", group, cliText(CliText::kGroupOption));
}

CLI::Option* addJsonOption(CLI::App& app, bool& json) {
  return app.add_flag("--json", json, cliText(CliText::kJsonOption));
}

CLI::Option* addVariableOption(CLI::App& app, std::vector<std::string>& arguments) {
  // An option bound to a vector would go on taking the arguments after it. One value per --var
  // leaves the following operand alone, and TakeAll collects the values of repeated options.
  return app.add_option("--var", arguments, cliText(CliText::kCalcVar))
      ->option_text("NAME=TEXT")
      ->expected(1)
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

std::optional<std::string> readVariableArguments(const std::vector<std::string>& arguments,
                                                 std::vector<CliVariable>& variables) {
  for (const std::string& v : arguments) {
    // Only the first "=" separates, so "f=a=b" gives the name f and the text "a=b".
    const std::size_t eq = v.find('=');
    std::optional<std::u16string> name = utf8ToUtf16(v.substr(0, std::min(eq, v.size())));
    std::optional<std::u16string> text =
        utf8ToUtf16(eq == std::string::npos ? "" : v.substr(eq + 1));
    // Text that is not valid UTF-8 is refused like a missing "=". Variables read before the bad
    // one stay in the vector.
    if (eq == std::string::npos || !name || !text || !isValidVariableName(*name))
      return cliTextWith(CliText::kCalcBadVariable, v);
    variables.push_back(CliVariable{*name, *text});
  }
  return std::nullopt;
}

// After the command, "-pi" becomes the mark plus "-pi", while "--digits", "-h" and a lone "-" stay
// as they are. An argument that itself begins with the mark gets a second one, so that
// operandText, which removes just one, restores it exactly.
std::vector<std::string> markOperands(CliArgs args) {
  std::vector<std::string> marked;
  marked.reserve(args.size());
  bool afterCommand = false;
  for (const std::string_view a : args) {
    const bool dashed = a.size() > 1 && a[0] == '-' && a[1] != '-' && a != "-h";
    if (afterCommand && (dashed || (!a.empty() && a[0] == kOperandMark)))
      marked.push_back(kOperandMark + std::string(a));
    else
      marked.emplace_back(a);
    // Checked after the argument was stored, so the command name itself and what precedes it are
    // not marked.
    for (const CliCommandDeclaration& c : cliCommands())
      if (a == c.name) afterCommand = true;
  }
  return marked;
}

std::string operandText(const std::string& argument) {
  return !argument.empty() && argument[0] == kOperandMark ? argument.substr(1) : argument;
}

std::vector<std::string> operandTexts(const std::vector<std::string>& arguments) {
  std::vector<std::string> texts;
  for (const std::string& a : arguments) texts.push_back(operandText(a));
  return texts;
}

void addHelpOption(CLI::App& app) {
  app.set_help_flag("-h,--help", cliText(CliText::kHelpOption));
}

void addCommonOptions(CLI::App& app) {
  app.set_version_flag("--version", std::string(kVersionText), cliText(CliText::kVersionOption));
  // The value was taken before parsing (languageOfArguments); here it is only checked.
  choiceOf(app.add_option(std::string(kLangName))
               ->description(cliText(CliText::kLangOption))
               ->option_text("en|de"),
           kLanguageNames);
}

bool isCommonOption(const CLI::Option& option) {
  return option.check_lname("help") || option.check_lname("version") ||
         option.check_name(std::string(kLangName));
}

std::string parseProblem(const CLI::ParseError& e) {
  std::string text = e.what();
  std::erase(text, kOperandMark);
  // "--digits: 1 required TEXT missing", "OP is required"
  const std::size_t colon = text.find(':');
  // CLI11's English wording is matched here: the first example gives "--digits", the part before
  // the colon.
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) != nullptr && colon != std::string::npos &&
      text.ends_with("missing"))
    return cliTextWith(CliText::kNeedsValue, text.substr(0, colon));
  // " is required" has 12 characters, so the second example leaves "OP". Other errors keep CLI11's
  // own text.
  if (dynamic_cast<const CLI::RequiredError*>(&e) != nullptr && text.ends_with(" is required"))
    return cliTextWith(CliText::kIsNeeded, text.substr(0, text.size() - 12));
  return text;
}

// A line that fails does not stop the ones after it. number counts blank lines too, so the message
// names the line as an editor shows it. The string passed to each is the read buffer, which the
// next line overwrites.
int forEachInputLine(CliIo& io, const char* command, const std::function<int(std::string&)>& each) {
  std::string line;
  int status = kExitOk;
  for (std::size_t number = 1; std::getline(io.in, line); ++number) {
    // A line read while Ctrl-C came may be cut short: nothing more is computed.
    if (InterruptGuard::takeInterrupt()) return kExitInterrupted;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    // A value would end at its zero character: computing the part before it would answer
    // another question than the one asked.
    if (line.find('\0') != std::string::npos) {
      io.err << "orvandel " << command << ": "
             << cliTextWith(CliText::kZeroCharacter, std::to_string(number)) << '\n';
      status = kExitFailure;
      continue;
    }
    const int lineStatus = each(line);
    if (lineStatus == kExitInterrupted) return lineStatus;
    if (lineStatus != kExitOk) status = lineStatus;
  }
  // Ctrl-C while waiting for input ends the read.
  if (InterruptGuard::takeInterruptAfterRead()) return kExitInterrupted;
  // Tested after the interrupt, so that a read ended by Ctrl-C is not reported as unreadable
  // input.
  if (inputFailed(io.in)) {
    io.err << "orvandel " << command << ": " << cliText(CliText::kInputUnreadable) << '\n';
    return kExitFailure;
  }
  return status;
}

// An empty command stands for the tool itself and drops the extra space: "orvandel: problem".
// command must not be null.
int usageError(std::ostream& err, const char* command, const std::string& problem) {
  err << "orvandel" << (command[0] != '\0' ? " " : "") << command << ": " << problem << " ("
      << cliTextWith(CliText::kTryHelp, std::string("orvandel") + (command[0] != '\0' ? " " : "") +
                                            command + " --help")
      << ")\n";
  return kExitUsage;
}

}  // namespace orv

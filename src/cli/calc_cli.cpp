// `orvandel calc`: each formula is calculated as the calculator page does when "=" is pressed,
// on a worker thread that Ctrl-C stops as the Stop key does. At a terminal without formulas it
// is the interactive calculator.
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_error.h"
#include "app/runner.h"
#include "app/settings.h"
#include "app/ui_text.h"
#include "app/unicode.h"
#include "app/version.h"
#include "cli/cli_common.h"
#include "cli/cli_options.h"
#include "cli/cli_output.h"
#include "cli/cli_texts.h"
#include "cli/line_editor.h"
#include "formula/formula.h"
#include "numbers/decimal/number_text.h"
#include "tools/calculator/calculator.h"
#include "tools/calculator/calculator_keys.h"

namespace orv {

namespace {

struct CalcOptions {
  CalculatorSettings settings;
  int display = kDisplayDefault;
  std::vector<std::string> variableArguments;
  std::vector<CalculatorVariable> variables;
  std::string decimalSeparatorArgument;
  std::string groupSeparatorArgument;
  std::optional<std::u16string> decimalSeparator;
  std::optional<std::u16string> groupSeparator;
  bool json = false;
  std::vector<std::string> formulas;
};

// A separator: exactly one character that a number text may use as one and that is no letter or
// operator of the formula language.
std::optional<std::u16string> separatorText(std::string_view text) {
  // The size counts UTF-16 units, not bytes: "€" is three bytes but one unit and passes this test,
  // while an empty text or a character that needs a surrogate pair is refused.
  std::optional<std::u16string> s = utf8ToUtf16(text);
  if (!s || s->size() != 1) return std::nullopt;
  const char16_t c = (*s)[0];
  // The four characters listed here are formula syntax, such as the ";" between the arguments in
  // gcd(12;6). As a separator, one of them would give the same formula two readings.
  if (refusedSeparator(c) || isFormulaLetter(c) ||
      std::u16string_view(u"*/^;").find(c) != std::u16string_view::npos)
    return std::nullopt;
  return s;
}

// The separators in effect, the one given or else the one set: a character in both would make
// a number text ambiguous.
bool separatorsClash(const CalcOptions& o) {
  // The caller asks only when at least one separator was given, so at least one side is a single
  // character; a side taken from the settings is always three units long.
  const std::u16string decimal =
      o.decimalSeparator ? *o.decimalSeparator : std::u16string(gNumberText.decimalSeparator, 3);
  const std::u16string group =
      o.groupSeparator ? *o.groupSeparator : std::u16string(gNumberText.groupSeparator, 3);
  // Looks for a shared unit instead of comparing the texts, because the lengths can differ. With
  // "." set for decimals, --thousands-separator . alone is already a clash.
  return decimal.find_first_of(group) != std::u16string::npos;
}

// What the parser could not check: the variables and the separators. An error text or nothing.
std::optional<std::string> checkOptions(CalcOptions& o) {
  std::vector<CliVariable> variables;
  if (std::optional<std::string> problem = readVariableArguments(o.variableArguments, variables))
    return problem;
  // Variables are stored in standard notation, as the variables window keeps them.
  for (CliVariable& v : variables)
    o.variables.push_back(CalculatorVariable{std::move(v.name), std::move(v.value)});
  for (auto [argument, separator, option] :
       {std::tuple{&o.decimalSeparatorArgument, &o.decimalSeparator, "--decimal-separator"},
        std::tuple{&o.groupSeparatorArgument, &o.groupSeparator, "--thousands-separator"}}) {
    if (argument->empty()) continue;
    *separator = separatorText(*argument);
    if (!*separator) return cliTextWith(CliText::kCalcBadSeparator, *argument, option);
  }
  if ((o.decimalSeparator || o.groupSeparator) && separatorsClash(o))
    return cliText(CliText::kCalcSeparatorsClash);
  return std::nullopt;
}

enum class Outcome { Done, Failed, Interrupted };

// One formula. Ctrl-C before or while it runs stops it, and nothing is printed for it.
Outcome calculateOne(CalculatorPage& state, const CalcOptions& o, std::string_view formula,
                     std::ostream& out, std::ostream& err) {
  clearAppError();  // also clears the cancel token: a Ctrl-C from here on stops this formula
  if (InterruptGuard::takeInterrupt()) return Outcome::Interrupted;
  std::u16string input;
  if (std::optional<std::u16string> text = utf8ToUtf16(formula)) {
    input = *text;
  } else {
    raiseAppError(kAppErrInvalidInput);
  }
  const NumberType asked = state.settings.numberType;
  InputLine line{withAngleUnit(input, state.settings.angleUnit)};
  input = startCalculation(state, line);
  if (appErrorCode() == 0) {
    WaitingPage page([](const char16_t*) {});
    page.start([&] { runWorkerBody(page.page(), [&] { calculate(state, input, o.variables); }); });
    page.wait();
    if (InterruptGuard::takeInterrupt()) {
      clearAppError();
      return Outcome::Interrupted;
    }
  }
  const bool ok = finishCalculation(state);
  if (ok && o.display != kDisplayDefault) showInDisplayMode(state, o.display);
  const std::uint32_t code = appErrorCode();
  ErrorMessage message;
  const bool shown = takePendingError(message);
  const std::string messageText = shown ? utf16ToUtf8(message.text) : std::string();
  const std::string result = utf16ToUtf8(state.resultBox);
  if (o.json) {
    // The marker "[ ]" says that an integer division dropped a remainder; for a script, any
    // value shown that is not the value computed is inexact, a rounded decimal among them.
    const bool inexact = ok && (state.resultInexact || state.resultRounded);
    const NumberType type = ok ? state.resultType : state.settings.numberType;
    if (ok)
      writeJsonLine(out, {{"command", std::string("calc")},
                          {"input", utf16ToUtf8(input)},
                          {"code", std::int64_t{code}},
                          {"result", result},
                          {"type", std::string(typeOptionName(type))},
                          {"inexact", inexact},
                          {"fallback", type != asked}});
    else
      writeJsonLine(out, {{"command", std::string("calc")},
                          {"input", utf16ToUtf8(input)},
                          {"code", std::int64_t{code}},
                          {"error", messageText},
                          {"type", std::string(typeOptionName(type))}});
  } else {
    const bool marker =
        ok && state.resultType == NumberType::UnsignedInteger && state.resultInexact;
    if (ok) out << result << (marker ? " [ ]" : "") << '\n';
    if (shown) err << messageText << '\n';
  }
  return ok && code == 0 ? Outcome::Done : Outcome::Failed;
}

bool isWord(std::string_view line, std::string_view word) {
  const std::size_t first = line.find_first_not_of(" \t");
  const std::size_t last = line.find_last_not_of(" \t");
  return first != std::string_view::npos && line.substr(first, last - first + 1) == word;
}

// The interactive calculator: a prompt, line editing and history where the platform has them,
// "ans" carried from line to line, help, quit and exit. Ctrl-C stops the formula running (or
// drops the line typed) and comes back to the prompt; Ctrl-D at an empty line leaves.
int runInteractive(CalculatorPage& state, const CalcOptions& o, CliIo& io) {
  LineEditor editor(io.in, io.out);
  io.out << kVersionText << " - " << cliText(CliText::kInteractiveWelcome) << '\n';
  for (;;) {
    io.out.flush();
    std::string line;
    const LineEditor::Read read = editor.read("> ", line);
    if (read == LineEditor::Read::End) {
      io.out << '\n';
      return kExitOk;
    }
    if (read == LineEditor::Read::Interrupted) {
      io.out << '\n';
      continue;
    }
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    editor.remember(line);
    if (isWord(line, "quit") || isWord(line, "exit")) return kExitOk;
    if (isWord(line, "help")) {
      io.out << cliText(CliText::kInteractiveHelp);
      continue;
    }
    if (calculateOne(state, o, line, io.out, io.out) == Outcome::Interrupted)
      io.out << cliText(CliText::kInteractiveInterrupted) << '\n';
  }
}

int runCalc(CalcOptions& o, CliIo& io) {
  if (std::optional<std::string> problem = checkOptions(o))
    return usageError(io.err, "calc", *problem);
  if (o.decimalSeparator) setDecimalSeparator(*o.decimalSeparator);
  if (o.groupSeparator) setGroupSeparator(*o.groupSeparator);
  for (CalculatorVariable& v : o.variables) v.value = storedVariableValue(v.value);
  CalculatorPage state;
  state.settings = o.settings;
  InterruptGuard interrupts;
  if (o.formulas.empty() && io.terminal) return runInteractive(state, o, io);
  if (!o.formulas.empty()) {
    bool allOk = true;
    for (const std::string& f : o.formulas) {
      const Outcome outcome = calculateOne(state, o, f, io.out, io.err);
      if (outcome == Outcome::Interrupted) return kExitInterrupted;
      allOk = outcome == Outcome::Done && allOk;
    }
    return allOk ? kExitOk : kExitFailure;
  }
  return forEachInputLine(io, "calc", [&](std::string& line) {
    switch (calculateOne(state, o, line, io.out, io.err)) {
      case Outcome::Done:
        return kExitOk;
      case Outcome::Failed:
        return kExitFailure;
      default:
        return kExitInterrupted;
    }
  });
}

}  // namespace

CommandRun declareCalcCommand(CLI::App& command) {
  auto o = std::make_shared<CalcOptions>();
  CalculatorSettings& s = o->settings;
  command.footer(cliText(CliText::kCalcFooter));
  addTypeOption(
      command, s.numberType,
      {NumberType::Real, NumberType::Complex, NumberType::Rational, NumberType::UnsignedInteger});
  addDigitsOption(command, s.digitCount, 1, kCalculatorMaxDigits);
  choiceOf(command.add_option("--angle", s.angleUnit, cliText(CliText::kCalcAngle))
               ->option_text("deg|rad|gon"),
           {{"deg", kAngleDegrees}, {"rad", kAngleRadians}, {"gon", kAngleGrads}});
  addBaseOption(command, s.outputBase, {2, 8, 10, 16});
  command.add_flag("--lower-hex", s.lowerCaseHex, cliText(CliText::kCalcLowerHex));
  addGroupOption(command, s.groupDigits);
  choiceOf(command.add_option("--display", o->display, cliText(CliText::kCalcDisplay))
               ->option_text("default|fixed|sci|mixed"),
           {{"default", kDisplayDefault},
            {"fixed", kDisplayFixed},
            {"sci", kDisplayScientific},
            {"mixed", kDisplayMixed}});
  addVariableOption(command, o->variableArguments);
  command
      .add_option("--decimal-separator", o->decimalSeparatorArgument,
                  cliText(CliText::kCalcDecimalSeparator))
      ->option_text("C");
  command
      .add_option("--thousands-separator", o->groupSeparatorArgument,
                  cliText(CliText::kCalcThousandsSeparator))
      ->option_text("C");
  addJsonOption(command, o->json);
  command.add_option("FORMULA", o->formulas, cliText(CliText::kCalcFormulas));
  return [o](CliIo& io) {
    o->formulas = operandTexts(o->formulas);
    return runCalc(*o, io);
  };
}

}  // namespace orv

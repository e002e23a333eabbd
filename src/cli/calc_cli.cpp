// `orvandel calc`: each formula is calculated as the calculator page does when "=" is pressed,
// on a worker thread that Ctrl-C stops as the Stop key does.
#include "cli/calc_cli.h"

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/app_error.h"
#include "app/runner.h"
#include "app/settings.h"
#include "app/ui_text.h"
#include "app/unicode.h"
#include "cli/cli_common.h"
#include "formula/formula.h"
#include "numbers/decimal/number_text.h"
#include "tools/calculator/calculator.h"
#include "tools/calculator/calculator_keys.h"

namespace orv {

namespace {

// The help text is in two parts because runCalc prints the lines of typeOptionHelp between them.
// This part therefore has to end right after "Options:", and the other has to start with an option
// line.
constexpr const char* kUsage =
    "Usage: orvandel calc [options] [FORMULA ...]\n"
    "Without FORMULA, formulas are read from standard input, one per line.\n"
    "Options:\n";
constexpr const char* kUsageOptions =
    "  --digits N                  significant digits, 1..10000 (default 10)\n"
    "  --angle deg|rad|gon         angle unit of sin, cos, tan, their inverses and arg\n"
    "  --base 2|8|10|16            output base of uint results (default 10)\n"
    "  --lower-hex                 lower-case hexadecimal digits\n"
    "  --group                     thousands separators in results\n"
    "  --display MODE              notation of results: default, or\n"
    "                                fixed: no exponent; a fraction as a decimal at the digit\n"
    "                                  count, a whole rational exactly\n"
    "                                sci: scientific (uint in base 10 only)\n"
    "                                mixed: a rational as whole part and fraction, as 2+1/3\n"
    "  --var NAME=TEXT             a variable (repeatable, in order)\n"
    "  --decimal-separator C       --thousands-separator C  (default . and ')\n"
    "                              one character each, the two different; not a digit, space,\n"
    "                              control character, letter or one of ( ) + - * / ^ ;\n"
    "  --lang en|de                --json\n";

// What the command line asked for. An empty optional separator means that the one already set
// stays in effect. The formulas are views into the caller's arguments, so those must outlive this
// object.
struct CalcOptions {
  CalculatorSettings settings;
  int display = kDisplayDefault;
  std::vector<CalculatorVariable> variables;
  std::optional<std::u16string> decimalSeparator;
  std::optional<std::u16string> groupSeparator;
  // 0 means that no --lang was given; runCalc then leaves an already active language alone.
  std::uint32_t language = 0;
  bool json = false;
  std::vector<std::string_view> formulas;
};

const char* typeName(NumberType type) {
  switch (type) {
    case NumberType::Complex: return "cplx";
    case NumberType::UnsignedInteger: return "uint";
    case NumberType::Rational: return "rat";
    default: return "real";
  }
}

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

// Returns an error text for a bad command line, or nothing.
std::optional<std::string> parseOptions(CliArgs args, CalcOptions& o) {
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    // Only a double dash marks an option, so "-2*3" is a formula as it stands. A formula that
    // itself starts with "--" has to come after a bare "--".
    if (optionsEnded || !a.starts_with("--")) {
      o.formulas.push_back(a);
      continue;
    }
    if (a == "--") {
      optionsEnded = true;
      continue;
    }
    if (a == "--json") { o.json = true; continue; }
    if (a == "--lower-hex") { o.settings.lowerCaseHex = true; continue; }
    if (a == "--group") { o.settings.groupDigits = true; continue; }
    // The options handled below take a value, and the next argument is used as that value whatever
    // it looks like, even if it starts with "--".
    if (i + 1 >= args.size()) return "option '" + std::string(a) + "' needs a value";
    const std::string_view v = args[++i];
    const std::string bad = "invalid value '" + std::string(v) + "' for " + std::string(a);
    std::string problem;
    if (a == "--type") {
      const std::optional<NumberType> type = readTypeOption(v, true, problem);
      if (!type) return problem;
      o.settings.numberType = *type;
    } else if (a == "--digits") {
      const std::optional<std::int64_t> n = readDigitsOption(v, 1, kCalculatorMaxDigits, problem);
      if (!n) return problem;
      o.settings.digitCount = *n;
    } else if (a == "--angle") {
      if (v == "deg") o.settings.angleUnit = kAngleDegrees;
      else if (v == "rad") o.settings.angleUnit = kAngleRadians;
      else if (v == "gon") o.settings.angleUnit = kAngleGrads;
      else return bad;
    } else if (a == "--base") {
      if (v == "2") o.settings.outputBase = 2;
      else if (v == "8") o.settings.outputBase = 8;
      else if (v == "10") o.settings.outputBase = 10;
      else if (v == "16") o.settings.outputBase = 16;
      else return bad;
    } else if (a == "--display") {
      if (v == "default") o.display = kDisplayDefault;
      else if (v == "fixed") o.display = kDisplayFixed;
      else if (v == "sci") o.display = kDisplayScientific;
      else if (v == "mixed") o.display = kDisplayMixed;
      else return bad;
    } else if (a == "--var") {
      // Splits at the first "=", so the text may contain further ones. The pairs keep their order,
      // which lets y=x+1 use an x given before it.
      const std::size_t eq = v.find('=');
      if (eq == std::string_view::npos) return bad + " (expected NAME=TEXT)";
      std::optional<std::u16string> name = utf8ToUtf16(v.substr(0, eq));
      std::optional<std::u16string> text = utf8ToUtf16(v.substr(eq + 1));
      if (!name || !text || !isValidVariableName(*name)) return bad + " (not a valid variable name)";
      o.variables.push_back(CalculatorVariable{*name, *text});
    } else if (a == "--decimal-separator") {
      // An empty optional would later read as "not given", so a refused separator has to be
      // reported here at once.
      o.decimalSeparator = separatorText(v);
      if (!o.decimalSeparator) return bad;
    } else if (a == "--thousands-separator") {
      o.groupSeparator = separatorText(v);
      if (!o.groupSeparator) return bad;
    } else if (a == "--lang") {
      const std::optional<std::uint32_t> language = readLanguageOption(v, problem);
      if (!language) return problem;
      o.language = *language;
    } else {
      return "unknown option '" + std::string(a) + "'";
    }
  }
  // Checked after the loop because the two options may come in either order, and one alone can
  // clash with the separator already set.
  if ((o.decimalSeparator || o.groupSeparator) && separatorsClash(o))
    return "the decimal and thousands separators must differ";
  return std::nullopt;
}

void writeJsonString(std::ostream& out, std::string_view s) {
  out << '"';
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out << '\\' << c;
    } else if (c < 0x20) {
      static const char* hex = "0123456789abcdef";
      out << "\\u00" << hex[c >> 4] << hex[c & 15];
    } else {
      out << c;
    }
  }
  out << '"';
}

enum class Outcome { Done, Failed, Interrupted };

// One formula. Ctrl-C before or while it runs stops it, and nothing is printed for it.
Outcome calculateOne(CalculatorPage& state, const CalcOptions& o, std::string_view formula,
                     std::ostream& out, std::ostream& err) {
  clearAppError();  // also clears the stop byte: a Ctrl-C from here on stops this formula
  // A Ctrl-C from before the clear has lost its stop byte, but the guard still remembers it.
  // Without this test the formula would run to its end first.
  if (InterruptGuard::takeInterrupt()) return Outcome::Interrupted;
  std::u16string input;
  if (std::optional<std::u16string> text = utf8ToUtf16(formula)) {
    input = *text;
  } else {
    // The input stays empty here, and the error code raised is what the test after
    // startCalculation looks at before any worker is started.
    raiseAppError(kAppErrInvalidInput);
  }
  InputLine line{withAngleUnit(input, state.settings.angleUnit)};
  // The returned text replaces the typed one, for the calculation as well as for the JSON output:
  // "sqrt(" is reported as "sqrt()".
  input = startCalculation(state, line);
  if (appErrorCode() == 0) {
    WaitingPage page([](const char16_t*) {});
    // The worker uses state, input and the variables by reference. Nothing here may touch them, or
    // leave this block, before wait() has returned.
    page.start([&] { runWorkerBody(page.page(), [&] { calculate(state, input, o.variables); }); });
    page.wait();
    // A stop by Ctrl-C is not a failure of the formula: the error state is cleared and the
    // function returns before finishCalculation, so no message or partial result gets out.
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
  // Plain text marks only uint results: 7/2 prints "3 [ ]". The JSON field reports inexactness for
  // whatever type the result has.
  const bool inexact = ok && state.resultType == NumberType::UnsignedInteger && state.resultInexact;
  const std::string result = utf16ToUtf8(state.resultBox);
  if (o.json) {
    out << "{\"formula\":";
    writeJsonString(out, utf16ToUtf8(input));
    if (ok) {  // the marker is what "inexact" says
      out << ",\"result\":";
      writeJsonString(out, result);
    }
    if (code != 0) {
      out << ",\"error\":";
      writeJsonString(out, messageText);
    }
    // The result can have another type than the one chosen: sin(0) under --type rat is reported as
    // "real". Without a result, the type in the settings is named.
    out << ",\"code\":" << code << ",\"inexact\":" << (ok && state.resultInexact ? "true" : "false")
        << ",\"type\":\"" << typeName(ok ? state.resultType : state.settings.numberType) << "\"}\n";
  } else {
    if (ok) out << result << (inexact ? " [ ]" : "") << '\n';
    if (shown) err << messageText << '\n';
  }
  // A result alone is not enough for success; an error code left beside it also makes the formula
  // count as failed.
  return ok && code == 0 ? Outcome::Done : Outcome::Failed;
}

}  // namespace

int runCalc(CliArgs args, std::istream& input, std::ostream& out, std::ostream& err) {
  CalcOptions o;
  // Help is recognized only as the sole argument. Next to others, "--help" goes through
  // parseOptions like any other word and is not known there.
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << kUsage << typeOptionHelp(true, 30) << kUsageOptions;
    return kExitOk;
  }
  if (std::optional<std::string> problem = parseOptions(args, o)) {
    err << "orvandel calc: " << *problem << " (try 'orvandel calc --help')\n";
    return kExitUsage;
  }
  if (o.language != 0) {
    selectLanguage(o.language);
  } else if (activeLanguage() == 0) {
    selectLanguage(kLanguageAutomatic);
  }
  // Separators are set only once the whole command line has been accepted, and before the variable
  // values are converted below; keep that order.
  if (o.decimalSeparator) setDecimalSeparator(*o.decimalSeparator);
  if (o.groupSeparator) setGroupSeparator(*o.groupSeparator);
  // Variables are stored in standard notation, as the variables window keeps them.
  for (CalculatorVariable& v : o.variables) v.value = storedVariableValue(v.value);
  // One page serves all formulas, so each sees what the earlier ones left: with base 16, "255" and
  // then "ans+1" gives 0xFF and 0x100. A type changed by one formula also stays: after sin(1)
  // under --type rat, 1/3 prints 0.3333333333.
  CalculatorPage state;
  state.settings = o.settings;
  InterruptGuard interrupts(true);
  bool allOk = true;
  if (!o.formulas.empty()) {
    for (std::string_view f : o.formulas) {
      const Outcome outcome = calculateOne(state, o, f, out, err);
      if (outcome == Outcome::Interrupted) return kExitInterrupted;
      // A failed formula does not end the run; it only fixes the final status. "2*-3" followed by
      // "1+1" still prints 2 and then returns kExitFailure.
      allOk = outcome == Outcome::Done && allOk;
    }
    return allOk ? kExitOk : kExitFailure;
  }
  std::string line;
  // The number counts blank lines too, so that the message below names the line as it stands in
  // the input.
  for (std::size_t number = 1; std::getline(input, line); ++number) {
    // A line read while Ctrl-C came may be cut short: nothing more is computed.
    if (InterruptGuard::takeInterrupt()) return kExitInterrupted;
    // Lines ending in CR LF keep their CR after getline. It goes before the test for emptiness, so
    // a blank line of such a file is skipped as well.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    // A formula ends at its zero character inside the calculator: computing the part before
    // it would answer another question than the one asked.
    if (line.find('\0') != std::string::npos) {
      err << "orvandel calc: line " << number << " contains a zero character\n";
      allOk = false;
      continue;
    }
    const Outcome outcome = calculateOne(state, o, line, out, err);
    if (outcome == Outcome::Interrupted) return kExitInterrupted;
    allOk = outcome == Outcome::Done && allOk;
  }
  // Ctrl-C while waiting for input ends the read.
  if (InterruptGuard::takeInterruptAfterRead()) return kExitInterrupted;
  // The loop ends in the same way for the end of the input and for a failed read. This test comes
  // after the one for Ctrl-C because an interrupted read can look like a failed one.
  if (inputFailed(input)) {
    err << "orvandel calc: the standard input could not be read\n";
    return kExitFailure;
  }
  return allOk ? kExitOk : kExitFailure;
}

int runCalcCommand(CliArgs args, std::ostream& out, std::ostream& err) {
  return runCalc(args, std::cin, out, err);
}

}  // namespace orv

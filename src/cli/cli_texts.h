#pragma once
// The command line's own texts (usage, option help, examples, its error lines) in English and
// German, in one table (cli_texts.cpp). Results and the program's messages come from the text
// slots of the application, as in the windows.
#include <string>

namespace orv {

enum class CliText {
  // the tool and its commands
  kToolSummary,
  kCalcSummary,
  kEquationSummary,
  kLinearSummary,
  kPrimesSummary,
  kFactorsSummary,
  kPolySummary,
  kPlotSummary,
  kToolFooter,
  // CLI11's labels in help texts
  kLabelUsage,
  kLabelOptions,
  kLabelOptionsWord,
  kLabelPositionals,
  kLabelSubcommands,
  kLabelCommand,
  kLabelRequired,
  kLabelExcludes,
  kLabelNeeds,
  // shared options
  kHelpOption,
  kVersionOption,
  kTypeOption,
  kDigitsOption,
  kBaseOption,
  kHexOption,
  kGroupOption,
  kJsonOption,
  kLangOption,
  // calc
  kCalcFormulas,
  kCalcAngle,
  kCalcLowerHex,
  kCalcDisplay,
  kCalcVar,
  kCalcDecimalSeparator,
  kCalcThousandsSeparator,
  kCalcFooter,
  kCalcSeparatorsClash,
  kCalcBadVariable,
  kCalcBadSeparator,
  // equation
  kEquationCoefficients,
  kEquationComplex,
  kEquationExact,
  kEquationNoMultiplicity,
  kEquationFooter,
  kEquationCoefficientCount,
  kEquationDigitsForDegree,
  kEquationDigitsRange,
  // linear
  kLinearFile,
  kLinearSave,
  kLinearFooter,
  kLinearNameNotUtf8,
  kLinearCutFields,
  // poly
  kPolyOperator,
  kPolyPolynomials,
  kPolyFooter,
  kPolyTooManyCoefficients,
  kPolyCount,
  kPolyTwoOperands,
  // plot
  kPlotFormulas,
  kPlotX,
  kPlotY,
  kPlotSvg,
  kPlotSize,
  kPlotMarks,
  kPlotFooter,
  kPlotBadRange,
  kPlotFormulaCount,
  kPlotCannotWrite,
  // primes and factors
  kPrimesTest,
  kPrimesNext,
  kPrimesInterval,
  kPrimesMethod,
  kPrimesNumbers,
  kPrimesFooter,
  kPrimesModeNeeded,
  kPrimesOperandCount,
  kFactorsDivisors,
  kFactorsCount,
  kFactorsNumbers,
  kFactorsFooter,
  kFactorsOperandCount,
  // errors and the interactive mode
  kTryHelp,
  kUnknownOption,
  kUnknownArgument,
  kNeedsOneOf,
  kNeedsValue,
  kIsNeeded,
  kDigitsRange,
  kNotUtf8,
  kZeroCharacter,
  kInputUnreadable,
  kOutputUnwritable,
  kInteractiveWelcome,
  kInteractiveHelp,
  kInteractiveInterrupted,
};

// The text in the language of the command line (cliLanguage()).
const char* cliText(CliText id);

// The text with each "%s" replaced, in order, by the arguments.
std::string cliTextWith(CliText id, const std::string& a, const std::string& b = "",
                        const std::string& c = "");

}  // namespace orv

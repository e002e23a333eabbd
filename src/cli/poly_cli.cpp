// `orvandel poly`: the polynomial page's operator buttons from the command line. Each argument
// after the operator is one row of the page's grid, its coefficients from the highest degree
// down separated by ";"; the output box's text goes to standard output, the page's error
// message to standard error.
#include <optional>
#include <string>
#include <vector>

#include "app/app_error.h"
#include "app/ui_text.h"
#include "app/unicode.h"
#include "cli/cli.h"
#include "cli/cli_common.h"
#include "tools/polynomials/polynomials.h"

namespace orv {
namespace {

// The help is in two parts because runPolyCommand prints the shared text for --type between them.
constexpr const char* kPolyUsage =
    "usage: orvandel poly [--type TYPE] [--digits D] [--group] [--lang en|de]\n"
    "                     OP P0 P1 [P2 ...]\n"
    "  OP   one of + - * / ^ (/ and ^ take exactly P0 and P1; P1 is the exponent for ^)\n"
    "  Pi   coefficients from the highest degree down, separated by ';', each a formula\n"
    "       (1;2;1 is x^2 + 2x + 1; an empty field is 0; a ';' inside parentheses separates\n"
    "       function arguments)\n";
constexpr const char* kPolyUsageOptions =
    "  --digits  significant digits of real and complex results, 5 to 1000, default 10\n"
    "  --group   group the digits of the results by thousands\n";

// Returns the status as well, so that a caller can report the problem and leave in one statement.
int usageError(std::ostream& err, const std::string& problem) {
  err << "orvandel poly: " << problem << " (try 'orvandel poly --help')\n";
  return kExitUsage;
}

// The whole argument must match, so "-1" is no operator. An en dash counts as minus too. The
// caller reports an argument without a match as unknown.
std::optional<PolynomialOperation> operationOf(std::string_view a) {
  if (a == "+") return PolynomialOperation::Sum;
  if (a == "-" || a == "\u2013") return PolynomialOperation::Difference;
  if (a == "*") return PolynomialOperation::Product;
  if (a == "/") return PolynomialOperation::Division;
  if (a == "^") return PolynomialOperation::Power;
  return std::nullopt;
}

// The fields of one polynomial: split at each ";" outside parentheses.
std::vector<std::u16string> splitCoefficients(const std::u16string& text) {
  // Starting with one empty field makes n separators give n + 1 fields: an empty text is one empty
  // field, and ";1/2;" gives "", "1/2" and "".
  std::vector<std::u16string> fields(1);
  int depth = 0;
  for (char16_t c : text) {
    if (c == u'(') ++depth;
    // A surplus ")" does not take the depth below 0, so "1);2" still splits in two. After an
    // unclosed "(" nothing splits any more: "gcd(12;18" stays one field, while "gcd(12;18);1"
    // gives "gcd(12;18)" and "1".
    if (c == u')' && depth > 0) --depth;
    if (c == u';' && depth == 0)
      fields.emplace_back();
    else
      fields.back() += c;
  }
  return fields;
}

}  // namespace

// Reads options up to the operator, then takes everything after it as polynomials, even an
// argument that looks like an option. Counts and sizes are checked before the page's rows are
// filled, so a usage error never starts a calculation.
int runPolyCommand(CliArgs args, std::ostream& out, std::ostream& err) {
  PolynomialPage page;
  std::uint32_t language = kLanguageEnglish;
  std::optional<PolynomialOperation> operation;
  std::vector<std::vector<std::u16string>> rows;
  std::size_t i = 0;
  // When the operator is found, the loop still advances i before its condition ends it, so i then
  // stands on the first polynomial.
  for (; i < args.size() && !operation; ++i) {
    const std::string_view a = args[i];
    // Empty when the option is the last argument; the option's reader then has to refuse it.
    const std::string_view value = i + 1 < args.size() ? args[i + 1] : "";
    if (a == "--help" || a == "-h") {
      out << kPolyUsage << typeOptionHelp(false, 12) << kPolyUsageOptions;
      return kExitOk;
    } else if (a == "--group") {
      page.groupDigits = true;
    } else if (a == "--type" || a == "--digits" || a == "--lang") {
      ++i;
      std::string problem;
      if (a == "--type")
        page.type = readTypeOption(value, false, problem).value_or(page.type);
      else if (a == "--digits")
        page.digits = readDigitsOption(value, kMinPolynomialDigits, kMaxPolynomialDigits, problem)
                          .value_or(page.digits);
      else
        language = readLanguageOption(value, problem).value_or(language);
      // A reader that refuses its value leaves the page's setting as it was through value_or; the
      // problem text is what ends the command.
      if (!problem.empty()) return usageError(err, problem);
    } else if ((operation = operationOf(a))) {
      continue;
    } else {
      return usageError(err, "unknown argument '" + std::string(a) + "'");
    }
  }
  if (!operation) return usageError(err, "an operator + - * / ^ is needed");
  for (; i < args.size(); ++i) {
    const auto text = utf8ToUtf16(args[i]);
    if (!text) return usageError(err, "arguments must be UTF-8");
    // Split before the size check, so the limit counts fields, including empty ones, not the
    // degree: 22 fields are refused even if the leading ones are empty.
    rows.push_back(splitCoefficients(*text));
    if (rows.back().size() > static_cast<std::size_t>(kPolynomialCoefficients))
      return usageError(err, "a polynomial has at most 21 coefficients (degree 20)");
  }
  const bool twoOperands =
      *operation == PolynomialOperation::Division || *operation == PolynomialOperation::Power;
  if (rows.size() < static_cast<std::size_t>(kMinPolynomialCount) ||
      rows.size() > static_cast<std::size_t>(kMaxPolynomialCount))
    return usageError(err, "2 to 12 polynomials are needed");
  if (twoOperands && !divisionAndPowerEnabled(static_cast<int>(rows.size())))
    return usageError(err, "/ and ^ take exactly two polynomials");

  // The grid shows as many columns as the longest polynomial needs.
  page.count = static_cast<int>(rows.size());
  page.maxDegree = kMinPolynomialDegree;
  for (std::size_t r = 0; r < rows.size(); ++r)
    setPolynomialRow(page, static_cast<int>(r), rows[r].data(), static_cast<int>(rows[r].size()));

  // Selected after all arguments are read, so the last --lang counts, and before the calculation,
  // which produces the texts.
  selectLanguage(language);
  {
    // The scope covers only the calculation; page.output and the pending error are read after it
    // has closed.
    ThreadHeapScope heap;
    runPolynomialOperation(page, *operation);
  }
  writePageText(out, page.output);
  if (printPendingError(err)) return kExitFailure;
  return kExitOk;
}

}  // namespace orv

// `orvandel poly`: the polynomial page's operator buttons from the command line. Each operand
// after the operator is one row of the page's grid, its coefficients from the highest degree
// down separated by ";"; the output box's text goes to standard output, the page's error
// message to standard error.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_error.h"
#include "app/ui_text.h"
#include "app/unicode.h"
#include "cli/cli_options.h"
#include "cli/cli_output.h"
#include "tools/polynomials/polynomials.h"

namespace orv {
namespace {

// Fills a PolynomialPage from the operands of `orvandel poly`, runs one operation on it and prints
// its output. declarePolyCommand binds type, digits and grouping straight to the page, and the
// function it returns shares the same PolyOptions. runPoly settles the operator first, then the
// polynomials and their counts, and only then writes to the page, so a usage error comes before
// any computation. An error raised by the operation is picked up at the end by reportPendingError,
// whose result is the exit status.
struct PolyOptions {
  PolynomialPage page;
  bool json = false;
  std::string operation;
  std::vector<std::string> polynomials;
};

std::optional<PolynomialOperation> operationOf(std::string_view a) {
  if (a == "+") return PolynomialOperation::Sum;
  // An en dash is taken as a minus sign too.
  if (a == "-" || a == "\u2013") return PolynomialOperation::Difference;
  if (a == "*") return PolynomialOperation::Product;
  if (a == "/") return PolynomialOperation::Division;
  if (a == "^") return PolynomialOperation::Power;
  return std::nullopt;
}

// The fields of one polynomial: split at each ";" outside parentheses.
std::vector<std::u16string> splitCoefficients(const std::u16string& text) {
  // Starting with one field makes an empty text a single empty coefficient. ";1/2;" gives three
  // fields, the outer two empty, while "gcd(12;18);1" gives two.
  std::vector<std::u16string> fields(1);
  int depth = 0;
  for (char16_t c : text) {
    if (c == u'(') ++depth;
    // An unmatched ")" leaves the depth at 0, so that a later ";" still splits: "1);2" gives two
    // fields.
    if (c == u')' && depth > 0) --depth;
    if (c == u';' && depth == 0)
      fields.emplace_back();
    else
      fields.back() += c;
  }
  return fields;
}

int runPoly(PolyOptions& o, CliIo& io) {
  PolynomialPage& page = o.page;
  const std::optional<PolynomialOperation> operation = operationOf(operandText(o.operation));
  if (!operation)
    return usageError(io.err, "poly",
                      cliTextWith(CliText::kUnknownArgument, operandText(o.operation)));
  std::vector<std::string> polynomials = operandTexts(o.polynomials);
  // Standard input is read only when the command line names no polynomial; its lines then go
  // through the same checks as operands.
  if (polynomials.empty()) {
    // One polynomial a line.
    const int status = forEachInputLine(io, "poly", [&polynomials](std::string& line) {
      polynomials.push_back(line);
      return kExitOk;
    });
    if (status != kExitOk) return status;
  }
  std::vector<std::vector<std::u16string>> rows;
  for (const std::string& p : polynomials) {
    const auto text = utf8ToUtf16(p);
    if (!text) return usageError(io.err, "poly", cliText(CliText::kNotUtf8));
    rows.push_back(splitCoefficients(*text));
    // The number of coefficients is limited here, before setPolynomialRow receives the row.
    if (rows.back().size() > static_cast<std::size_t>(kPolynomialCoefficients))
      return usageError(io.err, "poly", cliText(CliText::kPolyTooManyCoefficients));
  }
  // Sum, difference and product need only the general limits on the number of rows. For a power
  // the second row is the exponent: "^" with "1;1" and "3" is the cube of x + 1.
  const bool twoOperands =
      *operation == PolynomialOperation::Division || *operation == PolynomialOperation::Power;
  if (rows.size() < static_cast<std::size_t>(kMinPolynomialCount) ||
      rows.size() > static_cast<std::size_t>(kMaxPolynomialCount))
    return usageError(io.err, "poly", cliText(CliText::kPolyCount));
  if (twoOperands && !divisionAndPowerEnabled(static_cast<int>(rows.size())))
    return usageError(io.err, "poly", cliText(CliText::kPolyTwoOperands));

  // The grid shows as many columns as the longest polynomial needs.
  page.count = static_cast<int>(rows.size());
  page.maxDegree = kMinPolynomialDegree;
  for (std::size_t r = 0; r < rows.size(); ++r)
    setPolynomialRow(page, static_cast<int>(r), rows[r].data(), static_cast<int>(rows[r].size()));
  {
    // The scope ends with the operation; what is printed afterwards is the text in page.output.
    ThreadHeapScope heap;
    runPolynomialOperation(page, *operation);
  }
  // Operator and polynomials are joined again to name the input in the JSON output and in the
  // error report.
  const std::string input = operandText(o.operation) + " " + joinedInput(polynomials);
  if (o.json)
    writePageJson(io.out, "poly", input, page.output);
  else
    writePageText(io.out, page.output);
  return reportPendingError(io, o.json, "poly", input);
}

}  // namespace

CommandRun declarePolyCommand(CLI::App& command) {
  auto o = std::make_shared<PolyOptions>();
  command.footer(cliText(CliText::kPolyFooter));
  addTypeOption(command, o->page.type,
                {NumberType::Real, NumberType::Complex, NumberType::Rational});
  // Assigned after the option is declared but before parsing, so Real holds unless --type is
  // given.
  o->page.type = NumberType::Real;
  addDigitsOption(command, o->page.digits, kMinPolynomialDigits, kMaxPolynomialDigits);
  addGroupOption(command, o->page.groupDigits);
  addJsonOption(command, o->json);
  // OP is declared before POLYNOMIAL and so takes the first operand. Only OP is required, since
  // missing polynomials are read from standard input.
  command.add_option("OP", o->operation, cliText(CliText::kPolyOperator))->required();
  command.add_option("POLYNOMIAL", o->polynomials, cliText(CliText::kPolyPolynomials));
  return [o](CliIo& io) { return runPoly(*o, io); };
}

}  // namespace orv

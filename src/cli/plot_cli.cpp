// `orvandel plot`: the graph window's picture and marks from the command line. The SVG is written
// from the drawing list the window draws; --marks prints the marks of the list, refined to the
// digits asked as the window's Precision field does.
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/file_replace.h"
#include "app/unicode.h"
#include "cli/cli_options.h"
#include "numbers/decimal/text_flags.h"
#include "numbers/integer/scratch.h"
#include "tools/graph/graph.h"

namespace orv {
namespace {

// Checks the arguments of `orvandel plot` and computes one GraphDrawing that feeds both the SVG
// file and the printed marks. declarePlotCommand binds the options to a PlotOptions shared with
// the function it returns, so runPlot finds the parsed values there. runPlot goes from formula
// count to variables, formulas, ranges and size, and draws only when these have passed. Wrong
// usage ends in usageError; a formula with a problem or a file that cannot be written ends in
// kExitFailure.
struct PlotOptions {
  std::string x = "-10:10";
  // Left empty, the y range is fitted to the sampled curves.
  std::string y;
  // Left empty, no file is written.
  std::string svg;
  std::string size = "800x600";
  bool marks = false;
  bool group = false;
  std::int64_t digits = 16;
  std::vector<std::string> variableArguments;
  std::vector<std::string> formulas;
};

// FROM:TO, each side a formula of its own; nullopt unless FROM < TO.
std::optional<std::pair<double, double>> rangeOf(const std::string& text) {
  const auto wide = utf8ToUtf16(text);
  if (!wide) return std::nullopt;
  // The colon that splits is the first one outside parentheses.
  int depth = 0;
  for (std::size_t i = 0; i < wide->size(); ++i) {
    const char16_t c = (*wide)[i];
    if (c == u'(') ++depth;
    if (c == u')') --depth;
    // In "-2*pi:2*pi" the split is at index 5. A colon met at depth 1 or deeper belongs to the
    // formula and is passed over.
    if (c != u':' || depth != 0) continue;
    double from = 0, to = 0;
    // The difference is tested as well as the order: -1e308 and 1e308 are both finite, but their
    // distance overflows to infinity. A NaN on either side already fails from < to.
    if (graphEvaluate(wide->substr(0, i), {}, 0, from) &&
        graphEvaluate(wide->substr(i + 1), {}, 0, to) && from < to && std::isfinite(to - from))
      return std::pair{from, to};
    // The first colon at depth 0 decides; no later one is tried.
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<std::pair<double, double>> sizeOf(const std::string& text) {
  const std::size_t at = text.find('x');
  if (at == std::string::npos) return std::nullopt;
  try {
    std::size_t used = 0;
    const int w = std::stoi(text.substr(0, at), &used);
    // stoi stops at the first character that is no digit, so the count it used is compared with
    // the length. "800px600" is refused because 3 characters were read and the "x" is at 4.
    if (used != at) return std::nullopt;
    const int h = std::stoi(text.substr(at + 1), &used);
    // Both sides may be 50 to 10000, the ends included.
    if (used != text.size() - at - 1 || w < 50 || h < 50 || w > 10000 || h > 10000)
      return std::nullopt;
    return std::pair{static_cast<double>(w), static_cast<double>(h)};
  } catch (const std::exception&) {
    // stoi throws when there is no number or it does not fit an int; both count as a bad size.
    return std::nullopt;
  }
}

int runPlot(PlotOptions& o, CliIo& io) {
  const std::vector<std::string> texts = operandTexts(o.formulas);
  if (texts.empty() || texts.size() > static_cast<std::size_t>(kGraphMaxFormulas))
    return usageError(io.err, "plot", cliText(CliText::kPlotFormulaCount));
  std::vector<CliVariable> given;
  if (std::optional<std::string> problem = readVariableArguments(o.variableArguments, given))
    return usageError(io.err, "plot", *problem);
  std::vector<GraphVariable> variables;
  // Name and value are moved out, so given must not be read after this loop.
  for (CliVariable& v : given) variables.push_back({std::move(v.name), std::move(v.value)});
  // Stays open to the end of runPlot, covering the formula checks, the sampling, the drawing and
  // the refining of marks.
  const ThreadHeapScope heap;
  std::vector<GraphFormula> formulas;
  for (const std::string& t : texts) {
    const auto wide = utf8ToUtf16(t);
    if (!wide) return usageError(io.err, "plot", cliText(CliText::kNotUtf8));
    // The formulas are checked before the drawing starts, so a problem in the last one still
    // leaves no file and no marks behind.
    const std::u16string problem = graphFormulaProblem(*wide, variables);
    if (!problem.empty()) {
      io.err << "orvandel plot: " << t << ": " << utf16ToUtf8(problem) << "\n";
      return kExitFailure;
    }
    formulas.push_back({*wide, true});
  }
  const std::string xText = operandText(o.x), yText = operandText(o.y);
  const auto x = rangeOf(xText);
  if (!x) return usageError(io.err, "plot", cliTextWith(CliText::kPlotBadRange, xText));
  const auto size = sizeOf(o.size);
  if (!size) return usageError(io.err, "plot", cliTextWith(CliText::kPlotBadRange, o.size));
  // The y range from -10 to 10 is provisional: --y replaces it, or it serves for sampling until
  // fitView returns the final view.
  GraphView view{x->first, x->second, -10, 10};
  if (!yText.empty()) {
    const auto y = rangeOf(yText);
    if (!y) return usageError(io.err, "plot", cliTextWith(CliText::kPlotBadRange, yText));
    view.yMin = y->first;
    view.yMax = y->second;
  } else {
    std::vector<std::vector<GraphSample>> curves;
    for (const GraphFormula& f : formulas)
      curves.push_back(sampleCurve(f.text, variables, view, size->first, size->second));
    view = fitView(view, curves);
  }
  const GraphDrawing drawing = buildDrawing(formulas, variables, view, size->first, size->second, o.marks);
  if (!o.svg.empty()) {
    const auto path = utf8ToUtf16(o.svg);
    std::u16string reason;
    // A path that is not valid UTF-8 skips the write and leaves reason empty. Writing comes before
    // the marks, so a failed write prints none.
    if (!path || !replaceFileContents(*path, drawingToSvg(drawing), &reason)) {
      io.err << "orvandel plot: "
             << cliTextWith(CliText::kPlotCannotWrite, o.svg, utf16ToUtf8(reason)) << "\n";
      return kExitFailure;
    }
  }
  const TextFlags flags = o.group ? TextFlag::GroupDigits : 0;
  for (const GraphMark& m : drawing.marks) {
    const RefinedMark r = refineMark(formulas, variables, m, o.digits, view, flags);
    // A mark that could not be refined is left out without changing the exit status.
    if (r.ok) io.out << utf16ToUtf8(graphMarkLine(m, r.x, r.y)) << "\n";
  }
  return kExitOk;
}

}  // namespace

CommandRun declarePlotCommand(CLI::App& command) {
  // CLI11 keeps references to these fields until it parses. The pointer copied into the returned
  // function keeps them alive until the command has run.
  auto o = std::make_shared<PlotOptions>();
  command.footer(cliText(CliText::kPlotFooter));
  command.add_option("--x", o->x, cliText(CliText::kPlotX))->capture_default_str();
  command.add_option("--y", o->y, cliText(CliText::kPlotY));
  command.add_option("--svg", o->svg, cliText(CliText::kPlotSvg));
  command.add_option("--size", o->size, cliText(CliText::kPlotSize))->capture_default_str();
  command.add_flag("--marks", o->marks, cliText(CliText::kPlotMarks));
  addDigitsOption(command, o->digits, kGraphMinDigits, kGraphMaxDigits);
  addGroupOption(command, o->group);
  addVariableOption(command, o->variableArguments);
  command.add_option("FORMULA", o->formulas, cliText(CliText::kPlotFormulas));
  return [o](CliIo& io) { return runPlot(*o, io); };
}

}  // namespace orv

// `orvandel equation`: the equations page's Start, its worker on a thread of its own, and the
// results box printed line by line; the page's error message on standard error.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_error.h"
#include "app/runner.h"
#include "app/ui_text.h"
#include "app/unicode.h"
#include "cli/cli_common.h"
#include "cli/cli_options.h"
#include "cli/cli_output.h"
#include "tools/equations/equation_page_logic.h"

namespace orv {
namespace {

struct EquationOptions {
  EquationSettings settings;
  NumberType type = NumberType::Real;
  bool complexFlag = false;
  bool noMultiplicity = false;
  bool json = false;
  CLI::Option* digits = nullptr;
  std::vector<std::string> coefficients;
};

// Runs the worker on a copy of the run as the page does and waits for it, Ctrl-C asking it to
// stop; true when it was stopped (the roots are then not taken over).
bool solveOnWorker(EquationRun& run) {
  WaitingPage waiting(nullptr);
  const WorkerPage page = waiting.page();
  RootList roots;
  {
    InterruptGuard interrupt;
    waiting.start([job = run, &roots, page] {
      runWorkerBody(page, [&] { roots = runEquationWorker(job); });
    });
    waiting.wait();
  }
  if (takeStopRequest()) return true;
  run.roots = roots;
  return false;
}

// The upper digit limits by degree in runs, as the help states them: "1-4: 2000, 5-7: 1000, ...".
std::string digitLimitsByDegree() {
  std::string text;
  for (int first = 1; first <= kMaxEquationDegree;) {
    const std::int64_t limit = precisionUpperLimit(first);
    int last = first;
    while (last < kMaxEquationDegree && precisionUpperLimit(last + 1) == limit) ++last;
    text += (first > 1 ? ", " : "") + std::to_string(first) +
            (last > first ? "-" + std::to_string(last) : "") + ": " + std::to_string(limit);
    first = last + 1;
  }
  return text;
}

int runEquation(EquationOptions& o, CliIo& io) {
  if (o.coefficients.empty()) {
    // One coefficient a line, the highest first.
    const int status = forEachInputLine(io, "equation", [&o](std::string& line) {
      o.coefficients.push_back(line);
      return kExitOk;
    });
    if (status != kExitOk) return status;
  }
  std::vector<std::u16string> cells;
  for (const std::string& c : o.coefficients) {
    const std::optional<std::u16string> text = utf8ToUtf16(c);
    if (!text) return usageError(io.err, "equation", cliText(CliText::kNotUtf8));
    cells.push_back(*text);
  }
  if (cells.size() < 2 || cells.size() > kMaxEquationDegree + 1)
    return usageError(io.err, "equation", cliText(CliText::kEquationCoefficientCount));
  EquationSettings settings = o.settings;
  settings.complexMode = o.complexFlag || o.type == NumberType::Complex;
  settings.multiplicity = !o.noMultiplicity;
  settings.degree = static_cast<int>(cells.size()) - 1;
  const std::int64_t upper = precisionUpperLimit(settings.degree);
  if (o.digits->count() > 0 && settings.digits > upper)
    return usageError(
        io.err, "equation",
        cliTextWith(CliText::kEquationDigitsForDegree, std::to_string(kMinEquationDigits),
                    std::to_string(upper), std::to_string(settings.degree)));

  ThreadHeapScope heap;
  std::vector<std::u16string_view> views(cells.begin(), cells.end());
  EquationRun run;
  std::u16string results;
  bool stopped = false;
  if (startEquation(run, settings, views.data())) {
    stopped = solveOnWorker(run);
    completeEquation(run, results);
  }
  const std::string input = joinedInput(o.coefficients);
  if (const int status = reportPendingError(io, o.json, "equation", input)) return status;
  if (stopped) return kExitInterrupted;
  if (o.json)
    writePageJson(io.out, "equation", input, results);
  else
    writePageText(io.out, results);
  return kExitOk;
}

}  // namespace

CommandRun declareEquationCommand(CLI::App& command) {
  auto o = std::make_shared<EquationOptions>();
  command.footer(cliText(CliText::kEquationFooter));
  addTypeOption(command, o->type, {NumberType::Real, NumberType::Complex});
  command.add_flag("--complex", o->complexFlag, cliText(CliText::kEquationComplex));
  command.add_flag("--exact", o->settings.exact, cliText(CliText::kEquationExact));
  // The degree, known only after the coefficients, narrows the range further.
  o->digits =
      addDigitsOption(command, o->settings.digits, kMinEquationDigits, precisionUpperLimit(1),
                      cliTextWith(CliText::kEquationDigitsRange, digitLimitsByDegree()));
  command.add_flag("--no-multiplicity", o->noMultiplicity,
                   cliText(CliText::kEquationNoMultiplicity));
  addGroupOption(command, o->settings.groupDigits);
  addJsonOption(command, o->json);
  command.add_option("COEFFICIENT", o->coefficients, cliText(CliText::kEquationCoefficients));
  return [o](CliIo& io) {
    o->coefficients = operandTexts(o->coefficients);
    return runEquation(*o, io);
  };
}

}  // namespace orv

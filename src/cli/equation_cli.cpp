// `orvandel equation`: the equations page's Start, its worker on a thread of its own, and the
// results box printed line by line; the page's error message on standard error.
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/app_error.h"
#include "app/runner.h"
#include "app/ui_text.h"
#include "app/unicode.h"
#include "cli/cli.h"
#include "cli/cli_common.h"
#include "tools/equations/equation_page_logic.h"

namespace orv {
namespace {


constexpr const char* kEquationUsage =
    "usage: orvandel equation [--complex] [--exact] [--digits R] [--no-multiplicity]\n"
    "                         [--lang en|de] [--] A_n ... A_1 A_0\n"
    "  the coefficients from the highest down (degree 1 to 10), each a formula;\n"
    "  an empty argument reads as 0\n";

int usageError(std::ostream& err, const std::string& problem) {
  err << "orvandel equation: " << problem << " (try 'orvandel equation --help')\n";
  return kExitUsage;
}

// Runs the worker as the page does and waits for it, passing Ctrl-C on as Stop (9003).
bool solveOnWorker(EquationRun& run) {
  WaitingPage waiting(nullptr);
  const WorkerPage page = waiting.page();
  bool stopped = false;
  {
    // The equations' loops read application error 9003, not the stop byte; a signal handler
    // cannot raise it, so this thread does.
    InterruptGuard interrupt(false);
    waiting.start([&run, page] { runWorkerBody(page, [&run] { runEquationWorker(run); }); });
    while (!waiting.ended()) {
      if (!stopped && InterruptGuard::takeInterrupt()) {
        requestStopByAppError();
        stopped = true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    waiting.wait();
  }
  return stopped;
}

}  // namespace

int runEquationCommand(CliArgs args, std::ostream& out, std::ostream& err) {
  EquationSettings settings;
  std::uint32_t language = kLanguageEnglish;
  bool digitsGiven = false;
  std::vector<std::u16string> cells;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    if (!optionsEnded) {
      if (a == "--help" || a == "-h") {
        out << kEquationUsage;
        return kExitOk;
      }
      if (a == "--") {
        optionsEnded = true;
        continue;
      }
      if (a == "--complex") {
        settings.complexMode = true;
        continue;
      }
      if (a == "--exact") {
        settings.exact = true;
        continue;
      }
      if (a == "--no-multiplicity") {
        settings.multiplicity = false;
        continue;
      }
      if (a == "--digits" || a == "--lang") {
        const std::string_view value = i + 1 < args.size() ? args[++i] : "";
        std::string problem;
        if (a == "--digits") {
          // The degree, known only after the coefficients, narrows the range further.
          const std::optional<std::int64_t> digits =
              readDigitsOption(value, kMinEquationDigits, precisionUpperLimit(1), problem);
          settings.digits = digits.value_or(0);
          digitsGiven = true;
        } else {
          language = readLanguageOption(value, problem).value_or(language);
        }
        if (!problem.empty()) return usageError(err, problem);
        continue;
      }
      // Anything else that looks like an option is one we do not know; "-3" is a coefficient.
      if (a.size() > 2 && a.starts_with("--"))
        return usageError(err, "unknown option '" + std::string(a) + "'");
    }
    const std::optional<std::u16string> text = utf8ToUtf16(a);
    if (!text) return usageError(err, "arguments must be UTF-8");
    cells.push_back(*text);
  }
  if (cells.size() < 2 || cells.size() > kMaxEquationDegree + 1)
    return usageError(err, "give 2 to 11 coefficients (degree 1 to 10)");
  settings.degree = static_cast<int>(cells.size()) - 1;
  const std::int64_t upper = precisionUpperLimit(settings.degree);
  if (digitsGiven && (settings.digits < kMinEquationDigits || settings.digits > upper))
    return usageError(err, "--digits must be from " + std::to_string(kMinEquationDigits) + " to " +
                               std::to_string(upper) + " for degree " +
                               std::to_string(settings.degree));

  selectLanguage(language);
  ThreadHeapScope heap;
  std::vector<std::u16string_view> views(cells.begin(), cells.end());
  EquationRun run;
  std::u16string results;
  bool stopped = false;
  if (startEquation(run, settings, views.data())) {
    stopped = solveOnWorker(run);
    completeEquation(run, results);
  }
  if (printPendingError(err)) return kExitFailure;
  if (stopped) return kExitInterrupted;
  writePageText(out, results);
  return kExitOk;
}

}  // namespace orv

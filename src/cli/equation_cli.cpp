// `orvandel equation`: the equations page's Start, its worker on a thread of its own, and the
// results box printed line by line; the page's error message on standard error.
#include <atomic>
#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/app_error.h"
#include "app/runner.h"
#include "app/ui_text.h"
#include "app/unicode.h"
#include "cli/cli.h"
#include "numbers/integer/scratch.h"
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

// Ctrl-C only sets this flag (all a signal handler may safely do); the waiting thread turns it
// into the page's Stop.
std::atomic<bool> gInterrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void interruptEquation(int) {
  gInterrupted.store(true, std::memory_order_relaxed);
}

class InterruptToFlag {
 public:
  InterruptToFlag() : previous_(std::signal(SIGINT, interruptEquation)) {}
  ~InterruptToFlag() { std::signal(SIGINT, previous_ == SIG_ERR ? SIG_DFL : previous_); }
  InterruptToFlag(const InterruptToFlag&) = delete;
  InterruptToFlag& operator=(const InterruptToFlag&) = delete;

 private:
  void (*previous_)(int);
};

// Runs the worker as the page does and waits for it, passing Ctrl-C on as Stop (9003).
bool solveOnWorker(EquationRun& run) {
  gInterrupted.store(false, std::memory_order_relaxed);
  WaitingPage waiting(nullptr);
  const WorkerPage page = waiting.page();
  bool stopped = false;
  {
    InterruptToFlag interrupt;
    startWorker([&run, page] { runWorkerBody(page, [&run] { runEquationWorker(run); }); });
    while (!waiting.ended()) {
      if (!stopped && gInterrupted.load(std::memory_order_relaxed)) {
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
      if (a == "--digits") {
        if (i + 1 >= args.size()) return usageError(err, "--digits needs a number");
        const std::string_view r = args[++i];
        std::int64_t value = 0;
        bool ok = !r.empty() && r.size() <= 6;
        for (char c : r) {
          ok = ok && c >= '0' && c <= '9';
          if (ok) value = value * 10 + (c - '0');
        }
        if (!ok) return usageError(err, "--digits needs a number, not '" + std::string(r) + "'");
        settings.digits = value;
        digitsGiven = true;
        continue;
      }
      if (a == "--lang") {
        const std::string_view lang = i + 1 < args.size() ? args[++i] : "";
        if (lang == "en")
          language = kLanguageEnglish;
        else if (lang == "de")
          language = kLanguageGerman;
        else
          return usageError(err, "--lang needs en or de");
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
  const bool ownsHeap = !heapExists();
  if (ownsHeap) heapCreate();
  std::vector<std::u16string_view> views(cells.begin(), cells.end());
  EquationRun run;
  std::u16string results;
  bool stopped = false;
  if (startEquation(run, settings, views.data())) {
    stopped = solveOnWorker(run);
    completeEquation(run, results);
  }
  if (ownsHeap) heapDestroy();
  if (printPendingError(err)) return kExitFailure;
  if (stopped) return kExitInterrupted;
  writePageText(out, results);
  return kExitOk;
}

}  // namespace orv

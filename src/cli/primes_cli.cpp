// `orvandel primes` and the part it shares with `orvandel factors`: the prime pages' Start,
// their worker on its own thread, the texts printed as the page's output box receives them, and
// the page's error message on standard error.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/app_error.h"
#include "app/runner.h"
#include "app/ui_text.h"
#include "app/unicode.h"
#include "cli/cli.h"
#include "cli/cli_common.h"
#include "cli/primes_cli.h"
#include "numbers/cancel.h"
#include "numbers/decimal/context.h"
#include "numbers/integer/scratch.h"
#include "tools/primes/prime_inputs.h"
#include "tools/primes/prime_search.h"

namespace orv {

bool parsePrimeToolOption(CliArgs args, std::size_t& i, PrimeToolOptions& options,
                          std::string& problem) {
  const std::string_view a = args[i];
  if (a == "--hex") {
    options.hex = true;
  } else if (a == "--group") {
    options.group = true;
  } else if (a == "--lang") {
    const std::string_view value = i + 1 < args.size() ? args[++i] : "";
    options.language = readLanguageOption(value, problem).value_or(options.language);
  } else {
    return false;
  }
  return true;
}

int runPrimeTool(const PreparePrimeJob& prepare, PrimePage page, std::ostream& out,
                 std::ostream& err) {
  ThreadHeapScope heap;
  bool interrupted = false;
  bool lineOpen = false;  // the page's last text did not end its line
  {
    unsigned char* const top = heapTop();
    WaitingPage waiting([&out, &lineOpen](const char16_t* text) {
      // The stream's own buffering decides when to write: a line at a time to a terminal, in
      // blocks into a pipe or a file.
      const std::u16string_view piece(text);
      if (piece.empty()) return;
      writePageText(out, piece);
      lineOpen = piece.back() != u'\n';
    });
    std::function<void()> worker;
    if (prepare(waiting.page(), worker)) {
      InterruptGuard interrupts(true);
      waiting.start(std::move(worker));
      waiting.wait();
      interrupted = computationCancel().requested();
    }
    finishPrimeJob(page, top);
  }
  // The page leaves its last line open (the next prime, a line cut short by a stop); a terminal
  // would put the prompt behind it.
  if (lineOpen) out << '\n';
  out.flush();
  if (printPendingError(err)) return kExitFailure;
  return interrupted ? kExitInterrupted : kExitOk;
}

namespace {

constexpr const char* kPrimesUsage =
    "usage: orvandel primes [--method exact|probabilistic] [--hex] [--group] [--lang en|de]\n"
    "                       (--test N | --next N | --interval N COUNT)\n";

int usageError(std::ostream& err, const std::string& problem) {
  err << "orvandel primes: " << problem << " (try 'orvandel primes --help')\n";
  return kExitUsage;
}

}  // namespace

int runPrimesCommand(CliArgs args, std::ostream& out, std::ostream& err) {
  PrimeToolOptions options;
  std::uint32_t method = kPrimeMethodExact;
  std::uint32_t mode = 0;
  std::u16string start;
  std::u16string interval;
  std::string problem;
  for (std::size_t i = 0; i < args.size() && problem.empty(); ++i) {
    const std::string_view a = args[i];
    if (a == "--help" || a == "-h") {
      out << kPrimesUsage;
      return kExitOk;
    }
    if (parsePrimeToolOption(args, i, options, problem)) continue;
    if (a == "--method") {
      const std::string_view m = i + 1 < args.size() ? args[++i] : "";
      if (m == "exact")
        method = kPrimeMethodExact;
      else if (m == "probabilistic")
        method = kPrimeMethodProbabilistic;
      else
        problem = "--method needs exact or probabilistic";
      continue;
    }
    std::uint32_t chosen = 0;
    if (a == "--test") chosen = kPrimeModeTest;
    if (a == "--next") chosen = kPrimeModeNextPrime;
    if (a == "--interval") chosen = kPrimeModeInterval;
    if (chosen == 0) {
      problem = "unknown argument '" + std::string(a) + "'";
      break;
    }
    if (mode != 0) {
      problem = "only one of --test, --next and --interval";
      break;
    }
    mode = chosen;
    const std::size_t needed = mode == kPrimeModeInterval ? 2 : 1;
    if (i + needed >= args.size()) {
      problem = std::string(a) + (needed == 2 ? " needs N and COUNT" : " needs N");
      break;
    }
    const auto n = utf8ToUtf16(args[++i]);
    const auto c = needed == 2 ? utf8ToUtf16(args[++i]) : std::optional<std::u16string>(u"");
    if (!n || !c) {
      problem = "arguments must be UTF-8";
      break;
    }
    start = *n;
    interval = *c;
  }
  if (problem.empty() && mode == 0) problem = "one of --test, --next or --interval is needed";
  if (!problem.empty()) return usageError(err, problem);

  selectLanguage(options.language);
  clearAppError();
  const PrimeStartRequest request{method,        mode,  options.hex ? 16u : 10u,
                                  options.group, start, interval};
  return runPrimeTool(
      [&request](const WorkerPage& page, std::function<void()>& worker) {
        PrimeJob job;
        if (!preparePrimeJob(request, job)) return false;
        job.page = page;
        worker = [job] { runPrimeJob(job); };
        return true;
      },
      PrimePage::kPrimeNumbers, out, err);
}

}  // namespace orv

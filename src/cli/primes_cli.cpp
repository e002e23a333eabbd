// `orvandel primes` and the part it shares with `orvandel factors`: the prime pages' Start,
// their worker on its own thread, the texts printed as the page's output box receives them, and
// the page's error message on standard error.
#include "cli/primes_cli.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/app_error.h"
#include "app/runner.h"
#include "app/ui_text.h"
#include "app/unicode.h"
#include "cli/cli_common.h"
#include "cli/cli_output.h"
#include "numbers/cancel.h"
#include "numbers/decimal/context.h"
#include "numbers/integer/scratch.h"
#include "tools/primes/primality.h"
#include "tools/primes/prime_inputs.h"
#include "tools/primes/prime_search.h"

namespace orv {

void addPrimeToolOptions(CLI::App& command, PrimeToolOptions& options, const char* numbersName,
                         const std::string& numbersHelp) {
  addBaseOption(command, options.base, {10, 16});
  addGroupOption(command, options.group);
  addJsonOption(command, options.json);
  command.add_option(numbersName, options.numbers, numbersHelp);
}

int runPrimeTool(const PreparePrimeJob& prepare, PrimePage page, CliIo& io,
                 const PrimeToolOptions& options, const char* command, const std::string& input) {
  ThreadHeapScope heap;
  bool interrupted = false;
  bool lineOpen = false;     // the page's last text did not end its line
  std::u16string collected;  // under --json
  {
    unsigned char* const top = heapTop();
    WaitingPage waiting([&](const char16_t* text) {
      // The stream's own buffering decides when to write: a line at a time to a terminal, in
      // blocks into a pipe or a file.
      const std::u16string_view piece(text);
      if (piece.empty()) return;
      if (options.json) {
        collected += piece;
        return;
      }
      writePageText(io.out, piece);
      lineOpen = piece.back() != u'\n';
    });
    std::function<void()> worker;
    if (prepare(waiting.page(), worker)) {
      InterruptGuard interrupts;
      waiting.start(std::move(worker));
      waiting.wait();
      interrupted = computationCancel().requested();
    }
    finishPrimeJob(page, top);
  }
  // The page leaves its last line open (the next prime, a line cut short by a stop); a terminal
  // would put the prompt behind it.
  if (lineOpen) io.out << '\n';
  if (options.json && !interrupted) writePageJson(io.out, command, input, collected);
  io.out.flush();
  if (const int status = reportPendingError(io, options.json, command, input)) return status;
  return interrupted ? kExitInterrupted : kExitOk;
}

namespace {

struct PrimesOptions {
  PrimeToolOptions tool;
  std::uint32_t method = kPrimeMethodExact;
  bool test = false;
  bool next = false;
  bool interval = false;
};

int runOnePrimes(const PrimesOptions& o, std::uint32_t mode, const std::string& start,
                 const std::string& count, CliIo& io) {
  const auto n = utf8ToUtf16(start);
  const auto c = utf8ToUtf16(count);
  if (!n || !c) return usageError(io.err, "primes", cliText(CliText::kNotUtf8));
  clearAppError();
  const PrimeStartRequest request{o.method,     mode, static_cast<unsigned>(o.tool.base),
                                  o.tool.group, *n,   *c};
  return runPrimeTool(
      [&request](const WorkerPage& page, std::function<void()>& worker) {
        PrimeJob job;
        if (!preparePrimeJob(request, job)) return false;
        job.page = page;
        worker = [job] { runPrimeJob(job); };
        return true;
      },
      PrimePage::kPrimeNumbers, io, o.tool, "primes",
      mode == kPrimeModeInterval ? start + " " + count : start);
}

int runPrimes(PrimesOptions& o, CliIo& io) {
  const int modes = int{o.test} + int{o.next} + int{o.interval};
  if (modes != 1) return usageError(io.err, "primes", cliText(CliText::kPrimesModeNeeded));
  const std::uint32_t mode = o.test   ? kPrimeModeTest
                             : o.next ? kPrimeModeNextPrime
                                      : kPrimeModeInterval;
  const std::size_t needed = mode == kPrimeModeInterval ? 2 : 1;
  std::vector<std::string> numbers = operandTexts(o.tool.numbers);
  if (!numbers.empty()) {
    if (numbers.size() != needed)
      return usageError(io.err, "primes", cliText(CliText::kPrimesOperandCount));
    return runOnePrimes(o, mode, numbers[0], needed == 2 ? numbers[1] : "", io);
  }
  // From standard input: a number a line, each a run of its own; for an interval its start and
  // its count on two lines.
  return forEachInputLine(io, "primes", [&](std::string& line) {
    numbers.push_back(line);
    if (numbers.size() < needed) return kExitOk;
    const int status = runOnePrimes(o, mode, numbers[0], needed == 2 ? numbers[1] : "", io);
    numbers.clear();
    return status;
  });
}

}  // namespace

CommandRun declarePrimesCommand(CLI::App& command) {
  auto o = std::make_shared<PrimesOptions>();
  command.footer(cliText(CliText::kPrimesFooter));
  command.add_flag("--test", o->test, cliText(CliText::kPrimesTest));
  command.add_flag("--next", o->next, cliText(CliText::kPrimesNext));
  command.add_flag("--interval", o->interval, cliText(CliText::kPrimesInterval));
  choiceOf(command
               .add_option("--method", o->method,
                           cliTextWith(CliText::kPrimesMethod, std::to_string(kExactMethodDigits),
                                       std::to_string(kProbabilisticMethodDigits)))
               ->option_text("exact|probabilistic"),
           {{"exact", kPrimeMethodExact}, {"probabilistic", kPrimeMethodProbabilistic}});
  addPrimeToolOptions(command, o->tool, "N",
                      cliTextWith(CliText::kPrimesNumbers, std::to_string(kMaxPrimeCount)));
  return [o](CliIo& io) { return runPrimes(*o, io); };
}

}  // namespace orv

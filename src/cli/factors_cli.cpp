// `orvandel factors`: the prime factors page's Start and worker, printed as its output box
// receives the text.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/app_error.h"
#include "app/runner.h"
#include "app/unicode.h"
#include "cli/cli_options.h"
#include "cli/primes_cli.h"
#include "tools/primes/factor_job.h"
#include "tools/primes/primality.h"
#include "tools/primes/prime_inputs.h"

namespace orv {

namespace {

struct FactorsOptions {
  PrimeToolOptions tool;
  bool divisors = false;
  bool countDivisors = false;
};

// Serves one number, from the command line or from one input line. An empty count means none was
// given; otherwise it is joined to the label of the output, as in "360 2".
int runOneFactors(const FactorsOptions& o, const std::string& start, const std::string& count,
                  CliIo& io) {
  const auto n = utf8ToUtf16(start);
  const auto c = utf8ToUtf16(count);
  if (!n || !c) return usageError(io.err, "factors", cliText(CliText::kNotUtf8));
  // Many input lines can pass through here in one process, so an error from an earlier number must
  // not be taken for one of this number.
  clearAppError();
  const FactorStartRequest request{
      o.divisors, o.countDivisors, static_cast<unsigned>(o.tool.base), o.tool.group, *n, *c};
  // The starter refers to the local request, so it may be called only until this function returns.
  // The worker instead holds its own copy of the job, which is local to the starter.
  return runPrimeTool(
      [&request](const WorkerPage& page, std::function<void()>& worker) {
        FactorJob job;
        if (!prepareFactorJob(request, job)) return false;
        // Has to come before the capture below, which copies the job as it is at that moment.
        job.page = page;
        worker = [job] { runFactorJob(job); };
        return true;
      },
      PrimePage::kPrimeFactors, io, o.tool, "factors", count.empty() ? start : start + " " + count);
}

int runFactors(FactorsOptions& o, CliIo& io) {
  const std::vector<std::string> numbers = operandTexts(o.tool.numbers);
  if (numbers.size() > 2)
    return usageError(io.err, "factors", cliText(CliText::kFactorsOperandCount));
  if (!numbers.empty())
    return runOneFactors(o, numbers[0], numbers.size() > 1 ? numbers[1] : "", io);
  // From standard input: a number a line, as coreutils' factor reads them.
  return forEachInputLine(io, "factors",
                          [&](std::string& line) { return runOneFactors(o, line, "", io); });
}

}  // namespace

// The options are bound by reference and filled in when the command line is parsed, after this
// function has returned. The shared pointer in the returned lambda keeps them alive until the
// command has run.
CommandRun declareFactorsCommand(CLI::App& command) {
  auto o = std::make_shared<FactorsOptions>();
  command.footer(cliText(CliText::kFactorsFooter));
  command.add_flag("--divisors", o->divisors, cliText(CliText::kFactorsDivisors));
  command.add_flag("--count", o->countDivisors, cliText(CliText::kFactorsCount));
  addPrimeToolOptions(command, o->tool, "N",
                      cliTextWith(CliText::kFactorsNumbers, std::to_string(kExactMethodDigits),
                                  std::to_string(kMaxFactorCount)));
  return [o](CliIo& io) { return runFactors(*o, io); };
}

}  // namespace orv

// `orvandel factors`: the prime factors page's Start and worker, printed as its output box
// receives the text.
#include <functional>
#include <optional>
#include <string>

#include "app/app_error.h"
#include "app/runner.h"
#include "app/ui_text.h"
#include "app/unicode.h"
#include "cli/cli.h"
#include "cli/primes_cli.h"
#include "tools/primes/factor_job.h"
#include "tools/primes/prime_inputs.h"

namespace orv {

namespace {

constexpr const char* kFactorsUsage =
    "usage: orvandel factors [--divisors] [--count] [--hex] [--group] [--lang en|de] N [COUNT]\n";

}  // namespace

int runFactorsCommand(CliArgs args, std::ostream& out, std::ostream& err) {
  PrimeToolOptions options;
  bool divisors = false;
  bool countDivisors = false;
  std::vector<std::u16string> operands;
  std::string problem;
  // The loop ends at the first problem, so that one is reported.
  for (std::size_t i = 0; i < args.size() && problem.empty(); ++i) {
    const std::string_view a = args[i];
    if (a == "--help" || a == "-h") {
      out << kFactorsUsage;
      return kExitOk;
    }
    // The shared options are tried first; if one of them sets problem, the loop condition ends the
    // loop after this continue.
    if (parsePrimeToolOption(args, i, options, problem)) continue;
    if (a == "--divisors") {
      divisors = true;
    } else if (a == "--count") {
      countDivisors = true;
    } else if (a.size() > 1 && a.starts_with("--")) {
      // It takes two dashes to be an option, so "-5" goes on as an operand, while a bare "--" is
      // refused here.
      problem = "unknown option '" + std::string(a) + "'";
    } else if (const auto text = utf8ToUtf16(a)) {
      operands.push_back(*text);
    } else {
      problem = "arguments must be UTF-8";
    }
  }
  if (problem.empty() && (operands.empty() || operands.size() > 2))
    problem = "N and an optional COUNT are needed";
  if (!problem.empty()) {
    err << "orvandel factors: " << problem << " (try 'orvandel factors --help')\n";
    return kExitUsage;
  }

  // Reached only with a valid command line, so a usage error does not switch the language.
  selectLanguage(options.language);
  clearAppError();
  // Without COUNT the request carries an empty text.
  const std::u16string count = operands.size() > 1 ? operands[1] : u"";
  const FactorStartRequest request{divisors,      countDivisors, options.hex ? 16u : 10u,
                                   options.group, operands[0],   count};
  return runPrimeTool(
      [&request](const WorkerPage& page, std::function<void()>& worker) {
        FactorJob job;
        // On false no worker has been set, so there is nothing to run.
        if (!prepareFactorJob(request, job)) return false;
        job.page = page;
        // job is copied into the worker because the local one is gone when this function returns;
        // its page must therefore be set before the copy is made.
        worker = [job] { runFactorJob(job); };
        return true;
      },
      PrimePage::kPrimeFactors, out, err);
}

}  // namespace orv

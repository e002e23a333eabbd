#pragma once
// What `orvandel primes` and `orvandel factors` share (defined in primes_cli.cpp): the options
// both take, and running a prime page's job as its Start, worker and completion would.
#include <functional>
#include <string>
#include <vector>

#include "app/runner.h"
#include "cli/cli_options.h"
#include "tools/primes/prime_inputs.h"

namespace orv {

struct PrimeToolOptions {
  int base = 10;
  bool group = false;
  bool json = false;
  std::vector<std::string> numbers;  // the operands, as given
};

// --base 10|16 (--hex), --group, --json and the operands, named numbersName.
void addPrimeToolOptions(CLI::App& command, PrimeToolOptions& options, const char* numbersName,
                         const std::string& numbersHelp);

// prepare does what the page's Start does on this thread's NumberHeap and, on success, sets the
// worker's body for the page it is given. The worker then runs on its own thread, each piece of
// text printed as it arrives (or, under --json, as result objects at the end); the page's
// message goes to err. Returns the exit status: 0, 1 for a reported error, 130 after Ctrl-C.
using PreparePrimeJob = std::function<bool(const WorkerPage& page, std::function<void()>& worker)>;
int runPrimeTool(const PreparePrimeJob& prepare, PrimePage page, CliIo& io,
                 const PrimeToolOptions& options, const char* command, const std::string& input);

}  // namespace orv

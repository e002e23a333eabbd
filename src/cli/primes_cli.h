#pragma once
// What `orvandel primes` and `orvandel factors` share (defined in primes_cli.cpp): the options
// both take, and running a prime page's job as its Start, worker and completion would.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "app/runner.h"
#include "app/ui_text.h"
#include "cli/cli.h"
#include "tools/primes/prime_inputs.h"

namespace orv {

struct PrimeToolOptions {
  bool hex = false;
  bool group = false;
  std::uint32_t language = kLanguageEnglish;
};

// Consumes the option at args[i] (and its value) if it is --hex, --group or --lang; a wrong
// value goes to problem. False for any other argument.
bool parsePrimeToolOption(CliArgs args, std::size_t& i, PrimeToolOptions& options,
                          std::string& problem);

// prepare does what the page's Start does on this thread's NumberHeap and, on success, sets the
// worker's body for the page it is given. The worker then runs on its own thread, each piece of
// text printed as it arrives; the page's message goes to err. Returns the exit status: 0, 1 for
// a reported error, 130 after Ctrl-C.
using PreparePrimeJob = std::function<bool(const WorkerPage& page, std::function<void()>& worker)>;
int runPrimeTool(const PreparePrimeJob& prepare, PrimePage page, std::ostream& out,
                 std::ostream& err);

}  // namespace orv

// The command line: any arguments and standard input for the six commands, run in-process.
// Every run ends with one of the tool's exit statuses, and a refused command line says why.
// Files are not the point here (the CSV target reads them): an input that names a path or asks
// to save is skipped, so the fuzzer neither reads the machine's files nor writes any.
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.h"
#include "cli/cli_test_support.h"
#include "fuzz/fuzz_input.h"
#include "numbers/integer/scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orv;
  using namespace orv::fuzz;
  static constexpr std::string_view kCommands[] = {"calc",   "equation", "poly",
                                                   "primes", "factors",  "linear"};
  FuzzInput in(data, size);
  const std::string_view command = kCommands[in.below(6)];
  // Arguments separated by a zero byte; two zero bytes start standard input.
  const std::string rest(reinterpret_cast<const char*>(data) + (size - in.left()), in.left());
  const std::size_t inputAt = rest.find(std::string_view("\0\0", 2));
  const std::string argText = rest.substr(0, inputAt);
  const std::string input = inputAt == std::string::npos ? std::string() : rest.substr(inputAt + 2);
  std::vector<std::string> storage;
  for (std::size_t at = 0; at <= argText.size();) {
    const std::size_t end = std::min(argText.find('\0', at), argText.size());
    storage.push_back(argText.substr(at, end - at));
    at = end + 1;
  }
  std::vector<std::string_view> args{command};
  for (const std::string& a : storage) {
    if (a.find("save") != std::string::npos || a.find('/') != std::string::npos) return 0;
    if (command == "linear" && !a.empty() && a[0] != '-') return 0;  // a file name
    args.push_back(a);
  }
  if (command == "linear") args.push_back("-");

  std::ostringstream out, err;
  int status = 0;
  {
    Watchdog::Guard guard;
    status = test::runCliWith(args, input, out, err);
  }
  FUZZ_CHECK(status == kExitOk || status == kExitFailure || status == kExitUsage ||
             status == kExitInterrupted);
  // A usage failure always says why: on standard error, or as the JSON record with --json.
  if (status == kExitUsage) FUZZ_CHECK(!err.str().empty() || !out.str().empty());
  FUZZ_CHECK(scratchLimbsInUse() == 0);
  return 0;
}

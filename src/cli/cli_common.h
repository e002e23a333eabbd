#pragma once
// What every subcommand shares besides cli.h and cli_options.h: the Ctrl-C guard and the check
// of a read of standard input.
#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "numbers/decimal/number_value.h"

#ifndef _WIN32
#include <signal.h>
#endif

namespace orv {

// While it lives, Ctrl-C asks the running computation to stop, as the page's Stop does, instead
// of ending the tool: it sets the cancel token (polled by every long loop) and the flag that
// takeInterrupt reads. A second Ctrl-C while the first is still pending ends the tool, so a
// computation that does not stop can still be left. A read that waits for input returns at
// Ctrl-C (it is not restarted), so a command can stop there as well.
class InterruptGuard {
 public:
  InterruptGuard();
  ~InterruptGuard();
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;

  // True once for each Ctrl-C; taking it makes the next Ctrl-C a new request.
  static bool takeInterrupt();
  // The same after a read of standard input ended. On Windows the console delivers Ctrl-C on a
  // thread of its own while the read returns as if the input ended, so when standard input is a
  // console this first gives that thread a moment to set the flag.
  static bool takeInterruptAfterRead();

 private:
#ifdef _WIN32
  void (*previous_)(int);
#else
  struct sigaction previous_ {};
#endif
};

// Whether reading in ended on an error rather than at the end of the input (standard input that
// is a folder, say).
bool inputFailed(std::istream& in);

}  // namespace orv

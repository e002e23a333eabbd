#pragma once
// What every subcommand shares besides cli.h: the readers of the options that several commands
// take (--type, --digits, --lang), the Ctrl-C guard and the thread's NumberHeap scope.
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

// --type: "real", "complex" or "cplx", "rational" or "rat", and for a command that offers
// unsigned integers "uint" or "integer". A bad or missing value returns nothing and sets problem.
std::optional<NumberType> readTypeOption(std::string_view value, bool withUnsigned,
                                         std::string& problem);
// The --type line of every --help, in the same words everywhere; the text starts at column.
std::string typeOptionHelp(bool withUnsigned, std::size_t column);

// --digits: a decimal count from min to max.
std::optional<std::int64_t> readDigitsOption(std::string_view value, std::int64_t min,
                                             std::int64_t max, std::string& problem);

// --lang: "en" or "de", as the language setting.
std::optional<std::uint32_t> readLanguageOption(std::string_view value, std::string& problem);

// While it lives, Ctrl-C asks the running computation to stop, as the page's Stop does, instead
// of ending the tool: it sets the stop byte (read by long arithmetic loops) when setStopByte is
// true, and always the flag that takeInterrupt reads. A second Ctrl-C while the first is still
// pending ends the tool, so a computation that does not stop can still be left. A read that waits
// for input returns at Ctrl-C (it is not restarted), so a command can stop there as well.
class InterruptGuard {
 public:
  explicit InterruptGuard(bool setStopByte);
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

#include "cli/cli_common.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <thread>

#ifdef _WIN32
#include <io.h>
#endif

#include "app/ui_text.h"
#include "numbers/cancel.h"
#include "numbers/decimal/context.h"
#include "numbers/integer/scratch.h"

namespace orv {

namespace {

// Ctrl-C only stores to lock-free atomics: all a signal handler may safely do.
std::atomic<bool> gInterruptPending{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void onInterrupt(int) {
  if (gInterruptPending.exchange(true, std::memory_order_relaxed)) {
    std::signal(SIGINT, SIG_DFL);
    std::raise(SIGINT);
    return;
  }
  computationCancel().request();
}

}  // namespace

InterruptGuard::InterruptGuard() {
  gInterruptPending.store(false, std::memory_order_relaxed);
#ifdef _WIN32
  previous_ = std::signal(SIGINT, onInterrupt);
#else
  struct sigaction action {};
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // without SA_RESTART, so that a read waiting for input returns
  sigaction(SIGINT, &action, &previous_);
#endif
}

InterruptGuard::~InterruptGuard() {
#ifdef _WIN32
  std::signal(SIGINT, previous_ == SIG_ERR ? SIG_DFL : previous_);
#else
  sigaction(SIGINT, &previous_, nullptr);
#endif
}

bool InterruptGuard::takeInterrupt() {
  // Reading and clearing in one step loses no Ctrl-C that arrives in between.
  return gInterruptPending.exchange(false, std::memory_order_relaxed);
}

bool InterruptGuard::takeInterruptAfterRead() {
#ifdef _WIN32
  if (_isatty(_fileno(stdin)) != 0) {
    // Waits at most 20 times 10 ms and stops early once the flag is set.
    for (int i = 0; i < 20 && !gInterruptPending.load(std::memory_order_relaxed); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
#endif
  return takeInterrupt();
}

bool inputFailed(std::istream& in) {
  // The standard input stream reads through the C stream, which alone keeps the read error.
  return in.bad() || (&in == &std::cin && std::ferror(stdin) != 0);
}

}  // namespace orv

#pragma once
// The one way to ask a running computation to end early. Stop (the page's button, the command
// line's Ctrl-C, the program's exit) requests it from another thread; every long loop polls it
// and ends with its own "stopped" result. Relaxed atomics suffice: the flag only asks a loop to
// end, no data travels with it. Kernels take the token as a parameter, so a test can stop them
// with a token of its own; the running computation's token is computationCancel().
#include <atomic>

namespace orv {

class CancelToken {
 public:
  void request() { requested_.store(true, std::memory_order_relaxed); }
  void reset() { requested_.store(false, std::memory_order_relaxed); }
  bool requested() const { return requested_.load(std::memory_order_relaxed); }

 private:
  std::atomic<bool> requested_{false};
};

// The token of the process's one running computation (one worker at a time).
inline CancelToken& computationCancel() {
  static CancelToken token;
  return token;
}

}  // namespace orv

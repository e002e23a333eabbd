#pragma once
// Long computations (calculator, equations, prime numbers, prime factors) run on one worker
// thread (in the windows one that nobody joins), so the window stays responsive and Stop can reach them. The worker
// hands its progress texts to the page one at a time and waits until each is taken, then
// signals once that it has ended. The page side is a small table of two functions: the Windows
// layer sends and posts WM_APP + 100 to the page's window, the command-line tool prints.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace orv {

// The page's private message and its two codes (wParam).
inline constexpr std::uint32_t kWorkerMessage = 0x8000 + 100;  // WM_APP + 100
inline constexpr std::uintptr_t kWorkerEnded = 100;            // posted; lParam 0
inline constexpr std::uintptr_t kWorkerProgress = 101;         // sent; lParam the text

struct WorkerPage {
  void* page = nullptr;
  // Appends a zero-terminated text at the end of the page's output; returns once it is taken,
  // so the worker may reuse its buffer and texts arrive in order.
  void (*appendText)(void* page, const char16_t* text) = nullptr;
  // The worker has finished writing its results; called once, last.
  void (*ended)(void* page) = nullptr;
};

void reportProgress(const WorkerPage& page, const char16_t* text);
void notifyCompletion(const WorkerPage& page);

// Runs worker on a new detached thread; the callable lives on the general heap until it returns.
void startWorker(std::function<void()> worker);

// The frame of every worker body: a NumberHeap of its own for the computation, completion
// signalled, the heap freed.
void runWorkerBody(const WorkerPage& page, const std::function<void()>& compute);

// The two ways to stop a running computation, both plain stores the worker polls: the stop byte
// (read by long arithmetic loops, which end with arithmetic error 207) and the application
// error 9003 (read by the tools' own loops), set only while no error is pending.
void requestStopByte();
void requestStopByAppError();

// A page without a window, for the command-line tool and tests: texts go to a callback on the
// worker's thread while the starter waits for the end.
class WaitingPage {
 public:
  explicit WaitingPage(std::function<void(const char16_t*)> onText);
  WaitingPage(const WaitingPage&) = delete;
  WaitingPage& operator=(const WaitingPage&) = delete;

  ~WaitingPage();

  const WorkerPage& page() const { return page_; }
  // Runs worker on a thread of this page's own (not detached): wait() joins it, so nothing of
  // the worker is left running or allocated when the starter goes on.
  void start(std::function<void()> worker);
  void wait();  // returns once the worker has signalled its end (and ended, when started here)
  bool ended() const { return ended_.load(std::memory_order_acquire); }

 private:
  static void append(void* self, const char16_t* text);
  static void end(void* self);

  std::function<void(const char16_t*)> onText_;
  std::mutex mutex_;
  std::condition_variable endedSignal_;
  std::atomic<bool> ended_{false};
  std::atomic<bool> released_{false};  // the worker will not touch this object again
  WorkerPage page_;
  std::thread thread_;
};

}  // namespace orv

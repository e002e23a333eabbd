#pragma once
// Long computations (calculator, equations, prime numbers, prime factors) run on one worker
// thread, so the window stays responsive and Stop can reach them. The page hands the worker a
// prepared copy of its job; the worker hands its progress texts to the page one at a time and
// waits until each is taken, then signals once that it has ended, and the page takes the result
// back only then. The page side is a small table of two functions: the Windows layer sends and
// posts WM_APP + 100 to the page's window, the command-line tool prints.
//
// Stop only sets the cancel token (numbers/cancel.h), which every long loop polls; nothing else
// crosses threads while the worker runs. Whether the run counts as stopped is decided on the
// page's thread once the worker has ended (takeStopRequest).
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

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

// Runs worker on the program's one worker thread, which the runner owns; the thread of an
// earlier worker, which has signalled its end by then, is joined first. The callable is
// destroyed on the worker's thread.
void startWorker(std::function<void()> worker);

// The frame of every worker body: a NumberHeap of its own for the computation, completion
// signalled, the heap freed.
void runWorkerBody(const WorkerPage& page, const std::function<void()>& compute);

// Starts compute(job) on the worker, inside runWorkerBody, with the job moved into the worker.
// Its result waits in the returned box, which the page reads once the worker has signalled its
// end and never before.
template <class Result, class Job, class Compute>
std::shared_ptr<Result> startJob(const WorkerPage& page, Job job, Compute compute) {
  auto box = std::make_shared<Result>();
  startWorker([page, job = std::move(job), compute, box] {
    runWorkerBody(page, [&] { *box = compute(job); });
  });
  return box;
}

// Stop (the page's button, closing a page while it computes): asks the running worker to end
// early. Nothing happens once the worker has finished computing, so a late Stop leaves no
// request behind for the next computation.
void requestStop();

// At the program's exit: asks a running worker to stop and waits at most bound for its thread
// to end, calling whileWaiting between short waits (the windows let the worker's progress texts
// through there). True when no worker thread is left; false when it still runs.
bool endWorker(std::chrono::milliseconds bound, const std::function<void()>& whileWaiting);

// A page without a window, for the command-line tool and tests: texts go to a callback on the
// worker's thread while the starter waits for the end.
class WaitingPage {
 public:
  explicit WaitingPage(std::function<void(const char16_t*)> onText);
  WaitingPage(const WaitingPage&) = delete;
  WaitingPage& operator=(const WaitingPage&) = delete;

  ~WaitingPage();

  const WorkerPage& page() const { return page_; }
  // Runs worker on a thread of this page's own (not the runner's): wait() joins it, so nothing
  // of the worker is left running or allocated when the starter goes on.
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

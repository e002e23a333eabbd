#include "app/runner.h"

#include "numbers/cancel.h"
#include "numbers/integer/scratch.h"

namespace orv {

void reportProgress(const WorkerPage& page, const char16_t* text) {
  if (page.appendText != nullptr) page.appendText(page.page, text);
}

void notifyCompletion(const WorkerPage& page) {
  if (page.ended != nullptr) page.ended(page.page);
}

namespace {

// The one worker thread. Only the thread that starts workers (the user-interface thread) starts
// and joins it; the worker itself touches only the two flags.
struct WorkerThread {
  std::thread thread;
  std::mutex mutex;
  std::condition_variable endedSignal;
  bool running = false;  // guarded by mutex: the thread has not yet left its callable
  // Set from the start until the computation is over: what a Stop may still end.
  std::atomic<bool> computing{false};
};

// Never destroyed: a worker still running at exit (endWorker gave up on it) must not meet a
// destroyed thread object.
WorkerThread& workerThread() {
  static WorkerThread* const worker = new WorkerThread;
  return *worker;
}

void workerEntry(std::function<void()> worker) {
  worker();
  worker = nullptr;  // the job's copies end with this thread, not with the next start
  WorkerThread& w = workerThread();
  w.computing.store(false, std::memory_order_relaxed);
  {
    const std::lock_guard<std::mutex> lock(w.mutex);
    w.running = false;
  }
  w.endedSignal.notify_all();
}

}  // namespace

void startWorker(std::function<void()> worker) {
  WorkerThread& w = workerThread();
  if (w.thread.joinable()) w.thread.join();
  {
    const std::lock_guard<std::mutex> lock(w.mutex);
    w.running = true;
  }
  w.computing.store(true, std::memory_order_relaxed);
  // A failure to create the thread throws, which without exceptions ends the program.
  w.thread = std::thread(workerEntry, std::move(worker));
}

void runWorkerBody(const WorkerPage& page, const std::function<void()>& compute) {
  heapCreate();
  compute();
  // From here on a Stop has nothing left to end.
  workerThread().computing.store(false, std::memory_order_relaxed);
  notifyCompletion(page);
  heapDestroy();
}

void requestStop() {
  if (workerThread().computing.load(std::memory_order_relaxed)) computationCancel().request();
}

bool endWorker(std::chrono::milliseconds bound, const std::function<void()>& whileWaiting) {
  WorkerThread& w = workerThread();
  if (!w.thread.joinable()) return true;
  requestStop();
  const auto deadline = std::chrono::steady_clock::now() + bound;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(w.mutex);
      if (w.endedSignal.wait_for(lock, std::chrono::milliseconds(10), [&w] { return !w.running; }))
        break;
    }
    if (whileWaiting) whileWaiting();
    if (std::chrono::steady_clock::now() >= deadline) return false;
  }
  w.thread.join();
  return true;
}

WaitingPage::WaitingPage(std::function<void(const char16_t*)> onText)
    : onText_(std::move(onText)), page_{this, &WaitingPage::append, &WaitingPage::end} {}

WaitingPage::~WaitingPage() {
  if (thread_.joinable()) thread_.join();
}

void WaitingPage::start(std::function<void()> worker) {
  thread_ = std::thread(std::move(worker));
}

void WaitingPage::append(void* self, const char16_t* text) {
  auto* page = static_cast<WaitingPage*>(self);
  if (page->onText_) page->onText_(text);
}

void WaitingPage::end(void* self) {
  auto* page = static_cast<WaitingPage*>(self);
  {
    const std::lock_guard<std::mutex> lock(page->mutex_);
    page->ended_.store(true, std::memory_order_release);
  }
  page->endedSignal_.notify_all();
  page->released_.store(true, std::memory_order_release);
}

// A mutex and condition variable rather than std::atomic::wait: the latter's fallback for
// platforms without a futex (mingw-w64) can miss a notification and wait for ever.
void WaitingPage::wait() {
  {
    std::unique_lock<std::mutex> lock(mutex_);
    endedSignal_.wait(lock, [this] { return ended_.load(std::memory_order_acquire); });
  }
  // The waker may still be inside notify_all: the page must outlive that call.
  while (!released_.load(std::memory_order_acquire)) std::this_thread::yield();
  if (thread_.joinable()) thread_.join();
}

}  // namespace orv

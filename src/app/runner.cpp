#include "app/runner.h"

#include <memory>
#include <thread>

#include "app/app_error.h"
#include "numbers/cancel.h"
#include "numbers/decimal/context.h"
#include "numbers/integer/scratch.h"

namespace orv {

void reportProgress(const WorkerPage& page, const char16_t* text) {
  if (page.appendText != nullptr) page.appendText(page.page, text);
}

void notifyCompletion(const WorkerPage& page) {
  if (page.ended != nullptr) page.ended(page.page);
}

namespace {

void workerEntry(std::function<void()>* worker) {
  const std::unique_ptr<std::function<void()>> owned(worker);
  (*owned)();
}

}  // namespace

void startWorker(std::function<void()> worker) {
  // A failure to create the thread throws, which without exceptions ends the program.
  std::thread(workerEntry, new std::function<void()>(std::move(worker))).detach();
}

void runWorkerBody(const WorkerPage& page, const std::function<void()>& compute) {
  heapCreate();
  compute();
  notifyCompletion(page);
  heapDestroy();
}

void requestStopByte() {
  computationCancel().request();
}

void requestStopByAppError() {
  if (appErrorCode() == 0) raiseAppError(kAppErrStopped);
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

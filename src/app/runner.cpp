#include "app/runner.h"

#include <chrono>
#include <csignal>
#include <memory>
#include <thread>

#include "app/app_error.h"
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
  setStopRequested(true);
}

void requestStopByAppError() {
  if (appErrorCode() == 0) raiseAppError(kAppErrStopped);
}

WaitingPage::WaitingPage(std::function<void(const char16_t*)> onText)
    : onText_(std::move(onText)), page_{this, &WaitingPage::append, &WaitingPage::end} {}

void WaitingPage::append(void* self, const char16_t* text) {
  auto* page = static_cast<WaitingPage*>(self);
  if (page->onText_) page->onText_(text);
}

void WaitingPage::end(void* self) {
  auto* page = static_cast<WaitingPage*>(self);
  page->ended_.store(true, std::memory_order_release);
  page->released_.store(true, std::memory_order_release);  // the last touch of the page
}

void WaitingPage::wait() {
  // Polled rather than std::atomic::wait: the Windows build's standard library (mingw-w64,
  // GCC 12) can miss that wait's wake-up, and the waiter then sleeps for ever.
  while (!released_.load(std::memory_order_acquire))
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

namespace {
extern "C" void stopOnInterrupt(int) {
  setStopRequested(true);
}
}  // namespace

InterruptStops::InterruptStops() : previous_(std::signal(SIGINT, stopOnInterrupt)) {}

InterruptStops::~InterruptStops() {
  std::signal(SIGINT, previous_ == SIG_ERR ? SIG_DFL : previous_);
}

}  // namespace orv

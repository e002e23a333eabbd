#include "app/runner.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "app/app_error.h"
#include "numbers/cancel.h"
#include "numbers/decimal/context.h"
#include "numbers/integer/scratch.h"

namespace orv {
namespace {

// The test program ends as the real one does: a worker that a test left behind is joined.
class JoinTheWorkerAtTheEnd : public ::testing::Environment {
 public:
  void TearDown() override { EXPECT_TRUE(endWorker(std::chrono::seconds(10), nullptr)); }
};
[[maybe_unused]] const ::testing::Environment* const kJoinTheWorkerAtTheEnd =
    ::testing::AddGlobalTestEnvironment(new JoinTheWorkerAtTheEnd);

class Runner : public ::testing::Test {
 protected:
  void SetUp() override { clearAppError(); }
  void TearDown() override {
    EXPECT_TRUE(endWorker(std::chrono::seconds(10), nullptr));
    clearAppError();
  }
};

TEST_F(Runner, WorkerStreamsTextsInOrderThenEndsOnceWithItsOwnHeap) {
  std::vector<std::u16string> texts;
  std::thread::id workerThread;
  WaitingPage waiting([&](const char16_t* text) {
    texts.emplace_back(text);
    workerThread = std::this_thread::get_id();
  });
  int ends = 0;
  bool hadHeap = false;
  const WorkerPage page = waiting.page();
  startWorker([&, page] {
    runWorkerBody(page, [&] {
      hadHeap = heapExists() && heapTop() != nullptr;
      // One buffer reused for every piece: the hand-over must copy before returning.
      char16_t buffer[2] = {0, 0};
      for (char16_t c : std::u16string_view(u"abc")) {
        buffer[0] = c;
        reportProgress(page, buffer);
      }
      ++ends;
    });
  });
  waiting.wait();
  EXPECT_TRUE(waiting.ended());
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"a", u"b", u"c"}));
  EXPECT_NE(workerThread, std::this_thread::get_id());
  EXPECT_TRUE(hadHeap);
  EXPECT_EQ(ends, 1);
}

// A computation that runs until it is asked to stop, then leaves an error of its own behind.
void computeUntilStopped() {
  while (!computationCancel().requested()) std::this_thread::yield();
  raiseAppError(kAppErrNotConverged);
}

TEST_F(Runner, StopEndsTheWorkerAndThePageReportsNothing) {
  WaitingPage waiting(nullptr);
  const WorkerPage page = waiting.page();
  startWorker([page] { runWorkerBody(page, computeUntilStopped); });
  requestStop();
  waiting.wait();
  // Decided on this thread, after the end: stopped, whatever the worker raised.
  EXPECT_TRUE(takeStopRequest());
  EXPECT_EQ(appErrorCode(), kAppErrStopped);
  EXPECT_FALSE(computationCancel().requested());
  ErrorMessage message;
  EXPECT_FALSE(takePendingError(message));
  EXPECT_EQ(appErrorCode(), 0u);
}

TEST_F(Runner, AStopWithoutARunningComputationLeavesNoRequest) {
  requestStop();
  EXPECT_FALSE(computationCancel().requested());
  WaitingPage waiting(nullptr);
  const WorkerPage page = waiting.page();
  startWorker([page] { runWorkerBody(page, [] { raiseAppError(kAppErrNotConverged); }); });
  waiting.wait();
  requestStop();  // pressed after the computation was over: the next one must not see it
  EXPECT_FALSE(computationCancel().requested());
  EXPECT_FALSE(takeStopRequest());
  EXPECT_EQ(appErrorCode(), kAppErrNotConverged);
}

TEST_F(Runner, TheResultReachesThePageOnlyThroughItsBoxAfterTheEnd) {
  struct Job {
    std::vector<int> values;
  };
  struct Result {
    int sum = -1;
  };
  Job job{{1, 2, 3}};
  WaitingPage waiting(nullptr);
  const std::shared_ptr<Result> box =
      startJob<Result>(waiting.page(), job, [](const Job& j) {
        int sum = 0;
        for (int v : j.values) sum += v;
        return Result{sum};
      });
  job.values.push_back(100);  // the page's own record may change: the worker has its copy
  waiting.wait();
  EXPECT_EQ(box->sum, 6);
}

TEST_F(Runner, ExitStopsAndJoinsARunningWorker) {
  std::atomic<bool> finished{false};
  std::atomic<int> waits{0};
  startWorker([&finished] {
    computeUntilStopped();
    finished.store(true);
  });
  EXPECT_TRUE(endWorker(std::chrono::seconds(10), [&waits] { ++waits; }));
  EXPECT_TRUE(finished.load());
  EXPECT_TRUE(endWorker(std::chrono::milliseconds(0), nullptr));  // nothing left to join
}

TEST_F(Runner, ExitGivesUpOnAWorkerThatDoesNotEndWithinTheBound) {
  std::atomic<bool> release{false};
  startWorker([&release] {
    while (!release.load()) std::this_thread::yield();  // deaf to the stop request
  });
  int waits = 0;
  EXPECT_FALSE(endWorker(std::chrono::milliseconds(50), [&waits] { ++waits; }));
  EXPECT_GT(waits, 0);  // the caller's messages go on while it waits
  release.store(true);
  EXPECT_TRUE(endWorker(std::chrono::seconds(10), nullptr));
}

}  // namespace
}  // namespace orv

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

TEST(Runner, WorkerStreamsTextsInOrderThenEndsOnceWithItsOwnHeap) {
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

TEST(Runner, StopPathsKeepTheFirstError) {
  clearAppError();
  requestStopByAppError();
  EXPECT_EQ(appErrorCode(), kAppErrStopped);
  clearAppError();
  raiseAppError(kAppErrPrimeOverflow);
  requestStopByAppError();
  EXPECT_EQ(appErrorCode(), kAppErrPrimeOverflow);
  clearAppError();
  requestStopByte();
  EXPECT_TRUE(computationCancel().requested());
  EXPECT_EQ(appErrorCode(), 0u);
  clearAppError();
  EXPECT_FALSE(computationCancel().requested());
}

}  // namespace
}  // namespace orv

#pragma once
// Stops a job on the real worker thread while it computes, as a page's Stop does.
#include <chrono>
#include <memory>
#include <thread>

#include "app/runner.h"

namespace orv::test {

// Starts compute(job) on the worker, requests a stop once it has run for a moment, and returns
// the box after the worker's thread has ended.
template <class Result, class Job, class Compute>
std::shared_ptr<Result> stopWhileComputing(const Job& job, Compute compute) {
  WaitingPage waiting(nullptr);
  std::shared_ptr<Result> box = startJob<Result>(waiting.page(), job, compute);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  requestStop();
  waiting.wait();
  endWorker(std::chrono::seconds(10), nullptr);
  return box;
}

}  // namespace orv::test

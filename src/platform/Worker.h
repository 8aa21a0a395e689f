#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "platform/MainLoop.h"
#include "platform/Subscription.h"

namespace platform {

// The one thread beside the main thread. A job runs on it and must be a pure function of
// what it captured: it touches no display object, timer, store handle or service, and
// logs nothing. Its result is handed to its delivery on the main loop (a service step),
// in the order the jobs were given. A job that ends wakes the loop, so its delivery comes
// in the next frame even when the loop was resting.
//
// The thread starts with the first job. Destroying the worker waits for the job under
// way; jobs not yet begun are dropped and nothing more is delivered.
class Worker {
 public:
  explicit Worker(MainLoop& loop);
  ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // job() -> R runs on the worker; deliver(R) on the main loop. Call on the main thread.
  template <class Job, class Deliver>
  void run(Job job, Deliver deliver) {
    post(std::make_unique<TaskOf<Job, Deliver>>(std::move(job), std::move(deliver)));
  }

  // Jobs given and not yet delivered.
  std::size_t outstanding() const { return outstanding_; }
  // Blocks until every job given so far has run (their deliveries still wait for the loop).
  void waitUntilIdle();

 private:
  struct Task {
    virtual ~Task() = default;
    virtual void work() = 0;
    virtual void deliver() = 0;
  };
  template <class Job, class Deliver>
  struct TaskOf final : Task {
    TaskOf(Job j, Deliver d) : job(std::move(j)), delivery(std::move(d)) {}
    void work() override { result.emplace(job()); }
    void deliver() override { delivery(std::move(*result)); }
    Job job;
    Deliver delivery;
    std::optional<decltype(std::declval<Job&>()())> result;
  };

  void post(std::unique_ptr<Task> task);
  void serve();
  void deliverFinished();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::unique_ptr<Task>> queued_;    // guarded by mutex_
  std::deque<std::unique_ptr<Task>> finished_;  // guarded by mutex_
  bool busy_ = false;                           // guarded by mutex_: a job is running
  bool stopping_ = false;                       // guarded by mutex_
  std::size_t outstanding_ = 0;                 // main thread only
  std::function<void()> wake_;                  // the loop's, called from the thread
  Subscription step_;
  std::thread thread_;
};

}  // namespace platform

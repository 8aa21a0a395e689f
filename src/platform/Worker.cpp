/*
 * Each task passes from queued_ through the worker thread to finished_, and a main-loop step then
 * delivers it. One condition variable signals new work, finished work and stopping, so each waiter
 * tests its own predicate.
 */
#include "platform/Worker.h"

namespace platform {

Worker::Worker(MainLoop& loop) : wake_(loop.wakeHandle()) {
  step_ = loop.addStep(MainLoop::Phase::Services, [this] {
    deliverFinished();
    return false;
  });
}

Worker::~Worker() {
  step_.reset();
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    queued_.clear();
  }
  changed_.notify_all();
  // The lock must be released by now: serve() needs it to finish its job and see stopping_.
  if (thread_.joinable()) thread_.join();
}

void Worker::post(std::unique_ptr<Task> task) {
  ++outstanding_;
  {
    const std::lock_guard lock(mutex_);
    queued_.push_back(std::move(task));
  }
  changed_.notify_all();
  if (!thread_.joinable()) thread_ = std::thread([this] { serve(); });
}

void Worker::serve() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
    if (stopping_) return;
    std::unique_ptr<Task> task = std::move(queued_.front());
    queued_.pop_front();
    busy_ = true;
    // The job runs unlocked so that post() need not wait for it; busy_ keeps waitUntilIdle()
    // waiting meanwhile.
    lock.unlock();
    task->work();
    lock.lock();
    busy_ = false;
    finished_.push_back(std::move(task));
    changed_.notify_all();
    wake_();
  }
}

void Worker::waitUntilIdle() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return stopping_ || (queued_.empty() && !busy_); });
}

void Worker::deliverFinished() {
  std::deque<std::unique_ptr<Task>> done;
  {
    const std::lock_guard lock(mutex_);
    // Taking the whole batch lets deliveries run unlocked, so one may call run(), which locks
    // mutex_ itself.
    done.swap(finished_);
  }
  for (auto& task : done) {
    --outstanding_;
    task->deliver();
  }
}

}  // namespace platform

#include "platform/MainLoop.h"

#include <algorithm>
#include <vector>

namespace platform {

MainLoop::MainLoop(TimerQueue& timers)
    : timers_(timers), steps_(std::make_shared<std::multimap<Phase, std::pair<std::uint64_t, Step>>>()) {}

MainLoop::~MainLoop() {
  std::lock_guard lock(alarm_->mutex);
  alarm_->interrupt = nullptr;
}

void MainLoop::setWaiter(Waiter waiter, Interrupt interrupt) {
  waiter_ = std::move(waiter);
  std::lock_guard lock(alarm_->mutex);
  alarm_->interrupt = std::move(interrupt);
}

std::function<void()> MainLoop::wakeHandle() const {
  return [alarm = alarm_] {
    std::lock_guard lock(alarm->mutex);
    alarm->rung = true;
    if (alarm->interrupt) alarm->interrupt();
    alarm->rang.notify_all();
  };
}

void MainLoop::wait(std::int64_t ms) {
  {
    std::lock_guard lock(alarm_->mutex);
    if (alarm_->rung) {
      alarm_->rung = false;
      return;
    }
  }
  if (waiter_) {
    waiter_(ms);
  } else {
    std::unique_lock lock(alarm_->mutex);
    alarm_->rang.wait_for(lock, std::chrono::milliseconds(ms), [this] { return alarm_->rung; });
  }
  std::lock_guard lock(alarm_->mutex);
  alarm_->rung = false;
}

Subscription MainLoop::addStep(Phase phase, Step step) {
  const std::uint64_t id = nextStepId_++;
  steps_->emplace(phase, std::pair{id, std::move(step)});
  std::weak_ptr<std::multimap<Phase, std::pair<std::uint64_t, Step>>> weak = steps_;
  return Subscription([weak, id] {
    auto steps = weak.lock();
    if (!steps) return;
    for (auto it = steps->begin(); it != steps->end(); ++it) {
      if (it->second.first == id) {
        steps->erase(it);
        return;
      }
    }
  });
}

bool MainLoop::runFrame() {
  ++frames_;
  woken_ = false;
  bool busy = false;
  auto runPhase = [&](Phase phase) {
    // Copy the ids first: a step may add or remove steps.
    std::vector<std::uint64_t> ids;
    for (auto [it, end] = steps_->equal_range(phase); it != end; ++it) ids.push_back(it->second.first);
    for (std::uint64_t id : ids) {
      auto [it, end] = steps_->equal_range(phase);
      auto found = std::find_if(it, end, [id](const auto& kv) { return kv.second.first == id; });
      if (found == end) continue;
      Step step = found->second.second;
      busy = step() || busy;
    }
  };
  runPhase(Phase::Input);
  runPhase(Phase::Network);
  runPhase(Phase::Services);
  timers_.fireDue();
  runPhase(Phase::Frame);
  return busy;
}

std::int64_t MainLoop::waitBudget(bool busy) const {
  std::int64_t budget = busy ? FRAME_MS : IDLE_WAIT_MS;
  if (auto due = timers_.nextDue()) {
    budget = std::min(budget, std::max<std::int64_t>(0, *due - timers_.clock().monotonicMs()));
  }
  return budget;
}

void MainLoop::run() {
  quit_ = false;
  while (!quit_) {
    const bool busy = runFrame();
    if (quit_) break;
    if (woken_) continue;
    const std::int64_t budget = waitBudget(busy);
    if (budget > 0) wait(budget);
  }
}

}  // namespace platform

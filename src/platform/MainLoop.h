#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "platform/Subscription.h"
#include "platform/TimerQueue.h"

namespace platform {

// The one loop of the one thread. Each frame runs, in this order: the input steps
// (window and input events), the network steps (driving web requests without
// blocking), the service steps (location, reachability, notification events), the due
// timers, then the frame steps (layout and drawing). Between frames it waits, for no
// longer than the next timer or a frame period while anything is busy, so an idle
// application uses no CPU.
class MainLoop {
 public:
  enum class Phase { Input, Network, Services, Frame };
  // A step returns true while it has work in progress that wants the next frame soon
  // (an animation, a transfer under way); false when it is idle.
  using Step = std::function<bool()>;
  // Blocks for at most the given milliseconds, or until something arrives (the host
  // waits on its window events); the default sleeps.
  using Waiter = std::function<void(std::int64_t maxWaitMs)>;

  static constexpr std::int64_t FRAME_MS = 16;
  static constexpr std::int64_t IDLE_WAIT_MS = 250;

  explicit MainLoop(TimerQueue& timers);

  Subscription addStep(Phase phase, Step step);
  void setWaiter(Waiter waiter) { waiter_ = std::move(waiter); }

  // One frame. Returns true when any step reported work in progress.
  bool runFrame();
  // Frames until quit() is called.
  void run();
  void quit() { quit_ = true; }
  bool quitting() const { return quit_; }
  // Something changed outside the steps (for instance an event queued from a callback):
  // run the next frame without waiting.
  void wake() { woken_ = true; }

  TimerQueue& timers() const { return timers_; }
  std::uint64_t frameCount() const { return frames_; }

 private:
  std::int64_t waitBudget(bool busy) const;

  TimerQueue& timers_;
  std::shared_ptr<std::multimap<Phase, std::pair<std::uint64_t, Step>>> steps_;
  std::uint64_t nextStepId_ = 1;
  Waiter waiter_;
  bool quit_ = false;
  bool woken_ = false;
  std::uint64_t frames_ = 0;
};

}  // namespace platform

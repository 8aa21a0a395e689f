#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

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

  // Ends a waiter's wait early; called from any thread.
  using Interrupt = std::function<void()>;

  explicit MainLoop(TimerQueue& timers);
  ~MainLoop();

  Subscription addStep(Phase phase, Step step);
  // The waiter blocks; interrupt (called from any thread) makes it return at once.
  void setWaiter(Waiter waiter, Interrupt interrupt = nullptr);
  // What another thread calls when it has handed something to a step (a service's
  // event): the loop runs its next frame without waiting out its idle time. The handle
  // may outlive the loop, and then does nothing.
  std::function<void()> wakeHandle() const;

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
  void wait(std::int64_t ms);

  struct Alarm {
    std::mutex mutex;
    std::condition_variable rang;
    bool rung = false;    // guarded by mutex
    Interrupt interrupt;  // guarded by mutex
  };

  TimerQueue& timers_;
  std::shared_ptr<std::multimap<Phase, std::pair<std::uint64_t, Step>>> steps_;
  std::uint64_t nextStepId_ = 1;
  Waiter waiter_;
  bool quit_ = false;
  bool woken_ = false;
  std::uint64_t frames_ = 0;
  std::shared_ptr<Alarm> alarm_ = std::make_shared<Alarm>();
};

}  // namespace platform

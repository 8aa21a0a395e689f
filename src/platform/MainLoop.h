#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "platform/Subscription.h"
#include "platform/TimerQueue.h"

namespace platform {

// The one loop of the one thread. Each frame runs, in this order: the input steps
// (window and input events), the callbacks of watched descriptors that are ready (web
// transfers' sockets, the route socket, the web view helper's socket), the network steps,
// the service steps (location, reachability, notification events), the due timers, then
// the frame steps (layout and drawing).
//
// Between frames it sleeps until something can have changed: window input, a watched
// descriptor becoming ready, the next timer, or a wake from another thread. Only while a
// step reports work in progress does it come back after a frame period instead. An
// application left alone therefore does not run at all.
class MainLoop {
 public:
  enum class Phase { Input, Network, Services, Frame };
  // A step returns true while it has work in progress that wants the next frame soon
  // (an animation, a transfer under way); false when it is idle.
  using Step = std::function<bool()>;
  // Called with what poll() reported for the descriptor (POLLIN, POLLOUT, POLLERR, ...).
  using Ready = std::function<void(short revents)>;
  // Replaces the sleep between frames, for a test that keeps a virtual clock in step with
  // it; it may call waitForEvents to sleep as the loop would.
  using Waiter = std::function<void(std::int64_t maxWaitMs)>;

  // The window system's share of the wait. pending reads what the connection holds
  // and says whether input is queued already; fd is the connection to sleep on. With
  // pending and no fd, the window is looked at once a frame period.
  struct WindowEvents {
    std::function<bool()> pending;
    int fd = -1;
  };

  static constexpr std::int64_t FRAME_MS = 16;
  // A wait with no bound: until input, a descriptor, a timer or a wake.
  static constexpr std::int64_t FOREVER = -1;

  explicit MainLoop(TimerQueue& timers);
  ~MainLoop();
  MainLoop(const MainLoop&) = delete;
  MainLoop& operator=(const MainLoop&) = delete;

  Subscription addStep(Phase phase, Step step);
  // While subscribed, the loop wakes when fd is ready for any of events (POLLIN,
  // POLLOUT) and calls ready in the frame that follows. The descriptor stays the
  // caller's; end the subscription before closing it.
  Subscription watch(int fd, short events, Ready ready);
  void setWindowEvents(WindowEvents events);
  void setWaiter(Waiter waiter);

  // What another thread calls when it has handed something to a step (a service's
  // event): the loop's sleep ends, or its next one is skipped. The handle may outlive
  // the loop, and then does nothing.
  std::function<void()> wakeHandle() const;

  // One frame. Returns true when any step reported work in progress.
  bool runFrame();
  // The sleep that run() takes before a frame (none after a wake, a frame period after a
  // busy frame), for at most maxWaitMs, then the frame.
  void turn(std::int64_t maxWaitMs = FOREVER);
  // Frames until quit() is called.
  void run();
  void quit() { quit_ = true; }
  bool quitting() const { return quit_; }
  // Something changed outside the steps (for instance an event queued from a callback):
  // run the next frame without waiting.
  void wake() { woken_ = true; }

  // Sleeps for at most maxWaitMs (FOREVER: no bound) until window input, a watched
  // descriptor or a wake comes.
  void waitForEvents(std::int64_t maxWaitMs);

  TimerQueue& timers() const { return timers_; }
  std::uint64_t frameCount() const { return frames_; }

 private:
  struct WakeSignal;
  struct Watched {
    int fd;
    short events;
    Ready ready;
  };
  using Steps = std::multimap<Phase, std::pair<std::uint64_t, Step>>;
  using Watches = std::map<std::uint64_t, Watched>;

  std::int64_t waitBudget(bool busy) const;
  void dispatchReady();

  TimerQueue& timers_;
  std::shared_ptr<Steps> steps_;
  std::shared_ptr<Watches> watches_;
  std::uint64_t nextId_ = 1;
  WindowEvents window_;
  Waiter waiter_;
  bool quit_ = false;
  bool woken_ = false;
  bool busy_ = false;  // what the last frame's steps reported
  std::uint64_t frames_ = 0;
  std::shared_ptr<WakeSignal> wakeSignal_;
};

}  // namespace platform

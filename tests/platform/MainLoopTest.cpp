// The loop's rest: it sleeps until something can have changed (a wake from another
// thread, a watched descriptor, the window's connection, the next timer) and not a turn
// more. Real time on the system clock; every wait has a guard timer, so a loop that
// fails to wake ends the test with a failure instead of hanging it.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/MainLoop.h"
#include "platform/SystemClock.h"
#include "platform/TimerQueue.h"

namespace {

using platform::MainLoop;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

constexpr std::int64_t GUARD_MS = 5000;

struct Pipe {
  Pipe() {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    in = fds[0];
    out = fds[1];
  }
  ~Pipe() {
    ::close(in);
    ::close(out);
  }
  void write() const { EXPECT_EQ(::write(out, "x", 1), 1); }
  int in;
  int out;
};

struct LoopFixture : ::testing::Test {
  platform::SystemClock clock;
  platform::TimerQueue timers{clock};
  MainLoop loop{timers};
  bool guardFired = false;
  platform::Timer guard = timers.once(GUARD_MS, [this] {
    guardFired = true;
    loop.quit();
  });

  // Runs the loop until it quits; returns the wall time it took.
  milliseconds runTimed() {
    const auto from = steady_clock::now();
    loop.run();
    return std::chrono::duration_cast<milliseconds>(steady_clock::now() - from);
  }
};

// Each source ends a sleep that has no other end but the guard.
TEST_F(LoopFixture, EachSourceEndsTheSleepAtOnce) {
  struct Case {
    std::string name;
    // Arranges for the source to come in 30 ms; returns the watch it needs, if any.
    std::function<platform::Subscription(MainLoop&, Pipe&, bool& seen, std::thread& source)> arrange;
  };
  const std::vector<Case> cases = {
      {"a wake from another thread",
       [](MainLoop& loop, Pipe&, bool& seen, std::thread& source) {
         auto wake = loop.wakeHandle();
         source = std::thread([wake] {
           std::this_thread::sleep_for(milliseconds(30));
           wake();
         });
         seen = true;  // nothing to see but the loop turning
         return platform::Subscription();
       }},
      {"a watched descriptor",
       [](MainLoop& loop, Pipe& pipe, bool& seen, std::thread& source) {
         source = std::thread([&pipe] {
           std::this_thread::sleep_for(milliseconds(30));
           pipe.write();
         });
         return loop.watch(pipe.in, POLLIN, [&seen](short revents) { seen = (revents & POLLIN) != 0; });
       }},
      {"the window's connection",
       [](MainLoop& loop, Pipe& pipe, bool& seen, std::thread& source) {
         loop.setWindowEvents({[&pipe, &seen] {
                                 pollfd fd{pipe.in, POLLIN, 0};
                                 seen = ::poll(&fd, 1, 0) == 1;
                                 return seen;
                               },
                               pipe.in});
         source = std::thread([&pipe] {
           std::this_thread::sleep_for(milliseconds(30));
           pipe.write();
         });
         return platform::Subscription();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::SystemClock caseClock;
    platform::TimerQueue caseTimers{caseClock};
    MainLoop caseLoop{caseTimers};
    Pipe pipe;
    bool seen = false;
    bool guarded = false;
    auto caseGuard = caseTimers.once(GUARD_MS, [&] {
      guarded = true;
      caseLoop.quit();
    });
    platform::Subscription watch;
    std::thread source;
    int frames = 0;
    auto step = caseLoop.addStep(MainLoop::Phase::Frame, [&] {
      // The first frame arranges; the loop then has nothing to do until the source.
      if (++frames == 1)
        watch = c.arrange(caseLoop, pipe, seen, source);
      else if (seen)
        caseLoop.quit();
      return false;
    });
    const auto from = steady_clock::now();
    caseLoop.run();
    const auto took = steady_clock::now() - from;
    if (source.joinable()) source.join();
    EXPECT_FALSE(guarded) << "the loop slept through it";
    EXPECT_LT(took, milliseconds(GUARD_MS / 2));
    EXPECT_LE(frames, 3) << "the loop turned without cause";
  }
}

// A wake given while a frame runs is not lost: the sleep after that frame is skipped.
TEST_F(LoopFixture, AWakeGivenDuringAFrameSkipsTheNextSleep) {
  auto wake = loop.wakeHandle();
  int frames = 0;
  auto step = loop.addStep(MainLoop::Phase::Frame, [&] {
    if (++frames == 1) std::thread([&wake] { wake(); }).join();
    if (frames == 2) loop.quit();
    return false;
  });
  EXPECT_LT(runTimed(), milliseconds(GUARD_MS / 2));
  EXPECT_FALSE(guardFired);
}

// Left alone with a descriptor that stays quiet and one timer, the loop turns once for
// the timer, at its time, and never in between.
TEST_F(LoopFixture, IdleItSleepsUntilTheNextTimerWithoutTurning) {
  Pipe quiet;
  int ready = 0;
  auto watch = loop.watch(quiet.in, POLLIN, [&ready](short) { ++ready; });
  auto end = timers.once(300, [this] { loop.quit(); });
  const std::uint64_t before = loop.frameCount();
  const milliseconds took = runTimed();
  EXPECT_GE(took, milliseconds(290));
  EXPECT_LE(loop.frameCount() - before, 2u);
  EXPECT_EQ(ready, 0);
}

// A window whose connection cannot be slept on, and a step with work under way, bring
// the loop back every frame period.
TEST_F(LoopFixture, AWindowWithoutAConnectionOrABusyStepIsLookedAtEachFrame) {
  for (const bool window : {true, false}) {
    SCOPED_TRACE(window ? "window" : "busy step");
    if (window)
      loop.setWindowEvents({[] { return false; }, -1});
    else
      loop.setWindowEvents({});
    auto busy = loop.addStep(MainLoop::Phase::Network, [window] { return !window; });
    auto end = timers.once(200, [this] { loop.quit(); });
    const std::uint64_t before = loop.frameCount();
    runTimed();
    EXPECT_GE(loop.frameCount() - before, 4u);
  }
}

// Ready descriptors are handed over after the input steps and before the network
// steps; a callback may end its own watch or another's.
TEST_F(LoopFixture, ReadyDescriptorsComeBeforeTheNetworkStepsAndMayEndWatches) {
  Pipe first;
  Pipe second;
  std::vector<std::string> order;
  platform::Subscription secondWatch;
  platform::Subscription firstWatch = loop.watch(first.in, POLLIN, [&](short) {
    order.push_back("first");
    firstWatch.reset();
    secondWatch.reset();
  });
  secondWatch = loop.watch(second.in, POLLIN, [&](short) { order.push_back("second"); });
  auto input = loop.addStep(MainLoop::Phase::Input, [&] {
    order.push_back("input");
    return false;
  });
  auto network = loop.addStep(MainLoop::Phase::Network, [&] {
    order.push_back("network");
    return false;
  });
  first.write();
  second.write();
  loop.runFrame();
  EXPECT_EQ(order, (std::vector<std::string>{"input", "first", "network"}));
  order.clear();
  loop.runFrame();
  EXPECT_EQ(order, (std::vector<std::string>{"input", "network"})) << "ended watches are not called";
}

}  // namespace

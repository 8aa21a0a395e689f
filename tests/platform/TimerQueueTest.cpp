/*
 * Tests timers and the main loop on a clock moved by hand, so nothing sleeps and the expected
 * times are exact. The fixture's queue is built on its clock; advancing that clock runs the
 * callbacks, which append to a shared log whose order the tests then compare. The last test drives
 * the queue through the loop instead, without moving the clock.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/MainLoop.h"
#include "platform/ManualClock.h"
#include "platform/TimerQueue.h"

using platform::ManualClock;
using platform::Timer;
using platform::TimerQueue;

namespace {

struct TimerFixture : ::testing::Test {
  // The monotonic clock starts at 0, so the times noted in callbacks read directly as delays.
  ManualClock clock{1'700'000'000'000, 0};
  // Takes the clock declared above it, so the two must stay in this order.
  TimerQueue timers{clock};
  std::vector<std::string> fired;
};

}  // namespace

TEST_F(TimerFixture, AdvanceFiresDueTimersInOrderAtTheirOwnTime) {
  std::vector<std::int64_t> at;
  Timer late = timers.once(300, [&] {
    fired.push_back("300");
    at.push_back(clock.monotonicMs());
  });
  Timer early = timers.once(150, [&] {
    fired.push_back("150");
    at.push_back(clock.monotonicMs());
  });
  Timer tie = timers.once(150, [&] {
    fired.push_back("150b");
    at.push_back(clock.monotonicMs());
  });
  // One millisecond short of 300: both 150 timers fire, the tie in the order they were set, and
  // the last waits for the next step.
  clock.advance(299);
  EXPECT_EQ(fired, (std::vector<std::string>{"150", "150b"}));
  clock.advance(1);
  EXPECT_EQ(fired, (std::vector<std::string>{"150", "150b", "300"}));
  EXPECT_EQ(at, (std::vector<std::int64_t>{150, 150, 300}));
  EXPECT_EQ(clock.wallMs(), 1'700'000'000'300);
  EXPECT_FALSE(late.active());
}

TEST_F(TimerFixture, TimersScheduledByTimersFireWithinTheSameAdvance) {
  // Declared outside the callback, as a handle local to it would cancel the second timer on
  // return.
  Timer second;
  Timer first = timers.once(150, [&] {
    fired.push_back("first@" + std::to_string(clock.monotonicMs()));
    // The delay counts from the moment the first timer fires: 150 + 300 = 450, not 1000 + 300.
    second = timers.once(300, [&] { fired.push_back("second@" + std::to_string(clock.monotonicMs())); });
  });
  clock.advance(1000);
  EXPECT_EQ(fired, (std::vector<std::string>{"first@150", "second@450"}));
  EXPECT_EQ(clock.monotonicMs(), 1000);
}

TEST_F(TimerFixture, DestroyingOrCancellingTheHandleCancels) {
  {
    Timer gone = timers.once(10, [&] { fired.push_back("gone"); });
  }
  Timer cancelled = timers.once(10, [&] { fired.push_back("cancelled"); });
  cancelled.cancel();
  Timer moved = timers.once(10, [&] { fired.push_back("moved"); });
  // Moving hands the timer on, so it still fires once although the old handle is emptied.
  Timer target = std::move(moved);
  clock.advance(20);
  EXPECT_EQ(fired, (std::vector<std::string>{"moved"}));
  EXPECT_EQ(timers.pending(), 0u);
}

TEST_F(TimerFixture, RepeatingTimerKeepsItsRhythmUntilCancelledFromItsOwnCallback) {
  std::vector<std::int64_t> at;
  Timer tick;
  tick = timers.repeat(1000, [&] {
    at.push_back(clock.monotonicMs());
    // Without this cancel, advancing by 10,000 would give ten calls instead of three.
    if (at.size() == 3) tick.cancel();
  });
  clock.advance(10'000);
  EXPECT_EQ(at, (std::vector<std::int64_t>{1000, 2000, 3000}));
}

// The queue goes at the end of the inner block, after which the handle must report inactive and
// accept a cancel.
TEST_F(TimerFixture, AHandleMayOutliveItsQueue) {
  Timer survivor;
  {
    ManualClock other;
    TimerQueue shortLived(other);
    survivor = shortLived.once(5, [] {});
  }
  EXPECT_FALSE(survivor.active());
  survivor.cancel();
}

TEST_F(TimerFixture, LoopRunsPhasesInOrderThenTimers) {
  // Steps are added in a different order from the one expected, so the phase decides and not the
  // registration.
  platform::MainLoop loop(timers);
  auto frame = loop.addStep(platform::MainLoop::Phase::Frame, [&] {
    fired.push_back("frame");
    return false;
  });
  auto services = loop.addStep(platform::MainLoop::Phase::Services, [&] {
    fired.push_back("services");
    return false;
  });
  auto network = loop.addStep(platform::MainLoop::Phase::Network, [&] {
    fired.push_back("network");
    return true;
  });
  auto input = loop.addStep(platform::MainLoop::Phase::Input, [&] {
    fired.push_back("input");
    return false;
  });
  Timer t = timers.once(0, [&] { fired.push_back("timer"); });
  // True because one step, network, returned true; once its handle is reset, the remaining steps
  // all return false.
  EXPECT_TRUE(loop.runFrame());
  EXPECT_EQ(fired, (std::vector<std::string>{"input", "network", "services", "timer", "frame"}));
  fired.clear();
  network.reset();
  EXPECT_FALSE(loop.runFrame());
  EXPECT_EQ(fired, (std::vector<std::string>{"input", "services", "frame"}));
}

// What wakes the reminder agent's loop: its wall-clock alarm and the watch of its file.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "platform/MainLoop.h"
#include "platform/SystemClock.h"
#include "platform/TimerQueue.h"
#include "platform/desktop/FileChangeWatch.h"
#include "platform/desktop/RealTimeAlarm.h"
#include "support/TempFolder.h"

using namespace platform;

namespace {

// Declared in order of need: the timers use the clock, and the loop uses the timers.
struct WakeFixture : ::testing::Test {
  SystemClock clock;
  TimerQueue timers{clock};
  MainLoop loop{timers};
  // Turns until the condition holds, for at most two seconds.
  template <class F>
  bool turnUntil(F condition) {
    // A steady clock, so a change of the wall clock cannot stretch or cut the limit.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!condition() && std::chrono::steady_clock::now() < end) loop.turn(100);
    // Asked once more, so that a condition met by the last turn counts.
    return condition();
  }
};

}  // namespace

TEST_F(WakeFixture, TheAlarmRingsAtItsMomentOfTheWallClockAndAtOnceForOneGone) {
  int rings = 0;
  RealTimeAlarm alarm(loop, [&] { ++rings; });
  ASSERT_TRUE(alarm.ok());
  const std::int64_t at = clock.wallMs() + 30;
  alarm.arm(at);
  ASSERT_TRUE(turnUntil([&] { return rings == 1; }));
  // The alarm may ring late but not early.
  EXPECT_GE(clock.wallMs(), at);
  alarm.arm(clock.wallMs() - 60'000);
  ASSERT_TRUE(turnUntil([&] { return rings == 2; }));
  // Armed and disarmed before the loop turns, so the first moment must leave no ring behind.
  alarm.arm(clock.wallMs() + 20);
  alarm.arm(-1);
  loop.turn(100);
  EXPECT_EQ(rings, 2) << "disarmed";
}

TEST_F(WakeFixture, TheWatchHearsItsFileWrittenReplacedAndRemovedAndNoOther) {
  testing_support::TempFolder folder("vl-watch");
  const auto file = folder.path() / "reminders.json";
  int changes = 0;
  FileChangeWatch watch(loop, file, [&] { ++changes; });
  ASSERT_TRUE(watch.ok());
  // A neighbour in the same folder, to show that changes there are filtered by name.
  std::ofstream(folder.path() / "other") << "x";
  loop.turn(50);
  EXPECT_EQ(changes, 0);
  std::ofstream(file) << "1";
  ASSERT_TRUE(turnUntil([&] { return changes == 1; }));
  // Writing the temporary must not count; only the rename onto the watched name brings the total
  // to 2.
  std::ofstream(folder.path() / "reminders.json.new") << "2";
  std::filesystem::rename(folder.path() / "reminders.json.new", file);
  ASSERT_TRUE(turnUntil([&] { return changes == 2; }));
  std::filesystem::remove(file);
  ASSERT_TRUE(turnUntil([&] { return changes == 3; }));
}

/*
 * Drives the desktop notification service on a manual clock, with a presenter that records calls
 * in place of a real notification server. A test schedules notices through the service, then runs
 * a frame or advances the clock, and compares what reached the presenter with what came back
 * through the service's callbacks. The service owns the presenter, while the fixture keeps a plain
 * pointer to inspect it. The last test leaves the fixture aside and points the real presenter at a
 * session bus that does not exist.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/MainLoop.h"
#include "platform/ManualClock.h"
#include "platform/TimerQueue.h"
#include "platform/desktop/DesktopNotificationService.h"
#include "platform/desktop/LibnotifyPresenter.h"

using namespace platform;

namespace {

// Shows nothing; remembers what it was asked to show.
class RecordingPresenter final : public NotificationPresenter {
 public:
  bool serverPresent = true;
  bool failShow = false;
  std::vector<std::string> shown;  // "id title @ms"
  std::vector<int> closed;
  int pumps = 0;
  // Must be set before the first successful show(), which reads the time through it without a null
  // check; make() does so.
  const ManualClock* clock = nullptr;

  bool available() override { return serverPresent; }
  Status show(int id, const LocalNotice& notice) override {
    // Returns before recording, so a failed show leaves no trace in `shown`.
    if (failShow) return Error{"server went away"};
    shown.push_back(std::to_string(id) + " " + notice.title + " @" + std::to_string(clock->monotonicMs()));
    return {};
  }
  void close(int id) override { closed.push_back(id); }
  void pump() override { ++pumps; }
};

// Members are built in this order because the queue needs the clock and the loop needs the queue.
// The service comes after them and is therefore destroyed first.
struct NotificationFixture : ::testing::Test {
  ManualClock clock;
  TimerQueue timers{clock};
  MainLoop loop{timers};
  // Owned by the service, and valid only until make() replaces it or the fixture ends.
  RecordingPresenter* presenter = nullptr;
  std::unique_ptr<DesktopNotificationService> service;
  std::vector<std::string> events;

  void SetUp() override { make(true); }

  // The plain pointer is taken before the move, since `owned` is empty afterwards. A second call
  // destroys the earlier service together with its presenter, but `events` is kept.
  void make(bool serverPresent) {
    auto owned = std::make_unique<RecordingPresenter>();
    presenter = owned.get();
    presenter->clock = &clock;
    presenter->serverPresent = serverPresent;
    service = std::make_unique<DesktopNotificationService>(timers, loop, std::move(owned));
    service->onDisplayed = [this](int id, const std::string& type, const std::string& payload) {
      events.push_back(type + "::[" + std::to_string(id) + "]::" + payload);
    };
    service->onSelected = [this](int id, const std::string& payload) {
      events.push_back("selected " + std::to_string(id) + " " + payload);
    };
    // This must succeed even with no server present, because make(false) passes through here too.
    ASSERT_TRUE(service->initialise().ok());
  }

  // The title serves for all three texts and the payload derives from it: "tilt" gives
  // "anim_tilt". This lets an event be traced back to its notice.
  static LocalNotice notice(const std::string& title, std::int64_t delaySeconds, int repeat = 0) {
    LocalNotice n;
    n.tickerText = n.title = n.body = title;
    n.payload = "anim_" + title;
    n.delaySeconds = delaySeconds;
    n.repeatInterval = repeat;
    return n;
  }
};

}  // namespace

TEST_F(NotificationFixture, FiresEachNoticeAtItsDelayAndAtOnceWhenTheDelayHasPassed) {
  ASSERT_TRUE(service->notify(1, notice("later", 90)).ok());
  ASSERT_TRUE(service->notify(2, notice("now", 0)).ok());
  ASSERT_TRUE(service->notify(3, notice("passed", -3600)).ok());
  EXPECT_TRUE(presenter->shown.empty()) << "nothing is shown inside the call";
  // One frame shows the notices with delays of 0 and -3600 seconds, both stamped 0 ms and in the
  // order they were scheduled.
  loop.runFrame();
  EXPECT_EQ(presenter->shown, (std::vector<std::string>{"2 now @0", "3 passed @0"}));
  // The 90 second delay is 90,000 ms. At 89,999 nothing new may appear, and one more millisecond
  // brings the notice up. No frame runs in between, so advancing the clock has to be enough to
  // fire it.
  clock.advance(89'999);
  EXPECT_EQ(presenter->shown.size(), 2u);
  clock.advance(1);
  EXPECT_EQ(presenter->shown.back(), "1 later @90000");
  EXPECT_EQ(events, (std::vector<std::string>{"displayed::[2]::anim_now", "displayed::[3]::anim_passed",
                                              "displayed::[1]::anim_later"}));
  EXPECT_EQ(service->pendingCount(), 0u);
  EXPECT_GT(presenter->pumps, 0);
}

// Id 5 is scheduled twice and only the later notice survives, at 120,000 ms. Id 7 shows at 10,000
// ms and again one day later, at 86,400,000 + 10,000 = 86,410,000 ms, which is exactly where the
// advance ends.
TEST_F(NotificationFixture, ReplacingCancellingAndDailyRepeats) {
  ASSERT_TRUE(service->notify(5, notice("first", 60)).ok());
  ASSERT_TRUE(service->notify(5, notice("second", 120)).ok());
  ASSERT_TRUE(service->notify(6, notice("cancelled", 30)).ok());
  ASSERT_TRUE(service->notify(7, notice("daily", 10, NotificationService::REPEAT_DAILY)).ok());
  ASSERT_TRUE(service->cancel(6).ok());
  clock.advance(DesktopNotificationService::DAY_MS + 10'000);
  EXPECT_EQ(presenter->shown,
            (std::vector<std::string>{"7 daily @10000", "5 second @120000", "7 daily @86410000"}));
  // Cancelling closes the notice even though it was not yet shown, whereas replacing id 5 closes
  // nothing.
  EXPECT_EQ(presenter->closed, std::vector<int>{6});
  EXPECT_EQ(service->pendingCount(), 1u) << "the daily one stays scheduled";
}

TEST_F(NotificationFixture, SelectingAShownNoticeRaisesSelectedWithItsPayload) {
  ASSERT_TRUE(service->notify(9, notice("tilt", 0)).ok());
  loop.runFrame();
  // Plays the part of the user's click. The presenter passes just the id, so the service must
  // still remember the payload after the notice has been shown.
  presenter->onSelected(9);
  EXPECT_EQ(events.back(), "selected 9 anim_tilt");
}

TEST_F(NotificationFixture, AFailureToShowIsLoggedAndRaisesNothing) {
  presenter->failShow = true;
  // Scheduling still succeeds: the failure comes only when the frame tries to show the notice.
  ASSERT_TRUE(service->notify(1, notice("x", 0)).ok());
  loop.runFrame();
  EXPECT_TRUE(events.empty());
}

TEST_F(NotificationFixture, WithoutANotificationServerNothingIsSupported) {
  // Replaces the service that SetUp() made with one whose presenter reports no server.
  make(false);
  EXPECT_FALSE(service->isSupported());
  EXPECT_FALSE(service->registerForNotifications().ok());
  EXPECT_FALSE(service->notify(1, notice("x", 0)).ok());
  loop.runFrame();
  EXPECT_TRUE(presenter->shown.empty());
  EXPECT_EQ(presenter->pumps, 0);
}

TEST(LibnotifyPresenter, ASessionBusWithoutAServerOrNoBusAtAllIsUnavailable) {
  const char* saved = getenv("DBUS_SESSION_BUS_ADDRESS");
  // Copied because setenv() may invalidate the pointer getenv() returned. From here on `saved` is
  // only tested for null.
  const std::string previous = saved ? saved : "";
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/vl-test-bus", 1);
  LibnotifyPresenter presenter("vlback-test", "/nonexistent");
  EXPECT_FALSE(presenter.available());
  EXPECT_FALSE(presenter.show(1, LocalNotice{}).ok());
  // A variable that was not set is removed again, because an empty value is not the same as none.
  if (saved) {
    setenv("DBUS_SESSION_BUS_ADDRESS", previous.c_str(), 1);
  } else {
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }
}

/*
 * Runs the notification service on a manual clock and a hand-driven loop, with its schedule file
 * and socket in a temporary folder. The service writes reminders to the schedule and tells an
 * agent whether some are pending; the agent's side is played here by a recording stub, by direct
 * edits of the schedule and by messages sent to the socket. Those messages come back as displayed
 * and selected events once loop frames run. The remaining tests cover the autostart file and a
 * presenter that has no bus to reach.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/MainLoop.h"
#include "platform/ManualClock.h"
#include "platform/TimerQueue.h"
#include "platform/desktop/AutostartEntry.h"
#include "platform/desktop/DesktopNotificationService.h"
#include "platform/desktop/LibnotifyPresenter.h"
#include "platform/desktop/ReminderHandoff.h"
#include "support/TempFolder.h"

using namespace platform;

namespace {

// Whether a server exists is set by the test. Since show always fails, a notify that depended on
// showing the notice here could not succeed.
class StubPresenter final : public NotificationPresenter {
 public:
  explicit StubPresenter(bool server) : server_(server) {}
  bool available() override { return server_; }
  Status show(int, const LocalNotice&) override { return Error{"the application shows nothing itself"}; }
  void close(int) override {}
  void pump() override {}

 private:
  bool server_;
};

// Writes to a vector owned by the fixture, because the service owns the agent and destroys it
// whenever the fixture remakes the service.
class RecordingAgent final : public ReminderAgentControl {
 public:
  explicit RecordingAgent(std::vector<bool>& calls) : calls_(calls) {}
  void scheduleChanged(bool pending) override { calls_.push_back(pending); }

 private:
  std::vector<bool>& calls_;
};

constexpr std::int64_t NOW = 1'790'000'000'000;

struct ServiceFixture : ::testing::Test {
  testing_support::TempFolder folder{"vl-notify"};
  ManualClock clock{NOW};
  TimerQueue timers{clock};
  MainLoop loop{timers};
  std::vector<bool> agentCalls;
  std::unique_ptr<DesktopNotificationService> service;
  std::vector<std::string> events;
  std::vector<std::string> warnings;
  // Declared after the vector its lambda fills, so the handle is destroyed before that vector.
  // Lines are copied, as a string_view does not own its text.
  Log::SinkHandle sink = Log::addSink([this](LogLevel level, std::string_view line) {
    if (level == LogLevel::Warning) warnings.emplace_back(line);
  });

  void make(bool server) {
    // The old service must go first: assigning straight away would build the new one while the old
    // still held the same data folder and socket.
    service.reset();
    service = std::make_unique<DesktopNotificationService>(
        clock, loop, std::make_unique<StubPresenter>(server), folder.path() / "data",
        std::make_unique<RecordingAgent>(agentCalls));
    service->onDisplayed = [this](int id, const std::string& type, const std::string& payload) {
      events.push_back(type + "::[" + std::to_string(id) + "]::" + payload);
    };
    service->onSelected = [this](int id, const std::string& payload) {
      events.push_back("selected " + std::to_string(id) + " " + payload);
    };
    ASSERT_TRUE(service->initialise().ok());
  }
  static LocalNotice notice(const std::string& title, std::int64_t delaySeconds, int repeat = 0) {
    LocalNotice n;
    n.tickerText = n.title = n.body = title;
    n.payload = "anim_" + title;
    n.delaySeconds = delaySeconds;
    n.repeatInterval = repeat;
    return n;
  }
  std::filesystem::path socket() const { return folder.path() / "data" / ReminderHandoff::SOCKET_NAME; }
  // Messages on the socket are handled as the loop runs, so a test calls this between sending and
  // checking events.
  void frames() {
    for (int i = 0; i < 3; ++i) loop.runFrame();
  }
};

}  // namespace

TEST_F(ServiceFixture, NotifyAndCancelRewriteTheScheduleAtMomentsOfTheWallClock) {
  make(true);
  EXPECT_TRUE(agentCalls.empty()) << "nothing pending at start: no agent";
  ASSERT_TRUE(service->notify(1, notice("later", 90)).ok());
  // A repeating reminder whose moment passed an hour ago: it is stored with the current time, NOW,
  // as the clock has not moved yet.
  ASSERT_TRUE(service->notify(2, notice("passed", -3600, NotificationService::REPEAT_DAILY)).ok());
  clock.advance(5000);
  // The same id replaces the earlier entry, and the delay counts from the present moment: 5,000 ms
  // passed plus 60 s gives NOW + 65,000, not NOW + 60,000.
  ASSERT_TRUE(service->notify(1, notice("replaced", 60)).ok());
  auto pending = service->schedule().read();
  ASSERT_TRUE(pending.ok());
  const ReminderSchedule::Entries& reminders = pending.value().reminders;
  ASSERT_EQ(reminders.size(), 2u);
  EXPECT_EQ(reminders.at(1).fireAtMs, NOW + 65'000);
  EXPECT_EQ(reminders.at(1).notice.title, "replaced");
  EXPECT_EQ(reminders.at(2).fireAtMs, NOW) << "a delay already gone is now";
  EXPECT_EQ(reminders.at(2).notice.repeatInterval, NotificationService::REPEAT_DAILY);

  ASSERT_TRUE(service->cancel(1).ok());
  ASSERT_TRUE(service->cancel(42).ok()) << "cancelling what is not there is no error";
  ASSERT_TRUE(service->cancel(2).ok());
  EXPECT_TRUE(service->schedule().read().value().reminders.empty());
  // One call for each change, telling whether reminders remain: three notifies and the cancels of
  // 1 and of the unknown 42 leave number 2 pending, and cancelling 2 empties the schedule.
  EXPECT_EQ(agentCalls, (std::vector<bool>{true, true, true, true, true, false}));

  // A later run finds what an earlier one left pending and makes sure an agent has it.
  ASSERT_TRUE(service->notify(3, notice("left", 600)).ok());
  // Cleared so that the single call expected below can come only from the new service's start.
  agentCalls.clear();
  make(true);
  EXPECT_EQ(agentCalls, std::vector<bool>{true});

  // A cancel also takes a shown one off the agent's screen.
  ReminderSchedule agentSide(service->schedule().file());
  // A second object on the same file plays the agent: it moves reminder 3 from pending to on
  // screen, so the cancel below finds nothing pending and must still clear the screen list.
  ASSERT_TRUE(agentSide
                  .update([](ReminderSchedule::Contents& c) {
                    c.reminders.clear();
                    c.onScreen = {3};
                    return true;
                  })
                  .ok());
  ASSERT_TRUE(service->cancel(3).ok());
  EXPECT_TRUE(service->schedule().read().value().onScreen.empty());
}

TEST_F(ServiceFixture, WhatTheAgentHandsOverRaisesTheEventsOfTheService) {
  make(true);
  ASSERT_TRUE(ReminderHandoff::send(socket(), ReminderHandoff::DISPLAYED, 3, "ArmSwings").ok());
  ASSERT_TRUE(ReminderHandoff::send(socket(), ReminderHandoff::SELECTED, 3, "Arm Swings 2").ok());
  frames();
  // The payload "Arm Swings 2" arrives whole: spaces after the id belong to it.
  EXPECT_EQ(events, (std::vector<std::string>{"displayed::[3]::ArmSwings", "selected 3 Arm Swings 2"}));
  // What is not a message of the agent's raises nothing and is logged.
  for (const std::string& junk :
       std::vector<std::string>{"selected three ArmSwings\n", "selected\n", std::string(5000, 'x')}) {
    // A raw socket carries bytes that do not follow the message form: an id that is no number, a
    // missing id, and 5,000 bytes without a line end.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The structure starts zeroed and the copy stops one byte short, so the path stays terminated.
    std::strncpy(address.sun_path, this->socket().c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::write(fd, junk.data(), junk.size()), static_cast<ssize_t>(junk.size()));
    ::close(fd);
  }
  frames();
  EXPECT_EQ(events.size(), 2u);
  EXPECT_EQ(warnings.size(), 3u);
  // Raises the event directly, with no socket and no frame in between.
  service->select(5, "BackArch");
  EXPECT_EQ(events.back(), "selected 5 BackArch") << "the reminder that launched the application";
  service.reset();
  EXPECT_FALSE(ReminderHandoff::send(socket(), ReminderHandoff::SELECTED, 3, "x").ok())
      << "nobody listens once the application has gone";
}

TEST_F(ServiceFixture, WithoutANotificationServerNothingIsScheduledOrStarted) {
  make(false);
  EXPECT_FALSE(service->isSupported());
  EXPECT_FALSE(service->registerForNotifications().ok());
  EXPECT_FALSE(service->notify(1, notice("x", 0)).ok());
  // Fails here even though cancelling an unknown id succeeds when there is a server.
  EXPECT_FALSE(service->cancel(1).ok());
  EXPECT_FALSE(std::filesystem::exists(service->schedule().file()));
  EXPECT_TRUE(agentCalls.empty());
}

TEST(AutostartEntry, StartsTheProgramWithTheSessionWhileWantedAndIsGoneAfter) {
  testing_support::TempFolder folder("vl-autostart");
  // The autostart folder does not exist yet, so keep(true) has to make it. The program path holds
  // a space and a '$' to exercise both rounds of escaping: $bin becomes \$bin inside the quotes,
  // then \\$bin in the file.
  const AutostartEntry entry(folder.path() / "autostart" / "agent.desktop", "Reminders",
                             "/opt/back pain/$bin/vlback-reminders");
  ASSERT_TRUE(entry.keep(true).ok());
  std::ifstream in(entry.file());
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("[Desktop Entry]\nType=Application\nName=Reminders\n"), std::string::npos);
  // Quoted for the Exec key, then escaped as every string value is.
  EXPECT_NE(text.find("Exec=\"/opt/back pain/\\\\$bin/vlback-reminders\"\n"), std::string::npos) << text;
  ASSERT_TRUE(entry.keep(false).ok());
  EXPECT_FALSE(std::filesystem::exists(entry.file()));
  // Removal can be repeated: a missing file counts as success.
  EXPECT_TRUE(entry.keep(false).ok()) << "already gone";
}

TEST(LibnotifyPresenter, ASessionBusWithoutAServerOrNoBusAtAllIsUnavailable) {
  const char* saved = getenv("DBUS_SESSION_BUS_ADDRESS");
  // Copied because the pointer from getenv may no longer be valid once setenv has changed the
  // variable; afterwards the pointer is tested for null but not read.
  const std::string previous = saved ? saved : "";
  // Points away from any real session bus, so the result does not depend on the desktop the test
  // runs on.
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/vl-test-bus", 1);
  LibnotifyPresenter presenter("vlback-test", "/nonexistent");
  EXPECT_FALSE(presenter.available());
  EXPECT_FALSE(presenter.show(1, LocalNotice{}).ok());
  // A variable that was unset is removed again instead of being left set to an empty text.
  if (saved) {
    setenv("DBUS_SESSION_BUS_ADDRESS", previous.c_str(), 1);
  } else {
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }
}

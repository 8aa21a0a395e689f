#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/ManualClock.h"
#include "platform/desktop/LateReminderRule.h"
#include "platform/desktop/ReminderAgent.h"
#include "support/TempFolder.h"

using namespace platform;

namespace {

constexpr std::int64_t MINUTE = 60'000;
constexpr std::int64_t HOUR = 60 * MINUTE;
constexpr std::int64_t DAY = LateReminderRule::DAY_MS;
constexpr std::int64_t START = 1'790'000'000'000;

class RecordingPresenter final : public NotificationPresenter {
 public:
  std::vector<std::string> shown;  // "id title"
  bool serverGone = false;
  bool available() override { return true; }
  Status show(int id, const LocalNotice& notice) override {
    if (serverGone) return Error{"the server went away"};
    shown.push_back(std::to_string(id) + " " + notice.title);
    return {};
  }
  void close(int id) override { closed.push_back(id); }
  void pump() override {}
  std::vector<int> closed;
};

// The agent on virtual time: a suspend moves the wall clock and nothing else (no timer
// runs meanwhile); a change of the clock moves it either way. Either one ends with the
// alarm ringing, which is a check.
struct AgentFixture : ::testing::Test {
  testing_support::TempFolder folder{"vl-agent"};
  ReminderSchedule schedule{folder.path() / ReminderSchedule::FILE_NAME};
  ManualClock clock{START};
  RecordingPresenter presenter;
  ReminderAgent agent{schedule, clock, presenter};
  std::int64_t alarm = -2;
  int idle = 0;
  std::vector<std::string> selected;
  std::vector<std::string> info;
  std::vector<std::string> errors;
  Log::SinkHandle sink = Log::addSink([this](LogLevel level, std::string_view line) {
    if (level == LogLevel::Info) info.emplace_back(line);
    if (level == LogLevel::Error) errors.emplace_back(line);
  });

  void SetUp() override {
    agent.armAlarm = [this](std::int64_t at) { alarm = at; };
    agent.onIdle = [this] { ++idle; };
    agent.onSelected = [this](int id, const std::string& payload) {
      selected.push_back(std::to_string(id) + " " + payload);
    };
  }
  void put(int id, const std::string& title, std::int64_t at, int repeat = NotificationService::REPEAT_NONE) {
    ASSERT_TRUE(schedule
                    .update([&](ReminderSchedule::Contents& e) {
                      ScheduledReminder r;
                      r.notice.title = title;
                      r.notice.payload = "anim_" + title;
                      r.notice.repeatInterval = repeat;
                      r.fireAtMs = at;
                      e.reminders.insert_or_assign(id, r);
                      return true;
                    })
                    .ok());
  }
  ReminderSchedule::Entries pending() { return schedule.read().value().reminders; }
  void wakeAt(std::int64_t wall) {
    clock.setWallMs(wall);
    agent.check();
  }
};

}  // namespace

TEST(LateReminderRule, ShowsUpToFifteenMinutesLateAndMovesADailyOneToItsNextDay) {
  using V = LateReminderRule::Verdict;
  const struct {
    std::int64_t late;
    V verdict;
  } cases[] = {{-1, V::Wait},
               {0, V::Show},
               {15 * MINUTE, V::Show},
               {15 * MINUTE + 1, V::Missed},
               {40 * DAY, V::Missed}};
  for (const auto& c : cases) EXPECT_EQ(LateReminderRule::judge(START, START + c.late), c.verdict) << c.late;
  EXPECT_EQ(LateReminderRule::nextDaily(START, START), START + DAY);
  EXPECT_EQ(LateReminderRule::nextDaily(START, START + 3 * DAY + 1), START + 4 * DAY);
  EXPECT_EQ(LateReminderRule::nextDaily(START + 5, START), START + 5) << "not yet due: unchanged";
  // The tests run in London time: 18:00 on the Saturday before the clocks go forward is
  // followed 23 hours later by 18:00 on the Sunday, and by 18:00 on the Tuesday after.
  constexpr std::int64_t SATURDAY = 1'774'720'800'000;
  EXPECT_EQ(LateReminderRule::nextDaily(SATURDAY, SATURDAY), SATURDAY + 23 * HOUR);
  EXPECT_EQ(LateReminderRule::nextDaily(SATURDAY, SATURDAY + 2 * DAY), 1'774'976'400'000);
}

TEST_F(AgentFixture, AfterASuspendALittleLateIsShownAndMuchLateIsLeftForTheApplication) {
  put(1, "Knee rolls", START + HOUR);
  put(2, "Arm swings", START + 2 * HOUR);
  agent.check();
  EXPECT_TRUE(presenter.shown.empty());
  EXPECT_EQ(alarm, START + HOUR);

  // The lid closes before the first and opens ten minutes after it.
  wakeAt(START + HOUR + 10 * MINUTE);
  EXPECT_EQ(presenter.shown, std::vector<std::string>{"1 Knee rolls"});
  EXPECT_EQ(alarm, START + 2 * HOUR);
  EXPECT_EQ(pending().size(), 1u);

  // Closed again until three hours after the second: too late to be a reminder.
  wakeAt(START + 5 * HOUR);
  EXPECT_EQ(presenter.shown.size(), 1u);
  EXPECT_TRUE(pending().empty());
  EXPECT_EQ(alarm, ReminderAgent::NO_ALARM);
  ASSERT_FALSE(info.empty());
  EXPECT_NE(info.back().find("\"Arm swings\" (2) was due 180 minutes ago"), std::string::npos) << info.back();
  EXPECT_NE(info.back().find("left for the application"), std::string::npos);
  EXPECT_EQ(idle, 0) << "the first is still on screen, and may yet be selected";
  presenter.onClosed(1);
  EXPECT_EQ(idle, 1);
}

TEST_F(AgentFixture, AClockSetBackOrForwardKeepsTheMomentNotTheDelay) {
  put(3, "Back arch", START + 10 * MINUTE);
  agent.check();
  // Set back an hour: the reminder is 70 minutes away now, and the alarm stays on its moment.
  wakeAt(START - HOUR);
  EXPECT_TRUE(presenter.shown.empty());
  EXPECT_EQ(alarm, START + 10 * MINUTE);
  // Monotonic time passing changes nothing that the wall clock does not.
  clock.advance(10 * MINUTE);
  agent.check();
  EXPECT_TRUE(presenter.shown.empty());
  // Set forward past it: shown at once.
  wakeAt(START + 12 * MINUTE);
  EXPECT_EQ(presenter.shown, std::vector<std::string>{"3 Back arch"});
}

TEST_F(AgentFixture, ADailyReminderIsReArmedEvenWhenMissed) {
  put(5, "Pelvic tilt", START, NotificationService::REPEAT_DAILY);
  agent.check();
  EXPECT_EQ(presenter.shown, std::vector<std::string>{"5 Pelvic tilt"});
  EXPECT_EQ(pending().at(5).fireAtMs, START + DAY);
  EXPECT_EQ(alarm, START + DAY);
  // Away for three days and an hour: not shown, but due again the next day.
  wakeAt(START + 4 * DAY + HOUR);
  EXPECT_EQ(presenter.shown.size(), 1u);
  EXPECT_EQ(pending().at(5).fireAtMs, START + 5 * DAY);
  EXPECT_NE(info.back().find("comes again tomorrow"), std::string::npos);
  presenter.onClosed(5);
  EXPECT_EQ(idle, 0) << "a daily reminder is always pending";
}

TEST_F(AgentFixture, ASelectionCarriesThePayloadAndTheAgentIsIdleOnceNothingIsLeft) {
  agent.check();
  EXPECT_EQ(idle, 1) << "an empty schedule";
  put(8, "Hamstring", START);
  agent.check();
  presenter.onSelected(8);
  presenter.onSelected(99);  // never shown by this agent
  EXPECT_EQ(selected, std::vector<std::string>{"8 anim_Hamstring"});
  EXPECT_EQ(presenter.closed, std::vector<int>{8}) << "a selected reminder leaves the screen";
  EXPECT_EQ(idle, 2);
}

TEST_F(AgentFixture, AReminderThatCannotBeShownIsLoggedAndDoesNotKeepTheAgent) {
  presenter.serverGone = true;
  put(4, "Side bend", START);
  agent.check();
  EXPECT_TRUE(presenter.shown.empty());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("\"Side bend\" (4) could not be shown: the server went away"), std::string::npos);
  EXPECT_EQ(agent.onScreen(), 0u);
  EXPECT_EQ(idle, 1);
}

TEST_F(AgentFixture, AReminderCancelledWhileShownLeavesTheScreen) {
  put(6, "Knee hug", START, NotificationService::REPEAT_DAILY);
  put(7, "Cat stretch", START);
  agent.check();
  EXPECT_EQ(schedule.read().value().onScreen, (std::set<int>{6, 7}));
  // The application cancels both: one still pending for tomorrow, one only on screen.
  ASSERT_TRUE(schedule
                  .update([](ReminderSchedule::Contents& c) {
                    c.reminders.erase(6);
                    c.onScreen.erase(6);
                    c.onScreen.erase(7);
                    return true;
                  })
                  .ok());
  agent.check();
  EXPECT_EQ(presenter.closed, (std::vector<int>{6, 7}));
  EXPECT_EQ(agent.onScreen(), 0u);
  EXPECT_EQ(idle, 1);
}

/*
 * Checks the reminder schedule's file through its read and update calls: entries come back as
 * written, damaged text is refused and set aside, and two processes writing at once keep each
 * other's entries. Each test has its own temporary folder, one schedule on a file in it, and a log
 * sink gathering error lines. A test changes the file either through update, whose callback edits
 * the contents and returns whether to write them, or by writing raw text past the class. It then
 * judges the outcome by a new read, the file's status and the gathered errors.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/desktop/ReminderSchedule.h"
#include "support/TempFolder.h"

using namespace platform;

namespace {

// Members are built in this order: the schedule takes its path from the folder, and the sink comes
// after the vector it appends to.
struct ScheduleFixture : ::testing::Test {
  testing_support::TempFolder folder{"vl-schedule"};
  ReminderSchedule schedule{folder.path() / ReminderSchedule::FILE_NAME};
  std::vector<std::string> errors;
  Log::SinkHandle sink = Log::addSink([this](LogLevel level, std::string_view line) {
    // Other levels are dropped, so a test can demand an exact number of errors.
    if (level == LogLevel::Error) errors.emplace_back(line);
  });

  // One text fills ticker, title and body, and the payload gets a prefix: "second" gives the
  // payload "anim_second". The remaining fields keep their defaults.
  static ScheduledReminder reminder(const std::string& title, std::int64_t at) {
    ScheduledReminder r;
    r.notice.tickerText = r.notice.title = r.notice.body = title;
    r.notice.payload = "anim_" + title;
    r.fireAtMs = at;
    return r;
  }
  // Replaces an entry already held under the identifier. A failed assertion in here returns from
  // this helper only; the calling test carries on.
  void put(int id, const ScheduledReminder& r) {
    ASSERT_TRUE(schedule
                    .update([&](ReminderSchedule::Contents& e) {
                      e.reminders.insert_or_assign(id, r);
                      return true;
                    })
                    .ok());
  }
  // Replaces the whole file. The unnamed stream closes at the end of the statement, so the text is
  // in the file before the next call reads it.
  void writeRaw(const std::string& text) { std::ofstream(schedule.file()) << text; }
};

}  // namespace

TEST_F(ScheduleFixture, WritesEveryFieldPrivatelyAndReadsItBack) {
  EXPECT_TRUE(schedule.read().value().reminders.empty()) << "no file: nothing pending";
  // The quotes and the line break must survive JSON escaping, and the time is too large for 32
  // bits.
  ScheduledReminder r = reminder("Knee \"rolls\"\n", 1'790'000'000'123);
  // Differs from the title, so a mix-up of the two fields would show.
  r.notice.tickerText = "ticker";
  r.notice.soundName = "notification.mp3";
  r.notice.playSound = false;
  r.notice.repeatInterval = NotificationService::REPEAT_DAILY;
  r.notice.vibrate = true;
  r.notice.insistent = true;
  put(7, r);
  put(-2, reminder("second", 5));
  // A separate update that sets only the on-screen set; the two reminders must survive it. 12 has
  // no reminder, so the set may name identifiers that are not pending.
  ASSERT_TRUE(schedule
                  .update([](ReminderSchedule::Contents& c) {
                    c.onScreen = {7, 12};
                    return true;
                  })
                  .ok());

  const auto read = schedule.read();
  ASSERT_TRUE(read.ok());
  ASSERT_EQ(read.value().reminders.size(), 2u);
  EXPECT_EQ(read.value().onScreen, (std::set<int>{7, 12}));
  const ScheduledReminder& back = read.value().reminders.at(7);
  EXPECT_EQ(back.fireAtMs, 1'790'000'000'123);
  EXPECT_EQ(back.notice.tickerText, "ticker");
  EXPECT_EQ(back.notice.title, "Knee \"rolls\"\n");
  EXPECT_EQ(back.notice.payload, "anim_Knee \"rolls\"\n");
  EXPECT_EQ(back.notice.soundName, "notification.mp3");
  EXPECT_FALSE(back.notice.playSound);
  EXPECT_EQ(back.notice.repeatInterval, NotificationService::REPEAT_DAILY);
  EXPECT_TRUE(back.notice.vibrate);
  EXPECT_TRUE(back.notice.insistent);
  EXPECT_EQ(read.value().reminders.at(-2).notice.title, "second");

  struct stat info {};
  ASSERT_EQ(stat(schedule.file().c_str(), &info), 0);
  // The mask drops the file-type bits; 0600 lets only the owner read and write.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_FALSE(std::filesystem::exists(schedule.file().string() + ".new")) << "the temporary is renamed";

  // A change that changes nothing writes nothing.
  const auto before = std::filesystem::last_write_time(schedule.file());
  // Returning false means there is nothing to write, and that still counts as success.
  ASSERT_TRUE(schedule.update([](ReminderSchedule::Contents&) { return false; }).ok());
  EXPECT_EQ(std::filesystem::last_write_time(schedule.file()), before);
  EXPECT_TRUE(errors.empty());
}

TEST_F(ScheduleFixture, ADamagedFileIsRefusedLoggedAndKeptAsideByTheNextWriter) {
  // The fields shared by the cases, without braces, identifier or time, so that each case can put
  // its own in front.
  const std::string good = R"("ticker":"t","title":"t","body":"t","payload":"p","playSound":true,"sound":"",)"
                           R"("repeat":0,"vibrate":false,"insistent":false)";
  // The unknown repeat is made by swapping the ten characters of "repeat":0 for "repeat":3.
  const std::vector<std::pair<std::string, std::string>> damaged = {
      {"cut short", R"({"format":1,"reminders":[{"id":1,)"},
      {"another format", R"({"format":2,"reminders":[]})"},
      {"no list", R"({"format":1})"},
      {"a text for a time", R"({"format":1,"reminders":[{"id":1,"fireAt":"soon",)" + good + "}]}"},
      {"an unknown repeat", R"({"format":1,"reminders":[{"id":1,"fireAt":5,)" +
                                std::string(good).replace(good.find("\"repeat\":0"), 10, "\"repeat\":3") +
                                "}]}"},
      {"an identifier twice",
       R"({"format":1,"reminders":[{"id":1,"fireAt":5,)" + good + R"(},{"id":1,"fireAt":6,)" + good + "}]}"},
      {"a field missing", R"({"format":1,"reminders":[{"id":1,"fireAt":5}]})"},
      {"a name on screen", R"({"format":1,"reminders":[],"onScreen":["Arm Swings"]})"},
  };
  for (const auto& [why, text] : damaged) {
    SCOPED_TRACE(why);
    errors.clear();
    writeRaw(text);
    EXPECT_FALSE(schedule.read().ok());
    // Fatal, because the next line indexes the first error.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("damaged schedule"), std::string::npos);
  }
  // A control: the same fields with one identifier and a numeric time are accepted, so the
  // refusals above come from the damage.
  writeRaw(R"({"format":1,"reminders":[{"id":4,"fireAt":5,)" + good + "}]}");
  EXPECT_EQ(schedule.read().value().reminders.size(), 1u) << "the fixture's good entry is good";

  writeRaw("{ not json");
  put(3, reminder("after", 10));
  EXPECT_EQ(schedule.read().value().reminders.size(), 1u);
  std::ifstream aside(schedule.file().string() + ".damaged");
  // The extra parentheses keep this from being parsed as a function declaration.
  std::string kept((std::istreambuf_iterator<char>(aside)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "{ not json") << "what was there is kept for a person to look at";
}

// The application and the agent both change the file; each change is made on what the
// other wrote, so neither loses the other's.
TEST_F(ScheduleFixture, TwoWritersAtOnceLoseNothing) {
  constexpr int EACH = 40;
  std::vector<pid_t> writers;
  for (int writer = 0; writer < 2; ++writer) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // Each child works through a schedule object of its own, sharing only the file.
      ReminderSchedule own(schedule.file());
      bool ok = true;
      for (int i = 0; i < EACH; ++i) {
        // The update stands before the &&, so it runs even after a failure, and an earlier failure
        // is not forgotten.
        ok = own.update([&](ReminderSchedule::Contents& e) {
                  // Identifiers run from 0 to 39 and from 1000 to 1039, so no entry replaces
                  // another.
                  e.reminders.insert_or_assign(writer * 1000 + i, reminder("r", i));
                  return true;
                })
                 .ok() &&
             ok;
      }
      // Leaves without running destructors; otherwise the child would remove the temporary folder
      // the others still use.
      _exit(ok ? 0 : 1);
    }
    writers.push_back(pid);
  }
  for (pid_t pid : writers) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const auto read = schedule.read();
  ASSERT_TRUE(read.ok());
  // 80 entries in all; a writer that saved over the other's change would leave fewer.
  EXPECT_EQ(read.value().reminders.size(), 2u * EACH);
}

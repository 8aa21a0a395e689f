/*
 * Checks how the model loads, tidies and saves the reminder records kept under one key of the
 * store. A test fills the store with JSON, or leaves it empty, starts the model, and then looks at
 * the in-memory map by exercise id, the log and the stored JSON. In these tests a start over
 * existing records leaves the stored JSON alone, and saveNotifications writes the memory back.
 */
#include <gtest/gtest.h>

#include "app/utils/LocalNotification.h"
#include "domain/DomainFixture.h"

using nlohmann::json;
using platform::NotificationService;
using vlback::Model;
using vlback::testing::london;

namespace {

struct RemindersTest : vlback::testing::DomainFixture {
  // The exID made here, such as "Ex11", is not a catalogue name, so a test can tell a record read
  // from the store from a freshly made one. The hour and minute stay 09:30 whatever fireTime is,
  // so what sets the records apart in time is fireTime.
  static json record(int idx, bool isOn, std::int64_t fireTime, int repeat = 0) {
    return {{"idx", idx},
            {"exID", "Ex" + std::to_string(idx)},
            {"isOn", isOn},
            {"title", "Exercise " + std::to_string(idx)},
            {"fireDateHH", "09"},
            {"fireDateMM", "30"},
            {"repeatInterval", repeat},
            {"playSound", true},
            {"vibrate", false},
            {"fireTime", fireTime}};
  }
};

}  // namespace

TEST_F(RemindersTest, AFirstStartMakesOneRecordPerExerciseTwoMinutesAheadAndStoresThem) {
  // Each start time is paired with the expected text two minutes on: 10:58 carries into the hour,
  // 23:59 passes midnight to 00:01, and 8:03 needs leading zeros.
  for (const auto& [hour, minute, hh, mm] :
       {std::tuple{10, 58, "11", "00"}, {23, 59, "00", "01"}, {8, 3, "08", "05"}}) {
    SCOPED_TRACE(std::string(hh) + ":" + mm);
    endLaunch();
    // An empty store makes each pass a first start. Without it the second pass would find the
    // records saved by the first.
    stores = platform::MemoryStoreProvider();
    services.stores = &stores;
    clock.setWallMs(london(2014, 1, 15, hour, minute));
    Model& m = startModel();
    ASSERT_EQ(m.notifications_dict.size(), 20u);
    for (const auto& ex : m.exercises_arr) {
      const auto& n = m.notifications_dict.at(ex->id);
      EXPECT_EQ(n.idx, ex->id);
      EXPECT_EQ(n.exID, ex->animID);
      EXPECT_EQ(n.title, ex->name);
      EXPECT_FALSE(n.isOn);
      EXPECT_EQ(n.fireDateHH, hh);
      EXPECT_EQ(n.fireDateMM, mm);
      EXPECT_TRUE(n.playSound);
      EXPECT_TRUE(n.vibrate);
      EXPECT_EQ(n.repeatInterval, 0);
    }
    const auto saved = stored("notifications_dict");
    ASSERT_TRUE(saved);
    // The saved list is indexed by exercise id, so it has slots 0 to 22. Taking away the null
    // slots 0, 14 and 20, which match no exercise, leaves the 20 records.
    ASSERT_EQ(saved->size(), 23u);
    EXPECT_TRUE((*saved)[0].is_null());
    EXPECT_TRUE((*saved)[14].is_null());
    EXPECT_TRUE((*saved)[20].is_null());
    EXPECT_EQ((*saved)[11]["exID"], "HeadArmsAndTrunkRotation");
    EXPECT_EQ((*saved)[11]["fireDateHH"], hh);
  }
}

TEST_F(RemindersTest, PassedRemindersAreTurnedOffExceptADailyOneOnIOS) {
  const std::int64_t now = clock.wallMs();
  // Position equals id, hence the leading null. Records 1 to 3 are past by a day, a week and 90
  // days, with just record 2 repeating daily; 4 is a minute ahead, and 5 is past but already off.
  const json list =
      json::array({nullptr, record(1, true, now - 24 * 3600 * 1000LL),
                   record(2, true, now - 7 * 24 * 3600 * 1000LL, NotificationService::REPEAT_DAILY),
                   record(3, true, now - 90LL * 24 * 3600 * 1000), record(4, true, now + 60000),
                   record(5, false, now - 1000)});
  store("notifications_dict", list);
  for (const auto& [platformName, dailyStaysOn] : {std::pair{"ios", true}, {"android", false}}) {
    SCOPED_TRACE(platformName);
    endLaunch();
    // Lines from the iOS pass would otherwise satisfy the log check of the Android pass.
    log.lines.clear();
    root().platform = platformName;
    Model& m = startModel();
    EXPECT_FALSE(m.notifications_dict.at(1).isOn);
    EXPECT_EQ(m.notifications_dict.at(2).isOn, dailyStaysOn);
    EXPECT_FALSE(m.notifications_dict.at(3).isOn);
    EXPECT_TRUE(m.notifications_dict.at(4).isOn);
    EXPECT_FALSE(m.notifications_dict.at(5).isOn);
    EXPECT_TRUE(log.contains("OLD NOTIFICATION FOUND turning it off Exercise 1"));
    // Record 5 was off before the start, so there was nothing to turn off and nothing to log.
    EXPECT_FALSE(log.contains("turning it off Exercise 5"));
    EXPECT_EQ(m.notifications_dict.at(3).fireTime, now - 90LL * 24 * 3600 * 1000);
    // Turned off in memory only, until the next save.
    EXPECT_EQ(*stored("notifications_dict"), list);
  }
}

TEST_F(RemindersTest, SavingAfterARestartKeepsEveryOtherRecordAsItWas) {
  // A pointer, because the relaunch below hands back another model and a reference could not be
  // pointed at it.
  Model* m = &startModel();
  auto& one = m->notifications_dict.at(4);
  one.isOn = true;
  one.fireTime = clock.wallMs() + 3600 * 1000;
  m->saveNotifications();
  const json first = *stored("notifications_dict");

  m = &relaunch();
  EXPECT_TRUE(m->notifications_dict.at(4).isOn);
  m->notifications_dict.at(7).repeatInterval = NotificationService::REPEAT_DAILY;
  m->saveNotifications();
  json second = *stored("notifications_dict");
  EXPECT_EQ(second[4], first[4]);
  // Undoing the one deliberate change lets a single comparison of the whole list show that no
  // other record moved.
  second[7]["repeatInterval"] = 0;
  EXPECT_EQ(second, first);
}

TEST_F(RemindersTest, UnreadableRecordsAreSkippedAndTheirExercisesGetAFreshOne) {
  json list = json::array({nullptr, record(1, true, clock.wallMs() + 60000)});
  // This record lacks most fields and holds text where isOn needs a boolean.
  list.push_back({{"idx", 2}, {"isOn", "yes"}});
  store("notifications_dict", list);
  Model& m = startModel();
  EXPECT_TRUE(m.notifications_dict.at(1).isOn);
  EXPECT_FALSE(m.notifications_dict.at(2).isOn);
  // The name comes from the catalogue; a record read from the store would have carried "Ex2".
  EXPECT_EQ(m.notifications_dict.at(2).exID, "ArmAndLegRaise");
  EXPECT_EQ(m.notifications_dict.size(), 20u);
  EXPECT_TRUE(log.contains("stored \"notifications_dict\" record 2 is unreadable"));
  EXPECT_EQ(*stored("notifications_dict"), list);  // nothing written at a later start
}

TEST_F(RemindersTest, RecordsKeyedByIdAreReadToo) {
  store("notifications_dict", json{{"11", record(11, true, clock.wallMs() + 60000)}});
  Model& m = startModel();
  EXPECT_TRUE(m.notifications_dict.at(11).isOn);
  EXPECT_EQ(m.notifications_dict.at(11).exID, "Ex11");
}

// Ids come from the store, which may hold anything: only the catalogue's exercises have
// reminders, so a save never pads the list beyond the largest exercise id.
TEST_F(RemindersTest, AStoredIdOutsideTheCatalogueIsLoggedAndDroppedAndSavesStayBounded) {
  // Id 14 is a gap in the catalogue and -3 could not index a list. 2147483647 is the largest
  // 32-bit int, so a list padded up to it would need over two billion slots.
  const json stored_ = json{{"11", record(11, true, clock.wallMs() + 60000)},
                            {"14", record(14, true, clock.wallMs() + 60000)},
                            {"-3", record(-3, true, clock.wallMs() + 60000)},
                            {"2147483647", record(2147483647, true, clock.wallMs() + 60000)}};
  store("notifications_dict", stored_);
  Model& m = startModel();
  EXPECT_EQ(m.notifications_dict.size(), 20u);
  EXPECT_TRUE(m.notifications_dict.at(11).isOn);
  for (int dropped : {14, -3, 2147483647}) {
    SCOPED_TRACE(dropped);
    EXPECT_FALSE(m.notifications_dict.count(dropped));
    EXPECT_TRUE(log.contains("stored reminder " + std::to_string(dropped) + " names no exercise"));
  }
  EXPECT_EQ(*stored("notifications_dict"), stored_);  // kept as it was until a change

  int largest = 0;
  for (const auto& ex : m.exercises_arr) largest = std::max(largest, ex->id);
  m.saveNotifications();
  const json saved = *stored("notifications_dict");
  ASSERT_TRUE(saved.is_array());
  // One slot more than the largest id, because the list starts at 0: a largest id of 22 gives 23
  // slots.
  EXPECT_EQ(saved.size(), static_cast<std::size_t>(largest) + 1);
  EXPECT_TRUE(saved[14].is_null());
  EXPECT_EQ(saved[11]["exID"], "Ex11");
}

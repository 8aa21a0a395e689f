/*
 * Checks how the application's saved state is read at start, written by each save and kept when
 * parts of it are unreadable. LocalStorage reads the store when its instance is first made in a
 * launch, so a test puts its values in place before getInstance() and calls reopen() to see what a
 * save left behind. Its fields are a snapshot of that reading, while the saves go to the store.
 * The rules that hold for any provider run twice, on the memory store and on SQLite; the tests
 * needing broken text or failing writes use the memory store alone.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "domain/DomainFixture.h"
#include "platform/desktop/SqliteStoreProvider.h"

using nlohmann::json;
using vlback::LocalStorage;
using vlback::NotificationVO;
using vlback::PainPointVO;

namespace {

struct LocalStorageTest : vlback::testing::DomainFixture {
  // Ending the launch makes the next getInstance() read the store afresh, as a restart would. Use
  // the returned reference in place of an earlier one. It also works when no instance has been
  // made yet.
  LocalStorage& reopen() {
    endLaunch();
    return LocalStorage::getInstance();
  }
};

// The same rules on the memory store and on a real SQLite store in a folder of its own.
struct EveryStore : LocalStorageTest, ::testing::WithParamInterface<bool> {
  // The provider is swapped in the constructor, ahead of the test body, because the first
  // getInstance() already reads from it. For the memory run the parameter is false and the
  // fixture's own provider stays.
  EveryStore() {
    if (!GetParam()) return;
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A parameterised test's name contains a slash, as in "WhatCountsAsPresent/sqlite", which
    // would otherwise turn into a nested folder.
    std::replace(name.begin(), name.end(), '/', '-');
    // The process id and the test name together keep tests running side by side out of each
    // other's files.
    folder =
        std::filesystem::temp_directory_path() / ("vlback-domain-" + std::to_string(::getpid()) + "-" + name);
    // Process ids are reused, so a folder left by an interrupted run could carry the same name;
    // the test has to start empty.
    std::filesystem::remove_all(folder);
    sqlite.emplace(folder);
    services.stores = &*sqlite;
  }
  ~EveryStore() override {
    // The order matters. A derived class's members are destroyed before its base, so without this
    // reset the SQLite provider would be gone while the fixture's lifetime object still existed.
    // The provider then goes before its folder is deleted.
    lifetime.reset();
    sqlite.reset();
    if (!folder.empty()) std::filesystem::remove_all(folder);
  }
  // Empty in the memory run, which is how the destructor knows there is nothing to delete.
  std::filesystem::path folder;
  // Has a value only in the SQLite run; services.stores points into it, so it must outlive
  // everything that uses the stores.
  std::optional<platform::SqliteStoreProvider> sqlite;
};

// Gives the two runs readable names in place of 0 and 1. Googletest needs them to be unique and
// free of spaces and dashes.
std::string storeName(const ::testing::TestParamInfo<bool>& info) {
  return info.param ? "sqlite" : "memory";
}

}  // namespace

// The lists are optional so that "never saved" differs from "saved empty". The two counters have
// no such state: 0 stands for nothing seen.
TEST_P(EveryStore, AnEmptyStoreGivesTheDefaults) {
  LocalStorage& s = LocalStorage::getInstance();
  EXPECT_TRUE(s.tipOn);
  EXPECT_TRUE(s.announcementOn);
  EXPECT_FALSE(s.disclaimerSeen);
  EXPECT_EQ(s.lastSeenTipIDX, 0);
  EXPECT_EQ(s.lastSeenAnnouncementID, 0);
  EXPECT_FALSE(s.specialties_arr);
  EXPECT_FALSE(s.lastUpdated);
  EXPECT_FALSE(s.practitioners_arr);
  EXPECT_FALSE(s.painLocations_arr);
  EXPECT_FALSE(s.recordedPainData_arr);
  EXPECT_FALSE(s.cachedPostcode);
  EXPECT_FALSE(s.notifications_dict);
}

TEST_P(EveryStore, EverySaveIsInTheStoreWhenItReturnsAndIsReadAtTheNextStart) {
  LocalStorage& s = LocalStorage::getInstance();
  // json::array is spelled out because nested braces alone can be taken for an object instead of a
  // list of objects.
  const json specialties = json::array({{{"id", 5}, {"name", "Osteopathy"}}});
  const json practitioners = json::array({{{"id", "7"}, {"surname", "Hale"}, {"specialities", ",5,"}}});
  // The second point, level 0 at time -1, shows that a zero level and a negative time survive the
  // round trip.
  const std::vector<PainPointVO> pain = {{5, 1389796200123LL}, {0, -1}};
  NotificationVO reminder(1, "ArmAndLegExtension", true, "Arm and leg extension", "09", "05", false, 64,
                          false);
  reminder.fireTime = 1389796200999LL;
  const std::map<std::int32_t, NotificationVO> reminders = {{1, reminder}};
  // Pairs each save with the key it must write. The loop runs them in this order and expects the
  // key to be absent just before, so a save that also wrote a later entry's key would fail the
  // test.
  const std::pair<std::function<void()>, const char*> saves[] = {
      {[&] { s.turnOffTipOfTheDay(); }, "tipOn"},
      {[&] { s.turnOffAnnouncements(); }, "announcementOn"},
      {[&] { s.saveTipIDX(37); }, "lastSeenTipIDX"},
      {[&] { s.saveAnnouncement(4); }, "lastSeenAnnouncementID"},
      {[&] { s.cacheSpecialties(specialties); }, "specialties_arr"},
      {[&] { s.cachePractitioners(practitioners); }, "practitioners_arr"},
      {[&] {
         s.cachePainLocations({"id_2", "id_7"});
       },
       "painLocations_arr"},
      {[&] { s.cachePainLevels(pain); }, "recordedPainData_arr"},
      {[&] { s.savePostcode("SW1A 1AA"); }, "postcode"},
      {[&] { s.saveNotifications(reminders); }, "notifications_dict"},
      {[&] { s.setDisclaimerSeen(); }, "disclaimerSeen"},
  };
  for (const auto& [save, key] : saves) {
    EXPECT_FALSE(stored(key)) << key;
    save();
    EXPECT_TRUE(stored(key)) << key;
  }
  // No entry of the table names this key: it is written along with one of the other saves. It
  // holds the fixture clock's time, which makes an exact comparison possible.
  EXPECT_EQ(*stored("lastUpdated"), clock.wallMs());
  // The file format: the service's lists as received, the application's records by
  // their field names, reminders as a list indexed by exercise id.
  EXPECT_EQ(*stored("practitioners_arr"), practitioners);
  EXPECT_EQ(*stored("recordedPainData_arr"),
            json::parse(R"([{"level":5,"time":1389796200123},{"level":0,"time":-1}])"));
  EXPECT_EQ(*stored("notifications_dict"),
            json::parse(R"([null, {"idx":1,"exID":"ArmAndLegExtension","isOn":true,
      "title":"Arm and leg extension","fireDateHH":"09","fireDateMM":"05","repeatInterval":64,
      "playSound":false,"vibrate":false,"fireTime":1389796200999}])"));

  LocalStorage& r = reopen();
  EXPECT_FALSE(r.tipOn);
  EXPECT_FALSE(r.announcementOn);
  EXPECT_EQ(r.lastSeenTipIDX, 37);
  EXPECT_EQ(r.lastSeenAnnouncementID, 4);
  EXPECT_EQ(r.specialties_arr, (std::vector<vlback::SpecialtyVO>{{5, "Osteopathy"}}));
  EXPECT_EQ(r.lastUpdated, clock.wallMs());
  ASSERT_TRUE(r.practitioners_arr);
  ASSERT_EQ(r.practitioners_arr->size(), 1u);
  // The id was stored as the string "7" and is read as a number.
  EXPECT_EQ(r.practitioners_arr->front().vo.id, 7);
  EXPECT_EQ(r.practitioners_arr->front().vo.surname, "Hale");
  EXPECT_EQ(r.practitioners_arr->front().specialityIDs, ",5,");
  EXPECT_EQ(r.painLocations_arr, (std::vector<std::string>{"id_2", "id_7"}));
  EXPECT_EQ(r.recordedPainData_arr, pain);
  EXPECT_EQ(r.cachedPostcode, "SW1A 1AA");
  EXPECT_EQ(r.notifications_dict, reminders);
  EXPECT_TRUE(r.disclaimerSeen);
  // The reminder list holds null at index 0 because its only reminder has id 1. That gap must not
  // be reported as an unreadable record.
  EXPECT_TRUE(r.unreadable.empty());
}

// A save changes the store and leaves the field alone: after saveTipIDX(4) the field still says 3
// and the store says 4. Code that needs the new value within the same launch cannot take it from
// the field. Only the disclaimer flag changes in both places.
TEST_P(EveryStore, FieldsKeepTheValuesReadAtStartExceptDisclaimerSeen) {
  store("lastSeenTipIDX", 3);
  store("postcode", "N1 9GU");
  LocalStorage& s = LocalStorage::getInstance();
  s.saveTipIDX(4);
  s.savePostcode("E1 6AN");
  s.turnOffTipOfTheDay();
  // This stores an empty list, yet the field stays without a value until the next start.
  s.cachePainLocations({});
  s.setDisclaimerSeen();
  EXPECT_EQ(s.lastSeenTipIDX, 3);
  EXPECT_EQ(s.cachedPostcode, "N1 9GU");
  EXPECT_TRUE(s.tipOn);
  EXPECT_FALSE(s.painLocations_arr);
  EXPECT_TRUE(s.disclaimerSeen);
  EXPECT_EQ(*stored("lastSeenTipIDX"), 4);
}

// Zero and the empty string count as absent, an empty list or object as present. So a user who
// saved no pain areas can be told from one who never saved, but an empty postcode cannot be told
// from a missing one.
TEST_P(EveryStore, WhatCountsAsPresent) {
  struct Case {
    const char* key;
    json value;
    bool present;
  };
  const Case cases[] = {
      {"lastSeenTipIDX", 0, false},
      {"lastSeenTipIDX", 2, true},
      {"lastSeenAnnouncementID", 0, false},
      {"postcode", "", false},
      {"postcode", "SW1A 1AA", true},
      {"painLocations_arr", json::array(), true},
      {"recordedPainData_arr", json::array(), true},
      {"lastUpdated", 0, false},
      {"lastUpdated", 1389796200000LL, true},
      {"notifications_dict", json::object(), true},
  };
  // Values of earlier cases stay in the store, which does no harm: each case overwrites its own
  // key and looks only at the field for that key.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump());
    store(c.key, c.value);
    LocalStorage& s = reopen();
    const std::string key = c.key;
    bool present = false;
    // The two counters are plain numbers, so being different from 0 stands in for being present.
    if (key == "lastSeenTipIDX") present = s.lastSeenTipIDX != 0;
    if (key == "lastSeenAnnouncementID") present = s.lastSeenAnnouncementID != 0;
    if (key == "postcode") present = s.cachedPostcode.has_value();
    if (key == "painLocations_arr") present = s.painLocations_arr.has_value();
    if (key == "recordedPainData_arr") present = s.recordedPainData_arr.has_value();
    if (key == "lastUpdated") present = s.lastUpdated.has_value();
    if (key == "notifications_dict") present = s.notifications_dict.has_value();
    EXPECT_EQ(present, c.present);
  }
  // Stored false Booleans are read as stored, not as their defaults.
  store("tipOn", false);
  store("disclaimerSeen", true);
  LocalStorage& s = reopen();
  EXPECT_FALSE(s.tipOn);
  EXPECT_TRUE(s.disclaimerSeen);
}

// Nothing is converted at this level: "12" is not taken as 12, 0 is not taken as false, and 2.5 is
// not cut to 2. One bad value does not keep the others from being read.
TEST_P(EveryStore, ValuesOfTheWrongTypeCountAsAbsentAreReportedAndStayStored) {
  const std::pair<const char*, json> wrong[] = {{"tipOn", "no"},
                                                {"announcementOn", 0},
                                                {"disclaimerSeen", json::array()},
                                                {"lastSeenTipIDX", "12"},
                                                {"lastSeenAnnouncementID", 2.5},
                                                {"specialties_arr", json::object()},
                                                {"lastUpdated", "yesterday"},
                                                {"practitioners_arr", 7},
                                                {"painLocations_arr", "id_1"},
                                                {"recordedPainData_arr", true},
                                                {"postcode", 12345},
                                                {"notifications_dict", "none"}};
  // All values must be stored before getInstance(), since that is when they are read and judged.
  for (const auto& [key, value] : wrong) store(key, value);
  LocalStorage& s = LocalStorage::getInstance();
  EXPECT_TRUE(s.tipOn);
  EXPECT_TRUE(s.announcementOn);
  EXPECT_FALSE(s.disclaimerSeen);
  EXPECT_EQ(s.lastSeenTipIDX, 0);
  EXPECT_EQ(s.lastSeenAnnouncementID, 0);
  EXPECT_FALSE(s.specialties_arr);
  EXPECT_FALSE(s.lastUpdated);
  EXPECT_FALSE(s.practitioners_arr);
  EXPECT_FALSE(s.painLocations_arr);
  EXPECT_FALSE(s.recordedPainData_arr);
  EXPECT_FALSE(s.cachedPostcode);
  // Stored all the same: present, with nothing readable in it.
  EXPECT_EQ(s.notifications_dict, (std::map<std::int32_t, NotificationVO>{}));
  std::set<std::string> reported;
  for (const LocalStorage::Unreadable& u : s.unreadable) {
    // An empty record means the value as a whole was unreadable, not one entry in it.
    EXPECT_FALSE(u.record) << u.key;
    reported.insert(u.key);
  }
  // The set removes repeats, so its size shows that each of the twelve keys was reported.
  EXPECT_EQ(reported.size(), std::size(wrong));
  for (const auto& [key, value] : wrong) {
    EXPECT_TRUE(reported.contains(key)) << key;
    EXPECT_EQ(stored(key), value) << key;
  }
}

// Each record of a list is read on its own: one that cannot be read is reported by its
// place and left out, the others are kept.
TEST_P(EveryStore, AnUnreadableRecordIsReportedAndTheRecordsBesideItAreKept) {
  // Index 1 has an id that is no number and index 2 has none at all; both are left out.
  const json specialties = json::parse(R"([{"id": 5, "name": "Osteopathy"}, {"id": "x", "name": "Bad"},
                                           {"name": "No id"}, {"id": 18, "name": "Acupuncture"}])");
  // An object as email spoils record 1, and record 2 is not an object. The last one is kept: its
  // number 18 is accepted and read as the text "18".
  const json practitioners = json::parse(R"([{"id": 1, "surname": "Hale"}, {"id": 2, "email": {"a": 1}},
                                             "Vance", {"id": 3, "specialities": 18}])");
  const json areas = json::parse(R"(["id_1", 3, "id_4"])");
  // Level 6 is refused, though 5 is read in the round trip test, and a level must be whole. A time
  // may have a fraction, which is cut off (2.75 becomes 2), but 1e30 does not fit in 64 bits.
  const json samples = json::parse(R"([{"level": 2, "time": 100}, {"level": 6, "time": 1},
      {"level": 1.5, "time": 1}, {"level": 1}, {"level": 3, "time": "noon"}, {"level": 0, "time": 1e30},
      {"level": 4, "time": 2.75}])");
  // Reminder 1 has no "idx" and is still read. Number 3 is refused because its idx of 4
  // contradicts its key, and 5 because a wrongly typed "vibrate" is an error, where a missing one
  // would take its default. Number 2 lacks required fields, and "x" is no number.
  const json reminders = json::parse(R"({"1": {"exID": "A", "title": "a", "fireDateHH": "01",
      "fireDateMM": "02", "isOn": true}, "2": {"exID": "B"}, "x": {}, "3": {"idx": 4, "exID": "C",
      "title": "c", "fireDateHH": "01", "fireDateMM": "02", "isOn": false}, "5": {"exID": "E",
      "title": "e", "fireDateHH": "01", "fireDateMM": "02", "isOn": false, "vibrate": "yes"}})");
  store("specialties_arr", specialties);
  store("practitioners_arr", practitioners);
  store("painLocations_arr", areas);
  store("recordedPainData_arr", samples);
  store("notifications_dict", reminders);
  LocalStorage& s = LocalStorage::getInstance();

  EXPECT_EQ(s.specialties_arr, (std::vector<vlback::SpecialtyVO>{{5, "Osteopathy"}, {18, "Acupuncture"}}));
  ASSERT_TRUE(s.practitioners_arr);
  ASSERT_EQ(s.practitioners_arr->size(), 2u);
  EXPECT_EQ(s.practitioners_arr->at(0).vo.surname, "Hale");
  EXPECT_EQ(s.practitioners_arr->at(1).vo.id, 3);
  EXPECT_EQ(s.practitioners_arr->at(1).specialityIDs, "18");
  EXPECT_EQ(s.painLocations_arr, (std::vector<std::string>{"id_1", "id_4"}));
  EXPECT_EQ(s.recordedPainData_arr, (std::vector<PainPointVO>{{2, 100}, {4, 2}}));
  ASSERT_TRUE(s.notifications_dict);
  ASSERT_EQ(s.notifications_dict->size(), 1u);
  EXPECT_EQ(s.notifications_dict->at(1).exID, "A");
  EXPECT_TRUE(s.notifications_dict->at(1).playSound);  // the defaulted fields take their defaults

  // Each entry is written as key and place, such as "painLocations_arr 1", where the place is a
  // list index counted from 0 or the reminder's key. A whole value would show as "-".
  std::vector<std::string> places;
  for (const LocalStorage::Unreadable& u : s.unreadable)
    places.push_back(u.key + " " + u.record.value_or("-"));
  // The order is part of the check. Lists report by rising index, and reminders come as 2, 3, 5, x
  // although "x" was written before "3", because a json object keeps its keys sorted.
  EXPECT_EQ(places, (std::vector<std::string>{
                        "specialties_arr 1", "specialties_arr 2", "practitioners_arr 1",
                        "practitioners_arr 2", "painLocations_arr 1", "recordedPainData_arr 1",
                        "recordedPainData_arr 2", "recordedPainData_arr 3", "recordedPainData_arr 4",
                        "recordedPainData_arr 5", "notifications_dict 2", "notifications_dict 3",
                        "notifications_dict 5", "notifications_dict x"}));
  // Reading rewrote nothing.
  EXPECT_EQ(stored("specialties_arr"), specialties);
  EXPECT_EQ(stored("practitioners_arr"), practitioners);
  EXPECT_EQ(stored("painLocations_arr"), areas);
  EXPECT_EQ(stored("recordedPainData_arr"), samples);
  EXPECT_EQ(stored("notifications_dict"), reminders);
}

// Needs the memory store, whose setRaw can hold text that is not JSON. The second value breaks off
// inside its first record, so the whole list is absent; records are only judged one by one once
// the text has parsed.
TEST_F(LocalStorageTest, AValueThatDoesNotParseCountsAsAbsent) {
  stores.setRaw(LocalStorage::STORE_NAME, "tipOn", "{not json");
  stores.setRaw(LocalStorage::STORE_NAME, "recordedPainData_arr", "[{\"level\": 1,");
  LocalStorage& s = LocalStorage::getInstance();
  EXPECT_TRUE(s.tipOn);
  EXPECT_FALSE(s.recordedPainData_arr);
}

// A save that fails does not throw; the log is where it shows.
TEST_F(LocalStorageTest, AFailedSaveIsLoggedAndKeepsWhatWasStored) {
  LocalStorage& s = LocalStorage::getInstance();
  s.saveTipIDX(5);
  // Writes start failing only after 5 has been saved, so there is an earlier value to keep.
  stores.setFailWrites(true);
  s.saveTipIDX(6);
  s.cacheSpecialties(json::array());
  EXPECT_TRUE(log.contains("\"lastSeenTipIDX\" not saved"));
  EXPECT_TRUE(log.contains("\"specialties_arr\" not saved"));
  EXPECT_EQ(*stored("lastSeenTipIDX"), 5);
  // The update time must not be stored when the list is not, or the next start would take a list
  // that was never saved for a recent one.
  EXPECT_FALSE(stored("lastUpdated"));
}

// Bool() supplies false, then true, so each EveryStore test runs on the memory store and then on
// SQLite.
INSTANTIATE_TEST_SUITE_P(Stores, EveryStore, ::testing::Bool(), storeName);

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "domain/DomainFixture.h"
#include "platform/desktop/SqliteStoreProvider.h"

using nlohmann::json;
using vlback::LocalStorage;
using vlback::Singletons;

namespace {

struct LocalStorageTest : vlback::testing::DomainFixture {
  LocalStorage& reopen() {
    Singletons::destroyAll();
    return LocalStorage::getInstance();
  }
};

// The same rules on the memory store and on a real SQLite store in a folder of its own.
struct EveryStore : LocalStorageTest, ::testing::WithParamInterface<bool> {
  EveryStore() {
    if (!GetParam()) return;
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    folder =
        std::filesystem::temp_directory_path() / ("vlback-domain-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(folder);
    sqlite.emplace(folder);
    services.stores = &*sqlite;
  }
  ~EveryStore() override {
    Singletons::destroyAll();
    sqlite.reset();
    if (!folder.empty()) std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
  std::optional<platform::SqliteStoreProvider> sqlite;
};

std::string storeName(const ::testing::TestParamInfo<bool>& info) {
  return info.param ? "sqlite" : "memory";
}

}  // namespace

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
  const json specialties = json::array({{{"id", 5}, {"name", "Osteopathy"}}});
  const json practitioners = json::array({{{"id", "7"}, {"surname", "Hale"}}});
  const json pain = json::array({{{"level", 5}, {"time", 1389796200123LL}}});
  const json reminders = json::array({nullptr, {{"idx", 1}, {"exID", "ArmAndLegExtension"}}});
  const std::pair<std::function<void()>, const char*> saves[] = {
      {[&] { s.turnOffTipOfTheDay(); }, "tipOn"},
      {[&] { s.turnOffAnnouncements(); }, "announcementOn"},
      {[&] { s.saveTipIDX(37); }, "lastSeenTipIDX"},
      {[&] { s.saveAnnouncement(4); }, "lastSeenAnnouncementID"},
      {[&] { s.cacheSpecialties(specialties); }, "specialties_arr"},
      {[&] { s.cachePractitioners(practitioners); }, "practitioners_arr"},
      {[&] {
         s.cachePainLocations(json::array({"id_2", "id_7"}));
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
  EXPECT_EQ(*stored("lastUpdated"), clock.wallMs());

  LocalStorage& r = reopen();
  EXPECT_FALSE(r.tipOn);
  EXPECT_FALSE(r.announcementOn);
  EXPECT_EQ(r.lastSeenTipIDX, 37);
  EXPECT_EQ(r.lastSeenAnnouncementID, 4);
  EXPECT_EQ(r.specialties_arr, specialties);
  EXPECT_EQ(r.lastUpdated, clock.wallMs());
  EXPECT_EQ(r.practitioners_arr, practitioners);
  EXPECT_EQ(r.painLocations_arr, json::array({"id_2", "id_7"}));
  EXPECT_EQ(r.recordedPainData_arr, pain);
  EXPECT_EQ(r.cachedPostcode, "SW1A 1AA");
  EXPECT_EQ(r.notifications_dict, reminders);
  EXPECT_TRUE(r.disclaimerSeen);
}

TEST_P(EveryStore, FieldsKeepTheValuesReadAtStartExceptDisclaimerSeen) {
  store("lastSeenTipIDX", 3);
  store("postcode", "N1 9GU");
  LocalStorage& s = LocalStorage::getInstance();
  s.saveTipIDX(4);
  s.savePostcode("E1 6AN");
  s.turnOffTipOfTheDay();
  s.cachePainLocations(json::array());
  s.setDisclaimerSeen();
  EXPECT_EQ(s.lastSeenTipIDX, 3);
  EXPECT_EQ(s.cachedPostcode, "N1 9GU");
  EXPECT_TRUE(s.tipOn);
  EXPECT_FALSE(s.painLocations_arr);
  EXPECT_TRUE(s.disclaimerSeen);
  EXPECT_EQ(*stored("lastSeenTipIDX"), 4);
}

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
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump());
    store(c.key, c.value);
    LocalStorage& s = reopen();
    const std::string key = c.key;
    bool present = false;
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

TEST_P(EveryStore, ValuesOfTheWrongTypeCountAsAbsentAndAreLogged) {
  store("tipOn", "no");
  store("announcementOn", 0);
  store("disclaimerSeen", json::array());
  store("lastSeenTipIDX", "12");
  store("lastSeenAnnouncementID", 2.5);
  store("specialties_arr", json::object());
  store("lastUpdated", "yesterday");
  store("practitioners_arr", 7);
  store("painLocations_arr", "id_1");
  store("recordedPainData_arr", true);
  store("postcode", 12345);
  store("notifications_dict", "none");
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
  EXPECT_TRUE(log.contains("\"postcode\" is number"));
  EXPECT_TRUE(log.contains("\"lastSeenAnnouncementID\""));
}

TEST_F(LocalStorageTest, AValueThatDoesNotParseCountsAsAbsent) {
  stores.setRaw(LocalStorage::STORE_NAME, "tipOn", "{not json");
  stores.setRaw(LocalStorage::STORE_NAME, "recordedPainData_arr", "[{\"level\": 1,");
  LocalStorage& s = LocalStorage::getInstance();
  EXPECT_TRUE(s.tipOn);
  EXPECT_FALSE(s.recordedPainData_arr);
}

TEST_F(LocalStorageTest, AFailedSaveIsLoggedAndKeepsWhatWasStored) {
  LocalStorage& s = LocalStorage::getInstance();
  s.saveTipIDX(5);
  stores.setFailWrites(true);
  s.saveTipIDX(6);
  s.cacheSpecialties(json::array());
  EXPECT_TRUE(log.contains("\"lastSeenTipIDX\" not saved"));
  EXPECT_TRUE(log.contains("\"specialties_arr\" not saved"));
  EXPECT_EQ(*stored("lastSeenTipIDX"), 5);
  EXPECT_FALSE(stored("lastUpdated"));
}

INSTANTIATE_TEST_SUITE_P(Stores, EveryStore, ::testing::Bool(), storeName);

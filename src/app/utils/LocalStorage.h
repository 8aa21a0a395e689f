#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/vo/NotificationVO.h"
#include "app/vo/PainPointVO.h"
#include "app/vo/PractitionerVO.h"
#include "app/vo/SpecialtyVO.h"

namespace platform {
class KeyValueStore;
}

namespace vlback {

// The application's persistent store "vlback". Everything is read once, when the
// singleton is made, into typed records; the fields keep what was read then (only
// disclaimerSeen follows its save). Each save writes its key and has reached the disk
// when it returns.
//
// What was stored is the user's: a record that cannot be read is left out of its field
// and reported in `unreadable` (the model logs it), the readable records beside it are
// kept, and nothing here rewrites a stored value; it changes only by a save.
class LocalStorage {
  struct Blocker {};

 public:
  static constexpr std::string_view STORE_NAME = "vlback";
  // The twelve keys: a damaged store is searched for each of them.
  static const std::vector<std::string>& keys();

  // A stored value, or one record of a stored list, that could not be read.
  struct Unreadable {
    std::string key;
    std::optional<std::string> record;  // the record's index or key in its list; none: the whole value
    std::string why;
  };

  // A cached practitioner as far as the store can tell: the specialty names come from
  // the model's specialty list, which may change between a search and the next start.
  struct StoredPractitioner {
    PractitionerVO vo;          // `specialities` empty
    std::string specialityIDs;  // the service's text, e.g. ",5,18,"
  };

  LocalStorage(Blocker, bool viaGetInstance);
  ~LocalStorage();
  LocalStorage(const LocalStorage&) = delete;
  LocalStorage& operator=(const LocalStorage&) = delete;

  static LocalStorage& getInstance();

  // What the store held at creation.
  bool tipOn = true;
  bool announcementOn = true;
  std::int32_t lastSeenTipIDX = 0;
  std::int32_t lastSeenAnnouncementID = 0;
  std::optional<std::vector<SpecialtyVO>> specialties_arr;
  std::optional<std::int64_t> lastUpdated;
  std::optional<std::vector<StoredPractitioner>> practitioners_arr;
  std::optional<std::vector<std::string>> painLocations_arr;
  std::optional<std::vector<PainPointVO>> recordedPainData_arr;
  std::optional<std::string> cachedPostcode;
  // By the exercise id each record is stored under. Set whenever the key is stored,
  // even when no record of it could be read.
  std::optional<std::map<std::int32_t, NotificationVO>> notifications_dict;
  bool disclaimerSeen = false;

  std::vector<Unreadable> unreadable;
  // Keys whose values were in a store that could not be opened as it was, and could not
  // be read back from it; empty when the store opened as it was.
  std::vector<std::string> lostInSalvage;

  // A save that cannot reach the disk is logged as an error; the store keeps what it
  // held before, and the live value stays with its owner for the next save. The
  // service's lists are stored as they were received.
  void turnOffTipOfTheDay();
  void turnOffAnnouncements();
  void saveTipIDX(std::int32_t index);
  void saveAnnouncement(std::int32_t id);
  void cacheSpecialties(const nlohmann::json& list);
  void cachePractitioners(const nlohmann::json& list);
  void cachePainLocations(const std::vector<std::string>& list);
  void cachePainLevels(const std::vector<PainPointVO>& list);
  void savePostcode(const std::string& postcode);
  // Stored as a list indexed by exercise id, null where no record is.
  void saveNotifications(const std::map<std::int32_t, NotificationVO>& records);
  void setDisclaimerSeen();

 private:
  void readAll();
  bool write(std::string_view key, const nlohmann::json& value);
  void report(std::string_view key, std::optional<std::string> record, std::string why);

  std::unique_ptr<platform::KeyValueStore> store_;
};

}  // namespace vlback

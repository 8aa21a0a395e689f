#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class KeyValueStore;
}

namespace vlback {

// The application's persistent store "vlback". Everything is read once, when the
// singleton is made; the fields keep what was read then (only disclaimerSeen follows
// its save). Each save writes its key and has reached the disk when it returns. A
// stored value of the wrong type counts as absent, and the log says so.
class LocalStorage {
  struct Blocker {};

 public:
  static constexpr std::string_view STORE_NAME = "vlback";

  LocalStorage(Blocker, bool viaGetInstance);
  ~LocalStorage();
  LocalStorage(const LocalStorage&) = delete;
  LocalStorage& operator=(const LocalStorage&) = delete;

  static LocalStorage& getInstance();

  // What the store held at creation. The list fields hold JSON arrays (the
  // reminders a list or a record keyed by exercise id), as the application wrote them.
  bool tipOn = true;
  bool announcementOn = true;
  std::int32_t lastSeenTipIDX = 0;
  std::int32_t lastSeenAnnouncementID = 0;
  std::optional<nlohmann::json> specialties_arr;
  std::optional<std::int64_t> lastUpdated;
  std::optional<nlohmann::json> practitioners_arr;
  std::optional<nlohmann::json> painLocations_arr;
  std::optional<nlohmann::json> recordedPainData_arr;
  std::optional<std::string> cachedPostcode;
  std::optional<nlohmann::json> notifications_dict;
  bool disclaimerSeen = false;

  // A save that cannot reach the disk is logged as an error; the store keeps what it
  // held before, and the live value stays with its owner for the next save.
  void turnOffTipOfTheDay();
  void turnOffAnnouncements();
  void saveTipIDX(std::int32_t index);
  void saveAnnouncement(std::int32_t id);
  void cacheSpecialties(const nlohmann::json& list);
  void cachePractitioners(const nlohmann::json& list);
  void cachePainLocations(const nlohmann::json& list);
  void cachePainLevels(const nlohmann::json& list);
  void savePostcode(const std::string& postcode);
  void saveNotifications(const nlohmann::json& list);
  void setDisclaimerSeen();

 private:
  void readAll();
  bool write(std::string_view key, const nlohmann::json& value);

  std::unique_ptr<platform::KeyValueStore> store_;
};

}  // namespace vlback

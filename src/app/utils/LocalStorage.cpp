#include "app/utils/LocalStorage.h"

#include <cmath>
#include <limits>
#include <map>

#include "app/utils/Singletons.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Services.h"

namespace vlback {

namespace {

using nlohmann::json;

void wrongType(std::string_view key, const json& value, std::string_view expected) {
  platform::logWarning("LocalStorage: stored \"", key, "\" is ", value.type_name(), ", not ", expected,
                       "; taken as absent");
}

std::optional<bool> readBool(const std::map<std::string, json>& all, std::string_view key) {
  const auto it = all.find(std::string(key));
  if (it == all.end()) return std::nullopt;
  if (!it->second.is_boolean()) {
    wrongType(key, it->second, "a Boolean");
    return std::nullopt;
  }
  return it->second.get<bool>();
}

// A number counts as present when it is not 0.
std::optional<std::int64_t> readNumber(const std::map<std::string, json>& all, std::string_view key,
                                       std::int64_t min, std::int64_t max) {
  const auto it = all.find(std::string(key));
  if (it == all.end()) return std::nullopt;
  const json& v = it->second;
  std::optional<std::int64_t> n;
  if (v.is_number_integer()) {
    if (v.is_number_unsigned()) {
      const auto u = v.get<std::uint64_t>();
      if (u <= static_cast<std::uint64_t>(max)) n = static_cast<std::int64_t>(u);
    } else {
      n = v.get<std::int64_t>();
    }
  } else if (v.is_number_float()) {
    const double d = v.get<double>();
    if (std::isfinite(d) && d == std::trunc(d) && d >= static_cast<double>(min) &&
        d <= static_cast<double>(max))
      n = static_cast<std::int64_t>(d);
  } else {
    wrongType(key, v, "a number");
    return std::nullopt;
  }
  if (!n || *n < min || *n > max) {
    platform::logWarning("LocalStorage: stored \"", key, "\" (", v.dump(),
                         ") is not a whole number in range; taken as absent");
    return std::nullopt;
  }
  if (*n == 0) return std::nullopt;
  return n;
}

std::optional<json> readList(const std::map<std::string, json>& all, std::string_view key,
                             bool recordAllowed) {
  const auto it = all.find(std::string(key));
  if (it == all.end()) return std::nullopt;
  if (it->second.is_array() || (recordAllowed && it->second.is_object())) return it->second;
  wrongType(key, it->second, "a list");
  return std::nullopt;
}

std::optional<std::string> readText(const std::map<std::string, json>& all, std::string_view key) {
  const auto it = all.find(std::string(key));
  if (it == all.end()) return std::nullopt;
  if (!it->second.is_string()) {
    wrongType(key, it->second, "text");
    return std::nullopt;
  }
  std::string s = it->second.get<std::string>();
  if (s.empty()) return std::nullopt;
  return s;
}

}  // namespace

LocalStorage::LocalStorage(Blocker, bool viaGetInstance) {
  SingletonSlot<LocalStorage>::checkConstruction(viaGetInstance);
  auto& services = platform::Services::current();
  if (services.stores) store_ = services.stores->open(STORE_NAME);
  if (!store_) {
    platform::logError("LocalStorage: the store \"", STORE_NAME, "\" cannot be opened; nothing will be kept");
    return;
  }
  readAll();
}

LocalStorage::~LocalStorage() = default;

LocalStorage& LocalStorage::getInstance() {
  if (auto* existing = SingletonSlot<LocalStorage>::get()) return *existing;
  return SingletonSlot<LocalStorage>::create([] { return std::make_unique<LocalStorage>(Blocker{}, true); },
                                             [](LocalStorage&) {});
}

void LocalStorage::readAll() {
  const auto all = store_->readAll();
  constexpr auto intMin = static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min());
  constexpr auto intMax = static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max());
  tipOn = readBool(all, "tipOn").value_or(true);
  announcementOn = readBool(all, "announcementOn").value_or(true);
  disclaimerSeen = readBool(all, "disclaimerSeen").value_or(false);
  lastSeenTipIDX = static_cast<std::int32_t>(readNumber(all, "lastSeenTipIDX", intMin, intMax).value_or(0));
  lastSeenAnnouncementID =
      static_cast<std::int32_t>(readNumber(all, "lastSeenAnnouncementID", intMin, intMax).value_or(0));
  lastUpdated = readNumber(all, "lastUpdated", std::numeric_limits<std::int64_t>::min(),
                           std::numeric_limits<std::int64_t>::max());
  specialties_arr = readList(all, "specialties_arr", false);
  practitioners_arr = readList(all, "practitioners_arr", false);
  painLocations_arr = readList(all, "painLocations_arr", false);
  recordedPainData_arr = readList(all, "recordedPainData_arr", false);
  notifications_dict = readList(all, "notifications_dict", true);
  cachedPostcode = readText(all, "postcode");
}

bool LocalStorage::write(std::string_view key, const nlohmann::json& value) {
  if (!store_) {
    platform::logError("LocalStorage: \"", key, "\" not saved: no store");
    return false;
  }
  const platform::Status status = store_->put(key, value);
  if (!status) {
    platform::logError("LocalStorage: \"", key, "\" not saved: ", status.error());
    return false;
  }
  return true;
}

void LocalStorage::turnOffTipOfTheDay() {
  write("tipOn", false);
}
void LocalStorage::turnOffAnnouncements() {
  write("announcementOn", false);
}
void LocalStorage::saveTipIDX(std::int32_t index) {
  write("lastSeenTipIDX", index);
}
void LocalStorage::saveAnnouncement(std::int32_t id) {
  write("lastSeenAnnouncementID", id);
}

void LocalStorage::cacheSpecialties(const nlohmann::json& list) {
  if (!store_) {
    platform::logError("LocalStorage: \"specialties_arr\" not saved: no store");
    return;
  }
  // The list and its time go together or not at all, so a list is never kept with the
  // age of another.
  const std::int64_t now = platform::Services::current().clock->wallMs();
  const platform::Status status = store_->putAll({{"specialties_arr", list}, {"lastUpdated", now}});
  if (!status) platform::logError("LocalStorage: \"specialties_arr\" not saved: ", status.error());
}

void LocalStorage::cachePractitioners(const nlohmann::json& list) {
  write("practitioners_arr", list);
}
void LocalStorage::cachePainLocations(const nlohmann::json& list) {
  write("painLocations_arr", list);
}
void LocalStorage::cachePainLevels(const nlohmann::json& list) {
  write("recordedPainData_arr", list);
}
void LocalStorage::savePostcode(const std::string& postcode) {
  write("postcode", postcode);
}
void LocalStorage::saveNotifications(const nlohmann::json& list) {
  write("notifications_dict", list);
}

void LocalStorage::setDisclaimerSeen() {
  disclaimerSeen = true;
  write("disclaimerSeen", true);
}

}  // namespace vlback

/*
 * Loads settings, cached lists and reminders into typed fields at construction, and writes them
 * back key by key on each save. The constructor opens the store and calls readAll, which takes one
 * snapshot and checks every value: scalars in small lambdas, list records through the read
 * functions of the unnamed namespace, which return a typed record or a reason. The reasons go
 * through report into the unreadable list, so one bad record does not cost its neighbours. Saves
 * go through write, except the specialties, which need two keys stored together. Without a store
 * the fields keep their defaults and every save ends in a logged error.
 */
#include "app/utils/LocalStorage.h"

#include <cmath>
#include <limits>
#include <utility>

#include "app/AppLifetime.h"
#include "app/utils/BackendReplies.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Services.h"

namespace vlback {

namespace {

using nlohmann::json;
using Stored = std::map<std::string, json>;

// The reason given when a whole value has the wrong JSON type: a stored 1 where a flag belongs
// reads "number, not a Boolean".
std::string typeError(const json& value, std::string_view expected) {
  return std::string(value.type_name()) + ", not " + std::string(expected);
}

// A stored null counts as a missing member, so optional fields fall back to their defaults and
// required ones are reported as missing. The pointer leads into the object and lasts only as long
// as it does.
const json* member(const json& object, const char* key) {
  const auto it = object.find(key);
  return it == object.end() || it->is_null() ? nullptr : &*it;
}

// A whole number within [min, max], as the store keeps it (integer or real).
std::optional<std::int64_t> wholeNumber(const json& v, std::int64_t min, std::int64_t max) {
  // This test must come before is_number_integer, which is also true for unsigned values; reading
  // one above 2^63 - 1 as signed would turn it negative. Only max is compared, because the callers
  // pass a min of 0 or below.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(max)) return std::nullopt;
    return static_cast<std::int64_t>(u);
  }
  if (v.is_number_integer()) {
    const auto n = v.get<std::int64_t>();
    if (n < min || n > max) return std::nullopt;
    return n;
  }
  // A real is accepted when it has no fraction: 3.0 gives 3, while 3.5 gives nothing. Infinity and
  // NaN are refused before the cast, which is undefined for them.
  if (v.is_number_float()) {
    const double d = v.get<double>();
    // The bounds as reals: 2^63 itself is not below the top, so the test is strict there.
    if (!std::isfinite(d) || d != std::trunc(d) || d < static_cast<double>(min) ||
        d >= static_cast<double>(max) + 1.0)
      return std::nullopt;
    return static_cast<std::int64_t>(d);
  }
  return std::nullopt;
}

// A time in milliseconds: any number that fits 64 bits, a fraction dropped.
std::optional<std::int64_t> milliseconds(const json& v) {
  // True for signed and unsigned integers alike; the only integers wholeNumber then refuses are
  // unsigned ones above the signed range.
  if (v.is_number_integer())
    return wholeNumber(v, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
  if (!v.is_number_float()) return std::nullopt;
  const double d = v.get<double>();
  // The limit lies just inside 2^63, about 9.223e18, so the cast below cannot overflow. The
  // condition is written as a negated range because every comparison with NaN is false, which
  // makes NaN fail here. The cast cuts towards zero: 1500.9 gives 1500 and -1500.9 gives -1500.
  if (!(d >= -9.2e18 && d <= 9.2e18)) return std::nullopt;
  return static_cast<std::int64_t>(d);
}

// BackendReplies names the one record it was given "specialty 0" or "practitioner 0";
// the store names it by its own place instead.
std::string withoutPlace(std::string why, std::string_view place) {
  if (why.starts_with(place)) why.erase(0, place.size());
  return why;
}

// Builds a reminder for the exercise whose place it was stored under. The four texts and "isOn"
// are required; the other members may be absent and then keep the defaults of NotificationVO. The
// first member that fails ends the read with its reason, so a half-read reminder is never
// returned.
platform::Result<NotificationVO> readReminder(const json& raw, std::int32_t id) {
  if (!raw.is_object()) return platform::Error{"not a record but " + std::string(raw.type_name())};
  NotificationVO vo;
  vo.idx = id;
  auto wrong = [](const char* key) {
    return platform::Error{std::string("\"") + key + "\" has the wrong type"};
  };
  auto missing = [](const char* key) { return platform::Error{std::string("no \"") + key + "\""}; };
  // The id comes from the place, so a record without "idx" is still accepted; when "idx" is there
  // it has to agree. A record at place 4 that says 7 is refused rather than moved to 7.
  if (const json* v = member(raw, "idx")) {
    auto n = BackendReplies::toInt(*v);
    if (!n) return wrong("idx");
    // The place names the exercise; a record that names another is not this one's.
    if (n.value() != id) return platform::Error{"\"idx\" " + std::to_string(n.value()) + " is not its place"};
  }
  // Each key is paired with the field it fills, so the four share one check. The hour and minute
  // are kept as text here and must be stored as strings; a number is the wrong type.
  for (auto [key, out] : {std::pair<const char*, std::string*>{"exID", &vo.exID},
                          {"title", &vo.title},
                          {"fireDateHH", &vo.fireDateHH},
                          {"fireDateMM", &vo.fireDateMM}}) {
    const json* v = member(raw, key);
    if (!v) return missing(key);
    if (!v->is_string()) return wrong(key);
    *out = v->get<std::string>();
  }
  if (const json* v = member(raw, "isOn"); !v) {
    return missing("isOn");
  } else if (!v->is_boolean()) {
    return wrong("isOn");
  } else {
    vo.isOn = v->get<bool>();
  }
  // Absent is fine for these two, but a present value of another type refuses the whole record.
  for (auto [key, out] :
       {std::pair<const char*, bool*>{"playSound", &vo.playSound}, {"vibrate", &vo.vibrate}}) {
    const json* v = member(raw, key);
    if (!v) continue;
    if (!v->is_boolean()) return wrong(key);
    *out = v->get<bool>();
  }
  if (const json* v = member(raw, "repeatInterval")) {
    auto n = BackendReplies::toInt(*v);
    if (!n) return wrong("repeatInterval");
    vo.repeatInterval = n.value();
  }
  if (const json* v = member(raw, "fireTime")) {
    auto ms = milliseconds(*v);
    if (!ms) return wrong("fireTime");
    vo.fireTime = *ms;
  }
  return vo;
}

// The member names must match those readReminder looks for, and the types those it accepts; a
// required member renamed here alone would make every saved reminder unreadable at the next start.
json reminderToJson(const NotificationVO& vo) {
  return json{{"idx", vo.idx},
              {"exID", vo.exID},
              {"isOn", vo.isOn},
              {"title", vo.title},
              {"fireDateHH", vo.fireDateHH},
              {"fireDateMM", vo.fireDateMM},
              {"repeatInterval", vo.repeatInterval},
              {"playSound", vo.playSound},
              {"vibrate", vo.vibrate},
              {"fireTime", vo.fireTime}};
}

// Both members are required. Levels are stored counting from 0, so 0 to 5 covers six steps.
platform::Result<PainPointVO> readSample(const json& raw) {
  if (!raw.is_object()) return platform::Error{"not a sample but " + std::string(raw.type_name())};
  const json* level = member(raw, "level");
  const json* time = member(raw, "time");
  if (!level || !time) return platform::Error{"a sample needs \"level\" and \"time\""};
  const auto l = wholeNumber(*level, 0, 5);
  // wholeNumber would also take a real such as 3.0, so the second test is what limits levels to
  // JSON integers.
  if (!l || !level->is_number_integer()) return platform::Error{"\"level\" is not a level from 0 to 5"};
  const auto t = milliseconds(*time);
  if (!t) return platform::Error{"\"time\" is not a time"};
  return PainPointVO{static_cast<std::int32_t>(*l), *t};
}

// Reuses the conversion of the service's replies by wrapping the one record in a list, so a cached
// practitioner is judged by the same rules as a received one. The ids are kept as text beside the
// record so that their names can be looked up later; a record without them gets an empty text.
platform::Result<LocalStorage::StoredPractitioner> readPractitioner(const json& raw) {
  // Converted with no specialty list: the names are the model's to find.
  auto converted = BackendReplies::convertToPractitionerVOs(json::array({raw}), {});
  if (!converted) return platform::Error{withoutPlace(converted.error(), "practitioner 0: ")};
  auto ids = BackendReplies::toText(member(raw, "specialities"));
  if (!ids) return platform::Error{"\"specialities\": " + ids.error()};
  return LocalStorage::StoredPractitioner{*converted.value().list.front(), ids.value().value_or("")};
}

// Wrapped in a list of one for the same reason as a practitioner; the front of the converted list
// is therefore this record.
platform::Result<SpecialtyVO> readSpecialty(const json& raw) {
  auto converted = BackendReplies::convertSpecialties(json::array({raw}));
  if (!converted) return platform::Error{withoutPlace(converted.error(), "specialty 0: ")};
  return converted.value().list.front();
}

}  // namespace

// The constructor is public because make_unique has to call it, while the private Blocker type
// keeps other code from naming its first argument. The construction check runs before the store is
// touched.
LocalStorage::LocalStorage(Blocker, bool viaGetInstance) {
  AppLifetime::checkConstruction<LocalStorage>(viaGetInstance);
  auto& services = platform::Services::current();
  // The platform may offer no stores at all; that case and a failed open both leave store_ null
  // and are handled alike below.
  if (services.stores) store_ = services.stores->open(STORE_NAME, keys());
  if (!store_) {
    platform::logError("LocalStorage: the store \"", STORE_NAME, "\" cannot be opened; nothing will be kept");
    return;
  }
  if (const auto salvage = store_->salvaged()) lostInSalvage = salvage->lost;
  readAll();
}

// Defined here because the header only declares KeyValueStore, and unique_ptr needs the complete
// type to destroy it.
LocalStorage::~LocalStorage() = default;

// A key that readAll or a save uses belongs in this list too, since the list is what the store is
// opened with. It is built on the first call and shared afterwards.
const std::vector<std::string>& LocalStorage::keys() {
  static const std::vector<std::string> all = {"tipOn",
                                               "announcementOn",
                                               "lastSeenTipIDX",
                                               "lastSeenAnnouncementID",
                                               "specialties_arr",
                                               "lastUpdated",
                                               "practitioners_arr",
                                               "painLocations_arr",
                                               "recordedPainData_arr",
                                               "postcode",
                                               "notifications_dict",
                                               "disclaimerSeen"};
  return all;
}

LocalStorage& LocalStorage::getInstance() {
  return AppLifetime::current().obtain<LocalStorage>(
      [] { return std::make_unique<LocalStorage>(Blocker{}, true); });
}

void LocalStorage::report(std::string_view key, std::optional<std::string> record, std::string why) {
  unreadable.push_back({std::string(key), std::move(record), std::move(why)});
}

// Runs once, from the constructor, after store_ is known to be set. The pointers that find returns
// lead into the local snapshot, so whatever outlives this method is copied into the fields.
void LocalStorage::readAll() {
  const Stored all = store_->readAll();
  auto find = [&](std::string_view key) -> const json* {
    const auto it = all.find(std::string(key));
    return it == all.end() ? nullptr : &it->second;
  };
  // The default serves both a missing key and a value of the wrong type; only the second is
  // reported. A "tipOn" stored as 1 is reported and tipOn stays true.
  auto flag = [&](std::string_view key, bool absent) {
    const json* v = find(key);
    if (!v) return absent;
    if (!v->is_boolean()) {
      report(key, std::nullopt, typeError(*v, "a Boolean"));
      return absent;
    }
    return v->get<bool>();
  };
  // A number counts as present when it is not 0.
  auto number = [&](std::string_view key, std::int64_t min, std::int64_t max) -> std::optional<std::int64_t> {
    const json* v = find(key);
    if (!v) return std::nullopt;
    if (!v->is_number()) {
      report(key, std::nullopt, typeError(*v, "a number"));
      return std::nullopt;
    }
    const auto n = wholeNumber(*v, min, max);
    // A stored 0 gives nothing without a report, while 2.5 or a value outside the range gives
    // nothing with one.
    if (!n) report(key, std::nullopt, "the number is not a whole number in range");
    if (!n || *n == 0) return std::nullopt;
    return n;
  };
  // Each record of a stored list through `read`; the unreadable ones are reported by
  // their place and left out.
  auto list = [&]<class T>(std::string_view key, auto read) -> std::optional<std::vector<T>> {
    // A missing key or a value that is not a list gives nothing, but a stored empty list gives an
    // empty vector, so callers can tell the two apart.
    const json* v = find(key);
    if (!v) return std::nullopt;
    if (!v->is_array()) {
      report(key, std::nullopt, typeError(*v, "a list"));
      return std::nullopt;
    }
    std::vector<T> records;
    for (std::size_t i = 0; i < v->size(); ++i) {
      platform::Result<T> record = read((*v)[i]);
      if (record) {
        records.push_back(std::move(record).value());
      } else {
        // The place is the index in the stored list, not in the result: with the second of three
        // records unreadable, "1" is reported and the result holds two records at 0 and 1.
        report(key, std::to_string(i), record.error());
      }
    }
    return records;
  };

  // Numbers are checked against the 32-bit range first, so the narrowing casts below lose nothing.
  constexpr auto intMin = static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min());
  constexpr auto intMax = static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max());
  tipOn = flag("tipOn", true);
  announcementOn = flag("announcementOn", true);
  disclaimerSeen = flag("disclaimerSeen", false);
  lastSeenTipIDX = static_cast<std::int32_t>(number("lastSeenTipIDX", intMin, intMax).value_or(0));
  lastSeenAnnouncementID =
      static_cast<std::int32_t>(number("lastSeenAnnouncementID", intMin, intMax).value_or(0));
  // Uses the whole-number check, so unlike the time of a sample a fraction is refused here rather
  // than dropped.
  lastUpdated = number("lastUpdated", std::numeric_limits<std::int64_t>::min(),
                       std::numeric_limits<std::int64_t>::max());
  // The record type appears only in the result, so it cannot be deduced and each call has to name
  // it.
  specialties_arr = list.operator()<SpecialtyVO>("specialties_arr", readSpecialty);
  practitioners_arr = list.operator()<StoredPractitioner>("practitioners_arr", readPractitioner);
  painLocations_arr =
      list.operator()<std::string>("painLocations_arr", [](const json& id) -> platform::Result<std::string> {
        if (!id.is_string()) return platform::Error{typeError(id, "an area id")};
        return id.get<std::string>();
      });
  recordedPainData_arr = list.operator()<PainPointVO>("recordedPainData_arr", readSample);

  // An empty text counts as no postcode and is not reported, so saving an empty one clears it for
  // the next start.
  if (const json* v = find("postcode")) {
    if (!v->is_string()) {
      report("postcode", std::nullopt, typeError(*v, "text"));
    } else if (!v->get_ref<const std::string&>().empty()) {
      cachedPostcode = v->get<std::string>();
    }
  }

  // Reminders: a list indexed by exercise id, or a record keyed by it.
  if (const json* v = find("notifications_dict")) {
    notifications_dict.emplace();
    auto keep = [&](const std::string& place, std::int32_t id, const json& raw) {
      auto record = readReminder(raw, id);
      if (record) {
        (*notifications_dict)[id] = std::move(record).value();
      } else {
        report("notifications_dict", place, record.error());
      }
    };
    // The list is the form saveNotifications writes. Its null entries are only fillers for ids
    // without a reminder, so they are skipped without a report.
    if (v->is_array()) {
      for (std::size_t i = 0; i < v->size(); ++i) {
        if ((*v)[i].is_null()) continue;
        // Ids are 32-bit, so a place beyond that range could not be cast to one.
        if (i > static_cast<std::size_t>(intMax)) break;
        keep(std::to_string(i), static_cast<std::int32_t>(i), (*v)[i]);
      }
    } else if (v->is_object()) {
      for (const auto& [key, raw] : v->items()) {
        // The keys of a JSON object are text, so each is wrapped as a JSON string for toInt to
        // read. Should two keys give the same id, the later one read replaces the earlier.
        auto id = BackendReplies::toInt(json(key));
        if (!id) {
          report("notifications_dict", key, "the key is not an exercise id");
          continue;
        }
        keep(key, id.value(), raw);
      }
    } else {
      report("notifications_dict", std::nullopt, typeError(*v, "a list"));
    }
  }
}

// The single-key path to the store. The saves in this class ignore the result, so the log entry is
// the only sign of a failure.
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

// Bypasses write because that stores one key at a time, and so needs its own check for a missing
// store.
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

void LocalStorage::cachePainLocations(const std::vector<std::string>& list) {
  write("painLocations_arr", list);
}

// Replaces the whole stored list on each call. The level goes out as an integer, the only form
// readSample accepts.
void LocalStorage::cachePainLevels(const std::vector<PainPointVO>& list) {
  json samples = json::array();
  for (const PainPointVO& p : list) samples.push_back({{"level", p.level}, {"time", p.time}});
  write("recordedPainData_arr", samples);
}

void LocalStorage::savePostcode(const std::string& postcode) {
  write("postcode", postcode);
}

// The map is in ascending order of id, so the list only ever grows at its end: reminders 0 and 3
// become record, null, null, record. A negative id has no place in a list and is left out.
void LocalStorage::saveNotifications(const std::map<std::int32_t, NotificationVO>& records) {
  json list = json::array();
  for (const auto& [id, vo] : records) {
    if (id < 0) continue;
    while (list.size() < static_cast<std::size_t>(id)) list.push_back(nullptr);
    list.push_back(reminderToJson(vo));
  }
  write("notifications_dict", list);
}

// The field is set before the write, so the disclaimer counts as seen for the rest of this run
// even when the save fails.
void LocalStorage::setDisclaimerSeen() {
  disclaimerSeen = true;
  write("disclaimerSeen", true);
}

}  // namespace vlback

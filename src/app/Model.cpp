/*
 * Holds the application's data in memory: exercises, reminders, glossary, tips, pain records,
 * specialties and practitioners. initialise fills it from the embedded tables and from
 * LocalStorage, in an order where later steps read what earlier ones filled. Afterwards the
 * methods change a member and, where the change must outlast the run, write it to storage.
 * Announcements, specialties and practitioner searches go out through requests_, and a reply is
 * checked and parsed before it replaces anything held here.
 */
#include "app/Model.h"

#include <algorithm>
#include <exception>

#include "app/AppLifetime.h"
#include "app/embeds/Exercises.h"
#include "app/embeds/Glossary.h"
#include "app/embeds/Specialties.h"
#include "app/embeds/Tips.h"
#include "app/utils/DateUtils.h"
#include "app/utils/GeoLoc.h"
#include "app/utils/LocalNotification.h"
#include "app/utils/LocalStorage.h"
#include "app/utils/Network.h"
#include "platform/BoundedJson.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/NotificationService.h"
#include "platform/Services.h"

namespace vlback {

namespace {

// Wall-clock time in milliseconds, the unit that the reminder and refresh calculations below work
// in.
std::int64_t now() {
  return platform::Services::current().clock->wallMs();
}

}  // namespace

Model::Model(Blocker, bool viaGetInstance) {
  AppLifetime::checkConstruction<Model>(viaGetInstance);
}

Model::~Model() {
  // The callback set by checkAnouncement captures this model, so it must not outlive it. find is
  // used because a Network that was never made has nothing to clear.
  if (auto* net = AppLifetime::current().find<Network>()) net->onOnlineStatusChange = nullptr;
}

Model& Model::getInstance() {
  // Making the object and initialising it are handed over as separate steps. initialise runs the
  // initExGrid hook, which builds its collections from this model's catalogue while the setup is
  // still under way.
  return AppLifetime::current().obtain<Model>([] { return std::make_unique<Model>(Blocker{}, true); },
                                              [](Model& model) { model.initialise(); });
}

// The order is a chain of needs. Storage comes first, as most steps read it; the network is
// started before anything tests IS_ONLINE; the exercises come before the reminders, which are
// checked against the catalogue; and the specialties come before the cached practitioners, whose
// specialty ids are looked up in them.
void Model::initialise() {
  main = &AppLifetime::current().root;
  storage = &LocalStorage::getInstance();
  logUnreadableStoredRecords();
  isOnIOS = main->platform == "ios";
  // Taken once: the expiry of reminders and the age of the specialties are both measured against
  // this start time, not against the moment of the test.
  currentDate_ = now();
  network = &Network::getInstance();
  network->start();
  geoLoc = &GeoLoc::getInstance();
  initRanges();
  initGlossary();
  initExercises();
  notification = &LocalNotification::getInstance();
  initNotifications();
  initSpecialties();
  checkCachedPractitioners();
  initPainLocations();
  initPainLevels();
  initTips();
}

// What the store could not read stays stored as it is (it changes only when the user
// changes that value); the log says what was left out.
void Model::logUnreadableStoredRecords() const {
  for (const LocalStorage::Unreadable& u : storage->unreadable) {
    if (u.record) {
      // A list's records are named by their place; a collection's by a stored key, which
      // is the user's data and is not quoted.
      const bool place = !u.record->empty() && u.record->find_first_not_of("0123456789") == std::string::npos;
      const std::string which = place ? "record " + *u.record : "a record";
      platform::logError("Model: stored \"", u.key, "\" ", which, " is unreadable (",
                         platform::BoundedJson::withoutQuote(u.why), "); left out");
    } else {
      platform::logError("Model: stored \"", u.key, "\" is unreadable (",
                         platform::BoundedJson::withoutQuote(u.why), "); taken as absent");
    }
  }
}

// --- tips and announcements -------------------------------------------------------

void Model::initTips() {
  tips_arr.clear();
  tipsDict_arr.clear();
  const auto& texts = Tips::texts();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    TipVO tip{static_cast<int>(i), texts[i]};
    // Copied into the dictionary first, because the move below takes the text out of tip.
    tipsDict_arr[tip.idx] = tip;
    tips_arr.push_back(std::move(tip));
  }
  // The stored index already names the tip to show now. One that no longer names a
  // tip (a longer list of an earlier version, a damaged value) starts the list again.
  const std::int32_t stored = storage->lastSeenTipIDX;
  if (stored != 0) {
    lastSeenTipIDX = stored;
    if (lastSeenTipIDX < 0 || static_cast<std::size_t>(lastSeenTipIDX) >= tips_arr.size()) lastSeenTipIDX = 0;
  } else {
    lastSeenTipIDX = 0;
  }
  showTips = storage->tipOn;
  // Zero stands for nothing stored, and the member then keeps its initial value. This has to come
  // before checkAnouncement, whose reply is compared with this ID.
  if (storage->lastSeenAnnouncementID != 0) lastSeenAnnouncementID = storage->lastSeenAnnouncementID;
  showAnnouncements = storage->announcementOn;
  if (storage->cachedPostcode) selectedPostcode = storage->cachedPostcode;
  if (showAnnouncements) checkAnouncement();
}

void Model::turnOffTipOfTheDay() {
  showTips = false;
  storage->turnOffTipOfTheDay();
  tipSeen = true;
}

void Model::updateSeenTip() {
  ++lastSeenTipIDX;
  // The index wraps at the end: with 30 tips, 29 becomes 30 and then 0. What is saved is therefore
  // the tip to show next, not the one just seen. The negative test comes first because the cast
  // would turn -1 into a huge number.
  if (lastSeenTipIDX < 0 || static_cast<std::size_t>(lastSeenTipIDX) >= tips_arr.size()) lastSeenTipIDX = 0;
  storage->saveTipIDX(lastSeenTipIDX);
  tipSeen = true;
}

void Model::turnOffAnnouncement() {
  showAnnouncements = false;
  storage->turnOffAnnouncements();
}

void Model::updateSeenAnnouncement() {
  // onAnouncementReceived has already raised the ID in memory, but it is stored only here. An
  // announcement the user has not yet seen thus counts as new again after a restart.
  storage->saveAnnouncement(lastSeenAnnouncementID);
  newAnnouncement = false;
}

void Model::checkAnouncement() {
  if (Network::IS_ONLINE) {
    requests_.getAnnouncement([this](const platform::HttpReply& reply) { onAnouncementReceived(reply); });
  } else {
    // Offline, the request is put off: the next change of status runs this method again, which
    // then sends or goes on waiting. The callback stays until a reply gets through, so after a
    // transport failure a later change tries again.
    network->onOnlineStatusChange = [this] { checkAnouncement(); };
  }
}

void Model::onAnouncementReceived(const platform::HttpReply& reply) {
  if (!reply.transportOk()) {
    platform::logWarning("Model: announcement not received: ", reply.error);
    return;
  }
  network->onOnlineStatusChange = nullptr;
  auto parsed = BackendReplies::parseAnnouncement(reply.body);
  if (!parsed) {
    platform::logWarning("Model: announcement ignored: a reply of ", reply.body.size(),
                         " bytes: ", platform::BoundedJson::withoutQuote(parsed.error()));
    return;
  }
  announcement_vo = std::move(parsed).value();
  // Only a higher uid is new: with 7 as the last one, 8 is announced, while 7 or 6 is kept in
  // announcement_vo without notice.
  if (announcement_vo->uid > lastSeenAnnouncementID) {
    newAnnouncement = true;
    lastSeenAnnouncementID = announcement_vo->uid;
    if (auto available = onAnoucementAvailable) available();
  }
}

// --- pain --------------------------------------------------------------------------

void Model::initPainLocations() {
  if (storage->painLocations_arr) painLocations_arr = storage->painLocations_arr;
}

void Model::initPainLevels() {
  painLevels = PainStrengthVO::scale();
  recordedPainData_arr.clear();
  if (!storage->recordedPainData_arr) {
    selectedPainDateRange = "day";
    return;
  }
  recordedPainData_arr = *storage->recordedPainData_arr;
  // Fifteen records still give "week" and sixteen give "month". A stored list without entries
  // gives "week" too, unlike no stored list, which gives "day" above.
  selectedPainDateRange = recordedPainData_arr.size() > 15 ? "month" : "week";
}

void Model::recordPainLevel(int level) {
  // Both ends are valid, so 0 and 5 are recorded. The whole list, not just the new record, is then
  // handed to storage.
  if (level < 0 || level > 5) {
    platform::logError("Model: pain level ", level, " is outside 0 to 5; not recorded");
    return;
  }
  recordedPainData_arr.push_back({level, now()});
  storage->cachePainLevels(recordedPainData_arr);
}

// --- exercises and reminders ------------------------------------------------------------

void Model::initExercises() {
  exercises_arr.clear();
  exercisesDict_arr.clear();
  for (const ExerciseRecord& r : Exercises::records()) {
    auto vo = std::make_shared<const ExerciseVO>(r.id, r.name, r.copy, r.videoID, r.animID, r.painAreas);
    // The dictionary and the list share one read-only object. It is filed under its animID first,
    // because the move below empties vo.
    exercisesDict_arr[vo->animID] = vo;
    exercises_arr.push_back(std::move(vo));
  }
  const auto it = exercisesDict_arr.find("HeadArmsAndTrunkRotation");
  selectedExerciseVO = it != exercisesDict_arr.end() ? it->second : nullptr;
  if (!selectedExerciseVO) platform::logError("Model: the catalogue has no default exercise");

  auto step = [](const std::function<void()>& hook, const char* name) {
    if (hook) {
      hook();
    } else {
      platform::logInfo("Model: no ", name, " step installed; skipped");
    }
  };
  // These run after both containers are full, since the thumbnail grid is built from the
  // catalogue. A model created without the hooks still completes its setup.
  step(main->registerExerciseAnimations, "exercise animation");
  step(main->initExGrid, "theme (initExGrid)");
  step(main->createVideoThumbs, "video thumbnail");
}

std::vector<Model::ExercisePtr> Model::getExercisesByPainIDX(int n) const {
  std::vector<ExercisePtr> found;
  for (const ExercisePtr& ex : exercises_arr) {
    const auto& areas = ex->painAreas_arr;
    // A leading 0 marks an exercise that suits any pain area. For n = 3, areas {0} and {2, 3}
    // match and {1, 2} does not; a 0 further back has no such effect.
    if ((!areas.empty() && areas.front() == 0) || std::find(areas.begin(), areas.end(), n) != areas.end())
      found.push_back(ex);
  }
  return found;
}

void Model::initNotifications() {
  notifications_dict.clear();
  if (storage->notifications_dict) {
    for (const auto& [id, record] : *storage->notifications_dict) {
      // Only an exercise of the catalogue has a reminder; any other id (a damaged value,
      // up to the largest int) would make every save pad the list up to it.
      const bool known = std::any_of(exercises_arr.begin(), exercises_arr.end(),
                                     [id = id](const ExercisePtr& ex) { return ex->id == id; });
      if (!known) {
        platform::logWarning("Model: stored reminder ", id, " names no exercise of the catalogue; dropped");
        continue;
      }
      NotificationVO vo = record;
      // A daily reminder on iOS stays on although its fireTime has passed. Any other reminder that
      // is past is switched off, but only in memory; storage follows at the next
      // saveNotifications.
      const bool dailyOnIOS = isOnIOS && vo.repeatInterval == platform::NotificationService::REPEAT_DAILY;
      if (vo.isOn && vo.fireTime < currentDate_ && !dailyOnIOS) {
        platform::logDebug("OLD NOTIFICATION FOUND turning it off ", vo.title);
        vo.isOn = false;
      }
      notifications_dict[id] = std::move(vo);
    }
  }
  // A catalogue exercise without a readable record (an exercise added since, a damaged
  // record) gets the record of a first start, so every exercise has its reminder. Only
  // a first start, with nothing stored, saves them: a stored value stays as it is until
  // the user changes a reminder.
  for (const ExercisePtr& ex : exercises_arr) {
    if (!notifications_dict.count(ex->id)) notifications_dict[ex->id] = defaultReminder(*ex);
  }
  if (!storage->notifications_dict) saveNotifications();
}

NotificationVO Model::defaultReminder(const ExerciseVO& exercise) {
  // The proposed time is two minutes ahead, 120000 ms. Adding before splitting into fields carries
  // over midnight: 23:59 gives hour 0 and minute 1.
  const DateUtils::Fields at = DateUtils::fields(now() + 2 * 60 * 1000);
  return NotificationVO(exercise.id, exercise.animID, false, exercise.name,
                        NotificationVO::twoDigits(at.hours), NotificationVO::twoDigits(at.minutes), true, 0,
                        true);
}

// Returns the entry itself, so a caller's changes land in notifications_dict. An existing reminder
// is returned untouched and never reset to the default time.
NotificationVO& Model::reminderFor(const ExerciseVO& exercise) {
  auto found = notifications_dict.find(exercise.id);
  if (found != notifications_dict.end()) return found->second;
  // Saved with the others when the user applies a setting.
  return notifications_dict.emplace(exercise.id, defaultReminder(exercise)).first->second;
}

void Model::saveNotifications() {
  storage->saveNotifications(notifications_dict);
}

// --- practitioner finder -------------------------------------------------------------------

void Model::initRanges() {
  ranges_arr.clear();
  // Only the distance 1 takes the singular: "1 mile", but "5 miles".
  for (int distance : {1, 5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 150, 200, 250})
    ranges_arr.push_back({distance, std::to_string(distance) + (distance == 1 ? " mile" : " miles")});
}

void Model::initSpecialties() {
  // A stored list without entries counts as none, so the embedded names are used instead.
  if (storage->specialties_arr && !storage->specialties_arr->empty()) {
    specialties_arr.clear();
    specialtiesDict_arr.clear();
    for (const SpecialtyVO& vo : *storage->specialties_arr) {
      specialtiesDict_arr[vo.id] = vo;
      specialties_arr.push_back(vo);
    }
  } else {
    // Nothing readable stored: a search still needs the specialties named.
    useEmbeddedSpecialties();
  }
  // Asked for only once a local list is in place, which stays in use if the request fails or its
  // reply cannot be read.
  if (specialtiesNeedsRefreshing() && Network::IS_ONLINE) getSpecialtiesFromAPI();
}

void Model::useEmbeddedSpecialties() {
  specialties_arr.clear();
  specialtiesDict_arr.clear();
  for (const SpecialtyRecord& r : Specialties::records()) {
    SpecialtyVO vo{r.id, r.name};
    specialtiesDict_arr[vo.id] = vo;
    specialties_arr.push_back(std::move(vo));
  }
}

bool Model::specialtiesNeedsRefreshing() const {
  // With no stored time the list counts as stale. The test below is strict, so a list exactly one
  // interval old is still fresh.
  if (!storage->lastUpdated) return true;
  // Compared this way round so that no stored time, however far off, can overflow.
  return *storage->lastUpdated < currentDate_ - static_cast<std::int64_t>(specialtiesUpdateInterval);
}

void Model::getSpecialtiesFromAPI() {
  requests_.postSpecialties([this](const platform::HttpReply& reply) { onSpecialtiesReceived(reply); });
}

void Model::onSpecialtiesReceived(const platform::HttpReply& reply) {
  if (!reply.transportOk()) {
    platform::logWarning("Model: specialties not received: ", reply.error);
    return;
  }
  if (reply.body.empty()) {
    platform::logWarning("Model: the specialties reply is empty");
    return;
  }
  auto list = BackendReplies::parseSpecialtiesReply(reply.body);
  if (!list) {
    platform::logWarning("Model: specialties reply of ", reply.body.size(),
                         " bytes ignored: ", platform::BoundedJson::withoutQuote(list.error()));
    return;
  }
  // Converted before it is stored: a list that cannot be read is neither kept nor used.
  auto converted = BackendReplies::convertSpecialties(list.value());
  if (!converted) {
    platform::logWarning("Model: specialties reply of ", reply.body.size(),
                         " bytes ignored: ", converted.error());
    return;
  }
  // The list is stored as received, while the converted form goes into memory. Both containers are
  // replaced together, so the list and the dictionary keep matching.
  storage->cacheSpecialties(list.value());
  specialties_arr = std::move(converted.value().list);
  specialtiesDict_arr = std::move(converted.value().dict);
}

void Model::checkCachedPractitioners() {
  // With nothing stored, both containers stay absent rather than empty, which
  // selectPractitionerViaID tests for.
  if (!storage->practitioners_arr) return;
  practitioners_arr.emplace();
  practitionersDict_arr.emplace();
  for (const LocalStorage::StoredPractitioner& stored : *storage->practitioners_arr) {
    auto vo = std::make_shared<PractitionerVO>(stored.vo);
    // Storage holds the specialty ids, so they are resolved again at each start against the
    // dictionary that initSpecialties has just filled.
    vo->specialities = parseSpecialities(stored.specialityIDs);
    (*practitionersDict_arr)[vo->id] = vo;
    practitioners_arr->push_back(std::move(vo));
  }
  if (!practitioners_arr->empty()) selectedPractitioner = practitioners_arr->front();
}

void Model::searchForPractitioners(const platform::QueryParams& params, std::function<void()> onReceived,
                                   std::function<void(const std::string&)> onError) {
  // Replaced before the offline test, so that even an immediate error reaches the caller of this
  // search and not that of an earlier one.
  onPractitionersReceived = std::move(onReceived);
  onPractitionersReceivedError = std::move(onError);
  // Drops any listener still waiting for a position, so that a late one cannot act on top of this
  // search.
  if (geoLoc) geoLoc->onLatLonReceived = nullptr;
  if (!Network::IS_ONLINE) {
    // The callback is called through a copy, because it may start another search, which would
    // replace the member while it runs.
    if (auto error = onPractitionersReceivedError) error(std::string(OFFLINE_MESSAGE));
    return;
  }
  const bool sent = requests_.searchPractitioners(
      params, [this](const platform::HttpReply& reply) { onPractitionersReply(reply); });
  if (!sent) {
    if (auto error = onPractitionersReceivedError) error(std::string(NETWORK_ERROR_PREFIX) + "no web client");
  }
}

void Model::onPractitionersReply(const platform::HttpReply& reply) {
  // The callbacks are those of the latest search, whichever search this reply answers.
  auto onError = onPractitionersReceivedError;
  if (!reply.transportOk()) {
    if (onError) onError(std::string(NETWORK_ERROR_PREFIX) + reply.error);
    return;
  }
  auto outcome = BackendReplies::parseSearch(reply.body, specialtiesDict_arr);
  switch (outcome.kind) {
    case BackendReplies::SearchOutcome::Kind::EmptyBody:
      platform::logWarning("Model: the search reply is empty");
      return;
    case BackendReplies::SearchOutcome::Kind::Failed:
      if (onError) onError(outcome.message);
      return;
    case BackendReplies::SearchOutcome::Kind::Found:
      break;
  }
  // The results are stored and both containers replaced before the callback runs, so a screen
  // reading them from there sees the new ones.
  storage->cachePractitioners(outcome.data);
  practitioners_arr = std::move(outcome.practitioners.list);
  practitionersDict_arr = std::move(outcome.practitioners.dict);
  if (auto received = onPractitionersReceived) received();
}

void Model::selectPractitionerViaID(int id) {
  // Cleared first, so an unknown id leaves no selection rather than the previous practitioner.
  selectedPractitioner = nullptr;
  if (!practitionersDict_arr) return;
  const auto it = practitionersDict_arr->find(id);
  if (it != practitionersDict_arr->end()) selectedPractitioner = it->second;
}

void Model::cachePostcode(const std::string& postcode) {
  storage->savePostcode(postcode);
}

std::vector<std::string> Model::parseSpecialities(std::string_view text) const {
  return BackendReplies::parseSpecialities(text, specialtiesDict_arr);
}

// --- glossary --------------------------------------------------------------------------

void Model::initGlossary() {
  glossary_arr.clear();
  glossaryDict_arr.clear();
  try {
    for (const GlossaryEntry& e : Glossary::entries()) {
      auto vo = std::make_shared<const GlossaryVO>(GlossaryVO{e.name, e.description});
      glossaryDict_arr[vo->name] = vo;
      glossary_arr.push_back(std::move(vo));
    }
  } catch (const std::exception& e) {
    platform::logError("Invalid json output ", e.what());
    return;
  }
  // The default selection is the second entry, at index 1, so fewer than two entries would put the
  // read below past the end. The selection then stays as it was.
  if (glossary_arr.size() < 2) {
    platform::logError("Invalid json output ", "the glossary has ", glossary_arr.size(), " entries");
    return;
  }
  selectedGlossaryVO = glossary_arr[1];
}

}  // namespace vlback

#include "app/Model.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "app/AppRoot.h"
#include "app/embeds/Exercises.h"
#include "app/embeds/Glossary.h"
#include "app/embeds/Specialties.h"
#include "app/embeds/Tips.h"
#include "app/utils/DateUtils.h"
#include "app/utils/GeoLoc.h"
#include "app/utils/LocalNotification.h"
#include "app/utils/LocalStorage.h"
#include "app/utils/Network.h"
#include "app/utils/Singletons.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/NotificationService.h"
#include "platform/Services.h"

namespace vlback {

namespace {

using nlohmann::json;

std::int64_t now() {
  return platform::Services::current().clock->wallMs();
}

std::string twoDigits(int n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

std::string url(std::string_view path) {
  return std::string(Model::apiURL) + std::string(path);
}

// A stored reminder record; whatever is missing of the defaulted fields takes its
// default, anything of the wrong type makes the record unreadable.
platform::Result<NotificationVO> readNotification(const json& raw, int index) {
  if (!raw.is_object()) return platform::Error{std::string("not a record but ") + raw.type_name()};
  NotificationVO vo;
  vo.idx = index;
  auto field = [&](const char* key) -> const json* {
    const auto it = raw.find(key);
    return it == raw.end() || it->is_null() ? nullptr : &*it;
  };
  auto wrong = [](const char* key) {
    return platform::Error{std::string("\"") + key + "\" has the wrong type"};
  };
  auto missing = [](const char* key) { return platform::Error{std::string("no \"") + key + "\""}; };
  if (const json* v = field("idx")) {
    auto n = BackendReplies::toInt(*v);
    if (!n) return wrong("idx");
    vo.idx = n.value();
  }
  for (auto [key, out] : {std::pair<const char*, std::string*>{"exID", &vo.exID},
                          {"title", &vo.title},
                          {"fireDateHH", &vo.fireDateHH},
                          {"fireDateMM", &vo.fireDateMM}}) {
    const json* v = field(key);
    if (!v) return missing(key);
    if (!v->is_string()) return wrong(key);
    *out = v->get<std::string>();
  }
  for (auto [key, out] : {std::pair<const char*, bool*>{"isOn", &vo.isOn},
                          {"playSound", &vo.playSound},
                          {"vibrate", &vo.vibrate}}) {
    const json* v = field(key);
    if (!v) {
      if (std::string_view(key) == "isOn") return missing(key);
      continue;
    }
    if (!v->is_boolean()) return wrong(key);
    *out = v->get<bool>();
  }
  if (const json* v = field("repeatInterval")) {
    auto n = BackendReplies::toInt(*v);
    if (!n) return wrong("repeatInterval");
    vo.repeatInterval = n.value();
  }
  if (const json* v = field("fireTime")) {
    if (v->is_number_integer() && !v->is_number_unsigned()) {
      vo.fireTime = v->get<std::int64_t>();
    } else if (v->is_number()) {
      const double d = v->get<double>();
      if (!(d >= -9.2e18 && d <= 9.2e18)) return wrong("fireTime");
      vo.fireTime = static_cast<std::int64_t>(d);
    } else {
      return wrong("fireTime");
    }
  }
  return vo;
}

json notificationToJson(const NotificationVO& vo) {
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

}  // namespace

Model::Model(Blocker, bool viaGetInstance) {
  SingletonSlot<Model>::checkConstruction(viaGetInstance);
}

Model::~Model() {
  // Cancelled first: no reply may reach a model that is going.
  requests_.clear();
  if (auto* net = SingletonSlot<Network>::get()) net->onOnlineStatusChange = nullptr;
}

Model& Model::getInstance() {
  if (auto* existing = SingletonSlot<Model>::get()) return *existing;
  return SingletonSlot<Model>::create([] { return std::make_unique<Model>(Blocker{}, true); },
                                      [](Model& model) { model.initialise(); });
}

void Model::initialise() {
  main = &AppRoot::inst();
  storage = &LocalStorage::getInstance();
  isOnIOS = main->platform == "ios";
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

// --- tips and announcements -------------------------------------------------------

void Model::initTips() {
  tips_arr.clear();
  tipsDict_arr.clear();
  const auto& texts = Tips::texts();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    TipVO tip{static_cast<int>(i), texts[i]};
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
  if (lastSeenTipIDX < 0 || static_cast<std::size_t>(lastSeenTipIDX) >= tips_arr.size()) lastSeenTipIDX = 0;
  storage->saveTipIDX(lastSeenTipIDX);
  tipSeen = true;
}

void Model::turnOffAnnouncement() {
  showAnnouncements = false;
  storage->turnOffAnnouncements();
}

void Model::updateSeenAnnouncement() {
  storage->saveAnnouncement(lastSeenAnnouncementID);
  newAnnouncement = false;
}

void Model::checkAnouncement() {
  if (Network::IS_ONLINE) {
    auto* http = platform::Services::current().http;
    if (!http) {
      platform::logError("Model: no web client; no announcement check");
      return;
    }
    auto done = std::make_shared<bool>(false);
    send(http->get(url(announcementAPI), {}, replyTo(done, &Model::onAnouncementReceived)), done);
  } else {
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
    platform::logWarning("Model: announcement ignored: ", parsed.error());
    return;
  }
  announcement_vo = std::move(parsed).value();
  if (announcement_vo->uid > lastSeenAnnouncementID) {
    newAnnouncement = true;
    lastSeenAnnouncementID = announcement_vo->uid;
    if (auto available = onAnoucementAvailable) available();
  }
}

// --- pain --------------------------------------------------------------------------

void Model::initPainLocations() {
  if (!storage->painLocations_arr) return;
  std::vector<std::string> ids;
  for (const json& id : *storage->painLocations_arr) {
    if (id.is_string()) {
      ids.push_back(id.get<std::string>());
    } else {
      platform::logWarning("Model: stored pain location ", id.dump(), " is not an id; skipped");
    }
  }
  painLocations_arr = std::move(ids);
}

void Model::initPainLevels() {
  painLevels = PainStrengthVO::scale();
  recordedPainData_arr.clear();
  if (!storage->recordedPainData_arr) {
    selectedPainDateRange = "day";
    return;
  }
  std::size_t position = 0;
  for (const json& raw : *storage->recordedPainData_arr) {
    const std::size_t index = position++;
    const auto level = raw.is_object() ? raw.find("level") : json::const_iterator{};
    const auto time = raw.is_object() ? raw.find("time") : json::const_iterator{};
    if (!raw.is_object() || level == raw.end() || time == raw.end() || !level->is_number_integer() ||
        !time->is_number() || level->get<std::int64_t>() < 0 || level->get<std::int64_t>() > 5) {
      // Its place only: a pain sample is the user's health record, never written to the log.
      platform::logWarning("Model: stored pain sample ", index, " is not a sample; skipped");
      continue;
    }
    const double t = time->get<double>();
    if (!(t >= -9.2e18 && t <= 9.2e18)) {
      platform::logWarning("Model: stored pain sample ", index, " has no usable time; skipped");
      continue;
    }
    const std::int64_t ms = time->is_number_integer() && !time->is_number_unsigned()
                                ? time->get<std::int64_t>()
                                : static_cast<std::int64_t>(t);
    recordedPainData_arr.push_back({static_cast<std::int32_t>(level->get<std::int64_t>()), ms});
  }
  selectedPainDateRange = recordedPainData_arr.size() > 15 ? "month" : "week";
}

void Model::recordPainLevel(int level) {
  if (level < 0 || level > 5) {
    platform::logError("Model: pain level ", level, " is outside 0 to 5; not recorded");
    return;
  }
  recordedPainData_arr.push_back({level, now()});
  storage->cachePainLevels(painDataToJson());
}

json Model::painDataToJson() const {
  json list = json::array();
  for (const PainPointVO& p : recordedPainData_arr) list.push_back({{"level", p.level}, {"time", p.time}});
  return list;
}

// --- exercises and reminders ------------------------------------------------------------

void Model::initExercises() {
  exercises_arr.clear();
  exercisesDict_arr.clear();
  for (const ExerciseRecord& r : Exercises::records()) {
    auto vo = std::make_shared<const ExerciseVO>(r.id, r.name, r.copy, r.videoID, r.animID, r.painAreas);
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
  step(main->registerExerciseAnimations, "exercise animation");
  step(main->initExGrid, "theme (initExGrid)");
  step(main->createVideoThumbs, "video thumbnail");
}

std::vector<Model::ExercisePtr> Model::getExercisesByPainIDX(int n) const {
  std::vector<ExercisePtr> found;
  for (const ExercisePtr& ex : exercises_arr) {
    const auto& areas = ex->painAreas_arr;
    if ((!areas.empty() && areas.front() == 0) || std::find(areas.begin(), areas.end(), n) != areas.end())
      found.push_back(ex);
  }
  return found;
}

void Model::initNotifications() {
  notifications_dict.clear();
  const auto& stored = storage->notifications_dict;
  if (stored && !stored->empty()) {
    auto restore = [&](const json& raw, int index) {
      auto read = readNotification(raw, index);
      if (!read) {
        platform::logWarning("Model: stored reminder ", index, " is unreadable (", read.error(),
                             "); skipped");
        return;
      }
      NotificationVO vo = std::move(read).value();
      const bool dailyOnIOS = isOnIOS && vo.repeatInterval == platform::NotificationService::REPEAT_DAILY;
      if (vo.isOn && vo.fireTime < currentDate_ && !dailyOnIOS) {
        platform::logDebug("OLD NOTIFICATION FOUND turning it off ", vo.title);
        vo.isOn = false;
      }
      notifications_dict[index] = std::move(vo);
    };
    if (stored->is_array()) {
      for (std::size_t i = 0; i < stored->size(); ++i) {
        if (!(*stored)[i].is_null() && i <= static_cast<std::size_t>(std::numeric_limits<int>::max()))
          restore((*stored)[i], static_cast<int>(i));
      }
    } else {
      for (const auto& [key, raw] : stored->items()) {
        auto index = BackendReplies::toInt(json(key));
        if (!index) {
          platform::logWarning("Model: stored reminder key \"", key, "\" is not an exercise id; skipped");
          continue;
        }
        restore(raw, index.value());
      }
    }
  }
  const bool firstStart = notifications_dict.empty();
  // A catalogue exercise without a readable record (an exercise added since, a damaged
  // record) gets the record of a first start, so every exercise has its reminder.
  const DateUtils::Fields at = DateUtils::fields(now() + 2 * 60 * 1000);
  for (const ExercisePtr& ex : exercises_arr) {
    if (notifications_dict.count(ex->id)) continue;
    notifications_dict[ex->id] = NotificationVO(ex->id, ex->animID, false, ex->name, twoDigits(at.hours),
                                                twoDigits(at.minutes), true, 0, true);
  }
  if (firstStart) saveNotifications();
}

void Model::saveNotifications() {
  storage->saveNotifications(notificationsToJson());
}

json Model::notificationsToJson() const {
  // The list is indexed by exercise id; ids without an exercise hold null.
  json list = json::array();
  for (const auto& [id, vo] : notifications_dict) {
    if (id < 0) continue;
    while (list.size() < static_cast<std::size_t>(id)) list.push_back(nullptr);
    list.push_back(notificationToJson(vo));
  }
  return list;
}

// --- practitioner finder -------------------------------------------------------------------

void Model::initRanges() {
  ranges_arr.clear();
  for (int distance : {1, 5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 150, 200, 250})
    ranges_arr.push_back({distance, std::to_string(distance) + (distance == 1 ? " mile" : " miles")});
}

void Model::initSpecialties() {
  if (storage->specialties_arr) {
    auto converted = BackendReplies::convertSpecialties(*storage->specialties_arr);
    if (converted) {
      specialties_arr = std::move(converted.value().list);
      specialtiesDict_arr = std::move(converted.value().dict);
    } else {
      platform::logWarning("Model: stored specialties unreadable (", converted.error(),
                           "); the embedded list is used");
      useEmbeddedSpecialties();
    }
  } else {
    useEmbeddedSpecialties();
  }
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
  if (!storage->lastUpdated) return true;
  // Compared this way round so that no stored time, however far off, can overflow.
  return *storage->lastUpdated < currentDate_ - static_cast<std::int64_t>(specialtiesUpdateInterval);
}

void Model::getSpecialtiesFromAPI() {
  auto* http = platform::Services::current().http;
  if (!http) {
    platform::logError("Model: no web client; specialties not refreshed");
    return;
  }
  auto done = std::make_shared<bool>(false);
  send(http->postForm(url(specialtiesAPI), replyTo(done, &Model::onSpecialtiesReceived)), done);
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
    platform::logWarning("Model: specialties reply ignored: ", list.error());
    return;
  }
  // Converted before it is stored: a list that cannot be read is neither kept nor used.
  auto converted = BackendReplies::convertSpecialties(list.value());
  if (!converted) {
    platform::logWarning("Model: specialties reply ignored: ", converted.error());
    return;
  }
  storage->cacheSpecialties(list.value());
  specialties_arr = std::move(converted.value().list);
  specialtiesDict_arr = std::move(converted.value().dict);
}

void Model::checkCachedPractitioners() {
  if (!storage->practitioners_arr) return;
  auto converted = BackendReplies::convertToPractitionerVOs(*storage->practitioners_arr, specialtiesDict_arr);
  if (!converted) {
    platform::logWarning("Model: stored practitioners unreadable (", converted.error(), "); not shown");
    return;
  }
  practitioners_arr = std::move(converted.value().list);
  practitionersDict_arr = std::move(converted.value().dict);
  if (!practitioners_arr->empty()) selectedPractitioner = practitioners_arr->front();
}

void Model::searchForPractitioners(const platform::QueryParams& params, std::function<void()> onReceived,
                                   std::function<void(const std::string&)> onError) {
  onPractitionersReceived = std::move(onReceived);
  onPractitionersReceivedError = std::move(onError);
  if (geoLoc) geoLoc->onLatLonReceived = nullptr;
  if (!Network::IS_ONLINE) {
    if (auto error = onPractitionersReceivedError) error(std::string(OFFLINE_MESSAGE));
    return;
  }
  auto* http = platform::Services::current().http;
  if (!http) {
    platform::logError("Model: no web client; no search");
    if (auto error = onPractitionersReceivedError) error(std::string(NETWORK_ERROR_PREFIX) + "no web client");
    return;
  }
  auto done = std::make_shared<bool>(false);
  send(http->get(url(practitionersAPI), params, replyTo(done, &Model::onPractitionersReply)), done);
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
  storage->cachePractitioners(outcome.data);
  practitioners_arr = std::move(outcome.practitioners.list);
  practitionersDict_arr = std::move(outcome.practitioners.dict);
  if (auto received = onPractitionersReceived) received();
}

void Model::selectPractitionerViaID(int id) {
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
  if (glossary_arr.size() < 2) {
    platform::logError("Invalid json output ", "the glossary has ", glossary_arr.size(), " entries");
    return;
  }
  selectedGlossaryVO = glossary_arr[1];
}

// --- requests -----------------------------------------------------------------------------

platform::HttpClient::Callback Model::replyTo(const std::shared_ptr<bool>& done,
                                              void (Model::*handler)(const platform::HttpReply&)) {
  return [this, done, handler](const platform::HttpReply& reply) {
    *done = true;
    struct Depth {
      int& depth;
      explicit Depth(int& d) : depth(d) { ++depth; }
      ~Depth() { --depth; }
    } depth(dispatchDepth_);
    (this->*handler)(reply);
  };
}

void Model::send(std::unique_ptr<platform::HttpRequest> request, std::shared_ptr<bool> done) {
  // Requests whose reply has been handled go now, unless a reply handler is still on
  // the stack (a callback that starts a search): its request must outlive the call.
  if (dispatchDepth_ == 0) {
    std::erase_if(requests_, [](const InFlight& r) { return *r.done; });
  }
  if (!request) {
    platform::logError("Model: the web client gave no request");
    return;
  }
  requests_.push_back({std::move(request), std::move(done)});
}

std::size_t Model::requestsInFlight() const {
  return static_cast<std::size_t>(
      std::count_if(requests_.begin(), requests_.end(), [](const InFlight& r) { return !*r.done; }));
}

}  // namespace vlback

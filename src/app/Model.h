#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Settings.h"
#include "app/utils/BackendReplies.h"
#include "app/utils/ServiceRequests.h"
#include "app/vo/AnnouncementVO.h"
#include "app/vo/ExerciseVO.h"
#include "app/vo/GlossaryVO.h"
#include "app/vo/NotificationVO.h"
#include "app/vo/PainPointVO.h"
#include "app/vo/PainStrengthVO.h"
#include "app/vo/PractitionerVO.h"
#include "app/vo/RangeVO.h"
#include "app/vo/SpecialtyVO.h"
#include "app/vo/TipVO.h"
#include "platform/HttpClient.h"

namespace vlback {

struct AppRoot;
class LocalStorage;
class Network;
class GeoLoc;
class LocalNotification;

// The one object through which the screens share state: the catalogues built from the
// embedded content, the user's selections and view modes, what the web service sent,
// and the flags of the tip of the day and of announcements.
class Model {
  struct Blocker {};

 public:
  using ExercisePtr = std::shared_ptr<const ExerciseVO>;
  using GlossaryPtr = std::shared_ptr<const GlossaryVO>;
  using PractitionerPtr = std::shared_ptr<const PractitionerVO>;

  static constexpr std::string_view apiURL = settings::API_URL;
  static constexpr std::string_view specialtiesAPI = ServiceRequests::specialtiesAPI;
  static constexpr std::string_view practitionersAPI = ServiceRequests::practitionersAPI;
  static constexpr std::string_view announcementAPI = ServiceRequests::announcementAPI;
  static constexpr std::uint32_t specialtiesUpdateInterval = 1209600000;  // 14 days

  static constexpr std::string_view OFFLINE_MESSAGE = "Please turn on your WIFI or mobile internet first.";
  static constexpr std::string_view NETWORK_ERROR_PREFIX = "Network error occured ";

  Model(Blocker, bool viaGetInstance);
  ~Model();
  Model(const Model&) = delete;
  Model& operator=(const Model&) = delete;

  // On the first call makes the model, registers it, then runs initialise(); code
  // called while it runs receives this same instance.
  static Model& getInstance();

  // Core.
  const AppRoot* main = nullptr;
  LocalStorage* storage = nullptr;
  Network* network = nullptr;
  GeoLoc* geoLoc = nullptr;
  LocalNotification* notification = nullptr;
  bool isOnIOS = false;

  // Tip of the day and announcements.
  std::vector<TipVO> tips_arr;
  std::map<int, TipVO> tipsDict_arr;
  std::int32_t lastSeenTipIDX = 0;
  bool showTips = true;
  bool tipSeen = false;
  std::int32_t lastSeenAnnouncementID = -1;
  bool showAnnouncements = true;
  std::optional<AnnouncementVO> announcement_vo;
  bool newAnnouncement = false;
  std::function<void()> onAnoucementAvailable;

  // Pain tracking.
  std::optional<std::vector<std::string>> painLocations_arr;
  std::vector<PainStrengthVO> painLevels;
  std::vector<PainPointVO> recordedPainData_arr;
  std::optional<std::string> painLevelBackScreen;
  std::string selectedPainDateRange = "day";

  // Exercises and reminders.
  std::vector<ExercisePtr> exercises_arr;
  std::map<std::string, ExercisePtr, std::less<>> exercisesDict_arr;
  ExercisePtr selectedExerciseVO;
  bool exerciseViewListMode = true;
  std::string exScreenBackTo = "exercises";
  std::map<std::int32_t, NotificationVO> notifications_dict;  // by exercise id, one per catalogue exercise

  // Practitioner finder.
  std::vector<SpecialtyVO> specialties_arr;
  std::map<int, SpecialtyVO> specialtiesDict_arr;
  std::optional<std::vector<PractitionerPtr>> practitioners_arr;
  std::optional<std::map<int, PractitionerPtr>> practitionersDict_arr;
  PractitionerPtr selectedPractitioner;
  std::int32_t selectedPractitionerIDX = 0;
  bool practitionersListMode = true;
  std::vector<RangeVO> ranges_arr;
  std::int32_t selectedRangeIDX = 3;
  std::optional<std::string> selectedPostcode;
  std::function<void()> onPractitionersReceived;
  std::function<void(const std::string&)> onPractitionersReceivedError;
  std::string practitionerBack2Link = "home";

  // Preventative care: each situation shows its advice (true) or its exercises.
  bool prHomeInfoMode = true;
  bool prOfficeInfoMode = true;
  bool prDrivingInfoMode = true;
  bool prCyclingInfoMode = true;
  bool prPregInfoMode = true;

  // Glossary.
  std::vector<GlossaryPtr> glossary_arr;
  std::map<std::string, GlossaryPtr, std::less<>> glossaryDict_arr;
  GlossaryPtr selectedGlossaryVO;

  // Community.
  std::string communityBack2Link = "home";

  // Tip and announcement popup.
  void turnOffTipOfTheDay();
  void updateSeenTip();
  void turnOffAnnouncement();
  void updateSeenAnnouncement();

  // Pain: a sample of level 0 to 5, stamped with the clock time of the call.
  void recordPainLevel(int level);

  // The exercises for pain area n (1 to 8), every-area exercises included, in
  // catalogue order.
  std::vector<ExercisePtr> getExercisesByPainIDX(int n) const;

  void saveNotifications();
  // The exercise's reminder record, made (off, at the default time) when it has none.
  NotificationVO& reminderFor(const ExerciseVO& exercise);
  // A new record for the exercise: off, two minutes from now, sound and vibration on.
  static NotificationVO defaultReminder(const ExerciseVO& exercise);

  // Practitioner finder.
  void getSpecialtiesFromAPI();
  void searchForPractitioners(const platform::QueryParams& params, std::function<void()> onReceived,
                              std::function<void(const std::string&)> onError);
  void selectPractitionerViaID(int id);
  void cachePostcode(const std::string& postcode);
  bool specialtiesNeedsRefreshing() const;
  std::vector<std::string> parseSpecialities(std::string_view text) const;

  // The time the model was made, in milliseconds since 1970.
  std::int64_t currentDate() const { return currentDate_; }
  // Web requests whose reply is still to come.
  std::size_t requestsInFlight() const { return requests_.inFlight(); }

 private:
  void initialise();
  void logUnreadableStoredRecords() const;
  void initRanges();
  void initGlossary();
  void initExercises();
  void initNotifications();
  void initSpecialties();
  void checkCachedPractitioners();
  void initPainLocations();
  void initPainLevels();
  void initTips();

  void useEmbeddedSpecialties();
  void onSpecialtiesReceived(const platform::HttpReply& reply);
  void onPractitionersReply(const platform::HttpReply& reply);
  void checkAnouncement();
  void onAnouncementReceived(const platform::HttpReply& reply);

  std::int64_t currentDate_ = 0;
  // Last, so that it goes first: no reply may reach a model that is going.
  ServiceRequests requests_;
};

}  // namespace vlback

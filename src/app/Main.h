#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/LayoutRules.h"
#include "engine/DisplayObjectContainer.h"
#include "platform/Timer.h"

namespace kit {
class ScreenNavigator;
}

namespace vlback {

class Model;
class Assets;
class AnalyticsTracker;
class LocalNotification;

// The application root: decides the platform, the layout and the scale, builds the
// shared singletons in their fixed order, registers the screens and shows the first one.
// It is the engine's root object; screens and popups reach it through Main::inst.
class Main : public engine::DisplayObjectContainer {
 public:
  static inline Main* inst = nullptr;
  static inline double SCALE = 1;

  static constexpr std::string_view PLATFORM_IOS = LayoutRules::PLATFORM_IOS;
  static constexpr std::string_view PLATFORM_ANDROID = LayoutRules::PLATFORM_ANDROID;
  static constexpr std::string_view PLATFORM_BB = LayoutRules::PLATFORM_BB;
  static constexpr std::string_view PLATFORM_WIN = LayoutRules::PLATFORM_WIN;
  static constexpr std::string_view PLATFORM_MAC = LayoutRules::PLATFORM_MAC;
  static constexpr std::string_view PLATFORM_OTHER = LayoutRules::PLATFORM_OTHER;

  static constexpr std::string_view START = "start";
  static constexpr std::string_view HOME = "home";
  static constexpr std::string_view PAIN_LOCATOR = "painLocator";
  static constexpr std::string_view PAIN_LEVELS = "painLevels";
  static constexpr std::string_view DASHBOARD = "dashboard";
  static constexpr std::string_view EXERCISES = "exercises";
  static constexpr std::string_view EXERCISE = "exercise";
  static constexpr std::string_view EXERCISE_PLAN = "exercise_plan";
  static constexpr std::string_view GLOSSARY = "glossary";
  static constexpr std::string_view GLOSSARY_TERM = "glossary_term";
  static constexpr std::string_view INFORMATION = "information";
  static constexpr std::string_view PREVENTION = "prevention";
  static constexpr std::string_view PREVENTION_CYCLING = "prevention_cycling";
  static constexpr std::string_view PREVENTION_DRIVING = "prevention_driving";
  static constexpr std::string_view PREVENTION_HOME = "prevention_home";
  static constexpr std::string_view PREVENTION_OFFICE = "prevention_office";
  static constexpr std::string_view PREVENTION_PREGNANT = "prevention_pregnant";
  static constexpr std::string_view VELMORA = "velmora";
  static constexpr std::string_view KESTWELL = "kestwell";
  static constexpr std::string_view LEGAL = "legal";
  static constexpr std::string_view PRACTITIONER = "practitioner";
  static constexpr std::string_view PRACTITIONER_SEARCH = "practitioner_search";
  static constexpr std::string_view PRACTITIONER_DETAIL = "practitioner_detail";
  static constexpr std::string_view COMMUNITY = "community";

  static constexpr std::int64_t FIRST_SCREEN_DELAY_MS = 150;
  static constexpr std::uint32_t STAGE_COLOR = 0xDDDB00;

  Main();
  ~Main() override;

  // Once, when the engine reports that the root exists.
  void init();
  std::string getPlatform() const;

  // The reminder-selection callback: shows the selected reminder's exercise.
  void showExerciseFromNotification();
  void openTwitterShare();
  void openFacebookShare();
  void quitApp();
  // The hardware back key (Escape in a desktop window): on Android it ends the
  // application from any screen; elsewhere it does what the showing screen's back button
  // does, and nothing where there is none.
  void onBackKey();
  // What a menu button asking for `id` shows: "dashboard" in place of "painLocator"
  // once the model holds a list of pain locations.
  std::string menuTarget(std::string_view id) const;

  std::string platform = std::string(PLATFORM_OTHER);
  bool onDesktop = false;
  int wid = 640;
  int hei = 1136;
  double realWid = 0;
  double realHei = 0;
  bool isOnTablet = false;
  bool isCurrentlyPortrait = true;
  kit::ScreenNavigator* nav = nullptr;
  Model* model = nullptr;
  Assets* assets = nullptr;
  AnalyticsTracker* tracker = nullptr;
  LocalNotification* notification = nullptr;
  bool quitListenersAdded = false;

  // Told after buildUI has run (hosts and tests wait for it).
  std::function<void()> onBuilt;
  bool built() const { return built_; }

 private:
  void buildUI();
  void showDefaultScreen();
  // Once, over the first screen, when the store was damaged and lost some of the
  // user's data.
  void tellWhatTheStoreLost();
  bool selectReminderExercise();
  void registerScreens();
  // Every pop-up of the showing screen, top first.
  void closePopUps();

  InitDecision decision_;
  bool built_ = false;
  platform::Timer firstScreen_;
};

}  // namespace vlback

/*
 * Starts the application and steers it afterwards. init reads the device facts and has LayoutRules
 * decide the layout; buildUI, run at once or after a screen turn, sets the scale, installs the
 * hooks, creates the singletons, registers the screens and sets a timer for the first one. The
 * order inside buildUI matters, because creating the model already runs the hooks that build the
 * theme, and the theme needs SCALE and isOnTablet. After that, the back key, reminders and share
 * buttons call in here and are passed on to nav, the model or the platform services.
 */
#include "app/Main.h"

#include "app/AppLifetime.h"
#include "app/Assets.h"
#include "app/GraphicsLibrary.h"
#include "app/LegacyEscape.h"
#include "app/Model.h"
#include "app/ScreenTable.h"
#include "app/Settings.h"
#include "app/screens/VLScreen.h"
#include "app/ui/AlertWindow.h"
#include "app/utils/AnalyticsTracker.h"
#include "app/utils/LocalNotification.h"
#include "app/utils/LocalStorage.h"
#include "app/utils/SalvageNotice.h"
#include "engine/Stage.h"
#include "kit/Kit.h"
#include "kit/PopUpManager.h"
#include "kit/ScreenNavigator.h"
#include "platform/Address.h"
#include "platform/DeviceRuntime.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/TimerQueue.h"
#include "platform/UrlOpener.h"

namespace vlback {

namespace {

platform::DeviceRuntime& device() {
  return *platform::Services::current().device;
}

// A failure is only logged, with the address passed through forLog. The caller is not told and
// carries on, as the share methods do with their tracking event.
void openOutside(const std::string& url) {
  auto* urls = platform::Services::current().urls;
  if (!urls) {
    platform::logError("Main: no way to open ", platform::Address::forLog(url));
    return;
  }
  if (const platform::Status opened = urls->open(url); !opened) {
    platform::logError("Main: cannot open ", platform::Address::forLog(url), ": ", opened.error());
  }
}

}  // namespace

Main::Main() {
  inst = this;
}

Main::~Main() {
  // The singletons outlive the root (the application tears the display down first), so
  // the callbacks that reach this object are cleared here.
  if (notification) notification->onNotificationSelected = nullptr;
  // device() dereferences its pointer unchecked, so the services and the runtime are both tested
  // here instead.
  if (platform::Services::installed()) {
    if (auto* runtime = platform::Services::current().device) {
      runtime->onOrientationChange = nullptr;
      if (quitListenersAdded) runtime->onBackKey = nullptr;
    }
  }
  // Both statics describe the one root, so they go with it.
  if (inst == this) {
    inst = nullptr;
    SCALE = 1;
  }
}

std::string Main::getPlatform() const {
  return LayoutRules::platformOf(device().runtimeVersion(), device().osName());
}

void Main::init() {
  notification = &LocalNotification::getInstance();
  platform::DeviceRuntime& runtime = device();
  const platform::PixelSize resolution = runtime.screenResolution();
  const platform::PixelSize stageSize = runtime.stageSize();
  // Filled by position, so the order must follow the members of DeviceFacts: resolution, dpi, then
  // stage size. Two swapped integers would still compile.
  const DeviceFacts facts{
      runtime.manufacturer(), runtime.osName(),  runtime.runtimeVersion(),
      resolution.width,       resolution.height, runtime.screenDpi(),
      stageSize.width,        stageSize.height,  platform::isPortrait(runtime.orientation())};
  decision_ = LayoutRules::decideInit(facts);
  onDesktop = decision_.onDesktop;
  platform = decision_.platform;
  if (auto* s = stage()) s->setColor(engine::Color::fromRgb(STAGE_COLOR));
  realWid = decision_.realWid;
  realHei = decision_.realHei;
  isOnTablet = decision_.isOnTablet;
  isCurrentlyPortrait = decision_.isCurrentlyPortrait;
  if (platform == PLATFORM_IOS) runtime.setAutoOrients(false);

  if (decision_.turn == InitDecision::Turn::None) {
    buildUI();
    return;
  }
  // Set before the request, so that a change reported while the request runs is not missed.
  // buildUI then reads the sizes of the turned screen.
  runtime.onOrientationChange = [this] {
    device().onOrientationChange = nullptr;
    buildUI();
  };
  runtime.requestAspectRatio(decision_.turn == InitDecision::Turn::ToLandscape
                                 ? platform::AspectRatio::Landscape
                                 : platform::AspectRatio::Portrait);
}

void Main::buildUI() {
  // A second run would add another navigator and register the screens again.
  if (built_) return;
  platform::DeviceRuntime& runtime = device();
  const platform::PixelSize stageSize = runtime.stageSize();
  const platform::PixelSize fullScreen = runtime.fullScreenSize();
  const BuildDecision layout = LayoutRules::decideBuild(decision_, stageSize.width, stageSize.height,
                                                        fullScreen.width, fullScreen.height);
  wid = layout.wid;
  hei = layout.hei;
  SCALE = layout.scale;

  // The hooks must be in place before Model::getInstance below: the model runs them while it
  // initialises and skips an empty one with just a log line.
  AppRoot& root = AppLifetime::current().root;
  root.platform = platform;
  // The model's exercise step registers the clips, builds the theme's thumbnail grid and
  // registers the video thumbnails, each in its place.
  root.registerExerciseAnimations = [] { GraphicsLibrary::instance().registerAnimations(); };
  // The theme is first asked for inside the hook, so it is built in the middle of the model's
  // setup, once the catalogue is filled.
  root.initExGrid = [] { Assets::getInstance().initExGrid(); };
  root.createVideoThumbs = [] { GraphicsLibrary::instance().createVideoThumbs(); };
  model = &Model::getInstance();
  assets = &Assets::getInstance();

  tracker = &AnalyticsTracker::getInstance();
  tracker->start(std::string(settings::ANALYTICS_ID));
  tracker->trackPageView("APP_STARTED");

  if (!quitListenersAdded) {
    runtime.onBackKey = [this] { onBackKey(); };
    quitListenersAdded = true;
  }

  auto navigator = std::make_unique<kit::ScreenNavigator>();
  navigator->setSize(static_cast<float>(wid), static_cast<float>(hei));
  nav = &addChild(std::move(navigator));
  for (const ScreenTable::Entry& entry : ScreenTable::entries()) {
    nav->addScreen(std::string(entry.id), entry.make, std::string(entry.completionTarget));
  }

  firstScreen_ =
      platform::Services::current().timers->once(FIRST_SCREEN_DELAY_MS, [this] { showDefaultScreen(); });
  built_ = true;
  // built_ is already true, so the callback sees built() return true. Calling a copy lets it
  // replace or clear onBuilt while it runs.
  if (auto built = onBuilt) built();
}

void Main::showDefaultScreen() {
  // The look-up runs only for a start from a reminder. If it finds no exercise, the start screen
  // is shown as in any other start.
  if (notification->startedFromNotification && selectReminderExercise()) {
    nav->showScreen(std::string(EXERCISE));
  } else {
    nav->showScreen(std::string(START));
    notification->onNotificationSelected = [this] { showExerciseFromNotification(); };
  }
  tellWhatTheStoreLost();
}

void Main::tellWhatTheStoreLost() {
  if (!model->storage) return;
  const auto notice = SalvageNotice::forLostKeys(model->storage->lostInSalvage);
  kit::Kit* k = kit::Kit::of(stage());
  if (!notice || !k) return;
  k->popUps().addPopUp(std::make_unique<AlertWindow>(notice->title, notice->body), true, true);
}

bool Main::selectReminderExercise() {
  // The reminder's exerciseID is looked up among the animIDs, the key under which initExercises
  // files each exercise. Without a match the earlier selection stays.
  const auto found = model->exercisesDict_arr.find(notification->exerciseID);
  if (found == model->exercisesDict_arr.end()) {
    // A reminder of an exercise this version no longer has: nothing to open.
    platform::logWarning("Main: the reminder names no known exercise: \"", notification->exerciseID, "\"");
    return false;
  }
  model->selectedExerciseVO = found->second;
  return true;
}

void Main::showExerciseFromNotification() {
  // An unknown exercise ends here, before any pop-up is closed, so the user's screen stays as it
  // was.
  if (!selectReminderExercise()) return;
  // What the old screen had open (its reminder settings, a picker, an alert) would
  // otherwise stay over the new exercise and act on the old one.
  closePopUps();
  nav->showScreen(std::string(EXERCISE));
}

void Main::closePopUps() {
  if (kit::Kit* k = kit::Kit::of(stage())) k->popUps().removeAll();
}

void Main::onBackKey() {
  // Tested before the pop-ups are, so on Android the key ends the application even with one open.
  if (platform == PLATFORM_ANDROID) {
    quitApp();
    return;
  }
  if (!nav) return;
  // A pop-up covers the screen's back button, so the key leaves both alone.
  if (kit::Kit* k = kit::Kit::of(stage()); k && k->popUps().count() > 0) return;
  // The start screen and the home menu have no back button, and neither does a
  // tablet's screen whose side menu stands in for "Home".
  auto* screen = dynamic_cast<VLScreen*>(nav->activeScreen());
  if (screen && screen->hasBackButton()) screen->onBackButton();
}

void Main::openTwitterShare() {
  const std::string text = "Check out this great free back care app from " +
                           std::string(settings::SHARE_HANDLE) + " " +
                           std::string(settings::SHARE_SHORT_LINK);
  // The text has to be escaped to fit in a query: a space is code 32, so "Check out" is sent as
  // "Check%20out".
  openOutside(std::string(settings::TWITTER_INTENT_URL) + "?text=" + LegacyEscape::escape(text));
  if (tracker) tracker->trackEvent("home", "twitter_btn_pressed");
}

void Main::openFacebookShare() {
  openOutside(std::string(settings::SHARE_PAGE_URL));
  if (tracker) tracker->trackEvent("home", "fb_btn_pressed");
}

void Main::quitApp() {
  device().exit(0);
}

std::string Main::menuTarget(std::string_view id) const {
  // Only the presence of the list counts, so one without entries also leads to the dashboard.
  // Until buildUI has set model, the id comes back unchanged.
  if (id == PAIN_LOCATOR && model && model->painLocations_arr) return std::string(DASHBOARD);
  return std::string(id);
}

}  // namespace vlback

#include "app/screens/VLScreen.h"

#include <algorithm>

#include "app/Main.h"
#include "app/Model.h"
#include "app/utils/AnalyticsTracker.h"
#include "kit/ScreenNavigator.h"
#include "platform/Services.h"
#include "platform/TimerQueue.h"

namespace vlback {

VLScreen::VLScreen(std::string title_, std::string backBtnLabel_, std::string nextBtnLabel_,
                   std::function<void()> onNextAction_)
    : title(std::move(title_)),
      backBtnLabel(std::move(backBtnLabel_)),
      nextBtnLabel(std::move(nextBtnLabel_)),
      onNextAction(std::move(onNextAction_)) {
  main = Main::inst;
  tracker = &AnalyticsTracker::getInstance();
  model = &Model::getInstance();
  if (main) {
    wid = main->wid;
    hei = main->hei;
    isOnTablet = main->isOnTablet;
  }
  if (isOnTablet) {
    menuWidth = static_cast<int>(0.333 * wid);
    wid -= menuWidth;
  }
  leftEdge = static_cast<int>(wid * 0.05);
  rightEdge = static_cast<int>(wid * 0.95);
  contentWid = static_cast<int>(wid * 0.9);
  midPoint = static_cast<int>(wid * 0.5);
  scale = Main::SCALE;
  btnPadding = static_cast<int>(20 * scale);
}

VLScreen::~VLScreen() = default;

bool VLScreen::hasBackButton() const {
  return !backBtnLabel.empty() && !(backBtnLabel == "Home" && isOnTablet);
}

void VLScreen::initialize() {
  nav = owner();
  createBG();
  initContent();
  // The deferred start outlives the screen: a screen replaced within the delay still
  // records its page view, but nothing else of it runs.
  std::erase_if(pendingStarts_, [](const platform::Timer& t) { return !t.active(); });
  pendingStarts_.push_back(
      platform::Services::current().timers->once(DEFERRED_START_MS, [self = handle(), id = screenId()] {
        if (auto* screen = dynamic_cast<VLScreen*>(self.get())) {
          screen->defferedStart();
        } else {
          AnalyticsTracker::getInstance().trackPageView(pageName(id, Model::getInstance()));
        }
      }));
  removed_ = addRemovedFromStageListener([this] { clear(); });
}

void VLScreen::dropPendingStarts() {
  pendingStarts_.clear();
}

std::string VLScreen::pageName(const std::string& screenId, const Model& model) {
  if (screenId == Main::EXERCISE && model.selectedExerciseVO)
    return screenId + "_" + model.selectedExerciseVO->animID;
  if (screenId == Main::GLOSSARY_TERM && model.selectedGlossaryVO)
    return screenId + "_" + model.selectedGlossaryVO->name;
  if (screenId == Main::PRACTITIONER_DETAIL && model.selectedPractitioner) {
    return screenId + "_" + std::to_string(model.selectedPractitioner->id);
  }
  return screenId;
}

void VLScreen::defferedStart() {
  tracker->trackPageView(pageName(screenId(), *model));
}

std::string VLScreen::backTarget() const {
  const std::string& id = screenId();
  if (id == Main::EXERCISE) return model->exScreenBackTo;
  if (id == Main::PAIN_LEVELS) return model->painLevelBackScreen.value_or("");
  if (id == Main::COMMUNITY) return model->communityBack2Link;
  if (id == Main::PRACTITIONER) return model->practitionerBack2Link;
  return "";
}

void VLScreen::onBackButton() {
  const std::string target = backTarget();
  if (!target.empty()) {
    loadScreen(target);
    return;
  }
  // A pain level screen whose back target was never set falls back on its table entry.
  complete();
}

void VLScreen::onForwardButton() {
  if (auto next = onNextAction) next();
}

void VLScreen::loadScreen(const std::string& id) {
  if (auto* navigator = owner()) navigator->showScreen(id);
}

void VLScreen::trackEvent(const std::string& action, const std::string& label, int value) {
  tracker->trackEvent(screenId(), action, label, value);
}

}  // namespace vlback

/*
 * Shows either an advice page or an exercise grid, as a flag in the model says. The Situation
 * supplies pointers to members, so the same code reaches a different flag and thumbnail collection
 * for each screen. Both the deferred start and the switch end in renderDisplayMode(), which hides
 * one view and builds or shows the other. A picked thumbnail is looked up in the model's catalogue
 * and opened through loadExercise().
 */
#include "app/screens/PreventionSituation.h"

#include <memory>

#include "app/Main.h"
#include "app/embeds/Pages.h"
#include "app/ui/ExerciseGrid.h"
#include "app/ui/RichTextPage.h"
#include "app/ui/VLSwitchButton.h"
#include "app/utils/AnalyticsTracker.h"
#include "platform/Log.h"

namespace vlback {

PreventionSituation::PreventionSituation(const Situation& situation)
    : VLScreen("Preventative care", "Back"), situation_(situation) {
  theme = "red";
  useContainers = false;
}

void PreventionSituation::createBG() {
  createInverseTopClouds();
  // An offset of 60 at scale 0.5 puts the band at y -30.
  if (cloudsBG) cloudsBG->setY(static_cast<float>(-situation_.cloudsOffset * scale));
}

void PreventionSituation::initContent() {
  buildSwitchButtonHeader(SWITCH_INFO, SWITCH_EXERCISES);
  if (switchBtn) switchBtn->setTexture(infoMode());
}

void PreventionSituation::defferedStart() {
  // The switch may be used before this delayed call; the view then exists already and is merely
  // shown again.
  VLScreen::defferedStart();
  renderDisplayMode();
}

void PreventionSituation::renderDisplayMode() {
  if (infoMode()) {
    if (grid_) grid_->setVisible(false);
    renderInfoView();
  } else {
    if (infoView_) infoView_->setVisible(false);
    renderExerciseGridList();
  }
  if (switchBtn) switchBtn->setTexture(infoMode());
}

void PreventionSituation::renderInfoView() {
  // Built once and then kept, so later switches only change its visibility. The screen owns the
  // view; infoView_ just points to it.
  if (!infoView_) {
    auto view = std::make_unique<RichTextPage>(std::string(Pages::advice(situation_.advicePage)),
                                               static_cast<float>(leftEdge));
    view->setPosition(static_cast<float>(menuWidth), static_cast<float>(nextAvailablyY));
    view->setSize(static_cast<float>(wid), static_cast<float>(hei - nextAvailablyY));
    infoView_ = &addChild(std::move(view));
  }
  infoView_->setVisible(true);
}

void PreventionSituation::renderExerciseGridList() {
  if (!grid_) {
    // The member pointer picks this situation's collection out of the shared Assets.
    auto grid = ExerciseGrid::make(Assets::getInstance().*situation_.thumbs,
                                   ExerciseGrid::standardSpacing(scale, isOnTablet),
                                   [this](const Assets::ThumbRecord& picked) { onGridListChanged(picked); });
    grid->setPosition(static_cast<float>(menuWidth), static_cast<float>(nextAvailablyY));
    grid->setSize(static_cast<float>(wid), static_cast<float>(hei - nextAvailablyY));
    grid_ = &addChild(std::move(grid));
  }
  grid_->setVisible(true);
}

void PreventionSituation::onDisplayModeChange(bool isInfo) {
  // infoMode() returns a reference, so this writes to the model. It must come before
  // renderDisplayMode(), which reads it.
  infoMode() = isInfo;
  renderDisplayMode();
  trackEvent("toggleViewMode", isInfo ? "info" : "exercises");
}

void PreventionSituation::onGridListChanged(const Assets::ThumbRecord& picked) {
  const auto found = model->exercisesDict_arr.find(picked.animID);
  if (found == model->exercisesDict_arr.end()) {
    platform::logError("prevention: no exercise ", picked.animID, " in the catalogue");
    return;
  }
  // Showing the exercise discards this screen: what the event needs is taken first.
  AnalyticsTracker* events = tracker;
  const std::string category = screenId();
  loadExercise(found->second);
  events->trackEvent(category, "exClicked", picked.animID);
}

void PreventionSituation::loadExercise(const Model::ExercisePtr& exercise) {
  // Both fields must be set before the screen changes: the page name is made from the selected
  // exercise, and backTarget() reads the screen to return to.
  model->selectedExerciseVO = exercise;
  model->exScreenBackTo = screenId();
  loadScreen(std::string(Main::EXERCISE));
}

}  // namespace vlback

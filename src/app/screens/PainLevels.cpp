/*
 * Hangs a column of buttons, one for each pain level in the model, between two ropes placed
 * directly on the screen. They are built in defferedStart, after the base class has done its part.
 * A tap is tracked and recorded before the dashboard opens.
 */
#include "app/screens/PainLevels.h"

#include <string>

#include "app/Assets.h"
#include "app/Main.h"
#include "app/Model.h"
#include "app/ui/PainLevelButton.h"
#include "engine/Image.h"

namespace vlback {

namespace {

constexpr double BUTTON_HEIGHT = 105;
constexpr double BUTTON_GAP = 15;
// Below the header, in pixels whatever the scale.
constexpr int FIRST_BUTTON_OFFSET = 40;

}  // namespace

PainLevels::PainLevels() : VLScreen("Me and my back", "Back") {
  useContainers = false;
}

void PainLevels::defferedStart() {
  VLScreen::defferedStart();
  for (const double share : {0.1, 0.9}) {
    auto rope = Assets::getImageByID("rope");
    // On a stage 640 wide the ropes stand 64 and 576 to the right of menuWidth. They are added
    // before the buttons and so lie under them.
    rope->setPosition(static_cast<float>(menuWidth + static_cast<int>(share * wid)),
                      static_cast<float>(headHeight));
    rope->setTouchable(false);
    addChild(std::move(rope));
  }
  const float height = static_cast<float>(BUTTON_HEIGHT * scale);
  // At scale 1 a step is 105 + 15 = 120, so the buttons start 40, 160, 280 and so on below the
  // header.
  const float step = height + static_cast<float>(BUTTON_GAP * scale);
  float y = static_cast<float>(headHeight + FIRST_BUTTON_OFFSET);
  for (const PainStrengthVO& strength : model->painLevels) {
    auto button = std::make_unique<PainLevelButton>(
        strength, [this](const PainStrengthVO& chosen) { onPainSelected(chosen); });
    button->setSize(static_cast<float>(contentWid), height);
    button->setPosition(static_cast<float>(menuWidth + leftEdge), y);
    // The screen owns the buttons; the vector only points at them.
    buttons_.push_back(&addChild(std::move(button)));
    y += step;
  }
}

void PainLevels::onPainSelected(const PainStrengthVO& strength) {
  trackEvent("painBtn_pressed", "level_" + std::to_string(strength.level));
  // The model takes a position counted from zero: level 1 is recorded as 0.
  model->recordPainLevel(strength.level - 1);
  loadScreen(std::string(Main::DASHBOARD));
}

std::string PainLevels::backTarget() const {
  return model->painLevelBackScreen.value_or("");
}

}  // namespace vlback

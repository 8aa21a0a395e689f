/*
 * Builds a button for one pain step: the icon is looked up by level, the base button carries the
 * name, and a child label holds the description. Drawing runs the base first and then places the
 * description from the resulting size. Triggering hands a copy of the step to the callback.
 */
#include "app/ui/PainLevelButton.h"

#include <cmath>
#include <string>

#include "app/Assets.h"
#include "app/Main.h"
#include "engine/Image.h"
#include "kit/Label.h"

namespace vlback {

// The base is built first, so strength.name is read before strength is moved; the body must use
// strength_.
PainLevelButton::PainLevelButton(PainStrengthVO strength, Callback onSelected)
    : kit::Button(strength.name), strength_(std::move(strength)), onSelected_(std::move(onSelected)) {
  const double s = Main::SCALE;
  setDefaultIcon(Assets::getIconImageByID("Ico_PainLevel_" + std::to_string(strength_.level)));
  setHorizontalAlign(kit::HorizontalAlign::Left);
  setVerticalAlign(kit::VerticalAlign::Middle);
  setGap(static_cast<float>(18 * s));
  setPaddingLeft(static_cast<float>(25 * s));
  setPaddingTop(0);
  setPaddingBottom(0);
  addStyleName(Assets::PAIN_LEVEL_BUTTON);
  auto description = std::make_unique<kit::Label>(strength_.description);
  description->setTextFormat(Assets::getInstance().helvRom20Blue);
  description->setTouchable(false);
  description_ = &addChild(std::move(description));
}

void PainLevelButton::initialize() {
  kit::Button::initialize();
  // After the theme's look, whose own label format this replaces.
  setDefaultLabelFormat(Assets::getInstance().helvRom22Violet);
}

void PainLevelButton::draw() {
  // Once only, before the base draws, the 26 format replaces the 22 one from initialize.
  if (!laidOut_) {
    laidOut_ = true;
    setDefaultLabelFormat(Assets::getInstance().helvRom26Violet);
  }
  kit::Button::draw();
  // Both placed sizes start at -1, so the first draw places the label and later ones only after a
  // resize.
  if (actualWidth() != placedWidth_ || actualHeight() != placedHeight_) placeDescription();
}

void PainLevelButton::placeDescription() {
  placedWidth_ = actualWidth();
  placedHeight_ = actualHeight();
  const float width = std::floor(placedWidth_ / 2);
  description_->setWidth(width);
  // Validated at the new width so that the height used for centring is current.
  description_->validate();
  description_->setPosition(placedWidth_ - width + static_cast<float>(10 * Main::SCALE),
                            std::round((placedHeight_ - description_->actualHeight()) / 2));
}

void PainLevelButton::trigger() {
  // The owner may close the screen, and this button with it: only copies are used then.
  const Callback selected = onSelected_;
  const PainStrengthVO strength = strength_;
  // Taken before the base trigger, because members may be gone once it returns.
  const Handle alive = handle();
  kit::Button::trigger();
  if (alive && selected) selected(strength);
}

}  // namespace vlback

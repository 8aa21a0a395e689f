#pragma once

#include <functional>

#include "app/vo/PainStrengthVO.h"
#include "kit/Button.h"

namespace kit {
class Label;
}

namespace vlback {

// One step of the pain scale as a button: the step's face and two-line name on the left,
// its description on the right half. Triggering it hands the step to the owner.
class PainLevelButton : public kit::Button {
 public:
  using Callback = std::function<void(const PainStrengthVO&)>;

  PainLevelButton(PainStrengthVO strength, Callback onSelected);

  const PainStrengthVO& strength() const { return strength_; }
  kit::Label& descriptionLabel() const { return *description_; }

 protected:
  void initialize() override;
  void draw() override;
  void trigger() override;

 private:
  void placeDescription();

  PainStrengthVO strength_;
  Callback onSelected_;
  kit::Label* description_ = nullptr;
  bool laidOut_ = false;
  float placedWidth_ = -1;
  float placedHeight_ = -1;
};

}  // namespace vlback

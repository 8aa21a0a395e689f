#pragma once

#include <vector>

#include "app/screens/VLScreen.h"
#include "app/vo/PainStrengthVO.h"

namespace vlback {

class PainLevelButton;

// Records the current pain level with one tap on one of the six steps of the scale
// hanging from two ropes, then shows the dashboard.
class PainLevels : public VLScreen {
 public:
  PainLevels();

  // The six buttons, level 1 first; none until the deferred start has built them.
  const std::vector<PainLevelButton*>& buttons() const { return buttons_; }

  std::string backTarget() const override;

 protected:
  void defferedStart() override;

 private:
  void onPainSelected(const PainStrengthVO& strength);

  std::vector<PainLevelButton*> buttons_;
};

}  // namespace vlback

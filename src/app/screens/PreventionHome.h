#pragma once

#include "app/screens/PreventionSituation.h"

namespace vlback {

// Advice and exercises for the back at home.
class PreventionHome : public PreventionSituation {
 public:
  static constexpr Situation SITUATION{"home", &Model::prHomeInfoMode, &Assets::pr_HomeThumbs_arr, 80};

  PreventionHome() : PreventionSituation(SITUATION) {}
};

}  // namespace vlback

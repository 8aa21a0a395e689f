#pragma once

#include "app/screens/PreventionSituation.h"

namespace vlback {

// Advice and exercises for the back when cycling.
class PreventionCycling : public PreventionSituation {
 public:
  static constexpr Situation SITUATION{"cycling", &Model::prCyclingInfoMode, &Assets::pr_CyclingThumbs_arr,
                                       60};

  PreventionCycling() : PreventionSituation(SITUATION) {}
};

}  // namespace vlback

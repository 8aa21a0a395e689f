#pragma once

#include "app/screens/PreventionSituation.h"

namespace vlback {

// Advice and exercises for the back when driving.
class PreventionDriving : public PreventionSituation {
 public:
  static constexpr Situation SITUATION{"driving", &Model::prDrivingInfoMode, &Assets::pr_DrivingThumbs_arr,
                                       60};

  PreventionDriving() : PreventionSituation(SITUATION) {}
};

}  // namespace vlback

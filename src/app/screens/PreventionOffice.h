#pragma once

#include "app/screens/PreventionSituation.h"

namespace vlback {

// Advice and exercises for the back at work.
class PreventionOffice : public PreventionSituation {
 public:
  static constexpr Situation SITUATION{"office", &Model::prOfficeInfoMode, &Assets::pr_OfficeThumbs_arr, 60};

  PreventionOffice() : PreventionSituation(SITUATION) {}
};

}  // namespace vlback

#pragma once

#include "app/screens/PreventionSituation.h"

namespace vlback {

// Advice and exercises for the back when pregnant.
class PreventionPregnant : public PreventionSituation {
 public:
  static constexpr Situation SITUATION{"pregnant", &Model::prPregInfoMode, &Assets::pr_PregThumbs_arr, 80};

  PreventionPregnant() : PreventionSituation(SITUATION) {}
};

}  // namespace vlback

#pragma once

#include <string>

#include "app/screens/VLScreen.h"

namespace vlback {

// Advice and exercises for the back when cycling.
class PreventionCycling : public VLScreen {
 public:
  PreventionCycling();
};

}  // namespace vlback

#pragma once

#include <string>

#include "app/screens/VLScreen.h"

namespace vlback {

// Advice and exercises for the back when driving.
class PreventionDriving : public VLScreen {
 public:
  PreventionDriving();
};

}  // namespace vlback

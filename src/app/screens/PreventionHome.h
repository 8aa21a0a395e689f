#pragma once

#include <string>

#include "app/screens/VLScreen.h"

namespace vlback {

// Advice and exercises for the back at home.
class PreventionHome : public VLScreen {
 public:
  PreventionHome();
};

}  // namespace vlback

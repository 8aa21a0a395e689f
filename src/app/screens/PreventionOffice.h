#pragma once

#include <string>

#include "app/screens/VLScreen.h"

namespace vlback {

// Advice and exercises for the back at work.
class PreventionOffice : public VLScreen {
 public:
  PreventionOffice();
};

}  // namespace vlback

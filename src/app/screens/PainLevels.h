#pragma once

#include <string>

#include "app/screens/VLScreen.h"

namespace vlback {

// Records the current pain level.
class PainLevels : public VLScreen {
 public:
  PainLevels();
};

}  // namespace vlback

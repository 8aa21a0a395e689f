#pragma once

#include <string>

#include "app/screens/VLScreen.h"

namespace vlback {

// Marks where the back hurts.
class PainLocator : public VLScreen {
 public:
  PainLocator();
};

}  // namespace vlback

#pragma once

#include <string>

#include "app/screens/VLScreen.h"

namespace vlback {

// The recorded pain levels and the way to the plan.
class Dashboard : public VLScreen {
 public:
  Dashboard();
};

}  // namespace vlback

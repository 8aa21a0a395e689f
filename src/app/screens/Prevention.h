#pragma once

#include <string>

#include "app/screens/VLScreen.h"

namespace vlback {

// The menu of the five situations.
class Prevention : public VLScreen {
 public:
  Prevention();
};

}  // namespace vlback

#pragma once

#include <string>

#include "app/screens/VLScreen.h"

namespace vlback {

// The terms of use.
class Legal : public VLScreen {
 public:
  Legal();
};

}  // namespace vlback

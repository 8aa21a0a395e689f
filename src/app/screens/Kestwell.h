#pragma once

#include <string>

#include "app/screens/VLScreen.h"

namespace vlback {

// About the charity.
class Kestwell : public VLScreen {
 public:
  Kestwell();
};

}  // namespace vlback

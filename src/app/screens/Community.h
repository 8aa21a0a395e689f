#pragma once

#include <string>

#include "app/screens/VLScreen.h"

namespace vlback {

// The links to the community pages.
class Community : public VLScreen {
 public:
  Community();
};

}  // namespace vlback

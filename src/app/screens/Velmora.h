#pragma once

#include <string>

#include "app/screens/VLScreen.h"

namespace vlback {

// About the maker.
class Velmora : public VLScreen {
 public:
  Velmora();
};

}  // namespace vlback

#pragma once

#include <string>

#include "app/screens/VLScreen.h"

namespace vlback {

// The practitioners found, as a list or on a map.
class Practitioner : public VLScreen {
 public:
  Practitioner();

 private:
  static std::string backLabelFor();
};

}  // namespace vlback

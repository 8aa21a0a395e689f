#pragma once

#include <string>

#include "app/screens/VLScreen.h"

namespace vlback {

// One exercise: its animation, instructions and video.
class Exercise : public VLScreen {
 public:
  Exercise();

 private:
  static std::string exerciseName();
};

}  // namespace vlback

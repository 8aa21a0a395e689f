#pragma once

#include <string>

#include "app/screens/VLScreen.h"

namespace vlback {

// The exercises chosen for the marked pain areas.
class ExercisesPlan : public VLScreen {
 public:
  ExercisesPlan();
};

}  // namespace vlback

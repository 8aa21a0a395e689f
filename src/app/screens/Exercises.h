#pragma once

#include <string>

#include "app/screens/VLScreen.h"

namespace vlback {

// Every exercise, as a list or a grid.
class Exercises : public VLScreen {
 public:
  Exercises();
};

}  // namespace vlback

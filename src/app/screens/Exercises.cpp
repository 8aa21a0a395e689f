#include "app/screens/Exercises.h"

namespace vlback {

Exercises::Exercises() : VLScreen("Exercise library", "Home") {
  theme = "orange";
  useContainers = false;
}

}  // namespace vlback

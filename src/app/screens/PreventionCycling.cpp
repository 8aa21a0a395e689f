/*
 * Gives the cycling screen its titles, red theme and no containers.
 */
#include "app/screens/PreventionCycling.h"

namespace vlback {

PreventionCycling::PreventionCycling() : VLScreen("Preventative care", "Back") {
  theme = "red";
  useContainers = false;
}

}  // namespace vlback

/*
 * Gives the driving screen its titles, red theme and no containers.
 */
#include "app/screens/PreventionDriving.h"

namespace vlback {

PreventionDriving::PreventionDriving() : VLScreen("Preventative care", "Back") {
  theme = "red";
  useContainers = false;
}

}  // namespace vlback

/*
 * Gives the pregnancy screen its titles, red theme and no containers.
 */
#include "app/screens/PreventionPregnant.h"

namespace vlback {

PreventionPregnant::PreventionPregnant() : VLScreen("Preventative care", "Back") {
  theme = "red";
  useContainers = false;
}

}  // namespace vlback

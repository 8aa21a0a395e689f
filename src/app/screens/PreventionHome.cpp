/*
 * Gives the home screen its titles, red theme and no containers.
 */
#include "app/screens/PreventionHome.h"

namespace vlback {

PreventionHome::PreventionHome() : VLScreen("Preventative care", "Back") {
  theme = "red";
  useContainers = false;
}

}  // namespace vlback

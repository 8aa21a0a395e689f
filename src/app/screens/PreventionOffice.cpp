/*
 * Gives the office screen its titles, red theme and no containers.
 */
#include "app/screens/PreventionOffice.h"

namespace vlback {

PreventionOffice::PreventionOffice() : VLScreen("Preventative care", "Back") {
  theme = "red";
  useContainers = false;
}

}  // namespace vlback

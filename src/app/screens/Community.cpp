#include "app/screens/Community.h"

namespace vlback {

Community::Community() : VLScreen("Back care community", "Back") {
  theme = "azure";
  useContainers = false;
}

}  // namespace vlback

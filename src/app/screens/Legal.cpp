#include "app/screens/Legal.h"

namespace vlback {

Legal::Legal() : VLScreen("Legal information", "Back") {
  theme = "green";
}

}  // namespace vlback

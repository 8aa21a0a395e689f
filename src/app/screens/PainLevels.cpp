#include "app/screens/PainLevels.h"

namespace vlback {

PainLevels::PainLevels() : VLScreen("Me and my back", "Back") {
  useContainers = false;
}

}  // namespace vlback

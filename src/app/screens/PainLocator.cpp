#include "app/screens/PainLocator.h"

namespace vlback {

PainLocator::PainLocator() : VLScreen("Me and my back", "Home", "Next") {
  useContainers = false;
}

}  // namespace vlback

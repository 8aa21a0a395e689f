#include "app/screens/Dashboard.h"

#include "app/Main.h"

namespace vlback {

Dashboard::Dashboard()
    : VLScreen("Me and my back", "Home", "Edit", [this] { loadScreen(std::string(Main::PAIN_LOCATOR)); }) {
  useContainers = false;
  createTerms = true;
}

}  // namespace vlback

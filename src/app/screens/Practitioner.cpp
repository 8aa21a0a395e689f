#include "app/screens/Practitioner.h"

#include "app/Main.h"
#include "app/Model.h"

namespace vlback {

Practitioner::Practitioner() : VLScreen("Find a practitioner", backLabelFor()) {
  theme = "yellow";
  useContainers = false;
}

// Opened from the home menu it leads home; from the dashboard, back there.
std::string Practitioner::backLabelFor() {
  return Model::getInstance().practitionerBack2Link == Main::HOME ? "Home" : "Back";
}

}  // namespace vlback

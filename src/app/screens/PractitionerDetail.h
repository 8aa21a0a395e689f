#pragma once

#include <string>

#include "app/screens/VLScreen.h"

namespace vlback {

// One practitioner's details and contacts.
class PractitionerDetail : public VLScreen {
 public:
  PractitionerDetail();
};

}  // namespace vlback

#pragma once

#include <string>

#include "app/screens/VLScreen.h"

namespace vlback {

// The options of a practitioner search.
class PractitionerSearch : public VLScreen {
 public:
  PractitionerSearch();
};

}  // namespace vlback

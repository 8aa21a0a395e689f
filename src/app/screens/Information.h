#pragma once

#include <string>

#include "app/screens/VLScreen.h"

namespace vlback {

// The menu of the about pages, the terms and the glossary.
class Information : public VLScreen {
 public:
  Information();
};

}  // namespace vlback

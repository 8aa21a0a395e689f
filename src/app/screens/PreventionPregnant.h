#pragma once

#include <string>

#include "app/screens/VLScreen.h"

namespace vlback {

// Advice and exercises for the back when pregnant.
class PreventionPregnant : public VLScreen {
 public:
  PreventionPregnant();
};

}  // namespace vlback

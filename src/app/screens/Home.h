#pragma once

#include "kit/Screen.h"

namespace vlback {

// The home menu with the tip of the day.
class Home : public kit::Screen {};

}  // namespace vlback

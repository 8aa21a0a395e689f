#pragma once

#include "kit/Screen.h"

namespace vlback {

// The first screen of a normal launch: the disclaimer until it is accepted, then the way in.
class Start : public kit::Screen {};

}  // namespace vlback

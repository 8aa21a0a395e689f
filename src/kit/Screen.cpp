/*
 * Reports a finished screen to its navigator; without an owner, completing does nothing.
 */
#include "kit/Screen.h"

#include "kit/ScreenNavigator.h"

namespace kit {

void Screen::complete() {
  if (owner_) owner_->screenCompleted(*this);
}

}  // namespace kit

#include "kit/ActionArea.h"

#include "kit/Notify.h"

namespace kit {

ActionArea::ActionArea() {
  // Only the parts take touches, where they are drawn.
  touchesEmptyArea_ = false;
}

bool ActionArea::handleNavigationKey(NavigationKey key) {
  if (!enabled() || (key != NavigationKey::Enter && key != NavigationKey::Space)) return false;
  notify(onTriggered);
  return true;
}

}  // namespace kit

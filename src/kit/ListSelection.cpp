#include "kit/ListSelection.h"

#include "kit/Notify.h"

namespace kit {

bool ListSelection::select(int index) {
  if (index < NONE || (index >= 0 && static_cast<std::size_t>(index) >= count_)) return false;
  if (index != selected_) {
    selected_ = index;
    // The owner may go in the callback: it runs from a copy.
    notify(onChange);
  }
  return true;
}

void ListSelection::setCount(std::size_t count) {
  count_ = count;
  if (selected_ >= 0 && static_cast<std::size_t>(selected_) >= count_) {
    selected_ = NONE;
    notify(onChange);
  }
}

}  // namespace kit

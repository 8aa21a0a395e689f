#include "kit/ListSelection.h"

namespace kit {

bool ListSelection::select(int index) {
  if (index < NONE || (index >= 0 && static_cast<std::size_t>(index) >= count_)) return false;
  if (index != selected_) {
    selected_ = index;
    if (onChange) onChange();
  }
  return true;
}

void ListSelection::setCount(std::size_t count) {
  count_ = count;
  if (selected_ >= 0 && static_cast<std::size_t>(selected_) >= count_) {
    selected_ = NONE;
    if (onChange) onChange();
  }
}

}  // namespace kit

#pragma once

#include <span>
#include <string_view>

#include "app/ui/VLButton.h"

namespace kit {
class ScrollContainer;
}

namespace vlback {

// The buttons of a section menu: one VLButton a target screen, in one column on phones
// and in rows of two on tablets, each row a button height and a gap below the last.
class MenuButtonGrid {
 public:
  struct Entry {
    const char* label;
    const char* icon;
    std::string_view target;  // the button's id
  };
  struct Placement {
    int x = 0;            // the left column's left edge
    int y = 0;            // the first row's top
    int buttonWidth = 0;  // each button's
    int gap = 0;          // between rows and columns
    int columns = 1;
  };

  // Adds the buttons to the container in the skin; gives the bottom of the last row.
  static int addTo(kit::ScrollContainer& container, std::span<const Entry> entries,
                   const Placement& placement, const char* skin, const VLButton::Callback& onPressed);
};

}  // namespace vlback

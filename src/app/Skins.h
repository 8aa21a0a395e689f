#pragma once

namespace kit {
class Theme;
}

namespace vlback {

// The application's named control looks registered on the kit's theme, by exact control
// kind and style name: buttons, check boxes, the text input, picker lists, the lists and
// their row renderers, and the overlay under modal pop-ups.
class Skins {
 public:
  static void registerOn(kit::Theme& theme, bool isOnTablet);
  // The exercise grid list and its picture cells, once the thumbnails exist.
  static void registerGridOn(kit::Theme& theme);
};

}  // namespace vlback

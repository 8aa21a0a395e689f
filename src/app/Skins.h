#pragma once

namespace kit {
class Theme;
}

namespace vlback {

// The application's named control looks registered on the kit's theme, by exact control
// kind and style name: the menu buttons, the header buttons, the share and close buttons,
// and the overlay under modal pop-ups.
class Skins {
 public:
  static void registerOn(kit::Theme& theme, bool isOnTablet);
};

}  // namespace vlback

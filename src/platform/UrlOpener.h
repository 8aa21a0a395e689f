#pragma once

#include <string_view>

#include "platform/Result.h"

namespace platform {

// Opens an address outside the application: browser, dialler, mail, maps. Only
// well-formed http, https, tel and mailto addresses (see Address) are opened; anything
// else is refused.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual Status open(std::string_view url) = 0;

  // True for the addresses above (schemes compared without regard to case).
  static bool isAllowed(std::string_view url);
};

}  // namespace platform

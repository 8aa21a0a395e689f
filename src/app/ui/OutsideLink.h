#pragma once

#include <string_view>

namespace vlback {

// Opens a web address in the system browser, outside the application. A device that
// cannot open it is logged; the screen goes on.
class OutsideLink {
 public:
  static void open(std::string_view url);
};

}  // namespace vlback

#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace kit {
class Screen;
}

namespace vlback {

// The application's screens in the order they are registered with the navigator: each
// identifier with the class it opens and the identifier its completion shows.
class ScreenTable {
 public:
  struct Entry {
    std::string_view id;
    std::string_view completionTarget;  // empty: completing shows nothing
    std::function<std::unique_ptr<kit::Screen>()> make;
  };
  static const std::vector<Entry>& entries();
};

}  // namespace vlback

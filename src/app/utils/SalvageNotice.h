#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vlback {

// What the user is told, once, when the store was damaged and some of its values could
// not be read back: the lost keys in plain words. Lists fetched again from the service
// are not worth a word.
class SalvageNotice {
 public:
  static constexpr const char* TITLE = "Some saved data could not be read";

  struct Text {
    std::string title;
    std::string body;
  };

  // Nothing when no lost key is the user's own.
  static std::optional<Text> forLostKeys(const std::vector<std::string>& lost);
};

}  // namespace vlback

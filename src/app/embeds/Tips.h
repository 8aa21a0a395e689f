#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vlback {

// The tips of the day ("content/tips.json": an array of plain strings), in their fixed
// order; a tip's index is its position.
class Tips {
 public:
  static const std::vector<std::string>& texts();

  // Reads a tips document. Anything but an array of strings is logged and gives an
  // empty list: half a list would shift every stored tip index.
  static std::vector<std::string> parse(std::string_view json, std::string_view source);
};

}  // namespace vlback

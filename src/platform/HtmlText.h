#pragma once

#include <string>
#include <string_view>

namespace platform {

// Text set into HTML: the five characters that could start or end markup or an
// attribute become entities, so that outside text always shows as it is.
class HtmlText {
 public:
  static std::string escape(std::string_view text);
};

}  // namespace platform

#pragma once

#include <string>
#include <string_view>

namespace vlback {

// The old web escape rule the tweet intent's text is sent in: ASCII letters, digits and
// @ * _ + - . / stay; other characters up to code 255 become %XX; characters above 255
// become %uXXXX per UTF-16 unit. Input is UTF-8; a malformed byte is escaped as itself.
class LegacyEscape {
 public:
  static std::string escape(std::string_view utf8);
};

}  // namespace vlback

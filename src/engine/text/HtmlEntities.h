#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Character references of rich text: the common named ones and decimal or hexadecimal
// numeric ones.
class HtmlEntities {
 public:
  struct Decoded {
    std::string text;      // UTF-8
    std::size_t consumed;  // bytes of the reference, '&' to ';'
  };

  // Decodes the reference at the start of `input` (which begins with '&'); none when it
  // is not a well-formed reference, in which case the '&' stands for itself.
  static std::optional<Decoded> decodeAt(std::string_view input);

  // Every reference in `input` decoded; malformed ones are kept as written.
  static std::string decode(std::string_view input);
};

}  // namespace engine

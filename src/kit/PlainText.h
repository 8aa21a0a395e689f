#pragma once

#include <string>
#include <string_view>

namespace kit {

// A control's text as one line of plain words: what the focus report names it by and what
// a screen reader says.
class PlainText {
 public:
  // Tags of HTML text go (a line break tag leaving a space), entities are decoded, and
  // runs of blanks and line breaks become one space, none at the ends.
  static std::string of(std::string_view text, bool html);
};

}  // namespace kit

#pragma once

#include <string>
#include <string_view>

namespace kit {

// A control's text as its accessible name: plain (markup taken out and references
// decoded when it is HTML), on one line, one space between words.
std::string accessibleTextOf(std::string_view text, bool html);

}  // namespace kit

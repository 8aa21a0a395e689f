#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Appends the UTF-8 form of a code point; surrogates and values past U+10FFFF become
// U+FFFD.
void appendUtf8(std::string& out, std::uint32_t codepoint);

// A copy of `text` in which every byte sequence that is not well-formed UTF-8 is replaced
// by U+FFFD, so nothing downstream has to guess.
std::string sanitiseUtf8(std::string_view text);

}  // namespace engine

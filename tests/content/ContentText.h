#pragma once

#include <string>
#include <string_view>
#include <vector>

// Text helpers shared by the content tests.
namespace contenttest {

std::string lowered(std::string_view s);

// Pieces of s between occurrences of sep (all pieces kept, empty ones too).
std::vector<std::string> split(std::string_view s, std::string_view sep);

bool isWellFormedUtf8(std::string_view s);

// Number of code points of well-formed UTF-8 text.
std::size_t codePoints(std::string_view s);

// Every occurrence of needle in s.
std::size_t countOf(std::string_view s, std::string_view needle);

}  // namespace contenttest

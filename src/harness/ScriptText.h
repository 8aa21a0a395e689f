#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Result.h"

namespace harness {

// How a driver script's lines read: words, numbers and texts.
namespace script {

std::string trim(std::string_view text);
// A script writes a line break in a text as \n.
std::string unescape(const std::string& text);
// The blank-separated words of a text.
std::vector<std::string> words(const std::string& text);
// The first word and the rest of the line.
std::pair<std::string, std::string> splitFirst(const std::string& text);
// The parts between " | ", trimmed.
std::vector<std::string> splitBars(const std::string& text);
platform::Result<double> number(const std::string& text);
// A whole number written as one (7, not 7.5 or 7e0), within int's range.
platform::Result<int> wholeNumber(const std::string& text);
// Exactly count numbers, blank-separated.
platform::Result<std::vector<double>> numbers(const std::string& text, std::size_t count);

}  // namespace script

}  // namespace harness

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

// Telephone numbers in a text: runs of digits, single blanks allowed between groups,
// that start with 0 and have at least ten digits; each given as its digits alone.
// Telephone numbers as written, separators and all.
std::vector<std::string> phoneNumbersWritten(std::string_view s);
std::vector<std::string> phoneNumbersIn(std::string_view s);

}  // namespace contenttest

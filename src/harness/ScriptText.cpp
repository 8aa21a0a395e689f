/*
 * Cuts script lines into words and parts, and turns words into numbers. The text functions return
 * new strings, while the numeric ones refuse a text they can't use up completely and quote it in
 * the error.
 */
#include "harness/ScriptText.h"

#include <charconv>
#include <iterator>
#include <sstream>

namespace harness::script {

// Dropping \r lets scripts with Windows line ends work, as std::getline leaves it on the line.
std::string trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

std::string unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Other backslashes, including one at the very end, are copied unchanged.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

// Expects trimmed text, since a leading space would give an empty first word. "wait  500" gives
// "wait" and "500".
std::pair<std::string, std::string> splitFirst(const std::string& text) {
  const auto blank = text.find(' ');
  if (blank == std::string::npos) return {text, ""};
  return {text.substr(0, blank), trim(text.substr(blank + 1))};
}

std::vector<std::string> splitBars(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const auto bar = text.find(" | ", start);
    parts.push_back(trim(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
    if (bar == std::string::npos) return parts;
    // Skips the three characters of the separator: in "a | b" it is found at 1 and the next part
    // starts at 4. Empty text gives one empty part.
    start = bar + 3;
  }
}

platform::Result<double> number(const std::string& text) {
  try {
    std::size_t used = 0;
    const double value = std::stod(text, &used);
    // stod stops at the first character it can't use, so "12px" uses 2 of 4 and is refused. It
    // throws for text without a number or out of range, which ends in the same error.
    if (used == text.size()) return value;
  } catch (const std::exception&) {
  }
  return platform::Error{"not a number: \"" + text + "\""};
}

platform::Result<int> wholeNumber(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  // from_chars skips no blanks and takes no plus sign, so " 7" and "+7" are refused.
  const auto [used, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || used != end) {
    return platform::Error{"not a whole number: \"" + text + "\""};
  }
  return value;
}

platform::Result<std::vector<double>> numbers(const std::string& text, std::size_t count) {
  const auto parts = words(text);
  // The count is checked first, so too few or too many words are reported before a malformed one.
  if (parts.size() != count) return platform::Error{"takes " + std::to_string(count) + " numbers"};
  std::vector<double> values;
  for (const std::string& part : parts) {
    auto n = number(part);
    if (!n) return platform::Error{n.error()};
    values.push_back(n.value());
  }
  return values;
}

}  // namespace harness::script

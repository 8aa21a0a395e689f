/*
 * Byte-level helpers that take a view of the text and hand back new strings or counts, so no
 * result points into the input and no state is shared. The telephone functions form a chain:
 * phoneNumbersWritten finds the numbers with their separators, and phoneNumbersIn strips those
 * same results to digits, so both report the same numbers in the same order.
 */
#include "content/ContentText.h"

#include <cctype>

namespace contenttest {

std::string lowered(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// sep must not be empty, since an empty one is found at start every time and the loop would not
// advance. "a,,b" split at "," gives "a", "" and "b"; an empty text gives one empty piece.
std::vector<std::string> split(std::string_view s, std::string_view sep) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t at = s.find(sep); at != std::string_view::npos; at = s.find(sep, start)) {
    out.emplace_back(s.substr(start, at - start));
    start = at + sep.size();
  }
  out.emplace_back(s.substr(start));
  return out;
}

bool isWellFormedUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t length = c < 0x80           ? 1
                               : (c >> 5) == 0x6  ? 2
                               : (c >> 4) == 0xE  ? 3
                               : (c >> 3) == 0x1E ? 4
                                                  : 0;
    // Length 0 marks a byte that cannot begin a character (0x80 to 0xBF, or 0xF8 and above); the
    // second test catches a sequence cut short by the end of the text.
    if (length == 0 || i + length > s.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
    }
    i += length;
  }
  return true;
}

std::size_t codePoints(std::string_view s) {
  std::size_t n = 0;
  // Continuation bytes look like 10xxxxxx, so counting the others counts each character once.
  for (char c : s) n += (static_cast<unsigned char>(c) >> 6) != 0x2;
  return n;
}

std::size_t countOf(std::string_view s, std::string_view needle) {
  std::size_t n = 0;
  // Matches do not overlap: "aa" is counted once in "aaa". The needle must not be empty, or the
  // search would stay in place.
  for (std::size_t at = s.find(needle); at != std::string_view::npos; at = s.find(needle, at + needle.size()))
    ++n;
  return n;
}

std::vector<std::string> phoneNumbersWritten(std::string_view s) {
  const auto digit = [&](std::size_t i) {
    return i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]));
  };
  // The separators a number's groups may be written with: a space, or a no-break space
  // as a character or as the HTML reference.
  const auto separator = [&](std::size_t i) -> std::size_t {
    for (std::string_view sep :
         {std::string_view(" "), std::string_view("\xC2\xA0"), std::string_view("&nbsp;")}) {
      // A separator counts only when a digit follows it, so two blanks in a row end the number and
      // a trailing blank stays out of it.
      if (s.substr(i, sep.size()) == sep && digit(i + sep.size())) return sep.size();
    }
    return 0;
  };
  std::vector<std::string> out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '0' || (i > 0 && digit(i - 1))) continue;
    std::size_t digits = 0;
    std::size_t j = i;
    while (j < s.size()) {
      if (digit(j)) {
        ++digits;
        ++j;
      } else if (const std::size_t n = separator(j)) {
        j += n;
      } else {
        break;
      }
    }
    if (digits >= 10) out.emplace_back(s.substr(i, j - i));
    // The character at j is not a digit, so the loop's own step past it cannot skip the start of
    // another number.
    i = j;
  }
  return out;
}

std::vector<std::string> phoneNumbersIn(std::string_view s) {
  std::vector<std::string> out;
  for (const std::string& written : phoneNumbersWritten(s)) {
    std::string digits;
    for (char c : written) {
      if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    }
    out.push_back(digits);
  }
  return out;
}

}  // namespace contenttest

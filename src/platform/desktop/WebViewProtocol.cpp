/*
 * Turns a word and its fields into one line and back: "decide" with "7" and "allow" becomes
 * "decide 7 allow" and a line feed.
 */
#include "platform/desktop/WebViewProtocol.h"

#include "platform/UrlEncoding.h"

namespace platform {

// The word is not encoded, so it must hold no blank or line break itself.
std::string WebViewProtocol::line(std::string_view word, const std::vector<std::string>& fields) {
  std::string out(word);
  for (const std::string& field : fields) {
    out += ' ';
    out += percentEncode(field);
  }
  out += '\n';
  return out;
}

std::optional<std::vector<std::string>> WebViewProtocol::parse(std::string_view line) {
  // The caller has already cut off the line feed.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::vector<std::string> parts;
  while (true) {
    const auto blank = line.find(' ');
    auto decoded = percentDecode(line.substr(0, blank));
    if (!decoded) return std::nullopt;
    parts.push_back(std::move(decoded).value());
    if (blank == std::string_view::npos) break;
    line.remove_prefix(blank + 1);
  }
  if (parts.front().empty()) return std::nullopt;
  return parts;
}

}  // namespace platform

/*
 * Checks an address by the text before its first colon, lower-cased and matched against a fixed
 * list, then by the least the rest must contain. It does not parse further.
 */
#include "platform/UrlOpener.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace platform {

bool UrlOpener::isAllowed(std::string_view url) {
  const auto colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  std::string scheme(url.substr(0, colon));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  constexpr std::array<std::string_view, 4> allowed = {"http", "https", "tel", "mailto"};
  if (std::find(allowed.begin(), allowed.end(), scheme) == allowed.end()) return false;
  // http(s) needs a host part; tel and mailto need something after the colon.
  std::string_view rest = url.substr(colon + 1);
  if (scheme == "http" || scheme == "https") return rest.starts_with("//") && rest.size() > 2;
  return !rest.empty();
}

}  // namespace platform

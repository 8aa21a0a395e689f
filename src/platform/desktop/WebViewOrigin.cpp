#include "platform/desktop/WebViewOrigin.h"

namespace platform {

namespace {

std::string lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

std::string WebViewOrigin::of(std::string_view url) {
  const std::size_t colon = url.find("://");
  if (colon == std::string_view::npos) return {};
  const std::string scheme = lowered(url.substr(0, colon));
  if (scheme != "http" && scheme != "https") return {};
  std::string_view authority = url.substr(colon + 3);
  authority = authority.substr(0, authority.find_first_of("/?#"));
  // A user part is no part of the origin, and the map address never has one.
  if (authority.empty() || authority.find('@') != std::string_view::npos) return {};
  std::string_view host = authority;
  std::string_view port;
  const std::size_t portColon = authority.rfind(':');
  // A ']' after the last colon means that colon lies inside an IPv6 literal: [::1] has no port,
  // while [::1]:8080 splits into [::1] and 8080.
  if (portColon != std::string_view::npos && authority.find(']', portColon) == std::string_view::npos) {
    host = authority.substr(0, portColon);
    port = authority.substr(portColon + 1);
  }
  if (host.empty()) return {};
  for (const char c : port) {
    if (c < '0' || c > '9') return {};
  }
  while (port.size() > 1 && port.front() == '0') port.remove_prefix(1);
  if (port.empty()) port = scheme == "http" ? "80" : "443";
  return scheme + "://" + lowered(host) + ":" + std::string(port);
}

}  // namespace platform

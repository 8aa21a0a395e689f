/*
 * Decides by scheme which Address check a URL has to pass before it may be opened; a scheme
 * outside the four is refused.
 */
#include "platform/UrlOpener.h"

#include "platform/Address.h"

namespace platform {

namespace {

// Only text is lowered, so prefix must be in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool UrlOpener::isAllowed(std::string_view url) {
  if (startsWithNoCase(url, "http:") || startsWithNoCase(url, "https:")) return Address::isWebAddress(url);
  // 7 is the length of "mailto:".
  if (startsWithNoCase(url, "mailto:")) return Address::isMailbox(url.substr(7));
  if (startsWithNoCase(url, "tel:")) return Address::isPhoneNumber(url.substr(4));
  return false;
}

}  // namespace platform

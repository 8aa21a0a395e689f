/*
 * Judges addresses by their characters alone, with no lookup and no decoding. splitWeb cuts a web
 * address into views of the caller's text, and isAuthority then checks host and port. Both
 * isWebAddress and forLog go through this pair, so the log quotes an address in parts only when
 * its authority passes. Mailboxes share isHostName for their domain.
 */
#include "platform/Address.h"

#include <cstddef>

#include "platform/Log.h"

namespace platform {

namespace {

constexpr std::size_t MAX_LOGGED_PATH = 120;
constexpr std::size_t MAX_MAILBOX = 254;
constexpr std::size_t MAX_LOCAL_PART = 64;

char lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only the text is lowered, so the prefix must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (lower(text[i]) != prefix[i]) return false;
  }
  return true;
}

bool isAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Printable ASCII without the blank.
bool isVisible(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u > 0x20 && u < 0x7F;
}

// Labels of letters, digits and inner hyphens, joined by single dots.
bool isHostName(std::string_view host) {
  if (host.empty() || host.size() > 253) return false;
  std::size_t label = 0;
  // Runs one step past the end so that the last label is closed like those before a dot; "a."
  // fails there with a label of length 0.
  for (std::size_t i = 0; i <= host.size(); ++i) {
    if (i == host.size() || host[i] == '.') {
      // The empty label has to be refused first: for ".a" i is 0 here, and host[i - 1] would read
      // outside the view.
      if (label == 0 || label > 63) return false;
      if (host[i - 1] == '-' || host[i - label] == '-') return false;
      label = 0;
    } else if (isAlnum(host[i]) || host[i] == '-') {
      ++label;
    } else {
      return false;
    }
  }
  return true;
}

bool isIpv6Literal(std::string_view host) {
  if (host.size() < 4 || host.front() != '[' || host.back() != ']') return false;
  for (const char c : host.substr(1, host.size() - 2)) {
    if (!(isDigit(c) || (lower(c) >= 'a' && lower(c) <= 'f') || c == ':' || c == '.')) return false;
  }
  return true;
}

struct WebParts {
  std::string_view scheme;     // "http" or "https", as written
  std::string_view authority;  // host[:port]
  std::string_view path;       // from the first '/' up to '?' or '#'
};

std::optional<WebParts> splitWeb(std::string_view url) {
  std::size_t schemeLength = 0;
  if (startsWithNoCase(url, "https://")) {
    schemeLength = 5;
  } else if (startsWithNoCase(url, "http://")) {
    schemeLength = 4;
  } else {
    return std::nullopt;
  }
  const std::string_view rest = url.substr(schemeLength + 3);
  const std::size_t end = rest.find_first_of("/?#");
  WebParts parts{url.substr(0, schemeLength), rest.substr(0, end), {}};
  if (end != std::string_view::npos && rest[end] == '/') {
    const std::string_view tail = rest.substr(end);
    parts.path = tail.substr(0, tail.find_first_of("?#"));
  }
  return parts;
}

bool isAuthority(std::string_view authority) {
  // A user part ("bank.example@elsewhere") shows one host and opens another.
  if (authority.find('@') != std::string_view::npos) return false;
  std::string_view host = authority;
  const std::size_t colon = authority.rfind(':');
  // A ']' after the last colon means the colon belongs to an IPv6 literal: "[::1]" is all host,
  // while "[::1]:8080" splits into "[::1]" and port "8080".
  if (colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos) {
    const std::string_view port = authority.substr(colon + 1);
    if (port.empty() || port.size() > 5) return false;
    for (const char c : port) {
      if (!isDigit(c)) return false;
    }
    host = authority.substr(0, colon);
  }
  return isIpv6Literal(host) || isHostName(host);
}

bool isAtext(char c) {
  // The unquoted characters of a mailbox's local part, less those that mean something
  // in a mailto address ('?', '&', '%', '=', '#', '/') or to a shell ('`', '|', '{', '}').
  if (isAlnum(c)) return true;
  for (const char allowed : std::string_view("!$'*+-^_~")) {
    if (c == allowed) return true;
  }
  return false;
}
}  // namespace

bool Address::isWebAddress(std::string_view url) {
  // Covers the path, query and fragment too, which isAuthority never sees.
  for (const char c : url) {
    if (!isVisible(c) || c == '\\') return false;
  }
  const auto parts = splitWeb(url);
  return parts && isAuthority(parts->authority);
}

bool Address::isMailbox(std::string_view mailbox) {
  if (mailbox.size() > MAX_MAILBOX) return false;
  const std::size_t at = mailbox.find('@');
  if (at == std::string_view::npos || mailbox.find('@', at + 1) != std::string_view::npos) return false;
  const std::string_view local = mailbox.substr(0, at);
  const std::string_view domain = mailbox.substr(at + 1);
  if (local.empty() || local.size() > MAX_LOCAL_PART || local.front() == '.' || local.back() == '.' ||
      local.find("..") != std::string_view::npos)
    return false;
  for (const char c : local) {
    if (!isAtext(c) && c != '.') return false;
  }
  // A mail domain has at least two labels.
  return domain.find('.') != std::string_view::npos && isHostName(domain);
}

// The mailbox is joined on unencoded, which rests on isAtext refusing '?', '&' and '%', the
// characters that would start header fields or escapes.
std::optional<std::string> Address::mailto(std::string_view mailbox) {
  if (!isMailbox(mailbox)) return std::nullopt;
  return "mailto:" + std::string(mailbox);
}

// Punctuation alone, or an empty text, is refused because at least one digit must be seen; the
// limit of 40 counts the punctuation too.
bool Address::isPhoneNumber(std::string_view number) {
  bool digit = false;
  for (const char c : number) {
    if (isDigit(c)) {
      digit = true;
    } else if (c != '+' && c != '-' && c != '.' && c != '(' && c != ')') {
      return false;
    }
  }
  return digit && number.size() <= 40;
}

std::string Address::forLog(std::string_view url) {
  if (const auto parts = splitWeb(url); parts && isAuthority(parts->authority)) {
    // Scheme and authority need no escaping: isAuthority has let through only letters, digits,
    // '-', '.', ':' and brackets. The path is unchecked at this point, so it is escaped below.
    std::string out = std::string(parts->scheme) + "://" + std::string(parts->authority);
    std::string_view path = parts->path;
    // Cut before escaping, so that no escape sequence is split; the limit therefore counts raw
    // path bytes.
    if (path.size() > MAX_LOGGED_PATH) path = path.substr(0, MAX_LOGGED_PATH);
    out += Log::escape(path);
    if (path.size() < parts->path.size()) out += "...";
    if (url.find_first_of("?#") != std::string_view::npos) out += " (query left out)";
    return out;
  }
  const std::size_t colon = url.find(':');
  std::string scheme;
  if (colon != std::string_view::npos && colon > 0 && colon <= 10) {
    for (const char c : url.substr(0, colon)) {
      if (!isAlnum(c) && c != '+' && c != '-' && c != '.') {
        scheme.clear();
        break;
      }
      scheme += lower(c);
    }
  }
  return (scheme.empty() ? std::string("an address") : "a " + scheme + " address") + " of " +
         std::to_string(url.size()) + " bytes";
}

}  // namespace platform

/*
 * Percent-encodes text for use in a URL, reverses it, and builds query strings. withQuery() relies
 * on encodeQuery(), which passes names and values through percentEncode() before joining them, so
 * an '&' or '=' inside a value cannot split the pair.
 */
#include "platform/UrlEncoding.h"

namespace platform {

namespace {

bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

}  // namespace

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string percentEncode(std::string_view text) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    // Unsigned, so that c >> 4 stays within 0 to 15: byte 0xE9 gives %E9, where a negative char
    // would index outside HEX.
    const auto c = static_cast<unsigned char>(ch);
    if (isUnreserved(c)) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      out.push_back(HEX[c >> 4]);
      out.push_back(HEX[c & 0x0F]);
    }
  }
  return out;
}

Result<std::string> percentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out.push_back(text[i]);
      continue;
    }
    // A missing digit counts as -1 like a wrong one, so "%4" at the end fails.
    const int high = i + 1 < text.size() ? hexValue(text[i + 1]) : -1;
    const int low = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
    if (high < 0 || low < 0) {
      return Error{"malformed percent-encoding at offset " + std::to_string(i)};
    }
    out.push_back(static_cast<char>(high * 16 + low));
    // Skips the two digits; the loop steps over the '%'.
    i += 2;
  }
  return out;
}

std::string encodeQuery(const QueryParams& query) {
  std::string out;
  for (const auto& [name, value] : query) {
    if (!out.empty()) out.push_back('&');
    out += percentEncode(name);
    out.push_back('=');
    out += percentEncode(value);
  }
  return out;
}

std::string withQuery(const std::string& url, const QueryParams& query) {
  // Avoids a bare '?' at the end.
  if (query.empty()) return url;
  const char separator = url.find('?') == std::string::npos ? '?' : '&';
  return url + separator + encodeQuery(query);
}

}  // namespace platform

#pragma once

#include <string>
#include <string_view>

#include "platform/HttpClient.h"
#include "platform/Result.h"

namespace platform {

// Percent-encoding of one URL component: every byte but the unreserved ones
// (A-Z a-z 0-9 - . _ ~) becomes %XX, so a blank is %20 and UTF-8 text is encoded byte
// by byte.
std::string percentEncode(std::string_view text);

// The value of one hexadecimal digit, either case; -1 for any other character.
int hexValue(char c);

// The reverse. A '%' not followed by two hexadecimal digits is an error rather than
// being passed through, so that a mangled address is noticed. '+' stays '+'.
Result<std::string> percentDecode(std::string_view text);

// name=value&name=value, each name and value percent-encoded.
std::string encodeQuery(const QueryParams& query);

// The URL with the encoded query appended after '?' (or '&' when it has one already).
std::string withQuery(const std::string& url, const QueryParams& query);

}  // namespace platform

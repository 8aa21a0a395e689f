#pragma once

#include <string>
#include <string_view>

namespace platform {

// The origin the map view is held to: scheme, host and port of an http(s) address, in
// one comparable form ("http://127.0.0.1:8088"), with the default port written out and
// scheme and host in lower case.
class WebViewOrigin {
 public:
  // Empty for anything that is not an absolute http or https address with a host, so no
  // other scheme (data:, file:, about:, blob:, javascript:) ever matches a map origin.
  static std::string of(std::string_view url);
};

}  // namespace platform

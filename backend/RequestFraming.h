#pragma once

#include <cstddef>
#include <string_view>

#include "HttpLimits.h"

namespace backend {

// Where the first request in a connection's bytes ends, found before any worker is
// given it: the header up to its blank line, then Content-Length bytes of body. Only
// what framing needs is read; the HTTP library parses the request itself.
struct RequestFraming {
  enum class State { Incomplete, Complete, Refused };
  State state = State::Incomplete;
  std::size_t length = 0;        // Complete: bytes of the request, header and body
  int status = 0;                // Refused: the HTTP status to answer with
  bool expectsContinue = false;  // the header is in, the body awaits "100 Continue"

  static RequestFraming of(std::string_view bytes, const HttpLimits& limits);
};

}  // namespace backend

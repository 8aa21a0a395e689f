/*
 * Decides from the bytes received so far whether a request is complete, still arriving or to be
 * refused, keeping no state between calls: each call starts again at the first byte. Size limits
 * are applied as early as the bytes allow, so an oversized request is refused without waiting for
 * its end.
 */
#include "RequestFraming.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace backend {

namespace {

bool sameWord(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

RequestFraming refused(int status) {
  RequestFraming f;
  f.state = RequestFraming::State::Refused;
  f.status = status;
  return f;
}

}  // namespace

RequestFraming RequestFraming::of(std::string_view bytes, const HttpLimits& limits) {
  const std::size_t lineEnd = bytes.find("\r\n");
  // Without a line end yet, the bytes so far are measured instead. With the default limit, a first
  // line of up to 8192 + 32 = 8224 bytes passes.
  if ((lineEnd == std::string_view::npos ? bytes.size() : lineEnd) > limits.maxUriBytes + 32)
    return refused(414);
  const std::size_t blank = bytes.find("\r\n\r\n");
  if (blank == std::string_view::npos) {
    if (bytes.size() > limits.maxHeaderBytes) return refused(431);
    return {};
  }
  const std::size_t headerLength = blank + 4;
  if (headerLength > limits.maxHeaderBytes) return refused(431);

  bool haveLength = false;
  std::size_t bodyLength = 0;
  bool expectsContinue = false;
  // Keeps the last header's own line break, so every find in the loop succeeds. With no headers,
  // blank equals lineEnd and rest is empty.
  std::string_view rest = bytes.substr(lineEnd + 2, blank + 2 - (lineEnd + 2));
  while (!rest.empty()) {
    const std::size_t end = rest.find("\r\n");
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end + 2);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string_view name = line.substr(0, colon);
    const std::string_view value = trimmed(line.substr(colon + 1));
    if (sameWord(name, "Transfer-Encoding")) {
      // Only a stated length lets the body be bounded before it is read.
      return refused(411);
    } else if (sameWord(name, "Content-Length")) {
      // Eighteen digits always fit in 64 bits, so stoull cannot throw and adding headerLength
      // cannot wrap.
      if (value.empty() || value.size() > 18 ||
          !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return refused(400);
      const std::size_t n = std::stoull(std::string(value));
      // Repeated lengths are accepted only if they agree, since the request's end must be
      // unambiguous.
      if (haveLength && n != bodyLength) return refused(400);
      haveLength = true;
      bodyLength = n;
    } else if (sameWord(name, "Expect")) {
      expectsContinue = sameWord(value, "100-continue");
    }
  }
  if (bodyLength > limits.maxBodyBytes) return refused(413);
  RequestFraming f;
  if (bytes.size() < headerLength + bodyLength) {
    f.expectsContinue = expectsContinue && bodyLength > 0;
    return f;
  }
  f.state = State::Complete;
  // Bytes beyond this length are not part of the request and are left to the caller.
  f.length = headerLength + bodyLength;
  return f;
}

}  // namespace backend

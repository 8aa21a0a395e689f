// Where requests end in a connection's bytes before a worker is given them, and which are
// refused on their header alone; and the UTF-8 check every parameter passes.
#include <gtest/gtest.h>

#include <string>

#include "RequestFraming.h"
#include "Utf8.h"

namespace {

using backend::RequestFraming;
using State = RequestFraming::State;

}  // namespace

// Small limits keep the inputs short. Several refusals come before the request is complete: a body
// declared as 11 bytes against a limit of 10 gets 413 before any of it arrives, and an endless
// request line gets 414 without its line break.
TEST(RequestFraming, FindsTheEndOrTheReasonToRefuse) {
  backend::HttpLimits limits;
  limits.maxBodyBytes = 10;
  limits.maxHeaderBytes = 200;
  limits.maxUriBytes = 100;
  const std::string get = "GET / HTTP/1.1\r\nHost: a\r\n\r\n";
  const struct {
    std::string bytes;
    State state;
    // The whole request's length for Complete and the HTTP status for Refused; for Incomplete it
    // is not checked. The length stops before any following request: 17 bytes of request line, 21
    // of header, 2 of blank line and 4 of body make 44, leaving out "GET".
    std::size_t lengthOrStatus;
  } cases[] = {
      {get, State::Complete, get.size()},
      {get + "GET /next", State::Complete, get.size()},  // a second request behind it
      {"GET / HTTP/1.1\r\nHost: a\r\n", State::Incomplete, 0},
      {"POST / HTTP/1.1\r\ncontent-length: 4\r\n\r\nab", State::Incomplete, 0},
      {"POST / HTTP/1.1\r\nContent-Length:  4 \r\n\r\nabcdGET", State::Complete, 44},
      {"POST / HTTP/1.1\r\nContent-Length: 11\r\n\r\n", State::Refused, 413},
      {"POST / HTTP/1.1\r\nContent-Length: 99999999999999999999\r\n\r\n", State::Refused, 400},
      {"POST / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", State::Refused, 400},
      {"POST / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n", State::Refused, 400},
      {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", State::Refused, 411},
      {"GET /" + std::string(200, 'a'), State::Refused, 414},
      {"GET / HTTP/1.1\r\nX: " + std::string(200, 'a'), State::Refused, 431},
      {"GET / HTTP/1.1\r\nX: " + std::string(190, 'a') + "\r\n\r\n", State::Refused, 431},
  };
  for (const auto& c : cases) {
    const RequestFraming f = RequestFraming::of(c.bytes, limits);
    EXPECT_EQ(f.state, c.state) << c.bytes;
    if (c.state == State::Complete) {
      EXPECT_EQ(f.length, c.lengthOrStatus) << c.bytes;
    } else if (c.state == State::Refused) {
      EXPECT_EQ(static_cast<std::size_t>(f.status), c.lengthOrStatus) << c.bytes;
    }
  }
  // The three body bytes are absent on purpose: a client sending this header may hold them back
  // until told to continue, so the flag has to be set from the header alone.
  EXPECT_TRUE(
      RequestFraming::of("POST / HTTP/1.1\r\nContent-Length: 3\r\nExpect: 100-continue\r\n\r\n", limits)
          .expectsContinue);
}

// The bad inputs sit at the edges of the encoding: C0 AF and E0 80 AF both spell 2F in too many
// bytes, ED A0 80 would be U+D800, and F4 90 80 80 would be U+110000, one past the last code
// point. E2 82 is the euro sign without its third byte.
TEST(Utf8, TellsWellFormedTextFromEveryKindOfBadByte) {
  const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"", true},
      {"SE1 5DQ", true},
      {"Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", true},
      {"\xF4\x8F\xBF\xBF", true},   // U+10FFFF
      {"SE1\xFF", false},           // never a UTF-8 byte
      {"\x80", false},              // a continuation alone
      {"\xC3", false},              // cut short
      {"\xC0\xAF", false},          // overlong "/"
      {"\xE0\x80\xAF", false},      // overlong, three bytes
      {"\xED\xA0\x80", false},      // a surrogate
      {"\xF4\x90\x80\x80", false},  // past U+10FFFF
      {"\xE2\x82", false},
  };
  for (const auto& c : cases) EXPECT_EQ(backend::isUtf8(c.text), c.valid) << c.text;
}

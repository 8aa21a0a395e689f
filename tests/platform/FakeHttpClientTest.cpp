/*
 * Checks the in-memory HTTP client that other tests rely on: which canned reply a request gets,
 * when it arrives and how it is cancelled. Replies are registered by address, a request returns a
 * handle, and the callback runs only once the timer queue fires. The handle has to be kept,
 * because destroying it cancels the request.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ManualClock.h"
#include "platform/TimerQueue.h"
#include "platform/testing/FakeHttpClient.h"

using platform::FakeHttpClient;
using platform::HttpReply;
using platform::HttpRequest;

namespace {

struct FakeHttpFixture : ::testing::Test {
  platform::ManualClock clock;
  platform::TimerQueue timers{clock};
  FakeHttpClient http{timers};
  std::vector<HttpReply> replies;

  // The callback captures the fixture and appends to `replies`, so the order of delivery can be
  // checked too.
  FakeHttpClient::Callback collect() {
    return [this](const HttpReply& reply) { replies.push_back(reply); };
  }
};

}  // namespace

TEST_F(FakeHttpFixture, RepliesArriveLaterThroughTheTimerQueueNeverInsideTheCall) {
  http.setBaseUrl("https://api.example/");
  // A relative path is joined to the base address, which is why the request below asks for the
  // full address and still finds it.
  http.serve("cached/notification.json", R"({"uid":3})");
  auto request = http.get("https://api.example/cached/notification.json", {}, collect());
  EXPECT_TRUE(replies.empty());
  EXPECT_FALSE(request->finished());
  EXPECT_EQ(http.inFlight(), 1u);
  timers.fireDue();
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].status, 200);
  EXPECT_EQ(replies[0].body, R"({"uid":3})");
  EXPECT_TRUE(request->finished());
  EXPECT_EQ(http.inFlight(), 0u);
}

TEST_F(FakeHttpFixture, LatencyHoldsTheReplyBack) {
  http.setLatencyMs(500);
  http.serve("https://h/x", "ok");
  auto request = http.postForm("https://h/x", collect());
  // With a latency of 500 ms, nothing may arrive at 499 and the reply is due at exactly 500.
  clock.advance(499);
  EXPECT_TRUE(replies.empty());
  clock.advance(1);
  ASSERT_EQ(replies.size(), 1u);
}

// The query value "N1 9GU" is encoded as "N1%209GU" and matches the entry with that query. "E1"
// has no such entry and falls back to the one for the bare path. An address that was never served
// ends in a transport error.
TEST_F(FakeHttpFixture, MatchesExactQueryFirstThenPathAndRefusesTheUnserved) {
  http.setBaseUrl("https://h/");
  http.serve("p.php", "any query");
  http.serve("p.php?postcode=N1%209GU", "that postcode");
  http.serveError("down", "Timeout was reached");
  auto a = http.get("https://h/p.php", {{"postcode", "N1 9GU"}}, collect());
  auto b = http.get("https://h/p.php", {{"postcode", "E1"}}, collect());
  auto c = http.get("https://h/down", {}, collect());
  auto d = http.get("https://elsewhere/", {}, collect());
  timers.fireDue();
  ASSERT_EQ(replies.size(), 4u);
  EXPECT_EQ(replies[0].body, "that postcode");
  EXPECT_EQ(replies[1].body, "any query");
  EXPECT_EQ(replies[2].error, "Timeout was reached");
  EXPECT_EQ(replies[3].error, FakeHttpClient::REFUSED);
  EXPECT_FALSE(replies[3].transportOk());
  // Every request is recorded in call order, the failing ones included, and an empty query adds no
  // question mark.
  EXPECT_EQ(http.requests(), (std::vector<std::string>{"GET https://h/p.php?postcode=N1%209GU",
                                                       "GET https://h/p.php?postcode=E1",
                                                       "GET https://h/down", "GET https://elsewhere/"}));
}

TEST_F(FakeHttpFixture, DestroyingTheHandleCancelsAndTheCallbackMayDropItsOwnHandle) {
  http.serve("https://h/x", "ok");
  auto cancelled = http.get("https://h/x", {}, collect());
  cancelled.reset();
  std::unique_ptr<HttpRequest> self;
  self = http.get("https://h/x", {}, [&](const HttpReply& reply) {
    // The handle goes first and the reply is read afterwards, so the client must keep both the
    // reply and the callback alive until the callback returns.
    self.reset();
    replies.push_back(reply);
  });
  timers.fireDue();
  // The single reply is from the second request; the one cancelled before the queue fired adds
  // nothing.
  EXPECT_EQ(replies.size(), 1u);
  EXPECT_EQ(self, nullptr);
  EXPECT_EQ(http.inFlight(), 0u);
}

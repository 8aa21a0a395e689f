/*
 * Answers HTTP requests from a table of served addresses, then from an optional responder, and
 * otherwise with a refusal. The reply is chosen when the request starts and waits in a timer for
 * the latency, so a later serve() does not alter a request already under way. Client and requests
 * share one counter, which tells how many requests are still pending.
 */
#include "platform/testing/FakeHttpClient.h"

#include <utility>

#include "platform/UrlEncoding.h"

namespace platform {

namespace {

class FakeRequest final : public HttpRequest {
 public:
  FakeRequest(TimerQueue& timers, std::int64_t latencyMs, HttpReply reply, HttpClient::Callback done,
              std::shared_ptr<std::size_t> inFlight)
      : inFlight_(std::move(inFlight)) {
    ++*inFlight_;
    timer_ = timers.once(latencyMs, [this, reply = std::move(reply), done = std::move(done)] {
      // The callback may destroy this request: touch nothing of it afterwards.
      finish();
      // The request is already marked finished and uncounted here, so a callback that reads
      // finished() or inFlight() sees it as done.
      if (done) done(reply);
    });
  }
  ~FakeRequest() override { finish(); }

  bool finished() const override { return finished_; }

 private:
  // Runs from both the timer and the destructor; the flag makes sure the shared counter drops once
  // per request, whether it completed or was abandoned early.
  void finish() {
    if (finished_) return;
    finished_ = true;
    --*inFlight_;
  }

  std::shared_ptr<std::size_t> inFlight_;
  bool finished_ = false;
  Timer timer_;
};

}  // namespace

FakeHttpClient::FakeHttpClient(TimerQueue& timers) : timers_(timers) {}

// The base address is applied when an address is served, so changing it later does not move
// entries already in the table. Requests are looked up by the URL they were given, without this
// step.
std::string FakeHttpClient::resolve(const std::string& pathOrUrl) const {
  if (pathOrUrl.find("://") != std::string::npos) return pathOrUrl;
  return baseUrl_ + pathOrUrl;
}

void FakeHttpClient::serve(const std::string& pathOrUrl, std::string body, int status) {
  served_.insert_or_assign(resolve(pathOrUrl), HttpReply{status, std::move(body), {}});
}

void FakeHttpClient::serveError(const std::string& pathOrUrl, std::string error) {
  // A transport error is a reply with status 0 and an error text. It replaces an earlier reply for
  // the same address.
  served_.insert_or_assign(resolve(pathOrUrl), HttpReply{0, {}, std::move(error)});
}

std::size_t FakeHttpClient::inFlight() const {
  return *inFlight_;
}

HttpReply FakeHttpClient::replyFor(const std::string& method, const std::string& url) const {
  if (auto exact = served_.find(url); exact != served_.end()) return exact->second;
  if (auto path = served_.find(url.substr(0, url.find('?'))); path != served_.end()) return path->second;
  if (responder_) {
    if (std::optional<HttpReply> reply = responder_(method, url)) return *reply;
  }
  return HttpReply{0, {}, REFUSED};
}

std::unique_ptr<HttpRequest> FakeHttpClient::start(const std::string& method, const std::string& url,
                                                   Callback done) {
  requests_.push_back(method + " " + url);
  return std::make_unique<FakeRequest>(timers_, latencyMs_, replyFor(method, url), std::move(done),
                                       inFlight_);
}

std::unique_ptr<HttpRequest> FakeHttpClient::get(const std::string& url, const QueryParams& query,
                                                 Callback done) {
  return start("GET", withQuery(url, query), std::move(done));
}

std::unique_ptr<HttpRequest> FakeHttpClient::postForm(const std::string& url, Callback done) {
  return start("POST", url, std::move(done));
}

}  // namespace platform

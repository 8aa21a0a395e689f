#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/HttpClient.h"
#include "platform/TimerQueue.h"

namespace platform {

// A web service scripted by the test. Replies come through the timer queue after the
// latency (0 ms: on the next fireDue), never inside get/postForm. An address that is
// not served fails as a refused connection would.
class FakeHttpClient final : public HttpClient {
 public:
  static constexpr const char* REFUSED = "Couldn't connect to server";

  explicit FakeHttpClient(TimerQueue& timers);

  // Paths given to serve() are relative to this (unless they hold "://").
  void setBaseUrl(std::string baseUrl) { baseUrl_ = std::move(baseUrl); }
  void setLatencyMs(std::int64_t ms) { latencyMs_ = ms; }

  // Answers requests for the address. Without a '?', the address matches whatever
  // query a request carries; with one, only that exact query (encoded) matches, and
  // it is preferred.
  void serve(const std::string& pathOrUrl, std::string body, int status = 200);
  // Requests for the address end with this transport error.
  void serveError(const std::string& pathOrUrl, std::string error);
  // Asked for every request that no served address matches, before it is refused: a
  // whole service played in-process. Nothing (std::nullopt) refuses it.
  using Responder =
      std::function<std::optional<HttpReply>(const std::string& method, const std::string& url)>;
  void setResponder(Responder responder) { responder_ = std::move(responder); }

  // Every request so far, as "METHOD URL BODY" (URL with its encoded query; the body
  // and its blank left out when empty).
  const std::vector<std::string>& requests() const { return requests_; }
  void clearRequests() { requests_.clear(); }
  // Requests whose callback is still to run.
  std::size_t inFlight() const;

  [[nodiscard]] std::unique_ptr<HttpRequest> get(const std::string& url, const QueryParams& query,
                                                 Callback done) override;
  [[nodiscard]] std::unique_ptr<HttpRequest> postForm(const std::string& url, Callback done) override;

 private:
  std::unique_ptr<HttpRequest> start(const std::string& method, const std::string& url, Callback done);
  std::string resolve(const std::string& pathOrUrl) const;
  HttpReply replyFor(const std::string& method, const std::string& url) const;

  TimerQueue& timers_;
  std::string baseUrl_;
  std::int64_t latencyMs_ = 0;
  std::map<std::string, HttpReply> served_;
  Responder responder_;
  std::vector<std::string> requests_;
  std::shared_ptr<std::size_t> inFlight_ = std::make_shared<std::size_t>(0);
};

}  // namespace platform

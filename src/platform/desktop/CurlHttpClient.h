#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/HttpClient.h"
#include "platform/MainLoop.h"
#include "platform/Result.h"
#include "platform/Subscription.h"

namespace platform {

// Web requests on libcurl's multi interface. A request begins in the main loop's
// network step after the call that made it; from then on the loop watches the sockets
// libcurl names and keeps its timer, and a reply reaches its callback in the frame that
// finds it ready, so the loop sleeps while a transfer waits on the network. TLS peers are
// verified, at most five redirects are followed, only to http and https, and only to
// https when the request was made over https; a reply over the size cap fails as a
// transport error.
class CurlHttpClient final : public HttpClient {
 public:
  struct Options {
    std::int64_t connectTimeoutMs = 10'000;
    std::int64_t totalTimeoutMs = 30'000;
    std::size_t maxReplyBytes = 4 * 1024 * 1024;
    std::string userAgent = "vlback";
  };

  explicit CurlHttpClient(MainLoop& loop);
  CurlHttpClient(MainLoop& loop, Options options);
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;
  void setTotalTimeoutMs(std::int64_t ms) { options_.totalTimeoutMs = ms; }
  void setMaxReplyBytes(std::size_t bytes) { options_.maxReplyBytes = bytes; }
  // The certificate authorities to trust (a PEM file) in place of the system's.
  void setCertificateAuthorities(std::string pemFile) { caFile_ = std::move(pemFile); }
  const Options& options() const { return options_; }

  [[nodiscard]] std::unique_ptr<HttpRequest> get(const std::string& url, const QueryParams& query,
                                                 Callback done) override;
  [[nodiscard]] std::unique_ptr<HttpRequest> postForm(const std::string& url, Callback done) override;

  // Transfers under way (or finished and not yet delivered).
  std::size_t inFlight() const;

  struct Shared;

 private:
  std::unique_ptr<HttpRequest> start(const std::string& url, bool post, Callback done);
  bool drive();

  MainLoop& loop_;
  Options options_;
  std::string caFile_;  // empty: the system's
  std::shared_ptr<Shared> shared_;
  Subscription step_;
};

}  // namespace platform

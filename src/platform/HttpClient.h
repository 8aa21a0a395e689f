#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// What a web request ended with: the reply (any HTTP status) or a transport error
// (refused, time-out, TLS failure, reply over the size cap, ...).
struct HttpReply {
  int status = 0;
  std::string body;
  std::string error;  // empty when a reply arrived

  bool transportOk() const { return error.empty(); }
};

using QueryParams = std::vector<std::pair<std::string, std::string>>;

// A request under way. Destroying the handle cancels it: its callback never runs.
class HttpRequest {
 public:
  virtual ~HttpRequest() = default;
  virtual bool finished() const = 0;
};

// Web requests driven by the main loop; callbacks arrive on the loop's thread, never
// from inside the call that started the request.
class HttpClient {
 public:
  using Callback = std::function<void(const HttpReply&)>;

  virtual ~HttpClient() = default;

  // GET url?name=value&..., each name and value percent-encoded.
  [[nodiscard]] virtual std::unique_ptr<HttpRequest> get(const std::string& url, const QueryParams& query,
                                                         Callback done) = 0;
  // POST with an empty form body (application/x-www-form-urlencoded).
  [[nodiscard]] virtual std::unique_ptr<HttpRequest> postForm(const std::string& url, Callback done) = 0;
};

}  // namespace platform

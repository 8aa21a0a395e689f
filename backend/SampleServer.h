#pragma once

#include <memory>
#include <string>

#include "HttpLimits.h"
#include "SampleService.h"

namespace backend {

class BoundedHttpServer;

// The directory service over HTTP, answering on threads of its own until stopped or
// destroyed.
class SampleServer {
 public:
  SampleServer();
  explicit SampleServer(SampleService service, HttpLimits limits = {});
  ~SampleServer();
  SampleServer(const SampleServer&) = delete;
  SampleServer& operator=(const SampleServer&) = delete;

  // Binds the numeric address (port 0: a free one) and starts answering; the bound
  // port, or 0 when the address could not be bound (the reason in error()).
  int start(int port) { return start("127.0.0.1", port); }
  int start(const std::string& address, int port);
  void stop();
  int port() const { return port_; }
  const std::string& error() const { return error_; }
  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  SampleService service_;
  std::unique_ptr<BoundedHttpServer> server_;
  int port_ = 0;
  std::string error_;
};

}  // namespace backend

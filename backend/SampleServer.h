#pragma once

#include <memory>
#include <string>
#include <thread>

#include "SampleService.h"

namespace httplib {
class Server;
}

namespace backend {

// The sample service over HTTP on the loopback address, answering on a thread of its
// own until stopped or destroyed.
class SampleServer {
 public:
  SampleServer();
  ~SampleServer();
  SampleServer(const SampleServer&) = delete;
  SampleServer& operator=(const SampleServer&) = delete;

  // Binds 127.0.0.1 (port 0: a free one) and starts answering; the bound port, or 0
  // when the address could not be bound.
  int start(int port);
  void stop();
  int port() const { return port_; }
  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  SampleService service_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace backend

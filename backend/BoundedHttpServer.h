#pragma once

#include <httplib.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "HttpLimits.h"

namespace backend {

// An HTTP server whose handlers are httplib's (Get, Post, the error handler), in front
// of which one thread holds every connection while it is idle or still sending. httplib
// alone gives each connection a worker from the moment it is accepted until it closes,
// so idle keep-alive clients and clients that trickle their headers would hold every
// worker; here a worker is given a request only once all its bytes have arrived, and
// hands back the reply, which that thread sends as the client takes it.
class BoundedHttpServer : public httplib::Server {
 public:
  // The reply for a request refused before it reached a handler (status 408, 413, ...).
  using Refusal = std::function<std::string(int status)>;

  BoundedHttpServer(HttpLimits limits, Refusal refusal);
  ~BoundedHttpServer() override;
  BoundedHttpServer(const BoundedHttpServer&) = delete;
  BoundedHttpServer& operator=(const BoundedHttpServer&) = delete;

  // Binds a numeric address (port 0: a free one) and starts serving; the bound port,
  // or 0 with the reason in error.
  int start(const std::string& address, int port, std::string& error);
  void stop();

  const HttpLimits& limits() const { return limits_; }

 private:
  class Reactor;
  friend class Reactor;
  struct Served {
    std::string reply;
    bool keep = false;  // the connection stays open for another request
  };
  // Runs one complete request on a worker.
  Served serveOne(int fd, std::string request, bool last, bool continueSent);

  HttpLimits limits_;
  Refusal refusal_;
  std::unique_ptr<Reactor> reactor_;
};

}  // namespace backend

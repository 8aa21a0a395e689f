#include "SampleServer.h"

#include <httplib.h>

namespace backend {

SampleServer::SampleServer() : server_(std::make_unique<httplib::Server>()) {
  const auto handle = [this](const httplib::Request& req, httplib::Response& res) {
    ServiceRequest request;
    request.method = req.method;
    request.path = req.path.empty() ? req.path : req.path.substr(1);
    for (const auto& [name, value] : req.params) request.params.emplace(name, value);
    request.baseUrl = "http://" + req.get_header_value("Host") + "/";
    const ServiceReply reply = service_.answer(request);
    res.status = reply.status;
    res.set_content(reply.body, reply.contentType.c_str());
  };
  server_->Get(".*", handle);
  server_->Post(".*", handle);
}

SampleServer::~SampleServer() {
  stop();
}

int SampleServer::start(int port) {
  if (port == 0) {
    port_ = server_->bind_to_any_port("127.0.0.1");
  } else {
    port_ = server_->bind_to_port("127.0.0.1", port) ? port : 0;
  }
  if (port_ <= 0) {
    port_ = 0;
    return 0;
  }
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  return port_;
}

void SampleServer::stop() {
  if (server_) server_->stop();
  if (thread_.joinable()) thread_.join();
}

}  // namespace backend

#include "SampleServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>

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
  // Only the address may be reused, not the port: a second service on a port in use
  // fails to start instead of sharing its connections.
  server_->set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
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
  // Until it listens, a stop would be missed and the thread never end.
  for (int i = 0; i < 2000 && !server_->is_running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return port_;
}

void SampleServer::stop() {
  if (server_) server_->stop();
  if (thread_.joinable()) thread_.join();
}

}  // namespace backend

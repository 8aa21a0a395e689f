/*
 * Connects the HTTP server to the service: each GET or POST becomes a ServiceRequest, and the
 * service's answer is copied into the response. Refusals made by the server itself take their body
 * from the same service class.
 */
#include "SampleServer.h"

#include "BoundedHttpServer.h"

namespace backend {

SampleServer::SampleServer() : SampleServer(SampleService()) {}

SampleServer::SampleServer(SampleService service, HttpLimits limits)
    : service_(std::move(service)), server_(std::make_unique<BoundedHttpServer>(limits, [](int status) {
        return SampleService::refusal(status).body;
      })) {
  // The handler captures this, so the object must stay at its address while the server runs.
  const auto handle = [this](const httplib::Request& req, httplib::Response& res) {
    ServiceRequest request;
    request.method = req.method;
    // Drops the leading slash: "/a/b" becomes "a/b" and "/" becomes empty.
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
  // Stops the server before the members its handlers use are destroyed.
  stop();
}

int SampleServer::start(const std::string& address, int port) {
  error_.clear();
  port_ = server_->start(address, port, error_);
  return port_;
}

void SampleServer::stop() {
  server_->stop();
}

}  // namespace backend

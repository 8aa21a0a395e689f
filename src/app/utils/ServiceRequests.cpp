/*
 * Sends the web requests and holds each request object until its reply has been handled. A sender
 * makes a shared `done` flag, which replyTo's callback sets and keep later reads to drop finished
 * entries from requests_. dispatchDepth_ counts the reply handlers now running, so that this
 * clean-up waits while one is on the stack.
 */
#include "app/utils/ServiceRequests.h"

#include <algorithm>
#include <string>

#include "app/Settings.h"
#include "platform/Log.h"
#include "platform/Services.h"

namespace vlback {

namespace {

std::string url(std::string_view path) {
  return std::string(settings::API_URL) + std::string(path);
}

}  // namespace

// When this gives null, the sender returns false and its handler is never called.
platform::HttpClient* ServiceRequests::client(const char* what) const {
  auto* http = platform::Services::current().http;
  if (!http) platform::logError("ServiceRequests: no web client; no ", what);
  return http;
}

bool ServiceRequests::getAnnouncement(Handler onReply) {
  auto* http = client("announcement check");
  if (!http) return false;
  // Shared by the callback and the list entry, so a reply that arrives before keep has stored the
  // request is still recorded.
  auto done = std::make_shared<bool>(false);
  keep(http->get(url(announcementAPI), {}, replyTo(done, std::move(onReply))), done);
  return true;
}

bool ServiceRequests::postSpecialties(Handler onReply) {
  auto* http = client("specialty refresh");
  if (!http) return false;
  auto done = std::make_shared<bool>(false);
  keep(http->postForm(url(specialtiesAPI), replyTo(done, std::move(onReply))), done);
  return true;
}

bool ServiceRequests::searchPractitioners(const platform::QueryParams& params, Handler onReply) {
  auto* http = client("search");
  if (!http) return false;
  auto done = std::make_shared<bool>(false);
  keep(http->get(url(practitionersAPI), params, replyTo(done, std::move(onReply))), done);
  return true;
}

platform::HttpClient::Callback ServiceRequests::replyTo(const std::shared_ptr<bool>& done, Handler onReply) {
  // The flag is set before the handler runs, so inFlight no longer counts this request inside it.
  // The callback uses this object, which must therefore outlive it.
  return [this, done, onReply = std::move(onReply)](const platform::HttpReply& reply) {
    *done = true;
    // A guard object lowers the count even if the handler throws; otherwise finished requests
    // would never be dropped again.
    struct Depth {
      int& depth;
      explicit Depth(int& d) : depth(d) { ++depth; }
      ~Depth() { --depth; }
    } depth(dispatchDepth_);
    onReply(reply);
  };
}

void ServiceRequests::keep(std::unique_ptr<platform::HttpRequest> request, std::shared_ptr<bool> done) {
  // Requests whose reply has been handled go now, unless a reply handler is still on
  // the stack (a callback that starts a search): its request must outlive the call.
  if (dispatchDepth_ == 0) {
    std::erase_if(requests_, [](const InFlight& r) { return *r.done; });
  }
  if (!request) {
    platform::logError("ServiceRequests: the web client gave no request");
    return;
  }
  requests_.push_back({std::move(request), std::move(done)});
}

// Counts by flag rather than by list size, since handled requests stay in the list until a later
// keep.
std::size_t ServiceRequests::inFlight() const {
  return static_cast<std::size_t>(
      std::count_if(requests_.begin(), requests_.end(), [](const InFlight& r) { return !*r.done; }));
}

}  // namespace vlback

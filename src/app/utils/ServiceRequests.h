#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/HttpClient.h"

namespace vlback {

// The model's requests to the web service: builds the announcement, specialty and
// search requests from the service's addresses and hands each reply to the handler
// given with it. A request is kept until its reply has come, so a newer request does
// not cancel an earlier one; destroying this object cancels them all, and no reply
// arrives after it.
class ServiceRequests {
 public:
  using Handler = std::function<void(const platform::HttpReply&)>;

  // Relative to the service's base address, settings::API_URL.
  static constexpr std::string_view specialtiesAPI = "cached/specialities.json";
  static constexpr std::string_view practitionersAPI = "practitioners.php";
  static constexpr std::string_view announcementAPI = "cached/notification.json";

  ServiceRequests() = default;
  ServiceRequests(const ServiceRequests&) = delete;
  ServiceRequests& operator=(const ServiceRequests&) = delete;

  // Each is false, with nothing sent, when there is no web client (logged).
  bool getAnnouncement(Handler onReply);
  bool postSpecialties(Handler onReply);
  bool searchPractitioners(const platform::QueryParams& params, Handler onReply);

  // Requests whose reply is still to come.
  std::size_t inFlight() const;

 private:
  struct InFlight {
    std::unique_ptr<platform::HttpRequest> request;
    std::shared_ptr<bool> done;
  };
  platform::HttpClient* client(const char* what) const;
  platform::HttpClient::Callback replyTo(const std::shared_ptr<bool>& done, Handler onReply);
  void keep(std::unique_ptr<platform::HttpRequest> request, std::shared_ptr<bool> done);

  std::vector<InFlight> requests_;
  int dispatchDepth_ = 0;
};

}  // namespace vlback

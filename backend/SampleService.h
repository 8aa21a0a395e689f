#pragma once

#include <map>
#include <optional>
#include <string>

#include "SampleDirectory.h"

namespace backend {

struct ServiceRequest {
  std::string method;                              // "GET" or "POST"
  std::string path;                                // below the base address, e.g. "practitioners.php"
  std::multimap<std::string, std::string> params;  // decoded
  std::string baseUrl;                             // the service's own base address, ending in "/"
};

struct ServiceReply {
  int status = 200;
  std::string contentType = "application/json";
  std::string body;
};

// The sample web service's answers, apart from any transport: the specialty list, the
// practitioner search, its map page and the announcement. The HTTP server and the
// headless driver both ask it.
class SampleService {
 public:
  static constexpr const char* SPECIALTIES = "cached/specialities.json";
  static constexpr const char* PRACTITIONERS = "practitioners.php";
  static constexpr const char* ANNOUNCEMENT = "cached/notification.json";
  static constexpr int DEFAULT_RANGE_MILES = 20;

  ServiceReply answer(const ServiceRequest& request) const;
  // The same for a whole address ("http://host/path?query", the query percent-encoded);
  // nothing for an address outside baseUrl or one that does not decode.
  std::optional<ServiceReply> answerUrl(const std::string& method, const std::string& url,
                                        const std::string& baseUrl) const;

  // The search reply's JSON text for the request's parameters.
  std::string search(const std::multimap<std::string, std::string>& params) const;
  // The map page for the request's parameters; its links lead to baseUrl.
  std::string mapPage(const std::multimap<std::string, std::string>& params,
                      const std::string& baseUrl) const;

  static std::string specialties();
  static std::string announcement();

 private:
  struct Located {
    DirectoryQuery query;
    std::string error;  // set when the parameters name no place
    int code = 200;
  };
  static Located locate(const std::multimap<std::string, std::string>& params);

  SampleDirectory directory_;
};

}  // namespace backend

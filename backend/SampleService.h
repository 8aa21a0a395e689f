#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Directory.h"

namespace backend {

struct ServiceRequest {
  std::string method;                              // "GET" or "POST"
  std::string path;                                // below the base address, e.g. "practitioners.php"
  std::multimap<std::string, std::string> params;  // decoded, not yet checked
  std::string baseUrl;                             // the service's own base address, ending in "/"
};

struct ServiceReply {
  int status = 200;
  std::string contentType = "application/json";
  std::string body;
};

// The directory web service's answers, apart from any transport: the specialty list, the
// practitioner search, its map page and the announcement. It keeps nothing between
// requests, so any number of copies may answer from one directory. The HTTP server and
// the headless driver both ask it.
class SampleService {
 public:
  static constexpr const char* SPECIALTIES = "cached/specialities.json";
  static constexpr const char* PRACTITIONERS = "practitioners.php";
  static constexpr const char* ANNOUNCEMENT = "cached/notification.json";
  static constexpr int DEFAULT_RANGE_MILES = 20;
  static constexpr double MAX_RANGE_MILES = 12'500;  // half the way round the Earth
  static constexpr std::size_t DEFAULT_MAX_RESULTS = 200;
  // The application takes replies up to 4 MB; the records of one stay well below.
  static constexpr std::size_t MAX_REPLY_BYTES = 3 * 1024 * 1024;

  // The built-in sample directory: made-up practitioners around real district centres.
  SampleService();
  explicit SampleService(std::shared_ptr<const Directory> directory,
                         std::size_t maxResults = DEFAULT_MAX_RESULTS);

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
  // A failure in the search reply's shape: code (as text), an empty data array, message.
  static std::string failure(int code, const std::string& message);
  // The failure for a request the HTTP layer refused with this status.
  static ServiceReply refusal(int status);

  static std::shared_ptr<const Directory> builtInDirectory();

 private:
  struct Located {
    DirectoryQuery query;
    std::string error;  // set when the parameters name no place or are not understood
    int code = 200;
  };
  Located locate(const std::multimap<std::string, std::string>& params) const;

  std::shared_ptr<const Directory> directory_;
  std::size_t maxResults_;
};

}  // namespace backend

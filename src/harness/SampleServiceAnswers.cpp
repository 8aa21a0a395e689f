/*
 * Installs a responder on the fake web client that hands the method and URL to the sample service,
 * and returns an empty optional when that service has no answer.
 */
#include "harness/SampleServiceAnswers.h"

#include <optional>
#include <string>

#include "SampleService.h"
#include "app/Settings.h"
#include "platform/testing/FakeHttpClient.h"

namespace harness {

void answerWithSampleService(platform::FakeHttpClient& http) {
  http.setResponder([](const std::string& method, const std::string& url) {
    // Built at the first request and kept for later ones.
    static const backend::SampleService service;
    std::optional<platform::HttpReply> reply;
    if (auto answered = service.answerUrl(method, url, std::string(vlback::settings::API_URL)))
      reply = platform::HttpReply{answered->status, std::move(answered->body), {}};
    return reply;
  });
}

}  // namespace harness

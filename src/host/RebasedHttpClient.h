/*
 * Rewrites the URL of each GET or form POST through the rebase and hands the call to a wrapped
 * client, whose request handle goes back to the caller as is.
 */
#pragma once

#include "host/AddressRebase.h"
#include "platform/HttpClient.h"

namespace host {

// Web requests sent on to another client at rebased addresses.
class RebasedHttpClient final : public platform::HttpClient {
 public:
  RebasedHttpClient(platform::HttpClient& inner, AddressRebase rebase)
      : inner_(inner), rebase_(std::move(rebase)) {}

  std::unique_ptr<platform::HttpRequest> get(const std::string& url, const platform::QueryParams& query,
                                             Callback done) override {
    return inner_.get(rebase_.forward(url), query, std::move(done));
  }
  std::unique_ptr<platform::HttpRequest> postForm(const std::string& url, Callback done) override {
    return inner_.postForm(rebase_.forward(url), std::move(done));
  }

 private:
  // Borrowed, not owned: the wrapped client must outlive this object.
  platform::HttpClient& inner_;
  AddressRebase rebase_;
};

}  // namespace host

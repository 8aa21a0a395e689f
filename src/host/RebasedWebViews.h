#pragma once

#include <memory>

#include "host/AddressRebase.h"
#include "platform/WebView.h"

namespace host {

// Web views of another factory that load rebased addresses and report the navigations
// of their pages at the application's own addresses.
class RebasedWebViews final : public platform::WebViewFactory {
 public:
  RebasedWebViews(platform::WebViewFactory& inner, AddressRebase rebase)
      : inner_(inner), rebase_(std::move(rebase)) {}

  bool isSupported() const override { return inner_.isSupported(); }
  std::unique_ptr<platform::WebView> create() override;

 private:
  platform::WebViewFactory& inner_;
  AddressRebase rebase_;
};

}  // namespace host

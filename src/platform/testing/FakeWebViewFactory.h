#pragma once

#include <memory>
#include <vector>

#include "platform/WebView.h"
#include "platform/testing/FakeWebView.h"

namespace platform {

// Makes FakeWebViews and keeps track of those alive.
class FakeWebViewFactory final : public WebViewFactory {
 public:
  explicit FakeWebViewFactory(bool supported = true) : supported_(supported) {}

  void setSupported(bool supported) { supported_ = supported; }
  // The views alive now, oldest first.
  const std::vector<FakeWebView*>& views() const { return *views_; }
  FakeWebView* newest() const { return views_->empty() ? nullptr : views_->back(); }

  bool isSupported() const override { return supported_; }
  std::unique_ptr<WebView> create() override;

 private:
  bool supported_;
  // Shared with the views, which may outlive the factory and still have to remove themselves.
  std::shared_ptr<std::vector<FakeWebView*>> views_ = std::make_shared<std::vector<FakeWebView*>>();
};

}  // namespace platform

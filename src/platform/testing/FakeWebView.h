#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/WebView.h"

namespace platform {

class FakeWebViewFactory;

// A web view that only records what it was asked to do; the test plays its page.
class FakeWebView final : public WebView {
 public:
  explicit FakeWebView(std::shared_ptr<std::vector<FakeWebView*>> registry);
  ~FakeWebView() override;

  void setRect(const ViewRect& rect) override { rects_.push_back(rect); }
  void load(const std::string& url) override;

  // The page starts a navigation: asks onNavigation (no listener lets it through).
  // Returns whether it went ahead; a navigation that goes ahead becomes the address.
  bool navigate(const std::string& url);
  // The page reports an error.
  void fail(const std::string& message);
  // The page's process ends.
  void crash(const std::string& why);

  const std::vector<std::string>& loads() const { return loads_; }
  const std::vector<ViewRect>& rects() const { return rects_; }
  const std::string& address() const { return address_; }

 private:
  std::shared_ptr<std::vector<FakeWebView*>> registry_;
  std::vector<std::string> loads_;
  std::vector<ViewRect> rects_;
  std::string address_;
};

}  // namespace platform

/*
 * Wraps each view made by another factory so that an address passes through forward() on its way
 * into the view and through back() on its way to the listener. Rectangles and error messages pass
 * unchanged.
 */
#include "host/RebasedWebViews.h"

namespace host {

namespace {

class RebasedWebView final : public platform::WebView {
 public:
  RebasedWebView(std::unique_ptr<platform::WebView> inner, const AddressRebase& rebase)
      : inner_(std::move(inner)), rebase_(rebase) {
    // The callbacks capture this, so the wrapper must stay at one address; create() hands it out
    // by pointer. With no listener, a navigation is answered with true.
    inner_->onNavigation = [this](const std::string& url) {
      // The listener may dispose of this view: a copy of it is called.
      auto listener = onNavigation;
      return !listener || listener(rebase_.back(url));
    };
    inner_->onError = [this](const std::string& message) {
      auto listener = onError;
      if (listener) listener(message);
    };
  }
  void setRect(const platform::ViewRect& rect) override { inner_->setRect(rect); }
  void load(const std::string& url) override { inner_->load(rebase_.forward(url)); }

 private:
  std::unique_ptr<platform::WebView> inner_;
  AddressRebase rebase_;
};

}  // namespace

std::unique_ptr<platform::WebView> RebasedWebViews::create() {
  auto view = inner_.create();
  if (!view) return nullptr;
  return std::make_unique<RebasedWebView>(std::move(view), rebase_);
}

}  // namespace host

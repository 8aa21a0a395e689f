/*
 * Creates views that share this factory's registry, or returns null when unsupported.
 */
#include "platform/testing/FakeWebViewFactory.h"

namespace platform {

std::unique_ptr<WebView> FakeWebViewFactory::create() {
  if (!supported_) return nullptr;
  return std::make_unique<FakeWebView>(views_);
}

}  // namespace platform

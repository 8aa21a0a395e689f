/*
 * Lets a test act as the page by calling the view's listeners directly. Views enter a shared
 * registry on construction and leave it on destruction, so its raw pointers refer to living views;
 * a null registry is allowed.
 */
#include "platform/testing/FakeWebView.h"

#include <algorithm>
#include <utility>

namespace platform {

FakeWebView::FakeWebView(std::shared_ptr<std::vector<FakeWebView*>> registry)
    : registry_(std::move(registry)) {
  if (registry_) registry_->push_back(this);
}

FakeWebView::~FakeWebView() {
  if (registry_) registry_->erase(std::remove(registry_->begin(), registry_->end(), this), registry_->end());
}

void FakeWebView::load(const std::string& url) {
  loads_.push_back(url);
  // Set directly, without asking onNavigation as navigate() does.
  address_ = url;
}

bool FakeWebView::navigate(const std::string& url) {
  // Copied first, so the listener may replace onNavigation while it runs.
  auto listener = onNavigation;
  const bool allowed = !listener || listener(url);
  if (allowed) address_ = url;
  return allowed;
}

void FakeWebView::crash(const std::string& why) {
  auto listener = onCrash;
  if (listener) listener(why);
}

void FakeWebView::fail(const std::string& message) {
  auto listener = onError;
  if (listener) listener(message);
}

}  // namespace platform

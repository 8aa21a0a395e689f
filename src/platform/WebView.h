#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

struct ViewRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// A native web view over a rectangle of the application's window. Destroying it
// disposes of it.
class WebView {
 public:
  virtual ~WebView() = default;
  virtual void setRect(const ViewRect& rect) = 0;
  virtual void load(const std::string& url) = 0;

  // Each navigation the page starts (link, script, form, new window); return false to
  // cancel it.
  std::function<bool(const std::string& url)> onNavigation;
  std::function<void(const std::string& message)> onError;
  // The page's process ended (a crash, its memory, the system): the view shows nothing
  // until it loads again.
  std::function<void(const std::string& why)> onCrash;
};

class WebViewFactory {
 public:
  virtual ~WebViewFactory() = default;
  virtual bool isSupported() const = 0;
  virtual std::unique_ptr<WebView> create() = 0;
};

}  // namespace platform

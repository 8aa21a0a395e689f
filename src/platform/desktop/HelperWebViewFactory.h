#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/WebView.h"
#include "platform/desktop/HelperWebView.h"

struct SDL_Window;

namespace platform {

class MainLoop;

// Makes the desktop's web views: helper processes placed inside an X11 window. Without
// an X11 window (another video driver, no window at all) or without the helper program,
// there are none, and the debug log says why once.
class HelperWebViewFactory final : public WebViewFactory {
 public:
  // The helper program beside the running one.
  static std::string defaultHelperPath();

  // Inside that window as it is when each view is made.
  HelperWebViewFactory(SDL_Window* window, MainLoop& loop, std::string helperPath = defaultHelperPath());
  // Inside the X11 window with that id (0: a window of its own).
  HelperWebViewFactory(unsigned long x11Window, MainLoop& loop, std::string helperPath = defaultHelperPath());

  // How stage rectangles map to the window's pixels; unset, they are taken as they are.
  void setPlacement(HelperWebView::Placement placement) { placement_ = std::move(placement); }

  bool isSupported() const override;
  std::unique_ptr<WebView> create() override;

 private:
  // The X11 id of the window the views go in, as it is now; none without one.
  std::function<std::optional<unsigned long>()> parentWindow_;
  MainLoop& loop_;
  std::string helperPath_;
  HelperWebView::Placement placement_;
  mutable bool told_ = false;
};

}  // namespace platform

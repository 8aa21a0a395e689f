#include "platform/desktop/HelperWebViewFactory.h"

#include <SDL.h>
#include <unistd.h>

#include <filesystem>

#include "platform/Log.h"
#include "platform/desktop/DesktopPaths.h"

// Last: it brings the X11 headers, whose macros (Status, None, ...) clash with names above.
#include <SDL_syswm.h>

namespace platform {

// A program at /opt/app/bin/game gives /opt/app/bin/vlback-webview. If the link cannot be read,
// the bare name is left, which is looked up in the current directory.
std::string HelperWebViewFactory::defaultHelperPath() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "vlback-webview";
  return (self.parent_path() / "vlback-webview").string();
}

HelperWebViewFactory::HelperWebViewFactory(SDL_Window* window, MainLoop& loop, std::string helperPath)
    : loop_(loop), helperPath_(std::move(helperPath)) {
  // Asked afresh for every view: SDL makes a new native window when the renderer is
  // created (and whenever it makes one again), so an id read earlier may name a window
  // that is gone.
  parentWindow_ = [window]() -> std::optional<unsigned long> {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
      return static_cast<unsigned long>(info.info.x11.window);
    return std::nullopt;
  };
}

HelperWebViewFactory::HelperWebViewFactory(unsigned long x11Window, MainLoop& loop, std::string helperPath)
    : parentWindow_([x11Window] { return std::optional<unsigned long>(x11Window); }),
      loop_(loop),
      helperPath_(std::move(helperPath)) {}

bool HelperWebViewFactory::isSupported() const {
  const char* why = nullptr;
  if (!parentWindow_()) {
    why = "the window is not an X11 window";
  } else if (::access(helperPath_.c_str(), X_OK) != 0) {
    why = "the web view helper program is missing";
  }
  if (why && !told_) {
    told_ = true;
    logWarning("HelperWebViewFactory: no web view: ", why);
  }
  return why == nullptr;
}

std::unique_ptr<WebView> HelperWebViewFactory::create() {
  if (!isSupported()) return nullptr;
  // The helpers keep every file they make under the application's cache folder.
  const std::string cache = (DesktopPaths::cacheFolder() / "webview").string();
  return std::make_unique<HelperWebView>(helperPath_, parentWindow_().value_or(0), cache, loop_, placement_);
}

}  // namespace platform

#pragma once

#include <functional>

#include "platform/UrlOpener.h"

namespace platform {

// Hands allowed addresses to the desktop (SDL_OpenURL: the browser, dialler or mail
// program the user chose); refuses and logs the rest.
class DesktopUrlOpener final : public UrlOpener {
 public:
  // Returns 0 on success, as SDL_OpenURL does; replaceable so tests launch nothing.
  using Launcher = std::function<int(const char* url)>;

  DesktopUrlOpener();
  explicit DesktopUrlOpener(Launcher launcher) : launcher_(std::move(launcher)) {}

  Status open(std::string_view url) override;

 private:
  Launcher launcher_;
};

}  // namespace platform

/*
 * Turns an address into a launcher call only once isAllowed has accepted it, and gives both a
 * refusal and a launcher failure back as an Error after logging it.
 */
#include "platform/desktop/DesktopUrlOpener.h"

#include <SDL.h>

#include <string>

#include "platform/Log.h"

namespace platform {

DesktopUrlOpener::DesktopUrlOpener() : launcher_([](const char* url) { return SDL_OpenURL(url); }) {}

Status DesktopUrlOpener::open(std::string_view url) {
  if (!isAllowed(url)) {
    logWarning("refused to open \"", url, "\": not an http, https, tel or mailto address");
    return Error{"address not allowed: " + std::string(url)};
  }
  // A string_view need not end in a null, which the launcher's C string needs.
  const std::string address(url);
  if (launcher_(address.c_str()) != 0) {
    const std::string reason = "cannot open \"" + address + "\": " + SDL_GetError();
    logError(reason);
    return Error{reason};
  }
  return {};
}

}  // namespace platform

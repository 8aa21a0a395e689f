/*
 * Checks each address before it leaves for the desktop, then hands it to the launcher; a refusal
 * and a failed launch are both logged and returned as an Error.
 */
#include "platform/desktop/DesktopUrlOpener.h"

#include <SDL.h>

#include <string>

#include "platform/Address.h"
#include "platform/Log.h"

namespace platform {

DesktopUrlOpener::DesktopUrlOpener() : launcher_([](const char* url) { return SDL_OpenURL(url); }) {}

Status DesktopUrlOpener::open(std::string_view url) {
  if (!isAllowed(url)) {
    logWarning("refused to open ", Address::forLog(url),
               ": not a well-formed http, https, tel or mailto address");
    return Error{"address not allowed: " + Address::forLog(url)};
  }
  // A string_view need not end in a null byte, which the launcher needs.
  const std::string address(url);
  if (launcher_(address.c_str()) != 0) {
    const std::string reason = "cannot open " + Address::forLog(address) + ": " + SDL_GetError();
    logError(reason);
    return Error{reason};
  }
  return {};
}

}  // namespace platform

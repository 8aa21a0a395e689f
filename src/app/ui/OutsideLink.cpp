/*
 * Hands an address to the platform's opener and turns both a missing opener and a failed opening
 * into a log line; the caller is not told of either.
 */
#include "app/ui/OutsideLink.h"

#include "platform/Address.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/UrlOpener.h"

namespace vlback {

void OutsideLink::open(std::string_view url) {
  platform::UrlOpener* opener = platform::Services::current().urls;
  if (!opener) {
    platform::logError("link: no way to open ", platform::Address::forLog(url));
    return;
  }
  if (const platform::Status opened = opener->open(url); !opened) {
    platform::logError("link: cannot open ", platform::Address::forLog(url), ": ", opened.error());
  }
}

}  // namespace vlback

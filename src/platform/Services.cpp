/*
 * One process-wide pointer holds the installed services; each scope saves the previous value and
 * puts it back, so nested scopes must end in reverse order.
 */
#include "platform/Services.h"

#include <cassert>

namespace platform {

namespace {
Services* installedServices = nullptr;
}

Services& Services::current() {
  assert(installedServices && "no platform::ServicesScope is installed");
  return *installedServices;
}

bool Services::installed() { return installedServices != nullptr; }

ServicesScope::ServicesScope(Services& services) : previous_(installedServices) {
  installedServices = &services;
}

ServicesScope::~ServicesScope() { installedServices = previous_; }

}  // namespace platform

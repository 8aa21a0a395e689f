#include "host/WindowEvents.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <string_view>

namespace host {

platform::MainLoop::WindowEvents windowEventsOf(SDL_Window* window) {
  platform::MainLoop::WindowEvents events;
  const char* name = SDL_GetCurrentVideoDriver();
  const std::string_view driver = name ? name : "";
  if (driver == "offscreen" || driver == "dummy") return events;
  // Reading the connection dry first means that nothing already received is left to
  // wait behind a sleep on its descriptor.
  events.pending = [] {
    SDL_PumpEvents();
    return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
  };
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11)
    events.fd = ConnectionNumber(info.info.x11.display);
#else
  static_cast<void>(window);
#endif
  return events;
}

}  // namespace host

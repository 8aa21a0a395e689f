#pragma once

#include "platform/MainLoop.h"

struct SDL_Window;

namespace host {

// What the main loop sleeps on for the window's input: on X11, the display connection,
// after SDL has read what it already holds. The offscreen and dummy drivers deliver no
// input, so the loop sleeps on its other sources alone. Any other window system is
// looked at once a frame period, since SDL offers no connection to sleep on there.
platform::MainLoop::WindowEvents windowEventsOf(SDL_Window* window);

}  // namespace host

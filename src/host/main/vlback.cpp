// The desktop host: a window showing the application.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/Log.h"
#include "platform/MainLoop.h"
#include "platform/SystemClock.h"
#include "platform/TimerQueue.h"
#include "platform/desktop/DesktopPaths.h"

namespace {

bool hasDisplay() {
  const char* driver = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && *driver) return true;
  return SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv) {
  bool exitAfterFirstFrame = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--exit-after-first-frame") exitAfterFirstFrame = true;
  }
  if (!hasDisplay()) {
    std::fprintf(stderr, "vlback: no display to open a window on (DISPLAY is not set)\n");
    return 1;
  }
  // The debug log also goes to a file in the data folder, which is private to the user.
  if (const platform::Status folder =
          platform::DesktopPaths::ensureFolder(platform::DesktopPaths::dataFolder());
      folder.ok()) {
    platform::Log::openFile(platform::DesktopPaths::logFile());
  } else {
    platform::logWarning("no log file: ", folder.error());
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "vlback: cannot open a window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Back pain", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 960,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "vlback: cannot open a window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }

  platform::SystemClock clock;
  platform::TimerQueue timers(clock);
  platform::MainLoop loop(timers);
  loop.setWaiter([](std::int64_t ms) { SDL_WaitEventTimeout(nullptr, static_cast<int>(ms)); });
  bool dirty = true;
  auto input = loop.addStep(platform::MainLoop::Phase::Input, [&] {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) loop.quit();
      if (e.type == SDL_WINDOWEVENT) dirty = true;
    }
    return false;
  });
  auto frame = loop.addStep(platform::MainLoop::Phase::Frame, [&] {
    if (!dirty) return false;
    dirty = false;
    SDL_SetRenderDrawColor(renderer, 0xDD, 0xDB, 0x00, 0xFF);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    if (exitAfterFirstFrame) loop.quit();
    return false;
  });
  loop.run();

  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

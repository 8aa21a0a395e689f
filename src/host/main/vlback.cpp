// The desktop host: a window showing the application on the emulated device's screen.
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "app/Main.h"
#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "engine/Stage.h"
#include "host/Application.h"
#include "host/DesktopHost.h"
#include "host/DeviceProfiles.h"
#include "host/WindowEvents.h"
#include "host/WindowFit.h"
#include "kit/ScreenNavigator.h"
#include "platform/Log.h"
#include "platform/desktop/DesktopDeviceRuntime.h"
#include "platform/desktop/DesktopPaths.h"
#include "platform/desktop/HelperWebViewFactory.h"

namespace {

bool hasDisplay() {
  const char* driver = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && *driver) return true;
  return SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY");
}

int usage() {
  std::fprintf(stderr, "usage: vlback [--device NAME] [--exit-after-first-frame]\ndevices:");
  for (const auto& p : host::DeviceProfiles::all()) std::fprintf(stderr, " %s", p.name.c_str());
  std::fprintf(stderr, "\n");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  bool exitAfterFirstFrame = false;
  platform::DeviceProfile profile = host::DeviceProfiles::desktop();
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg(argv[i]);
    if (arg == "--exit-after-first-frame") {
      exitAfterFirstFrame = true;
    } else if (arg == "--device" && i + 1 < argc) {
      auto found = host::DeviceProfiles::find(argv[++i]);
      if (!found) {
        std::fprintf(stderr, "vlback: no device profile \"%s\"\n", argv[i]);
        return usage();
      }
      profile = *found;
    } else {
      std::fprintf(stderr, "vlback: unknown option \"%s\"\n", argv[i]);
      return usage();
    }
  }
  if (!hasDisplay()) {
    std::fprintf(stderr, "vlback: no display to open a window on (DISPLAY is not set)\n");
    return 1;
  }
  // The debug log also goes to a file in the data folder, which is private to the user.
  if (const platform::Status logFile = platform::DesktopPaths::startLogFile(); !logFile)
    platform::logWarning("no log file: ", logFile.error());
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "vlback: cannot open a window: %s\n", SDL_GetError());
    return 1;
  }

  // A device's screen is shown whole, scaled down to fit the monitor when it is larger.
  const platform::PixelSize screen = host::DeviceProfiles::stageIn(profile, profile.startOrientation);
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
  const platform::PixelSize size = host::WindowFit::fit(screen, {usable.w, usable.h});
  SDL_Window* window =
      SDL_CreateWindow("Back pain", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    std::fprintf(stderr, "vlback: cannot open a window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }

  int status = 0;
  {
    host::DesktopHost desktop(window, profile);
    platform::MainLoop& loop = desktop.loop();
    loop.setWindowEvents(host::windowEventsOf(window));
    host::Application app(desktop.services(), window);
    // The web view lies over its stage rectangle as the frame is shown: scaled to fit the
    // window and centred in it.
    desktop.webViews().setPlacement([&app](const platform::ViewRect& r) { return app.placeInWindow(r); });
    if (const platform::Status launched = app.launch(); !launched) {
      std::fprintf(stderr, "vlback: the application did not start: %s\n", launched.error().c_str());
      status = 1;
    } else {
      auto input = loop.addStep(platform::MainLoop::Phase::Input, [&] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
          if (e.type == SDL_QUIT) loop.quit();
          desktop.device().handleEvent(e);
          app.handleEvent(e);
        }
        return false;
      });
      // After the launcher's drawing step: quits once the first screen has been drawn.
      std::uint64_t drawnBeforeFirstScreen = 0;
      auto firstFrame = loop.addStep(platform::MainLoop::Phase::Frame, [&] {
        if (!exitAfterFirstFrame || !app.running()) return false;
        const vlback::Main* root = app.root();
        const std::uint64_t drawn = app.engine().renderer().framesDrawn();
        if (!root || !root->nav || !root->nav->activeScreen()) {
          drawnBeforeFirstScreen = drawn;
        } else if (drawn > drawnBeforeFirstScreen) {
          loop.quit();
        }
        return true;
      });
      loop.run();
      status = desktop.exitCode();
    }
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return status;
}

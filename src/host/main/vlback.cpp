// The desktop host: a window showing the application on the emulated device's screen.
#include <SDL.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "app/Main.h"
#include "app/Model.h"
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
#include "platform/desktop/DesktopNotificationService.h"
#include "platform/desktop/DesktopPaths.h"
#include "platform/desktop/HelperWebViewFactory.h"

namespace {

// A non-empty SDL_VIDEODRIVER is enough by itself, so a driver that needs no display server can be
// chosen without DISPLAY or WAYLAND_DISPLAY. An empty value counts as unset and falls through to
// those two.
bool hasDisplay() {
  const char* driver = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && *driver) return true;
  return SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY");
}

int usage() {
  std::fprintf(stderr,
               "usage: vlback [--device NAME] [--exit-after-first-frame] [--launch-notification ID PAYLOAD]\n"
               "  for tests: [--test-service BASE-URL] the web service at BASE-URL;\n"
               "             [--test-open-map] the results screen in map mode after the first screen\n"
               "devices:");
  for (const auto& p : host::DeviceProfiles::all()) std::fprintf(stderr, " %s", p.name.c_str());
  std::fprintf(stderr, "\n");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  bool exitAfterFirstFrame = false;
  bool openMap = false;
  std::optional<std::string> serviceBase;
  // A reminder launch: the desktop's reminder agent starts the application so when its
  // reminder is selected, and the application opens on that reminder's exercise.
  struct Selection {
    int id;
    std::string payload;
  };
  std::optional<Selection> selection;
  platform::DeviceProfile profile = host::DeviceProfiles::desktop();
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg(argv[i]);
    if (arg == "--exit-after-first-frame") {
      exitAfterFirstFrame = true;
    } else if (arg == "--test-open-map") {
      openMap = true;
    } else if (arg == "--test-service" && i + 1 < argc) {
      serviceBase = argv[++i];
      if (serviceBase->empty() || serviceBase->back() != '/') {
        std::fprintf(stderr, "vlback: --test-service takes a base address ending in /\n");
        return usage();
      }
    } else if (arg == "--launch-notification" && i + 2 < argc) {
      const std::string_view id(argv[i + 1]);
      int value = 0;
      if (id.empty() ||
          std::from_chars(id.data(), id.data() + id.size(), value).ptr != id.data() + id.size()) {
        std::fprintf(stderr, "vlback: --launch-notification: \"%s\" is not a reminder's number\n",
                     argv[i + 1]);
        return usage();
      }
      selection = Selection{value, argv[i + 2]};
      i += 2;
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
    host::DesktopHost desktop(window, profile, serviceBase);
    platform::MainLoop& loop = desktop.loop();
    loop.setWindowEvents(host::windowEventsOf(window));
    host::Application app(desktop.services(), window);
    if (selection) {
      app.onLauncherReady = [&desktop, &selection] {
        desktop.notifications().select(selection->id, selection->payload);
      };
    }
    // The web view lies over its stage rectangle as the frame is shown: scaled to fit the
    // window and centred in it.
    desktop.webViews().setPlacement([&app, window](const platform::ViewRect& r) {
      if (!app.running()) return r;
      const engine::Renderer& renderer = app.engine().renderer();
      const engine::Rect shown = renderer.presentRect();
      const float stageWidth = app.engine().stage().stageWidth();
      int w = 0;
      int h = 0;
      SDL_GetWindowSize(window, &w, &h);
      if (stageWidth <= 0 || renderer.viewportWidth() <= 0 || renderer.viewportHeight() <= 0) return r;
      const double scale = shown.width / stageWidth;
      const double toWindowX = static_cast<double>(w) / renderer.viewportWidth();
      const double toWindowY = static_cast<double>(h) / renderer.viewportHeight();
      return platform::ViewRect{static_cast<int>(std::lround((shown.x + r.x * scale) * toWindowX)),
                                static_cast<int>(std::lround((shown.y + r.y * scale) * toWindowY)),
                                static_cast<int>(std::lround(r.width * scale * toWindowX)),
                                static_cast<int>(std::lround(r.height * scale * toWindowY))};
    });
    if (const platform::Status launched = app.launch(); !launched) {
      std::fprintf(stderr, "vlback: the application did not start: %s\n", launched.error().c_str());
      status = 1;
    } else {
      auto input = loop.addStep(platform::MainLoop::Phase::Input, [&] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
          if (e.type == SDL_QUIT) loop.quit();
          if (e.type == SDL_KEYDOWN) {
            // The application's keys first: Escape closes its topmost pop-up, and only
            // otherwise is the device's back key.
            if (!app.handleEvent(e)) desktop.device().handleEvent(e);
          } else {
            desktop.device().handleEvent(e);
            app.handleEvent(e);
          }
        }
        return false;
      });
      // After the launcher's drawing step: quits once the first screen has been drawn.
      // Also says in the log which screen the user first saw.
      std::uint64_t drawnBeforeFirstScreen = 0;
      bool firstScreenSeen = false;
      auto firstFrame = loop.addStep(platform::MainLoop::Phase::Frame, [&] {
        if (firstScreenSeen || !app.running()) return false;
        const vlback::Main* root = app.root();
        const std::uint64_t drawn = app.engine().renderer().framesDrawn();
        if (!root || !root->nav || !root->nav->activeScreen()) {
          drawnBeforeFirstScreen = drawn;
        } else if (drawn > drawnBeforeFirstScreen) {
          firstScreenSeen = true;
          const auto& exercise = root->model ? root->model->selectedExerciseVO : nullptr;
          platform::logInfo("first screen: ", root->nav->activeScreenId(),
                            exercise ? " (" + exercise->name + ")" : std::string());
          if (exitAfterFirstFrame) loop.quit();
          return false;
        }
        // Only a run that quits at the first screen needs to look for it every frame; any
        // other sees it in the frame that draws it.
        return exitAfterFirstFrame;
      });
      // For tests of the map's native view: once the first screen shows, the results
      // screen opens in map mode, as a user would leave it.
      bool mapOpened = false;
      auto mapStep = loop.addStep(platform::MainLoop::Phase::Frame, [&] {
        if (!openMap || mapOpened || !app.running()) return false;
        vlback::Main* root = app.root();
        if (!root || !root->nav || !root->nav->activeScreen()) return true;
        mapOpened = true;
        vlback::Model::getInstance().practitionersListMode = false;
        root->nav->showScreen(std::string(vlback::Main::PRACTITIONER));
        return false;
      });
      loop.run();
      status = desktop.exitCode();
    }
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return status;
}

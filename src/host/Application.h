#pragma once

#include <functional>
#include <memory>

#include "platform/Result.h"
#include "platform/Services.h"
#include "platform/WebView.h"

struct SDL_Window;
union SDL_Event;

namespace engine {
class Engine;
}
namespace kit {
class Kit;
}
namespace vlback {
class AppLifetime;
class Main;
class VLBackStart;
}  // namespace vlback

namespace host {

// The whole application on a set of services: makes the application's lifetime and
// launches it through its launcher, feeds it window events, and ends it by destroying
// the display and then the lifetime, so a relaunch on the same services (and the same
// store) builds everything afresh as a new process would.
class Application {
 public:
  // The services stay installed for the life of this object.
  explicit Application(platform::Services& services, SDL_Window* window = nullptr);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Runs right after the reminder service exists and before the root is built: where a
  // host delivers the reminder selection that launched the application.
  std::function<void()> onLauncherReady;

  platform::Status launch();
  void end();
  platform::Status relaunch();
  bool running() const { return launcher_ != nullptr; }

  // Window and input events: the engine's touches and viewport, then the kit's text
  // input and wheel. True when one of them used the event.
  bool handleEvent(const SDL_Event& event);

  // Valid while running.
  engine::Engine& engine() const;
  kit::Kit& kit() const;
  // Null until the launcher has built it.
  vlback::Main* root() const;
  // Where a rectangle of the stage (a web view's) lies in the window, as the frame is
  // shown: scaled to fit the window and centred in it. Unchanged without a window or
  // while not running.
  platform::ViewRect placeInWindow(const platform::ViewRect& onStage) const;

 private:
  platform::Services& services_;
  platform::ServicesScope scope_;
  SDL_Window* window_;
  // Declared in the order of making: the display goes before the state it points into.
  std::unique_ptr<vlback::AppLifetime> lifetime_;
  std::unique_ptr<vlback::VLBackStart> launcher_;
};

}  // namespace host

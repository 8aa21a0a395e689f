/*
 * Holds one running application as two objects, the lifetime and the launcher, and takes the
 * launcher's presence as the sign that it runs. launch() makes them in that order and end() drops
 * them in reverse; the destructor and relaunch() both go through end(), which does no harm when
 * nothing runs. Events and placement check for the launcher first, while engine() and kit() leave
 * that check to the caller.
 */
#include "host/Application.h"

#include <SDL.h>

#include "app/AppLifetime.h"
#include "app/Main.h"
#include "app/VLBackStart.h"
#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "engine/Stage.h"
#include "host/WindowFit.h"
#include "kit/Kit.h"

namespace host {

Application::Application(platform::Services& services, SDL_Window* window)
    : services_(services), scope_(services), window_(window) {}

Application::~Application() {
  end();
}

platform::Status Application::launch() {
  if (launcher_) return platform::Error{"the application is already running"};
  // Main::inst and the lifetime's getInstance() are the process's, so one runs at a time.
  if (vlback::AppLifetime::exists()) return platform::Error{"another application is running in this process"};
  lifetime_ = std::make_unique<vlback::AppLifetime>();
  auto made = vlback::VLBackStart::create(window_);
  if (!made) {
    // The lifetime made above must go too, or the exists() check would refuse the next launch().
    end();
    return platform::Error{made.error()};
  }
  launcher_ = std::move(made).value();
  // The call goes through a copy, so the callback may replace or clear onLauncherReady while it
  // runs.
  if (auto ready = onLauncherReady) ready();
  return {};
}

void Application::end() {
  // The display goes first (screens point into the singletons), then the lifetime.
  launcher_.reset();
  lifetime_.reset();
}

platform::Status Application::relaunch() {
  end();
  return launch();
}

bool Application::handleEvent(const SDL_Event& event) {
  if (!launcher_) return false;
  if (launcher_->engine().handleEvent(event)) return true;
  return launcher_->kit().handleEvent(event);
}

engine::Engine& Application::engine() const {
  return launcher_->engine();
}

kit::Kit& Application::kit() const {
  return launcher_->kit();
}

platform::ViewRect Application::placeInWindow(const platform::ViewRect& onStage) const {
  if (!launcher_ || !window_) return onStage;
  const engine::Renderer& renderer = engine().renderer();
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return WindowFit::placeInWindow(onStage, renderer.presentRect(), engine().stage().stageWidth(),
                                  {renderer.viewportWidth(), renderer.viewportHeight()}, {w, h});
}

vlback::Main* Application::root() const {
  return launcher_ ? launcher_->root() : nullptr;
}

}  // namespace host

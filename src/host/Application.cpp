#include "host/Application.h"

#include "app/AppRoot.h"
#include "app/Main.h"
#include "app/VLBackStart.h"
#include "app/screens/VLScreen.h"
#include "app/utils/Singletons.h"
#include "engine/Engine.h"
#include "kit/Kit.h"

namespace host {

Application::Application(platform::Services& services, SDL_Window* window)
    : services_(services), scope_(services), window_(window) {}

Application::~Application() {
  end();
}

namespace {
// The application's singletons belong to the process, so only one application runs.
const Application* current = nullptr;
}  // namespace

platform::Status Application::launch() {
  if (launcher_) return platform::Error{"the application is already running"};
  if (current) return platform::Error{"another application is running in this process"};
  current = this;
  auto made = vlback::VLBackStart::create(window_);
  if (!made) {
    end();
    return platform::Error{made.error()};
  }
  launcher_ = std::move(made).value();
  if (auto ready = onLauncherReady) ready();
  return {};
}

void Application::end() {
  if (current != this) return;
  current = nullptr;
  // The display goes first (screens point into the singletons), then what screens left
  // pending, then every singleton in reverse order of creation.
  launcher_.reset();
  vlback::VLScreen::dropPendingStarts();
  vlback::Singletons::destroyAll();
  vlback::AppRoot::reset();
  vlback::Main::SCALE = 1;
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

vlback::Main* Application::root() const {
  return launcher_ ? launcher_->root() : nullptr;
}

}  // namespace host

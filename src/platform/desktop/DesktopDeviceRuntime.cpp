/*
 * Describes an emulated device from a fixed profile and the current orientation, and turns SDL
 * events into the back, resize, activate and deactivate callbacks. The host feeds events to
 * handleEvent; focus changes pass through setActive, which drops repeats. A requested turn is
 * carried out later from the timer queue, and the sizes reported for a device screen follow the
 * new orientation from then on.
 */
#include "platform/desktop/DesktopDeviceRuntime.h"

#include <SDL.h>

#include <utility>

#include "platform/Log.h"

namespace platform {

namespace {

void raise(const std::function<void()>& slot) {
  // A copy: the listener may replace its own slot.
  auto listener = slot;
  if (listener) listener();
}

}  // namespace

DesktopDeviceRuntime::DesktopDeviceRuntime(SDL_Window* window, DeviceProfile profile, TimerQueue& timers,
                                           ExitHandler onExit)
    : window_(window),
      profile_(std::move(profile)),
      timers_(timers),
      onExit_(std::move(onExit)),
      orientation_(profile_.startOrientation) {}

PixelSize DesktopDeviceRuntime::screenInOrientation() const {
  return inOrientation(profile_.resolution, isPortrait(orientation_));
}

PixelSize DesktopDeviceRuntime::stageSize() const {
  if (profile_.windowed && window_) {
    PixelSize size;
    SDL_GetWindowSize(window_, &size.width, &size.height);
    return size;
  }
  return screenInOrientation();
}

PixelSize DesktopDeviceRuntime::fullScreenSize() const {
  if (profile_.windowed && window_) {
    SDL_Rect bounds{};
    // SDL gives a negative index when it finds no display for the window, and the bounds call
    // rejects that, so both failures end in the stage size.
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &bounds) == 0) return {bounds.w, bounds.h};
    return stageSize();
  }
  return screenInOrientation();
}

// The listener is told even when the screen already has the asked ratio, so a caller waiting for
// the answer gets one.
void DesktopDeviceRuntime::requestAspectRatio(AspectRatio ratio) {
  // Answered from the timer queue, as a device answers once it has turned.
  turn_ = timers_.once(0, [this, ratio] {
    const bool portrait = ratio == AspectRatio::Portrait;
    if (isPortrait(orientation_) != portrait) {
      // Turning a portrait screen to landscape gives RotatedRight; an orientation that already has
      // the asked shape is kept as it is.
      orientation_ = portrait ? Orientation::Default : Orientation::RotatedRight;
      if (window_) {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        // A 480 by 800 window turned to landscape becomes 800 by 480.
        const PixelSize window = inOrientation({w, h}, portrait);
        SDL_SetWindowSize(window_, window.width, window.height);
      }
    }
    raise(onOrientationChange);
  });
}

std::filesystem::path DesktopDeviceRuntime::applicationDirectory() const {
  char* base = SDL_GetBasePath();
  if (!base) return std::filesystem::current_path();
  std::filesystem::path dir(base);
  // SDL hands over ownership of the string, so it is freed here, after the path has copied it.
  SDL_free(base);
  return dir;
}

void DesktopDeviceRuntime::exit(int code) {
  logInfo("device: exit ", code);
  exitCode_ = code;
  if (onExit_) onExit_(code);
}

void DesktopDeviceRuntime::setActive(bool active) {
  // Being restored and gaining focus may both be reported for one return to the window; the
  // listener hears of it once. As active_ starts true, the first focus gained raises nothing.
  if (active == active_) return;
  active_ = active;
  raise(active ? onActivate : onDeactivate);
}

bool DesktopDeviceRuntime::handleEvent(const SDL_Event& event) {
  if (event.type == SDL_KEYDOWN && !event.key.repeat &&
      (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
    raise(onBackKey);
    return true;
  }
  if (event.type != SDL_WINDOWEVENT || (window_ && event.window.windowID != SDL_GetWindowID(window_)))
    return false;
  switch (event.window.event) {
    // SDL sends this for sizes set by the program as well as by the user, so a turn that resizes
    // the window can also lead to onResize.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      raise(onResize);
      return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
      setActive(true);
      return true;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
      setActive(false);
      return true;
    default:
      return false;
  }
}

}  // namespace platform

/*
 * Plays a device set up from a profile. The event methods pass control to whatever listener their
 * slot holds at that moment. An aspect-ratio request takes effect only when its timer fires, so
 * sizes and orientation read straight after the request are still the old ones.
 */
#include "platform/testing/FakeDeviceRuntime.h"

#include <utility>

namespace platform {

FakeDeviceRuntime::FakeDeviceRuntime(TimerQueue& timers, const DeviceProfile& profile)
    : timers_(timers),
      resolution_(profile.resolution),
      dpi_(profile.dpi),
      manufacturer_(profile.manufacturer),
      osName_(profile.osName),
      runtimeVersion_(profile.runtimeVersion),
      orientation_(profile.startOrientation) {
  // The screen resolution is the device's fixed portrait figure; the stage turns.
  stage_ = inOrientation(profile.resolution, isPortrait(orientation_));
  fullScreen_ = stage_;
}

void FakeDeviceRuntime::requestAspectRatio(AspectRatio ratio) {
  aspectRequests_.push_back(ratio);
  turn_ = timers_.once(0, [this, ratio] {
    const bool portrait = ratio == AspectRatio::Portrait;
    // An orientation that already fits is kept as it is; a landscape request from Default gives
    // RotatedRight.
    if (isPortrait(orientation_) != portrait) {
      orientation_ = portrait ? Orientation::Default : Orientation::RotatedRight;
    }
    // Done even when orientation_ already fits, since resize() and the setters change one without
    // the other.
    stage_ = inOrientation(stage_, portrait);
    fullScreen_ = inOrientation(fullScreen_, portrait);
    raise(onOrientationChange);
  });
}

void FakeDeviceRuntime::resize(PixelSize stage) {
  stage_ = stage;
  raise(onResize);
}

void FakeDeviceRuntime::activate() {
  raise(onActivate);
}
void FakeDeviceRuntime::deactivate() {
  raise(onDeactivate);
}
void FakeDeviceRuntime::pressBack() {
  raise(onBackKey);
}

void FakeDeviceRuntime::raise(const std::function<void()>& slot) {
  // A copy: the listener may replace its own slot.
  auto listener = slot;
  if (listener) listener();
}

}  // namespace platform

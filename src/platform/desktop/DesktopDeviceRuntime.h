#pragma once

#include <functional>
#include <optional>

#include "platform/DeviceProfile.h"
#include "platform/DeviceRuntime.h"
#include "platform/Timer.h"
#include "platform/TimerQueue.h"

union SDL_Event;
struct SDL_Window;

namespace platform {

// The device runtime of the desktop host: what the profile says the device is, and
// the window's events turned into the device's. A device screen keeps the profile's
// resolution as its stage (the window shows it scaled); a windowed profile's stage
// is the window. Escape stands in for the hardware back key.
class DesktopDeviceRuntime final : public DeviceRuntime {
 public:
  using ExitHandler = std::function<void(int code)>;

  DesktopDeviceRuntime(SDL_Window* window, DeviceProfile profile, TimerQueue& timers, ExitHandler onExit);

  // Feeds one window event; true when it was one of the runtime's.
  bool handleEvent(const SDL_Event& event);

  PixelSize screenResolution() const override { return profile_.resolution; }
  double screenDpi() const override { return profile_.dpi; }
  std::string manufacturer() const override { return profile_.manufacturer; }
  std::string osName() const override { return profile_.osName; }
  std::string runtimeVersion() const override { return profile_.runtimeVersion; }
  PixelSize stageSize() const override;
  PixelSize fullScreenSize() const override;
  Orientation orientation() const override { return orientation_; }
  void setAutoOrients(bool enabled) override { autoOrients_ = enabled; }
  void requestAspectRatio(AspectRatio ratio) override;
  std::filesystem::path applicationDirectory() const override;
  void exit(int code) override;

  const DeviceProfile& profile() const { return profile_; }
  bool autoOrients() const { return autoOrients_; }
  std::optional<int> exitCode() const { return exitCode_; }

 private:
  PixelSize screenInOrientation() const;
  void setActive(bool active);

  SDL_Window* window_;
  DeviceProfile profile_;
  TimerQueue& timers_;
  ExitHandler onExit_;
  Orientation orientation_;
  bool autoOrients_ = true;
  bool active_ = true;
  std::optional<int> exitCode_;
  Timer turn_;
};

}  // namespace platform

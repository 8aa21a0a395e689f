#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace platform {

struct PixelSize {
  int width = 0;
  int height = 0;
};

// Orientation of the native stage, as a phone's runtime reports it.
enum class Orientation { Default, UpsideDown, RotatedLeft, RotatedRight, Unknown };
enum class AspectRatio { Portrait, Landscape };

inline bool isPortrait(Orientation o) {
  return o == Orientation::Default || o == Orientation::UpsideDown;
}

// What the device (or the desktop window emulating one) reports about itself, and
// its application-level events. Each event has one slot; assigning replaces it.
class DeviceRuntime {
 public:
  virtual ~DeviceRuntime() = default;

  virtual PixelSize screenResolution() const = 0;
  virtual double screenDpi() const = 0;
  virtual std::string manufacturer() const = 0;
  virtual std::string osName() const = 0;
  virtual std::string runtimeVersion() const = 0;

  // The native stage: the window on a desktop, the screen area on a device.
  virtual PixelSize stageSize() const = 0;
  virtual PixelSize fullScreenSize() const = 0;
  virtual Orientation orientation() const = 0;
  virtual void setAutoOrients(bool enabled) = 0;
  // Turns the stage; answered, later, by onOrientationChange.
  virtual void requestAspectRatio(AspectRatio ratio) = 0;

  // Where files shipped beside the application live (the launch images).
  virtual std::filesystem::path applicationDirectory() const = 0;

  // Ends the application.
  virtual void exit(int code) = 0;

  std::function<void()> onOrientationChange;
  std::function<void()> onResize;
  std::function<void()> onActivate;
  std::function<void()> onDeactivate;
  std::function<void()> onBackKey;
};

}  // namespace platform

/*
 * Holds a set of device values in memory and hands them back through the getters, so a test
 * decides what the application sees. Calls in the other direction, such as exit requests and the
 * auto-orient flag, are stored for the test to read back. The timer queue is held by reference and
 * must therefore outlive this object.
 */
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/DeviceProfile.h"
#include "platform/DeviceRuntime.h"
#include "platform/Timer.h"
#include "platform/TimerQueue.h"

namespace platform {

// A device whose every report the test sets. An aspect-ratio request is answered,
// through the timer queue, by turning the stage and raising onOrientationChange.
class FakeDeviceRuntime final : public DeviceRuntime {
 public:
  explicit FakeDeviceRuntime(TimerQueue& timers, const DeviceProfile& profile = {});

  PixelSize screenResolution() const override { return resolution_; }
  double screenDpi() const override { return dpi_; }
  std::string manufacturer() const override { return manufacturer_; }
  std::string osName() const override { return osName_; }
  std::string runtimeVersion() const override { return runtimeVersion_; }
  PixelSize stageSize() const override { return stage_; }
  PixelSize fullScreenSize() const override { return fullScreen_; }
  Orientation orientation() const override { return orientation_; }
  void setAutoOrients(bool enabled) override { autoOrients_ = enabled; }
  void requestAspectRatio(AspectRatio ratio) override;
  std::filesystem::path applicationDirectory() const override { return applicationDirectory_; }
  // Records the request and returns, so code after the call keeps running. A later call replaces
  // the code but adds to the count: exit(0) then exit(3) leaves exitCode() at 3 and exitRequests()
  // at 2.
  void exit(int code) override {
    exitCode_ = code;
    ++exitRequests_;
  }

  // Changes the reported size alone and raises no event.
  void setStageSize(PixelSize size) { stage_ = size; }
  void setApplicationDirectory(std::filesystem::path dir) { applicationDirectory_ = std::move(dir); }

  // Events as the device would raise them.
  void resize(PixelSize stage);
  void activate();
  void deactivate();
  void pressBack();

  bool autoOrients() const { return autoOrients_; }
  const std::vector<AspectRatio>& aspectRatioRequests() const { return aspectRequests_; }
  std::optional<int> exitCode() const { return exitCode_; }
  // How often the application has asked to end.
  int exitRequests() const { return exitRequests_; }

 private:
  static void raise(const std::function<void()>& slot);

  TimerQueue& timers_;
  PixelSize resolution_;
  double dpi_;
  std::string manufacturer_;
  std::string osName_;
  std::string runtimeVersion_;
  PixelSize stage_;
  PixelSize fullScreen_;
  Orientation orientation_;
  bool autoOrients_ = true;
  std::filesystem::path applicationDirectory_;
  std::vector<AspectRatio> aspectRequests_;
  // Empty until exit() is first called, which keeps "never asked to end" apart from an exit with
  // code 0.
  std::optional<int> exitCode_;
  int exitRequests_ = 0;
  Timer turn_;
};

}  // namespace platform

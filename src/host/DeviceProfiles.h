#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/DeviceProfile.h"

namespace host {

// The devices the desktop host and the headless driver can emulate, by name
// (`--device NAME`). "desktop", the Linux window, is the default.
class DeviceProfiles {
 public:
  static const std::vector<platform::DeviceProfile>& all();
  static std::optional<platform::DeviceProfile> find(std::string_view name);
  static const platform::DeviceProfile& desktop();

  // The native stage of a profile in an orientation, as the device runtimes give it: the
  // upright orientations put the shorter side across.
  static platform::PixelSize stageIn(const platform::DeviceProfile& profile,
                                     platform::Orientation orientation);
};

}  // namespace host

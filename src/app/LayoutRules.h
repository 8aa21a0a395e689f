#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vlback {

// What the root reads from the runtime when it decides the layout.
struct DeviceFacts {
  std::string manufacturer;
  std::string osName;
  std::string runtimeVersion;
  int resolutionX = 0;
  int resolutionY = 0;
  double dpi = 0;
  int stageWidth = 0;
  int stageHeight = 0;
  bool portrait = true;  // the native stage is in its default or upside-down orientation
};

// The decisions of the root's init step.
struct InitDecision {
  std::string platform;
  bool onDesktop = false;
  double realWid = 0;
  double realHei = 0;
  bool isOnTablet = false;
  bool isCurrentlyPortrait = true;
  // iOS only: the stage must be turned before the interface is built.
  enum class Turn { None, ToPortrait, ToLandscape };
  Turn turn = Turn::None;
};

struct BuildDecision {
  int wid = 640;
  int hei = 1136;
  double scale = 1;
};

// The platform, layout and scale rules of the application root, free of any runtime so
// each device can be checked as a table.
class LayoutRules {
 public:
  static constexpr std::string_view PLATFORM_IOS = "ios";
  static constexpr std::string_view PLATFORM_ANDROID = "android";
  static constexpr std::string_view PLATFORM_BB = "blackberry";
  static constexpr std::string_view PLATFORM_WIN = "windows";
  static constexpr std::string_view PLATFORM_MAC = "mac";
  static constexpr std::string_view PLATFORM_OTHER = "other";

  static std::string platformOf(std::string_view runtimeVersion, std::string_view osName);
  // Windows and Mac windows, and a Linux desktop window, which is laid out like them.
  static bool isDesktop(std::string_view osName, std::string_view platform);
  // Screen diagonal in inches over 7 (strictly).
  static bool isTabletSize(double realWid, double realHei, double dpi);

  static InitDecision decideInit(const DeviceFacts& facts);
  // fullScreenWidth/Height are read when the interface is built (after any turn).
  static BuildDecision decideBuild(const InitDecision& init, int stageWidth, int stageHeight,
                                   int fullScreenWidth, int fullScreenHeight);
  static double scaleFor(std::string_view platform, int wid, bool isOnTablet);

  // The iOS launch image for a screen resolution, if one exists for it.
  static std::optional<std::string> launchImageName(std::string_view manufacturer, int resolutionX,
                                                    int resolutionY, bool portrait);
};

}  // namespace vlback

/*
 * Turns device facts into layout decisions in two steps, with static functions that keep no state.
 * decideInit names the platform, chooses which size to measure, judges tablet or phone and says
 * whether the stage must turn. decideBuild takes that result together with sizes read later and
 * gives the final width, height and scale. In platformOf, scaleFor and launchImageName the first
 * matching test wins, so their tests cannot be reordered freely.
 */
#include "app/LayoutRules.h"

#include <cmath>

namespace vlback {

namespace {
bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}
}  // namespace

std::string LayoutRules::platformOf(std::string_view runtimeVersion, std::string_view osName) {
  // The runtime version outranks the system name: a version containing "AND" gives android even if
  // the system name contains "Windows".
  if (contains(runtimeVersion, "IOS")) return std::string(PLATFORM_IOS);
  if (contains(runtimeVersion, "QNX")) return std::string(PLATFORM_BB);
  if (contains(runtimeVersion, "AND")) return std::string(PLATFORM_ANDROID);
  if (contains(osName, "Windows")) return std::string(PLATFORM_WIN);
  if (contains(osName, "Mac OS")) return std::string(PLATFORM_MAC);
  return std::string(PLATFORM_OTHER);
}

bool LayoutRules::isDesktop(std::string_view osName, std::string_view platform) {
  if (contains(osName, "Windows") || contains(osName, "Mac OS")) return true;
  return platform == PLATFORM_OTHER && contains(osName, "Linux");
}

bool LayoutRules::isTabletSize(double realWid, double realHei, double dpi) {
  // Without a usable dpi no size in inches can be worked out, so the screen counts as no tablet.
  if (dpi <= 0) return false;
  // The diagonal is rounded to whole pixels first. 1536 by 2048 gives 2560, at 264 dpi about 9.7
  // and so a tablet; 640 by 1136 gives 1304, at 326 dpi exactly 4 and so not.
  const double diagonal = std::round(std::sqrt(realWid * realWid + realHei * realHei));
  return diagonal / dpi > 7;
}

InitDecision LayoutRules::decideInit(const DeviceFacts& facts) {
  InitDecision d;
  d.platform = platformOf(facts.runtimeVersion, facts.osName);
  d.onDesktop = isDesktop(facts.osName, d.platform);
  d.realWid = d.onDesktop ? facts.stageWidth : facts.resolutionX;
  d.realHei = d.onDesktop ? facts.stageHeight : facts.resolutionY;
  d.isOnTablet = !d.onDesktop && isTabletSize(d.realWid, d.realHei, facts.dpi);
  d.isCurrentlyPortrait = facts.portrait;
  if (d.platform == PLATFORM_IOS) {
    // On iOS the width alone decides and replaces the diagonal result: 640 and 320 are phones, any
    // other width is a tablet. Phones are then turned to portrait and tablets to landscape, unless
    // they already stand that way.
    const bool phone = d.realWid == 640 || d.realWid == 320;
    d.isOnTablet = !phone;
    if (phone && !d.isCurrentlyPortrait) d.turn = InitDecision::Turn::ToPortrait;
    if (!phone && d.isCurrentlyPortrait) d.turn = InitDecision::Turn::ToLandscape;
  }
  if (d.platform == PLATFORM_ANDROID) {
    // The diagonal result is dropped on Android, so even a large screen is laid out as a phone.
    d.isOnTablet = false;
    d.turn = InitDecision::Turn::None;
  }
  return d;
}

BuildDecision LayoutRules::decideBuild(const InitDecision& init, int stageWidth, int stageHeight,
                                       int fullScreenWidth, int fullScreenHeight) {
  BuildDecision b;
  b.wid = init.onDesktop ? stageWidth : fullScreenWidth;
  b.hei = init.onDesktop ? stageHeight : fullScreenHeight;
  // Makes the shorter side the width when the screen is read in landscape. 1920 by 1080 becomes
  // 1080 by 1920, and the scale is then 1.2 instead of 2.
  if (init.platform == PLATFORM_ANDROID && !init.isOnTablet && b.wid > b.hei) {
    b.wid = fullScreenHeight;
    b.hei = fullScreenWidth;
  }
  b.scale = scaleFor(init.platform, b.wid, init.isOnTablet);
  return b;
}

double LayoutRules::scaleFor(std::string_view platform, int wid, bool isOnTablet) {
  if (platform == PLATFORM_ANDROID || platform == PLATFORM_WIN) {
    if (wid > 1080) return 2;
    if (wid >= 700) return 1.2;
    if (wid >= 600) return 1;
    if (wid >= 350) return 0.8;
    if (wid >= 281) return 0.5;
    return 0.4;
  }
  if (platform == PLATFORM_IOS) {
    if (wid >= 2048) return 1.3;
    if (wid == 1024 && isOnTablet) return 0.6;
    if (wid <= 320) return 0.5;
    return 1;
  }
  return 1;
}

std::optional<std::string> LayoutRules::launchImageName(std::string_view manufacturer, int resolutionX,
                                                        int resolutionY, bool portrait) {
  if (!contains(manufacturer, "iOS")) return std::nullopt;
  if (resolutionX == 1536 && resolutionY == 2048)
    return portrait ? "Default-Portrait@2x.png" : "Default-Landscape@2x.png";
  if (resolutionX == 768 && resolutionY == 1024)
    return portrait ? "Default-Portrait.png" : "Default-Landscape.png";
  if (resolutionX == 640 && resolutionY == 1136) return "Default-568h@2x.png";
  // The 1136 high screen has returned above, so this takes every other height at that width.
  if (resolutionX == 640) return "Default@2x.png";
  if (resolutionX == 320) return "Default.png";
  return std::nullopt;
}

}  // namespace vlback

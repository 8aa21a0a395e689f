/*
 * Asks the location sensor for the device's position, keeps the latest fix in latLon and tells the
 * caller through two callbacks. getGeoLocation stores the callbacks and subscribes; from then on
 * the subscription's handlers drive onPosition and onPermission until stop detaches them. The
 * distance calculation stands apart and uses none of this state.
 */
#include "app/utils/GeoLoc.h"

#include <cmath>
#include <numbers>

#include "app/AppLifetime.h"
#include "platform/LocationSensor.h"
#include "platform/Log.h"
#include "platform/Services.h"

namespace vlback {

namespace {
// The radius chosen sets the unit of the result. The figures are rounded separately: 3963 miles of
// 5280 feet make 20924640, so distances in feet and miles differ slightly.
constexpr std::int32_t EARTH_RADIUS_MILES = 3963;
constexpr std::int32_t EARTH_RADIUS_FEET = 20925525;
constexpr std::int32_t EARTH_RADIUS_KM = 6378;
constexpr std::int32_t EARTH_RADIUS_METERS = 6378000;
}  // namespace

GeoLoc::GeoLoc(Blocker, bool viaGetInstance) {
  AppLifetime::checkConstruction<GeoLoc>(viaGetInstance);
  auto* sensor = platform::Services::current().location;
  isAvailable = sensor && sensor->isSupported();
}

// Defined here because destroying subscription_ needs the complete LocationSubscription, which the
// header only declares.
GeoLoc::~GeoLoc() = default;

GeoLoc& GeoLoc::getInstance() {
  return AppLifetime::current().obtain<GeoLoc>([] { return std::make_unique<GeoLoc>(Blocker{}, true); });
}

void GeoLoc::getGeoLocation(std::function<void()> onReceived, std::function<void(bool)> onDisabled) {
  onLatLonReceived = std::move(onReceived);
  onLocationDisabled = std::move(onDisabled);
  auto* sensor = platform::Services::current().location;
  if (!isAvailable || !sensor) {
    // The callback is copied before the call, so it may replace onLocationDisabled without
    // destroying the function that is running.
    if (auto disabled = onLocationDisabled) disabled(false);
    return;
  }
  stopped = false;
  subscription_ = sensor->subscribe();
  if (!subscription_) {
    platform::logError("GeoLoc: the location sensor gave no subscription");
    return;
  }
  fineLocation = sensor->permissionAllowed();
  subscription_->setRequestedUpdateInterval(UPDATE_INTERVAL_MS);
  subscription_->onUpdate = [this](const platform::LocationFix& fix) { onPosition(fix); };
  subscription_->onPermissionChange = [this](bool allowed) { onPermission(allowed); };
  locating = true;
}

void GeoLoc::onPosition(const platform::LocationFix& fix) {
  // Stored before the callback runs, so the callback can already read latLon.
  latLon = LatLng(fix.latitude, fix.longitude);
  if (secondResult && subscription_) subscription_->onUpdate = nullptr;
  if (!stopped) {
    if (auto received = onLatLonReceived) received();
  }
  secondResult = true;
  locating = false;
  stopped = true;
}

void GeoLoc::onPermission(bool allowed) {
  // Runs for a grant as well as a refusal, and a refusal makes later requests end early in
  // getGeoLocation.
  isAvailable = allowed;
  if (auto disabled = onLocationDisabled) disabled(allowed);
}

void GeoLoc::stop() {
  stopped = true;
  if (subscription_) {
    subscription_->onUpdate = nullptr;
    subscription_->onPermissionChange = nullptr;
  }
}

double GeoLoc::distanceBetweenCoordinates(double lat1, double lng1, double lat2, double lng2,
                                          std::string_view unit) {
  std::int32_t radius = EARTH_RADIUS_MILES;
  if (unit == "km") {
    radius = EARTH_RADIUS_KM;
  } else if (unit == "meters") {
    radius = EARTH_RADIUS_METERS;
  } else if (unit == "feet") {
    radius = EARTH_RADIUS_FEET;
  }
  constexpr double toRad = std::numbers::pi / 180.0;
  const double dLat = (lat2 - lat1) * toRad;
  const double dLng = (lng2 - lng1) * toRad;
  const double sLat = std::sin(dLat / 2);
  const double sLng = std::sin(dLng / 2);
  // One degree of latitude along a meridian gives c of about 0.01745, which is about 69.2 miles or
  // 111.3 km.
  const double a = sLat * sLat + sLng * sLng * std::cos(lat1 * toRad) * std::cos(lat2 * toRad);
  const double c = 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
  return radius * c;
}

}  // namespace vlback

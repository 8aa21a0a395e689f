#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "app/vo/LatLng.h"

namespace platform {
class LocationSubscription;
struct LocationFix;
}  // namespace platform

namespace vlback {

// The application's one way to the location sensor. A request hands its first fix to
// onLatLonReceived and keeps listening for exactly one more fix, which only refreshes
// latLon.
class GeoLoc {
  struct Blocker {};

 public:
  static constexpr int UPDATE_INTERVAL_MS = 3000;

  GeoLoc(Blocker, bool viaGetInstance);
  ~GeoLoc();
  GeoLoc(const GeoLoc&) = delete;
  GeoLoc& operator=(const GeoLoc&) = delete;

  static GeoLoc& getInstance();

  void getGeoLocation(std::function<void()> onReceived = nullptr,
                      std::function<void(bool)> onDisabled = nullptr);
  void stop();

  // Great-circle distance by the haversine formula, in "miles" (also for any unknown
  // unit), "km", "meters" or "feet".
  static double distanceBetweenCoordinates(double lat1, double lng1, double lat2, double lng2,
                                           std::string_view unit = "miles");

  bool isAvailable = false;
  std::optional<LatLng> latLon;
  bool fineLocation = false;
  bool secondResult = false;
  bool locating = false;
  bool stopped = false;
  std::function<void()> onLatLonReceived;
  std::function<void(bool allowed)> onLocationDisabled;

 private:
  void onPosition(const platform::LocationFix& fix);
  void onPermission(bool allowed);

  std::unique_ptr<platform::LocationSubscription> subscription_;
};

}  // namespace vlback

#pragma once

namespace vlback {

// A position in decimal degrees; built latitude first.
struct LatLng {
  LatLng() = default;
  LatLng(double lat, double lng) : lng(lng), lat(lat) {}

  double lng = 0;
  double lat = 0;
};

}  // namespace vlback

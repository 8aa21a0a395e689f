/*
 * Checks the distance formula in its units, then follows location requests through a fake sensor.
 * A request subscribes to the sensor, and settle() lets the pending fix arrive. The first fix
 * stores the position and calls the caller back; a further fix only refines the position and ends
 * the listening. Permission changes reach the second callback until stop() is called.
 */
#include <gtest/gtest.h>

#include "app/utils/GeoLoc.h"
#include "domain/DomainFixture.h"

using vlback::GeoLoc;
using Mode = platform::FakeLocationSensor::Mode;

// One degree of latitude on a sphere of radius 6378 km is 6378 * pi / 180 = 111.317 km, and the
// other figures are that length converted. With no unit given the result is in miles.
TEST(GeoLocDistance, HaversineFiguresByUnit) {
  EXPECT_DOUBLE_EQ(GeoLoc::distanceBetweenCoordinates(51.5, -0.12, 51.5, -0.12), 0.0);
  EXPECT_NEAR(GeoLoc::distanceBetweenCoordinates(0, 0, 1, 0), 69.167, 0.001);
  EXPECT_NEAR(GeoLoc::distanceBetweenCoordinates(0, 0, 1, 0, "km"), 111.317, 0.001);
  EXPECT_NEAR(GeoLoc::distanceBetweenCoordinates(0, 0, 1, 0, "meters"), 111317.1, 0.1);
  EXPECT_NEAR(GeoLoc::distanceBetweenCoordinates(0, 0, 1, 0, "feet"), 365219.3, 0.1);
  // An unknown unit is not an error: it gives the miles figure.
  EXPECT_DOUBLE_EQ(GeoLoc::distanceBetweenCoordinates(0, 0, 1, 0, "furlongs"),
                   GeoLoc::distanceBetweenCoordinates(0, 0, 1, 0, "miles"));
  // Symmetric, and antipodes are half the circumference.
  EXPECT_DOUBLE_EQ(GeoLoc::distanceBetweenCoordinates(51.5, -0.1, 40.7, -74.0),
                   GeoLoc::distanceBetweenCoordinates(40.7, -74.0, 51.5, -0.1));
  EXPECT_NEAR(GeoLoc::distanceBetweenCoordinates(0, 0, 0, 180, "km"), 6378 * 3.14159265358979, 1e-6);
}

namespace {

struct GeoLocTest : vlback::testing::DomainFixture {
  int received = 0;
  std::vector<bool> disabled;
  void request(GeoLoc& geo) {
    // The second callback is recorded with its argument, because it reports permission coming back
    // (true) as well as going away (false).
    geo.getGeoLocation([this] { ++received; }, [this](bool allowed) { disabled.push_back(allowed); });
  }
};

}  // namespace

// The refusal arrives during the request itself, so no settle() is needed before the checks.
TEST_F(GeoLocTest, WithoutASensorARequestOnlyReportsDisabled) {
  GeoLoc& geo = GeoLoc::getInstance();
  EXPECT_FALSE(geo.isAvailable);
  request(geo);
  EXPECT_EQ(disabled, std::vector<bool>{false});
  EXPECT_EQ(location.subscriptionCount(), 0u);
  EXPECT_FALSE(geo.locating);
}

TEST_F(GeoLocTest, FirstFixReachesTheCallbackAndASecondOnlyRefreshesThePosition) {
  location.setMode(Mode::Position, {51.5, -0.12});
  GeoLoc& geo = GeoLoc::getInstance();
  ASSERT_TRUE(geo.isAvailable);
  request(geo);
  EXPECT_TRUE(geo.locating);
  EXPECT_TRUE(geo.fineLocation);
  EXPECT_EQ(location.requestedIntervals(), std::vector<std::int64_t>{3000});
  settle();
  EXPECT_EQ(received, 1);
  ASSERT_TRUE(geo.latLon);
  EXPECT_DOUBLE_EQ(geo.latLon->lat, 51.5);
  EXPECT_DOUBLE_EQ(geo.latLon->lng, -0.12);
  // The request already counts as stopped here, yet the sensor is still listened to for one
  // refining fix.
  EXPECT_TRUE(geo.secondResult);
  EXPECT_TRUE(geo.stopped);
  EXPECT_FALSE(geo.locating);

  // The caller sets the callback again: the refining fix still does not call it.
  geo.onLatLonReceived = [this] { received += 100; };
  location.fix(51.6, -0.13);
  EXPECT_EQ(received, 1);
  EXPECT_DOUBLE_EQ(geo.latLon->lat, 51.6);
  EXPECT_EQ(location.listeningCount(), 0u);
  // Listening ended with the second fix, so this third one must leave the position at 51.6.
  location.fix(52.0, 0.0);
  EXPECT_DOUBLE_EQ(geo.latLon->lat, 51.6);
}

// Stopping before the fix arrives loses it: no callback and no position. Each later request calls
// back once, and nothing is left listening at the end, with no second fix needed.
TEST_F(GeoLocTest, ARequestAfterStopDeliversItsFirstFixAndStopsListening) {
  location.setMode(Mode::Position, {51.5, -0.12});
  GeoLoc& geo = GeoLoc::getInstance();
  request(geo);
  geo.stop();
  settle();
  EXPECT_EQ(received, 0);
  EXPECT_FALSE(geo.latLon);

  request(geo);
  settle();
  EXPECT_EQ(received, 1);
  request(geo);
  settle();
  EXPECT_EQ(received, 2);
  EXPECT_EQ(location.listeningCount(), 0u);
  EXPECT_TRUE(geo.latLon);
}

// A denied sensor still counts as available at first; only the permission change to false clears
// that.
TEST_F(GeoLocTest, PermissionChangesSetAvailabilityAndTellTheListener) {
  location.setMode(Mode::Denied);
  GeoLoc& geo = GeoLoc::getInstance();
  ASSERT_TRUE(geo.isAvailable);
  request(geo);
  EXPECT_FALSE(geo.fineLocation);
  location.setPermission(false);
  EXPECT_FALSE(geo.isAvailable);
  EXPECT_EQ(disabled, std::vector<bool>{false});
  location.setPermission(true);
  EXPECT_TRUE(geo.isAvailable);
  EXPECT_EQ(disabled, (std::vector<bool>{false, true}));
  geo.stop();
  location.setPermission(false);
  // After stop() the change is no longer passed on, so the count stays at two.
  EXPECT_EQ(disabled.size(), 2u);
}

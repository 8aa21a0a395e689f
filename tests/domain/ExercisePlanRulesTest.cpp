// The pure rules behind the plan and the reminder pop-up: the area names and numbers of
// the pain locator's spots, and the moment a reminder set for a time of day fires.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "app/screens/ExercisesPlan.h"
#include "app/ui/NotificationOverlay.h"
#include "app/utils/DateUtils.h"

using vlback::DateUtils;
using vlback::ExercisesPlan;
using vlback::NotificationOverlay;

TEST(ExercisesPlanRules, SpotsNameTheirAreaAndTheSecondArmOrLegNamesTheSame) {
  const struct {
    const char* spot;
    int number;
    const char* area;
  } cases[] = {
      {"id_1", 1, "Neck & Headache"},
      {"id_2", 2, "Dorsal Pain"},
      {"id_3", 3, "Low Back Pain"},
      {"id_4", 4, "Buttock Pain"},
      {"id_5", 5, "Leg pain"},
      {"id_6", 6, "Arm Pain"},
      {"id_7", 7, "Arm Pain"},
      {"id_8", 8, "Leg pain"},
      {"id_9", 9, ""},
      {"id_", -1, ""},
      {"id_2x", -1, ""},
      {"spot_2", -1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spot);
    EXPECT_EQ(ExercisesPlan::painAreaNumber(c.spot), c.number);
    EXPECT_EQ(ExercisesPlan::resolvePainAreaName(c.spot), c.area);
  }
}

class FireTime : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "Europe/London", 1);
    tzset();
  }
};

TEST_F(FireTime, TodayWhileTheTimeIsAheadTomorrowOnceItHasPassed) {
  const std::int64_t now = DateUtils::make(2026, 2, 2, 8, 0, 30, 250);
  // 23:59 today, to the millisecond.
  EXPECT_EQ(NotificationOverlay::fireTimeFor(now, 23, 59), DateUtils::make(2026, 2, 2, 23, 59));
  // Midnight and the present minute (its seconds gone) have passed: tomorrow.
  EXPECT_EQ(NotificationOverlay::fireTimeFor(now, 0, 0), DateUtils::make(2026, 2, 3, 0, 0));
  EXPECT_EQ(NotificationOverlay::fireTimeFor(now, 8, 0), DateUtils::make(2026, 2, 3, 8, 0));
  // The exact moment is not passed.
  EXPECT_EQ(NotificationOverlay::fireTimeFor(DateUtils::make(2026, 2, 2, 8, 0), 8, 0),
            DateUtils::make(2026, 2, 2, 8, 0));
}

TEST_F(FireTime, TomorrowKeepsTheTimeOfDayAcrossAClockChangeAndAMonthEnd) {
  // The clocks go forward on 29 March 2026: tomorrow's 07:30 is 23 hours on.
  const std::int64_t eve = DateUtils::make(2026, 2, 28, 9, 0);
  EXPECT_EQ(NotificationOverlay::fireTimeFor(eve, 7, 30), DateUtils::make(2026, 2, 29, 7, 30));
  const DateUtils::Fields f = DateUtils::fields(NotificationOverlay::fireTimeFor(eve, 7, 30));
  EXPECT_EQ(f.hours, 7);
  EXPECT_EQ(f.minutes, 30);
  EXPECT_EQ(NotificationOverlay::fireTimeFor(DateUtils::make(2026, 11, 31, 22, 0), 6, 0),
            DateUtils::make(2027, 0, 1, 6, 0));
}

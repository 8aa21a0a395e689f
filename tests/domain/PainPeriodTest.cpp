/*
 * Checks how a moment is widened to the day, week or month around it, and how that period is
 * labelled, stepped and used to pick out samples. The tests build their moments from London
 * calendar times, pass them to PainPeriod and compare the results in milliseconds. The expected
 * values hold only in that time zone, so the fixture pins it before each test body runs. A period
 * includes both its ends, the last being one millisecond before the next period starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ui/PainPeriod.h"
#include "app/utils/DateUtils.h"
#include "domain/DomainFixture.h"

using vlback::DateUtils;
using vlback::PainPeriod;
using vlback::PainPointVO;
using vlback::testing::london;
using Scale = PainPeriod::Scale;

namespace {

struct PainPeriodTest : ::testing::Test {
  // gtest builds a new fixture for each test, so the zone is set again even if another test in the
  // same process changed it.
  PainPeriodTest() { vlback::testing::pinLondon(); }
};

struct PeriodCase {
  Scale scale;
  // Any moment inside the period; most cases take one well away from the edges.
  std::int64_t date;
  std::int64_t start;
  std::int64_t nextStart;  // the period ends one millisecond before it
  std::string label;
};

}  // namespace

TEST_F(PainPeriodTest, EachScaleSpansItsWholePeriodAndNamesItsEnds) {
  const std::vector<PeriodCase> cases = {
      {Scale::Day, london(2014, 1, 15, 14, 30), london(2014, 1, 15), london(2014, 1, 16), "Wed Jan 15 2014"},
      {Scale::Day, london(2014, 3, 1, 9), london(2014, 3, 1), london(2014, 3, 2), "Sat Mar 1 2014"},
      // The spring change: a day of 23 hours still ends at local midnight.
      {Scale::Day, london(2014, 3, 30, 12), london(2014, 3, 30), london(2014, 3, 31), "Sun Mar 30 2014"},
      {Scale::Week, london(2014, 1, 15, 14, 30), london(2014, 1, 13), london(2014, 1, 20),
       "Mon Jan 13 2014 - Sun Jan 19 2014"},
      // A Sunday closes the week that began the Monday six days before.
      {Scale::Week, london(2014, 1, 19, 10), london(2014, 1, 13), london(2014, 1, 20),
       "Mon Jan 13 2014 - Sun Jan 19 2014"},
      {Scale::Week, london(2013, 12, 31, 8), london(2013, 12, 30), london(2014, 1, 6),
       "Mon Dec 30 2013 - Sun Jan 5 2014"},
      {Scale::Month, london(2014, 1, 15, 14, 30), london(2014, 1, 1), london(2014, 2, 1),
       "Wed Jan 1 2014 - Fri Jan 31 2014"},
      {Scale::Month, london(2016, 2, 10), london(2016, 2, 1), london(2016, 3, 1),
       "Mon Feb 1 2016 - Mon Feb 29 2016"},
  };
  for (const PeriodCase& c : cases) {
    const PainPeriod period = PainPeriod::around(c.scale, c.date);
    SCOPED_TRACE(c.label);
    EXPECT_EQ(period.start, c.start);
    // On 30 March 2014 the next start is 23 hours after the start, 82800000 ms. An end worked out
    // as start plus 24 hours would reach into the next day.
    EXPECT_EQ(period.end, c.nextStart - 1);
    EXPECT_EQ(period.label, c.label);
  }
}

TEST_F(PainPeriodTest, BothEndsOfAPeriodAreInsideIt) {
  // Monday 1 September 2014 begins a day, a week and a month at once.
  const std::int64_t midnight = london(2014, 9, 1);
  for (const Scale scale : {Scale::Day, Scale::Week, Scale::Month}) {
    // Five in the morning, so the start has to be brought back to midnight on every scale.
    const PainPeriod period = PainPeriod::around(scale, midnight + 5 * 3600 * 1000);
    EXPECT_EQ(period.start, midnight);
    EXPECT_TRUE(period.contains(midnight));
    // One millisecond earlier is Sunday 31 August, which lies in the previous day, week and month
    // alike.
    EXPECT_FALSE(PainPeriod::around(scale, midnight - 1).contains(midnight));
  }
  const std::int64_t lastMillisecond = london(2014, 9, 2) - 1;
  EXPECT_TRUE(PainPeriod::around(Scale::Day, midnight).contains(lastMillisecond));
  EXPECT_FALSE(PainPeriod::around(Scale::Day, lastMillisecond + 1).contains(lastMillisecond));
  // The month's last day belongs to the month.
  EXPECT_TRUE(PainPeriod::around(Scale::Month, midnight).contains(london(2014, 9, 30, 23, 59, 59) + 999));
}

TEST_F(PainPeriodTest, SelectionKeepsRecordingOrderAndBothEnds) {
  const PainPeriod day = PainPeriod::around(Scale::Day, london(2014, 1, 15, 12));
  const std::vector<PainPointVO> samples = {
      {1, london(2014, 1, 15, 18)}, {2, london(2014, 1, 15) - 1}, {3, london(2014, 1, 15)},
      {4, london(2014, 1, 16) - 1}, {5, london(2014, 1, 16)},     {0, london(2014, 1, 15, 6)},
  };
  // The second sample is a millisecond too early and the fifth falls on the next midnight, so both
  // drop out. The 18:00 sample stays ahead of the 06:00 one because the selection does not sort by
  // time.
  const std::vector<PainPointVO> expected = {samples[0], samples[2], samples[3], samples[5]};
  EXPECT_EQ(day.select(samples), expected);
  EXPECT_TRUE(day.select({}).empty());
}

TEST_F(PainPeriodTest, MonthStepsFromTheThirtyFirstShowEachMonthOnce) {
  std::int64_t date = london(2014, 1, 31, 9);
  date = PainPeriod::step(Scale::Month, date, 1);
  // February has no 31st, so the day is cut to the 28th; running over into March would skip
  // February.
  EXPECT_EQ(date, london(2014, 2, 28, 9));
  EXPECT_EQ(PainPeriod::around(Scale::Month, date).label, "Sat Feb 1 2014 - Fri Feb 28 2014");
  date = PainPeriod::step(Scale::Month, date, 1);
  // The step starts from the 28th and does not remember the 31st, so the day stays 28.
  EXPECT_EQ(date, london(2014, 3, 28, 9));
  EXPECT_EQ(PainPeriod::around(Scale::Month, date).label, "Sat Mar 1 2014 - Mon Mar 31 2014");
}

TEST_F(PainPeriodTest, StepsMoveByCalendarPeriods) {
  const std::int64_t date = london(2014, 1, 15, 14, 30);
  EXPECT_EQ(PainPeriod::step(Scale::Day, date, -1), london(2014, 1, 14, 14, 30));
  EXPECT_EQ(PainPeriod::step(Scale::Week, date, 1), london(2014, 1, 22, 14, 30));
  // Two months back from January crosses the year: the result is November 2013.
  EXPECT_EQ(PainPeriod::step(Scale::Month, date, -2), london(2013, 11, 15, 14, 30));
  // Across the autumn change the clock time stays, though the day has 25 hours.
  EXPECT_EQ(PainPeriod::step(Scale::Day, london(2014, 10, 26, 0, 30), 1), london(2014, 10, 27, 0, 30));
}

TEST_F(PainPeriodTest, ScalesGoByTheDashboardsNames) {
  EXPECT_EQ(PainPeriod::scaleNamed("day"), Scale::Day);
  EXPECT_EQ(PainPeriod::scaleNamed("week"), Scale::Week);
  EXPECT_EQ(PainPeriod::scaleNamed("month"), Scale::Month);
  // Names are matched with their case, and an unknown or empty one gives no scale instead of a
  // default.
  EXPECT_EQ(PainPeriod::scaleNamed("Month"), std::nullopt);
  EXPECT_EQ(PainPeriod::scaleNamed(""), std::nullopt);
  // The two directions must agree, so a name that nameOf gives can be passed back to scaleNamed.
  for (const Scale scale : {Scale::Day, Scale::Week, Scale::Month})
    EXPECT_EQ(PainPeriod::scaleNamed(PainPeriod::nameOf(scale)), scale);
}

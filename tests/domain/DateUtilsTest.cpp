/*
 * Checks calendar arithmetic on millisecond timestamps in London local time. Expected values are
 * built with london(), which takes months from 1 to 12 and goes through DateUtils::make, whose
 * months start at 0. Period ends come in two forms: the last millisecond by default, or the start
 * of the next period when the flag is true. The daylight saving cases show why days and weeks must
 * be stepped by calendar fields and not by a fixed number of milliseconds.
 */
#include <gtest/gtest.h>

#include "app/utils/DateUtils.h"
#include "domain/DomainFixture.h"

using vlback::DateUtils;
using vlback::testing::london;

namespace {

// Sets the time zone before each test, as the calendar functions depend on it; no services are
// needed.
struct DateUtilsTest : ::testing::Test {
  DateUtilsTest() { vlback::testing::pinLondon(); }
};

// Turns the start of the next period into the inclusive end of this one.
std::int64_t lastMs(std::int64_t t) {
  return t - 1;
}

}  // namespace

TEST_F(DateUtilsTest, WeekRunsFromMondayToSundayAndSundayBelongsToTheWeekBefore) {
  const auto wednesday = london(2014, 1, 15, 14, 30);
  EXPECT_EQ(DateUtils::getStartOfWeek(wednesday), london(2014, 1, 13));
  EXPECT_EQ(DateUtils::getEndOfWeek(wednesday), lastMs(london(2014, 1, 20)));
  EXPECT_EQ(DateUtils::getEndOfWeek(wednesday, true), london(2014, 1, 20));
  const auto sunday = london(2014, 1, 19, 10);
  // Sunday is day 0, so a plain step back to day 1 would go forward to the 20th; the week start
  // must lie six days back, on the 13th.
  EXPECT_EQ(DateUtils::fields(sunday).day, 0);
  EXPECT_EQ(DateUtils::getStartOfWeek(sunday), london(2014, 1, 13));
  EXPECT_EQ(DateUtils::getStartOfWeek(london(2014, 1, 13)), london(2014, 1, 13));
}

TEST_F(DateUtilsTest, DayAndMonthBounds) {
  const auto t = london(2014, 2, 10, 8, 15);
  EXPECT_EQ(DateUtils::getStartOfDay(t), london(2014, 2, 10));
  EXPECT_EQ(DateUtils::getEndOfDay(t), lastMs(london(2014, 2, 11)));
  EXPECT_EQ(DateUtils::getEndOfDay(t, true), london(2014, 2, 11));
  EXPECT_EQ(DateUtils::getStartOfMonth(t), london(2014, 2, 1));
  EXPECT_EQ(DateUtils::getEndOfMonth(t), lastMs(london(2014, 3, 1)));
  EXPECT_EQ(DateUtils::getEndOfMonth(t, true), london(2014, 3, 1));
  const auto leap = DateUtils::fields(DateUtils::getEndOfMonth(london(2016, 2, 3)));
  // Months in the fields start at 0, so 1 is February.
  EXPECT_EQ(leap.month, 1);
  EXPECT_EQ(leap.date, 29);
  EXPECT_EQ(leap.hours, 23);
  EXPECT_EQ(leap.minutes, 59);
  EXPECT_EQ(leap.seconds, 59);
  EXPECT_EQ(leap.milliseconds, 999);
  EXPECT_EQ(DateUtils::getEndOfMonth(london(2013, 12, 31, 23)), lastMs(london(2014, 1, 1)));
}

TEST_F(DateUtilsTest, AddMonthsLandsOnTheLastDayOfAShorterMonth) {
  const auto jan31 = london(2014, 1, 31, 9, 45);
  const auto feb = DateUtils::addMonths(jan31, 1);
  EXPECT_EQ(feb, london(2014, 2, 28, 9, 45));
  // The original 31 is not remembered: once clamped to 28 February, another month gives 28 March.
  // Two single steps can therefore differ from one double step.
  EXPECT_EQ(DateUtils::addMonths(feb, 1), london(2014, 3, 28, 9, 45));
  EXPECT_EQ(DateUtils::addMonths(london(2014, 3, 31), -1), london(2014, 2, 28));
  // Going back 13 months from January 2014 crosses two year ends and reaches December 2012.
  EXPECT_EQ(DateUtils::addMonths(london(2014, 1, 15), -13), london(2012, 12, 15));
  EXPECT_EQ(DateUtils::addMonths(london(2015, 12, 31), 2), london(2016, 2, 29));
}

TEST_F(DateUtilsTest, AddDaysCarriesOverMonthAndYearAtTheSameClockTime) {
  EXPECT_EQ(DateUtils::addDays(london(2013, 12, 31, 18, 5), 1), london(2014, 1, 1, 18, 5));
  EXPECT_EQ(DateUtils::addDays(london(2014, 3, 1, 7), -1), london(2014, 2, 28, 7));
  const auto t = london(2014, 1, 15, 14, 30);
  EXPECT_EQ(DateUtils::addWeeks(t, -1), DateUtils::addDays(t, -7));
  EXPECT_EQ(DateUtils::addWeeks(t, 3), london(2014, 2, 5, 14, 30));
}

TEST_F(DateUtilsTest, FieldsOutOfRangeCarryIntoTheNextField) {
  // Month 0 is January, so its 32nd day is 1 February. Day 0 works the other way and means the
  // last day of the month before, as in the final line of this test.
  EXPECT_EQ(DateUtils::make(2014, 0, 32), london(2014, 2, 1));
  EXPECT_EQ(DateUtils::make(2014, 0, 1, 0, 0, 0, -1), lastMs(london(2014, 1, 1)));
  EXPECT_EQ(DateUtils::make(2014, 12, 1), london(2015, 1, 1));
  EXPECT_EQ(DateUtils::make(2014, 2, 0), london(2014, 2, 28));
}

// London changed to summer time on 30 March 2014 (a 23-hour day) and back on
// 26 October 2014 (25 hours).
TEST_F(DateUtilsTest, DaylightSavingDaysStillEndAtLocalMidnight) {
  const auto spring = london(2014, 3, 30, 12);
  // A fixed 24-hour step from midnight would land at 01:00 on 31 March.
  EXPECT_EQ(DateUtils::getEndOfDay(spring, true) - DateUtils::getStartOfDay(spring), 23 * 3600 * 1000LL);
  EXPECT_EQ(DateUtils::fields(DateUtils::getEndOfDay(spring)).hours, 23);
  EXPECT_EQ(DateUtils::getEndOfDay(spring, true), london(2014, 3, 31));

  const auto autumn = london(2014, 10, 26, 12);
  // Here 24 hours would stop short, at 23:00 on the same day.
  EXPECT_EQ(DateUtils::getEndOfDay(autumn, true) - DateUtils::getStartOfDay(autumn), 25 * 3600 * 1000LL);

  // The week holding the spring change is one hour short and still runs Monday to Monday.
  const auto week = DateUtils::getStartOfWeek(london(2014, 3, 27, 9));
  EXPECT_EQ(week, london(2014, 3, 24));
  const auto next = DateUtils::getEndOfWeek(week, true);
  EXPECT_EQ(next, london(2014, 3, 31));
  // 604,800,000 - 3,600,000 = 601,200,000 milliseconds.
  EXPECT_EQ(next - week, 7 * DateUtils::MILLISECONDS_IN_DAY - 3600 * 1000);
  const auto f = DateUtils::fields(next);
  EXPECT_EQ(f.day, 1);
  EXPECT_EQ(f.hours, 0);

  // Stepping by days across the change keeps the clock time, not the elapsed hours.
  EXPECT_EQ(DateUtils::fields(DateUtils::addDays(london(2014, 3, 29, 10), 1)).hours, 10);
  // These two days last 49 hours, yet the clock still reads 10:00.
  EXPECT_EQ(DateUtils::addDays(london(2014, 10, 25, 10), 2), london(2014, 10, 27, 10));
}

TEST_F(DateUtilsTest, TimesBefore1970AreCalendarTimesToo) {
  // The timestamp is negative. A plain C++ remainder by 1000 would give -500 milliseconds, so the
  // fields have to be worked out by rounding down to reach 500.
  const auto t = london(1969, 12, 31, 23, 59, 59) + 500;
  const auto f = DateUtils::fields(t);
  EXPECT_EQ(f.year, 1969);
  EXPECT_EQ(f.milliseconds, 500);
  EXPECT_EQ(DateUtils::getStartOfMonth(t), london(1969, 12, 1));
}

TEST_F(DateUtilsTest, DateTextIsEnglishAndUnpadded) {
  EXPECT_EQ(DateUtils::toDateString(london(2014, 1, 15, 14, 30)), "Wed Jan 15 2014");
  EXPECT_EQ(DateUtils::toDateString(london(2014, 9, 1)), "Mon Sep 1 2014");
  // The time of day plays no part, even one second before midnight.
  EXPECT_EQ(DateUtils::toDateString(london(2014, 12, 7, 23, 59, 59)), "Sun Dec 7 2014");
}

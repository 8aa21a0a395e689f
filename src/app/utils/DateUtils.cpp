/*
 * Does calendar arithmetic on millisecond times by taking them apart into local fields, changing
 * some, and putting them together again. fields gets the local date and time from the C library;
 * make carries out-of-range fields over and leaves the zone's offset to mktime. The start, end and
 * add methods are built on that pair. A period's end is found from the start of the next one, less
 * a millisecond unless inclusive is set.
 */
#include "app/utils/DateUtils.h"

#include <array>
#include <ctime>
#include <string_view>

namespace vlback {

namespace {

// Rounds down where C++ division rounds toward zero, as times before 1970 and negative fields
// need: -1 over 1000 gives -1, not 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day at the very end of a year. January and
  // February therefore belong to the year before.
  y -= m <= 2;
  const std::int64_t era = floorDiv(y, 400);
  const auto yoe = static_cast<unsigned>(y - era * 400);
  // March is month 0 here and February month 11; adding -3 to the unsigned month wraps but still
  // comes out right. 1 January has month 10, so (153 * 10 + 2) / 5 gives 306 days since 1 March.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1 January 1970, four eras make 584388 days and doe is 135080; together they are 719468, so
  // the result is 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of daysFromCivil, with the same years from March and eras of 400 years.
void civilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const std::int64_t era = floorDiv(z, 146097);
  const auto doe = static_cast<unsigned>(z - era * 146097);
  // The leap days passed so far in the era are taken out first, so that dividing by 365 gives
  // whole years.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp + (mp < 10 ? 3 : -9);
  y += m <= 2;
}

constexpr std::array<std::string_view, 7> WEEKDAYS = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> MONTHS = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

DateUtils::Fields DateUtils::fields(std::int64_t time) {
  // Rounding down keeps the milliseconds within 0 to 999 before 1970 too: time -1 is second -1 and
  // millisecond 999.
  const std::int64_t seconds = floorDiv(time, 1000);
  const auto t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  Fields f;
  f.year = tm.tm_year + 1900;
  f.month = tm.tm_mon;
  f.date = tm.tm_mday;
  f.hours = tm.tm_hour;
  f.minutes = tm.tm_min;
  f.seconds = tm.tm_sec;
  f.milliseconds = static_cast<int>(time - seconds * 1000);
  f.day = tm.tm_wday;
  return f;
}

std::int64_t DateUtils::make(const Fields& f) {
  // Carry every field into range here, on the calendar, so that mktime only ever sees
  // a valid local date and time and resolves nothing but the zone's offset.
  std::int64_t ms = f.milliseconds;
  // Each step hands its surplus to the next larger unit. Midnight with millisecond -1 becomes
  // second -1, then minute -1, then hour -1, and ends as 23:59:59.999 with a dayCarry of -1.
  std::int64_t sec = f.seconds + floorDiv(ms, 1000);
  ms -= floorDiv(ms, 1000) * 1000;
  std::int64_t min = f.minutes + floorDiv(sec, 60);
  sec -= floorDiv(sec, 60) * 60;
  std::int64_t hour = f.hours + floorDiv(min, 60);
  min -= floorDiv(min, 60) * 60;
  std::int64_t dayCarry = floorDiv(hour, 24);
  hour -= dayCarry * 24;
  std::int64_t year = f.year + floorDiv(f.month, 12);
  const std::int64_t month = f.month - floorDiv(f.month, 12) * 12;
  // Counting from the first of the month lets date lie outside it: day 32 of January is 31 days
  // after the 1st, which civilFromDays reads back as 1 February.
  const std::int64_t days = daysFromCivil(year, static_cast<unsigned>(month + 1), 1) +
                            (static_cast<std::int64_t>(f.date) - 1) + dayCarry;
  unsigned m = 1;
  unsigned d = 1;
  civilFromDays(days, year, m, d);

  std::tm tm{};
  tm.tm_year = static_cast<int>(year - 1900);
  tm.tm_mon = static_cast<int>(m - 1);
  tm.tm_mday = static_cast<int>(d);
  tm.tm_hour = static_cast<int>(hour);
  tm.tm_min = static_cast<int>(min);
  tm.tm_sec = static_cast<int>(sec);
  // A negative value has mktime work out whether daylight saving applies.
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  return static_cast<std::int64_t>(t) * 1000 + ms;
}

std::int64_t DateUtils::make(int year, int month, int date, int hours, int minutes, int seconds,
                             int milliseconds) {
  Fields f;
  f.year = year;
  f.month = month;
  f.date = date;
  f.hours = hours;
  f.minutes = minutes;
  f.seconds = seconds;
  f.milliseconds = milliseconds;
  return make(f);
}

int DateUtils::daysInMonth(int year, int month) {
  // month counts from 0 and may lie outside the year: month 13 of 2014 is February 2015, with 28
  // days.
  const std::int64_t y = year + floorDiv(month, 12);
  const auto m = static_cast<unsigned>(month - floorDiv(month, 12) * 12 + 1);
  const std::int64_t next = m == 12 ? daysFromCivil(y + 1, 1, 1) : daysFromCivil(y, m + 1, 1);
  return static_cast<int>(next - daysFromCivil(y, m, 1));
}

std::int64_t DateUtils::getStartOfDay(std::int64_t date) {
  const Fields f = fields(date);
  return make(f.year, f.month, f.date);
}

std::int64_t DateUtils::getEndOfDay(std::int64_t date, bool inclusive) {
  Fields f = fields(getStartOfDay(date));
  // Set as a field, the day's milliseconds carry up to hour 24 and so to the next date, rather
  // than adding 24 elapsed hours.
  f.milliseconds = static_cast<int>(MILLISECONDS_IN_DAY);
  const std::int64_t next = make(f);
  return inclusive ? next : next - 1;
}

std::int64_t DateUtils::getStartOfWeek(std::int64_t date) {
  const Fields f = fields(date);
  // Weeks start on Monday, so Sunday goes back six days. Wednesday 15 January 2014 goes back two,
  // to the 13th; a date below 1 is carried into the month before by make.
  const int back = f.day == 0 ? 6 : f.day - 1;
  return make(f.year, f.month, f.date - back);
}

std::int64_t DateUtils::getEndOfWeek(std::int64_t date, bool inclusive) {
  Fields f = fields(getStartOfWeek(date));
  f.date += 7;
  const std::int64_t next = make(f);
  return inclusive ? next : next - 1;
}

std::int64_t DateUtils::getStartOfMonth(std::int64_t date) {
  const Fields f = fields(date);
  return make(f.year, f.month, 1);
}

std::int64_t DateUtils::getEndOfMonth(std::int64_t date, bool inclusive) {
  const Fields f = fields(date);
  // In December the month becomes 12, which make carries into January of the next year.
  const std::int64_t next = make(f.year, f.month + 1, 1);
  return inclusive ? next : next - 1;
}

std::int64_t DateUtils::addDays(std::int64_t date, int n) {
  Fields f = fields(date);
  // Stepping the date field keeps the local clock time across a daylight-saving change, where
  // adding 24 hours would shift it.
  f.date += n;
  return make(f);
}

std::int64_t DateUtils::addWeeks(std::int64_t date, int n) {
  return addDays(date, 7 * n);
}

std::int64_t DateUtils::addMonths(std::int64_t date, int n) {
  Fields f = fields(date);
  const int day = f.date;
  f.month += n;
  // A day past the target month's end would carry into the month after; land on the
  // target month's last day instead.
  const int last = daysInMonth(f.year, f.month);
  if (day > last) f.date = last;
  return make(f);
}

std::string DateUtils::toDateString(std::int64_t date) {
  // Spelled out here rather than by strftime, whose names follow the process's locale.
  const Fields f = fields(date);
  std::string year = std::to_string(f.year);
  // Year 33 is written "0033"; a negative year is left as it is.
  if (f.year >= 0 && year.size() < 4) year.insert(0, 4 - year.size(), '0');
  std::string text;
  text.append(WEEKDAYS[static_cast<std::size_t>(f.day)]).append(" ");
  text.append(MONTHS[static_cast<std::size_t>(f.month)]).append(" ");
  text.append(std::to_string(f.date)).append(" ").append(year);
  return text;
}

}  // namespace vlback

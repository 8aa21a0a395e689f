#pragma once

#include <cstdint>
#include <string>

namespace vlback {

// Calendar operations on times in milliseconds since 1970, in the local time of the
// process (TZ). A field set out of its range carries into the next larger one, as a
// date value does: day 32 of January is 1 February, millisecond -1 is the last
// millisecond of the second before. Periods are stepped in calendar terms, so a day of
// 23 or 25 hours still ends at local midnight.
class DateUtils {
 public:
  static constexpr std::int64_t MILLISECONDS_IN_DAY = 86400000;

  // The local calendar fields of a time. month is 0 for January; day is the day of the
  // week, 0 for Sunday.
  struct Fields {
    int year = 1970;
    int month = 0;
    int date = 1;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int milliseconds = 0;
    int day = 4;
  };

  static Fields fields(std::int64_t time);
  // The time of these local fields, each carried over when out of range (day is
  // ignored). A local time that a daylight-saving change skips lands after the gap.
  static std::int64_t make(const Fields& fields);
  static std::int64_t make(int year, int month, int date, int hours = 0, int minutes = 0, int seconds = 0,
                           int milliseconds = 0);

  static std::int64_t getStartOfDay(std::int64_t date);
  static std::int64_t getEndOfDay(std::int64_t date, bool inclusive = false);
  static std::int64_t getStartOfWeek(std::int64_t date);
  static std::int64_t getEndOfWeek(std::int64_t date, bool inclusive = false);
  static std::int64_t getStartOfMonth(std::int64_t date);
  static std::int64_t getEndOfMonth(std::int64_t date, bool inclusive = false);
  static std::int64_t addDays(std::int64_t date, int n);
  static std::int64_t addWeeks(std::int64_t date, int n);
  static std::int64_t addMonths(std::int64_t date, int n);

  static int daysInMonth(int year, int month);

  // The date-only text of a date value: weekday, month, day of the month and four-digit
  // year, English and unpadded, as in "Wed Jan 15 2014".
  static std::string toDateString(std::int64_t date);
};

}  // namespace vlback

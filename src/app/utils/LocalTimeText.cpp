/*
 * Turns a millisecond time into text through one shared step: local breaks it into calendar fields
 * of the process's time zone, and each public method arranges those fields. Names of days and
 * months come from the fixed tables, so they stay English whatever the process's locale is.
 */
#include "app/utils/LocalTimeText.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <string_view>

namespace vlback {

namespace {

// Indexed by tm_wday, which counts from Sunday as 0, so the order matters.
constexpr std::array<std::string_view, 7> WEEKDAYS = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};
// Indexed by tm_mon, which counts from 0: January is 0, and the numeric forms add 1.
constexpr std::array<std::string_view, 12> MONTHS = {"January",   "February", "March",    "April",
                                                     "May",       "June",     "July",     "August",
                                                     "September", "October",  "November", "December"};

// Plain division would round towards zero, so negative times are handled apart: -1500 gives -(2499
// / 1000) = -2, not -1.
std::tm local(std::int64_t time) {
  // Whole seconds, rounded down also before 1970.
  const std::int64_t seconds = time >= 0 ? time / 1000 : -((-time + 999) / 1000);
  const auto t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

std::string format(const char* pattern, auto... values) {
  char text[64];
  const int n = std::snprintf(text, sizeof text, pattern, values...);
  return std::string(text, n > 0 ? static_cast<std::size_t>(n) : 0);
}

std::string abbreviated(std::string_view name) {
  return std::string(name.substr(0, 3));
}

}  // namespace

std::string LocalTimeText::iso8601(std::int64_t time) {
  const std::tm tm = local(time);
  const long offset = tm.tm_gmtoff;
  // The sign is taken off first, or it would appear in both the hours and the minutes. An offset
  // of -12600 seconds gives 210 minutes, written "-03:30".
  const long minutes = (offset < 0 ? -offset : offset) / 60;
  return format("%04d-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec, offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
}

std::string LocalTimeText::isoDate(std::int64_t time) {
  const std::tm tm = local(time);
  return format("%04d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

std::string LocalTimeText::longDate(std::int64_t time) {
  const std::tm tm = local(time);
  return std::string(WEEKDAYS[tm.tm_wday]) + " " + std::to_string(tm.tm_mday) + " " +
         std::string(MONTHS[tm.tm_mon]) + " " + std::to_string(tm.tm_year + 1900);
}

std::string LocalTimeText::shortDate(std::int64_t time) {
  const std::tm tm = local(time);
  return abbreviated(WEEKDAYS[tm.tm_wday]) + " " + std::to_string(tm.tm_mday) + " " +
         abbreviated(MONTHS[tm.tm_mon]);
}

std::string LocalTimeText::dayAndMonth(std::int64_t time) {
  const std::tm tm = local(time);
  return std::to_string(tm.tm_mday) + " " + abbreviated(MONTHS[tm.tm_mon]);
}

std::string LocalTimeText::clockTime(std::int64_t time) {
  const std::tm tm = local(time);
  return format("%02d:%02d", tm.tm_hour, tm.tm_min);
}

}  // namespace vlback

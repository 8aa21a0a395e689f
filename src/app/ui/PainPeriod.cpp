/*
 * Turns a scale and a date into a calendar period, moves dates by whole periods and filters
 * samples by a period's bounds. The switches only choose which DateUtils function serves the
 * scale; the date arithmetic itself is done there.
 */
#include "app/ui/PainPeriod.h"

#include "app/utils/DateUtils.h"

namespace vlback {

// Matches exactly, case included: "week" gives Week, while "Week" or an empty name gives nullopt.
std::optional<PainPeriod::Scale> PainPeriod::scaleNamed(std::string_view name) {
  if (name == DAY) return Scale::Day;
  if (name == WEEK) return Scale::Week;
  if (name == MONTH) return Scale::Month;
  return std::nullopt;
}

std::string_view PainPeriod::nameOf(Scale scale) {
  switch (scale) {
    case Scale::Day:
      return DAY;
    case Scale::Week:
      return WEEK;
    case Scale::Month:
      return MONTH;
  }
  // Reached only by a value outside the enumeration, since each named scale returns above.
  return DAY;
}

PainPeriod PainPeriod::around(Scale scale, std::int64_t date) {
  PainPeriod period;
  switch (scale) {
    case Scale::Day:
      period.start = DateUtils::getStartOfDay(date);
      period.end = DateUtils::getEndOfDay(date);
      period.label = DateUtils::toDateString(date);
      // A day's label is one date, so it returns here; week and month go on to the joined "start -
      // end" label.
      return period;
    case Scale::Week:
      period.start = DateUtils::getStartOfWeek(date);
      period.end = DateUtils::getEndOfWeek(date);
      break;
    case Scale::Month:
      period.start = DateUtils::getStartOfMonth(date);
      period.end = DateUtils::getEndOfMonth(date);
      break;
  }
  period.label = DateUtils::toDateString(period.start) + " - " + DateUtils::toDateString(period.end);
  return period;
}

std::int64_t PainPeriod::step(Scale scale, std::int64_t date, int periods) {
  switch (scale) {
    case Scale::Day:
      return DateUtils::addDays(date, periods);
    case Scale::Week:
      return DateUtils::addWeeks(date, periods);
    case Scale::Month:
      return DateUtils::addMonths(date, periods);
  }
  return date;
}

std::vector<PainPointVO> PainPeriod::select(std::span<const PainPointVO> samples) const {
  std::vector<PainPointVO> inside;
  for (const PainPointVO& sample : samples) {
    // Both bounds count: a sample at exactly start or end is kept, one a millisecond past end is
    // not.
    if (contains(sample.time)) inside.push_back(sample);
  }
  return inside;
}

}  // namespace vlback

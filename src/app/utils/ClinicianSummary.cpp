/*
 * Computes everything the clinician's summary says, as plain values and finished sentences that
 * need only be laid out. The period is first split into calendar days, then one pass over the
 * samples fills tallies for each day, for the whole period and for its first and last week. The
 * table rows, the figures and the description of the graph are all drawn from those tallies, so
 * they agree with each other. Levels count from 1 to 6 throughout, which leaves 0 free to mean
 * that nothing was recorded.
 */
#include "app/utils/ClinicianSummary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/utils/DateUtils.h"
#include "app/utils/LocalTimeText.h"

namespace vlback {

namespace {

constexpr int DAYS_IN_WEEK = 7;

// Running count, sum and extremes of a set of levels. The first level sets both extremes;
// otherwise the starting 0 would remain the lowest for good.
struct Tally {
  int count = 0;
  int sum = 0;
  int highest = 0;
  int lowest = 0;

  void add(int level) {
    highest = count == 0 ? level : std::max(highest, level);
    lowest = count == 0 ? level : std::min(lowest, level);
    sum += level;
    ++count;
  }
  // Unset for an empty tally, which also avoids dividing by zero.
  std::optional<double> average() const {
    if (count == 0) return std::nullopt;
    return static_cast<double>(sum) / count;
  }
};

std::string plural(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string ClinicianSummary::oneDecimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

std::string ClinicianSummary::wordsOf(int level) const {
  for (const PainStrengthVO& step : scale) {
    if (step.level != level) continue;
    std::string words = step.name;
    // A step's name may hold line breaks, which would split the sentences and figures it is put
    // into.
    std::replace(words.begin(), words.end(), '\n', ' ');
    return words;
  }
  return {};
}

std::string ClinicianSummary::levelText(int level) const {
  // 0 stands for no recording and has no words.
  if (level <= 0) return {};
  return std::to_string(level) + " " + wordsOf(level);
}

ClinicianSummary ClinicianSummary::make(const Inputs& in) {
  ClinicianSummary s;
  // Has to come before any text is made, because wordsOf and levelText look the words up in this
  // copy.
  s.scale.assign(in.scale.begin(), in.scale.end());
  s.painAreas = in.painAreas;
  s.exercises = in.exercises;
  s.reminders = in.reminders;
  s.made = "Made on " + LocalTimeText::longDate(in.madeAt) + " at " + LocalTimeText::clockTime(in.madeAt);

  // The days of the period, in calendar terms so that a day of 23 or 25 hours is one day.
  for (std::int64_t day = DateUtils::getStartOfDay(in.periodStart); day <= in.periodEnd;
       day = DateUtils::addDays(day, 1)) {
    Day entry;
    entry.start = day;
    s.days.push_back(std::move(entry));
  }
  s.daysInPeriod = static_cast<int>(s.days.size());
  // The days are empty when the period ends before its first day begins; the start then stands in
  // so that the dates below have a value.
  const std::int64_t lastDay = s.days.empty() ? in.periodStart : s.days.back().start;
  s.period = s.daysInPeriod <= 1
                 ? LocalTimeText::longDate(in.periodStart)
                 : LocalTimeText::longDate(in.periodStart) + " to " + LocalTimeText::longDate(lastDay);

  // Samples by day. They are kept in recording order, which is time order for a log that
  // was only ever appended to; a day's times are sorted all the same.
  std::vector<Tally> tallies(s.days.size());
  Tally whole;
  Tally firstWeek;
  Tally lastWeek;
  // The end is exclusive: the start of the eighth day. The last week counts back from the end, so
  // in a period of 10 days the first week is days 1 to 7 and the last is days 4 to 10, and
  // recordings on days 4 to 7 count in both.
  const std::int64_t firstWeekEnd =
      s.days.size() > DAYS_IN_WEEK ? s.days[DAYS_IN_WEEK].start : DateUtils::getEndOfDay(lastDay, true);
  const std::int64_t lastWeekStart =
      s.days.size() > DAYS_IN_WEEK ? s.days[s.days.size() - DAYS_IN_WEEK].start : 0;
  for (const PainPointVO& sample : in.samples) {
    if (sample.time < in.periodStart || sample.time > in.periodEnd || s.days.empty()) continue;
    // Stored levels start at 0 and shown ones at 1: a stored 0 becomes 1 and a stored 5 becomes 6.
    // Values outside the scale are held to its ends.
    const int level = std::clamp(sample.level + 1, 1, 6);
    // Finds the first day that starts after the sample; the day before it is the sample's own. For
    // a sample at noon on the third day this gives the fourth, index 3, and so index 2. On the
    // last day it gives the end of the list, which works the same way.
    const auto next = std::upper_bound(s.days.begin(), s.days.end(), sample.time,
                                       [](std::int64_t t, const Day& d) { return t < d.start; });
    const auto index = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, next - s.days.begin() - 1));
    tallies[index].add(level);
    s.days[index].times.push_back(sample.time);
    whole.add(level);
    if (sample.time < firstWeekEnd) firstWeek.add(level);
    if (s.days.size() > DAYS_IN_WEEK && sample.time >= lastWeekStart) lastWeek.add(level);
  }
  for (std::size_t i = 0; i < s.days.size(); ++i) {
    Day& day = s.days[i];
    day.recordings = tallies[i].count;
    day.highest = tallies[i].highest;
    day.lowest = tallies[i].lowest;
    // An average of 0 means a day without recordings, as real averages are at least 1.
    day.average = tallies[i].average().value_or(0);
    std::sort(day.times.begin(), day.times.end());
    if (day.recordings > 0) ++s.daysRecorded;
  }
  s.recordings = whole.count;
  s.average = whole.average();
  s.highest = whole.highest;
  s.lowest = whole.lowest;
  // For a week or less both averages stay unset, which later leaves the comparison out of the
  // graph's text.
  if (s.days.size() > DAYS_IN_WEEK) {
    s.firstWeekAverage = firstWeek.average();
    s.lastWeekAverage = lastWeek.average();
  }

  // The table: a row a day, or a row a calendar week (Monday to Sunday, the first and
  // last cut to the period).
  s.weekly = s.daysInPeriod > MOST_DAILY_ROWS;
  // Each pass makes one row from the days i up to but not including end, then continues at end.
  // Daily rows take one day; weekly rows grow until the next week starts, so a period that begins
  // on a Thursday gets a first row of four days.
  for (std::size_t i = 0; i < s.days.size();) {
    const Day& first = s.days[i];
    std::size_t end = i + 1;
    if (s.weekly) {
      const std::int64_t nextWeek = DateUtils::getEndOfWeek(first.start, true);
      while (end < s.days.size() && s.days[end].start < nextWeek) ++end;
    }
    Row row;
    Tally tally;
    for (std::size_t d = i; d < end; ++d) {
      row.daysCovered++;
      if (s.days[d].recordings > 0) row.daysRecorded++;
      if (s.days[d].recordings > 0) {
        // Counts and sums are added up instead of averaging the days' averages, so each recording
        // weighs the same: one day with a single 6 and another with three 2s give 12 / 4 = 3, not
        // 4.
        tally.count += tallies[d].count;
        tally.sum += tallies[d].sum;
        // 0 marks extremes not set yet, which works because recorded levels start at 1.
        tally.highest = tally.highest == 0 ? tallies[d].highest : std::max(tally.highest, tallies[d].highest);
        tally.lowest = tally.lowest == 0 ? tallies[d].lowest : std::min(tally.lowest, tallies[d].lowest);
      }
    }
    row.recordings = tally.count;
    row.highest = tally.highest;
    row.lowest = tally.lowest;
    row.average = tally.average().value_or(0);
    if (s.weekly) {
      row.label = LocalTimeText::dayAndMonth(first.start) + " to " +
                  LocalTimeText::dayAndMonth(s.days[end - 1].start);
    } else {
      row.label = LocalTimeText::shortDate(first.start);
      for (std::int64_t t : first.times) row.times.push_back(LocalTimeText::clockTime(t));
    }
    s.rows.push_back(std::move(row));
    i = end;
  }

  // The figures, in the order a clinician reads them.
  s.figures.push_back({"Recordings", std::to_string(s.recordings)});
  s.figures.push_back({"Days with a recording",
                       std::to_string(s.daysRecorded) + " of " + plural(s.daysInPeriod, "day", "days")});
  if (s.average) {
    // Rounded to a whole level to find its words: 3.4 takes those of 3, and 3.5 those of 4.
    const int nearest = std::clamp(static_cast<int>(std::lround(*s.average)), 1, 6);
    s.figures.push_back({"Average level", oneDecimal(*s.average) + " (nearest: " + s.wordsOf(nearest) + ")"});
    s.figures.push_back({"Highest level", s.levelText(s.highest)});
    s.figures.push_back({"Lowest level", s.levelText(s.lowest)});
  } else {
    s.figures.push_back({"Average level", "nothing recorded"});
    s.figures.push_back({"Highest level", "nothing recorded"});
    s.figures.push_back({"Lowest level", "nothing recorded"});
  }
  auto weekAverage = [](const std::optional<double>& average) {
    return average ? oneDecimal(*average) : std::string("nothing recorded");
  };
  if (s.days.size() > DAYS_IN_WEEK) {
    s.figures.push_back({"First week against last week",
                         "average " + weekAverage(s.firstWeekAverage) + " in the first week, " +
                             weekAverage(s.lastWeekAverage) + " in the last"});
  } else {
    s.figures.push_back({"First week against last week", "the period is a week or less"});
  }

  // The graph in words, for those who cannot see it.
  s.graphText =
      "The graph shows, for each day" + std::string(s.weekly ? " of the period" : "") +
      ", the range from the lowest to the highest level recorded as a bar, and the day's average as "
      "a dot, on the scale from 1 (" +
      s.wordsOf(1) + ") to 6 (" + s.wordsOf(6) + "). ";
  if (s.recordings == 0) {
    s.graphText += "Nothing was recorded in this period.";
  } else {
    s.graphText += "Levels ranged from " + s.levelText(s.lowest) + " to " + s.levelText(s.highest) +
                   ", with an average of " + oneDecimal(*s.average) + ".";
    // Both weeks need recordings to be compared; an empty one leaves the sentence out.
    if (s.firstWeekAverage && s.lastWeekAverage) {
      const double change = *s.lastWeekAverage - *s.firstWeekAverage;
      // Half a level or more counts as a change: from 4.0 to 3.5 is "lower than", from 4.0 to 3.6
      // "about the same as". The averages are compared before they are rounded for display.
      const char* trend = change <= -0.5 ? "lower than" : change >= 0.5 ? "higher than" : "about the same as";
      s.graphText += std::string(" The last week's average was ") + trend + " the first week's (" +
                     oneDecimal(*s.lastWeekAverage) + " against " + oneDecimal(*s.firstWeekAverage) + ").";
    }
  }
  return s;
}

}  // namespace vlback

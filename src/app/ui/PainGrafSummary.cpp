/*
 * Puts the graph's period and samples into one sentence for a screen reader. The period's start
 * gives the opening words, then come the number of samples and the names of their extreme levels,
 * looked up in the pain scale. It keeps no state between calls except a copy of that scale, made
 * on first use.
 */
#include "app/ui/PainGrafSummary.h"

#include <algorithm>
#include <array>

#include "app/utils/DateUtils.h"
#include "app/vo/PainStrengthVO.h"

namespace vlback {

namespace {

constexpr std::array<const char*, 12> MONTHS = {"January",   "February", "March",    "April",
                                                "May",       "June",     "July",     "August",
                                                "September", "October",  "November", "December"};

std::string dayText(std::int64_t time) {
  const auto f = DateUtils::fields(time);
  // The month counts from 0 here, so 2 picks "March".
  return std::to_string(f.date) + " " + MONTHS[f.month] + " " + std::to_string(f.year);
}

// A level's name as one line ("High\npain" is said "High pain").
std::string levelName(int level) {
  static const auto scale = PainStrengthVO::scale();
  // Samples count levels from 0 and the scale's steps from 1: level 0 takes the name of step 1. A
  // level without a step falls back to its number, so 7 reads "level 8".
  const auto it =
      std::find_if(scale.begin(), scale.end(), [&](const PainStrengthVO& s) { return s.level == level + 1; });
  if (it == scale.end()) return "level " + std::to_string(level + 1);
  std::string name = it->name;
  std::replace(name.begin(), name.end(), '\n', ' ');
  return name;
}

}  // namespace

std::string PainGrafSummary::describe(PainPeriod::Scale scale, const PainPeriod& period,
                                      std::span<const PainPointVO> samples) {
  std::string text;
  switch (scale) {
    case PainPeriod::Scale::Day:
      text = dayText(period.start);
      break;
    case PainPeriod::Scale::Week:
      text = "Week of " + dayText(period.start);
      break;
    case PainPeriod::Scale::Month: {
      const auto f = DateUtils::fields(period.start);
      text = std::string(MONTHS[f.month]) + " " + std::to_string(f.year);
      break;
    }
  }
  if (samples.empty()) return text + ": no recordings";
  // The empty list has returned by now, so both iterators point at a sample and may be
  // dereferenced.
  const auto [low, high] = std::minmax_element(
      samples.begin(), samples.end(), [](const auto& a, const auto& b) { return a.level < b.level; });
  text += ": " + std::to_string(samples.size()) + (samples.size() == 1 ? " recording" : " recordings");
  if (low->level == high->level) return text + ", " + levelName(high->level);
  return text + ", highest " + levelName(high->level) + ", lowest " + levelName(low->level);
}

}  // namespace vlback

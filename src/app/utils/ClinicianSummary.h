#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/vo/PainPointVO.h"
#include "app/vo/PainStrengthVO.h"

namespace vlback {

// What the one-page summary for a clinician says about a period of the pain log: the
// figures, a day's (or a week's) row of the table, each day's range for the graph, and
// the graph's meaning in words. Pure calendar and arithmetic work, in local time; the
// drawing is ClinicianSummaryPdf's.
class ClinicianSummary {
 public:
  // Periods up to this many days get a row a day; longer ones a row a week.
  static constexpr int MOST_DAILY_ROWS = 31;
  static constexpr const char* TITLE = "Back pain summary";
  static constexpr const char* DISCLAIMER = "Recorded by the patient; not a clinical assessment";

  struct Inputs {
    std::span<const PainPointVO> samples;  // every sample; those outside the period are left out
    std::span<const PainStrengthVO> scale;
    std::int64_t periodStart = 0;  // first and last millisecond, both inside
    std::int64_t periodEnd = 0;
    std::int64_t madeAt = 0;
    std::vector<std::string> painAreas;
    std::vector<std::string> exercises;
    std::vector<std::string> reminders;
  };

  // Levels are the scale's, 1 to 6.
  struct Day {
    std::int64_t start = 0;
    int recordings = 0;
    int highest = 0;
    int lowest = 0;
    double average = 0;
    std::vector<std::int64_t> times;
  };

  struct Row {
    std::string label;
    int recordings = 0;
    int highest = 0;  // 0 when nothing was recorded
    int lowest = 0;
    double average = 0;
    int daysRecorded = 0;
    int daysCovered = 0;
    std::vector<std::string> times;  // daily rows: each recording's clock time
  };

  struct Figure {
    std::string label;
    std::string value;
  };

  static ClinicianSummary make(const Inputs& inputs);

  // "Moderate to low pain": a level's words from the scale, on one line.
  std::string wordsOf(int level) const;
  // "4 Moderate to high pain"; "" for 0.
  std::string levelText(int level) const;
  // One decimal, British: "3.5".
  static std::string oneDecimal(double value);

  std::string period;  // "Tuesday 1 December 2026 to Thursday 31 December 2026"
  std::string made;    // "Made on Thursday 31 December 2026 at 14:05"
  int recordings = 0;
  int daysRecorded = 0;
  int daysInPeriod = 0;
  std::optional<double> average;
  int highest = 0;
  int lowest = 0;
  std::optional<double> firstWeekAverage;
  std::optional<double> lastWeekAverage;
  std::vector<Figure> figures;
  std::vector<Day> days;  // every day of the period, recorded or not
  bool weekly = false;
  std::vector<Row> rows;
  std::string graphText;
  std::vector<std::string> painAreas;
  std::vector<std::string> exercises;
  std::vector<std::string> reminders;
  std::vector<PainStrengthVO> scale;
};

}  // namespace vlback

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/vo/PainPointVO.h"

namespace vlback {

// One day, week or month of the pain graph: its first and last millisecond, both of them
// inside it, and the label the graph shows above it. Pure calendar work, in local time.
class PainPeriod {
 public:
  // The dashboard's time scales, by the names the model keeps in selectedPainDateRange.
  enum class Scale { Day, Week, Month };
  static constexpr std::string_view DAY = "day";
  static constexpr std::string_view WEEK = "week";
  static constexpr std::string_view MONTH = "month";
  static std::optional<Scale> scaleNamed(std::string_view name);
  static std::string_view nameOf(Scale scale);

  // The period of the scale that holds `date`.
  static PainPeriod around(Scale scale, std::int64_t date);
  // `date` moved by `periods` days, weeks or months (back when negative), in calendar terms.
  static std::int64_t step(Scale scale, std::int64_t date, int periods);

  bool contains(std::int64_t time) const { return time >= start && time <= end; }
  // The samples inside the period, in the order they were recorded.
  std::vector<PainPointVO> select(std::span<const PainPointVO> samples) const;

  std::int64_t start = 0;
  std::int64_t end = 0;
  std::string label;
};

}  // namespace vlback

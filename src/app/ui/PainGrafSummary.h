#pragma once

#include <span>
#include <string>

#include "app/ui/PainPeriod.h"
#include "app/vo/PainPointVO.h"

namespace vlback {

// The pain graph in words, for someone who cannot see it: the period, how many
// recordings it holds and the highest and lowest levels by their names on the scale,
// for instance "Week of 2 March 2026: 5 recordings, highest High pain, lowest No pain".
class PainGrafSummary {
 public:
  static std::string describe(PainPeriod::Scale scale, const PainPeriod& period,
                              std::span<const PainPointVO> samples);
};

}  // namespace vlback

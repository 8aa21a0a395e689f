#pragma once

#include <string>

#include "app/screens/VLScreen.h"
#include "app/ui/PainPeriod.h"

namespace vlback {

// The recorded pain levels and the way to the plan.
class Dashboard : public VLScreen {
 public:
  // The time scales of the pain graph.
  static constexpr std::string_view DAY = PainPeriod::DAY;
  static constexpr std::string_view WEEK = PainPeriod::WEEK;
  static constexpr std::string_view MONTH = PainPeriod::MONTH;

  Dashboard();
};

}  // namespace vlback

#pragma once

#include <cstdint>
#include <string>

#include "app/utils/ClinicianSummary.h"
#include "platform/Result.h"

namespace vlback {

// Draws a ClinicianSummary on one A4 page of PDF, in the application's own fonts
// (embedded, subset) and colours, tagged for assistive technology: headings, the
// figures and the day-by-day table as tables, the graph as a figure with its meaning
// as a caption. The same summary and date give the same bytes.
class ClinicianSummaryPdf {
 public:
  static constexpr double PAGE_WIDTH = 595.276;  // A4 in points
  static constexpr double PAGE_HEIGHT = 841.890;

  static platform::Result<std::string> make(const ClinicianSummary& summary, std::int64_t madeAt);
};

}  // namespace vlback

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ui/PainGrafSummary.h"
#include "domain/DomainFixture.h"

using vlback::PainGrafSummary;
using vlback::PainPeriod;
using vlback::PainPointVO;
using vlback::testing::london;
using Scale = PainPeriod::Scale;

// What a screen reader says of the graph: the period as a person names it, the number of
// recordings and the highest and lowest levels by the scale's own words.
TEST(PainGrafSummary, SaysThePeriodTheCountAndTheLevelsInWords) {
  const std::int64_t monday = london(2026, 3, 2, 9);
  const std::vector<PainPointVO> week = {{4, monday},
                                         {0, monday + 3600000},
                                         {2, monday + 7200000},
                                         {4, monday + 86400000},
                                         {1, monday + 2 * 86400000}};
  struct Case {
    Scale scale;
    std::vector<PainPointVO> samples;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {Scale::Week, week, "Week of 2 March 2026: 5 recordings, highest High pain, lowest No pain"},
      {Scale::Day, {{5, monday}}, "2 March 2026: 1 recording, Very high pain"},
      {Scale::Day, {{1, monday}, {1, monday + 60000}}, "2 March 2026: 2 recordings, Moderate to low pain"},
      {Scale::Month, {}, "March 2026: no recordings"},
  };
  for (const auto& c : cases) {
    const PainPeriod period = PainPeriod::around(c.scale, monday);
    EXPECT_EQ(PainGrafSummary::describe(c.scale, period, c.samples), c.expected);
  }
}

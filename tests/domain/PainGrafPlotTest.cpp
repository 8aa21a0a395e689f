#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/ui/PainGrafPlot.h"
#include "domain/DomainFixture.h"
#include "engine/vector/Drawing.h"

using vlback::PainGrafPlot;
using vlback::PainPeriod;
using vlback::PainPointVO;
using vlback::testing::london;
using Scale = PainPeriod::Scale;

namespace {

// Markers where every scale has an end of its own, so a plot that takes the wrong one
// shows it: day from 130 to 470, week from 150 to 470, month from 130 to 500; the
// filled area from 120; levels 0 to 5 at y 450 up to 125; base line 480.
PainGrafPlot::Markers markers() {
  PainGrafPlot::Markers m;
  for (std::size_t i = 0; i < m.level.size(); ++i) m.level[i] = {130, 450.0 - 65.0 * static_cast<double>(i)};
  m.max = {500, 480};
  m.maxDayWeek = {470, 480};
  m.min = {120, 480};
  m.minWeek = {150, 480};
  return m;
}

// The commands as lines of text, so a failure reads as a drawing.
std::vector<std::string> text(const std::vector<PainGrafPlot::Command>& commands) {
  std::vector<std::string> lines;
  for (const auto& command : commands) {
    std::ostringstream out;
    if (const auto* c = std::get_if<PainGrafPlot::LineStyle>(&command)) {
      out << "line " << c->thickness << " #" << std::hex << c->color << std::dec << " " << c->alpha;
    } else if (const auto* f = std::get_if<PainGrafPlot::BeginFill>(&command)) {
      out << "fill #" << std::hex << f->color << std::dec << " " << f->alpha;
    } else if (std::holds_alternative<PainGrafPlot::EndFill>(command)) {
      out << "end fill";
    } else if (const auto* m = std::get_if<PainGrafPlot::MoveTo>(&command)) {
      out << "move " << m->to.x << " " << m->to.y;
    } else if (const auto* l = std::get_if<PainGrafPlot::LineTo>(&command)) {
      out << "to " << l->to.x << " " << l->to.y;
    } else if (const auto* r = std::get_if<PainGrafPlot::Rect>(&command)) {
      out << "rect " << r->x << " " << r->y << " " << r->width << " " << r->height;
    } else if (const auto* d = std::get_if<PainGrafPlot::Dot>(&command)) {
      out << "dot " << d->at.x << " " << d->at.y;
    }
    lines.push_back(out.str());
  }
  return lines;
}

struct PainGrafPlotTest : ::testing::Test {
  PainGrafPlotTest() { vlback::testing::pinLondon(); }

  const PainGrafPlot::Markers m = markers();
  const PainPeriod day = PainPeriod::around(Scale::Day, london(2014, 1, 15, 12));
};

}  // namespace

TEST_F(PainGrafPlotTest, SamplesLieAlongTheirScalesPlotTruncatedToWholeUnits) {
  const PainPeriod week = PainPeriod::around(Scale::Week, london(2014, 1, 15));
  const PainPeriod month = PainPeriod::around(Scale::Month, london(2014, 1, 15));
  struct Case {
    Scale scale;
    const PainPeriod& period;
    std::int64_t time;
    int level;
    PainGrafPlot::Spot expected;
  };
  const std::vector<Case> cases = {
      {Scale::Day, day, day.start, 0, {130, 450}},
      {Scale::Day, day, day.end, 5, {470, 125}},
      {Scale::Day, day, london(2014, 1, 15, 12), 3, {300, 255}},
      // 169.996 units in: truncated, not rounded.
      {Scale::Day, day, london(2014, 1, 15, 11, 59, 59), 3, {299, 255}},
      {Scale::Week, week, week.start, 1, {150, 385}},
      {Scale::Week, week, week.end, 2, {470, 320}},
      {Scale::Week, week, london(2014, 1, 16), 4, {287, 190}},
      {Scale::Month, month, month.start, 2, {130, 320}},
      {Scale::Month, month, month.end, 2, {500, 320}},
      {Scale::Month, month, london(2014, 1, 16), 1, {309, 385}},
  };
  for (const Case& c : cases) {
    const auto at = PainGrafPlot::pointOf(m, c.scale, c.period, {c.level, c.time});
    EXPECT_EQ(at, c.expected) << PainPeriod::nameOf(c.scale) << " " << c.time << ": " << at.x << ", " << at.y;
  }
}

TEST_F(PainGrafPlotTest, NoSampleDrawsNothing) {
  EXPECT_TRUE(PainGrafPlot::commands(m, Scale::Day, day, {}).empty());
}

TEST_F(PainGrafPlotTest, OneSampleIsAPaleRectangleOverTheWholeWidthDownToTheBaseLine) {
  const std::vector<PainPointVO> one = {{2, london(2014, 1, 15, 6)}};
  const std::vector<std::string> expected = {
      "fill #78ad 0.15", "line 1 #78ad 0.15", "rect 120 320 370 160", "end fill", "dot 215 320",
  };
  EXPECT_EQ(text(PainGrafPlot::commands(m, Scale::Day, day, one)), expected);
}

TEST_F(PainGrafPlotTest, SeveralSamplesAreALineOverAPaleAreaThatRunsFlatToBothEdges) {
  const std::vector<PainPointVO> three = {
      {1, london(2014, 1, 15, 6)}, {4, london(2014, 1, 15, 12)}, {2, london(2014, 1, 15, 18)}};
  const std::vector<std::string> expected = {
      "fill #78ad 0.15", "line 1 #78ad 0.15", "move 500 480", "to 120 480",        "to 120 385", "to 215 385",
      "line 2 #78ad 1",  "to 300 190",        "to 385 320",   "line 1 #78ad 0.15", "to 500 320", "to 500 480",
      "end fill",        "dot 215 385",       "dot 300 190",  "dot 385 320",
  };
  EXPECT_EQ(text(PainGrafPlot::commands(m, Scale::Day, day, three)), expected);

  // Two samples have no middle: the strong line runs from the first straight to the last.
  const std::vector<PainPointVO> two = {three[0], three[2]};
  const auto lines = text(PainGrafPlot::commands(m, Scale::Day, day, two));
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[6], "line 2 #78ad 1");
  EXPECT_EQ(lines[7], "to 385 320");
  EXPECT_EQ(lines[8], "line 1 #78ad 0.15");
}

TEST_F(PainGrafPlotTest, CommandsPlayOntoTheLayerWithEachDotCentredOnItsSample) {
  const std::vector<PainPointVO> three = {
      {1, london(2014, 1, 15, 6)}, {4, london(2014, 1, 15, 12)}, {2, london(2014, 1, 15, 18)}};
  auto dot = std::make_shared<engine::Drawing>();
  dot->beginFill(0xFFFFFF);
  dot->drawRect(0, 0, 16, 16);
  dot->endFill();
  engine::Drawing layer;
  PainGrafPlot::draw(PainGrafPlot::commands(m, Scale::Day, day, three), layer, dot);
  EXPECT_EQ(layer.childCount(), 3u);
  // The area reaches the right edge (500, with half its 1-unit line) and the base line;
  // the dots, 8 either side of their samples, stay inside that.
  EXPECT_DOUBLE_EQ(layer.width(), 500.5);
  EXPECT_DOUBLE_EQ(layer.height(), 480.5);

  engine::Drawing dotsOnly;
  PainGrafPlot::draw(std::vector<PainGrafPlot::Command>{PainGrafPlot::Dot{{100, 50}}}, dotsOnly, dot);
  EXPECT_DOUBLE_EQ(dotsOnly.width(), 108);
  EXPECT_DOUBLE_EQ(dotsOnly.height(), 58);
}

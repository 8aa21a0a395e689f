#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppLifetime.h"
#include "app/GraphicsLibrary.h"
#include "app/ui/PainGrafPlot.h"
#include "domain/DomainFixture.h"
#include "engine/vector/Drawing.h"
#include "engine/vector/Rasteriser.h"
#include "engine/vector/SvgDocument.h"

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

// The month axis is laid out for 31 days, as its labels are: a day of a shorter month
// lies where the same day of January does, so 20 February stands left of the "21".
TEST_F(PainGrafPlotTest, AMonthsDaysStandWhereTheirNumbersAreInEveryMonth) {
  const PainPeriod january = PainPeriod::around(Scale::Month, london(2014, 1, 15));
  for (const int month : {2, 3, 4}) {
    const PainPeriod shown = PainPeriod::around(Scale::Month, london(2014, month, 15));
    for (const int day : {1, 15, 20, 28}) {
      SCOPED_TRACE(std::to_string(month) + "/" + std::to_string(day));
      const auto there = PainGrafPlot::pointOf(m, Scale::Month, shown, {1, london(2014, month, day, 12)});
      const auto inJanuary = PainGrafPlot::pointOf(m, Scale::Month, january, {1, london(2014, 1, day, 12)});
      EXPECT_NEAR(there.x, inJanuary.x, 1);
    }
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

// Every command played as it is, the dots at their exact points.
void playAll(const std::vector<PainGrafPlot::Command>& commands, engine::Drawing& layer) {
  for (const auto& command : commands) {
    if (const auto* c = std::get_if<PainGrafPlot::LineStyle>(&command)) {
      layer.lineStyle(c->thickness, c->color, c->alpha);
    } else if (const auto* f = std::get_if<PainGrafPlot::BeginFill>(&command)) {
      layer.beginFill(f->color, f->alpha);
    } else if (std::holds_alternative<PainGrafPlot::EndFill>(command)) {
      layer.endFill();
    } else if (const auto* m = std::get_if<PainGrafPlot::MoveTo>(&command)) {
      layer.moveTo(m->to.x, m->to.y);
    } else if (const auto* l = std::get_if<PainGrafPlot::LineTo>(&command)) {
      layer.lineTo(l->to.x, l->to.y);
    } else if (const auto* r = std::get_if<PainGrafPlot::Rect>(&command)) {
      layer.drawRect(r->x, r->y, r->width, r->height);
    }
  }
}

engine::Bitmap rasterised(const engine::Drawing& drawing) {
  auto pixels = engine::Rasteriser::rasterise(drawing, 1);
  EXPECT_TRUE(pixels.ok());
  return pixels.ok() ? std::move(pixels).value() : engine::Bitmap();
}

TEST_F(PainGrafPlotTest, AColumnOfLineEndsIsPlayedAsItsExtremesWithTheSamePicture) {
  // A busy day: dozens of samples an hour, up and down the levels, many at one x.
  std::vector<PainPointVO> busy;
  for (int i = 0; i < 2000; ++i)
    busy.push_back({(i * 7 / 3) % 6, day.start + (day.end - day.start) * i / 2000});
  const auto commands = PainGrafPlot::commands(m, Scale::Day, day, busy);
  engine::Drawing all;
  playAll(commands, all);
  engine::Drawing collapsed;
  PainGrafPlot::drawShapes(commands, collapsed);
  const engine::Bitmap expected = rasterised(all);
  const engine::Bitmap actual = rasterised(collapsed);
  ASSERT_EQ(actual.width, expected.width);
  ASSERT_EQ(actual.height, expected.height);
  int worst = 0;
  for (int y = 0; y < expected.height; ++y) {
    for (int x = 0; x < expected.width; ++x) {
      const engine::Color a = actual.colorAt(x, y);
      const engine::Color e = expected.colorAt(x, y);
      worst = std::max(
          {worst, std::abs(a.r - e.r), std::abs(a.g - e.g), std::abs(a.b - e.b), std::abs(a.a - e.a)});
    }
  }
  EXPECT_LE(worst, 2);
  EXPECT_EQ(collapsed.childCount(), 0u);  // the dots are placed apart
}

TEST_F(PainGrafPlotTest, DotsLieOnWholePixelsOnceAPointWithTheLastOnTop) {
  vlback::AppLifetime lifetime;  // the graphics library lives in it
  auto dot = vlback::GraphicsLibrary::instance().createDrawing("PainDotGFX");
  ASSERT_TRUE(dot.ok()) << dot.error();
  const auto shared = std::make_shared<engine::SvgDocument>(std::move(dot).value());
  // a at (100, 100) and b at (106, 100) overlap; a is placed again after b.
  const std::vector<PainGrafPlot::Command> dots = {
      PainGrafPlot::Dot{{100, 100}}, PainGrafPlot::Dot{{106, 100}}, PainGrafPlot::Dot{{100, 100}}};
  engine::Drawing onto;
  PainGrafPlot::placeDots(dots, onto, shared, 1);
  EXPECT_EQ(onto.childCount(), 2u);
  EXPECT_DOUBLE_EQ(onto.width(), 106 + 8);
  EXPECT_DOUBLE_EQ(onto.height(), 100 + 8);
  // 4 right of a's centre is a's blue ring, 2 left of b's its white centre: a is on top.
  EXPECT_EQ(rasterised(onto).colorAt(104, 100), engine::Color::fromRgb(0x0078AD));

  // At another scale each dot's corner is rounded to the nearest pixel.
  engine::Drawing scaled;
  PainGrafPlot::placeDots(std::vector<PainGrafPlot::Command>{PainGrafPlot::Dot{{300, 50}}}, scaled, shared,
                          0.96);
  EXPECT_DOUBLE_EQ(scaled.width(), 280 + 16 * 0.96);  // round(288 - 7.68)
  EXPECT_DOUBLE_EQ(scaled.height(), 40 + 16 * 0.96);  // round(48 - 7.68)
}

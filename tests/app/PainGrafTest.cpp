/*
 * Follows a pain graph from creation through rendering to navigation, checking its period, the
 * samples it picks, its plot commands and the texture it holds. The fixture launches a phone, sets
 * the clock to 15 January 2014, 14:30 in London, and keeps the `samples` that `make` hands to a
 * graph. A new graph has no picture; rendering the present, stepping or changing the scale draws
 * one. Results are then read from the label, the command list or the pixels. Tests of taps and of
 * the display tree first put the graph on the stage and let the fake clock run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "app/Assets.h"
#include "app/Model.h"
#include "app/ui/PainGraf.h"
#include "app/ui/PainGrafImage.h"
#include "app/utils/DateUtils.h"
#include "engine/ConcreteTexture.h"
#include "engine/Engine.h"
#include "engine/PngCodec.h"
#include "engine/TextureRegistry.h"
#include "harness/DisplayInspector.h"
#include "kit/Button.h"
#include "platform/Log.h"

using vlback::DateUtils;
using vlback::PainGraf;
using vlback::PainGrafPlot;
using vlback::PainPeriod;
using vlback::PainPointVO;

namespace {

// Local London time (month 1 to 12).
std::int64_t london(int year, int month, int day, int hours = 0, int minutes = 0) {
  // DateUtils::make counts months from 0, so London's January, 1 here, goes in as 0.
  return DateUtils::make(year, month - 1, day, hours, minutes);
}

// Needs a rendered graph, since image() is null until then. The bitmap is in texture pixels:
// artwork coordinates must be multiplied by the graph's scale first. A failed read marks the test
// as failed and yields an empty bitmap.
engine::Bitmap pixelsOf(const PainGraf& graph) {
  const auto pixels = graph.image()->texture()->root().pixels();
  EXPECT_TRUE(pixels.ok());
  return pixels.ok() ? pixels.value() : engine::Bitmap();
}

// The graph on the real application (theme, stage, touches) of a phone, at a Wednesday
// afternoon in January.
struct PainGrafFixture : ::testing::Test {
  // The zone is set in the body, so after `launched` is built but before SetUp launches it and
  // before a test turns a London time into a timestamp.
  explicit PainGrafFixture(const std::string& profile = "iphone5") : launched(profile) {
    setenv("TZ", "Europe/London", 1);
    tzset();
  }
  void SetUp() override {
    launched.launchToFirstScreen();
    // The clock is set after the launch, so graphs made by the tests take this moment as the
    // present: day 15, week 13 to 19, month January.
    launched.fake.clock.setWallMs(london(2014, 1, 15, 14, 30));
  }

  // Fill `samples` before calling this, as the tests do. A refused graph fails the test and comes
  // back as null. The default width of 576 gives a scale of 0.96, as the artwork is 600 units
  // wide.
  std::unique_ptr<PainGraf> make(std::string_view scale, double width = 576) {
    auto graph = PainGraf::create(scale, width, samples);
    EXPECT_TRUE(graph.ok()) << (graph.ok() ? "" : graph.error());
    return graph.ok() ? std::move(graph).value() : nullptr;
  }
  // The display tree takes ownership; the returned reference stays usable while the graph is a
  // child of main. Advancing by 16 ms lets a frame pass, so that the graph is laid out before it
  // is tapped or inspected.
  PainGraf& onStage(std::unique_ptr<PainGraf> graph) {
    PainGraf& shown = launched.main().addChild(std::move(graph));
    launched.fake.advance(16);
    return shown;
  }
  // Goes through the engine's touch handling instead of calling the button. Both touches use id 1
  // and the same stage point, so they form one press and release without a drag.
  void tap(engine::DisplayObject& target) {
    const engine::Rect box = target.boundsIn(nullptr);
    const engine::Point centre{box.x + box.width / 2, box.y + box.height / 2};
    launched.app.engine().touches().begin(1, centre);
    launched.app.engine().touches().end(1, centre);
  }

  LaunchedApp launched;
  std::vector<PainPointVO> samples;
};

}  // namespace

// The arrows are placed in artwork units and scaled with the graph. The left one starts 4 units
// outside the artwork, the right one ends at 516 + 80 = 596 of 600.
TEST_F(PainGrafFixture, IsTheArtworkScaledToTheWidthWithArrowsOverItsSidesAndNoPictureYet) {
  auto graph = make("week");
  ASSERT_TRUE(graph);
  EXPECT_DOUBLE_EQ(graph->artworkScale(), 0.96);
  EXPECT_EQ(graph->getGraphHeight(), 518);  // int(540 x 0.96)
  EXPECT_EQ(graph->artwork().currentFrame(), "week");
  EXPECT_EQ(graph->image(), nullptr);
  EXPECT_FALSE(graph->currentDate());

  const kit::Button& prev = graph->prevButton();
  const kit::Button& next = graph->nextButton();
  EXPECT_TRUE(prev.hasStyleName(vlback::Assets::BUTTON_PREV));
  EXPECT_TRUE(next.hasStyleName(vlback::Assets::BUTTON_NEXT));
  EXPECT_FLOAT_EQ(prev.x(), -4 * 0.96f);
  EXPECT_FLOAT_EQ(next.x(), 516 * 0.96f);
  EXPECT_FLOAT_EQ(prev.y(), 250 * 0.96f);
  EXPECT_FLOAT_EQ(next.y(), 250 * 0.96f);
  EXPECT_FLOAT_EQ(*prev.explicitWidth(), 80 * 0.96f);
  EXPECT_FLOAT_EQ(*prev.explicitHeight(), 80 * 0.96f);
}

// TEST_F builds its fixture without arguments, so another device profile needs a class of its own.
struct PainGrafOnTablet : PainGrafFixture {
  PainGrafOnTablet() : PainGrafFixture("ipad-retina") {}
};

TEST_F(PainGrafOnTablet, ArrowsAreLargerOnTablets) {
  auto graph = make("day", 1200);
  ASSERT_TRUE(graph);
  // 1200 / 600 gives a scale of 2, and tablets use 90 units where phones use 80, so the arrow
  // measures 180.
  EXPECT_FLOAT_EQ(*graph->nextButton().explicitWidth(), 90 * 2.0f);
  EXPECT_FLOAT_EQ(*graph->nextButton().explicitHeight(), 90 * 2.0f);
  EXPECT_EQ(graph->getGraphHeight(), 1080);
}

// NaN has its own case because comparisons such as `width <= 0` are false for it.
TEST_F(PainGrafFixture, RefusesAnUnknownScaleOrAWidthNoTextureCanHold) {
  EXPECT_FALSE(PainGraf::create("year", 576, samples).ok());
  EXPECT_FALSE(PainGraf::create("day", 0, samples).ok());
  EXPECT_FALSE(PainGraf::create("day", -20, samples).ok());
  EXPECT_FALSE(PainGraf::create("day", std::nan(""), samples).ok());
  EXPECT_FALSE(PainGraf::create("day", 100000, samples).ok());
}

TEST_F(PainGrafFixture, ShowsThePresentPeriodInOneUntouchablePictureThatCarriesItsLabel) {
  // These probe both ends of the week. Sunday 23:00 is an hour early, Monday 00:00 is the first
  // moment included, and the next Monday at 00:00 already belongs to the following week. Only the
  // middle two samples remain.
  samples = {{1, london(2014, 1, 12, 23)},
             {2, london(2014, 1, 13)},
             {4, london(2014, 1, 17, 9)},
             {3, london(2014, 1, 20)}};
  PainGraf& graph = onStage(make("week"));
  graph.renderDefaultData();
  launched.fake.advance(16);

  const std::string label = "Mon Jan 13 2014 - Sun Jan 19 2014";
  EXPECT_EQ(graph.period().label, label);
  EXPECT_EQ(graph.artwork().text("dateRange_txt"), label);
  EXPECT_EQ(graph.selectedSamples(), (std::vector<PainPointVO>{samples[1], samples[2]}));
  ASSERT_NE(graph.image(), nullptr);
  EXPECT_EQ(graph.image()->text(), label);
  EXPECT_FALSE(graph.image()->touchable());
  EXPECT_EQ(graph.childIndex(*graph.image()), 0u);  // beneath both arrows
  EXPECT_FLOAT_EQ(graph.image()->texture()->width(), 576);
  EXPECT_FLOAT_EQ(graph.image()->texture()->height(), 518);

  // The driver reads the label as the picture's text.
  EXPECT_EQ(harness::DisplayInspector::textOf(*graph.image()), label);
  std::ostringstream tree;
  harness::DisplayInspector().writeTree(launched.main(), tree);
  EXPECT_NE(tree.str().find("PainGrafImage name=- text=\"" + label + "\""), std::string::npos) << tree.str();
}

TEST_F(PainGrafFixture, EachRenderingReplacesTheTextureAndReleasesTheOldOne) {
  // Other textures are registered already, so the counts are relative to this one.
  const std::size_t before = engine::TextureRegistry::size();
  {
    auto graph = make("day");
    graph->renderDefaultData();
    EXPECT_EQ(engine::TextureRegistry::size(), before + 1);
    const vlback::PainGrafImage* image = graph->image();
    // Kept only for comparing addresses: the next rendering releases this texture, so it must not
    // be dereferenced afterwards.
    const engine::Texture* first = image->texture();
    graph->renderNextData();
    EXPECT_EQ(graph->image(), image);
    EXPECT_NE(image->texture(), first);
    EXPECT_EQ(engine::TextureRegistry::size(), before + 1);
    graph->changeDataRange("month");
    EXPECT_EQ(engine::TextureRegistry::size(), before + 1);
  }
  // The graph went out of scope with the block and took its last texture along.
  EXPECT_EQ(engine::TextureRegistry::size(), before);
}

// Without an earlier rendering a step counts from the clock's date, so the 15th steps back to the
// 14th. Changing the scale renders too, but takes no step.
TEST_F(PainGrafFixture, PrevOrNextBeforeTheFirstRenderingStepsFromThePresent) {
  auto back = make("day");
  back->renderPrevData();
  EXPECT_EQ(back->period().label, "Tue Jan 14 2014");
  auto on = make("week");
  on->renderNextData();
  EXPECT_EQ(on->period().label, "Mon Jan 20 2014 - Sun Jan 26 2014");
  auto switched = make("week");
  switched->changeDataRange("month");
  EXPECT_EQ(switched->period().label, "Wed Jan 1 2014 - Fri Jan 31 2014");
}

TEST_F(PainGrafFixture, AnotherScaleKeepsTheDateThatNavigationReached) {
  auto graph = make("month");
  graph->renderDefaultData();
  graph->renderPrevData();
  graph->renderPrevData();
  // Two steps back from January cross the year. The graph keeps a date, not just a month: day 15
  // survives, which is why the day scale lands on 15 November below.
  EXPECT_EQ(graph->period().label, "Fri Nov 1 2013 - Sat Nov 30 2013");
  graph->changeDataRange("day");
  EXPECT_EQ(graph->timeScale(), PainPeriod::Scale::Day);
  EXPECT_EQ(graph->artwork().currentFrame(), "day");
  EXPECT_EQ(graph->period().label, "Fri Nov 15 2013");
  // The same scale again renders the same period.
  graph->changeDataRange("day");
  EXPECT_EQ(graph->period().label, "Fri Nov 15 2013");
  // A scale the graph does not have changes nothing.
  graph->changeDataRange("year");
  EXPECT_EQ(graph->timeScale(), PainPeriod::Scale::Day);
  EXPECT_EQ(graph->artwork().currentFrame(), "day");
  // And the present comes back on request.
  graph->renderDefaultData();
  EXPECT_EQ(graph->period().label, "Wed Jan 15 2014");
}

TEST_F(PainGrafFixture, TheNoDataPictureShowsOnlyForAPeriodWithoutSamples) {
  // A spot inside the no-data box, away from its words, and above any level-0 fill.
  const int x = static_cast<int>(180 * 0.96);
  // The spot is (172, 326) in texture pixels, as both products are cut to whole numbers.
  const int y = static_cast<int>(340 * 0.96);
  samples = {{0, london(2014, 1, 15, 9)}};
  auto graph = make("day");
  graph->renderDefaultData();
  EXPECT_EQ(pixelsOf(*graph).colorAt(x, y), engine::Color::fromRgb(0xF8F6FC));
  // One sample: the flat rectangle from the artwork's markers, over the whole width.
  const std::vector<PainGrafPlot::Command> rectangle = {
      PainGrafPlot::BeginFill{0x0078AD, 0.15}, PainGrafPlot::LineStyle{1, 0x0078AD, 0.15},
      PainGrafPlot::Rect{130, 450, 370, 30}, PainGrafPlot::EndFill{}, PainGrafPlot::Dot{{268, 450}}};
  // The order of commands counts. At 9:00, 9/24 of the 370 units is 138.75, so the dot sits at 130
  // + 138 = 268, on the level-0 line at 450. The fill reaches 30 units below it.
  EXPECT_EQ(graph->plot(), rectangle);

  graph->renderNextData();
  EXPECT_TRUE(graph->plot().empty());
  EXPECT_EQ(graph->period().label, "Thu Jan 16 2014");
  EXPECT_EQ(pixelsOf(*graph).colorAt(x, y), engine::Color::fromRgb(0xFFFFFF));
  // Far in the future too.
  for (int i = 0; i < 40; ++i) graph->renderNextData();
  // 16 January plus 40 days: 15 to the month's end and 25 into February.
  EXPECT_EQ(graph->period().label, "Tue Feb 25 2014");
  EXPECT_EQ(pixelsOf(*graph).colorAt(x, y), engine::Color::fromRgb(0xFFFFFF));
}

TEST_F(PainGrafFixture, TheArrowsStepThePeriodUnderThem) {
  PainGraf& graph = onStage(make("day"));
  graph.renderDefaultData();
  launched.fake.advance(16);
  ASSERT_NE(graph.prevButton().currentIcon(), nullptr);  // styled as an arrow
  tap(graph.prevButton());
  EXPECT_EQ(graph.period().label, "Tue Jan 14 2014");
  // From the 14th, the first tap returns to the 15th and the second reaches the 16th.
  tap(graph.nextButton());
  tap(graph.nextButton());
  EXPECT_EQ(graph.period().label, "Thu Jan 16 2014");
}

TEST_F(PainGrafFixture, ReadsTheModelsSamplesAfreshAtEachRendering) {
  // Without a samples argument the graph reads the Model's records.
  auto made = PainGraf::create("day", 576);
  ASSERT_TRUE(made.ok());
  auto& graph = *made.value();
  graph.renderDefaultData();
  EXPECT_TRUE(graph.selectedSamples().empty());
  vlback::Model::getInstance().recordPainLevel(3);
  graph.renderDefaultData();
  ASSERT_EQ(graph.selectedSamples().size(), 1u);
  // Nothing advances the clock in this test, so the record carries exactly the time set in SetUp.
  EXPECT_EQ(graph.selectedSamples()[0], (PainPointVO{3, london(2014, 1, 15, 14, 30)}));
}

TEST_F(PainGrafFixture, AWeekOfSamplesIsALineOverAPaleAreaWithDots) {
  // Two a day, morning and evening, Monday to Saturday.
  for (int day = 0; day < 6; ++day) {
    // Morning and evening levels run 0, 3, 2, 5, 4, 1 and then repeat, so the line keeps changing
    // direction.
    samples.push_back({(day * 2) % 6, london(2014, 1, 13 + day, 8)});
    samples.push_back({(day * 2 + 3) % 6, london(2014, 1, 13 + day, 20)});
  }
  auto graph = make("week");
  graph->renderDefaultData();
  const engine::Bitmap pixels = pixelsOf(*graph);
  // Written for a person to look at.
  const auto dir = std::filesystem::path(VL_BINARY_DIR) / "graph";
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(engine::PngCodec::encode(pixels, dir / "pain_graf_week.png").ok());

  // The first sample's dot shows its white centre; the flat run left of it is pale blue
  // over the plot's ground, and the ground above the line is untouched.
  const auto first = PainGrafPlot::pointOf(PainGrafPlot::Markers::read(graph->artwork()).value(),
                                           PainPeriod::Scale::Week, graph->period(), samples[0]);
  // `pointOf` answers in artwork units; this turns them into pixels of the 576 wide texture.
  const auto at = [&](double x, double y) {
    return pixels.colorAt(static_cast<int>(x * 0.96), static_cast<int>(y * 0.96));
  };
  EXPECT_EQ(at(first.x, first.y), engine::Color::fromRgb(0xFFFFFF));
  // Monday 8:00 lies about 17 units into the plot, so 10 to the left is still on the flat run, and
  // 15 down is inside the fill. Red below 228 and blue above red show the tint without fixing the
  // exact blend.
  const engine::Color pale = at(first.x - 10, first.y + 15);
  EXPECT_LT(pale.r, 0xF8 - 20);
  EXPECT_GT(pale.b, pale.r);
  EXPECT_EQ(at(140, 110), engine::Color::fromRgb(0xF8F6FC));
}

#include <gtest/gtest.h>

#include "app/AppFixture.h"
#include "app/Assets.h"
#include "app/Model.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "host/DisplayInspector.h"
#include "kit/Button.h"
#include "kit/Header.h"
#include "kit/Screen.h"

using host::DisplayInspector;
using vlback::Main;

namespace {

struct Shown {
  std::vector<engine::DisplayObject*> objects;
  std::vector<engine::DisplayObject*> ofKind(const std::string& kind) const {
    std::vector<engine::DisplayObject*> found;
    for (auto* o : objects) {
      if (DisplayInspector::kindOf(*o) == kind) found.push_back(o);
    }
    return found;
  }
};

Shown show(LaunchedApp& launched, const std::string& id) {
  launched.main().nav->showScreen(id);
  launched.fake.advance(16);
  DisplayInspector inspector;
  return {inspector.findAll(*launched.main().nav->activeScreen(),
                            [](const engine::DisplayObject&) { return true; })};
}

std::vector<std::string> buttonLabels(const Shown& shown) {
  std::vector<std::string> labels;
  for (auto* b : shown.ofKind("Button")) labels.push_back(static_cast<kit::Button*>(b)->label());
  return labels;
}

}  // namespace

TEST(ScreenFrame, HeaderIsTheStripsHeightAtTheScaleWithTheTitleAndButtons) {
  LaunchedApp launched("android-small");  // SCALE 0.8, a phone
  launched.launchToFirstScreen();
  const Shown dashboard = show(launched, "dashboard");
  const auto headers = dashboard.ofKind("Header");
  ASSERT_EQ(headers.size(), 1u);
  auto* header = static_cast<kit::Header*>(headers[0]);
  EXPECT_EQ(header->title(), "Me and my back");
  EXPECT_FLOAT_EQ(header->height(), static_cast<float>(static_cast<int>(116 * 0.8)));
  EXPECT_FLOAT_EQ(header->width(), 480);
  EXPECT_FLOAT_EQ(header->x(), 0);  // no side menu on a phone
  EXPECT_EQ(buttonLabels(dashboard), (std::vector<std::string>{"Home", "Edit"}));
  EXPECT_EQ(vlback::Assets::helvRom30White->leading, static_cast<int>(-8 * 0.8));
  // The dashboard uses no containers; the glossary does.
  EXPECT_TRUE(dashboard.ofKind("ScrollContainer").empty());
  EXPECT_EQ(show(launched, "glossary").ofKind("ScrollContainer").size(), 2u);
}

TEST(ScreenFrame, OnATabletHomeLeadsThroughTheSideMenuNotABackButton) {
  LaunchedApp launched("ipad");  // SCALE 0.6, landscape 1024 x 768
  launched.launchToFirstScreen();
  const int menuWidth = static_cast<int>(0.333 * 1024);
  const Shown exercises = show(launched, "exercises");
  EXPECT_TRUE(buttonLabels(exercises).empty());
  auto* header = exercises.ofKind("Header").at(0);
  EXPECT_FLOAT_EQ(header->x(), static_cast<float>(menuWidth));
  EXPECT_FLOAT_EQ(header->width(), static_cast<float>(1024 - menuWidth));
  EXPECT_EQ(buttonLabels(show(launched, "legal")), (std::vector<std::string>{"Back"}));
  // The results screen opened from the home menu shows none; from the dashboard, "Back".
  EXPECT_TRUE(buttonLabels(show(launched, "practitioner")).empty());
  launched.main().model->practitionerBack2Link = "dashboard";
  EXPECT_EQ(buttonLabels(show(launched, "practitioner")), (std::vector<std::string>{"Back"}));
}

TEST(ScreenFrame, TopCloudsSitBelowTheHeaderAndTheGradientFillsDownwards) {
  LaunchedApp launched("iphone5");
  launched.launchToFirstScreen();
  const Shown legal = show(launched, "legal");
  EXPECT_EQ(launched.app.engine().stage().color(), engine::Color::fromRgb(0xD3EDF9));
  engine::DisplayObject* clouds = nullptr;
  for (auto* image : legal.ofKind("Image")) {
    if (static_cast<engine::Image*>(image)->texture() == vlback::Assets::getTextureByID("topClouds"))
      clouds = image;
  }
  ASSERT_NE(clouds, nullptr);
  // 960 wide at SCALE 1 is wider than 640: centred, at its own size.
  EXPECT_FLOAT_EQ(clouds->y(), 80);
  EXPECT_FLOAT_EQ(clouds->x(), -160);
  EXPECT_FALSE(clouds->touchable());
  auto* gradient = legal.ofKind("TiledImage").at(0);
  EXPECT_FLOAT_EQ(gradient->y(), 304);  // the clouds' bottom: less room than the gradient's 855
  EXPECT_FLOAT_EQ(gradient->height(), 1136 - 304);
}

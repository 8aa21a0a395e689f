/*
 * Checks the application's own buttons, and the helpers for relative lengths, inside a running
 * application. The fixture launches a new application for each test and brings it to its first
 * screen. A test hands a button to add, which makes it a child of the root and lets a frame pass,
 * and then presses it with tap, which goes through the engine's touch handling. Callbacks record
 * what they are told in local variables, which the test then compares.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/AppFixture.h"
#include "app/Assets.h"
#include "app/ui/TextLinkButton.h"
#include "app/ui/VLButton.h"
#include "app/ui/VLSwitchButton.h"
#include "app/ui/VLToggleButton.h"
#include "app/utils/Relative.h"
#include "engine/Engine.h"
#include "engine/SimpleButton.h"

using vlback::Main;

namespace {

struct ButtonsFixture : ::testing::Test {
  LaunchedApp launched{"iphone5"};
  void SetUp() override { launched.launchToFirstScreen(); }

  // The root takes ownership, so the returned reference holds for as long as the root keeps the
  // child. The 16 ms give the new object a frame before the test reads or taps it.
  template <class T>
  T& add(std::unique_ptr<T> object) {
    T& added = launched.main().addChild(std::move(object));
    launched.fake.advance(16);
    return added;
  }
  // Begins and ends the same touch at the centre of the target, so the box must already have its
  // size. A 200 by 80 box at (0, 300) is pressed at (100, 340).
  void tap(engine::DisplayObject& target) {
    const engine::Rect box = target.boundsIn(nullptr);
    const engine::Point centre{box.x + box.width / 2, box.y + box.height / 2};
    launched.app.engine().touches().begin(1, centre);
    launched.app.engine().touches().end(1, centre);
  }
};

}  // namespace

TEST_F(ButtonsFixture, VLButtonCallsBackWithItsIdOrWithNothing) {
  std::vector<std::string> calls;
  auto& withId = add(std::make_unique<vlback::VLButton>(
      "Me and my back", [&](const std::string& id) { calls.push_back("id:" + id); }, "Ico_myBack",
      "dashboard", "violet_button"));
  withId.setSize(300, 80);
  launched.fake.advance(16);
  tap(withId);
  EXPECT_EQ(calls, std::vector<std::string>{"id:dashboard"});
  EXPECT_TRUE(withId.hasStyleName("violet_button"));
  EXPECT_FALSE(withId.hasStyleName("blue_button"));
  ASSERT_NE(withId.iconFor(kit::ButtonState::Up), nullptr);
  EXPECT_FLOAT_EQ(withId.iconFor(kit::ButtonState::Up)->scaleX(), static_cast<float>(Main::SCALE));

  auto& plain = add(std::make_unique<vlback::VLButton>("Go", [&] { calls.push_back("none"); }));
  plain.setSize(200, 80);
  // Moves the second button clear of the first, which is 80 high and starts at the top.
  plain.setY(300);
  launched.fake.advance(16);
  tap(plain);
  EXPECT_EQ(calls.back(), "none");
  EXPECT_TRUE(plain.hasStyleName("blue_button"));
}

TEST_F(ButtonsFixture, SwitchFlipsOnEveryTapUnlessTheCallbackPutsItBack) {
  std::vector<bool> told;
  bool refuse = false;
  // Declared before the button exists because the callback has to reach it; the pointer is set
  // before the first tap can run the callback.
  vlback::VLSwitchButton* sw = nullptr;
  sw = &add(std::make_unique<vlback::VLSwitchButton>("exSwitch_list", "exSwitch_grid", [&](bool useA) {
    told.push_back(useA);
    // The switch has already flipped when the callback runs, so setting the texture here undoes
    // the flip.
    if (refuse && !useA) sw->setTexture(true);
  }));
  EXPECT_EQ(sw->btn->upTexture(), vlback::Assets::getTextureByID("exSwitch_list"));
  tap(*sw);
  tap(*sw);
  // The switch starts on its first texture, so the first tap reports false and the second true.
  EXPECT_EQ(told, (std::vector<bool>{false, true}));
  EXPECT_TRUE(sw->useTextA);
  refuse = true;
  tap(*sw);
  EXPECT_TRUE(sw->useTextA);
  EXPECT_EQ(sw->btn->upTexture(), sw->texA);
  sw->setTexture(false);
  EXPECT_EQ(sw->btn->downTexture(), vlback::Assets::getTextureByID("exSwitch_grid"));
  EXPECT_EQ(told.size(), 3u);  // setTexture tells no one
}

TEST_F(ButtonsFixture, ToggleLeavesItsSelectionToTheOwner) {
  int clicks = 0;
  std::string clickedId;
  auto& toggle = add(std::make_unique<vlback::VLToggleButton>(
      "week", "Week",
      [&](vlback::VLToggleButton& b) {
        ++clicks;
        clickedId = b.id;
      },
      true));
  toggle.setHeight(60);
  launched.fake.advance(16);
  EXPECT_TRUE(toggle.isSelected());
  EXPECT_TRUE(toggle.hasStyleName("time_button"));
  tap(toggle);
  tap(toggle);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(clickedId, "week");
  EXPECT_TRUE(toggle.isSelected());
  toggle.setSelected(false);
  // A tap that flipped the selection would leave the toggle selected here.
  tap(toggle);
  EXPECT_FALSE(toggle.isSelected());
}

TEST_F(ButtonsFixture, TextLinkIsUnderlinedAndKeepsItsPaddingOnLargeScreens) {
  auto& link = add(std::make_unique<vlback::TextLinkButton>("Visit", nullptr, "", false));
  EXPECT_FLOAT_EQ(link.padding().left, 40);  // SCALE 1
  EXPECT_TRUE(link.styleNames().empty());
  const auto format = link.labelFormatFor(kit::ButtonState::Up);
  ASSERT_NE(format, nullptr);
  EXPECT_TRUE(format->underline);
  EXPECT_EQ(format->size, 24);
  EXPECT_EQ(format->family, vlback::Assets::getInstance().HelveticaRoman);
  // The constructor reads SCALE, so it is set before each button is made. The padding is 40 x
  // SCALE but stops growing at 1: it stays 40 at 2 and is 20 at 0.5.
  Main::SCALE = 2;
  vlback::TextLinkButton large("Visit");
  EXPECT_FLOAT_EQ(large.padding().top, 40);
  Main::SCALE = 0.5;
  vlback::TextLinkButton small("Visit");
  EXPECT_FLOAT_EQ(small.padding().top, 20);
  // SCALE is static, so the changed value would otherwise outlast this test.
  Main::SCALE = 1;
}

TEST_F(ButtonsFixture, RelativeLengthsOnA640By1136Stage) {
  // Heights are scaled by 1136 / 960 and cut toward zero: 40 becomes 47.33, giving 47, and -10
  // becomes -11.83, giving -11 where rounding down would give -12. The width of 640 leaves x
  // lengths as they are.
  EXPECT_EQ(vlback::relativeY(40), 47);
  EXPECT_EQ(vlback::relativeY(960), 1136);
  EXPECT_EQ(vlback::relativeY(-10), -11);
  EXPECT_EQ(vlback::relativeX(40), 40);
}

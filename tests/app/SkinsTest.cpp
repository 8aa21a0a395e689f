/*
 * Checks that buttons added to a launched application get the label format, skin and paddings that
 * go with their style name, on a phone and on a tablet. Both tests launch the application, go to
 * its first screen, add buttons under the main object and read the result once the fake clock has
 * moved on. Some expected values are taken from the shared Assets instance, others are worked out
 * from the device's scale.
 */
#include <gtest/gtest.h>

#include "app/AppFixture.h"
#include "app/Assets.h"
#include "app/ui/TextLinkButton.h"
#include "app/ui/VLButton.h"
#include "engine/Scale9Image.h"
#include "kit/Kit.h"
#include "kit/Theme.h"

using vlback::Assets;
using vlback::VLButton;

namespace {

// The main object takes ownership of the button, so the returned reference holds only while that
// object keeps it. The clock moves on before the return, so callers read the look after that step.
VLButton& styled(LaunchedApp& launched, const char* style) {
  auto& button = launched.main().addChild(std::make_unique<VLButton>("Label", nullptr, "", "", style));
  launched.fake.advance(16);
  return button;
}

}  // namespace

TEST(Skins, MenuButtonsTakeTheirColourSkinLabelAndPaddings) {
  LaunchedApp launched("android-small");  // SCALE 0.8, a phone
  launched.launchToFirstScreen();
  VLButton& grey = styled(launched, "lightGrey_button");
  EXPECT_EQ(grey.labelFormatFor(kit::ButtonState::Up)->color, 0x74A534u);
  EXPECT_FLOAT_EQ(grey.padding().top, -4);
  EXPECT_FLOAT_EQ(grey.padding().bottom, 3);
  EXPECT_FLOAT_EQ(grey.padding().left, 24);
  EXPECT_FLOAT_EQ(grey.height(), static_cast<float>(Assets::getInstance().BUTTON_HEIGHT));

  VLButton& notification = styled(launched, "notificationButton");
  EXPECT_EQ(notification.labelFormatFor(kit::ButtonState::Up), Assets::getInstance().helvRom30Orange);
  // The atlas has no skin of that name: the light grey one stands in.
  EXPECT_NE(dynamic_cast<engine::Scale9Image*>(notification.skinFor(kit::ButtonState::Up)), nullptr);
  EXPECT_FALSE(Assets::getInstance().gfx_textureAtlas->has("notificationButton"));
  EXPECT_TRUE(Assets::getInstance().gfx_textureAtlas->has("lightGrey_button_d"));

  VLButton& green = styled(launched, "green_button");
  // 30 times 0.8 gives a size of 24.
  EXPECT_EQ(green.labelFormatFor(kit::ButtonState::Up)->size, static_cast<int>(30 * 0.8));
  EXPECT_EQ(green.labelFormatFor(kit::ButtonState::Up)->color, 0xFFFFFFu);

  // The header look is the kit's plain button's alone.
  VLButton& header = styled(launched, "btn_prev");
  EXPECT_EQ(header.skinFor(kit::ButtonState::Up), nullptr);
  auto& link = launched.main().addChild(std::make_unique<vlback::TextLinkButton>("Link"));
  link.addStyleName("btn_prev");
  launched.fake.advance(16);
  EXPECT_EQ(link.skinFor(kit::ButtonState::Up), nullptr);
}

TEST(Skins, TabletMenuLabelsAreSmallerAndModalPopUpsDimTheStage) {
  LaunchedApp launched("ipad");
  launched.launchToFirstScreen();
  VLButton& green = styled(launched, "green_button");
  // 28 times 0.6 is 16.8, which the cast cuts to 16 rather than rounding to 17.
  EXPECT_EQ(green.labelFormatFor(kit::ButtonState::Up)->size, static_cast<int>(28 * 0.6));
  EXPECT_EQ(styled(launched, "lightGrey_button").labelFormatFor(kit::ButtonState::Up)->color, 0x74A534u);
  auto overlay = kit::Kit::of(launched.main().stage())->theme().makePopUpOverlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_FLOAT_EQ(overlay->alpha(), 0.8f);
}

#include "app/Skins.h"

#include <string>

#include "app/Assets.h"
#include "app/Main.h"
#include "app/ui/VLButton.h"
#include "engine/Image.h"
#include "engine/Quad.h"
#include "engine/Scale9Image.h"
#include "kit/Button.h"
#include "kit/Check.h"
#include "kit/Theme.h"

namespace vlback {

namespace {

constexpr engine::Rect MENU_BUTTON_CENTRE{17, 16, 9, 50};
constexpr engine::Rect HEADER_BUTTON_CENTRE{18, 15, 6, 36};

int scaled(double pixels) {
  return static_cast<int>(pixels * Main::SCALE);
}

void menuButton(VLButton& button, const std::string& style, bool isOnTablet) {
  const std::string texture = style == Assets::NOTIFICATION_BUTTON ? Assets::LIGHT_GREY_BUTTON : style;
  button.setDefaultSkin(Assets::getScale9ImageByID(texture, MENU_BUTTON_CENTRE));
  button.setDownSkin(Assets::getScale9ImageByID(texture + "_d", MENU_BUTTON_CENTRE));
  if (style == Assets::NOTIFICATION_BUTTON) {
    button.setDefaultLabelFormat(Assets::helvRom30Orange);
  } else if (style == Assets::LIGHT_GREY_BUTTON) {
    button.setDefaultLabelFormat(Assets::helvRom30Green());
  } else {
    button.setDefaultLabelFormat(isOnTablet ? Assets::helvRom28White : Assets::helvRom30White);
  }
  button.setPaddingBottom(static_cast<float>(scaled(4)));
  button.setPaddingTop(static_cast<float>(scaled(-6)));
  button.setPaddingLeft(static_cast<float>(scaled(30)));
  button.setGap(static_cast<float>(scaled(17)));
  button.setHeight(static_cast<float>(Assets::BUTTON_HEIGHT));
}

void headerButton(kit::Button& button) {
  button.setDefaultSkin(Assets::getScale9ImageByID("header_button", HEADER_BUTTON_CENTRE));
  button.setDownSkin(Assets::getScale9ImageByID("header_button_d", HEADER_BUTTON_CENTRE));
  button.setDefaultLabelFormat(Assets::helRom28Dark);
  button.setHorizontalAlign(kit::HorizontalAlign::Left);
  button.setVerticalAlign(kit::VerticalAlign::Middle);
  button.setPaddingTop(-5);
  button.setHeight(static_cast<float>(scaled(75)));
}

void imageSkin(kit::Button& button, std::unique_ptr<engine::Image> image) {
  button.setDefaultSkin(std::move(image));
}

}  // namespace

void Skins::registerOn(kit::Theme& theme, bool isOnTablet) {
  for (const char* style :
       {Assets::RED_BUTTON, Assets::BLUE_BUTTON, Assets::ORANGE_BUTTON, Assets::YELLOW_BUTTON,
        Assets::GREEN_BUTTON, Assets::VIOLET_BUTTON, Assets::DARK_GREY_BUTTON, Assets::LIGHT_GREY_BUTTON,
        Assets::NOTIFICATION_BUTTON}) {
    theme.setStyler<VLButton>(style, [style = std::string(style), isOnTablet](VLButton& button) {
      menuButton(button, style, isOnTablet);
    });
  }
  theme.setStyler<kit::Button>(Assets::BUTTON_HEADER, [](kit::Button& button) { headerButton(button); });
  theme.setStyler<kit::Button>(Assets::BUTTON_FB,
                               [](kit::Button& b) { imageSkin(b, Assets::getIconImageByID("Ico_FBColor")); });
  theme.setStyler<kit::Button>(Assets::BUTTON_TWITTER,
                               [](kit::Button& b) { imageSkin(b, Assets::getIconImageByID("Ico_Twitter")); });
  theme.setStyler<kit::Button>(Assets::CLOSE_BUTTON,
                               [](kit::Button& b) { imageSkin(b, Assets::getImageByID("close_btn")); });
  theme.setStyler<kit::Check>("vl_check", [](kit::Check& c) {
    c.setIcon(Assets::getImageByID("checkBoxUnChecked"));
    c.setSelectedIcon(Assets::getImageByID("checkBoxChecked"));
    c.setGap(static_cast<float>(scaled(15)));
    c.setDefaultLabelFormat(engine::makeTextFormat(Assets::HelveticaRoman, 24, 0x58585A));
  });
  theme.popUpOverlayFactory = [] {
    auto overlay = std::make_unique<engine::Quad>(1, 1, engine::Color::fromRgb(0xFFFFFF));
    overlay->setAlpha(0.8f);
    return std::unique_ptr<engine::DisplayObject>(std::move(overlay));
  };
}

}  // namespace vlback

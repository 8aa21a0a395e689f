/*
 * Builds the whole menu once, in the constructor, at fixed positions worked out from the given
 * width, the height and Main::SCALE. The layout is a chain: the logo places the man, the man's
 * bottom gives the menu line, and the section buttons and share row run down from that line, while
 * the charity logo and the slogan are measured up from it. Presses go out through the stored
 * Actions, whose callbacks may be empty.
 */
#include "app/ui/LeftSideMenu.h"

#include <string>
#include <utility>

#include "app/Assets.h"
#include "app/Main.h"
#include "app/ui/MenuSection.h"
#include "app/ui/VLButton.h"
#include "app/utils/Relative.h"
#include "engine/Image.h"
#include "engine/Quad.h"
#include "engine/Texture.h"
#include "kit/Button.h"
#include "kit/Label.h"

namespace vlback {

LeftSideMenu::LeftSideMenu(int menuWidth, int hei, Actions actions) : actions_(std::move(actions)) {
  setName("sideMenu");
  setFocusGroup(true);
  const float w = static_cast<float>(menuWidth);
  const float h = static_cast<float>(hei);
  // Cut to a whole pixel: a menu 310 wide gives 15.5, so the margin is 15.
  const float m = static_cast<float>(static_cast<int>(0.05 * menuWidth));
  const auto s = static_cast<float>(Main::SCALE);
  addChild(std::make_unique<engine::Quad>(w, h, engine::Color::fromRgb(0xFFFFFF)));
  auto edge = std::make_unique<engine::Quad>(1, h, engine::Color::fromRgb(0xA9A9A9));
  edge->setX(w - 1);
  addChild(std::move(edge));

  // Pictures at scale 1, then sized to the menu keeping their proportions.
  auto picture = [&](const char* region, float width) {
    auto image = Assets::getImageByID(region, 1);
    // An image without a texture keeps its scale, as there is no width to divide by.
    if (image->texture()) image->setScale(width / image->texture()->width());
    image->setTouchable(false);
    return image;
  };
  auto logo = picture("vl_logo_start", w * 0.8f);
  logo->setPosition(m, static_cast<float>(relativeY(40)));
  auto man = picture("man", static_cast<float>(static_cast<int>(w * 0.35f)));
  man->setPosition(w - m - man->width(), logo->y() + logo->height() + 30 * s);
  // Read before the man is moved into the child list below, since the pointer is null after that.
  const float menuLine = man->y() + man->height();
  // A line one pixel high, whatever its width.
  auto line = picture("greyLine", w);
  line->setScaleY(1);
  line->setY(menuLine);
  auto charity = picture("KW_logo_home", static_cast<float>(static_cast<int>(w * 0.3f)));
  charity->setPosition(m, menuLine - 100 * s);

  auto slogan = std::make_unique<kit::Label>("Your healthier\nback starts here!");
  slogan->setTextFormat(engine::makeTextFormat(Assets::getInstance().HelveticaLight,
                                               static_cast<int>(38 * Main::SCALE), 0x472F91,
                                               static_cast<int>(-10 * Main::SCALE)));
  slogan->setPosition(m, charity->y() - 100 * s);
  slogan->setTouchable(false);

  addChild(std::move(man));
  addChild(std::move(line));
  addChild(std::move(charity));
  addChild(std::move(slogan));

  float y = menuLine + 40 * s;
  const float step = static_cast<float>(Assets::getInstance().BUTTON_HEIGHT + relativeY(4));
  for (const MenuSection& e : MENU_SECTIONS) {
    auto button = std::make_unique<VLButton>(
        e.label,
        [this](const std::string& id) {
          if (actions_.onSection) actions_.onSection(id);
        },
        e.icon, std::string(e.target), e.style);
    // With the margin of a twentieth on the left, nine tenths leaves about a twentieth free on the
    // right: at 300 wide the button runs from 15 to 285.
    button->setWidth(w * 0.9f);
    button->setPosition(m, y);
    addChild(std::move(button));
    y += step;
  }

  // After the six buttons y stands at menuLine + 40 * s + 6 * step; the share row begins another
  // 40 * s below that.
  y += 40 * s;
  const float middle = w / 2;
  auto share = std::make_unique<kit::Label>("Share this app\nwith your friends...");
  share->setTextFormat(Assets::getInstance().helvLight26Blue);
  share->setWidth(240 * s);
  share->setPosition(middle + 55 * s - 240 * s, y);
  share->setTouchable(false);
  addChild(std::move(share));
  // Reads y by reference, so both share buttons stand level with the share label.
  auto shareButton = [&](const char* style, const char* name, float x, std::function<void()> action) {
    auto button = std::make_unique<kit::Button>();
    button->addStyleName(style);
    button->setAccessibleName(name);
    button->setPosition(x, y);
    button->onTriggered = std::move(action);
    addChild(std::move(button));
  };
  shareButton("button_fb", "Share on Facebook", middle + 50 * s, [this] {
    if (actions_.onFacebookShare) actions_.onFacebookShare();
  });
  shareButton("button_twitter", "Share on Twitter", middle + 120 * s, [this] {
    if (actions_.onTwitterShare) actions_.onTwitterShare();
  });
  // The maker's logo is drawn over the other pieces.
  addChild(std::move(logo));
}

}  // namespace vlback

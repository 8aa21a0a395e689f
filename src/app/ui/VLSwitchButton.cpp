/*
 * A two-state button that swaps its picture on each press and tells its owner which state it is
 * in. A press on the inner button goes through onTriggered to flip, which calls the callback and
 * then shows the resulting state.
 */
#include "app/ui/VLSwitchButton.h"

#include "app/Assets.h"
#include "app/Main.h"
#include "engine/SimpleButton.h"
#include "kit/Notify.h"

namespace vlback {

VLSwitchButton::VLSwitchButton(const std::string& texAName, const std::string& texBName,
                               std::function<void(bool)> callback)
    : texA(Assets::getTextureByID(texAName)),
      texB(Assets::getTextureByID(texBName)),
      callbackFunc(std::move(callback)) {
  // The part after the last underscore: "a_b_list" gives "list". Without one, npos + 1 wraps to 0
  // and the whole name is kept.
  const auto mode = [](const std::string& name) { return name.substr(name.rfind('_') + 1); };
  modeA_ = mode(texAName);
  modeB_ = mode(texBName);
  auto button = std::make_unique<engine::SimpleButton>(texA, texA);
  button->setScale(static_cast<float>(Main::SCALE));
  onTriggered = [this] { flip(); };
  button->onTriggered = [this] { kit::notify(onTriggered); };
  btn = &addChild(std::move(button));
}

std::string VLSwitchButton::accessibleText() const {
  // Names the state a press leads to, not the one showing.
  return "Show " + (useTextA ? modeB_ : modeA_);
}

void VLSwitchButton::flip() {
  useTextA = !useTextA;
  if (auto callback = callbackFunc) callback(useTextA);
  // The callback may have put the old state back; what it left is what shows.
  setTexture(useTextA);
}

void VLSwitchButton::setTexture(bool useA) {
  useTextA = useA;
  const engine::Texture* shown = useA ? texA : texB;
  btn->setUpTexture(shown);
  btn->setDownTexture(shown);
}

}  // namespace vlback

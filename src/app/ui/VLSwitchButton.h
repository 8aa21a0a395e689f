#pragma once

#include <functional>
#include <string>

#include "kit/ActionArea.h"

namespace engine {
class SimpleButton;
class Texture;
}  // namespace engine

namespace vlback {

// The two-state picture switch under a screen's header (list or grid, information or
// video, ...). A tap anywhere flips it and tells the callback, which may refuse the
// change by calling setTexture with the old state. Enter and Space flip it as a tap does.
class VLSwitchButton : public kit::ActionArea {
 public:
  VLSwitchButton(const std::string& texAName, const std::string& texBName,
                 std::function<void(bool)> callback);

  // Shows state A (true) or B (false) without telling the callback.
  void setTexture(bool useA);

  engine::SimpleButton* btn = nullptr;
  const engine::Texture* texA = nullptr;
  const engine::Texture* texB = nullptr;
  std::function<void(bool)> callbackFunc;
  bool useTextA = true;

 protected:
  // What a press shows: "Show grid" while the list shows, and so on, after the mode
  // each picture names ("exSwitch_grid").
  std::string accessibleText() const override;

 private:
  void flip();
  std::string modeA_;
  std::string modeB_;
};

}  // namespace vlback

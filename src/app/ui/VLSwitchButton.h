#pragma once

#include <functional>
#include <string>

#include "engine/DisplayObjectContainer.h"

namespace engine {
class SimpleButton;
class Texture;
}  // namespace engine

namespace vlback {

// The two-state picture switch under a screen's header (list or grid, information or
// video, ...). A tap anywhere flips it and tells the callback, which may refuse the
// change by calling setTexture with the old state.
class VLSwitchButton : public engine::DisplayObjectContainer {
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

 private:
  void onTriggered();
};

}  // namespace vlback

#pragma once

#include <functional>

#include "kit/Control.h"

namespace engine {
class Scale9Image;
}
namespace kit {
class Button;
}

namespace vlback {

// The application's pop-ups on the rounded panel: the panel under everything and a close
// button at its top right, which Escape presses too. A subclass adds its content, then
// ends its layout with `fitPanel`.
class PopUpPanel : public kit::Control {
 public:
  kit::Control* cancelControl() const override;
  kit::Button& closeButton() const { return *close_; }

 protected:
  // `onClose` is what the close button does.
  explicit PopUpPanel(std::function<void()> onClose);

  // Gives the pop-up and its panel this size, puts the close button `right` in from the
  // right edge and `top` below the top, and centres the pop-up on the stage again when
  // its size changed.
  void fitPanel(float width, float height, float right, float top);

 private:
  engine::Scale9Image* background_ = nullptr;
  kit::Button* close_ = nullptr;
};

}  // namespace vlback

#pragma once

#include <functional>

#include "engine/DisplayObject.h"
#include "engine/RenderSupport.h"

namespace engine {

class Texture;

// A button made of two textures and nothing else: the down texture shows while a touch
// that began on the button is over it, and a touch that ends over it triggers it.
class SimpleButton : public DisplayObject {
 public:
  // A null down texture shows the up texture in both states.
  explicit SimpleButton(const Texture* up, const Texture* down = nullptr);

  // Called when the button is triggered; assigning replaces the callback.
  std::function<void()> onTriggered;

  void setUpTexture(const Texture* up);
  void setDownTexture(const Texture* down);
  const Texture* upTexture() const { return up_; }
  const Texture* downTexture() const { return down_; }
  bool isDown() const { return down_state_; }
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);

  // The size of the up texture.
  Rect localBounds() const override;
  void render(RenderSupport& support, float parentAlpha) override;
  void onTouch(TouchEvent& event) override;

 private:
  void setDownState(bool down);

  const Texture* up_;
  const Texture* down_;
  bool down_state_ = false;
  bool enabled_ = true;
};

}  // namespace engine

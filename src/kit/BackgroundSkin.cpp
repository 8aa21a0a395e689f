#include "kit/BackgroundSkin.h"

#include "engine/DisplayObjectContainer.h"
#include "kit/Control.h"

namespace kit {

void BackgroundSkin::set(engine::DisplayObjectContainer& owner, std::unique_ptr<engine::DisplayObject> skin,
                         std::size_t depth) {
  if (skin_) owner.removeChild(*skin_);
  skin_ = nullptr;
  naturalSize_ = {};
  if (!skin) return;
  // A control skin measures itself first, so its natural size is known.
  validateIfControl(*skin);
  naturalSize_ = {skin->width(), skin->height()};
  skin->setTouchable(false);
  skin_ = &owner.addChildAt(std::move(skin), depth);
}

void BackgroundSkin::fit(float w, float h) const {
  if (!skin_) return;
  skin_->setPosition(0, 0);
  skin_->setWidth(w);
  skin_->setHeight(h);
}

}  // namespace kit

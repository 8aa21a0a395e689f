#pragma once

#include <cstddef>
#include <memory>

#include "kit/Geometry.h"

namespace engine {
class DisplayObject;
class DisplayObjectContainer;
}  // namespace engine

namespace kit {

// A control's background: one display object held at the back of its owner, never
// taking touches, stretched over the owner. Its natural size, taken when it is set, is
// where the owner's own measuring starts.
class BackgroundSkin {
 public:
  // Replaces the owner's background at `depth` among its children (null takes it away).
  void set(engine::DisplayObjectContainer& owner, std::unique_ptr<engine::DisplayObject> skin,
           std::size_t depth = 0);
  engine::DisplayObject* get() const { return skin_; }
  const engine::Size& naturalSize() const { return naturalSize_; }
  // Stretches it over the owner's box of w x h.
  void fit(float w, float h) const;

 private:
  engine::DisplayObject* skin_ = nullptr;
  engine::Size naturalSize_;
};

}  // namespace kit

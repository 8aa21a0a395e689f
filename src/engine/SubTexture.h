#pragma once

#include <optional>

#include "engine/Texture.h"

namespace engine {

// A region of another texture (an atlas region), optionally trimmed. The parent must
// outlive it; atlases own both.
class SubTexture final : public Texture {
 public:
  // `region` in the parent's pixels; `frame` as Texture::frame().
  SubTexture(const Texture& parent, Rect region, std::optional<Rect> frame = std::nullopt);

  const ConcreteTexture& root() const override { return root_; }
  const Texture& parent() const { return parent_; }

 private:
  const Texture& parent_;
  const ConcreteTexture& root_;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AtlasDescription.h"
#include "engine/SubTexture.h"
#include "engine/Texture.h"
#include "platform/Result.h"

namespace engine {

// An image cut into named regions. It owns the image texture and every region's
// texture; what it hands out lives as long as the atlas.
class TextureAtlas {
 public:
  // Fails when the description does not parse or names a region outside the image.
  static platform::Result<TextureAtlas> create(std::unique_ptr<Texture> image, std::string_view xml);

  TextureAtlas(TextureAtlas&&) noexcept = default;
  TextureAtlas& operator=(TextureAtlas&&) noexcept = default;

  // The region of that name; null, with a warning in the log, when the atlas has none.
  const Texture* texture(std::string_view name) const;
  bool has(std::string_view name) const { return regions_.find(name) != regions_.end(); }
  // Region names in sorted order, those starting with `prefix` when one is given.
  std::vector<std::string> names(std::string_view prefix = {}) const;

  const Texture& image() const { return *image_; }

 private:
  TextureAtlas() = default;

  std::unique_ptr<Texture> image_;
  std::map<std::string, std::unique_ptr<SubTexture>, std::less<>> regions_;
};

}  // namespace engine
